#pragma once

#include "BookmarkSheetCallback.h"
#include "Components/FormSheetState.h"
#include "api/CreateOnce.h"
#include "bookmarks/BookmarkRecords.h"

#include "State/AppState.h"

#include <QCoroTask>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace lumora {

// The form that adds a bookmark or edits one: title, link, category and note. It checks the input,
// writes straight to the server (nothing is queued), awaits the presenter's callback and then asks to
// close. The presenter's view-model owns it, so closing the sheet leaves a running save to finish.
class BookmarkEditSheetViewModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("the bookmark screen owns its edit sheet")
    Q_PROPERTY(QString sheetTitle READ sheetTitle NOTIFY filled)
    Q_PROPERTY(QString title READ title WRITE setTitle NOTIFY inputChanged)
    Q_PROPERTY(QString url READ url WRITE setUrl NOTIFY inputChanged)
    Q_PROPERTY(QString description READ description WRITE setDescription NOTIFY inputChanged)
    Q_PROPERTY(QString categoryValue READ categoryValue WRITE setCategoryValue NOTIFY inputChanged)
    Q_PROPERTY(QVariantList categoryOptions READ categoryOptions NOTIFY filled)
    Q_PROPERTY(lumora::FormSheetState *form READ form CONSTANT)

public:
    explicit BookmarkEditSheetViewModel(QObject *parent = nullptr);

    // The inputs of one showing: the bookmark to edit (none: a new one), the category preselected for
    // a new one, the picker's categories in their order, the bookmarks the screen shows (a new one whose
    // save had no answer is looked for among the others) and what runs after a save. Then fill().
    void present(AppState *state, std::optional<Bookmark> bookmark, std::optional<qint64> defaultCategoryId,
                 QList<BookmarkCategory> categories, QList<Bookmark> shown, BookmarkSheetCallback onSaved);
    // Copies the inputs into the form, clearing any error and any save without an answer.
    void fill();

    QString sheetTitle() const { return m_bookmark ? u"编辑书签"_qs : u"添加书签"_qs; }
    QString title() const { return m_title; }
    void setTitle(const QString &title);
    QString url() const { return m_url; }
    void setUrl(const QString &url);
    QString description() const { return m_description; }
    void setDescription(const QString &description);
    // "" for "未分类", else a category id. One naming no listed category (deleted elsewhere) is kept
    // and sent as it is: falling back to "未分类" would move the bookmark.
    QString categoryValue() const { return m_categoryValue; }
    void setCategoryValue(const QString &value);
    QVariantList categoryOptions() const;
    FormSheetState *form() { return &m_form; }

    // Trims, checks, sends one request (the edit's four keys, or a create with the category and note
    // only when given), then awaits the callback and closes; a refusal shows in the form.
    QCoro::Task<> save();
    Q_INVOKABLE void startSave() { save(); }

Q_SIGNALS:
    void filled();
    void inputChanged();

private:
    void setInput(QString &field, const QString &value);

    QPointer<AppState> m_state;
    std::optional<Bookmark> m_bookmark;
    std::optional<qint64> m_defaultCategoryId;
    QList<BookmarkCategory> m_categories;
    QList<Bookmark> m_shown;
    BookmarkSheetCallback m_onSaved;
    OpenCreates m_openCreates;

    QString m_title;
    QString m_url;
    QString m_description;
    QString m_categoryValue;
    FormSheetState m_form{u"保存"_qs, u"保存中…"_qs};
};

} // namespace lumora
