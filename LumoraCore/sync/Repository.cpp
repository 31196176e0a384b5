#include "sync/Repository.h"

#include "sync/CreatedIds.h"
#include "sync/QueuedCreates.h"
#include "sync/SyncFailure.h"
#include "sync/WriteBodies.h"
#include "util/Background.h"

#include <QCoroFuture>
#include <QFile>
#include <QFileInfo>
#include <QPointer>

// A note on the coroutines here: GCC 12 destroys an aggregate temporary (a braced struct, a lambda that
// captures by value) of a co_await expression twice. Such values are named before the co_await.

namespace lumora {

namespace {

// A write whose path would end in "/" names a record that the server has not numbered yet.
bool targetsEmptyId(const WriteRequest &request)
{
    return (request.method == HTTPMethod::Put || request.method == HTTPMethod::Delete) && request.path.endsWith(u'/');
}

// Moves an unreadable snapshot out of the way before the first save replaces it, so that whatever
// it still holds can be recovered by hand.
// Gives where the file now is, or nothing when it could not be moved.
std::optional<QString> keepAside(const QString &path)
{
    for (int n = 1; n < 100; ++n) {
        const QString target = path + u".unreadable"_qs + (n == 1 ? QString() : u"-"_qs + QString::number(n));
        if (!QFile::exists(target))
            return QFile::rename(path, target) ? std::optional(target) : std::nullopt;
    }
    return std::nullopt;
}

std::unique_ptr<APIClient> makeDefaultClient()
{
    return std::make_unique<APIClient>(APIClient::defaultBase(), QStringList{}, std::nullopt,
                                       APIClient::defaultTimeout);
}

// A document whose server copy held lists we could not read lacks records the server still has;
// sending it whole would delete them there.
bool refusesWholePush(const LumoraData &data)
{
    return data.rejectedList;
}

LumoraData decodeDocumentAnswer(const QByteArray &answer)
{
    QString parseError;
    std::optional<LumoraData> document = decodeRecord<LumoraData>(answer, DecoderStyle::Plain, &parseError);
    if (!document)
        throw SyncError(u"/api/data 的内容无法读取："_qs + (parseError.isEmpty() ? u"不是 JSON 对象"_qs : parseError));
    return std::move(*document);
}

} // namespace

Repository::Repository(APIClient &api, LocalCache cache, QObject *parent)
    : Repository(api, cache, readSnapshotFile(cache), parent)
{
}

Repository::Repository(APIClient &api, LocalCache cache, SnapshotFile read, QObject *parent)
    : QObject(parent), m_api(&api), m_transport(&api), m_cache(std::move(cache)), m_writer(m_cache)
{
    startFrom(std::move(read));
}

Repository::Repository(LumoraTransport &transport, LocalCache cache, QObject *parent)
    : QObject(parent), m_ownApi(makeDefaultClient()), m_api(m_ownApi.get()), m_transport(&transport),
      m_cache(std::move(cache)), m_writer(m_cache)
{
    startFrom(readSnapshotFile(m_cache));
}

Repository::~Repository() = default;

Repository::SnapshotFile Repository::readSnapshotFile(const LocalCache &cache)
{
    QFile file(cache.filePath());
    if (!file.exists())
        return {};
    SnapshotFile read{true, std::nullopt};
    if (file.open(QIODevice::ReadOnly))
        read.snapshot = cache.decode(file.readAll());
    return read;
}

void Repository::startFrom(SnapshotFile read)
{
    if (!read.found)
        return;
    std::optional<LumoraSnapshot> &snapshot = read.snapshot;
    if (!snapshot) {
        const std::optional<QString> aside = keepAside(m_cache.filePath());
        m_snapshotProblem = aside ? u"本机保存的数据无法读取，已原样另存为 "_qs + QFileInfo(*aside).fileName() +
                                        u"，其中尚未同步的修改不会发送"_qs
                                  : u"本机保存的数据无法读取，其中尚未同步的修改不会发送"_qs;
        m_lastSyncError = m_snapshotProblem;
        return;
    }
    m_data = std::move(snapshot->data);
    m_dirty = snapshot->dirty;
    m_lastSyncError = std::move(snapshot->lastError);
    m_pending = std::move(snapshot->pending);
}

void Repository::report(const SyncState &state)
{
    if (onStateChange)
        onStateChange(state);
}

void Repository::saveSnapshot()
{
    m_writer.schedule(LumoraSnapshot{m_data, m_dirty, QDateTime::currentDateTimeUtc(), m_lastSyncError, m_pending});
}

void Repository::persistLocal(std::optional<QString> error)
{
    m_lastSyncError = std::move(error);
    saveSnapshot();
}

QCoro::Task<> Repository::finish(SyncState state, std::optional<QString> error)
{
    persistLocal(std::move(error));
    co_await m_writer.flushed();
    report(state);
}

// ---- the common write step ----

void Repository::beginEdit(const std::function<void(LumoraData &)> &applyLocal)
{
    applyLocal(m_data);
    ++m_editCount;
    m_data.touch(QDateTime::currentDateTimeUtc());
    persistLocal(std::nullopt);
    report(SyncState::syncing());
}

QCoro::Task<Repository::WriteOutcome> Repository::edit(std::function<void(LumoraData &)> applyLocal,
                                                       WriteRequest request)
{
    beginEdit(applyLocal);
    if (targetsEmptyId(request))
        co_return co_await refuseWrite(unsyncedRecordText());
    if (APIClient::hasDotSegment(request.path))
        co_return co_await refuseWrite(unaddressableRecordText());
    co_return co_await completeWrite(std::move(request));
}

// The server refused the password on a synced write or the pull: the user must sign in again.
QCoro::Task<> Repository::refusedPassword(QString text)
{
    co_await finish(SyncState::failed(text), text);
    if (onUnauthorized)
        onUnauthorized();
}

QCoro::Task<Repository::WriteOutcome> Repository::refuseWrite(QString reason)
{
    m_dirty = true;
    co_await finish(SyncState::failed(reason), reason);
    co_return WriteOutcome::Dropped;
}

// While the queue holds writes after a failure, the state stays failed with its text, so that "重试"
// is still offered; a queue the change emptied is idle.
QCoro::Task<Repository::WriteOutcome> Repository::reportQueued()
{
    m_dirty = !m_pending.isEmpty();
    if (m_dirty && m_headFailure) {
        const std::optional<QString> text = m_headFailure->drained.failure;
        co_await finish(SyncState::failed(text.value_or(QString())), text);
    } else {
        co_await finish(SyncState::idle(), std::nullopt);
    }
    co_return WriteOutcome::ReachesServer;
}

QCoro::Task<> Repository::awaitTurn(quint64 ticket)
{
    const QPointer<Repository> alive(this);
    while (alive && m_servingTicket != ticket)
        co_await m_turnWaiters.wait();
}

void Repository::endTurn()
{
    ++m_servingTicket;
    m_turnWaiters.wakeAll();
}

QCoro::Task<Repository::DrainResult> Repository::drainBeforeWrite()
{
    if (m_pending.isEmpty())
        co_return DrainResult{};
    if (m_headFailure && std::chrono::steady_clock::now() - m_headFailure->at < m_retryPause)
        co_return m_headFailure->drained;
    co_return co_await drainHeld();
}

QCoro::Task<Repository::WriteOutcome> Repository::completeWrite(WriteRequest request)
{
    const QPointer<Repository> alive(this);
    std::shared_ptr<OutgoingCreate> outgoing;
    if (isEmptyIdCreate(request)) {
        outgoing = std::make_shared<OutgoingCreate>(OutgoingCreate{request.path, *request.body, std::nullopt, false});
        m_outgoingCreates.append(outgoing);
    }
    const quint64 ticket = takeTicket();
    co_await awaitTurn(ticket);
    if (!alive)
        co_return WriteOutcome::Dropped;
    co_return co_await writeInTurn(std::move(request), std::move(outgoing));
}

QCoro::Task<Repository::WriteOutcome> Repository::writeInTurn(WriteRequest request,
                                                              std::shared_ptr<OutgoingCreate> outgoing)
{
    const QPointer<Repository> alive(this);
    const DrainResult drained = co_await drainBeforeWrite();
    if (!alive)
        co_return WriteOutcome::Dropped;
    if (drained.failure) {
        if (outgoing)
            m_outgoingCreates.removeOne(outgoing);
        m_pending.enqueue(PendingOperation::make(request.method, request.path, std::move(request.body)));
        endTurn();
        co_await queueBehind(drained);
        co_return WriteOutcome::ReachesServer;
    }
    co_return co_await sendWrite(std::move(request), std::move(outgoing));
}

// The queue still cannot be sent: the write waits behind it, so that it will be replayed after the
// older writes, never before them.
QCoro::Task<> Repository::queueBehind(DrainResult drained)
{
    m_dirty = true;
    co_await finish(SyncState::failed(*drained.failure), drained.failure);
    if (drained.unauthorized && onUnauthorized)
        onUnauthorized();
}

QCoro::Task<Repository::Exchange> Repository::exchange(WriteRequest request)
{
    const QPointer<Repository> alive(this);
    Exchange result;
    ++m_writesInFlight;
    try {
        if (request.method == HTTPMethod::Post && request.path == u"/api/data")
            request.body = co_await budgetsOntoServerDocument(std::move(request.body));
        if (alive) {
            LumoraTransport::Delivery delivered =
                co_await m_transport->deliver(request.method, request.path, request.body);
            result.answer = std::move(delivered.answer);
            result.sends = delivered.sends;
        }
    } catch (...) {
        result.error = std::current_exception();
    }
    if (alive && --m_writesInFlight == 0)
        m_writeWaiters.wakeAll();
    co_return result;
}

// The device's other lists may be older than the server's (a balance the ledger changed there while
// the pull after it failed): only the budgets are the device's to push.
QCoro::Task<JSONValue> Repository::budgetsOntoServerDocument(std::optional<JSONValue> pushed)
{
    const QByteArray answer = co_await m_transport->execute(HTTPMethod::Get, u"/api/data"_qs, std::nullopt);
    QFuture<JSONValue> building = runInBackground([answer, pushed = std::move(pushed)] {
        const LumoraData server = decodeDocumentAnswer(answer);
        if (refusesWholePush(server))
            throw SyncError(pushRefusedText(), true);
        JSONValue::Object body = *wholeDocumentBody(server).object();
        const JSONValue::Object *budgets = pushed ? pushed->object() : nullptr;
        body.insert(u"budgets"_qs, budgets ? budgets->value(u"budgets"_qs, JSONValue(JSONValue::Array()))
                                           : JSONValue(JSONValue::Array()));
        return JSONValue(std::move(body));
    });
    co_return co_await building;
}

std::shared_ptr<Repository::OutgoingCreate> Repository::outgoingCreate(const QString &collection,
                                                                       const JSONValue &localBody) const
{
    const std::optional<JSONValue> body = localBody;
    for (const std::shared_ptr<OutgoingCreate> &outgoing : m_outgoingCreates) {
        if (outgoing->collection == collection && sameBody(outgoing->localBody, body))
            return outgoing;
    }
    return nullptr;
}

QCoro::Task<Repository::WriteOutcome> Repository::sendWrite(WriteRequest request,
                                                            std::shared_ptr<OutgoingCreate> outgoing)
{
    const QPointer<Repository> alive(this);
    const Exchange sent = co_await exchange(request);
    if (!alive)
        co_return WriteOutcome::Dropped;
    if (outgoing)
        m_outgoingCreates.removeOne(outgoing);
    const QByteArray &answer = sent.answer;
    std::optional<SyncFailure> failure;
    if (sent.error) {
        failure = SyncFailure::from(sent.error);
        // Qt sends a request again when the connection drops before the answer: the server may then
        // answer the repeat of a write it has already applied.
        if (failure->settlesRepeat(request.method, createsOwnId(request)))
            failure.reset();
    }

    if (!failure) {
        m_dirty = false;
        bool idPending = false;
        if (outgoing && sent.sends > 1) {
            // Sent again after a dropped connection and answered once: each earlier send may have made a
            // record of its own.
            QStringList copies = co_await unknownCopies(outgoing->collection, *request.body);
            if (!alive)
                co_return WriteOutcome::Dropped;
            copies.removeAll(createdId(answer).value_or(QString()));
            copies = copies.mid(0, sent.sends - 1);
            co_await deleteRepeats(outgoing->collection, copies);
            if (!alive)
                co_return WriteOutcome::Dropped;
        }
        if (outgoing) {
            outgoing->serverId = createdId(answer);
            // A record deleted while its create was on its way is deleted there by the id given now.
            idPending = !outgoing->serverId ||
                        (!outgoing->removed &&
                         !assignCreatedId(m_data, outgoing->collection, outgoing->localBody, *outgoing->serverId));
        }
        endTurn();
        if (idPending || m_idsUnresolved) {
            // The server numbered a record but did not say how: the pull brings the number.
            co_await runRefresh(false);
            co_return WriteOutcome::ReachesServer;
        }
        co_await finish(SyncState::idle(), std::nullopt);
        co_return WriteOutcome::ReachesServer;
    }

    // A body without JSON form, or a write the server turned down for good, would fail at every replay
    // and hold up every later write. A refused password is no such refusal: the write waits for the
    // next sign-in.
    const bool queued = !failure->unsendable && !failure->refusedForGood();
    if (queued) {
        if (m_pending.isEmpty())
            m_headFailure = HeadFailure{{failure->text, failure->unauthorized}, std::chrono::steady_clock::now()};
        PendingOperation operation = PendingOperation::make(request.method, request.path, std::move(request.body));
        if (outgoing)
            operation.uncertainSends = failure->unknownSends();
        m_pending.enqueue(std::move(operation));
    }
    m_dirty = true;
    endTurn();
    if (failure->unauthorized)
        co_await refusedPassword(failure->text);
    else
        co_await finish(SyncState::failed(failure->text), failure->text);
    co_return queued ? WriteOutcome::ReachesServer : WriteOutcome::Dropped;
}

QCoro::Task<LumoraData> Repository::readServerDocument()
{
    const QByteArray answer = co_await m_transport->execute(HTTPMethod::Get, u"/api/data"_qs, std::nullopt);
    QFuture<LumoraData> decoding = runInBackground([answer] { return decodeDocumentAnswer(answer); });
    co_return co_await decoding;
}

QCoro::Task<QStringList> Repository::unknownCopies(QString collection, JSONValue createBody)
{
    const QPointer<Repository> alive(this);
    try {
        const LumoraData server = co_await readServerDocument();
        if (alive)
            co_return unknownRecordsLike(server, m_data, collection, createBody);
    } catch (...) {
        // Unknown is as good as none: nothing is deleted on a guess.
    }
    co_return QStringList{};
}

// A repeat whose deletion fails waits in the queue like any other write: no copy is left for good.
QCoro::Task<> Repository::deleteRepeats(QString collection, QStringList ids)
{
    const QPointer<Repository> alive(this);
    for (const QString &id : ids) {
        const QString path = recordPath(collection, id);
        std::exception_ptr error;
        try {
            co_await m_transport->execute(HTTPMethod::Delete, path, std::nullopt);
        } catch (...) {
            error = std::current_exception();
        }
        if (!alive)
            co_return;
        if (error && !SyncFailure::from(error).settles(HTTPMethod::Delete)) {
            m_pending.enqueue(PendingOperation::make(HTTPMethod::Delete, path, std::nullopt));
            m_dirty = true;
            saveSnapshot();
        }
    }
}

void Repository::setUncertainSends(const QString &createId, int sends)
{
    QList<PendingOperation> operations = m_pending.operations();
    for (PendingOperation &operation : operations) {
        if (operation.id == createId)
            operation.uncertainSends = sends;
    }
    m_pending.setOperations(std::move(operations));
}

// A create that may have reached the server before is looked for there first: every record unknown here
// that equals it, up to the number of its sends whose outcome is unknown, is its result or a repeat. One
// is kept (none when the record was deleted here meanwhile) and the others are deleted.
QCoro::Task<std::optional<SyncFailure>> Repository::replayCreate(PendingOperation create)
{
    const QPointer<Repository> alive(this);
    const bool removedBefore = deletionFollows(m_pending.operations(), create.id);
    if (create.uncertainSends > 0 || removedBefore) {
        QStringList copies;
        std::exception_ptr error;
        if (create.uncertainSends > 0) {
            try {
                const LumoraData server = co_await readServerDocument();
                if (alive)
                    copies =
                        unknownRecordsLike(server, m_data, create.path, *create.body).mid(0, create.uncertainSends);
            } catch (...) {
                error = std::current_exception();
            }
        }
        if (!alive)
            co_return std::nullopt;
        if (error)
            co_return SyncFailure::from(error);
        const bool removed = deletionFollows(m_pending.operations(), create.id);
        if (removed || !copies.isEmpty()) {
            std::optional<QString> kept;
            if (!removed)
                kept = copies.takeFirst();
            co_await settleCreate(std::move(create), std::move(kept), std::move(copies));
            co_return std::nullopt;
        }
    }

    // Until its answer comes, also across an end of the app, the server may hold it once more.
    setUncertainSends(create.id, create.uncertainSends + 1);
    saveSnapshot();
    co_await m_writer.flushed();
    if (!alive)
        co_return std::nullopt;
    const WriteRequest request{create.method, create.path, create.body};
    const Exchange sent = co_await exchange(request);
    if (!alive)
        co_return std::nullopt;
    if (sent.error) {
        const SyncFailure failure = SyncFailure::from(sent.error);
        setUncertainSends(create.id, create.uncertainSends + failure.unknownSends());
        saveSnapshot();
        if (!failure.settles(create.method))
            co_return failure;
        co_await settleCreate(std::move(create), std::nullopt, {});
        co_return std::nullopt;
    }
    // The earlier sends whose outcome is unknown, and the repeats of this one, may each have made a record.
    const int unknown = create.uncertainSends + sent.sends - 1;
    std::optional<QString> kept = createdId(sent.answer);
    QStringList copies;
    if (unknown > 0 || !kept) {
        copies = co_await unknownCopies(create.path, *create.body);
        if (!alive)
            co_return std::nullopt;
        if (kept)
            copies.removeAll(*kept);
        else if (!copies.isEmpty())
            kept = copies.takeFirst();
    }
    copies = copies.mid(0, unknown);
    co_await settleCreate(std::move(create), std::move(kept), std::move(copies));
    co_return std::nullopt;
}

QCoro::Task<> Repository::settleCreate(PendingOperation create, std::optional<QString> kept, QStringList repeats)
{
    const QPointer<Repository> alive(this);
    co_await deleteRepeats(create.path, std::move(repeats));
    if (!alive)
        co_return;
    // Edits made while it was on its way changed the record it is found by.
    for (const PendingOperation &queued : m_pending.operations()) {
        if (queued.id == create.id)
            create = queued;
    }
    if (!deletionFollows(m_pending.operations(), create.id) &&
        (!kept || !assignCreatedId(m_data, create.path, create.localBody ? create.localBody : create.body, *kept)))
        m_idsUnresolved = true;
    QList<PendingOperation> operations = m_pending.operations();
    settleQueuedWrite(operations, create.id, kept);
    m_pending.setOperations(std::move(operations));
    saveSnapshot(); // a settled write must not be sent again after a crash
}

// ---- replay ----

QCoro::Task<Repository::DrainResult> Repository::drain()
{
    const QPointer<Repository> alive(this);
    const quint64 ticket = takeTicket();
    co_await awaitTurn(ticket);
    if (!alive)
        co_return DrainResult{};
    const DrainResult result = co_await drainHeld();
    if (alive)
        endTurn();
    co_return result;
}

QCoro::Task<Repository::DrainResult> Repository::drainHeld()
{
    const QPointer<Repository> alive(this);
    DrainResult result;
    bool headFailed = false;
    // Always the head: writes queued while the replay runs are sent after the older ones, and each
    // write leaves the queue only once it is settled, so nothing queued meanwhile is lost.
    while (!m_pending.isEmpty()) {
        const PendingOperation operation = m_pending.operations().constFirst();
        const WriteRequest request{operation.method, operation.path, operation.body};
        std::optional<SyncFailure> failure;
        if (isEmptyIdCreate(request)) {
            failure = co_await replayCreate(operation);
            if (!alive)
                co_return result;
        } else {
            const Exchange sent = co_await exchange(request);
            if (!alive)
                co_return result;
            if (sent.error) {
                SyncFailure refused = SyncFailure::from(sent.error);
                if (!refused.settles(request.method))
                    failure = std::move(refused);
            }
            if (!failure) {
                m_pending.remove(operation.id);
                saveSnapshot(); // a settled write must not be sent again after a crash
            }
        }
        if (failure) {
            result = {failure->text, failure->unauthorized};
            // Reported once, and out of the way of the writes behind it.
            if (failure->refusedForGood()) {
                QList<PendingOperation> operations = m_pending.operations();
                settleQueuedWrite(operations, operation.id, std::nullopt);
                m_pending.setOperations(std::move(operations));
                saveSnapshot();
            } else {
                headFailed = true;
            }
            break;
        }
    }
    m_dirty = !m_pending.isEmpty() || result.failure.has_value();
    if (headFailed)
        m_headFailure = HeadFailure{result, std::chrono::steady_clock::now()};
    else
        m_headFailure.reset();
    co_return result;
}

QCoro::Task<ReplayOutcome> Repository::replayPending()
{
    if (m_pending.isEmpty())
        co_return ReplayOutcome::applied();
    const QPointer<Repository> alive(this);
    const DrainResult drained = co_await drain();
    if (!alive)
        co_return ReplayOutcome::failed(drained.failure.value_or(QString()));
    if (drained.failure) {
        co_await finish(SyncState::failed(*drained.failure), drained.failure);
        co_return ReplayOutcome::failed(*drained.failure);
    }
    co_await finish(SyncState::idle(), std::nullopt);
    co_return ReplayOutcome::applied();
}

// ---- refresh and pull ----

QCoro::Task<> Repository::refresh()
{
    co_await runRefresh(true);
}

QCoro::Task<> Repository::runRefresh(bool reportStart)
{
    if (m_refreshing) {
        co_await m_refreshWaiters.wait();
        co_return;
    }
    const QPointer<Repository> alive(this);
    m_refreshing = true;
    if (reportStart)
        report(SyncState::syncing());
    co_await replayThenPull();
    if (!alive)
        co_return;
    m_refreshing = false;
    m_refreshWaiters.wakeAll();
}

QCoro::Task<> Repository::replayThenPull()
{
    if (!m_pending.isEmpty()) {
        const QPointer<Repository> alive(this);
        const ReplayOutcome outcome = co_await replayPending();
        if (!alive)
            co_return;
        if (outcome.kind == ReplayOutcome::Kind::Failed) {
            co_await finish(SyncState::failed(outcome.message), outcome.message);
            co_return;
        }
    }
    co_await pull();
}

QCoro::Task<> Repository::pull()
{
    const QPointer<Repository> alive(this);
    std::optional<LumoraData> document;
    std::exception_ptr error;
    // A copy read while an edit was made or sent may not hold that edit: adopting it would undo the
    // edit on the device (and a whole-document push would then undo it on the server). Such a copy
    // is read again once the edit's write has been answered; edits that never pause keep the device's
    // document until the next refresh.
    for (int attempt = 0; attempt < 3 && !document && !error; ++attempt) {
        while (m_writesInFlight > 0) {
            co_await m_writeWaiters.wait();
            if (!alive)
                co_return;
        }
        const quint64 editsBefore = m_editCount;
        try {
            const QByteArray answer = co_await m_transport->execute(HTTPMethod::Get, u"/api/data"_qs, std::nullopt);
            if (!alive)
                co_return;
            // Decoding megabytes would stall the screen: the worker reads the answer.
            QFuture<LumoraData> decoding = runInBackground([answer] { return decodeDocumentAnswer(answer); });
            document = co_await decoding;
        } catch (...) {
            error = std::current_exception();
        }
        if (!alive)
            co_return;
        if (document && m_editCount != editsBefore)
            document.reset();
    }
    if (!document && !error) {
        co_await finish(SyncState::idle(), std::nullopt);
        co_return;
    }
    if (document) {
        LumoraData previous = std::exchange(m_data, std::move(*document));
        // Freeing the records of a large document takes a while: the worker lets the old one go.
        runInBackground([previous = std::move(previous)] {});
        m_dirty = false;
        m_idsUnresolved = false;
        co_await finish(SyncState::idle(), std::nullopt);
        co_return;
    }
    const SyncFailure failure = SyncFailure::from(error);
    if (failure.unauthorized) {
        co_await refusedPassword(failure.text);
        co_return;
    }
    co_await finish(SyncState::offline(), failure.text);
}

void Repository::adopt(LumoraData document)
{
    m_data = std::move(document);
    m_dirty = false;
    persistLocal(std::nullopt);
}

// ---- whole document ----

QCoro::Task<> Repository::pushAll()
{
    const QPointer<Repository> alive(this);
    QFuture<JSONValue> building = runInBackground([data = m_data] { return wholeDocumentBody(data); });
    JSONValue body = co_await building;
    if (!alive)
        co_return;
    const JSONValue pushed = co_await budgetsOntoServerDocument(std::move(body));
    if (!alive)
        co_return;
    co_await m_transport->execute(HTTPMethod::Post, u"/api/data"_qs, pushed);
}

QCoro::Task<> Repository::saveBudgets(QList<Budget> budgets)
{
    beginEdit([&budgets](LumoraData &data) { data.budgets = std::move(budgets); });
    // The push carries the budgets only; the rest of its body is the server's document as it leaves.
    JSONValue::Array list;
    {
        LumoraData budgetsOnly;
        budgetsOnly.budgets = m_data.budgets;
        const JSONValue whole = wholeDocumentBody(budgetsOnly);
        list = *whole.object()->value(u"budgets"_qs).array();
    }
    JSONValue body(JSONValue::Object{{u"budgets"_qs, JSONValue(std::move(list))}});
    WriteRequest request{HTTPMethod::Post, u"/api/data"_qs, std::move(body)};
    co_await completeWrite(std::move(request));
}

} // namespace lumora
