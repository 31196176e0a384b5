/*
 * Keeps the category list and the states of adding, renaming, deleting and sorting around it.
 * Lists reach the view through setCategories(), which refreshes the rows and the signals that
 * depend on them. Create, rename and delete send their request and on success end in
 * afterChange(), while a reorder shows its result first and reloads only on failure. After each
 * request the coroutine checks that the object still exists before touching a member.
 */
#include "BookmarkCategoryManagerViewModel.h"

#include "Components/MoveRows.h"
#include "api/Attempt.h"
#include "bookmarks/BookmarkEndpoints.h"

#include <algorithm>

namespace lumora {

BookmarkCategoryManagerViewModel::BookmarkCategoryManagerViewModel(QObject *parent)
    : QObject(parent), m_rows({"categoryId", "name", "count"})
{
}

void BookmarkCategoryManagerViewModel::present(AppState *state, BookmarkSheetCallback onChanged)
{
    m_state = state;
    m_notice.setClock(state ? &state->clock() : nullptr);
    m_onChanged = std::move(onChanged);
    m_newName.clear();
    // The rename is dropped before setCategories() runs below, since that call emits
    // renamingChanged() for it.
    m_editingId.reset();
    m_editingName.clear();
    m_pendingDelete.reset();
    m_notice.clear();
    m_openCreates.clear();
    setSorting(false);
    setCategories({});
    Q_EMIT namesChanged();
    Q_EMIT pendingDeleteChanged();
    // Not awaited: present() returns while the request is under way, and the list stays empty
    // until it is answered.
    load();
}

void BookmarkCategoryManagerViewModel::setCategories(QList<BookmarkCategory> categories)
{
    m_categories = std::move(categories);
    QList<KeyedListModel::Row> rows;
    rows.reserve(m_categories.size());
    // The values must keep the order of the roles named in the constructor; the id in digits is
    // the row's key.
    for (const BookmarkCategory &category : m_categories)
        rows.append({QString::number(category.id), {category.id, category.name, category.count}});
    m_rows.setRows(std::move(rows));
    Q_EMIT categoriesChanged();
    // Whether a rename is on depends on the list: if the new one lacks the category, isRenaming
    // turns false although m_editingId is still set.
    Q_EMIT renamingChanged();
}

void BookmarkCategoryManagerViewModel::setNewName(const QString &name)
{
    if (m_newName == name)
        return;
    m_newName = name;
    Q_EMIT namesChanged();
}

void BookmarkCategoryManagerViewModel::setEditingName(const QString &name)
{
    if (m_editingName == name)
        return;
    m_editingName = name;
    Q_EMIT namesChanged();
}

std::optional<BookmarkCategory> BookmarkCategoryManagerViewModel::editingCategory() const
{
    if (!m_editingId)
        return std::nullopt;
    for (const BookmarkCategory &category : m_categories) {
        if (category.id == *m_editingId)
            return category;
    }
    return std::nullopt;
}

// Shows the name as listed, not the text being typed.
QString BookmarkCategoryManagerViewModel::renameTitle() const
{
    const std::optional<BookmarkCategory> category = editingCategory();
    return category ? u"重命名「"_qs + category->name + u"」"_qs : QString();
}

void BookmarkCategoryManagerViewModel::setSorting(bool sorting)
{
    if (m_sorting == sorting)
        return;
    m_sorting = sorting;
    Q_EMIT sortingChanged();
}

QString BookmarkCategoryManagerViewModel::deleteMessage() const
{
    if (!m_pendingDelete)
        return {};
    return u"「"_qs + m_pendingDelete->name + u"」会被删除，该分类下的书签会移到「未分类」。"_qs;
}

// Starts the field with the current name. An id that is not listed changes nothing, so a rename
// already under way goes on.
void BookmarkCategoryManagerViewModel::startRename(qint64 id)
{
    for (const BookmarkCategory &category : std::as_const(m_categories)) {
        if (category.id == id) {
            m_editingId = id;
            m_editingName = category.name;
            Q_EMIT renamingChanged();
            Q_EMIT namesChanged();
            return;
        }
    }
}

void BookmarkCategoryManagerViewModel::askDelete(qint64 id)
{
    for (const BookmarkCategory &category : std::as_const(m_categories)) {
        if (category.id == id) {
            // A copy, so the dialog's message and the deletion keep their category even if a
            // reload changes the list meanwhile.
            m_pendingDelete = category;
            Q_EMIT pendingDeleteChanged();
            return;
        }
    }
}

void BookmarkCategoryManagerViewModel::confirmDelete()
{
    if (m_pendingDelete)
        deleteCategory(*m_pendingDelete);
}

void BookmarkCategoryManagerViewModel::dropCategory(int from, int to)
{
    // The row dropped onto is first turned into the offset that moveCategories() takes.
    moveCategories({from}, moveDestination(from, to));
}

QCoro::Task<> BookmarkCategoryManagerViewModel::load()
{
    const QPointer<AppState> state = m_state;
    if (!state)
        co_return;
    const QPointer<BookmarkCategoryManagerViewModel> self(this);
    auto [loaded, failure] = co_await attempt(bookmarkCategories(state->api()));
    if (!self)
        co_return;
    if (failure) {
        m_notice.show(*failure, true);
        co_return;
    }
    // The id settles equal sort orders, so the result does not depend on the order of the answer:
    // (2, 5), (1, 9), (1, 3) as (sortOrder, id) become ids 3, 9, 5.
    std::stable_sort(loaded->begin(), loaded->end(), [](const BookmarkCategory &a, const BookmarkCategory &b) {
        return std::pair(a.sortOrder, a.id) < std::pair(b.sortOrder, b.id);
    });
    setCategories(std::move(*loaded));
}

// Common end of a successful create, rename or delete. The notice goes up before the reload, so an
// error from load() replaces it; the callback runs even then. The callback is copied because
// present() may set another during the reload.
QCoro::Task<> BookmarkCategoryManagerViewModel::afterChange(QString notice)
{
    const QPointer<BookmarkCategoryManagerViewModel> self(this);
    const BookmarkSheetCallback onChanged = m_onChanged;
    m_notice.show(notice, false);
    co_await load();
    if (self && onChanged)
        co_await onChanged();
}

QCoro::Task<> BookmarkCategoryManagerViewModel::createCategory()
{
    // Taken once, so the name sent and the name in the notice agree even if the field is edited
    // during the request.
    const QString name = m_newName.trimmed();
    const QPointer<AppState> state = m_state;
    if (name.isEmpty() || !state)
        co_return;
    const QPointer<BookmarkCategoryManagerViewModel> self(this);
    const std::optional<QString> failure =
        co_await failureOf(createBookmarkCategoryOnce(state->api(), m_openCreates, m_categories, name));
    if (!self)
        co_return;
    if (failure) {
        m_notice.show(*failure, true);
        co_return;
    }
    // Cleared only on success; after a failure the typed name stays for another try.
    setNewName({});
    co_await afterChange(u"已新建「"_qs + name + u"」"_qs);
}

QCoro::Task<> BookmarkCategoryManagerViewModel::saveRename()
{
    const QString name = m_editingName.trimmed();
    const QPointer<AppState> state = m_state;
    if (!m_editingId || name.isEmpty() || !state)
        co_return;
    const QPointer<BookmarkCategoryManagerViewModel> self(this);
    const std::optional<QString> failure = co_await failureOf(updateBookmarkCategory(state->api(), *m_editingId, name));
    if (!self)
        co_return;
    if (failure) {
        m_notice.show(*failure, true);
        co_return;
    }
    // The rename ends before the reload, so neither a slow nor a failed load() keeps it open.
    m_editingId.reset();
    m_editingName.clear();
    Q_EMIT renamingChanged();
    Q_EMIT namesChanged();
    co_await afterChange(u"已保存"_qs);
}

// Takes the category by value: the coroutine then owns its copy, and a change of m_pendingDelete
// during the request cannot affect it.
QCoro::Task<> BookmarkCategoryManagerViewModel::deleteCategory(BookmarkCategory category)
{
    const QPointer<AppState> state = m_state;
    if (!state)
        co_return;
    const QPointer<BookmarkCategoryManagerViewModel> self(this);
    const std::optional<QString> failure = co_await failureOf(deleteBookmarkCategory(state->api(), category.id));
    if (!self)
        co_return;
    if (failure) {
        m_notice.show(*failure, true);
        co_return;
    }
    co_await afterChange(u"已删除"_qs);
}

QCoro::Task<> BookmarkCategoryManagerViewModel::moveCategories(QList<qsizetype> fromOffsets, qsizetype toOffset)
{
    const QPointer<AppState> state = m_state;
    // applyMove() hands back a new list, or nothing for a move that does not fit, so m_categories
    // is untouched until setCategories().
    std::optional<QList<BookmarkCategory>> moved = applyMove(m_categories, std::move(fromOffsets), toOffset);
    if (!moved || !state)
        co_return;
    // The ids are collected before the list is moved away on the way to setCategories(). With ids
    // 3, 9, 5 and the first moved to the end, 9, 5, 3 is sent.
    QList<qint64> order;
    for (const BookmarkCategory &category : *moved)
        order.append(category.id);
    setCategories(std::move(*moved));

    const QPointer<BookmarkCategoryManagerViewModel> self(this);
    const BookmarkSheetCallback onChanged = m_onChanged;
    const std::optional<QString> failure = co_await failureOf(reorderBookmarkCategories(state->api(), order));
    if (!self)
        co_return;
    if (failure) {
        m_notice.show(*failure, true);
        // The view already shows the new order, so the server's is fetched again; a successful
        // load() leaves the error notice standing.
        co_await load();
        co_return;
    }
    // Called directly rather than through afterChange(), since the list already stands in its new
    // order.
    if (onChanged)
        co_await onChanged();
}

} // namespace lumora
