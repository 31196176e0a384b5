#include "Router.h"
#include "Store.h"
#include "SyncedDocument.h"
#include "routes/Routes.h"

#include <optional>

namespace lumora::devserver {

namespace {

// The client sends every absent optional field as null; the server keeps such a field absent, as it
// answers its documents.
QJsonObject withoutNulls(QJsonObject record)
{
    for (auto it = record.begin(); it != record.end();) {
        if (it->isNull())
            it = record.erase(it);
        else
            ++it;
    }
    return record;
}

// The pushed document as the server keeps it, or the text that refuses it. Records pushed with the empty
// id (made on the device and not yet seen by the server) get an id of the server's.
std::optional<QJsonObject> acceptedDocument(const QJsonObject &pushed, QString *refusal)
{
    QJsonObject document;
    if (const QJsonValue version = pushed.value(u"version"_qs); !version.isUndefined() && !version.isNull())
        document.insert(u"version"_qs, version);
    if (const QJsonValue meta = pushed.value(u"meta"_qs); meta.isObject())
        document.insert(u"meta"_qs, meta);
    for (const DocumentList &list : documentLists()) {
        const QJsonValue value = pushed.value(list.name);
        if (value.isUndefined() || value.isNull())
            continue;
        if (!value.isArray()) {
            *refusal = u"“%1”必须是数组"_qs.arg(list.name);
            return std::nullopt;
        }
        QJsonArray records;
        for (const QJsonValue &element : value.toArray()) {
            if (!element.isObject()) {
                *refusal = u"“%1”的每一项都必须是对象"_qs.arg(list.name);
                return std::nullopt;
            }
            QJsonObject record = withoutNulls(element.toObject());
            if (record.value(u"id"_qs) == QJsonValue(QString()))
                record.insert(u"id"_qs, newRecordId(list.idPrefix));
            records.append(record);
        }
        document.insert(list.name, records);
    }
    return document;
}

} // namespace

void addDocumentRoutes(Router &router)
{
    router.add("GET", u"/api/data"_qs,
               [](const RouteRequest &, Store &store) { return Response::json(readDocument(store)); });

    router.add("POST", u"/api/data"_qs, [](const RouteRequest &request, Store &store) {
        const std::optional<QJsonObject> body = request.objectBody();
        if (!body)
            return Response::error(400, u"请求体必须是 JSON 对象"_qs);
        QString refusal;
        const std::optional<QJsonObject> document = acceptedDocument(*body, &refusal);
        if (!document)
            return Response::error(400, refusal);
        writeDocument(store, *document);
        return Response::json(QJsonObject{{u"ok"_qs, true}});
    });
}

} // namespace lumora::devserver
