#include "InsuranceReportPreview.h"

#include <QColor>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextTable>

#include <algorithm>
#include <utility>
#include <vector>

namespace lumora {

namespace {

// md4c's underline flag, which Qt's GitHub dialect turns on: it would draw "_emphasis_" underlined,
// like a link, where Markdown means italics.
constexpr int markdownUnderline = 0x4000;

// Single rules between padded cells: Qt's tables keep a gap between the cells, each cell framed on
// its own, which shows as double lines. The rules' grey reads on light and dark themes alike.
constexpr qreal tableRuleWidth = 1;
constexpr qreal tableCellPadding = 5;
constexpr QRgb tableRuleColor = qRgba(128, 128, 128, 110);

bool isFence(const QString &line)
{
    const QString trimmed = line.trimmed();
    return trimmed.startsWith(u"```"_qs) || trimmed.startsWith(u"~~~"_qs);
}

void dropImages(QTextDocument &document)
{
    std::vector<std::pair<int, int>> images; // position, length
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (fragment.isValid() && fragment.charFormat().isImageFormat())
                images.emplace_back(fragment.position(), fragment.length());
        }
    }
    std::reverse(images.begin(), images.end());
    for (const auto &[position, length] : images) {
        QTextCursor cursor(&document);
        cursor.setPosition(position);
        cursor.setPosition(position + length, QTextCursor::KeepAnchor);
        cursor.removeSelectedText();
    }
}

void drawTablesWithSingleRules(QTextDocument &document)
{
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        QTextTable *table = QTextCursor(block).currentTable();
        if (!table || table->firstPosition() != block.position())
            continue;
        QTextTableFormat format = table->format();
        format.setBorder(tableRuleWidth);
        format.setBorderBrush(QColor::fromRgba(tableRuleColor));
        format.setBorderStyle(QTextFrameFormat::BorderStyle_Solid);
        format.setBorderCollapse(true);
        format.setCellSpacing(0);
        format.setCellPadding(tableCellPadding);
        table->setFormat(format);
    }
}

bool hasRule(const QTextDocument &document)
{
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        if (block.blockFormat().hasProperty(QTextFormat::BlockTrailingHorizontalRulerWidth))
            return true;
    }
    return false;
}

// The document's own default font would override the view's.
QString withoutBodyStyle(QString html)
{
    static const QRegularExpression bodyStyle(uR"(<body style="[^"]*">)"_qs);
    return html.replace(bodyStyle, u"<body>"_qs);
}

} // namespace

QStringList insuranceReportChunks(const QString &markdown)
{
    QStringList chunks;
    QStringList current;
    bool inFence = false;
    const auto flush = [&] {
        if (!current.isEmpty())
            chunks.append(current.join(u'\n'));
        current.clear();
    };
    for (const QString &line : markdown.split(u'\n')) {
        if (isFence(line))
            inFence = !inFence;
        if (!inFence && line.trimmed().isEmpty()) {
            flush();
            continue;
        }
        current.append(line);
    }
    flush();
    return chunks;
}

QList<InsuranceReportBlock> insuranceReportPreview(const QString &markdown)
{
    QList<InsuranceReportBlock> blocks;
    for (const QString &chunk : insuranceReportChunks(markdown)) {
        QTextDocument document;
        document.setMarkdown(
            chunk, QTextDocument::MarkdownFeatures(
                       (QTextDocument::MarkdownDialectGitHub | QTextDocument::MarkdownNoHTML) & ~markdownUnderline));
        dropImages(document);
        drawTablesWithSingleRules(document);
        // A rule ("---") is a block without text that still shows.
        if (document.toPlainText().trimmed().isEmpty() && !hasRule(document))
            blocks.append({chunk, false});
        else
            blocks.append({withoutBodyStyle(document.toHtml()), true});
    }
    return blocks;
}

} // namespace lumora
