/*
 * Keeps the offline snapshot as one JSON file whose path is fixed at construction. save encodes
 * the snapshot and replaces the file, while load reads the bytes back through decode. load answers
 * alike for a file that cannot be opened and one that cannot be decoded: absent, with no reason
 * given.
 */
#include "sync/LocalCache.h"

#include "json/JsonReader.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QStandardPaths>

#include <sys/stat.h>

namespace lumora {

namespace {

QString snapshotFolder(const std::optional<QString> &directory)
{
    if (directory)
        return *directory;
    QString base = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    if (base.isEmpty())
        base = QDir::tempPath();
    return QDir(base).filePath(QStringLiteral("Lumora"));
}

} // namespace

LocalCache::LocalCache(std::optional<QString> directory, QString filename)
{
    const QString folder = snapshotFolder(directory);
    QDir().mkpath(folder); // a folder that cannot be made shows up as a failed save later
    m_filePath = QDir(folder).filePath(filename);
}

std::optional<QByteArray> LocalCache::encode(const LumoraSnapshot &snapshot) const
{
    JsonWriter writer;
    writer.value(snapshot);
    if (!writer.ok())
        return std::nullopt;
    return writer.take();
}

std::optional<LumoraSnapshot> LocalCache::decode(QByteArrayView bytes) const
{
    return decodeRecord<LumoraSnapshot>(bytes, DecoderStyle::Plain);
}

bool LocalCache::save(const LumoraSnapshot &snapshot, QString *error) const
{
    // Encoding comes before the file is opened, so a document that cannot be written as JSON fails
    // with the old snapshot untouched.
    const std::optional<QByteArray> bytes = encode(snapshot);
    if (!bytes) {
        if (error)
            *error = QStringLiteral("快照中有无法写成 JSON 的数字");
        return false;
    }
    // QSaveFile writes to a temporary file that commit() renames over the target. The steps below
    // are chained with &&, so a failed or short write never reaches commit() and the old file
    // stays.
    QSaveFile file(m_filePath);
    // The document holds the user's finances: the file is the user's alone from its first byte.
    const bool written = file.open(QIODevice::WriteOnly) && ::fchmod(file.handle(), S_IRUSR | S_IWUSR) == 0 &&
                         file.write(*bytes) == bytes->size() && file.flush() && file.commit();
    if (!written && error)
        *error = file.errorString();
    return written;
}

std::optional<LumoraSnapshot> LocalCache::load() const
{
    QFile file(m_filePath);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return decode(file.readAll());
}

void LocalCache::clear() const
{
    QFile::remove(m_filePath);
}

} // namespace lumora
