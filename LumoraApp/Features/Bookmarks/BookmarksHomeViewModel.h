#pragma once

#include "Components/KeyedListModel.h"
#include "Components/LoadGate.h"
#include "Components/LoadState.h"
#include "Components/NoticeState.h"
#include "FaviconLoader.h"
#include "bookmarks/BookmarkRecords.h"

#include "State/AppState.h"

#include <QCoroTask>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace lumora {

// The bookmark home screen: every category and bookmark of the server, grouped by category (each
// category in its order, empty ones too, then always "未分类") or, while a search is typed, the matches
// in the server's order. It opens links, deletes after confirmation, reorders by drag within a
// section and reports every outcome in its notice. Nothing is kept: it loads each time it is shown.
//
// `rows` is the list as one flat model: a header row per section, then its bookmarks. Roles: kind
// ("header", "bookmark"), key, title, count (a header's text), hasMenu, categoryId (a header's, or a
// bookmark's section; null for "未分类"), bookmarkId, host, description, url, selected, movable.
class BookmarksHomeViewModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(lumora::AppState *appState READ appState WRITE setAppState NOTIFY appStateChanged)
    Q_PROPERTY(bool loading READ loading NOTIFY loadingChanged)
    Q_PROPERTY(lumora::LoadStates::LoadState loadState READ loadState NOTIFY loadStateChanged)
    Q_PROPERTY(QString loadFailure READ loadFailure NOTIFY loadStateChanged)
    Q_PROPERTY(lumora::NoticeState *notice READ notice CONSTANT)
    Q_PROPERTY(lumora::KeyedListModel *rows READ rows CONSTANT)
    Q_PROPERTY(lumora::FaviconLoader *favicons READ favicons CONSTANT)
    Q_PROPERTY(QString searchText READ searchText WRITE setSearchText NOTIFY searchTextChanged)
    Q_PROPERTY(bool isSearching READ isSearching NOTIFY searchTextChanged)
    Q_PROPERTY(bool isEmpty READ isEmpty NOTIFY contentChanged)
    Q_PROPERTY(QString subtitle READ subtitle NOTIFY contentChanged)
    Q_PROPERTY(bool selectMode READ selectMode NOTIFY selectionChanged)
    Q_PROPERTY(int selectionCount READ selectionCount NOTIFY selectionChanged)
    Q_PROPERTY(bool showEdit READ showEdit WRITE setShowEdit NOTIFY sheetsChanged)
    Q_PROPERTY(bool showBatchMove READ showBatchMove WRITE setShowBatchMove NOTIFY sheetsChanged)
    Q_PROPERTY(bool showImport READ showImport WRITE setShowImport NOTIFY sheetsChanged)
    Q_PROPERTY(bool showCategories READ showCategories WRITE setShowCategories NOTIFY sheetsChanged)
    Q_PROPERTY(bool showExportMenu READ showExportMenu WRITE setShowExportMenu NOTIFY sheetsChanged)
    Q_PROPERTY(bool showDeleteBookmark READ showDeleteBookmark WRITE setShowDeleteBookmark NOTIFY sheetsChanged)
    Q_PROPERTY(bool pendingBatchDelete READ pendingBatchDelete WRITE setPendingBatchDelete NOTIFY sheetsChanged)
    Q_PROPERTY(QString deleteMessage READ deleteMessage NOTIFY sheetsChanged)

public:
    explicit BookmarksHomeViewModel(QObject *parent = nullptr);

    // Without a state the screen loads nothing (the gallery fills it with setContent()).
    AppState *appState() const { return m_state; }
    void setAppState(AppState *state);

    bool loading() const { return m_loading; }
    NoticeState *notice() { return &m_notice; }
    KeyedListModel *rows() { return &m_rows; }
    FaviconLoader *favicons() { return &m_favicons; }

    const QList<BookmarkCategory> &categories() const { return m_categories; }
    const QList<Bookmark> &bookmarks() const { return m_bookmarks; }
    // What a finished load applies: the categories in display order by (sortOrder, id), the bookmarks
    // as the server listed them; the spinner ends.
    void setContent(QList<BookmarkCategory> categories, QList<Bookmark> bookmarks);
    // What a failed load applies: the notice, the spinner gone, and the failure in place of the list
    // while nothing is loaded, until a load succeeds; the lists stay.
    void showLoadFailure(const QString &message);
    // The spinner, the failure, the empty state or the list.
    LoadState loadState() const { return m_loadState; }
    // The text of the failed load while loadState() is Failed.
    QString loadFailure() const { return m_loadFailure.value_or(QString()); }

    // The bookmarks of one category (none: uncategorised), by (sortOrder, id).
    QList<Bookmark> bookmarksIn(std::optional<qint64> categoryId) const;
    QString searchText() const { return m_searchText; }
    void setSearchText(const QString &text);
    bool isSearching() const;
    // The bookmarks whose title, address or description holds the trimmed, lower-cased search text as
    // it is (never a pattern), in the server's order.
    QList<Bookmark> filteredBookmarks() const;

    bool isEmpty() const { return m_categories.isEmpty() && m_bookmarks.isEmpty(); }
    QString subtitle() const;

    bool selectMode() const { return m_selectMode; }
    const QSet<qint64> &selection() const { return m_selection; }
    int selectionCount() const { return int(m_selection.size()); }
    Q_INVOKABLE void toggleSelectMode();
    // Empties the selection; select mode stays as it is.
    Q_INVOKABLE void clearSelection();

    bool showEdit() const { return m_showEdit; }
    void setShowEdit(bool shown);
    bool showBatchMove() const { return m_showBatchMove; }
    void setShowBatchMove(bool shown);
    bool showImport() const { return m_showImport; }
    void setShowImport(bool shown);
    bool showCategories() const { return m_showCategories; }
    void setShowCategories(bool shown);
    bool showExportMenu() const { return m_showExportMenu; }
    void setShowExportMenu(bool shown);
    bool showDeleteBookmark() const { return m_showDeleteBookmark; }
    void setShowDeleteBookmark(bool shown);
    bool pendingBatchDelete() const { return m_pendingBatchDelete; }
    void setPendingBatchDelete(bool shown);
    // Handed to the edit sheet: the bookmark to edit (none: a new one) and the category preselected.
    const std::optional<Bookmark> &editingBookmark() const { return m_editingBookmark; }
    const std::optional<qint64> &defaultCategoryId() const { return m_defaultCategoryId; }
    const std::optional<Bookmark> &pendingDelete() const { return m_pendingDelete; }
    QString deleteMessage() const;

    // Fetches categories and bookmarks at once and applies them only when both arrived, and only for
    // the load started last; a failure shows in the notice and the lists stay.
    QCoro::Task<> load();
    Q_INVOKABLE void startLoad() { load(); }

    // A new bookmark, in no category or in the given one (null: none).
    Q_INVOKABLE void addBookmark(const QVariant &categoryId = {});
    Q_INVOKABLE void editBookmark(qint64 id);
    Q_INVOKABLE void manageCategories() { setShowCategories(true); }
    // The "删除" of a row: asks first.
    Q_INVOKABLE void askDelete(qint64 id);
    // The dialog's "删除".
    Q_INVOKABLE void confirmDelete();
    QCoro::Task<> deleteBookmark(Bookmark bookmark);

    // In select mode toggles the bookmark's selection; otherwise opens its link when it is a web
    // address (the system's browser, through the app's opener).
    Q_INVOKABLE void handleTap(qint64 id);

    // Reorders the section of the category (none: uncategorised) as a list's move does, numbers it
    // (p + 1) × 10 at once and sends the whole section; a refusal shows and reloads. Positions that no
    // longer fit the section change nothing and send nothing.
    QCoro::Task<> moveBookmark(std::optional<qint64> categoryId, QList<qsizetype> fromOffsets, qsizetype toOffset);
    // A row dropped from one row of `rows` onto another of the same section.
    Q_INVOKABLE void dropBookmark(int fromRow, int toRow);

Q_SIGNALS:
    void appStateChanged();
    void loadingChanged();
    void loadStateChanged();
    void searchTextChanged();
    void contentChanged();
    void selectionChanged();
    void sheetsChanged();

private:
    struct Section {
        std::optional<qint64> categoryId;
        qsizetype headerRow = 0;
        qsizetype size = 0;
    };

    void finishLoading();
    void updateLoadState();
    // The grouped list, made only when the bookmarks or the categories change.
    void buildGroupedRows();
    KeyedListModel::Row bookmarkRow(qsizetype index, const QVariant &section, bool movable) const;
    // The trimmed, lower-cased search text.
    QString query() const;
    // The matches of the query and their search list; a query that holds the last one looks only at
    // the last matches, since whatever holds it holds the last one too.
    void searchFor(const QString &query);
    // Hands the model the list the search text asks for: a switch between the grouped and the search
    // list, or another query, replaces the rows at once; otherwise only what changed is told.
    void showRows();
    // The selection marks of the bookmarks with these ids, in both lists, then the shown list.
    void markSelection(const QSet<qint64> &ids);
    std::optional<Bookmark> bookmark(qint64 id) const;
    void setFlag(bool &flag, bool value);
    void deriveTexts();
    QList<qsizetype> sectionIndexes(std::optional<qint64> categoryId) const;

    QPointer<AppState> m_state;
    LoadGate m_gate;
    NoticeState m_notice;
    KeyedListModel m_rows;
    FaviconLoader m_favicons;
    QList<Section> m_sections; // of the grouped list
    QList<KeyedListModel::Row> m_groupedRows;
    QList<qsizetype> m_groupedRowOf; // per entry of m_bookmarks, its row in m_groupedRows (-1: none)
    // The entries of m_bookmarks that hold m_matchedQuery, in order (none: not searched since the
    // content changed), and the search list of them.
    std::optional<QString> m_matchedQuery;
    QList<qsizetype> m_matches;
    QList<KeyedListModel::Row> m_searchRows;
    std::optional<QString> m_shownQuery; // of the search list the model shows; none: the grouped list

    QList<BookmarkCategory> m_categories;
    QList<Bookmark> m_bookmarks;
    // Of each entry of m_bookmarks, worked out once per load rather than at every key typed.
    struct Derived {
        QString host;
        QString title; // lower-cased, as are the two below
        QString url;
        QString description;
    };
    QList<Derived> m_derived;
    QString m_searchText;
    bool m_loading = true;
    std::optional<QString> m_loadFailure; // of the load that ended last
    LoadState m_loadState = LoadState::Loading;
    bool m_selectMode = false;
    QSet<qint64> m_selection;

    bool m_showEdit = false;
    bool m_showBatchMove = false;
    bool m_showImport = false;
    bool m_showCategories = false;
    bool m_showExportMenu = false;
    bool m_showDeleteBookmark = false;
    bool m_pendingBatchDelete = false;
    std::optional<Bookmark> m_editingBookmark;
    std::optional<qint64> m_defaultCategoryId;
    std::optional<Bookmark> m_pendingDelete;
};

} // namespace lumora
