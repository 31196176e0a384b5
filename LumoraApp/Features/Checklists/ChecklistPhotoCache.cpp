/*
 * Keeps decoded pictures in one process-wide store, so tiles and the image provider share them
 * across threads under one mutex.
 */
#include "ChecklistPhotoCache.h"

#include <QCryptographicHash>
#include <QMutexLocker>

namespace lumora {

ChecklistPhotoCache &ChecklistPhotoCache::shared()
{
    static ChecklistPhotoCache cache;
    return cache;
}

QString ChecklistPhotoCache::keyFor(qint64 entryId, const QString &photo, QSize box, bool fill)
{
    const QByteArray hash = QCryptographicHash::hash(photo.toUtf8(), QCryptographicHash::Sha1).toHex();
    return u"%1-%2-%3x%4%5"_qs.arg(entryId)
        .arg(QString::fromLatin1(hash))
        .arg(box.width())
        .arg(box.height())
        .arg(fill ? u'c' : u'f');
}

std::optional<QImage> ChecklistPhotoCache::find(const QString &key) const
{
    const QMutexLocker locker(&m_lock);
    // The cache owns this image and may delete it on a later insert, so it is copied while the
    // lock is held.
    if (const QImage *image = m_images.object(key))
        return *image;
    return std::nullopt;
}

void ChecklistPhotoCache::store(const QString &key, const QImage &image)
{
    const QMutexLocker locker(&m_lock);
    // The cost is in kilobytes, at least 1 so that tiny pictures count too: 34x34 at 4 bytes a
    // pixel is 4624 bytes, cost 4.
    m_images.insert(key, new QImage(image), qMax<qsizetype>(1, image.sizeInBytes() / 1024));
}

} // namespace lumora
