/*
 * Record lists kept whole under a name in the store are read, searched and changed here. Each
 * operation fetches the full array, and a change edits that copy and writes the whole array back
 * through setRecords, so nothing is cached between calls. Lookups scan from the front and compare
 * ids with sameId.
 */
#include "routes/Collection.h"

#include "Store.h"

#include <algorithm>

namespace lumora::devserver {

namespace {

const QString idKey = u"id"_qs;

qsizetype indexOf(const QJsonArray &records, const QJsonValue &id)
{
    for (qsizetype i = 0; i < records.size(); ++i) {
        if (sameId(records.at(i).toObject().value(idKey), id))
            return i;
    }
    return -1;
}

} // namespace

// A number never matches a text, so 3 and "3" differ, and a missing or null id matches nothing,
// not even another missing one.
bool sameId(const QJsonValue &a, const QJsonValue &b)
{
    if (a.isDouble() && b.isDouble())
        return a.toDouble() == b.toDouble();
    return a.isString() && b.isString() && a.toString() == b.toString();
}

QJsonArray sortedRecords(const QJsonArray &records,
                         const std::function<bool(const QJsonObject &, const QJsonObject &)> &less)
{
    QList<QJsonObject> objects;
    objects.reserve(records.size());
    for (const QJsonValue &record : records)
        objects.append(record.toObject());
    std::stable_sort(objects.begin(), objects.end(), less);
    QJsonArray sorted;
    for (const QJsonObject &object : objects)
        sorted.append(object);
    return sorted;
}

Collection::Collection(Store &store, QString name) : m_store(store), m_name(std::move(name))
{
}

QJsonArray Collection::records() const
{
    return m_store.array(m_name);
}

void Collection::setRecords(const QJsonArray &records)
{
    m_store.setValue(m_name, records);
}

std::optional<QJsonObject> Collection::find(const QJsonValue &id) const
{
    const QJsonArray all = records();
    const qsizetype index = indexOf(all, id);
    if (index < 0)
        return std::nullopt;
    return all.at(index).toObject();
}

void Collection::append(const QJsonObject &record)
{
    QJsonArray all = records();
    all.append(record);
    setRecords(all);
}

bool Collection::replace(const QJsonObject &record)
{
    QJsonArray all = records();
    const qsizetype index = indexOf(all, record.value(idKey));
    if (index < 0)
        return false;
    all.replace(index, record);
    setRecords(all);
    return true;
}

// Unlike replace, which touches the first match alone, this drops every record with the id.
bool Collection::remove(const QJsonValue &id)
{
    return removeIf([&id](const QJsonObject &record) { return sameId(record.value(idKey), id); }) > 0;
}

qsizetype Collection::removeIf(const std::function<bool(const QJsonObject &)> &test)
{
    const QJsonArray all = records();
    QJsonArray kept;
    for (const QJsonValue &record : all) {
        if (!test(record.toObject()))
            kept.append(record);
    }
    const qsizetype removed = all.size() - kept.size();
    // The store is written only when something went.
    if (removed > 0)
        setRecords(kept);
    return removed;
}

qint64 Collection::nextIntegerId() const
{
    // Text ids read as 0 and so do not count: ids 2, 7 and "x" give 8.
    qint64 highest = 0;
    for (const QJsonValue &record : records())
        highest = std::max(highest, record.toObject().value(idKey).toInteger());
    return highest + 1;
}

} // namespace lumora::devserver
