/*
 * Appends, removes and stores the queued writes in list order, which is the order they are
 * replayed in.
 */
#include "sync/PendingQueue.h"

namespace lumora {

bool PendingQueue::enqueue(PendingOperation operation)
{
    if (!m_operations.isEmpty()) {
        const PendingOperation &newest = m_operations.constLast();
        // The create waited behind counts too: edits of two unnumbered tasks share one path ending
        // in "/" and may carry equal bodies, so without this check the second task's edit would be
        // lost.
        if (newest.method == operation.method && newest.path == operation.path && newest.follows == operation.follows &&
            sameBody(newest.body, operation.body))
            return false;
    }
    m_operations.append(std::move(operation));
    return true;
}

void PendingQueue::remove(const QString &id)
{
    // Writes that follow the removed one stay and still name its id; settleQueuedWrite is the way
    // out for a create with writes behind it.
    m_operations.removeIf([&id](const PendingOperation &operation) { return operation.id == id; });
}

std::optional<PendingQueue> PendingQueue::fromJson(JsonView json, DecoderStyle style)
{
    const JsonReader r(json, style);
    if (!r.isObject())
        return std::nullopt;
    const JsonView operations = r.find("operations");
    if (!operations.isArray())
        return std::nullopt;
    PendingQueue queue;
    for (const JsonView element : operations.elements()) {
        std::optional<PendingOperation> operation = PendingOperation::fromJson(element, style);
        if (!operation)
            return std::nullopt;
        queue.m_operations.append(std::move(*operation));
    }
    return queue;
}

void PendingQueue::toJson(JsonWriter &w) const
{
    w.startObject();
    w.field("operations", m_operations);
    w.endObject();
}

} // namespace lumora
