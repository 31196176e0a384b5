/*
 * Joins the bookmark home screen to the sheets and requests that act on it. The present methods
 * hand a sheet the home's current data together with a callback that reloads the home. Batch
 * delete and export are coroutines: they copy guarded pointers before they suspend, test them
 * again afterwards and report failures in the home's notice. A finished export becomes the one
 * export record, which naming, saving and closing work on until it is replaced or reset. setHome()
 * comes first, since without a home neither the sheets nor the two requests start.
 */
#include "BookmarkHomeActions.h"

#include "Components/ExportFiles.h"
#include "api/Attempt.h"
#include "bookmarks/BookmarkEndpoints.h"

#include <QDir>
#include <QFileInfo>
#include <QUuid>

namespace lumora {

namespace {

// Callbacks the sheets await: they hold the screen only by a guarded pointer.
QCoro::Task<> reloadHome(QPointer<BookmarksHomeViewModel> home)
{
    if (home)
        co_await home->load();
}

QCoro::Task<> clearSelectionAndReload(QPointer<BookmarksHomeViewModel> home)
{
    if (!home)
        co_return;
    home->clearSelection();
    co_await home->load();
}

// The ids come out of a hash set, so their order is unspecified and callers must not rely on it.
QList<qint64> selectedIds(const BookmarksHomeViewModel &home)
{
    return QList<qint64>(home.selection().cbegin(), home.selection().cend());
}

} // namespace

BookmarkHomeActions::BookmarkHomeActions(QObject *parent)
    : QObject(parent), m_exportFolder(exportfiles::defaultFolder())
{
}

void BookmarkHomeActions::setHome(BookmarksHomeViewModel *home)
{
    if (m_home == home)
        return;
    // The old home's connection has to go first, or its selection changes would still be forwarded
    // after the switch.
    disconnect(m_selectionConnection);
    m_home = home;
    if (home) {
        m_selectionConnection =
            connect(home, &BookmarksHomeViewModel::selectionChanged, this, &BookmarkHomeActions::selectionChanged);
    }
    // Both signals are needed: the selection texts count the new home's selection, which may
    // differ from the old one's.
    Q_EMIT homeChanged();
    Q_EMIT selectionChanged();
}

void BookmarkHomeActions::presentEdit()
{
    if (!m_home)
        return;
    // The callback captures the guarded pointer by value and not this object, so it can outlive
    // both the sheet and the screen.
    m_editSheet.present(m_home->appState(), m_home->editingBookmark(), m_home->defaultCategoryId(),
                        m_home->categories(), m_home->bookmarks(), [home = m_home] { return reloadHome(home); });
}

void BookmarkHomeActions::presentCategories()
{
    if (!m_home)
        return;
    m_categoryManager.present(m_home->appState(), [home = m_home] { return reloadHome(home); });
}

void BookmarkHomeActions::presentBatchMove()
{
    if (!m_home)
        return;
    m_batchMove.present(m_home->appState(), selectedIds(*m_home), m_home->categories(),
                        [home = m_home] { return clearSelectionAndReload(home); });
}

void BookmarkHomeActions::presentImport()
{
    if (!m_home)
        return;
    m_importSheet.present(m_home->appState(), [home = m_home] { return reloadHome(home); });
}

QString BookmarkHomeActions::selectionText() const
{
    return u"已选 "_qs + QString::number(m_home ? m_home->selectionCount() : 0) + u" 项"_qs;
}

QString BookmarkHomeActions::batchDeleteMessage() const
{
    return u"选中的 "_qs + QString::number(m_home ? m_home->selectionCount() : 0) + u" 个书签将被永久删除。"_qs;
}

QString BookmarkHomeActions::batchDeleteConfirmText() const
{
    return u"删除 "_qs + QString::number(m_home ? m_home->selectionCount() : 0) + u" 项"_qs;
}

QCoro::Task<> BookmarkHomeActions::batchDelete()
{
    // A local copy keeps the outcome with the home the delete began on, even if setHome() switches
    // during the request. Nothing after the await touches a member of this object, so no guard for
    // it is needed.
    const QPointer<BookmarksHomeViewModel> home = m_home;
    if (!home || !home->appState())
        co_return;
    const QList<qint64> ids = selectedIds(*home);
    if (ids.isEmpty())
        co_return;
    const QPointer<AppState> state = home->appState();
    const std::optional<QString> failure = co_await failureOf(batchDeleteBookmarks(state->api(), ids));
    if (!home)
        co_return;
    if (failure) {
        home->notice()->show(*failure, true);
        co_return;
    }
    home->clearSelection();
    // The count comes from the ids that were sent, because the selection is already empty here.
    home->notice()->show(u"已删除 "_qs + QString::number(ids.size()) + u" 项"_qs, false);
    co_await home->load();
}

QString BookmarkHomeActions::exportFileName() const
{
    return m_exportFile ? QFileInfo(m_exportFile->path).fileName() : QString();
}

QCoro::Task<> BookmarkHomeActions::runExport(QString format)
{
    const QPointer<BookmarksHomeViewModel> home = m_home;
    if (!home || !home->appState())
        co_return;
    const QPointer<AppState> state = home->appState();
    // Unlike batchDelete(), this continues with members after the await (the folder and the export
    // record), so this object needs a guard too.
    const QPointer<BookmarkHomeActions> self(this);
    const auto [bytes, failure] = co_await attempt(exportBookmarks(state->api(), format));
    if (!self || !home)
        co_return;
    if (failure) {
        home->notice()->show(*failure, true);
        co_return;
    }
    QString error;
    // The namespace is spelled out because the member exportFileName() would otherwise hide the
    // free function. An empty path is the sign of a failed write.
    const QString path = exportfiles::writeExport(m_exportFolder, lumora::exportFileName(format), *bytes, &error);
    if (path.isEmpty()) {
        home->notice()->show(u"写入文件失败："_qs + error, true);
        co_return;
    }
    setExportFile({QUuid::createUuid().toString(QUuid::WithoutBraces), path});
}

void BookmarkHomeActions::setExportFile(ExportFile file)
{
    m_exportFile = std::move(file);
    m_exportSaveError.clear();
    Q_EMIT exportFileChanged();
}

void BookmarkHomeActions::closeExport()
{
    if (!m_exportFile)
        return;
    // Only the record is dropped; the written file stays in the export folder.
    m_exportFile.reset();
    m_exportSaveError.clear();
    Q_EMIT exportFileChanged();
}

bool BookmarkHomeActions::saveExportAs(const QUrl &target)
{
    if (!m_exportFile)
        return false;
    QString error;
    const bool saved = exportfiles::saveCopy(m_exportFile->path, target, &error);
    m_exportSaveError = saved ? QString() : u"保存失败："_qs + error;
    // Emitted on success as well, so that an error from an earlier attempt disappears.
    Q_EMIT exportFileChanged();
    return saved;
}

QUrl BookmarkHomeActions::proposedSaveUrl() const
{
    return QUrl::fromLocalFile(QDir(exportfiles::documentsOrHome()).filePath(exportFileName()));
}

} // namespace lumora
