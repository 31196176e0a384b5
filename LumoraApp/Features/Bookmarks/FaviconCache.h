#pragma once

#include <QHash>
#include <QImage>
#include <QMutex>
#include <QString>

#include <optional>

namespace lumora {

// The site icons of the whole process, decoded, keyed by the bookmark's address exactly as written (no
// trimming, case kept: "A" and "a" are two entries). An icon stays until the process ends; a later store
// under the same address replaces it; failures are never stored, so the next tile asks again. Every
// lookup and store takes the lock for itself alone, never across a request.
class FaviconCache {
public:
    static FaviconCache &shared();

    std::optional<QImage> find(const QString &url) const;
    void store(const QString &url, const QImage &image);

private:
    mutable QMutex m_lock;
    QHash<QString, QImage> m_images;
};

} // namespace lumora
