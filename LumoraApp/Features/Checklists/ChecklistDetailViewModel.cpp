/*
 * Runs the screen of one checklist: it loads the detail and the categories, lays them out as rows,
 * status cells and category tabs, and shows the user's changes before the server has answered.
 * Groups, counts and the three models are derived from m_items. rebuild() derives them all anew,
 * while showEntryChange() updates what one entry's change touches and must reach the same state.
 * Patches are queued per entry and sent in order; a refused patch or reorder ends in load(), which
 * brings back the server's state.
 */
#include "ChecklistDetailViewModel.h"

#include "CLDecoder.h"
#include "ChecklistCreates.h"
#include "ChecklistItemRowContent.h"
#include "ChecklistSupport.h"
#include "Components/MoveRows.h"
#include "api/APIError.h"
#include "api/Attempt.h"

#include <QSet>

#include <algorithm>

namespace lumora {

namespace {

// rebuild() and entryValues() list a row's values in this order, and contentRole must follow if it
// changes.
const QList<QByteArray> rowRoles{"kind", "category", "color", "content", "entryId"};
constexpr qsizetype contentRole = 3; // of rowRoles
const QList<QByteArray> cellRoles{"entryId", "colorRole"};
constexpr qsizetype cellColorRole = 1; // of cellRoles
const QList<QByteArray> tabRoles{"category", "color", "count"};

// Must be the name CLSupport::groups() gives the group of entries without a category, because
// entries are matched to their groups by this text.
const QString otherCategory = u"其他"_qs;

QString sectionKey(const QString &category)
{
    // The prefix keeps a category's key apart from the other keys of the same model: a category
    // called "add" becomes "group-add" and cannot clash with the add row.
    return u"group-" + category;
}

QString colorRole(ChecklistItemStatus status)
{
    switch (status) {
    case ChecklistItemStatus::checked:
        return u"income"_qs;
    case ChecklistItemStatus::na:
        return u"warning"_qs;
    case ChecklistItemStatus::unchecked:
        break;
    }
    return u"surfaceAlt"_qs;
}

bool present(const std::optional<QString> &text)
{
    return text && !text->isEmpty();
}

// What a sheet's save runs before the sheet closes: the screen's reload, if the screen is still there.
QCoro::Task<> reloadAfterSheet(QPointer<ChecklistDetailViewModel> screen)
{
    if (screen)
        co_await screen->load();
}

} // namespace

// Counts a write task for as long as it runs, if its screen is still there at its end.
class ChecklistDetailViewModel::WriteCount {
public:
    explicit WriteCount(const QPointer<ChecklistDetailViewModel> &owner) : m_owner(owner)
    {
        // The owner must still exist here; only the destructor allows for its being gone.
        ++m_owner->m_writesRunning;
    }
    ~WriteCount()
    {
        if (m_owner)
            --m_owner->m_writesRunning;
    }
    WriteCount(const WriteCount &) = delete;
    WriteCount &operator=(const WriteCount &) = delete;

private:
    // A reference to the coroutine's own guard, which must be declared before the count so that it
    // is still there when the destructor reads it.
    const QPointer<ChecklistDetailViewModel> &m_owner;
};

ChecklistDetailViewModel::ChecklistDetailViewModel(QObject *parent)
    : QObject(parent), m_notice(NoticeState::defaultCountdown), m_rows(rowRoles), m_cells(cellRoles), m_tabs(tabRoles)
{
    m_itemSheet.setPresenter(this);
    // Gives the models their summary and add rows before anything is loaded.
    rebuild();
    const QPointer<ChecklistDetailViewModel> self(this);
    m_photoUploads.setOnSaved([self]() -> QCoro::Task<> {
        if (self)
            co_await self->load();
    });
    connect(&m_photoUploads, &ChecklistPhotoUploader::noPicture, this,
            [this] { m_notice.show(u"所选文件不是可用的图片"_qs, true); });
}

void ChecklistDetailViewModel::setAppState(AppState *state)
{
    if (state == m_state)
        return;
    m_state = state;
    m_photoUploads.setAppState(state);
    m_notice.setClock(state ? &state->clock() : nullptr);
    Q_EMIT appStateChanged();
}

void ChecklistDetailViewModel::setListId(qint64 id)
{
    if (id == m_listId)
        return;
    // Only stores the id; the old content stays until load() is called.
    m_listId = id;
    Q_EMIT listIdChanged();
}

void ChecklistDetailViewModel::setContent(ChecklistListDetail detail, QList<ChecklistCategory> categories)
{
    m_list = std::move(detail.list);
    m_items = std::move(detail.items);
    m_categories = std::move(categories);
    // Runs before finishLoading(), so whoever reacts to loadingChanged finds the new rows.
    rebuild();
    finishLoading();
}

void ChecklistDetailViewModel::finishLoading()
{
    if (!m_loading)
        return;
    m_loading = false;
    Q_EMIT loadingChanged();
}

// Derives everything shown from m_items and m_categories. The order of steps matters: the groups
// come first, then the category names, which need the groups, then the entry rows, which need the
// names.
void ChecklistDetailViewModel::rebuild()
{
    m_groups = CLSupport::groups(m_items);
    m_heatmap = ChecklistMath::heatmap(m_items);
    m_indexOfEntry.clear();
    for (qsizetype i = m_items.size() - 1; i >= 0; --i) // the first of an id is written last
        m_indexOfEntry.insert(m_items[i].id, i);
    QHash<QString, qsizetype> firstOf; // from the end, so the first entry of each group is written last
    for (qsizetype i = m_items.size() - 1; i >= 0; --i)
        firstOf[m_items[i].category.value_or(otherCategory)] = i;
    // Both lists run parallel to m_groups, one value per group; rankGroup() has to move all three
    // alike.
    m_groupChecked.clear();
    m_groupFirst.clear();
    for (const ChecklistGroup &group : std::as_const(m_groups)) {
        m_groupChecked.append(std::count_if(group.items.cbegin(), group.items.cend(),
                                            [](const ChecklistEntry &entry) { return entry.checked; }));
        m_groupFirst.append(firstOf.value(group.category));
    }
    updateCategoryNames();

    // Rows that show no entry still carry an empty one, so every delegate binds the same type.
    const QVariant noContent = QVariant::fromValue(ChecklistItemRowContent());
    QList<KeyedListModel::Row> rows;
    // One row per entry and per group header, and two more for the summary and the add row.
    rows.reserve(m_items.size() + m_groups.size() + 2);
    rows.append({u"summary"_qs, {u"summary"_qs, QString(), QString(), noContent, QVariant()}});
    for (const ChecklistGroup &group : std::as_const(m_groups)) {
        const QString color = CLSupport::categoryColorText(group.category);
        rows.append({sectionKey(group.category), {u"header"_qs, group.category, color, noContent, QVariant()}});
        for (const ChecklistEntry &entry : group.items)
            rows.append({QString::number(entry.id), entryValues(entry, group.category, color)});
    }
    rows.append({u"add"_qs, {u"add"_qs, QString(), QString(), noContent, QVariant()}});
    m_rows.setRows(std::move(rows));
    updateGroupRows();
    QList<KeyedListModel::Row> tabs;
    tabs.reserve(m_groups.size());
    for (qsizetype g = 0; g < m_groups.size(); ++g)
        tabs.append(tabRow(g));
    m_tabs.setRows(std::move(tabs));

    QList<KeyedListModel::Row> cells;
    cells.reserve(m_items.size());
    // The cells follow the order of m_items, not that of the groups, so showEntryChange() can use
    // an entry's index for its cell.
    for (const ChecklistEntry &entry : std::as_const(m_items))
        cells.append({QString::number(entry.id), {QVariant(entry.id), colorRole(entry.status())}});
    m_cells.setRows(std::move(cells));
    Q_EMIT contentChanged();
}

QVariantList ChecklistDetailViewModel::entryValues(const ChecklistEntry &entry, const QString &category,
                                                   const QString &color) const
{
    return {u"entry"_qs, category, color,
            QVariant::fromValue(ChecklistItemRowContent::sharingOptions(entry, m_categoryNames)), QVariant(entry.id)};
}

KeyedListModel::Row ChecklistDetailViewModel::tabRow(qsizetype group) const
{
    const ChecklistGroup &shown = m_groups[group];
    // The total takes in every entry of the group, those marked na too: 3 ticked of 7 reads "3/7".
    const QString count = QString::number(m_groupChecked[group]) + u'/' + QString::number(shown.items.size());
    return {shown.category, {shown.category, CLSupport::categoryColorText(shown.category), count}};
}

// Finds the row of each group's header. Groups of 3 and 2 entries get rows 1 and 5: the first
// takes rows 1 to 4, the second 5 to 7, and the add row is 8.
void ChecklistDetailViewModel::updateGroupRows()
{
    m_groupRows.clear();
    int row = 1; // after the summary
    for (const ChecklistGroup &group : std::as_const(m_groups)) {
        m_groupRows.append(row);
        row += 1 + int(group.items.size());
    }
}

// Lists the names of the server's table first, then those that only entries use, in the order of
// the groups. A changed ranking can therefore change this list.
void ChecklistDetailViewModel::updateCategoryNames()
{
    QStringList names;
    QSet<QString> named;
    for (const ChecklistCategory &category : std::as_const(m_categories)) {
        names.append(category.name);
        named.insert(category.name);
    }
    for (const ChecklistGroup &group : std::as_const(m_groups)) {
        if (!named.contains(group.category)) // groups are distinct by their names
            names.append(group.category);
    }
    // Written into the object that the row contents were handed, not put in its place, so the
    // pointer they were built with stays the current one.
    if (names != *m_categoryNames)
        *m_categoryNames = std::move(names);
}

// Brings the screen up to date after m_items[index] was changed in place. The entry's category
// must be the same as before: the search below counts on m_groups still holding the entry under
// that name.
void ChecklistDetailViewModel::showEntryChange(qsizetype index, const ChecklistEntry &before)
{
    const ChecklistEntry &changed = m_items[index];
    const QString category = changed.category.value_or(otherCategory);
    qsizetype group = 0;
    while (m_groups[group].category != category)
        ++group;
    QList<ChecklistEntry> &members = m_groups[group].items;
    const auto member = std::find_if(members.begin(), members.end(),
                                     [&changed](const ChecklistEntry &entry) { return entry.id == changed.id; });
    // The position inside the group is kept as a number, since rankGroup() may move the group to
    // another index.
    const qsizetype position = member - members.begin();
    *member = changed;
    if (changed.checked != before.checked) {
        // Adjusts the count by one instead of counting the group again; it must be right before
        // rankGroup() compares it.
        m_groupChecked[group] += changed.checked ? 1 : -1;
        group = rankGroup(group);
        // Uses the group's new index: rankGroup() has moved the tab already, and its count text is
        // still the old one.
        m_tabs.setRowValues(group, tabRow(group).values);
        updateCategoryNames();
    }
    // Skips the header: with the header at row 5, the entry at position 1 is in row 7.
    const int row = m_groupRows[group] + 1 + int(position);
    QVariantList values = m_rows.rows().at(row).values;
    values[contentRole] = QVariant::fromValue(ChecklistItemRowContent::sharingOptions(changed, m_categoryNames));
    m_rows.setRowValues(row, std::move(values));
    if (changed.status() != before.status()) {
        QVariantList cell = m_cells.rows().at(index).values;
        cell[cellColorRole] = colorRole(changed.status());
        m_cells.setRowValues(index, std::move(cell));
    }
    // The flags subtract as 1 and 0, so going from ticked to na gives checked - 1 and na + 1. The
    // total cannot change here.
    m_heatmap = ChecklistHeatmap(m_heatmap.total, m_heatmap.checked + (changed.checked - before.checked),
                                 m_heatmap.na + (changed.na - before.na));
    Q_EMIT contentChanged();
}

// Moves a group whose ticked count has changed to its place and returns its new index. The other
// groups are still in order among themselves, so looking up and then down from the old place is
// enough.
qsizetype ChecklistDetailViewModel::rankGroup(qsizetype group)
{
    // More ticked entries first, then the group whose first entry comes first.
    const auto precedes = [this](qsizetype a, qsizetype b) {
        return m_groupChecked[a] != m_groupChecked[b] ? m_groupChecked[a] > m_groupChecked[b]
                                                      : m_groupFirst[a] < m_groupFirst[b];
    };
    // With counts 3, 2, 2 the last group, ticked to 3, passes the middle one but stays behind the
    // first, whose first entry comes earlier.
    qsizetype to = group;
    while (to > 0 && precedes(group, to - 1))
        --to;
    while (to + 1 < m_groups.size() && precedes(to + 1, group))
        ++to;
    if (to == group)
        return group;
    const qsizetype first = m_groupRows[group];
    const qsizetype count = 1 + m_groups[group].items.size();
    // The target is counted in rows as they are before the move: upwards it is the header of the
    // group at `to`, downwards the row after that group's last entry. With headers at 1 and 5 and
    // groups of 3 and 2 entries, moving the first down takes 4 rows from row 1 to before row 8.
    const qsizetype before = to < group ? m_groupRows[to] : m_groupRows[to] + 1 + m_groups[to].items.size();
    m_rows.moveRows(first, count, before);
    m_tabs.moveRows(group, 1, to < group ? to : to + 1);
    // QList::move() takes the final index, unlike the tab move above, which names the row to
    // insert before.
    m_groups.move(group, to);
    m_groupChecked.move(group, to);
    m_groupFirst.move(group, to);
    // Must come last: the row numbers above were the old ones, and the new ones depend on the
    // moved m_groups.
    updateGroupRows();
    return to;
}

QString ChecklistDetailViewModel::title() const
{
    return m_list ? m_list->name : u"清单"_qs;
}

QString ChecklistDetailViewModel::subtitleText() const
{
    // Counted from the entries on screen, so it follows a tick at once without waiting for the
    // server's own progress.
    const ChecklistProgress progress = ChecklistMath::progress(m_heatmap);
    QStringList parts{QString::number(progress.done) + u'/' + QString::number(progress.total) + u" · " +
                      QString::number(progress.percent) + u'%'};
    if (m_list) {
        if (present(m_list->destination))
            parts.append(u"📍 " + *m_list->destination);
        // The end day is shown only behind a start day, as on the card of the lists grid.
        if (present(m_list->startDate)) {
            QString dates = u"📅 " + *m_list->startDate;
            if (present(m_list->endDate))
                dates += u" → " + *m_list->endDate;
            parts.append(dates);
        }
    }
    return parts.join(u" · ");
}

QString ChecklistDetailViewModel::checkedCountText() const
{
    return QString::number(m_heatmap.checked) + u'/' + QString::number(m_heatmap.total);
}

QString ChecklistDetailViewModel::pendingCountText() const
{
    return QString::number(std::max<qint64>(0, m_heatmap.pending));
}

QString ChecklistDetailViewModel::naCountText() const
{
    return QString::number(m_heatmap.na);
}

// Holds the names of the server's table alone; m_categoryNames adds those that only entries use.
QStringList ChecklistDetailViewModel::categoryTable() const
{
    QStringList names;
    for (const ChecklistCategory &category : m_categories)
        names.append(category.name);
    return names;
}

void ChecklistDetailViewModel::requestEdit()
{
    if (!canEdit())
        return;
    // The sheet is filled before the signal goes out, so it opens with this list's values. Its
    // save reloads through a guarded pointer to the screen.
    m_editSheet.present(m_state, m_list, u"custom"_qs, {},
                        [screen = QPointer(this)](std::optional<qint64>) { return reloadAfterSheet(screen); });
    Q_EMIT editRequested();
}

void ChecklistDetailViewModel::setShowPhotos(bool shown)
{
    if (shown == m_showPhotos)
        return;
    m_showPhotos = shown;
    Q_EMIT modesChanged();
}

void ChecklistDetailViewModel::setReorderMode(bool active)
{
    if (active == m_reorderMode)
        return;
    m_reorderMode = active;
    Q_EMIT modesChanged();
}

void ChecklistDetailViewModel::setTemplateName(const QString &name)
{
    if (name == m_templateName)
        return;
    m_templateName = name;
    Q_EMIT templateNameChanged();
}

void ChecklistDetailViewModel::prepareSaveAsTemplate()
{
    // Forgets a save left without an answer, so each new prompt starts a fresh one.
    m_templateSaves.clear();
    setTemplateName(title() + u" (模板)");
}

QCoro::Task<> ChecklistDetailViewModel::saveAsTemplate()
{
    if (!m_state)
        co_return;
    const QPointer<ChecklistDetailViewModel> self(this);
    const QString trimmed = m_templateName.trimmed();
    // A blank name is sent as no name at all, not as an empty text.
    const std::optional<QString> name = trimmed.isEmpty() ? std::nullopt : std::optional(trimmed);
    Attempt<JSONValue::Object> saved =
        co_await attempt(CLCreates::saveChecklistAsTemplate(m_state->api(), m_templateSaves, m_listId, name));
    if (saved.failure) {
        if (self)
            m_notice.show(*saved.failure, true);
        co_return;
    }
    const JSONValue::Object answer = std::move(*saved.value);
    if (!self)
        co_return;
    const auto found = answer.find(u"name"_qs);
    const std::optional<QString> answered = found != answer.end() ? found->toString() : std::nullopt;
    // The name in the answer wins over the typed one, which matters when none was sent.
    const QString shown = answered.value_or(trimmed);
    m_notice.show(u"已保存为模板「" + shown + u"」", false);
}

QCoro::Task<> ChecklistDetailViewModel::load()
{
    if (!m_state)
        co_return;
    const QPointer<ChecklistDetailViewModel> self(this);
    const LoadGate::Ticket ticket = m_gate.start();
    APIClient &api = m_state->api();
    // Fetched as bytes because CLDecoder reads them below. Both requests are created before the
    // first wait, so they run side by side.
    QCoro::Task<QByteArray> listRequest = api.rawData(u"/api/checklists/lists/" + QString::number(m_listId));
    QCoro::Task<QList<ChecklistCategory>> categoriesRequest = checklistCategories(api);
    // A failed list leaves the categories' answer unused; it is still awaited so nothing outlives the screen.
    const Attempt<QByteArray> bytes = co_await attempt(std::move(listRequest));
    Attempt<QList<ChecklistCategory>> categories = co_await attempt(std::move(categoriesRequest));
    std::optional<QString> failure = firstFailure({bytes.failure, categories.failure});
    // Tested before any member is used. A load overtaken by a newer one drops its failure along
    // with its data.
    if (!self || !m_gate.isCurrent(ticket))
        co_return;
    std::optional<ChecklistListDetail> detail;
    if (!failure) {
        try {
            detail = CLDecoder::decodeDetail(*bytes.value);
        } catch (const std::exception &error) {
            // An unreadable answer takes the same way as a failed request: a notice is shown and
            // the old content stays.
            failure = failureText(error);
        }
    }
    m_gate.finish(ticket);
    if (failure) {
        m_notice.show(*failure, true);
        finishLoading();
        co_return;
    }
    setContent(std::move(*detail), std::move(*categories.value));
}

void ChecklistDetailViewModel::viewPhoto(qint64 entryId)
{
    const ChecklistEntry *shown = entry(entryId);
    if (!shown)
        return;
    const QPointer<ChecklistDetailViewModel> self(this);
    m_photoViewer.present(m_state, m_listId, *shown, [self]() -> QCoro::Task<> {
        if (self)
            co_await self->load();
    });
}

// Returns a pointer into m_items, or nullptr for an unknown id. A load or a reorder replaces that
// list, so the pointer must not be kept across a co_await.
ChecklistEntry *ChecklistDetailViewModel::entry(qint64 id)
{
    const auto found = m_indexOfEntry.constFind(id);
    return found == m_indexOfEntry.cend() ? nullptr : &m_items[*found];
}

void ChecklistDetailViewModel::askDeleteItem(qint64 entryId)
{
    if (const ChecklistEntry *found = entry(entryId)) {
        // Keeps a copy, so the dialog's text and the delete still hold when a reload replaces the
        // entries.
        m_pendingDelete = *found;
        Q_EMIT pendingDeleteChanged();
    }
}

void ChecklistDetailViewModel::confirmDeleteItem()
{
    if (m_pendingDelete)
        deleteItem(*m_pendingDelete);
}

QString ChecklistDetailViewModel::deleteItemMessage() const
{
    return m_pendingDelete ? u"「" + m_pendingDelete->content + u"」将被永久删除。" : QString();
}

// Unlike a change of status, a delete shows only after the server has agreed and the list is
// loaded again.
QCoro::Task<> ChecklistDetailViewModel::deleteItem(ChecklistEntry target)
{
    if (!m_state)
        co_return;
    const QPointer<ChecklistDetailViewModel> self(this);
    if (const std::optional<QString> failure =
            co_await failureOf(deleteChecklistItem(m_state->api(), m_listId, target.id))) {
        if (self)
            m_notice.show(*failure, true);
        co_return;
    }
    if (self)
        co_await load();
}

QString ChecklistDetailViewModel::deleteListMessage() const
{
    return u"「" + (m_list ? m_list->name : QString()) + u"」以及它的全部条目都会被删除。";
}

QCoro::Task<> ChecklistDetailViewModel::deleteList()
{
    if (!m_state)
        co_return;
    const QPointer<ChecklistDetailViewModel> self(this);
    if (const std::optional<QString> failure = co_await failureOf(deleteChecklist(m_state->api(), m_listId))) {
        if (self)
            m_notice.show(*failure, true);
        co_return;
    }
    if (self)
        Q_EMIT listDeleted();
}

QVariantMap ChecklistDetailViewModel::statusPatch(ChecklistItemStatus status)
{
    return {{u"status"_qs, rawValue(status)}};
}

// Applies the change to the entry on screen at once, then queues the patch for the server. Without
// an app state the change stays on screen only.
void ChecklistDetailViewModel::changeEntry(qint64 entryId, const std::function<void(ChecklistEntry &)> &change,
                                           QVariantMap patch)
{
    if (ChecklistEntry *found = entry(entryId)) {
        // Copied before the change, because the change is made in place and showEntryChange()
        // needs the old flags to adjust the counts.
        const ChecklistEntry before = *found;
        change(*found);
        // A new category moves the entry to another group, which showEntryChange() cannot do, so
        // everything is rebuilt.
        if (found->category == before.category)
            showEntryChange(found - m_items.data(), before);
        else
            rebuild();
    }
    if (!m_state)
        return;
    QList<QVariantMap> &queue = m_patchQueues[entryId];
    queue.append(std::move(patch));
    // A length of one means no sender is running for this entry. With more, the running
    // sendPatches() gets to the new patch by itself; a second sender could put two changes on the
    // way at once.
    if (queue.size() == 1)
        sendPatches(entryId);
}

QCoro::Task<> ChecklistDetailViewModel::sendPatches(qint64 entryId)
{
    const QPointer<ChecklistDetailViewModel> self(this);
    const WriteCount counting(self);
    while (self && m_state && m_patchQueues.contains(entryId)) {
        // The patch is copied but left in the queue while it is sent, so changeEntry() can tell
        // that a sender is running.
        const QVariantMap patch = m_patchQueues.value(entryId).constFirst();
        const std::optional<QString> failure =
            co_await failureOf(updateChecklistItem(m_state->api(), m_listId, entryId, patch));
        if (!self)
            co_return;
        if (failure) {
            // The reload shows what the server kept; what was still queued for the entry goes with it.
            m_patchQueues.remove(entryId);
            m_notice.show(*failure, true);
            co_await load();
            co_return;
        }
        // Looked up again after the wait, because changes made meanwhile may have altered the
        // queues.
        QList<QVariantMap> &queue = m_patchQueues[entryId];
        queue.removeFirst();
        // Removing the emptied queue ends the loop and lets the entry's next change start a new
        // sender.
        if (queue.isEmpty())
            m_patchQueues.remove(entryId);
    }
}

void ChecklistDetailViewModel::cycleStatus(qint64 entryId)
{
    const ChecklistEntry *found = entry(entryId);
    // An entry gone from the screen is still sent its change, from the open state.
    const ChecklistItemStatus next =
        ChecklistMath::nextStatus(found ? found->status() : ChecklistItemStatus::unchecked);
    changeEntry(
        entryId,
        [next](ChecklistEntry &target) {
            // Both flags are set from the one status, so an entry is never left ticked and na
            // together.
            target.checked = next == ChecklistItemStatus::checked;
            target.na = next == ChecklistItemStatus::na;
        },
        statusPatch(next));
}

void ChecklistDetailViewModel::cyclePriority(qint64 entryId)
{
    const ChecklistEntry *found = entry(entryId);
    // An entry that is no longer on screen is stepped on from normal.
    const QString next = rawValue(lumora::next(found ? found->priorityValue() : ChecklistPriority::normal));
    changeEntry(entryId, [next](ChecklistEntry &target) { target.priority = next; }, {{u"priority"_qs, next}});
}

void ChecklistDetailViewModel::applyEmoji(const QString &emoji, qint64 entryId)
{
    changeEntry(entryId, [emoji](ChecklistEntry &target) { target.emoji = emoji; }, {{u"emoji"_qs, emoji}});
}

void ChecklistDetailViewModel::moveToCategory(qint64 entryId, const QString &category)
{
    changeEntry(entryId, [category](ChecklistEntry &target) { target.category = category; },
                {{u"category"_qs, category}});
}

// The order is carried by the position in the list alone. An entry without a category is sent with
// "其他", the name of the group it is shown in.
QList<QVariantMap> ChecklistDetailViewModel::reorderBody(const QList<ChecklistEntry> &items)
{
    QList<QVariantMap> body;
    body.reserve(items.size());
    for (const ChecklistEntry &item : items)
        body.append({{u"id"_qs, item.id}, {u"category"_qs, item.category.value_or(otherCategory)}});
    return body;
}

void ChecklistDetailViewModel::moveItems(const QString &category, QList<qsizetype> fromOffsets, qsizetype toOffset)
{
    const QList<ChecklistGroup> groups = CLSupport::groups(m_items);
    const auto group = std::find_if(groups.cbegin(), groups.cend(), [&category](const ChecklistGroup &candidate) {
        return candidate.category == category;
    });
    if (group == groups.cend())
        return;
    // Nothing is changed or sent when applyMove() gives no result.
    const std::optional<QList<ChecklistEntry>> moved = applyMove(group->items, std::move(fromOffsets), toOffset);
    if (!moved)
        return;
    // Joins all groups in the order shown, so m_items takes on the order of the screen and not
    // just the moved group's part of it.
    QList<ChecklistEntry> items;
    items.reserve(m_items.size());
    for (const ChecklistGroup &each : groups)
        items.append(each.category == category ? *moved : each.items);
    m_items = std::move(items);
    // The category must not be read from here on: dropEntry() passes a reference into m_groups,
    // which rebuild() replaces.
    rebuild();
    sendReorder(reorderBody(m_items));
}

QCoro::Task<> ChecklistDetailViewModel::sendReorder(QList<QVariantMap> body)
{
    if (!m_state)
        co_return;
    const QPointer<ChecklistDetailViewModel> self(this);
    const WriteCount counting(self);
    const std::optional<QString> failure =
        co_await failureOf(reorderChecklistItems(m_state->api(), m_listId, std::move(body)));
    // Success needs no reload, as the new order is on screen already; a refusal loads the server's
    // order back.
    if (!failure || !self)
        co_return;
    m_notice.show(*failure, true);
    co_await load();
}

// Accepts a drop only inside the entry's own group; a header, another group or the same row leaves
// everything as it was. With the header at row 5 and 2 entries, rows 6 and 7 belong to the group,
// and dragging 7 onto 6 goes from offset 1 to 0.
void ChecklistDetailViewModel::dropEntry(int fromRow, int toRow)
{
    for (qsizetype g = 0; g < m_groups.size(); ++g) {
        const int header = m_groupRows[g];
        const int size = int(m_groups[g].items.size());
        if (fromRow <= header || fromRow > header + size)
            continue;
        if (toRow <= header || toRow > header + size || toRow == fromRow)
            return;
        const qsizetype from = fromRow - header - 1;
        moveItems(m_groups[g].category, {from}, moveDestination(from, toRow - header - 1));
        return;
    }
}

void ChecklistDetailViewModel::pickEmojiFor(qint64 entryId)
{
    m_emojiTarget = entryId;
    Q_EMIT emojiTargetChanged();
}

void ChecklistDetailViewModel::closeEmojiSheet()
{
    if (m_emojiTarget == 0)
        return;
    // 0 stands for no entry, which also means the sheet is closed.
    m_emojiTarget = 0;
    Q_EMIT emojiTargetChanged();
}

QVariantList ChecklistDetailViewModel::emojiCells() const
{
    // Stays unset without a target or when the entry has no emoji; then no cell is highlighted.
    std::optional<QString> current;
    for (const ChecklistEntry &item : m_items) {
        if (item.id == m_emojiTarget)
            current = item.emoji;
    }
    QVariantList cells;
    for (const QString &emoji : CLSupport::commonEmojis())
        cells.append(QVariantMap{{u"emoji"_qs, emoji}, {u"highlighted"_qs, current && *current == emoji}});
    return cells;
}

// Compares keys, which for entries are the bare id; the other rows' keys hold letters and cannot
// match. Gives -1 when the entry has no row.
int ChecklistDetailViewModel::rowIndexForEntry(qint64 entryId) const
{
    const QString key = QString::number(entryId);
    const QList<KeyedListModel::Row> &rows = m_rows.rows();
    for (qsizetype i = 0; i < rows.size(); ++i) {
        if (rows[i].key == key)
            return int(i);
    }
    return -1;
}

// Expects the key as sectionKey() builds it, prefix included, and answers with the row of that
// group's header, or -1.
int ChecklistDetailViewModel::rowIndexForSection(const QString &key) const
{
    for (qsizetype g = 0; g < m_groups.size(); ++g) {
        if (sectionKey(m_groups[g].category) == key)
            return m_groupRows[g];
    }
    return -1;
}

} // namespace lumora
