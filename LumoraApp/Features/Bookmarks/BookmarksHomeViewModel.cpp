/*
 * Holds the bookmark home screen's data and turns it into one keyed row list, either grouped by
 * category or filtered by a search. load() fetches categories and bookmarks, and setContent()
 * stores them, derives lower-case search texts and rebuilds the rows. The grouped and the search
 * rows are both cached, and showRows() decides which of them the model gets. The caches refer to
 * bookmarks by their index in m_bookmarks, so replacing that list means rebuilding them in order:
 * texts, grouped rows, then matches. Taps, deletes and moves change the local state and repaint
 * through the same caches.
 */
#include "BookmarksHomeViewModel.h"

#include "Components/MoveRows.h"
#include "Components/WebLink.h"
#include "State/AppState.h"
#include "api/Attempt.h"
#include "bookmarks/BookmarkEndpoints.h"
#include "bookmarks/BookmarkSupport.h"

#include <algorithm>
#include <utility>

namespace lumora {

namespace {

// The order is the order of the values in each row: headerRow() and bookmarkRow() fill them by
// position, and selectedRole is the index of "selected" here. A new role must be added in all of
// these places.
const QList<QByteArray> roleNames{"kind", "title", "count",       "hasMenu",  "categoryId", "bookmarkId",
                                  "host", "url",   "description", "selected", "movable"};
constexpr qsizetype selectedRole = 9;

QVariant idOrNull(std::optional<qint64> id)
{
    // A valid variant holding null stands for "no category". addBookmark() reads it back as an
    // empty optional.
    return id ? QVariant(*id) : QVariant::fromValue(nullptr);
}

// A bookmark's row keeps its key within the grouped list and within the search list, so its delegate
// (an open swipe, the scroll position) survives a reload or a selection; between the two lists, and
// from one query to another, the rows are new: the model is reset rather than matched key by key.
QString bookmarkKey(qint64 id, bool searching)
{
    return (searching ? u"s" : u"b") + QString::number(id);
}

KeyedListModel::Row headerRow(QString key, QString title, QString count, bool hasMenu, QVariant categoryId)
{
    // The fields that only a bookmark has are filled with blanks, so that a header has as many
    // values as there are roles.
    return {std::move(key),
            {u"header"_qs, std::move(title), std::move(count), hasMenu, std::move(categoryId), QVariant(), QString(),
             QString(), QString(), false, false}};
}

} // namespace

BookmarksHomeViewModel::BookmarksHomeViewModel(QObject *parent)
    : QObject(parent), m_notice(NoticeState::defaultCountdown), m_rows(roleNames)
{
    // Even without content this yields one row, the header of the uncategorised section with the
    // count 0.
    buildGroupedRows();
    showRows();
}

void BookmarksHomeViewModel::setAppState(AppState *state)
{
    if (state == m_state)
        return;
    m_state = state;
    m_favicons.setAppState(state);
    m_notice.setClock(state ? &state->clock() : nullptr);
    Q_EMIT appStateChanged();
}

void BookmarksHomeViewModel::setContent(QList<BookmarkCategory> categories, QList<Bookmark> bookmarks)
{
    std::stable_sort(categories.begin(), categories.end(), [](const BookmarkCategory &a, const BookmarkCategory &b) {
        // The id breaks ties, so the order does not depend on the server's answer: (10, 7) comes
        // before (10, 9), and both before (20, 1).
        return std::pair(a.sortOrder, a.id) < std::pair(b.sortOrder, b.id);
    });
    m_categories = std::move(categories);
    m_bookmarks = std::move(bookmarks);
    // Must run before any row is built, because bookmarkRow() reads the host from m_derived at the
    // bookmark's index.
    deriveTexts();
    buildGroupedRows();
    // The matches are indexes into the replaced list. Forgetting the query makes searchFor() scan
    // the new one instead of returning early.
    m_matchedQuery.reset();
    showRows();
    Q_EMIT contentChanged();
    m_loadFailure.reset();
    // Runs before updateLoadState(), which takes the end of the first load from m_loading.
    finishLoading();
    updateLoadState();
}

void BookmarksHomeViewModel::showLoadFailure(const QString &message)
{
    m_notice.show(message, true);
    // The bookmarks already loaded stay in place; whether there are any is a separate input of the
    // load state.
    m_loadFailure = message;
    finishLoading();
    updateLoadState();
}

void BookmarksHomeViewModel::updateLoadState()
{
    const LoadState state = lumora::loadState(!m_loading, m_gate.isLoading(), m_loadFailure.has_value(), isEmpty());
    if (state == m_loadState)
        return;
    m_loadState = state;
    Q_EMIT loadStateChanged();
}

void BookmarksHomeViewModel::deriveTexts()
{
    // Entry i belongs to m_bookmarks[i]. Lower-casing once per load spares the search from doing
    // it on every keystroke.
    m_derived.clear();
    m_derived.reserve(m_bookmarks.size());
    for (const Bookmark &bookmark : std::as_const(m_bookmarks))
        m_derived.append({bm::support::hostname(bookmark.url), bookmark.title.toLower(), bookmark.url.toLower(),
                          bookmark.description.toLower()});
}

void BookmarksHomeViewModel::finishLoading()
{
    if (!m_loading)
        return;
    m_loading = false;
    Q_EMIT loadingChanged();
}

QList<qsizetype> BookmarksHomeViewModel::sectionIndexes(std::optional<qint64> categoryId) const
{
    // The result holds positions in m_bookmarks, not ids. Its order must equal that of a section
    // in buildGroupedRows(), since moveBookmark() applies offsets taken from the shown rows to it.
    QList<qsizetype> indexes;
    for (qsizetype i = 0; i < m_bookmarks.size(); ++i) {
        if (m_bookmarks[i].categoryId == categoryId)
            indexes.append(i);
    }
    std::stable_sort(indexes.begin(), indexes.end(), [this](qsizetype a, qsizetype b) {
        return std::pair(m_bookmarks[a].sortOrder, m_bookmarks[a].id) <
               std::pair(m_bookmarks[b].sortOrder, m_bookmarks[b].id);
    });
    return indexes;
}

QList<Bookmark> BookmarksHomeViewModel::bookmarksIn(std::optional<qint64> categoryId) const
{
    QList<Bookmark> section;
    for (qsizetype index : sectionIndexes(categoryId))
        section.append(m_bookmarks[index]);
    return section;
}

void BookmarksHomeViewModel::setSearchText(const QString &text)
{
    if (text == m_searchText)
        return;
    m_searchText = text;
    // Blanks typed around the same query leave the shown list as it is.
    if (isSearching() ? query() != m_shownQuery : m_shownQuery.has_value())
        showRows();
    Q_EMIT searchTextChanged();
}

bool BookmarksHomeViewModel::isSearching() const
{
    return !m_searchText.trimmed().isEmpty();
}

QString BookmarksHomeViewModel::query() const
{
    // Trimmed and lower-cased to match the derived texts; " Git " and "git" are the same query.
    return m_searchText.trimmed().toLower();
}

QList<Bookmark> BookmarksHomeViewModel::filteredBookmarks() const
{
    const QString query = this->query();
    QList<Bookmark> found;
    // An empty string is contained in every text, so without this check no search would mean that
    // everything is found.
    if (query.isEmpty())
        return found;
    for (qsizetype i = 0; i < m_bookmarks.size(); ++i) {
        const Derived &texts = m_derived[i];
        if (texts.title.contains(query) || texts.url.contains(query) || texts.description.contains(query))
            found.append(m_bookmarks[i]);
    }
    return found;
}

QString BookmarksHomeViewModel::subtitle() const
{
    return u"共 " + QString::number(m_bookmarks.size()) + u" 条书签 · " + QString::number(m_categories.size()) +
           u" 个分类";
}

KeyedListModel::Row BookmarksHomeViewModel::bookmarkRow(qsizetype index, const QVariant &section, bool movable) const
{
    const Bookmark &bookmark = m_bookmarks[index];
    // movable also tells the two lists apart: only grouped rows can be moved, so a row that cannot
    // takes the search key.
    return {bookmarkKey(bookmark.id, !movable),
            {u"bookmark"_qs, bookmark.title, QString(), false, section, bookmark.id, m_derived[index].host,
             bookmark.url, bookmark.description, m_selection.contains(bookmark.id), movable}};
}

void BookmarksHomeViewModel::buildGroupedRows()
{
    QList<KeyedListModel::Row> rows;
    m_sections.clear();
    // -1 marks a bookmark without a grouped row, which is what one of an unknown category keeps.
    m_groupedRowOf.fill(-1, m_bookmarks.size());
    // One pass files every bookmark under its category; those of a category not loaded stay out.
    QHash<qint64, QList<qsizetype>> byCategory;
    QList<qsizetype> uncategorised;
    for (qsizetype i = 0; i < m_bookmarks.size(); ++i) {
        if (const std::optional<qint64> categoryId = m_bookmarks[i].categoryId)
            byCategory[*categoryId].append(i);
        else
            uncategorised.append(i);
    }
    // One row for each bookmark and category, plus the uncategorised header.
    rows.reserve(m_bookmarks.size() + m_categories.size() + 1);
    const auto section = [&](std::optional<qint64> categoryId, QString key, QString title, bool hasMenu) {
        QList<qsizetype> indexes = categoryId ? byCategory.value(*categoryId) : uncategorised;
        std::stable_sort(indexes.begin(), indexes.end(), [this](qsizetype a, qsizetype b) {
            return std::pair(m_bookmarks[a].sortOrder, m_bookmarks[a].id) <
                   std::pair(m_bookmarks[b].sortOrder, m_bookmarks[b].id);
        });
        const QVariant id = idOrNull(categoryId);
        // Recorded before the header is appended, so rows.size() is the header's own row. With two
        // categories of 2 and 0 bookmarks the headers sit at rows 0 and 3, and the uncategorised
        // one at row 4.
        m_sections.append({categoryId, rows.size(), indexes.size()});
        rows.append(headerRow(std::move(key), std::move(title), QString::number(indexes.size()), hasMenu, id));
        for (qsizetype index : indexes) {
            // Lets markSelection() find the row directly, without a search through the list.
            m_groupedRowOf[index] = rows.size();
            rows.append(bookmarkRow(index, id, true));
        }
    };
    for (const BookmarkCategory &category : std::as_const(m_categories))
        section(category.id, u"c" + QString::number(category.id), category.name, true);
    section(std::nullopt, u"none"_qs, u"未分类"_qs, false);
    m_groupedRows = std::move(rows);
}

void BookmarksHomeViewModel::searchFor(const QString &query)
{
    // Also false when no query has been matched yet, since an empty optional differs from any
    // string.
    if (query == m_matchedQuery)
        return;
    // A text that contains the longer query also contains the shorter one, so going from "git" to
    // "github" needs to check only the earlier matches. Any other change scans the whole list.
    const bool narrowing = m_matchedQuery && query.contains(*m_matchedQuery);
    const auto holds = [&](qsizetype i) {
        const Derived &texts = m_derived[i];
        return texts.title.contains(query) || texts.url.contains(query) || texts.description.contains(query);
    };
    QList<qsizetype> found;
    if (narrowing) {
        for (qsizetype index : std::as_const(m_matches)) {
            if (holds(index))
                found.append(index);
        }
    } else {
        for (qsizetype i = 0; i < m_bookmarks.size(); ++i) {
            if (holds(i))
                found.append(i);
        }
    }
    // Both branches keep the indexes ascending, which the binary search in markSelection() relies
    // on.
    m_matches = std::move(found);
    m_matchedQuery = query;

    QList<KeyedListModel::Row> rows;
    rows.reserve(m_matches.size() + 1);
    rows.append(headerRow(u"search"_qs, u"搜索结果"_qs,
                          QString::number(m_matches.size()) + u" / " + QString::number(m_bookmarks.size()), false,
                          QVariant()));
    for (qsizetype index : std::as_const(m_matches))
        rows.append(bookmarkRow(index, QVariant(), false));
    m_searchRows = std::move(rows);
}

void BookmarksHomeViewModel::showRows()
{
    // resetRows() is used when the list changes its kind or query, and setRows() when the same
    // list has new content and its delegates should survive.
    if (!isSearching()) {
        if (m_shownQuery)
            m_rows.resetRows(m_groupedRows);
        else
            m_rows.setRows(m_groupedRows);
        // The next search starts afresh; the matches would only hold memory until then.
        m_shownQuery.reset();
        m_matchedQuery.reset();
        m_matches.clear();
        m_searchRows.clear();
        return;
    }
    const QString query = this->query();
    searchFor(query);
    if (query == m_shownQuery)
        m_rows.setRows(m_searchRows);
    else
        m_rows.resetRows(m_searchRows);
    // Set last, because the comparison above needs the query that was on screen until now.
    m_shownQuery = query;
}

void BookmarksHomeViewModel::markSelection(const QSet<qint64> &ids)
{
    // The ids are those whose state may have changed, and m_selection must already hold the new
    // state. Both caches are patched, so that leaving a search shows the right marks without a
    // rebuild.
    for (qsizetype i = 0; i < m_bookmarks.size(); ++i) {
        const qint64 id = m_bookmarks[i].id;
        if (!ids.contains(id))
            continue;
        const bool selected = m_selection.contains(id);
        if (const qsizetype row = m_groupedRowOf[i]; row >= 0)
            m_groupedRows[row].values[selectedRole] = selected;
        const auto match = std::lower_bound(m_matches.cbegin(), m_matches.cend(), i);
        // Row 0 of the search list is its header, so the match at position 2 is found in row 3.
        if (m_matchedQuery && match != m_matches.cend() && *match == i)
            m_searchRows[1 + (match - m_matches.cbegin())].values[selectedRole] = selected;
    }
    m_rows.setRows(m_shownQuery ? m_searchRows : m_groupedRows);
}

std::optional<Bookmark> BookmarksHomeViewModel::bookmark(qint64 id) const
{
    for (const Bookmark &bookmark : m_bookmarks) {
        if (bookmark.id == id)
            return bookmark;
    }
    return std::nullopt;
}

void BookmarksHomeViewModel::toggleSelectMode()
{
    m_selectMode = !m_selectMode;
    // The selection is emptied both on entering and on leaving the mode. The old ids are kept for
    // markSelection(), which has to visit their rows to unmark them.
    const QSet<qint64> was = std::exchange(m_selection, {});
    markSelection(was);
    Q_EMIT selectionChanged();
}

void BookmarksHomeViewModel::clearSelection()
{
    // Select mode itself stays as it is.
    const QSet<qint64> was = std::exchange(m_selection, {});
    markSelection(was);
    Q_EMIT selectionChanged();
}

void BookmarksHomeViewModel::setFlag(bool &flag, bool value)
{
    if (flag == value)
        return;
    flag = value;
    // The sheet flags share this one signal.
    Q_EMIT sheetsChanged();
}

void BookmarksHomeViewModel::setShowEdit(bool shown)
{
    setFlag(m_showEdit, shown);
}

void BookmarksHomeViewModel::setShowBatchMove(bool shown)
{
    setFlag(m_showBatchMove, shown);
}

void BookmarksHomeViewModel::setShowImport(bool shown)
{
    setFlag(m_showImport, shown);
}

void BookmarksHomeViewModel::setShowCategories(bool shown)
{
    setFlag(m_showCategories, shown);
}

void BookmarksHomeViewModel::setShowExportMenu(bool shown)
{
    setFlag(m_showExportMenu, shown);
}

void BookmarksHomeViewModel::setShowDeleteBookmark(bool shown)
{
    setFlag(m_showDeleteBookmark, shown);
}

void BookmarksHomeViewModel::setPendingBatchDelete(bool shown)
{
    setFlag(m_pendingBatchDelete, shown);
}

QString BookmarksHomeViewModel::deleteMessage() const
{
    if (!m_pendingDelete)
        return {};
    return u"「" + m_pendingDelete->title + u"」将被永久删除。";
}

void BookmarksHomeViewModel::addBookmark(const QVariant &categoryId)
{
    // What the sheet will show is set before the flag rises, so that whoever reacts to
    // sheetsChanged reads the new values.
    m_editingBookmark.reset();
    m_defaultCategoryId =
        categoryId.isValid() && !categoryId.isNull() ? std::optional(categoryId.toLongLong()) : std::nullopt;
    // Lowered directly, without a signal, so that setFlag() sees a change and emits even if the
    // flag was still true.
    m_showEdit = false;
    setShowEdit(true);
}

void BookmarksHomeViewModel::editBookmark(qint64 id)
{
    const std::optional<Bookmark> found = bookmark(id);
    if (!found)
        return;
    // A copy of the bookmark, so a reload that replaces the list does not affect the sheet's
    // subject.
    m_editingBookmark = found;
    m_defaultCategoryId = found->categoryId;
    m_showEdit = false;
    setShowEdit(true);
}

void BookmarksHomeViewModel::askDelete(qint64 id)
{
    const std::optional<Bookmark> found = bookmark(id);
    if (!found)
        return;
    // The copy serves both deleteMessage() and confirmDelete(), also if a reload drops the
    // bookmark meanwhile.
    m_pendingDelete = found;
    m_showDeleteBookmark = false;
    setShowDeleteBookmark(true);
}

void BookmarksHomeViewModel::confirmDelete()
{
    setShowDeleteBookmark(false);
    if (m_pendingDelete)
        deleteBookmark(*m_pendingDelete);
}

QCoro::Task<> BookmarksHomeViewModel::load()
{
    if (!m_state)
        co_return;
    const QPointer<BookmarksHomeViewModel> self(this);
    // Each load takes a ticket, so when loads overlap, only the answer of the current one is used.
    const LoadGate::Ticket ticket = m_gate.start();
    updateLoadState();
    APIClient &api = m_state->api();
    // A QCoro task starts when it is called, so both requests are under way before the first is
    // awaited.
    QCoro::Task<QList<BookmarkCategory>> categoriesRequest = bookmarkCategories(api);
    QCoro::Task<QList<Bookmark>> bookmarksRequest = lumora::bookmarks(api);
    // The categories' failure is the one shown; the other request is still awaited, its answer unused.
    Attempt<QList<BookmarkCategory>> categories = co_await attempt(std::move(categoriesRequest));
    Attempt<QList<Bookmark>> bookmarks = co_await attempt(std::move(bookmarksRequest));
    const std::optional<QString> failure = firstFailure({categories.failure, bookmarks.failure});
    // self is tested first, because the gate is a member and is gone along with this object.
    if (!self || !m_gate.isCurrent(ticket))
        co_return;
    // Ends the load before the branches below, whose updateLoadState() asks the gate whether one
    // is still running.
    m_gate.finish(ticket);
    if (failure)
        showLoadFailure(*failure);
    else
        setContent(std::move(*categories.value), std::move(*bookmarks.value));
}

QCoro::Task<> BookmarksHomeViewModel::deleteBookmark(Bookmark bookmark)
{
    if (!m_state)
        co_return;
    const QPointer<BookmarksHomeViewModel> self(this);
    // The namespace selects the endpoint function over this member of the same name.
    if (const std::optional<QString> failure =
            co_await failureOf(lumora::deleteBookmark(m_state->api(), bookmark.id))) {
        if (self)
            m_notice.show(*failure, true);
        co_return;
    }
    if (!self)
        co_return;
    // A deleted id must not stay in the selection, or a later batch action would send it again.
    if (m_selection.remove(bookmark.id)) {
        markSelection({bookmark.id});
        Q_EMIT selectionChanged();
    }
    m_notice.show(u"已删除"_qs, false);
    co_await load();
}

void BookmarksHomeViewModel::handleTap(qint64 id)
{
    if (m_selectMode) {
        // remove() returns false for an id that was not selected, so the two lines together toggle
        // it.
        if (!m_selection.remove(id))
            m_selection.insert(id);
        markSelection({id});
        Q_EMIT selectionChanged();
        return;
    }
    const std::optional<Bookmark> found = bookmark(id);
    if (!found || !m_state)
        return;
    // A bookmark whose address yields no web link is not opened, and the tap has no effect.
    if (const std::optional<QUrl> link = webLink(found->url))
        m_state->urlOpener().open(*link);
}

QCoro::Task<> BookmarksHomeViewModel::moveBookmark(std::optional<qint64> categoryId, QList<qsizetype> fromOffsets,
                                                   qsizetype toOffset)
{
    // Offsets count within this section. applyMove() reorders the positions, while m_bookmarks
    // itself keeps its order and only the sort orders change.
    const QList<qsizetype> section = sectionIndexes(categoryId);
    const std::optional<QList<qsizetype>> moved = applyMove(section, std::move(fromOffsets), toOffset);
    if (!moved || !m_state)
        co_return;
    QList<QVariantMap> items;
    for (qsizetype position = 0; position < moved->size(); ++position) {
        Bookmark &bookmark = m_bookmarks[moved->at(position)];
        // The whole section is renumbered in steps of ten: moving C to the front of A, B, C gives
        // C 10, A 20 and B 30.
        bookmark.sortOrder = (position + 1) * 10;
        items.append({{u"id"_qs, bookmark.id}, {u"sort_order"_qs, bookmark.sortOrder}});
    }
    // The new order shows before the request is sent, so the row does not jump back while the
    // server answers.
    buildGroupedRows();
    showRows();
    const QPointer<BookmarksHomeViewModel> self(this);
    const std::optional<QString> failure = co_await failureOf(reorderBookmarks(m_state->api(), std::move(items)));
    if (!failure || !self)
        co_return;
    m_notice.show(*failure, true);
    // The local sort orders are already changed, so after a refusal the server's order has to be
    // fetched again.
    co_await load();
}

void BookmarksHomeViewModel::dropBookmark(int fromRow, int toRow)
{
    // m_sections numbers the rows of the grouped list, which mean nothing while search results are
    // shown.
    if (m_shownQuery)
        return;
    const auto found = std::find_if(m_sections.cbegin(), m_sections.cend(), [fromRow](const Section &section) {
        // The header row itself is excluded, and a section of size 0 matches no row.
        return fromRow > section.headerRow && fromRow <= section.headerRow + section.size;
    });
    if (found == m_sections.cend())
        return;
    const Section section = *found;
    // A drop on a header, in another section or on the starting row is ignored; a bookmark does
    // not change its category this way.
    if (toRow <= section.headerRow || toRow > section.headerRow + section.size || toRow == fromRow)
        return;
    // Turns a row into a position within the section: under a header at row 3, row 5 is position 1
    // and a target at row 7 is position 3. moveDestination() turns the two positions into the
    // destination that moveBookmark() takes.
    const qsizetype from = fromRow - section.headerRow - 1;
    moveBookmark(section.categoryId, {from}, moveDestination(from, toRow - section.headerRow - 1));
}

} // namespace lumora
