#pragma once

#include "api/JSONValue.h"
#include "model/LumoraData.h"

#include <QString>

namespace lumora {

// The request bodies of the synced edits, made from the records' key tables. A create sends the fields
// the server takes for a new record (never its order or creation time); the whole-document push sends
// every field of every record, an absent one as null, and never the meta.
JSONValue taskCreateBody(const TodoTask &task);
JSONValue areaCreateBody(const Area &area);
JSONValue projectCreateBody(const Project &project);
JSONValue transactionCreateBody(const LedgerTransaction &transaction);
JSONValue categoryCreateBody(const FinanceCategory &category);
JSONValue accountCreateBody(const Account &account);
JSONValue wholeDocumentBody(const LumoraData &data);

// Whether the create of a task or an entry (the collection's path) sends that field: a change of it can
// ride in a create that has not left yet. Neither "id" nor the fields a create leaves to the server.
bool createCarries(const QString &collection, const QString &key);

// "/api/tasks" and "t1" give "/api/tasks/t1"; the id is one path segment, so "/" or "?" in it cannot
// aim the write elsewhere. The empty id gives a path ending in "/".
QString recordPath(const QString &collection, const QString &id);

} // namespace lumora
