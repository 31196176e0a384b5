// The writes of single records of the synced document: create, update and delete of tasks, areas,
// projects, ledger entries, categories and accounts; and the accounts list, which the ledger reads
// for the server's own balances.
#include "Router.h"
#include "Store.h"
#include "SyncedDocument.h"
#include "routes/Collection.h"
#include "routes/RecordRoutes.h"
#include "routes/Routes.h"

#include <optional>

namespace lumora::devserver {

namespace {

struct EditedList {
    QString path;     // "/api/tasks"
    QString name;     // the document list it changes
    QString what;     // the record's kind in texts
    bool newestFirst; // ledger entries are kept newest first, as the app shows them
    bool listed;      // answers GET with the whole list
};

const QList<EditedList> &editedLists()
{
    static const QList<EditedList> lists{
        {u"/api/tasks"_qs, u"tasks"_qs, u"任务"_qs, false, false},
        {u"/api/areas"_qs, u"areas"_qs, u"区域"_qs, false, false},
        {u"/api/projects"_qs, u"projects"_qs, u"项目"_qs, false, false},
        {u"/api/finance/transactions"_qs, u"transactions"_qs, u"账目"_qs, true, false},
        {u"/api/finance/categories"_qs, u"categories"_qs, u"分类"_qs, false, false},
        {u"/api/finance/accounts"_qs, u"accounts"_qs, u"账户"_qs, false, true},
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

// The record as the server keeps it: a null asks for the field to be absent, and a record keeps its id.
void mergeInto(QJsonObject &record, const QJsonObject &changes)
{
    for (auto it = changes.begin(); it != changes.end(); ++it) {
        if (it.key() == u"id")
            continue;
        if (it->isNull())
            record.remove(it.key());
        else
            record.insert(it.key(), *it);
    }
}

void addListRoutes(Router &router, const EditedList &list)
{
    if (list.listed) {
        router.add("GET", list.path, [list](const RouteRequest &, Store &store) {
            return Response::json(Collection(store, list.name).records());
        });
    }

    // A record made on the device arrives with its id; one made with the empty id gets the server's. An id
    // that is taken is refused, as a database with unique ids refuses it.
    router.add("POST", list.path, [list](const RouteRequest &request, Store &store) {
        const std::optional<QJsonObject> body = request.objectBody();
        if (!body)
            return notAnObject();
        Collection records(store, list.name);
        QString id = body->value(u"id"_qs).toString();
        if (id.isEmpty())
            id = newRecordId(idPrefix(list.name));
        else if (records.find(id))
            return Response::error(409, list.name + u" id already exists: "_qs + id);
        QJsonObject record;
        mergeInto(record, *body);
        record.insert(u"id"_qs, id);
        if (list.newestFirst) {
            QJsonArray all = records.records();
            all.prepend(record);
            records.setRecords(all);
        } else {
            records.append(record);
        }
        return Response::json(record, 201);
    });

    router.add("PUT", list.path + u"/:id"_qs, [list](const RouteRequest &request, Store &store) {
        Collection records(store, list.name);
        const QString id = request.param(u"id"_qs);
        std::optional<QJsonObject> record = records.find(id);
        if (!record)
            return notFound(list.what, id);
        const std::optional<QJsonObject> body = request.objectBody();
        if (!body)
            return notAnObject();
        mergeInto(*record, *body);
        records.replace(*record);
        return Response::json(*record);
    });

    router.add("DELETE", list.path + u"/:id"_qs, [list](const RouteRequest &request, Store &store) {
        Collection records(store, list.name);
        return deleteRecord(records, request.param(u"id"_qs), list.what);
    });
}

} // namespace

void addSyncedEditRoutes(Router &router)
{
    for (const EditedList &list : editedLists())
        addListRoutes(router, list);
}

} // namespace lumora::devserver
