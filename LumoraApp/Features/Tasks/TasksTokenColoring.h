#pragma once

#include "Features/Tasks/TasksTokenHighlighter.h"

#include <QPointer>
#include <QQuickTextDocument>
#include <QSyntaxHighlighter>
#include <QtQml/qqmlregistration.h>

namespace lumora {

// Colours the quick-entry tokens in the document of a read-only TextEdit, in the theme's colours,
// and again whenever the theme changes. The text stays the user's own: nothing is turned into markup.
//
//     TextEdit { id: copy; readOnly: true; textFormat: TextEdit.PlainText; text: line
//                TasksTokenColoring { document: copy.textDocument } }
class TasksTokenColoring : public QSyntaxHighlighter {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QQuickTextDocument *document READ quickDocument WRITE setQuickDocument NOTIFY documentChanged)

public:
    explicit TasksTokenColoring(QObject *parent = nullptr);

    QQuickTextDocument *quickDocument() const { return m_quickDocument; }
    void setQuickDocument(QQuickTextDocument *document);

Q_SIGNALS:
    void documentChanged();

protected:
    void highlightBlock(const QString &text) override;

private:
    // The tokens of the whole document, which a token may span across blocks; made again only when
    // the text changed.
    const QList<TasksToken> &documentTokens();

    QPointer<QQuickTextDocument> m_quickDocument;
    QString m_tokenizedText;
    QList<TasksToken> m_tokens;
};

} // namespace lumora
