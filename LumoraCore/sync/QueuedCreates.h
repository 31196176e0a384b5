#pragma once

#include "api/JSONValue.h"
#include "sync/PendingOperation.h"

#include <QList>
#include <QString>

#include <optional>

namespace lumora {

// The queued writes around the create of a task or an entry that the server numbers. Until the create's
// answer names the record, the record is known only by its create body, and whatever the user does to
// it either rides in the queued create or waits behind it.

// The edit of a record whose create is queued, with the record's create bodies before and after the
// change. While the create has not gone out, it sends the new body, and only what a create does not carry
// (such as the completion) waits behind it as an update; once it may have reached the server, it is sent
// as it went out and the whole patch waits behind it. False when no create of the record is queued.
bool queueUnnumberedEdit(QList<PendingOperation> &operations, const QString &collection, const JSONValue &before,
                         const JSONValue &after, const JSONValue::Object &patch);

// The deletion of such a record. A create that never went out leaves the queue with what waits behind
// it; one that may have reached the server is followed by the deletion, which then reaches every copy of
// it found there. False when no create of the record is queued.
bool queueUnnumberedDeletion(QList<PendingOperation> &operations, const QString &collection, const JSONValue &body);

// Whether the record of the queued create with this id was deleted on this device.
bool deletionFollows(const QList<PendingOperation> &operations, const QString &createId);

// The write leaves the queue. What waits behind it is addressed to the record it created, or leaves too
// when it created none.
void settleQueuedWrite(QList<PendingOperation> &operations, const QString &writeId,
                       const std::optional<QString> &createdId);

} // namespace lumora
