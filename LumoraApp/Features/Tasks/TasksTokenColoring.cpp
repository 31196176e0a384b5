#include "Features/Tasks/TasksTokenColoring.h"

#include "DesignSystem/Theme.h"

#include <QTextDocument>

#include <algorithm>

namespace lumora {

TasksTokenColoring::TasksTokenColoring(QObject *parent) : QSyntaxHighlighter(parent)
{
    connect(&Theme::shared(), &Theme::paletteChanged, this, &QSyntaxHighlighter::rehighlight);
}

void TasksTokenColoring::setQuickDocument(QQuickTextDocument *document)
{
    if (document == m_quickDocument)
        return;
    m_quickDocument = document;
    setDocument(document ? document->textDocument() : nullptr);
    Q_EMIT documentChanged();
}

const QList<TasksToken> &TasksTokenColoring::documentTokens()
{
    // The raw text keeps the document's own positions: blocks joined by one separator each.
    const QString text = document()->toRawText();
    if (text != m_tokenizedText) {
        m_tokenizedText = text;
        m_tokens = TasksTokenHighlighter::tokens(text);
    }
    return m_tokens;
}

void TasksTokenColoring::highlightBlock(const QString &text)
{
    const qsizetype blockStart = currentBlock().position();
    const qsizetype blockEnd = blockStart + text.size();
    const QList<TasksToken> &tokens = documentTokens();
    const LMTheme &theme = Theme::shared().palette();
    // The first token that ends inside or after this block, then those that start before its end.
    auto token = std::lower_bound(tokens.cbegin(), tokens.cend(), blockStart,
                                  [](const TasksToken &t, qsizetype position) { return t.end() <= position; });
    for (; token != tokens.cend() && token->start < blockEnd; ++token) {
        const qsizetype start = std::max(token->start, blockStart);
        const qsizetype end = std::min(token->end(), blockEnd);
        setFormat(int(start - blockStart), int(end - start), TasksTokenHighlighter::color(token->kind, theme));
    }
}

} // namespace lumora
