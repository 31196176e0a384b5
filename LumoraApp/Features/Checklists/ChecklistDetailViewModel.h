#pragma once

#include "ChecklistEditSheetViewModel.h"
#include "ChecklistItemSheetViewModel.h"
#include "ChecklistPhotoUploader.h"
#include "ChecklistPhotoViewerViewModel.h"
#include "Components/KeyedListModel.h"
#include "Components/LoadGate.h"
#include "Components/NoticeState.h"
#include "api/CreateOnce.h"
#include "checklists/ChecklistEndpoints.h"
#include "checklists/ChecklistMath.h"
#include "checklists/ChecklistRecords.h"

#include "State/AppState.h"

#include <QCoroTask>
#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>

#include <QtQml/qqmlregistration.h>
#include <functional>

#include <memory>
#include <optional>

namespace lumora {

// The screen of one checklist (a list or a template): its entries grouped by category with counts, a
// heatmap and tabs, and the actions on entries and on the list. Status, priority, emoji, category and
// order change on screen at once and go to the server afterwards; only a refusal reloads. The changes
// of one entry leave one at a time in the order made, so the server ends with the user's last choice.
//
// Models, each through KeyedListModel:
// - `rows`: the first row for the counts, heatmap and tabs (key "summary"), then a header row per group
//   (key "group-" + category) followed by an entry row per entry (key its id), and the last "添加项目"
//   row (key "add"). The screen shows the counts, heatmap and tabs above the list, which draws the
//   summary row as nothing.
//   Roles: kind ("summary", "header", "entry", "add"), category, color (the category's hex text),
//   content (ChecklistItemRowContent, empty but for entry rows), entryId.
// - `cells`: one per entry in the order of `items`. Roles: entryId, colorRole ("surfaceAlt", "income",
//   "warning").
// - `tabs`: one per group in group order. Roles: category, color, count ("checked/count").
class ChecklistDetailViewModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(lumora::AppState *appState READ appState WRITE setAppState NOTIFY appStateChanged)
    Q_PROPERTY(int listId READ listIdValue WRITE setListIdValue NOTIFY listIdChanged)
    Q_PROPERTY(bool loading READ loading NOTIFY loadingChanged)
    Q_PROPERTY(lumora::NoticeState *notice READ notice CONSTANT)
    Q_PROPERTY(lumora::KeyedListModel *rows READ rows CONSTANT)
    Q_PROPERTY(lumora::KeyedListModel *cells READ cells CONSTANT)
    Q_PROPERTY(lumora::KeyedListModel *tabs READ tabs CONSTANT)
    Q_PROPERTY(bool hasList READ hasList NOTIFY contentChanged)
    Q_PROPERTY(QString title READ title NOTIFY contentChanged)
    Q_PROPERTY(QString subtitle READ subtitleText NOTIFY contentChanged)
    Q_PROPERTY(QString checkedCount READ checkedCountText NOTIFY contentChanged)
    Q_PROPERTY(QString pendingCount READ pendingCountText NOTIFY contentChanged)
    Q_PROPERTY(QString naCount READ naCountText NOTIFY contentChanged)
    Q_PROPERTY(bool hasItems READ hasItems NOTIFY contentChanged)
    Q_PROPERTY(QStringList categoryNames READ categoryNames NOTIFY contentChanged)
    Q_PROPERTY(QStringList categoryTable READ categoryTable NOTIFY contentChanged)
    Q_PROPERTY(bool canEdit READ canEdit NOTIFY contentChanged)
    Q_PROPERTY(bool offersSaveAsTemplate READ offersSaveAsTemplate NOTIFY contentChanged)
    Q_PROPERTY(lumora::ChecklistEditSheetViewModel *editSheet READ editSheet CONSTANT)
    Q_PROPERTY(bool showPhotos READ showPhotos WRITE setShowPhotos NOTIFY modesChanged)
    Q_PROPERTY(lumora::ChecklistPhotoUploader *photoUploads READ photoUploads CONSTANT)
    Q_PROPERTY(lumora::ChecklistPhotoViewerViewModel *photoViewer READ photoViewer CONSTANT)
    Q_PROPERTY(bool reorderMode READ reorderMode WRITE setReorderMode NOTIFY modesChanged)
    Q_PROPERTY(QString templateName READ templateName WRITE setTemplateName NOTIFY templateNameChanged)
    Q_PROPERTY(QString deleteItemMessage READ deleteItemMessage NOTIFY pendingDeleteChanged)
    Q_PROPERTY(QString deleteListMessage READ deleteListMessage NOTIFY contentChanged)
    Q_PROPERTY(int emojiTarget READ emojiTargetValue NOTIFY emojiTargetChanged)
    Q_PROPERTY(QVariantList emojiCells READ emojiCells NOTIFY emojiTargetChanged)
    Q_PROPERTY(lumora::ChecklistItemSheetViewModel *itemSheet READ itemSheet CONSTANT)

public:
    explicit ChecklistDetailViewModel(QObject *parent = nullptr);

    // Without a state the screen loads nothing (the gallery fills it with setContent()).
    AppState *appState() const { return m_state; }
    void setAppState(AppState *state);
    qint64 listId() const { return m_listId; }
    void setListId(qint64 id);
    int listIdValue() const { return int(m_listId); }
    void setListIdValue(int id) { setListId(id); }

    bool loading() const { return m_loading; }
    NoticeState *notice() { return &m_notice; }
    KeyedListModel *rows() { return &m_rows; }
    KeyedListModel *cells() { return &m_cells; }
    KeyedListModel *tabs() { return &m_tabs; }

    const std::optional<ChecklistList> &list() const { return m_list; }
    const QList<ChecklistEntry> &items() const { return m_items; }
    const QList<ChecklistCategory> &categories() const { return m_categories; }
    const QList<ChecklistGroup> &groups() const { return m_groups; }
    // What a successful load applies; the spinner ends.
    void setContent(ChecklistListDetail detail, QList<ChecklistCategory> categories);

    bool hasList() const { return m_list.has_value(); }
    // The list's name, "清单" while none is loaded.
    QString title() const;
    // "done/total · percent%", then "📍 destination" and "📅 start → end" when the list has them.
    QString subtitleText() const;
    QString checkedCountText() const;
    // Never below zero: an entry sent with both flags counts as ticked and as not needed.
    QString pendingCountText() const;
    QString naCountText() const;
    bool hasItems() const { return !m_items.isEmpty(); }
    // The server's category names, then those only the entries use, in group order.
    QStringList categoryNames() const { return *m_categoryNames; }
    // The server's category names alone, for the add-item sheet.
    QStringList categoryTable() const;

    // Editing needs a loaded list: before one, the edit sheet would make a new checklist instead.
    bool canEdit() const { return hasList(); }
    bool offersSaveAsTemplate() const { return !m_list || !m_list->isTemplate; }
    // The list edit sheet's state, presented by "编辑清单" with the loaded list; a save reloads the screen.
    ChecklistEditSheetViewModel *editSheet() { return &m_editSheet; }
    // The menu's "编辑清单": nothing before a list is loaded, else editRequested() to open the sheet.
    Q_INVOKABLE void requestEdit();

    bool showPhotos() const { return m_showPhotos; }
    void setShowPhotos(bool shown);
    // Picked photos go up through it; each stored one reloads the list.
    ChecklistPhotoUploader *photoUploads() { return &m_photoUploads; }
    // A row's thumbnail: the viewer is made ready for that entry (the screen then opens it); its
    // removal reloads the list.
    ChecklistPhotoViewerViewModel *photoViewer() { return &m_photoViewer; }
    Q_INVOKABLE void viewPhoto(qint64 entryId);
    bool reorderMode() const { return m_reorderMode; }
    void setReorderMode(bool active);

    QString templateName() const { return m_templateName; }
    void setTemplateName(const QString &name);
    // The menu's "另存为模板": the alert starts with the list's name and " (模板)".
    Q_INVOKABLE void prepareSaveAsTemplate();
    QCoro::Task<> saveAsTemplate();
    Q_INVOKABLE void startSaveAsTemplate() { saveAsTemplate(); }

    QCoro::Task<> load();
    Q_INVOKABLE void startLoad() { load(); }

    // The row's "删除": the dialog asks about this entry; its "删除" confirms.
    Q_INVOKABLE void askDeleteItem(qint64 entryId);
    Q_INVOKABLE void confirmDeleteItem();
    QString deleteItemMessage() const;
    QCoro::Task<> deleteItem(ChecklistEntry entry);
    QString deleteListMessage() const;
    // Ends with listDeleted() when the server removed it.
    QCoro::Task<> deleteList();
    Q_INVOKABLE void startDeleteList() { deleteList(); }

    Q_INVOKABLE void cycleStatus(qint64 entryId);
    Q_INVOKABLE void cyclePriority(qint64 entryId);
    Q_INVOKABLE void applyEmoji(const QString &emoji, qint64 entryId);
    Q_INVOKABLE void moveToCategory(qint64 entryId, const QString &category);
    // Moves, as a list's move does, entries of the group of `category` (positions within that group);
    // `items` becomes the groups one after another and every entry goes to the server in that order.
    // Positions that do not fit the group as it stands now send nothing.
    void moveItems(const QString &category, QList<qsizetype> fromOffsets, qsizetype toOffset);
    // An entry row dropped onto another row of its own group.
    Q_INVOKABLE void dropEntry(int fromRow, int toRow);

    // The add-item sheet's state; it lives with the screen, so a running add ends even after 取消.
    ChecklistItemSheetViewModel *itemSheet() { return &m_itemSheet; }

    // The emoji sheet opens for an entry (0: closed).
    qint64 emojiTarget() const { return m_emojiTarget; }
    int emojiTargetValue() const { return int(m_emojiTarget); }
    Q_INVOKABLE void pickEmojiFor(qint64 entryId);
    Q_INVOKABLE void closeEmojiSheet();
    // The palette with the target's own emoji marked (exact match): [{emoji, highlighted}].
    QVariantList emojiCells() const;

    // Entry changes or reorders (with the reload after a refusal) still under way.
    int writesRunning() const { return m_writesRunning; }

    // Where the list shows an entry's row and a group's header (-1: not there).
    Q_INVOKABLE int rowIndexForEntry(qint64 entryId) const;
    Q_INVOKABLE int rowIndexForSection(const QString &sectionKey) const;

    // The request bodies of an entry change and of a reorder.
    static QVariantMap statusPatch(ChecklistItemStatus status);
    static QList<QVariantMap> reorderBody(const QList<ChecklistEntry> &items);

Q_SIGNALS:
    void appStateChanged();
    void listIdChanged();
    void loadingChanged();
    void contentChanged();
    void modesChanged();
    void templateNameChanged();
    void pendingDeleteChanged();
    void emojiTargetChanged();
    void listDeleted();
    void editRequested();

private:
    class WriteCount;

    void finishLoading();
    // Everything again from the entries: after a load, a reorder or a move to another category.
    void rebuild();
    // One entry's status, priority or emoji changed (not its category): its row, its cell and its
    // group's tab change in place, and the group moves only when its rank changes.
    void showEntryChange(qsizetype index, const ChecklistEntry &before);
    // Moves the group whose count of ticked entries changed to its rank; gives its new index.
    qsizetype rankGroup(qsizetype group);
    void updateGroupRows();
    void updateCategoryNames();
    KeyedListModel::Row tabRow(qsizetype group) const;
    QVariantList entryValues(const ChecklistEntry &entry, const QString &category, const QString &color) const;
    ChecklistEntry *entry(qint64 id);
    // Changes the entry on screen and queues its one-key patch.
    void changeEntry(qint64 entryId, const std::function<void(ChecklistEntry &)> &change, QVariantMap patch);
    QCoro::Task<> sendPatches(qint64 entryId);
    QCoro::Task<> sendReorder(QList<QVariantMap> body);

    QPointer<AppState> m_state;
    qint64 m_listId = 0;
    LoadGate m_gate;
    NoticeState m_notice;
    KeyedListModel m_rows;
    KeyedListModel m_cells;
    KeyedListModel m_tabs;

    std::optional<ChecklistList> m_list;
    QList<ChecklistEntry> m_items;
    QList<ChecklistCategory> m_categories;
    QList<ChecklistGroup> m_groups;
    QHash<qint64, qsizetype> m_indexOfEntry; // of the first entry of each id in m_items
    // Of each group, in group order: its ticked entries, where its first entry stands in m_items (the
    // two decide the order) and its header's row in `rows`.
    QList<qint64> m_groupChecked;
    QList<qsizetype> m_groupFirst;
    QList<int> m_groupRows;
    // Shared by every entry row, which reads it when its menu opens; changed in place.
    std::shared_ptr<QStringList> m_categoryNames = std::make_shared<QStringList>();
    ChecklistHeatmap m_heatmap;
    bool m_loading = true;
    bool m_showPhotos = true;
    bool m_reorderMode = false;
    QString m_templateName;
    OpenCreates m_templateSaves;
    std::optional<ChecklistEntry> m_pendingDelete;
    qint64 m_emojiTarget = 0;
    // The patches of each entry not yet sent; an entry with a queue has one request under way.
    QHash<qint64, QList<QVariantMap>> m_patchQueues;
    int m_writesRunning = 0;
    ChecklistItemSheetViewModel m_itemSheet;
    ChecklistEditSheetViewModel m_editSheet;
    ChecklistPhotoUploader m_photoUploads;
    ChecklistPhotoViewerViewModel m_photoViewer;
};

} // namespace lumora
