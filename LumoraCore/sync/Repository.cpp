#include "sync/Repository.h"

#include "sync/CreatedIds.h"
#include "sync/SyncFailure.h"
#include "sync/WriteBodies.h"
#include "util/Background.h"

#include <QCoroFuture>
#include <QFile>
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
void keepAside(const QString &path)
{
    for (int n = 1; n < 100; ++n) {
        const QString target = path + u".unreadable"_qs + (n == 1 ? QString() : u"-"_qs + QString::number(n));
        if (!QFile::exists(target)) {
            QFile::rename(path, target);
            return;
        }
    }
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
    : QObject(parent), m_api(&api), m_transport(&api), m_cache(std::move(cache)), m_writer(m_cache)
{
    readSnapshot();
}

Repository::Repository(LumoraTransport &transport, LocalCache cache, QObject *parent)
    : QObject(parent), m_ownApi(makeDefaultClient()), m_api(m_ownApi.get()), m_transport(&transport),
      m_cache(std::move(cache)), m_writer(m_cache)
{
    readSnapshot();
}

Repository::~Repository() = default;

void Repository::readSnapshot()
{
    QFile file(m_cache.filePath());
    if (!file.exists())
        return;
    std::optional<LumoraSnapshot> snapshot;
    if (file.open(QIODevice::ReadOnly))
        snapshot = m_cache.decode(file.readAll());
    file.close();
    if (!snapshot) {
        keepAside(m_cache.filePath());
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

QCoro::Task<> Repository::edit(std::function<void(LumoraData &)> applyLocal, WriteRequest request)
{
    beginEdit(applyLocal);
    if (targetsEmptyId(request))
        co_await refuseWrite(unsyncedRecordText());
    else if (APIClient::hasDotSegment(request.path))
        co_await refuseWrite(unaddressableRecordText());
    else
        co_await completeWrite(std::move(request));
}

// The server refused the password on a synced write or the pull: the user must sign in again.
QCoro::Task<> Repository::refusedPassword(QString text)
{
    co_await finish(SyncState::failed(text), text);
    if (onUnauthorized)
        onUnauthorized();
}

QCoro::Task<> Repository::refuseWrite(QString reason)
{
    m_dirty = true;
    co_await finish(SyncState::failed(reason), reason);
}

QCoro::Task<Repository::DrainResult> Repository::drainQueue()
{
    const QPointer<Repository> alive(this);
    DrainResult drained;
    while (!drained.failure && (m_draining || !m_pending.isEmpty())) {
        drained = co_await drain();
        if (!alive)
            co_return drained;
    }
    co_return drained;
}

QCoro::Task<> Repository::completeWrite(WriteRequest request)
{
    const QPointer<Repository> alive(this);
    const DrainResult drained = co_await drainQueue();
    if (!alive)
        co_return;
    if (drained.failure)
        co_await queueBehind(std::move(request), drained);
    else
        co_await sendWrite(std::move(request));
}

// The queue still cannot be sent: the write waits behind it, so that it will be replayed after the
// older writes, never before them.
QCoro::Task<> Repository::queueBehind(WriteRequest request, DrainResult drained)
{
    m_pending.enqueue(PendingOperation::make(request.method, request.path, std::move(request.body)));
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
        result.answer = co_await m_transport->execute(request.method, request.path, request.body);
    } catch (...) {
        result.error = std::current_exception();
    }
    if (alive && --m_writesInFlight == 0)
        m_writeWaiters.wakeAll();
    co_return result;
}

QCoro::Task<> Repository::sendWrite(WriteRequest request)
{
    const QPointer<Repository> alive(this);
    const Exchange sent = co_await exchange(request);
    if (!alive)
        co_return;
    const QByteArray &answer = sent.answer;
    const std::exception_ptr &error = sent.error;

    if (!error) {
        m_dirty = false;
        const bool idPending = isEmptyIdCreate(request) && !giveServerId(request, answer);
        if (idPending || m_idsUnresolved) {
            // The server numbered a record but did not say how: the pull brings the number.
            co_await runRefresh(false);
            co_return;
        }
        co_await finish(SyncState::idle(), std::nullopt);
        co_return;
    }

    const SyncFailure failure = SyncFailure::from(error);
    if (failure.unauthorized) {
        co_await refusedPassword(failure.text);
        co_return;
    }
    // A body without JSON form, or a write the server turned down for good, would fail at every replay
    // and hold up every later write.
    if (!failure.unsendable && !failure.refusedForGood())
        m_pending.enqueue(PendingOperation::make(request.method, request.path, std::move(request.body)));
    m_dirty = true;
    co_await finish(SyncState::failed(failure.text), failure.text);
}

bool Repository::giveServerId(const WriteRequest &request, const QByteArray &answer)
{
    const std::optional<QString> serverId = createdId(answer);
    if (!serverId)
        return false;
    return assignCreatedId(m_data, request, *serverId);
}

// ---- replay ----

QCoro::Task<Repository::DrainResult> Repository::drain()
{
    if (m_draining) {
        co_await m_drainWaiters.wait();
        co_return m_lastDrain;
    }
    const QPointer<Repository> alive(this);
    m_draining = true;
    DrainResult result;
    // Always the head: writes queued while the replay runs are sent after the older ones, and each
    // write leaves the queue only once it is settled, so nothing queued meanwhile is lost.
    while (!m_pending.isEmpty()) {
        const PendingOperation operation = m_pending.operations().constFirst();
        const WriteRequest request{operation.method, operation.path, operation.body};
        const Exchange sent = co_await exchange(request);
        if (!alive)
            co_return result;
        if (sent.error) {
            const SyncFailure failure = SyncFailure::from(sent.error);
            if (!failure.settles(request.method)) {
                result = {failure.text, failure.unauthorized};
                // Reported once, and out of the way of the writes behind it.
                if (failure.refusedForGood()) {
                    m_pending.remove(operation.id);
                    saveSnapshot();
                }
                break;
            }
        } else if (isEmptyIdCreate(request) && !giveServerId(request, sent.answer)) {
            m_idsUnresolved = true;
        }
        m_pending.remove(operation.id);
        saveSnapshot(); // a settled write must not be sent again after a crash
    }
    m_dirty = !m_pending.isEmpty() || result.failure.has_value();
    m_draining = false;
    m_lastDrain = result;
    m_drainWaiters.wakeAll();
    co_return result;
}

QCoro::Task<ReplayOutcome> Repository::replayPending()
{
    if (m_pending.isEmpty() && !m_draining)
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
    if (!m_pending.isEmpty() || m_draining) {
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
    if (refusesWholePush(m_data))
        throw SyncError(pushRefusedText());
    const QPointer<Repository> alive(this);
    QFuture<JSONValue> building = runInBackground([data = m_data] { return wholeDocumentBody(data); });
    JSONValue body = co_await building;
    if (!alive)
        co_return;
    co_await m_transport->execute(HTTPMethod::Post, u"/api/data"_qs, std::move(body));
}

QCoro::Task<> Repository::saveBudgets(QList<Budget> budgets)
{
    beginEdit([&budgets](LumoraData &data) { data.budgets = std::move(budgets); });
    if (refusesWholePush(m_data)) {
        co_await refuseWrite(pushRefusedText());
        co_return;
    }
    const QPointer<Repository> alive(this);
    // The queue goes first, so that the body holds what it settled (such as the server's ids).
    const DrainResult drained = co_await drainQueue();
    if (!alive)
        co_return;
    // Building the body of megabytes would stall the screen: the worker does it.
    QFuture<JSONValue> building = runInBackground([data = m_data] { return wholeDocumentBody(data); });
    JSONValue body = co_await building;
    if (!alive)
        co_return;
    WriteRequest request{HTTPMethod::Post, u"/api/data"_qs, std::move(body)};
    if (drained.failure)
        co_await queueBehind(std::move(request), drained);
    else
        co_await completeWrite(std::move(request));
}

} // namespace lumora
