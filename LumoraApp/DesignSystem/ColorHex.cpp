#include "DesignSystem/ColorHex.h"

#include <QString>
#include <QTextBoundaryFinder>

namespace lumora {

namespace {

// "F60" becomes "FF6600": each user-perceived character is doubled, so a three-character text is
// counted by graphemes rather than by UTF-16 units.
QString expandedShortForm(const QString &text)
{
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    QList<QStringView> graphemes;
    qsizetype start = 0;
    for (qsizetype end = finder.toNextBoundary(); end != -1; end = finder.toNextBoundary()) {
        graphemes.append(QStringView(text).mid(start, end - start));
        start = end;
    }
    if (graphemes.size() != 3)
        return text;
    QString doubled;
    for (const QStringView grapheme : graphemes)
        doubled += grapheme.toString() + grapheme.toString();
    return doubled;
}

int hexDigitValue(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9')
        return u - u'0';
    if (u >= u'a' && u <= u'f')
        return u - u'a' + 10;
    if (u >= u'A' && u <= u'F')
        return u - u'A' + 10;
    return -1;
}

// Leading blanks are skipped, an optional "0x" is accepted, then the longest run of hexadecimal
// digits is read; whatever follows is ignored (a "0x" without digits reads as 0 either way). The number wraps instead
// of overflowing, which keeps its low 24 bits exact.
quint64 scanHexNumber(QStringView text)
{
    qsizetype i = 0;
    while (i < text.size() && text.at(i).isSpace())
        ++i;
    if (text.mid(i).startsWith(u"0x", Qt::CaseInsensitive))
        i += 2;
    quint64 number = 0;
    for (; i < text.size(); ++i) {
        const int digit = hexDigitValue(text.at(i));
        if (digit < 0)
            break;
        number = (number << 4) | quint64(digit);
    }
    return number;
}

} // namespace

QColor colorFromHex(QStringView text)
{
    QString trimmed = text.trimmed().toString();
    if (trimmed.startsWith(u'#'))
        trimmed.remove(0, 1);
    const quint64 number = scanHexNumber(expandedShortForm(trimmed));
    return QColor::fromRgb(int((number >> 16) & 0xFF), int((number >> 8) & 0xFF), int(number & 0xFF));
}

} // namespace lumora
