/*
 * Holds the notes and category names from the server, derives the filtered rows from them and runs
 * the copy, edit and delete actions. A change of notes, filter or time goes through rebuildRows(),
 * which refills m_shown and m_rows together. Server data comes in through load(); a delete and the
 * edit sheet's save end in it instead of patching the lists. The coroutines keep a QPointer to the
 * view-model and test it after a request, since the view-model may be destroyed while the request
 * runs.
 */
#include "LocalFilesViewModel.h"

#include "api/Attempt.h"
#include "bookmarks/BookmarkEndpoints.h"
#include "bookmarks/BookmarkSupport.h"

namespace lumora {

namespace {

// Takes the pointer by value, so it is copied into the coroutine's frame and does not depend on
// the closure that started the reload.
QCoro::Task<> reloadFiles(QPointer<LocalFilesViewModel> files)
{
    if (files)
        co_await files->load();
}

// Measures by UTF-16 unit: those from U+1100 on, Hangul and CJK among them, count two; Latin,
// Greek and Cyrillic count one.
int columnsOf(QChar c)
{
    return c.unicode() >= 0x1100 ? 2 : 1;
}

} // namespace

LocalFilesViewModel::LocalFilesViewModel(QObject *parent) : QObject(parent)
{
}

void LocalFilesViewModel::setAppState(AppState *state)
{
    if (state == m_state)
        return;
    // The old clock must be let go first, or its ticks would go on rebuilding the rows after the
    // change.
    disconnect(m_clockConnection);
    m_state = state;
    m_notice.setClock(state ? &state->clock() : nullptr);
    // Each tick rebuilds the rows, because their "更新于 …" texts are worked out when a row is built.
    if (state)
        m_clockConnection = connect(&state->clock(), &Clock::ticked, this, &LocalFilesViewModel::rebuildRows);
    Q_EMIT appStateChanged();
}

void LocalFilesViewModel::setFixedNow(const QDateTime &now)
{
    m_fixedNow = now;
    rebuildRows();
}

QDateTime LocalFilesViewModel::now() const
{
    // A valid fixed time wins over the clock; setting an invalid QDateTime goes back to the clock.
    if (m_fixedNow.isValid())
        return m_fixedNow;
    return m_state ? m_state->clock().now() : QDateTime::currentDateTimeUtc();
}

void LocalFilesViewModel::setContent(QList<LocalFile> files, QStringList categoryNames)
{
    m_files = std::move(files);
    m_categoryNames = std::move(categoryNames);
    // The rows are rebuilt before loading ends, so whoever reacts to loadingChanged already finds
    // them.
    rebuildRows();
    if (m_loading) {
        m_loading = false;
        Q_EMIT loadingChanged();
    }
}

QString LocalFilesViewModel::subtitle() const
{
    return u"共 " + QString::number(m_files.size()) + u" 条 · 记录文件位置备注";
}

void LocalFilesViewModel::setSearchText(const QString &text)
{
    if (text == m_searchText)
        return;
    m_searchText = text;
    rebuildRows();
    Q_EMIT filterChanged();
}

void LocalFilesViewModel::setFilterCategory(const QString &category)
{
    if (category == m_filterCategory)
        return;
    m_filterCategory = category;
    rebuildRows();
    Q_EMIT filterChanged();
}

QList<LocalFile> LocalFilesViewModel::filteredFiles() const
{
    // Only this copy is trimmed and lower-cased; m_searchText keeps what was typed.
    const QString query = m_searchText.trimmed().toLower();
    QList<LocalFile> shown;
    for (const LocalFile &file : m_files) {
        // An absent category is unequal to any text, so a note without one is left out as soon as
        // a category is chosen.
        if (!m_filterCategory.isEmpty() && file.category != m_filterCategory)
            continue;
        if (!query.isEmpty() && !file.alias.toLower().contains(query) && !file.path.toLower().contains(query) &&
            !file.description.value_or(QString()).toLower().contains(query) &&
            !file.tags.value_or(QString()).toLower().contains(query))
            continue;
        shown.append(file);
    }
    return shown;
}

// With width 84 each end gets (84 - 1) / 2 = 41 columns: 100 Latin letters become 41 + "…" + 41,
// while 50 CJK characters (100 columns) keep 20 at each end, as a 21st would make 42.
QString LocalFilesViewModel::shortenedPath(const QString &path, int width)
{
    int total = 0;
    for (QChar c : path)
        total += columnsOf(c);
    if (total <= width)
        return path;
    // Half of what is left beside the "…" from each end, whole characters only.
    const int side = (width - 1) / 2;
    qsizetype head = 0;
    for (int used = 0; head < path.size() && used + columnsOf(path[head]) <= side; ++head)
        used += columnsOf(path[head]);
    qsizetype tail = path.size();
    for (int used = 0; tail > head && used + columnsOf(path[tail - 1]) <= side; --tail)
        used += columnsOf(path[tail - 1]);
    return path.left(head) + u'…' + path.mid(tail);
}

void LocalFilesViewModel::rebuildRows()
{
    m_shown = filteredFiles();
    const QDateTime moment = now();
    QList<KeyedListModel::Row> rows;
    rows.reserve(m_shown.size());
    for (const LocalFile &file : m_shown) {
        const QString key = QString::number(file.id);
        const QString accessText = QString::number(file.accessCount) + u" 次引用";
        const QString updatedText = u"更新于 " + bm::support::timeAgo(file.updatedAt, moment);
        // The values must stand in the order of the roles given to m_rows in the header.
        rows.append(
            KeyedListModel::Row{key,
                                {file.id, bm::support::fileSymbol(file.fileType), file.alias, shortenedPath(file.path),
                                 file.description.value_or(QString()), file.category.value_or(QString()),
                                 QStringList(file.tagList()), accessText, updatedText}});
    }
    m_rows.setRows(std::move(rows));
    Q_EMIT contentChanged();
}

// Searches all loaded notes, not only the filtered ones, and returns a copy, so a note waiting for
// its sheet or dialog survives a reload.
std::optional<LocalFile> LocalFilesViewModel::file(qint64 id) const
{
    for (const LocalFile &file : m_files) {
        if (file.id == id)
            return file;
    }
    return std::nullopt;
}

void LocalFilesViewModel::setShowEdit(bool shown)
{
    if (shown == m_showEdit)
        return;
    m_showEdit = shown;
    Q_EMIT sheetsChanged();
}

void LocalFilesViewModel::setShowDelete(bool shown)
{
    if (shown == m_showDelete)
        return;
    m_showDelete = shown;
    Q_EMIT sheetsChanged();
}

QString LocalFilesViewModel::deleteMessage() const
{
    if (!m_pendingDelete)
        return {};
    return u"「" + m_pendingDelete->alias + u"」将被永久删除。";
}

QCoro::Task<> LocalFilesViewModel::load()
{
    if (!m_state)
        co_return;
    const QPointer<LocalFilesViewModel> self(this);
    const LoadGate::Ticket ticket = m_gate.start();
    APIClient &api = m_state->api();
    // Both requests are created before the first wait, so they run side by side.
    QCoro::Task<QList<LocalFile>> filesRequest = localFiles(api);
    QCoro::Task<QList<QString>> categoriesRequest = localFileCategories(api);
    // The notes' failure is the one shown; the other request is still awaited, its answer unused.
    Attempt<QList<LocalFile>> files = co_await attempt(std::move(filesRequest));
    Attempt<QList<QString>> categories = co_await attempt(std::move(categoriesRequest));
    const std::optional<QString> failure = firstFailure({files.failure, categories.failure});
    // An overtaken load drops its failure as well as its data; only the load started last may
    // touch the screen.
    if (!self || !m_gate.isCurrent(ticket))
        co_return;
    m_gate.finish(ticket);
    if (failure) {
        m_notice.show(*failure, true);
        // A failed first load must end the spinner too, as setContent() is not reached.
        if (m_loading) {
            m_loading = false;
            Q_EMIT loadingChanged();
        }
        co_return;
    }
    setContent(std::move(*files.value), QStringList(std::move(*categories.value)));
}

void LocalFilesViewModel::copyPath(const QString &path)
{
    if (m_state)
        m_state->clipboard().setText(path);
    m_notice.show(u"已复制路径"_qs, false);
}

void LocalFilesViewModel::copyFilePath(qint64 id)
{
    if (const std::optional<LocalFile> found = file(id))
        copyPath(found->path);
}

void LocalFilesViewModel::addFile()
{
    m_editingFile.reset();
    setShowEdit(true);
}

void LocalFilesViewModel::editFile(qint64 id)
{
    // An empty m_editingFile means a new note to presentEdit(), so an id that is not found must
    // not open the sheet.
    m_editingFile = file(id);
    if (m_editingFile)
        setShowEdit(true);
}

void LocalFilesViewModel::presentEdit()
{
    // Passes m_files rather than m_shown: a note hidden by the filter must not be mistaken for the
    // one an unanswered save made.
    m_editSheet.present(m_state, m_editingFile, m_categoryNames, m_files,
                        [self = QPointer<LocalFilesViewModel>(this)] { return reloadFiles(self); });
}

void LocalFilesViewModel::askDelete(qint64 id)
{
    m_pendingDelete = file(id);
    // Set directly, not through setShowDelete(), which stays silent when the dialog is already
    // open; the signal below also announces the new deleteMessage.
    if (m_pendingDelete)
        m_showDelete = true;
    Q_EMIT sheetsChanged();
}

void LocalFilesViewModel::confirmDelete()
{
    setShowDelete(false);
    if (m_pendingDelete)
        deleteFile(*m_pendingDelete);
}

// The note is taken by value, so a later askDelete() cannot change which one is being deleted.
QCoro::Task<> LocalFilesViewModel::deleteFile(LocalFile file)
{
    if (!m_state)
        co_return;
    const QPointer<LocalFilesViewModel> self(this);
    const std::optional<QString> failure = co_await failureOf(deleteLocalFile(m_state->api(), file.id));
    if (!self)
        co_return;
    if (failure) {
        m_notice.show(*failure, true);
        co_return;
    }
    m_notice.show(u"已删除"_qs, false);
    co_await load();
}

} // namespace lumora
