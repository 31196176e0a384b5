#pragma once

#include "BookmarkSheetCallback.h"
#include "Components/FormSheetState.h"
#include "bookmarks/BookmarkRecords.h"

#include "State/AppState.h"

#include <QCoroTask>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

namespace lumora {

// Moves the selected bookmarks into one category, or out of all, with one request; after it the
// presenter's callback runs (it clears the selection and reloads) and only then the sheet closes. A
// failure keeps the sheet open with the chosen target and the error.
class BookmarkBatchMoveViewModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("the bookmark screen owns its batch move sheet")
    Q_PROPERTY(QString header READ header NOTIFY presented)
    Q_PROPERTY(QVariantList categoryOptions READ categoryOptions NOTIFY presented)
    Q_PROPERTY(QString categoryValue READ categoryValue WRITE setCategoryValue NOTIFY categoryValueChanged)
    Q_PROPERTY(bool canMove READ canMove NOTIFY presented)
    Q_PROPERTY(lumora::FormSheetState *form READ form CONSTANT)

public:
    explicit BookmarkBatchMoveViewModel(QObject *parent = nullptr);

    // A fresh showing: the ids in the caller's order, the choices and what runs after the move. The
    // target starts on "未分类".
    void present(AppState *state, QList<qint64> ids, QList<BookmarkCategory> categories, BookmarkSheetCallback onMoved);

    const QList<qint64> &ids() const { return m_ids; }
    QString header() const;
    QVariantList categoryOptions() const;
    QString categoryValue() const { return m_categoryValue; }
    void setCategoryValue(const QString &value);
    bool canMove() const { return !m_ids.isEmpty() && !m_form.busy(); }
    FormSheetState *form() { return &m_form; }

    QCoro::Task<> move();
    Q_INVOKABLE void startMove() { move(); }

Q_SIGNALS:
    void presented();
    void categoryValueChanged();

private:
    QPointer<AppState> m_state;
    QList<qint64> m_ids;
    QList<BookmarkCategory> m_categories;
    BookmarkSheetCallback m_onMoved;
    QString m_categoryValue;
    FormSheetState m_form{u"移动"_qs, u"移动中…"_qs};
};

} // namespace lumora
