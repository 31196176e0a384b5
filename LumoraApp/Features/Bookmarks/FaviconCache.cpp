/*
 * Keeps decoded icons in one process-wide hash, with lookups and stores made under the same mutex.
 */
#include "FaviconCache.h"

#include <QMutexLocker>

namespace lumora {

FaviconCache &FaviconCache::shared()
{
    static FaviconCache cache;
    return cache;
}

std::optional<QImage> FaviconCache::find(const QString &url) const
{
    const QMutexLocker locker(&m_lock);
    const auto found = m_images.constFind(url);
    if (found == m_images.cend())
        return std::nullopt;
    // Copied out before the lock is released, since a later insert may invalidate the iterator.
    return *found;
}

void FaviconCache::store(const QString &url, const QImage &image)
{
    const QMutexLocker locker(&m_lock);
    m_images.insert(url, image);
}

} // namespace lumora
