#pragma once

#include "sync/LumoraSnapshot.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <optional>

namespace lumora {

// Where the offline snapshot lives, and its JSON form. Without a folder the snapshot goes to
// "Lumora" under the user's data location (XDG data home on Linux), or under the temporary folder
// when the platform names none; a given folder is used as it is. The cache never changes after
// construction, so any thread may use it.
class LocalCache {
public:
    explicit LocalCache(std::optional<QString> directory = std::nullopt,
                        QString filename = QStringLiteral("lumora-snapshot.json"));

    const QString &filePath() const { return m_filePath; }

    // The snapshot's JSON text; absent when the document holds a number that has no JSON form.
    std::optional<QByteArray> encode(const LumoraSnapshot &snapshot) const;
    // Absent when the bytes are not JSON or their top level is not an object.
    std::optional<LumoraSnapshot> decode(QByteArrayView bytes) const;

    // Replaces the file atomically (a reader sees the old file or the new one, never a part of
    // either), readable by the user only. On failure the old file stays and *error names the fault.
    bool save(const LumoraSnapshot &snapshot, QString *error = nullptr) const;
    std::optional<LumoraSnapshot> load() const;
    void clear() const;

private:
    QString m_filePath;
};

} // namespace lumora
