/*
 * Turns an entry's photo text into an image source. A changed id, text, size or fill leads to
 * load(), which answers from the shared cache or starts decode(); either way the outcome reaches
 * the screen through show(). Nothing loads before componentComplete(), so the values QML sets at
 * creation cost one load, not one each. A decode is never cancelled: it outlives its tile and
 * still fills the cache.
 */
#include "ChecklistPhotoTile.h"

#include "ChecklistPhotoCache.h"
#include "ChecklistPhotoImageProvider.h"
#include "ChecklistPhotos.h"
#include "util/Background.h"

#include <QCoroFuture>
#include <QQmlEngine>
#include <QScopeGuard>

#include <algorithm>

namespace lumora {

namespace {
// The worker's lambda never touches this count; decode() changes it outside the lambda, before and
// after the wait.
int runningDecodes = 0;
} // namespace

ChecklistPhotoTile::ChecklistPhotoTile(QObject *parent) : QObject(parent)
{
}

int ChecklistPhotoTile::decodesRunning()
{
    return runningDecodes;
}

void ChecklistPhotoTile::setEntryId(qint64 entryId)
{
    if (entryId == m_entryId)
        return;
    m_entryId = entryId;
    Q_EMIT inputChanged();
    // busy() depends on the entry's id, so it may change even when the picture does not.
    Q_EMIT stateChanged();
    load();
}

void ChecklistPhotoTile::setUploads(ChecklistPhotoUploader *uploads)
{
    if (uploads == m_uploads)
        return;
    if (m_uploads)
        disconnect(m_uploads, nullptr, this, nullptr);
    m_uploads = uploads;
    if (m_uploads)
        connect(m_uploads, &ChecklistPhotoUploader::busyChanged, this, &ChecklistPhotoTile::stateChanged);
    Q_EMIT inputChanged();
    Q_EMIT stateChanged();
}

void ChecklistPhotoTile::setPhoto(const QString &photo)
{
    if (photo == m_photo)
        return;
    m_photo = photo;
    Q_EMIT inputChanged();
    load();
}

void ChecklistPhotoTile::setPixelSize(int pixelSize)
{
    // Clamped before the comparison, so asking for 5000 when the size is already 2048 changes
    // nothing and starts no load.
    pixelSize = std::clamp(pixelSize, 1, maxPixelSize);
    if (pixelSize == m_pixelSize)
        return;
    m_pixelSize = pixelSize;
    Q_EMIT inputChanged();
    load();
}

void ChecklistPhotoTile::setFill(bool fill)
{
    if (fill == m_fill)
        return;
    m_fill = fill;
    Q_EMIT inputChanged();
    load();
}

void ChecklistPhotoTile::componentComplete()
{
    if (QQmlEngine *engine = qmlEngine(this))
        ChecklistPhotoImageProvider::installOn(*engine);
    m_complete = true;
    load();
}

void ChecklistPhotoTile::load()
{
    if (!m_complete)
        return;
    // Disowns a decode still under way: its key no longer matches, so its late result cannot
    // replace what is shown from here on.
    m_waitingFor.clear();
    if (m_photo.isEmpty()) {
        show({}, true);
        return;
    }
    const QString key = ChecklistPhotoCache::keyFor(m_entryId, m_photo, QSize(m_pixelSize, m_pixelSize), m_fill);
    if (ChecklistPhotoCache::shared().find(key)) {
        show(ChecklistPhotoImageProvider::sourceFor(key), false);
        return;
    }
    // The picture of the last text stays until the new one is read, so a reload does not flicker.
    m_waitingFor = key;
    // Not awaited. The coroutine takes copies and a QPointer because it can outlast both this call
    // and the tile.
    decode(this, key, m_photo, m_pixelSize, m_fill);
}

void ChecklistPhotoTile::show(QString source, bool failed)
{
    if (source == m_source && failed == m_failed)
        return;
    m_source = std::move(source);
    m_failed = failed;
    Q_EMIT stateChanged();
}

QCoro::Task<> ChecklistPhotoTile::decode(QPointer<ChecklistPhotoTile> self, QString key, QString photo, int pixelSize,
                                         bool fill)
{
    ++runningDecodes;
    const auto ended = qScopeGuard([] { --runningDecodes; });
    const Qt::AspectRatioMode mode = fill ? Qt::KeepAspectRatioByExpanding : Qt::KeepAspectRatio;
    QFuture<std::optional<QImage>> decoding = runInBackground(CLSupport::photoDecoders(), [photo, pixelSize, mode] {
        return CLSupport::imageFromDataURL(photo, QSize(pixelSize, pixelSize), mode);
    });
    const std::optional<QImage> image = co_await decoding;
    // Stored before the tile is checked, so the work is kept even when the tile has gone or moved
    // on.
    if (image)
        ChecklistPhotoCache::shared().store(key, *image);
    // If the photo goes from A to B and back to A, two decodes of A run; the first to end is shown
    // and clears the key, and the second stops here.
    if (!self || self->m_waitingFor != key)
        co_return;
    self->m_waitingFor.clear();
    if (image)
        self->show(ChecklistPhotoImageProvider::sourceFor(key), false);
    else
        self->show({}, true);
}

} // namespace lumora
