#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>

namespace lumora::devserver {

// The server's state: named JSON collections, kept in memory and, with a data file, saved there together
// (one JSON object, one member per collection) after every change. The synced document's parts are stored
// under the document's own keys ("tasks", "areas", ...); every other feature area prefixes its names
// ("bookmarks.categories") so that areas never share a collection by accident.
// Not thread-safe: it belongs to the server's thread.
class Store {
public:
    explicit Store(QString dataFile = {});

    const QString &dataFile() const { return m_dataFile; }

    // Reads the data file. A missing or empty file gives an empty store. A file that holds anything but a
    // JSON object is refused and the store stays empty, so that no save can overwrite what the file holds.
    bool load(QString *error);

    bool isEmpty() const { return m_collections.isEmpty(); }
    bool contains(const QString &name) const { return m_collections.contains(name); }
    // An undefined value when the collection does not exist.
    QJsonValue value(const QString &name) const { return m_collections.value(name); }
    // The collection as an array; empty when it does not exist or is no array.
    QJsonArray array(const QString &name) const { return value(name).toArray(); }
    // Setting an undefined value removes the collection.
    void setValue(const QString &name, const QJsonValue &value);

    // Writes the data file atomically (owner-only) when something changed since the last save. Without a
    // data file there is nothing to write. When the write fails, the old file stays and every change since
    // the last save is undone, so that nothing refused reappears later.
    bool saveChanges(QString *error);

private:
    QString m_dataFile;
    QJsonObject m_collections;
    QJsonObject m_saved; // what the data file holds
    bool m_changed = false;
};

} // namespace lumora::devserver
