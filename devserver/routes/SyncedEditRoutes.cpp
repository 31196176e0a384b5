// The writes of single records of the synced document: create, update and delete of tasks, areas,
// projects, ledger entries, categories and accounts.
#include "Router.h"
#include "Store.h"
#include "SyncedDocument.h"
#include "routes/Routes.h"

#include <optional>

namespace lumora::devserver {

namespace {

struct EditedList {
    QString path;     // "/api/tasks"
    QString name;     // the document list it changes
    bool newestFirst; // ledger entries are kept newest first, as the app shows them
};

const QList<EditedList> &editedLists()
{
    static const QList<EditedList> lists{
        {u"/api/tasks"_qs, u"tasks"_qs, false},
        {u"/api/areas"_qs, u"areas"_qs, false},
        {u"/api/projects"_qs, u"projects"_qs, false},
        {u"/api/finance/transactions"_qs, u"transactions"_qs, true},
        {u"/api/finance/categories"_qs, u"categories"_qs, false},
        {u"/api/finance/accounts"_qs, u"accounts"_qs, false},
    };
    return lists;
}

QString idPrefix(const QString &list)
{
    for (const DocumentList &documentList : documentLists()) {
        if (documentList.name == list)
            return documentList.idPrefix;
    }
    return list.left(1);
}

qsizetype indexOf(const QJsonArray &records, const QString &id)
{
    for (qsizetype i = 0; i < records.size(); ++i) {
        if (records.at(i).toObject().value(u"id"_qs).toString() == id)
            return i;
    }
    return -1;
}

// The record as the server keeps it: a null asks for the field to be absent.
void mergeInto(QJsonObject &record, const QJsonObject &changes)
{
    for (auto it = changes.begin(); it != changes.end(); ++it) {
        if (it.key() == u"id")
            continue; // a record keeps its id
        if (it->isNull())
            record.remove(it.key());
        else
            record.insert(it.key(), *it);
    }
}

Response notFound(const EditedList &list, const QString &id)
{
    return Response::error(404, list.name + u" record not found: "_qs + id);
}

void addListRoutes(Router &router, const EditedList &list)
{
    // A record made on the device arrives with its id; one made with the empty id gets the server's. An id
    // that is taken is refused, as a database with unique ids refuses it.
    router.add("POST", list.path, [list](const RouteRequest &request, Store &store) {
        const std::optional<QJsonObject> body = request.objectBody();
        if (!body)
            return Response::error(400, u"请求体必须是 JSON 对象"_qs);
        QJsonArray records = store.array(list.name);
        QString id = body->value(u"id"_qs).toString();
        if (id.isEmpty())
            id = newRecordId(idPrefix(list.name));
        else if (indexOf(records, id) >= 0)
            return Response::error(409, list.name + u" id already exists: "_qs + id);
        QJsonObject record;
        mergeInto(record, *body);
        record.insert(u"id"_qs, id);
        if (list.newestFirst)
            records.prepend(record);
        else
            records.append(record);
        store.setValue(list.name, records);
        return Response::json(record, 201);
    });

    router.add("PUT", list.path + u"/:id"_qs, [list](const RouteRequest &request, Store &store) {
        const std::optional<QJsonObject> body = request.objectBody();
        if (!body)
            return Response::error(400, u"请求体必须是 JSON 对象"_qs);
        QJsonArray records = store.array(list.name);
        const QString id = request.param(u"id"_qs);
        const qsizetype index = indexOf(records, id);
        if (index < 0)
            return notFound(list, id);
        QJsonObject record = records.at(index).toObject();
        mergeInto(record, *body);
        records.replace(index, record);
        store.setValue(list.name, records);
        return Response::json(record);
    });

    router.add("DELETE", list.path + u"/:id"_qs, [list](const RouteRequest &request, Store &store) {
        QJsonArray records = store.array(list.name);
        const QString id = request.param(u"id"_qs);
        if (indexOf(records, id) < 0)
            return notFound(list, id);
        for (qsizetype index = indexOf(records, id); index >= 0; index = indexOf(records, id))
            records.removeAt(index);
        store.setValue(list.name, records);
        return Response::json(QJsonObject{{u"ok"_qs, true}});
    });
}

} // namespace

void addSyncedEditRoutes(Router &router)
{
    for (const EditedList &list : editedLists())
        addListRoutes(router, list);
}

} // namespace lumora::devserver
