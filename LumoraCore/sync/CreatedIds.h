#pragma once

#include "model/LumoraData.h"
#include "sync/PendingOperation.h"
#include "sync/WriteRequest.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

namespace lumora {

// New tasks and ledger entries are made with the empty id and numbered by the server. Such a record
// is known locally only by its content: the create body it was sent with.

// A create of a task or an entry that leaves the numbering to the server.
bool isEmptyIdCreate(const WriteRequest &request);
// A create that names its record with an id of the device's.
bool createsOwnId(const WriteRequest &request);

// The server's id in the answer to a create: a JSON object holding a non-empty text "id".
std::optional<QString> createdId(const QByteArray &answer);

// Gives `id` to the record the create was made from: the first one with the empty id whose create
// body equals the request's. False when no record matches (it was changed or removed meanwhile).
bool assignCreatedId(LumoraData &data, const QString &collection, const std::optional<JSONValue> &createBody,
                     const QString &id);

// The ids of the records of `server` that a create with `createBody` may have made: equal to it by the
// create-body rule (the id aside), and unknown to `local`. In the server's order.
QStringList unknownRecordsLike(const LumoraData &server, const LumoraData &local, const QString &collection,
                               const JSONValue &createBody);

} // namespace lumora
