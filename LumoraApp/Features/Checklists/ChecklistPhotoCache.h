#pragma once

#include <QCache>
#include <QImage>
#include <QMutex>
#include <QSize>
#include <QString>

#include <optional>

namespace lumora {

// The entries' photos of the whole process, decoded at the sizes shown, under keys made by keyFor():
// the entry's id, a hash of its photo text (a replaced photo never meets the old picture) and the size
// and way it was read. Older pictures give way once the cache holds more than its budget. Every lookup
// and store takes the lock for itself alone.
class ChecklistPhotoCache {
public:
    static ChecklistPhotoCache &shared();

    static QString keyFor(qint64 entryId, const QString &photo, QSize box, bool fill);

    std::optional<QImage> find(const QString &key) const;
    void store(const QString &key, const QImage &image);

private:
    mutable QMutex m_lock;
    QCache<QString, QImage> m_images{64 * 1024}; // kilobytes
};

} // namespace lumora
