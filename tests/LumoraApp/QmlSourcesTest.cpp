#include "DesignSystem/Symbols.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>

#include <gmock/gmock.h>

using namespace lumora;

namespace {

struct QmlFile {
    QString path; // relative to the source tree
    QString text;
};

QList<QmlFile> qmlSources()
{
    const QDir root(QStringLiteral(LUMORA_SOURCE_DIR));
    QList<QmlFile> files;
    for (const QString &folder : {u"LumoraApp"_qs, u"tests/support/gallery"_qs}) {
        QDirIterator it(root.filePath(folder), {u"*.qml"_qs}, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            QFile file(it.next());
            if (file.open(QIODevice::ReadOnly))
                files.append({root.relativeFilePath(file.fileName()), QString::fromUtf8(file.readAll())});
        }
    }
    return files;
}

int lineOf(const QString &text, qsizetype position)
{
    return int(QStringView(text).left(position).count(u'\n')) + 1;
}

// The places ("file:line") where a Text or Label element does not set textFormat: Text.PlainText in
// its own block, or an LMText (plain already) sets a textFormat of its own. Strings and comments are
// skipped while looking for the block's end.
QStringList textsWithoutPlainFormat(const QmlFile &file)
{
    static const QRegularExpression element(uR"((?<![\w.])(Text|Label|LMText)\s*\{)"_qs);
    static const QRegularExpression plain(uR"(\btextFormat\s*:\s*Text\.PlainText\b)"_qs);
    static const QRegularExpression anyFormat(uR"(\btextFormat\s*:)"_qs);
    QStringList offenders;
    const QString &text = file.text;
    for (auto match = element.globalMatch(text); match.hasNext();) {
        const auto found = match.next();
        QString ownBlock;
        int depth = 0;
        for (qsizetype i = found.capturedEnd() - 1; i < text.size(); ++i) {
            const QChar c = text.at(i);
            if (c == u'"' || c == u'\'') {
                const qsizetype end = text.indexOf(c, i + 1);
                if (end < 0)
                    break;
                if (depth == 1)
                    ownBlock += text.mid(i, end - i + 1);
                i = end;
                continue;
            }
            if (c == u'/' && i + 1 < text.size() && text.at(i + 1) == u'/') {
                i = text.indexOf(u'\n', i);
                if (i < 0)
                    break;
                continue;
            }
            if (c == u'{')
                ++depth;
            else if (c == u'}' && --depth == 0)
                break;
            else if (depth == 1)
                ownBlock += c;
        }
        const bool isPlain = found.captured(1) == u"LMText"_qs ? !anyFormat.match(ownBlock).hasMatch()
                                                               : plain.match(ownBlock).hasMatch();
        if (!isPlain)
            offenders.append(file.path + u':' + QString::number(lineOf(text, found.capturedStart())));
    }
    return offenders;
}

// The places ("file:line") where a control that takes keyboard focus (a button, a row, a switch, a
// wheel, a picker) holds no LMFocusRing, so focus on it would not show. A control kept out of the
// focus chain (focusPolicy: Qt.NoFocus) needs none; text fields show their cursor, and a menu its
// highlighted item.
QStringList controlsWithoutFocusMark(const QmlFile &file)
{
    static const QRegularExpression element(
        uR"((?<![\w.])(T\.AbstractButton|T\.Button|T\.ItemDelegate|T\.Switch|T\.CheckBox|T\.RadioButton|T\.MenuItem|T\.ComboBox|Tumbler|ComboBox|Switch|ItemDelegate|SwipeDelegate|Button)\s*\{)"_qs);
    static const QRegularExpression exempt(uR"(\bfocusPolicy\s*:\s*Qt\.NoFocus\b|\bLMFocusRing\s*\{)"_qs);
    QStringList offenders;
    for (auto match = element.globalMatch(file.text); match.hasNext();) {
        const auto found = match.next();
        // A control's whole block, nested items included: the ring is one of its children.
        const qsizetype open = found.capturedEnd() - 1;
        int depth = 0;
        qsizetype end = open;
        for (; end < file.text.size(); ++end) {
            if (file.text.at(end) == u'{')
                ++depth;
            else if (file.text.at(end) == u'}' && --depth == 0)
                break;
        }
        if (!exempt.match(file.text.mid(open, end - open)).hasMatch())
            offenders.append(file.path + u':' + QString::number(lineOf(file.text, found.capturedStart())));
    }
    return offenders;
}

// The symbol names written in the QML: every string on a line that assigns a `symbol` property.
QStringList symbolNames(const QmlFile &file)
{
    static const QRegularExpression assignment(uR"(\bsymbol\s*:)"_qs);
    static const QRegularExpression literal(uR"re("([^"]*)")re"_qs);
    QStringList names;
    for (const QString &line : file.text.split(u'\n')) {
        if (!assignment.match(line).hasMatch())
            continue;
        for (auto match = literal.globalMatch(line); match.hasNext();)
            names.append(match.next().captured(1));
    }
    return names;
}

TEST(QmlSources, TheyAreFound)
{
    EXPECT_GT(qmlSources().size(), 12);
}

TEST(QmlSources, EveryTextShowsPlainText)
{
    QStringList offenders;
    for (const QmlFile &file : qmlSources())
        offenders += textsWithoutPlainFormat(file);
    EXPECT_THAT(offenders, ::testing::IsEmpty()) << offenders.join(u'\n').toStdString();
}

TEST(QmlSources, EveryFocusableControlShowsItsFocus)
{
    QStringList offenders;
    for (const QmlFile &file : qmlSources()) {
        if (file.path.startsWith(u"LumoraApp/"_qs))
            offenders += controlsWithoutFocusMark(file);
    }
    EXPECT_THAT(offenders, ::testing::IsEmpty()) << offenders.join(u'\n').toStdString();
}

TEST(QmlSources, TheFocusMarkCheckSeesEachControl)
{
    const QmlFile sample{u"sample.qml"_qs, uR"(Item {
    T.AbstractButton { text: "marked"; LMFocusRing {} }
    T.AbstractButton {
        contentItem: Text { text: "unmarked" }
    }
    T.AbstractButton { focusPolicy: Qt.NoFocus }
    Tumbler { background: Item {} }
})"_qs};
    EXPECT_THAT(controlsWithoutFocusMark(sample), ::testing::ElementsAre(u"sample.qml:3"_qs, u"sample.qml:7"_qs));
}

TEST(QmlSources, ThePlainTextCheckSeesEachElement)
{
    const QmlFile sample{u"sample.qml"_qs, uR"(Item {
    Text { text: "ok"; textFormat: Text.PlainText }
    Label {
        text: "missing" // textFormat: Text.PlainText
        Text { textFormat: Text.PlainText }
    }
    TextField { text: "an input, not a Text" }
    contentItem: Text { text: "}"; color: "red" }
    LMText { text: "plain already" }
    LMText { text: "<b>marked up</b>"; textFormat: Text.RichText }
})"_qs};
    EXPECT_THAT(textsWithoutPlainFormat(sample),
                ::testing::ElementsAre(u"sample.qml:3"_qs, u"sample.qml:8"_qs, u"sample.qml:10"_qs));
}

TEST(QmlSources, EverySymbolTheyNameIsMapped)
{
    QStringList used;
    QStringList unmapped;
    for (const QmlFile &file : qmlSources()) {
        for (const QString &name : symbolNames(file)) {
            used.append(name);
            if (!Symbols::glyph(name))
                unmapped.append(file.path + u": "_qs + name);
        }
    }
    EXPECT_THAT(used, ::testing::IsSupersetOf({u"circle"_qs, u"checkmark.circle.fill"_qs}));
    EXPECT_THAT(unmapped, ::testing::IsEmpty()) << unmapped.join(u'\n').toStdString();
}

} // namespace
