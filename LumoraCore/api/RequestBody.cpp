/*
 * Builds request bodies for the endpoint functions from Qt maps and lists, with
 * JSONValue::fromAny() deciding whether a map converts.
 */
#include "api/RequestBody.h"

#include "api/JSONValue.h"

namespace lumora {

AnyEncodable encodedBody(const QVariantMap &body)
{
    return AnyEncodable(JSONValue::fromAny(body));
}

QVariantMap convertibleBody(QVariantMap body)
{
    // Called only for its failure on a value without a JSON form; the tree itself is dropped.
    JSONValue::fromAny(body);
    return body;
}

QVariantList idList(const QList<qint64> &ids)
{
    QVariantList list;
    list.reserve(ids.size());
    for (const qint64 id : ids)
        list.push_back(id);
    return list;
}

QVariantList mapList(const QList<QVariantMap> &maps)
{
    QVariantList list;
    list.reserve(maps.size());
    for (const QVariantMap &map : maps)
        list.push_back(map);
    return list;
}

} // namespace lumora
