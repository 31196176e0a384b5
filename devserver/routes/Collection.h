#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>

#include <functional>
#include <optional>

namespace lumora::devserver {

class Store;

// One collection of the store as a list of records, each an object with an "id". Integer ids match
// however the number was written (3 or 3.0); text ids match exactly.
class Collection {
public:
    Collection(Store &store, QString name);

    QJsonArray records() const;
    void setRecords(const QJsonArray &records);

    std::optional<QJsonObject> find(const QJsonValue &id) const;
    void append(const QJsonObject &record);
    // Puts the record in place of the stored one with the same id; false when there is none.
    bool replace(const QJsonObject &record);
    bool remove(const QJsonValue &id);
    // Removes every record the test accepts and tells how many went.
    qsizetype removeIf(const std::function<bool(const QJsonObject &)> &test);

    // One above the highest integer id (1 for an empty collection), so ids are never given twice while
    // the highest record stays.
    qint64 nextIntegerId() const;

private:
    Store &m_store;
    QString m_name;
};

// The records sorted stably by the comparison.
QJsonArray sortedRecords(const QJsonArray &records,
                         const std::function<bool(const QJsonObject &, const QJsonObject &)> &less);

// Whether two ids name the same record.
bool sameId(const QJsonValue &a, const QJsonValue &b);

} // namespace lumora::devserver
