#pragma once

#include "BookmarkSheetCallback.h"
#include "Components/KeyedListModel.h"
#include "Components/NoticeState.h"
#include "api/CreateOnce.h"
#include "bookmarks/BookmarkRecords.h"

#include "State/AppState.h"

#include <QCoroTask>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace lumora {

// The category manager: the categories with their bookmark counts, loaded by the sheet itself; add,
// rename, delete after a confirmation and reorder by drag. Each success shows its notice, reloads and
// then runs the presenter's callback; notices stay until the next one replaces them.
//
// `rows` roles: key, categoryId, name, count.
class BookmarkCategoryManagerViewModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("the bookmark screen owns its category manager")
    Q_PROPERTY(lumora::KeyedListModel *rows READ rows CONSTANT)
    Q_PROPERTY(lumora::NoticeState *notice READ notice CONSTANT)
    Q_PROPERTY(bool isEmpty READ isEmpty NOTIFY categoriesChanged)
    Q_PROPERTY(QString newName READ newName WRITE setNewName NOTIFY namesChanged)
    Q_PROPERTY(bool canAdd READ canAdd NOTIFY namesChanged)
    Q_PROPERTY(QString editingName READ editingName WRITE setEditingName NOTIFY namesChanged)
    Q_PROPERTY(bool canRename READ canRename NOTIFY namesChanged)
    Q_PROPERTY(bool isRenaming READ isRenaming NOTIFY renamingChanged)
    Q_PROPERTY(QString renameTitle READ renameTitle NOTIFY renamingChanged)
    Q_PROPERTY(bool sorting READ sorting WRITE setSorting NOTIFY sortingChanged)
    Q_PROPERTY(QString deleteMessage READ deleteMessage NOTIFY pendingDeleteChanged)

public:
    explicit BookmarkCategoryManagerViewModel(QObject *parent = nullptr);

    // A fresh showing: empty list, no notice, no rename, not sorting, no create without an answer. Then
    // load().
    void present(AppState *state, BookmarkSheetCallback onChanged);

    const QList<BookmarkCategory> &categories() const { return m_categories; }
    // What a load applies, in the order given.
    void setCategories(QList<BookmarkCategory> categories);
    KeyedListModel *rows() { return &m_rows; }
    NoticeState *notice() { return &m_notice; }
    bool isEmpty() const { return m_categories.isEmpty(); }

    QString newName() const { return m_newName; }
    void setNewName(const QString &name);
    bool canAdd() const { return !m_newName.trimmed().isEmpty(); }
    QString editingName() const { return m_editingName; }
    void setEditingName(const QString &name);
    bool canRename() const { return !m_editingName.trimmed().isEmpty(); }
    // The category being renamed, while it is still listed.
    std::optional<BookmarkCategory> editingCategory() const;
    bool isRenaming() const { return editingCategory().has_value(); }
    QString renameTitle() const;
    bool sorting() const { return m_sorting; }
    void setSorting(bool sorting);
    QString deleteMessage() const;

    // Sorted by (sortOrder, id); a failure shows and the list stays. The notice is left alone.
    QCoro::Task<> load();
    QCoro::Task<> createCategory();
    QCoro::Task<> saveRename();
    QCoro::Task<> deleteCategory(BookmarkCategory category);
    // A drag's move: shown at once, then every id is sent in the new order. A move that no longer fits
    // the list changes nothing and sends nothing.
    QCoro::Task<> moveCategories(QList<qsizetype> fromOffsets, qsizetype toOffset);

    Q_INVOKABLE void startLoad() { load(); }
    Q_INVOKABLE void startCreate() { createCategory(); }
    Q_INVOKABLE void startRename(qint64 id);
    Q_INVOKABLE void startSaveRename() { saveRename(); }
    // A swipe's "删除": only asks.
    Q_INVOKABLE void askDelete(qint64 id);
    // The dialog's "删除"; nothing when no category is pending.
    Q_INVOKABLE void confirmDelete();
    // A row dropped from one position onto another.
    Q_INVOKABLE void dropCategory(int from, int to);

Q_SIGNALS:
    void categoriesChanged();
    void namesChanged();
    void renamingChanged();
    void sortingChanged();
    void pendingDeleteChanged();

private:
    QCoro::Task<> afterChange(QString notice);

    QPointer<AppState> m_state;
    BookmarkSheetCallback m_onChanged;
    QList<BookmarkCategory> m_categories;
    KeyedListModel m_rows;
    NoticeState m_notice{NoticeState::untimed};
    OpenCreates m_openCreates;
    QString m_newName;
    std::optional<qint64> m_editingId;
    QString m_editingName;
    std::optional<BookmarkCategory> m_pendingDelete;
    bool m_sorting = false;
};

} // namespace lumora
