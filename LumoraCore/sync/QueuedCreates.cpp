/*
 * Finds a queued create by the record's create body, then folds a later edit or deletion into it
 * or links the new write to it through follows. The edit and deletion functions change the
 * caller's list in place and leave it untouched when they return false. Once the create is
 * answered or given up, settleQueuedWrite resolves those links; until then the path of a waiting
 * write names no record.
 */
#include "sync/QueuedCreates.h"

#include "sync/WriteBodies.h"

#include <algorithm>

namespace lumora {

namespace {

// The oldest queued create of the record with this create body whose record is still on the device.
qsizetype queuedCreateOf(const QList<PendingOperation> &operations, const QString &collection,
                         const JSONValue &createBody)
{
    const std::optional<JSONValue> wanted = createBody;
    for (qsizetype i = 0; i < operations.size(); ++i) {
        const PendingOperation &operation = operations.at(i);
        if (operation.method != HTTPMethod::Post || operation.path != collection)
            continue;
        // localBody, when set, describes the record as it is now, while body stays what was sent.
        // Skipping deleted records matters when two look alike: the change must reach the one
        // still here.
        if (sameBody(operation.localBody ? operation.localBody : operation.body, wanted) &&
            !deletionFollows(operations, operation.id))
            return i;
    }
    return -1;
}

PendingOperation waitingBehind(const PendingOperation &create, HTTPMethod method, std::optional<JSONValue> body)
{
    PendingOperation operation = PendingOperation::make(method, recordPath(create.path, QString()), std::move(body));
    operation.follows = create.id;
    return operation;
}

} // namespace

bool queueUnnumberedEdit(QList<PendingOperation> &operations, const QString &collection, const JSONValue &before,
                         const JSONValue &after, const JSONValue::Object &patch)
{
    const qsizetype index = queuedCreateOf(operations, collection, before);
    if (index < 0)
        return false;
    PendingOperation &create = operations[index];
    JSONValue::Object waiting;
    // A localBody means that older updates may already wait. Were a title then changed from B to C
    // in the create's body, the waiting update to B would run after it and bring B back.
    if (create.uncertainSends == 0 && !create.localBody) {
        create.body = after;
        for (auto it = patch.cbegin(); it != patch.cend(); ++it) {
            if (!createCarries(collection, it.key()))
                waiting.insert(it.key(), it.value());
        }
    } else {
        create.localBody = after;
        waiting = patch;
    }
    if (!waiting.isEmpty()) {
        // create refers into the list, so it must not be used after the append.
        PendingOperation update = waitingBehind(create, HTTPMethod::Put, JSONValue(std::move(waiting)));
        operations.append(std::move(update));
    }
    return true;
}

bool queueUnnumberedDeletion(QList<PendingOperation> &operations, const QString &collection, const JSONValue &body)
{
    const qsizetype index = queuedCreateOf(operations, collection, body);
    if (index < 0)
        return false;
    // A copy, because settleQueuedWrite takes the id by reference and replaces the list that holds
    // it.
    const PendingOperation create = operations.at(index);
    if (create.uncertainSends == 0)
        settleQueuedWrite(operations, create.id, std::nullopt);
    else
        operations.append(waitingBehind(create, HTTPMethod::Delete, std::nullopt));
    return true;
}

bool deletionFollows(const QList<PendingOperation> &operations, const QString &createId)
{
    return std::any_of(operations.cbegin(), operations.cend(), [&createId](const PendingOperation &operation) {
        return operation.method == HTTPMethod::Delete && operation.follows == createId;
    });
}

void settleQueuedWrite(QList<PendingOperation> &operations, const QString &writeId,
                       const std::optional<QString> &createdId)
{
    const auto settled =
        std::find_if(operations.cbegin(), operations.cend(),
                     [&writeId](const PendingOperation &operation) { return operation.id == writeId; });
    if (settled == operations.cend())
        return;
    // Copied before the loop, which moves elements out and may detach the list from under the
    // iterator.
    const QString collection = settled->path;
    QList<PendingOperation> kept;
    kept.reserve(operations.size());
    for (PendingOperation &operation : operations) {
        if (operation.id == writeId)
            continue;
        // With createdId "t9", a waiting "/api/tasks/" becomes "/api/tasks/t9" and, with follows
        // cleared, an ordinary write. The kept writes stay in their order.
        if (operation.follows == writeId) {
            if (!createdId)
                continue;
            operation.path = recordPath(collection, *createdId);
            operation.follows.reset();
        }
        kept.append(std::move(operation));
    }
    operations = std::move(kept);
}

} // namespace lumora
