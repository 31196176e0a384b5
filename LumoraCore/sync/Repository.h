#pragma once

#include "api/APIClient.h"
#include "api/JSONValue.h"
#include "api/LumoraTransport.h"
#include "model/LumoraData.h"
#include "sync/LocalCache.h"
#include "sync/PendingQueue.h"
#include "sync/SnapshotWriter.h"
#include "sync/WriteRequest.h"
#include "util/WaitList.h"

#include <QObject>
#include <QString>

#include <QCoroTask>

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
// Ordering: a write never overtakes a queued one. An edit made while writes are queued (or being
// replayed) first lets the queue drain, in order, and is sent only when it is empty; otherwise an
// older queued value would be replayed over the newer one and the user's last edit lost.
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

    // Sends through `api`, which must outlive the repository.
    Repository(APIClient &api, LocalCache cache, QObject *parent = nullptr);
    // Sends through `transport`, which must outlive the repository; `api` is then a client of its own.
    Repository(LumoraTransport &transport, LocalCache cache, QObject *parent = nullptr);
    ~Repository() override;

    APIClient &api() const { return *m_api; }
    const LocalCache &cache() const { return m_cache; }
    LumoraTransport &transport() const { return *m_transport; }
    const LumoraData &data() const { return m_data; }
    bool dirty() const { return m_dirty; }
    const std::optional<QString> &lastSyncError() const { return m_lastSyncError; }
    const PendingQueue &pending() const { return m_pending; }

    // Told every state report, and when the server refused the password on a synced write or the pull.
    std::function<void(const SyncState &)> onStateChange;
    std::function<void()> onUnauthorized;

    // Replays the queue, then pulls the whole document. A call made while one runs waits for it.
    QCoro::Task<> refresh();
    QCoro::Task<> load() { return refresh(); }
    QCoro::Task<ReplayOutcome> replayPending();
    // Sends the whole document; throws the transport's error, or DocumentPushRefused.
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

    // Ledger edits.
    QCoro::Task<> createTransaction(LedgerTransaction transaction);
    QCoro::Task<> updateTransaction(QString id, JSONValue::Object patch);
    QCoro::Task<> deleteTransaction(QString id);
    // Removes this very entry: for one that still carries the empty id, only the first equal one.
    QCoro::Task<> deleteTransaction(LedgerTransaction transaction);
    // Edits this very entry: for one that still carries the empty id, only the first equal one.
    QCoro::Task<> updateTransaction(LedgerTransaction transaction, JSONValue::Object patch);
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
    };
    struct DrainResult {
        std::optional<QString> failure;
        bool unauthorized = false;
    };

    void readSnapshot();
    void report(const SyncState &state);
    void saveSnapshot();
    void persistLocal(std::optional<QString> error);
    QCoro::Task<> finish(SyncState state, std::optional<QString> error);

    void beginEdit(const std::function<void(LumoraData &)> &applyLocal);
    QCoro::Task<DrainResult> drainQueue();
    QCoro::Task<> completeWrite(WriteRequest request);
    QCoro::Task<> queueBehind(WriteRequest request, DrainResult drained);
    QCoro::Task<Exchange> exchange(WriteRequest request);
    QCoro::Task<> sendWrite(WriteRequest request);
    QCoro::Task<> refuseWrite(QString reason);
    QCoro::Task<> refusedPassword(QString text);
    QCoro::Task<> deleteUnnumbered(std::function<bool(LumoraData &)> removeLocal, QString collection,
                                   JSONValue createBody);
    // The create bodies of the record before and after the local change; none when it is not there.
    using CreateBodies = std::optional<std::pair<JSONValue, JSONValue>>;
    QCoro::Task<> editUnnumbered(std::function<CreateBodies(LumoraData &)> applyLocal, QString collection);
    QCoro::Task<> edit(std::function<void(LumoraData &)> applyLocal, WriteRequest request);
    QCoro::Task<DrainResult> drain();
    QCoro::Task<> runRefresh(bool reportStart);
    QCoro::Task<> replayThenPull();
    QCoro::Task<> pull();
    bool giveServerId(const WriteRequest &request, const QByteArray &answer);

    std::unique_ptr<APIClient> m_ownApi;
    APIClient *m_api = nullptr;
    LumoraTransport *m_transport = nullptr;
    LocalCache m_cache;
    SnapshotWriter m_writer;

    LumoraData m_data;
    bool m_dirty = false;
    std::optional<QString> m_lastSyncError;
    PendingQueue m_pending;

    bool m_draining = false;
    DrainResult m_lastDrain;
    WaitList m_drainWaiters{this}; // callers that wait for the running replay
    WaitList m_refreshWaiters{this};
    bool m_refreshing = false;
    bool m_idsUnresolved = false; // a replayed create left a record with the empty id

    // A pull's copy may predate a local edit: the edits are counted, and the writes on their way.
    quint64 m_editCount = 0;
    int m_writesInFlight = 0;
    WaitList m_writeWaiters{this};
};

} // namespace lumora
