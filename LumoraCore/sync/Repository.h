#pragma once

#include "api/APIClient.h"
#include "api/JSONValue.h"
#include "api/LumoraTransport.h"
#include "model/LumoraData.h"
#include "sync/LocalCache.h"
#include "sync/PendingQueue.h"
#include "sync/SnapshotWriter.h"
#include "sync/SyncFailure.h"
#include "sync/WriteRequest.h"
#include "util/WaitList.h"

#include <QObject>
#include <QString>

#include <QCoroTask>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

namespace lumora {

// The offline-first owner of the synced document. Every edit changes the local copy first, saves the
// snapshot, reports `syncing`, then sends one write; a write that fails for any reason but a refused
// password waits in the pending queue and is replayed, in order, before the next pull.
//
// Everything runs on the owner's (main) thread: an operation is a coroutine whose steps between two
// waits are whole by construction, while operations may wait for the server side by side. The
// snapshot is encoded and written on a worker (SnapshotWriter); each outcome is reported only once
// the file holds it.
//
// Ordering: writes leave the device in the order they were made. One write is on its way at a time
// (the sender); every later write waits its turn behind it and behind the queue, and a write that
// failed stays ahead of those made after it. Otherwise an older value could reach the server after a
// newer one and the user's last edit be lost. While the head of the queue failed only moments ago, a
// new write does not try it again but queues behind it at once, so that a run of edits against a
// server that hangs does not wait a timeout each.
//
// Public operations never throw; their results are the state reports, the hooks and the fields.
class Repository : public QObject {
public:
    struct SyncState {
        enum class Kind { Failed, Idle, Syncing, Offline };
        Kind kind = Kind::Idle;
        QString message; // the text to show, for Failed

        static SyncState failed(QString message) { return {Kind::Failed, std::move(message)}; }
        static SyncState idle() { return {Kind::Idle, {}}; }
        static SyncState syncing() { return {Kind::Syncing, {}}; }
        static SyncState offline() { return {Kind::Offline, {}}; }
        bool operator==(const SyncState &) const = default;
    };

    // What the snapshot file held: nothing when there is no file, no snapshot when it cannot be read.
    struct SnapshotFile {
        bool found = false;
        std::optional<LumoraSnapshot> snapshot;
    };
    // Reads the cache's file; touches nothing else, so any thread may do it.
    static SnapshotFile readSnapshotFile(const LocalCache &cache);

    // What became of an edit's write: the server took it or will take it from the queue, or it will never
    // reach the server (refused for good, or a change that stays on this device).
    enum class WriteOutcome { ReachesServer, Dropped };

    // Sends through `api`, which must outlive the repository.
    Repository(APIClient &api, LocalCache cache, QObject *parent = nullptr);
    // The same, from the snapshot file as read beforehand (years of data take a while to decode).
    Repository(APIClient &api, LocalCache cache, SnapshotFile read, QObject *parent = nullptr);
    // Sends through `transport`, which must outlive the repository; `api` is then a client of its own.
    Repository(LumoraTransport &transport, LocalCache cache, QObject *parent = nullptr);
    ~Repository() override;

    APIClient &api() const { return *m_api; }
    const LocalCache &cache() const { return m_cache; }
    LumoraTransport &transport() const { return *m_transport; }
    const LumoraData &data() const { return m_data; }
    bool dirty() const { return m_dirty; }
    // A refresh, a write or a snapshot save is still on its way.
    bool isBusy() const { return m_refreshing || m_servingTicket != m_nextTicket || !m_writer.isIdle(); }
    const std::optional<QString> &lastSyncError() const { return m_lastSyncError; }
    const PendingQueue &pending() const { return m_pending; }
    // Why the snapshot could not be read at start (it was then kept aside); none when it was read.
    const std::optional<QString> &snapshotProblem() const { return m_snapshotProblem; }

    // How old the failure of the queue's head must be before a new write sends the queue again.
    static constexpr std::chrono::milliseconds defaultRetryPause{10000};
    void setRetryPause(std::chrono::milliseconds pause) { m_retryPause = pause; }

    // Told every state report, and when the server refused the password on a synced write or the pull.
    std::function<void(const SyncState &)> onStateChange;
    std::function<void()> onUnauthorized;

    // Replays the queue, then pulls the whole document. A call made while one runs waits for it.
    QCoro::Task<> refresh();
    QCoro::Task<> load() { return refresh(); }
    QCoro::Task<ReplayOutcome> replayPending();
    // Sends the server's document with the device's budgets; throws the transport's error, or a
    // SyncError when the server's document could not be read whole.
    QCoro::Task<> pushAll();
    void adopt(LumoraData document);

    // To-do edits.
    QCoro::Task<> createTask(TodoTask task);
    QCoro::Task<> updateTask(QString id, JSONValue::Object patch);
    QCoro::Task<> deleteTask(QString id);
    // Removes this very task: for a task that still carries the empty id, only the first equal one.
    QCoro::Task<> deleteTask(TodoTask task);
    QCoro::Task<> toggleTaskCompleted(QString id);
    // Edit this very task: for a task that still carries the empty id, only the first equal one.
    QCoro::Task<> updateTask(TodoTask task, JSONValue::Object patch);
    QCoro::Task<> toggleTaskCompleted(TodoTask task);
    QCoro::Task<> createArea(QString name, std::optional<QString> color);
    QCoro::Task<> updateArea(QString id, JSONValue::Object patch);
    QCoro::Task<> deleteArea(QString id);
    // Without a colour, the project gets "#5AD8A6".
    QCoro::Task<> createProject(QString name, std::optional<QString> areaId, QString kind,
                                std::optional<QString> color = std::nullopt);
    QCoro::Task<> updateProject(QString id, JSONValue::Object patch);
    QCoro::Task<> deleteProject(QString id);

    // Ledger edits. An entry's edits say what became of their write: a booking's balance change follows it.
    QCoro::Task<WriteOutcome> createTransaction(LedgerTransaction transaction);
    QCoro::Task<WriteOutcome> updateTransaction(QString id, JSONValue::Object patch);
    QCoro::Task<WriteOutcome> deleteTransaction(QString id);
    // Removes this very entry: for one that still carries the empty id, only the first equal one.
    QCoro::Task<WriteOutcome> deleteTransaction(LedgerTransaction transaction);
    // Edits this very entry: for one that still carries the empty id, only the first equal one.
    QCoro::Task<WriteOutcome> updateTransaction(LedgerTransaction transaction, JSONValue::Object patch);
    QCoro::Task<> createCategory(FinanceCategory category);
    QCoro::Task<> updateCategory(QString id, JSONValue::Object patch);
    QCoro::Task<> deleteCategory(QString id);
    QCoro::Task<> createAccount(Account account);
    QCoro::Task<> updateAccount(QString id, JSONValue::Object patch);
    QCoro::Task<> deleteAccount(QString id);
    QCoro::Task<> saveBudgets(QList<Budget> budgets);

private:
    // A request's answer, or its failure.
    struct Exchange {
        QByteArray answer;
        std::exception_ptr error;
        int sends = 1; // of a success: how often the request went out for it
    };
    struct DrainResult {
        std::optional<QString> failure;
        bool unauthorized = false;
    };
    // A create of a record the server numbers, from its turn to its answer. Edits made meanwhile change
    // the record, so it is found by `localBody` (its create body now), not by what was sent.
    struct OutgoingCreate {
        QString collection;
        JSONValue localBody;
        std::optional<QString> serverId; // once the answer named it
        bool removed = false;            // deleted on the device meanwhile
    };

    void startFrom(SnapshotFile read);
    void report(const SyncState &state);
    void saveSnapshot();
    void persistLocal(std::optional<QString> error);
    QCoro::Task<> finish(SyncState state, std::optional<QString> error);

    void beginEdit(const std::function<void(LumoraData &)> &applyLocal);
    // The sender: a turn is taken in the order of the writes, and one holder sends at a time.
    quint64 takeTicket() { return m_nextTicket++; }
    QCoro::Task<> awaitTurn(quint64 ticket);
    void endTurn();
    // While holding the turn: the queue sent as far as it goes, or the recent failure of its head.
    QCoro::Task<DrainResult> drainBeforeWrite();
    QCoro::Task<WriteOutcome> completeWrite(WriteRequest request);
    QCoro::Task<WriteOutcome> writeInTurn(WriteRequest request, std::shared_ptr<OutgoingCreate> outgoing);
    QCoro::Task<> queueBehind(DrainResult drained);
    QCoro::Task<Exchange> exchange(WriteRequest request);
    // The whole-document push as it leaves: the server's document with only the budgets replaced.
    QCoro::Task<JSONValue> budgetsOntoServerDocument(std::optional<JSONValue> pushed);
    QCoro::Task<WriteOutcome> sendWrite(WriteRequest request, std::shared_ptr<OutgoingCreate> outgoing);
    // The server's document, read without adopting it (later writes may be queued).
    QCoro::Task<LumoraData> readServerDocument();
    // The records on the server that a create the server numbers may have made: equal to it, and
    // unknown to the device. None when the server's document cannot be read.
    QCoro::Task<QStringList> unknownCopies(QString collection, JSONValue createBody);
    QCoro::Task<> deleteRepeats(QString collection, QStringList ids);
    // The replay of a queued create of a record the server numbers; gives the failure that stops the
    // replay, if any.
    QCoro::Task<std::optional<SyncFailure>> replayCreate(PendingOperation create);
    // The create leaves the queue: `kept` is its record on the server (what waits behind it is addressed
    // there), and the repeats are deleted.
    QCoro::Task<> settleCreate(PendingOperation create, std::optional<QString> kept, QStringList repeats);
    void setUncertainSends(const QString &createId, int sends);
    std::shared_ptr<OutgoingCreate> outgoingCreate(const QString &collection, const JSONValue &localBody) const;
    QCoro::Task<WriteOutcome> refuseWrite(QString reason);
    QCoro::Task<> refusedPassword(QString text);
    // After a change that rides in the queued writes or waits among them.
    QCoro::Task<WriteOutcome> reportQueued();
    QCoro::Task<WriteOutcome> deleteUnnumbered(std::function<bool(LumoraData &)> removeLocal, QString collection,
                                               JSONValue createBody);
    // The create bodies of the record before and after the local change; none when it is not there.
    using CreateBodies = std::optional<std::pair<JSONValue, JSONValue>>;
    QCoro::Task<WriteOutcome> editUnnumbered(std::function<CreateBodies(LumoraData &)> applyLocal, QString collection,
                                             JSONValue::Object patch);
    // After the answer to a create that was on its way when the record was edited or deleted: the
    // write by the server's id, or the change queued with the create, or the change kept on the device.
    QCoro::Task<WriteOutcome> followCreate(std::shared_ptr<OutgoingCreate> outgoing, quint64 ticket,
                                           WriteRequest byServerId, std::function<bool()> queueChange);
    QCoro::Task<WriteOutcome> edit(std::function<void(LumoraData &)> applyLocal, WriteRequest request);
    QCoro::Task<DrainResult> drain();
    QCoro::Task<DrainResult> drainHeld();
    QCoro::Task<> runRefresh(bool reportStart);
    QCoro::Task<> replayThenPull();
    QCoro::Task<> pull();

    std::unique_ptr<APIClient> m_ownApi;
    APIClient *m_api = nullptr;
    LumoraTransport *m_transport = nullptr;
    LocalCache m_cache;
    SnapshotWriter m_writer;

    LumoraData m_data;
    bool m_dirty = false;
    std::optional<QString> m_lastSyncError;
    PendingQueue m_pending;
    std::optional<QString> m_snapshotProblem;

    quint64 m_nextTicket = 0;
    quint64 m_servingTicket = 0;
    WaitList m_turnWaiters{this};
    std::chrono::milliseconds m_retryPause = defaultRetryPause;
    // Why the queue's head failed, and when; none while the head has not failed since it was queued.
    struct HeadFailure {
        DrainResult drained;
        std::chrono::steady_clock::time_point at;
    };
    std::optional<HeadFailure> m_headFailure;
    QList<std::shared_ptr<OutgoingCreate>> m_outgoingCreates;
    WaitList m_refreshWaiters{this};
    bool m_refreshing = false;
    bool m_idsUnresolved = false; // a replayed create left a record with the empty id

    // A pull's copy may predate a local edit: the edits are counted, and the writes on their way.
    quint64 m_editCount = 0;
    int m_writesInFlight = 0;
    WaitList m_writeWaiters{this};
};

} // namespace lumora
