#pragma once

#include "sync/PendingOperation.h"

#include <QList>
#include <QString>

namespace lumora {

// The writes waiting to be replayed, oldest first. A plain value: its owner serialises every change.
class PendingQueue {
public:
    const QList<PendingOperation> &operations() const { return m_operations; }
    void setOperations(QList<PendingOperation> operations) { m_operations = std::move(operations); }
    qsizetype count() const { return m_operations.size(); }
    bool isEmpty() const { return m_operations.isEmpty(); }

    // Appends the write unless it repeats the newest queued one (same method, path and body, the body
    // compared kind for kind, waiting behind the same create); the time and id do not count. An equal write further
    // back does not stop it: after A, B a new A must still land last, or replaying would end on B. Returns whether the
    // write was appended.
    bool enqueue(PendingOperation operation);
    void remove(const QString &id);
    void removeAll() { m_operations.clear(); }

    // Absent unless the value is an object whose "operations" is an array of writes that each read
    // whole (see PendingOperation::fromJson): a queue read in part would drop or garble queued edits.
    static std::optional<PendingQueue> fromJson(JsonView json, DecoderStyle style = DecoderStyle::Plain);
    void toJson(JsonWriter &writer) const;

private:
    QList<PendingOperation> m_operations;
};

// What a replay of the queue reports.
struct ReplayOutcome {
    enum class Kind { Failed, Applied, AlreadyApplied };
    Kind kind = Kind::Applied;
    QString message; // the failure to show, for Failed

    static ReplayOutcome failed(QString message) { return {Kind::Failed, std::move(message)}; }
    static ReplayOutcome applied() { return {Kind::Applied, {}}; }
    bool operator==(const ReplayOutcome &) const = default;
};

} // namespace lumora
