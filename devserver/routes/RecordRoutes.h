#pragma once

#include "Router.h"
#include "routes/Collection.h"
#include "routes/RecordSchema.h"

#include <QJsonObject>
#include <QJsonValue>
#include <QString>

#include <functional>

namespace lumora::devserver {

// Finishes a record before it is stored (its id, its server-kept fields) and may refuse it: the text of
// the refusal, or an empty text.
using RecordCompletion = std::function<QString(QJsonObject &record)>;

// The answers every kind of record shares. `what` names the kind in texts ("贷款").

// A new record from the request's object body: 201 with the stored record, 400 when refused.
Response createRecord(const RouteRequest &request, Collection &records, const RecordSchema &schema,
                      const RecordCompletion &complete);

// The body's known keys merged into the record with that id: 200 with the stored record, 400 when refused,
// 404 when there is none. `complete` runs on the merged record before it is stored.
Response updateRecord(const RouteRequest &request, Collection &records, const RecordSchema &schema,
                      const QJsonValue &id, const QString &what, const RecordCompletion &complete = {});

// 204 once the record with that id is gone, 404 when there was none.
Response deleteRecord(Collection &records, const QJsonValue &id, const QString &what);

// The 404 for an id that names no record of the kind.
Response notFound(const QString &what, const QJsonValue &id);

// The 400 for a body that is not a JSON object.
Response notAnObject();

} // namespace lumora::devserver
