#include "InsuranceReportPreview.h"

#include <QRegularExpression>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>
#include <utility>
#include <vector>

namespace lumora {

namespace {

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
        document.setMarkdown(chunk, QTextDocument::MarkdownFeatures(QTextDocument::MarkdownDialectGitHub |
                                                                    QTextDocument::MarkdownNoHTML));
        dropImages(document);
        if (document.toPlainText().trimmed().isEmpty())
            blocks.append({chunk, false});
        else
            blocks.append({withoutBodyStyle(document.toHtml()), true});
    }
    return blocks;
}

} // namespace lumora
