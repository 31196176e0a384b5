/*
 * Runs an upload in three awaited steps: encode on a worker, send, reload. The entry's id stays in
 * m_busy across all three, which both blocks a second upload and keeps the spinner until the
 * reload has ended.
 */
#include "ChecklistPhotoUploader.h"

#include "ChecklistPhotos.h"
#include "checklists/ChecklistEndpoints.h"
#include "util/Background.h"

#include <QCoroFuture>
#include <QScopeGuard>
#include <QVariantMap>

namespace lumora {

namespace {
int runningUploads = 0;
} // namespace

ChecklistPhotoUploader::ChecklistPhotoUploader(QObject *parent) : QObject(parent)
{
}

int ChecklistPhotoUploader::uploadsRunning()
{
    return runningUploads;
}

void ChecklistPhotoUploader::startUpload(qint64 listId, qint64 entryId, const QUrl &file)
{
    if (file.isLocalFile())
        upload(listId, entryId, file.toLocalFile());
}

QCoro::Task<> ChecklistPhotoUploader::upload(qint64 listId, qint64 entryId, QString filePath)
{
    const QPointer<AppState> state = m_state;
    if (!state || m_busy.contains(entryId))
        co_return;
    ++runningUploads;
    const auto ended = qScopeGuard([] { --runningUploads; });
    const QPointer<ChecklistPhotoUploader> self(this);
    // The callback is copied into the coroutine, so it stays alive while its reload runs even if
    // the uploader is destroyed.
    const Reload onSaved = m_onSaved;
    m_busy.insert(entryId);
    Q_EMIT busyChanged();

    QFuture<std::optional<QString>> encoding = runInBackground(
        CLSupport::photoDecoders(), [filePath] { return CLSupport::compressedDataURL(filePath, 800, 0.7); });
    const std::optional<QString> dataURL = co_await encoding;
    bool stored = false;
    // The state is tested again because it may have gone during the encoding.
    if (dataURL && state) {
        try {
            const QVariantMap patch{{u"photo"_qs, *dataURL}};
            co_await updateChecklistItem(state->api(), listId, entryId, patch);
            stored = true;
        } catch (const std::exception &) {
            // A failed upload leaves no trace but the camera coming back.
        }
    }
    if (stored && self && onSaved)
        co_await onSaved();
    // Members are off limits once the uploader has gone; the count still drops through the guard.
    if (!self)
        co_return;
    m_busy.remove(entryId);
    Q_EMIT busyChanged();
    if (!dataURL)
        Q_EMIT noPicture();
}

} // namespace lumora
