// The sync engine's state machine on a scripted transport: reports, queueing, replay, pull.
#include "SyncTestSupport.h"

#include "api/BodyEncodingError.h"

#include <QFile>

#include <limits>

using namespace lumora;
using namespace lumora::testing;
using Transport = ScriptedTransport;

namespace {

// The text expected for a 401, whatever message the server put in its answer; the tests of a
// refused password share it.
const QString unauthorizedText = u"密码错误或未登录（401）"_qs;

// Builds the expected path without any percent-encoding, so it suits plain ids such as t1.
QString taskPath(const char *id)
{
    return u"/api/tasks/"_qs + QString::fromLatin1(id);
}

} // namespace

TEST_F(RepositoryTest, StartsEmptyAndWritesNothingWithoutSnapshot)
{
    const auto repository = makeRepository();
    EXPECT_TRUE(repository->data().tasks.isEmpty());
    EXPECT_FALSE(repository->dirty());
    EXPECT_FALSE(repository->lastSyncError());
    EXPECT_TRUE(repository->pending().isEmpty());
    // Building a repository must not create the file; the first edit is what saves one.
    EXPECT_FALSE(QFile::exists(cache().filePath()));
    EXPECT_TRUE(states.isEmpty());
}

TEST_F(RepositoryTest, OfflineEditIsShownQueuedAndSaved)
{
    const auto repository = makeRepository();
    transport.then(Transport::unreachable());
    run(repository->createTask(taskTitled(u"买菜"_qs)));

    ASSERT_EQ(repository->data().tasks.size(), 1);
    EXPECT_EQ(repository->data().tasks[0].title, u"买菜");
    ASSERT_EQ(states.size(), 2);
    EXPECT_EQ(states[0], syncing());
    EXPECT_EQ(states[1].kind, Repository::SyncState::Kind::Failed);
    // The text goes on with what was tried, so just its fixed start is compared.
    EXPECT_TRUE(states[1].message.startsWith(u"/api/tasks 请求失败：网络不可达（已尝试："));
    EXPECT_TRUE(repository->dirty());
    ASSERT_EQ(repository->pending().count(), 1);
    EXPECT_EQ(repository->pending().operations()[0].summary(), u"POST /api/tasks");

    // The snapshot must agree with memory in data, dirty mark, error text and queue, or a restart
    // would lose the edit or its failure.
    const std::optional<LumoraSnapshot> snapshot = stored();
    ASSERT_TRUE(snapshot);
    EXPECT_EQ(snapshot->data.tasks, repository->data().tasks);
    EXPECT_TRUE(snapshot->dirty);
    EXPECT_EQ(snapshot->lastError, states[1].message);
    EXPECT_EQ(snapshot->pending.count(), 1);
}

TEST_F(RepositoryTest, TheSameWriteTwiceOfflineIsQueuedOnce)
{
    const auto repository = makeRepository();
    // Each update uses up one failure: the first is sent directly, and the later ones stop at the
    // queued write they must wait for.
    transport.then(Transport::unreachable());
    transport.then(Transport::unreachable());
    transport.then(Transport::unreachable());
    run(repository->updateTask(u"t1"_qs, object(R"({"evening":true})")));
    run(repository->updateTask(u"t1"_qs, object(R"({"evening":true})")));
    // The second write equals the newest queued one, so it adds nothing.
    EXPECT_EQ(repository->pending().count(), 1);
    // On, off, on: each differs from the newest queued write, so the last value is replayed last.
    run(repository->updateTask(u"t1"_qs, object(R"({"evening":false})")));
    transport.then(Transport::unreachable());
    run(repository->updateTask(u"t1"_qs, object(R"({"evening":true})")));
    // The queue now reads true, false, true. Comparing with the newest entry alone matters:
    // matching the last write against the first would drop it and leave the server at false.
    EXPECT_EQ(repository->pending().count(), 3);
}

// A write never overtakes a queued one: the queue drains first, in order, then the edit is sent.
TEST_F(RepositoryTest, EditWhileWritesAreQueuedSendsTheQueueFirst)
{
    const auto repository = makeRepository();
    transport.then(Transport::unreachable());
    run(repository->updateTask(u"t1"_qs, object(R"({"title":"a"})")));
    transport.then(Transport::unreachable());
    run(repository->updateTask(u"t2"_qs, object(R"({"title":"b"})")));
    ASSERT_EQ(repository->pending().count(), 2);
    transport.requests.clear();
    states.clear();

    // No failure is scripted any more, so both queued writes and then this one get through.
    run(repository->updateTask(u"t1"_qs, object(R"({"title":"c"})")));

    EXPECT_EQ(transport.summaries(),
              (QStringList{u"PUT /api/tasks/t1"_qs, u"PUT /api/tasks/t2"_qs, u"PUT /api/tasks/t1"_qs}));
    EXPECT_EQ(jsonText(transport.requests.last().body), uR"({"title":"c"})");
    EXPECT_TRUE(repository->pending().isEmpty());
    EXPECT_FALSE(repository->dirty());
    // Draining the queue on the way to an edit adds no report: the whole run shows as one syncing
    // and one idle.
    EXPECT_EQ(states, (QList{syncing(), idle()}));
}

TEST_F(RepositoryTest, EditBehindAQueueThatStillFailsIsQueuedAfterIt)
{
    const auto repository = makeRepository();
    transport.then(Transport::unreachable());
    run(repository->updateTask(u"t1"_qs, object(R"({"title":"a"})")));
    transport.requests.clear();
    // This failure meets the queued write for t1, so the edit of t2 is queued without having been
    // tried.
    transport.then(Transport::unreachable());
    run(repository->updateTask(u"t2"_qs, object(R"({"title":"b"})")));

    EXPECT_EQ(transport.summaries(), QStringList{u"PUT /api/tasks/t1"_qs}); // the edit did not jump the queue
    ASSERT_EQ(repository->pending().count(), 2);
    EXPECT_EQ(repository->pending().operations()[1].path, taskPath("t2"));
    EXPECT_TRUE(repository->dirty());
}

TEST_F(RepositoryTest, ReplayCountsAlreadyAppliedWritesAsDone)
{
    const auto repository = makeRepository();
    // Each edit meets the unreachable server once: the first directly, the others at the queue's head.
    transport.then(Transport::unreachable());
    run(repository->createArea(u"工作"_qs, std::nullopt));
    transport.then(Transport::unreachable());
    run(repository->createArea(u"家庭"_qs, std::nullopt));
    transport.then(Transport::unreachable());
    run(repository->createArea(u"学习"_qs, std::nullopt));
    ASSERT_EQ(repository->pending().count(), 3);
    transport.requests.clear();
    states.clear();

    // The three queued creates get, in turn, a plain answer, a 500 that names a UNIQUE constraint,
    // and the default answer. That 500 means the record is already there, so the write counts as
    // done, while an ordinary 500 would keep it queued.
    transport.then(Transport::answer("{}"));
    transport.then(Transport::status(500, u"UNIQUE constraint failed: areas.id"_qs));
    transport.document = R"({"areas":[{"id":"a_1","name":"服务器"}]})";
    run(repository->refresh());

    EXPECT_EQ(transport.summaries(),
              (QStringList{u"POST /api/areas"_qs, u"POST /api/areas"_qs, u"POST /api/areas"_qs, u"GET /api/data"_qs}));
    EXPECT_TRUE(repository->pending().isEmpty());
    // The pull replaces the three areas made offline with the single one in the server's document.
    ASSERT_EQ(repository->data().areas.size(), 1);
    EXPECT_EQ(repository->data().areas[0].name, u"服务器");
    // The first idle comes from the emptied queue, the second from the pull.
    EXPECT_EQ(states, (QList{syncing(), idle(), idle()}));
}

TEST_F(RepositoryTest, ReplayStopsAtAWriteThatCannotBeSent)
{
    const auto repository = makeRepository();
    for (const char *id : {"t1", "t2", "t3"}) {
        transport.then(Transport::unreachable());
        run(repository->deleteTask(QString::fromLatin1(id)));
    }
    ASSERT_EQ(repository->pending().count(), 3);
    // Remembered so that the check below can tell that the same operation is still waiting and was
    // not queued anew under another id.
    const QString secondId = repository->pending().operations()[1].id;
    transport.requests.clear();
    states.clear();

    // The delete of t1 goes through and leaves the queue. The one of t2 fails, so t3 is not tried
    // and no pull follows.
    transport.then(Transport::answer({}));
    transport.then(Transport::unreachable());
    run(repository->refresh());

    EXPECT_EQ(transport.summaries(), (QStringList{u"DELETE /api/tasks/t1"_qs, u"DELETE /api/tasks/t2"_qs}));
    ASSERT_EQ(repository->pending().count(), 2);
    EXPECT_EQ(repository->pending().operations()[0].id, secondId);
    EXPECT_EQ(repository->pending().operations()[1].path, taskPath("t3"));
    ASSERT_EQ(states.size(), 3);
    EXPECT_EQ(states[0], syncing());
    // A replay that fails reports its failure twice, once when it stops and once as the outcome of
    // the refresh.
    EXPECT_EQ(states[1], states[2]);
    EXPECT_EQ(states[1].kind, Repository::SyncState::Kind::Failed);
    EXPECT_TRUE(repository->dirty());
    EXPECT_EQ(repository->lastSyncError(), states[1].message);
}

// One answer to a replayed write, and whether that answer settles it, meaning that the write
// leaves the queue and the pull goes ahead.
struct GoneCase {
    HTTPMethod method;
    int status;
    bool settled;
};

// Adds the table's parameter to the usual fixture; the test runs once for each GoneCase.
class ReplayOfGoneRecords : public RepositoryTest, public ::testing::WithParamInterface<GoneCase> {};

// A record deleted elsewhere must not stop syncing forever: its delete is done, its update moot.
TEST_P(ReplayOfGoneRecords, SettleOnlyDeletesAndUpdates)
{
    const GoneCase c = GetParam();
    const auto repository = makeRepository();
    // The write has to fail once to get into the queue, because the rule under test is about
    // replayed writes.
    transport.then(Transport::unreachable());
    if (c.method == HTTPMethod::Delete)
        run(repository->deleteArea(u"a_1"_qs));
    else if (c.method == HTTPMethod::Put)
        run(repository->updateArea(u"a_1"_qs, object(R"({"name":"x"})")));
    else
        run(repository->createArea(u"x"_qs, std::nullopt));
    ASSERT_EQ(repository->pending().count(), 1);

    transport.then(Transport::status(c.status, u"not found"_qs));
    run(repository->refresh());
    EXPECT_EQ(repository->pending().isEmpty(), c.settled);
    // A settled write lets the refresh go on to its GET; otherwise the failed write is the last
    // request.
    EXPECT_EQ(transport.requests.last().method == HTTPMethod::Get, c.settled);
}

// For a delete or an update, 404 and 410 mean that the record is gone and the write is settled. A
// 500 or 503 says nothing about the record, so the write stays queued.
INSTANTIATE_TEST_SUITE_P(, ReplayOfGoneRecords,
                         ::testing::Values(GoneCase{HTTPMethod::Delete, 404, true},
                                           GoneCase{HTTPMethod::Delete, 410, true},
                                           GoneCase{HTTPMethod::Put, 404, true}, GoneCase{HTTPMethod::Put, 410, true},
                                           GoneCase{HTTPMethod::Delete, 500, false},
                                           GoneCase{HTTPMethod::Put, 503, false}));

// One status and whether it turns a write down for good. If it does, the write leaves the queue;
// if not, it is tried again.
struct RefusalCase {
    int status;
    bool forGood;
};

// Runs the same two-write queue through each status in the table below.
class ReplayOfRefusedWrites : public RepositoryTest, public ::testing::WithParamInterface<RefusalCase> {};

// A write the server turns down for good is reported once and leaves the queue, so the writes behind
// it go out at the next refresh; one it may yet take stays at the head.
TEST_P(ReplayOfRefusedWrites, AreReportedOnceAndLeaveTheQueue)
{
    const RefusalCase c = GetParam();
    const auto repository = makeRepository();
    transport.then(Transport::unreachable());
    run(repository->createArea(u"x"_qs, std::nullopt));
    // The create is retried ahead of the delete and meets this failure, so two POSTs are on record
    // before the refreshes start.
    transport.then(Transport::unreachable());
    run(repository->deleteArea(u"a_2"_qs));
    ASSERT_EQ(repository->pending().count(), 2);

    states.clear();
    transport.then(Transport::status(c.status, u"不行"_qs));
    run(repository->refresh());
    ASSERT_FALSE(states.isEmpty());
    EXPECT_EQ(states.back().kind, Repository::SyncState::Kind::Failed);
    // Either way the refresh stops at the failed write. For good, just the delete is left;
    // otherwise both writes are.
    EXPECT_EQ(repository->pending().count(), c.forGood ? 1 : 2);
    // Even when the write is dropped, the device holds a change that the server refused, so the
    // document stays dirty.
    EXPECT_TRUE(repository->dirty());

    run(repository->refresh());
    // Skips the two offline POSTs. For good, the second refresh starts with the delete; otherwise
    // it sends the create once more before it. Both end with the pull.
    EXPECT_EQ(transport.summaries().mid(2),
              c.forGood ? (QStringList{u"POST /api/areas"_qs, u"DELETE /api/areas/a_2"_qs, u"GET /api/data"_qs})
                        : (QStringList{u"POST /api/areas"_qs, u"POST /api/areas"_qs, u"DELETE /api/areas/a_2"_qs,
                                       u"GET /api/data"_qs}));
    EXPECT_TRUE(repository->pending().isEmpty());
}

// For a create, 404 is a refusal, unlike for the deletes and updates above. A 408, a 429 and the
// 5xx codes may pass with time, so those writes are kept.
INSTANTIATE_TEST_SUITE_P(, ReplayOfRefusedWrites,
                         ::testing::Values(RefusalCase{400, true}, RefusalCase{403, true}, RefusalCase{404, true},
                                           RefusalCase{413, true}, RefusalCase{422, true}, RefusalCase{408, false},
                                           RefusalCase{429, false}, RefusalCase{500, false}, RefusalCase{503, false}));

// The rule for replayed writes holds for a first attempt too: a 403 is reported at once and
// nothing is queued, but the refused change leaves the document dirty.
TEST_F(RepositoryTest, AFreshWriteTurnedDownForGoodIsReportedAndNotQueued)
{
    const auto repository = makeRepository();
    transport.then(Transport::status(403, u"只读"_qs));
    run(repository->deleteArea(u"a_1"_qs));
    EXPECT_TRUE(repository->pending().isEmpty());
    EXPECT_TRUE(repository->dirty());
    ASSERT_EQ(states.size(), 2);
    EXPECT_EQ(states[1].kind, Repository::SyncState::Kind::Failed);
}

// A number without JSON form can never be sent: queueing it would hold up every later write forever.
TEST_F(RepositoryTest, WriteWhoseBodyCannotBeSentIsNotQueued)
{
    const auto repository = makeRepository();
    // Throws at the moment of sending, which is when a body that cannot be encoded shows itself.
    const Transport::Reply unsendable = [](const Transport::Request &) -> QByteArray { throw BodyEncodingError(); };
    transport.then(unsendable);
    JSONValue::Object patch{{u"amount"_qs, JSONValue(std::numeric_limits<double>::quiet_NaN())}};
    run(repository->updateTransaction(u"x1"_qs, patch));
    EXPECT_TRUE(repository->pending().isEmpty());
    EXPECT_TRUE(repository->dirty());
    ASSERT_EQ(states.size(), 2);
    EXPECT_EQ(states[1], failed(BodyEncodingError().description()));

    // One that got into the queue behind a failing write is dropped when its turn comes.
    transport.then(Transport::unreachable());
    run(repository->deleteTask(u"t1"_qs));
    // This failure meets the queued delete of t1, so the unsendable update joins the queue without
    // having been tried.
    transport.then(Transport::unreachable());
    run(repository->updateTransaction(u"x1"_qs, patch));
    ASSERT_EQ(repository->pending().count(), 2);
    transport.then(Transport::answer({}));
    transport.then(unsendable);
    run(repository->refresh());
    EXPECT_TRUE(repository->pending().isEmpty());
    // Unlike a refusal by the server, a dropped unsendable write does not end the refresh: the
    // pull still follows in the same run.
    EXPECT_EQ(transport.requests.last().summary(), u"GET /api/data");
}

// The write waits for the next sign-in, whose refresh sends it before the pull.
TEST_F(RepositoryTest, RefusedPasswordOnAWriteSignsOutAndQueuesIt)
{
    const auto repository = makeRepository();
    transport.then(Transport::status(401, u"bad password"_qs));
    run(repository->updateTask(u"t1"_qs, object(R"({"title":"x"})")));
    EXPECT_EQ(states, (QList{syncing(), failed(unauthorizedText)}));
    // A 401 on a direct write signals the sign-out once, in addition to the failed state.
    EXPECT_EQ(unauthorized, 1);
    ASSERT_EQ(repository->pending().count(), 1);
    EXPECT_EQ(repository->pending().operations()[0].summary(), u"PUT /api/tasks/t1");
    EXPECT_TRUE(repository->dirty());
    EXPECT_EQ(repository->lastSyncError(), unauthorizedText);
    // The queue has to be on disk as well, since the app may be closed before the next sign-in.
    EXPECT_EQ(stored()->pending.count(), 1);

    transport.requests.clear();
    run(repository->refresh());
    EXPECT_EQ(transport.summaries(), (QStringList{u"PUT /api/tasks/t1"_qs, u"GET /api/data"_qs}));
    EXPECT_TRUE(repository->pending().isEmpty());
}

// During a replay a 401 fails the refresh and keeps the write, but the sign-out is not signalled.
// No pull is tried, and the failure is reported twice as with any stopped replay.
TEST_F(RepositoryTest, RefusedPasswordDuringReplayIsOnlyAFailedSync)
{
    const auto repository = makeRepository();
    transport.then(Transport::unreachable());
    run(repository->deleteTask(u"t1"_qs));
    states.clear();
    transport.then(Transport::status(401, u"bad password"_qs));
    run(repository->refresh());
    EXPECT_EQ(states, (QList{syncing(), failed(unauthorizedText), failed(unauthorizedText)}));
    EXPECT_EQ(unauthorized, 0);
    EXPECT_EQ(repository->pending().count(), 1);
}

// A pull refused with 401 counts as a failed sync with a sign-out, where other pull errors are
// reported as offline.
TEST_F(RepositoryTest, RefusedPasswordOnThePullSignsOut)
{
    const auto repository = makeRepository();
    transport.then(Transport::status(401, u"bad password"_qs));
    run(repository->refresh());
    EXPECT_EQ(states, (QList{syncing(), failed(unauthorizedText)}));
    EXPECT_EQ(unauthorized, 1);
}

// The offline state is compared without a text; the reason is kept in lastSyncError and in the
// snapshot, where it can still be read after a restart.
TEST_F(RepositoryTest, FailedPullIsOfflineWithTheErrorKept)
{
    const auto repository = makeRepository();
    transport.then(Transport::status(500, u"boom"_qs));
    run(repository->refresh());
    EXPECT_EQ(states, (QList{syncing(), offline()}));
    EXPECT_EQ(repository->lastSyncError(), u"/api/data 请求失败：500 boom");
    EXPECT_EQ(stored()->lastError, u"/api/data 请求失败：500 boom");
}

TEST_F(RepositoryTest, PullThatIsNotADocumentIsOffline)
{
    const auto repository = makeRepository();
    // Valid JSON, but an array where the document must be an object, so the request succeeds and
    // the reading fails.
    transport.document = "[1,2]";
    run(repository->refresh());
    EXPECT_EQ(states, (QList{syncing(), offline()}));
    ASSERT_TRUE(repository->lastSyncError());
    EXPECT_TRUE(repository->lastSyncError()->startsWith(u"/api/data 的内容无法读取"));
}

// Whether a write is waiting, whether the pull gets through, and the exact list of reports that a
// refresh must then give.
struct ReportCase {
    bool queued;
    bool pullReachable;
    QList<Repository::SyncState> reports;
};

// Runs one refresh for each combination of queue and pull in the table.
class RefreshReports : public RepositoryTest, public ::testing::WithParamInterface<ReportCase> {};

TEST_P(RefreshReports, FollowTheQueueAndThePull)
{
    const ReportCase c = GetParam();
    const auto repository = makeRepository();
    if (c.queued) {
        transport.then(Transport::unreachable());
        run(repository->deleteTask(u"t1"_qs));
    }
    states.clear();
    // Replies are used in the order they are scripted, so the answer for the replayed write has to
    // come before the failure meant for the pull.
    if (c.queued)
        transport.then(Transport::answer({}));
    if (!c.pullReachable)
        transport.then(Transport::unreachable());
    run(repository->refresh());
    EXPECT_EQ(states, c.reports);
}

// A queued write that goes through adds one idle of its own before the result of the pull. An
// empty queue adds nothing, so those rows go straight from syncing to idle or offline.
INSTANTIATE_TEST_SUITE_P(, RefreshReports,
                         ::testing::Values(ReportCase{false, true, {syncing(), idle()}},
                                           ReportCase{true, true, {syncing(), idle(), idle()}},
                                           ReportCase{true, false, {syncing(), idle(), offline()}},
                                           ReportCase{false, false, {syncing(), offline()}}));

TEST_F(RepositoryTest, AdoptKeepsTheQueueForTheNextRefresh)
{
    const auto repository = makeRepository();
    transport.then(Transport::unreachable());
    run(repository->deleteTask(u"t1"_qs));
    states.clear();

    LumoraData server;
    server.tasks.append(taskTitled(u"服务器的"_qs, u"t9"_qs));
    // Taking over a document clears the dirty mark and the error and reports no state. The queue
    // is left alone, because the delete of t1 has yet to reach the server.
    repository->adopt(server);
    EXPECT_FALSE(repository->dirty());
    EXPECT_FALSE(repository->lastSyncError());
    EXPECT_EQ(repository->pending().count(), 1);
    EXPECT_TRUE(states.isEmpty());

    transport.requests.clear();
    run(repository->refresh());
    EXPECT_EQ(transport.summaries(), (QStringList{u"DELETE /api/tasks/t1"_qs, u"GET /api/data"_qs}));
}

TEST_F(RepositoryTest, IsBusyFromAWriteOrRefreshUntilItsSnapshotIsSaved)
{
    const auto repository = makeRepository();
    EXPECT_FALSE(repository->isBusy());
    // Keeps the request under way long enough for isBusy to be seen while it waits.
    transport.delay = std::chrono::milliseconds(30);
    // A QCoro task starts running when it is called, up to its first wait, so the repository is
    // busy before run() is reached.
    QCoro::Task<> write = repository->createArea(u"工作"_qs, std::nullopt);
    EXPECT_TRUE(repository->isBusy());
    // Tasks can be moved but not copied, hence std::move. Once run() returns, the snapshot is
    // saved and the repository is free again.
    run(std::move(write));
    EXPECT_FALSE(repository->isBusy());

    // The refresh here fails, which shows that the busy mark is cleared after an error too.
    transport.then(Transport::unreachable());
    QCoro::Task<> refresh = repository->refresh();
    EXPECT_TRUE(repository->isBusy());
    run(std::move(refresh));
    EXPECT_FALSE(repository->isBusy());
}

TEST_F(RepositoryTest, OverlappingRefreshesReplayOnce)
{
    const auto repository = makeRepository();
    transport.then(Transport::unreachable());
    run(repository->createArea(u"工作"_qs, std::nullopt));
    transport.requests.clear();
    states.clear();
    transport.delay = std::chrono::milliseconds(30);

    // Both calls are made before either is waited for. The second must join the refresh under way;
    // a run of its own would post the area twice.
    QCoro::Task<> first = repository->refresh();
    QCoro::Task<> second = repository->refresh();
    run(std::move(first));
    run(std::move(second));

    EXPECT_EQ(transport.summaries(), (QStringList{u"POST /api/areas"_qs, u"GET /api/data"_qs}));
    // One replay and one pull give one set of reports, although there were two callers.
    EXPECT_EQ(states, (QList{syncing(), idle(), idle()}));
}

TEST_F(RepositoryTest, WriteFailingDuringAReplaySurvivesIt)
{
    const auto repository = makeRepository();
    transport.then(Transport::unreachable());
    run(repository->deleteTask(u"t1"_qs));
    transport.delay = std::chrono::milliseconds(30);

    // The refresh replays t1; the edit starts while it runs, waits for the queue, then fails itself.
    transport.fallback = [](const Transport::Request &request) {
        return request.path == taskPath("t2") ? Transport::unreachable()(request) : QByteArray("{}");
    };
    // The order of these calls matters: the refresh has to be replaying t1 before the edit of t2
    // starts.
    QCoro::Task<> refresh = repository->refresh();
    QCoro::Task<> edit = repository->deleteTask(u"t2"_qs);
    run(std::move(refresh));
    run(std::move(edit));

    // The replay takes away the write it has sent and no more. Had it emptied the queue or put
    // back an older copy, t2 would be lost.
    ASSERT_EQ(repository->pending().count(), 1);
    EXPECT_EQ(repository->pending().operations()[0].path, taskPath("t2"));
    EXPECT_EQ(stored()->pending.count(), 1);
}

// The copy the pull asked for before the edit does not hold it: taking it would undo the edit.
TEST_F(RepositoryTest, AnEditMadeDuringAPullIsNotUndoneByTheOlderCopy)
{
    const auto repository = makeRepository();
    transport.delay = std::chrono::milliseconds(30);
    // Three answers in the order of the requests: the pull that started before the edit, the
    // create, and the pull made again. The first holds no task, so taking it would remove the new
    // one.
    transport.then(Transport::answer(R"({"tasks":[]})"));
    transport.then(Transport::answer(R"({"id":"t_new","title":"买菜"})"));
    transport.then(Transport::answer(R"({"tasks":[{"id":"t_new","title":"买菜"}]})"));

    // Started without being waited for, so that the create runs while the first GET is still out.
    QCoro::Task<> refreshing = repository->refresh();
    run(repository->createTask(taskTitled(u"买菜"_qs, u"t_new"_qs)));
    run(std::move(refreshing));

    // The second GET is what proves that the older copy was put aside and a fresh one was asked
    // for.
    EXPECT_EQ(transport.summaries(), (QStringList{u"GET /api/data"_qs, u"POST /api/tasks"_qs, u"GET /api/data"_qs}));
    ASSERT_EQ(repository->data().tasks.size(), 1);
    EXPECT_EQ(repository->data().tasks[0].title, u"买菜"_qs);
    // Both the create and the repeated pull have succeeded, so the last report has to be idle.
    EXPECT_EQ(states.back(), idle());
}

// The repository may go while its refresh waits for the server (the app quitting mid-sync).
TEST_F(RepositoryTest, ARepositoryDestroyedMidRefreshIsNotTouchedAgain)
{
    auto repository = makeRepository();
    transport.then(Transport::unreachable());
    run(repository->deleteTask(u"t1"_qs));
    transport.delay = std::chrono::milliseconds(30);

    QCoro::Task<> replaying = repository->refresh();
    // Destroys the repository while its replay waits for the delayed answer. The task outlives it,
    // and run() then resumes it; the test passes if the coroutine gets to its end without using
    // the repository.
    repository.reset();
    run(std::move(replaying));

    // The new repository loads the same snapshot file. The answer scripted next is for its first
    // request.
    repository = makeRepository();
    transport.then(Transport::answer("{}"));
    QCoro::Task<> pulling = repository->refresh();
    // Lets the event loop turn for 10 ms, less than the delay of 30 ms, so the second reset comes
    // while a request is still out.
    QCoro::waitFor(QCoro::sleepFor(std::chrono::milliseconds(10)));
    repository.reset();
    run(std::move(pulling));
}

TEST_F(RepositoryTest, UnwritableSnapshotFolderChangesNothingButTheFile)
{
    QTemporaryDir parent;
    const QString blocked = parent.filePath(u"file"_qs);
    // The temporary creates the file and closes it again at the end of the statement; after that
    // no folder can be made under this name.
    QFile(blocked).open(QIODevice::WriteOnly); // a file where the folder should be
    Repository repository(transport, LocalCache(blocked));
    // This repository is built by hand for its blocked folder, so the test has to connect the
    // report itself.
    repository.onStateChange = [this](const Repository::SyncState &state) { states.append(state); };
    transport.then(Transport::unreachable());
    run(repository.deleteTask(u"t1"_qs));
    run(repository.refresh());
    // Two reports from the delete, syncing and failed, and three from the refresh, syncing, idle
    // and idle. A snapshot that cannot be written adds none and does not stop the queue from
    // draining.
    EXPECT_EQ(states.size(), 5);
    EXPECT_EQ(repository.pending().count(), 0);
}

TEST_F(RepositoryTest, UnreadableSnapshotIsKeptAside)
{
    {
        // The inner block ends the life of the file object, which closes and flushes it before the
        // repository reads the path.
        QFile file(cache().filePath());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // JSON cut off in the middle, as an interrupted write would leave it.
        file.write("{\"data\": {\"tasks\": [");
    }
    const auto repository = makeRepository();
    EXPECT_TRUE(repository->data().tasks.isEmpty());
    // The bytes must still be there under the new name, so that the user's data is not lost along
    // with the failed read.
    QFile aside(cache().filePath() + u".unreadable"_qs);
    ASSERT_TRUE(aside.open(QIODevice::ReadOnly));
    EXPECT_EQ(aside.readAll(), "{\"data\": {\"tasks\": [");
    // This edit saves a new snapshot under the usual name, and the copy kept aside must survive
    // that.
    run(repository->deleteTask(u"t1"_qs));
    EXPECT_TRUE(aside.exists());
}

// After every outcome, a repository built afresh on the file holds exactly what this one holds.
TEST_F(RepositoryTest, EveryReportedOutcomeIsOnDisk)
{
    const auto repository = makeRepository();
    int checked = 0;
    // Takes the place of the handler set by makeRepository. Since it runs inside the report, it
    // proves that the file is written before the outcome is announced, not some time after.
    repository->onStateChange = [&](const Repository::SyncState &state) {
        // A syncing report comes before there is an outcome, so the file need not match yet.
        if (state.kind == Repository::SyncState::Kind::Syncing)
            return;
        // Reads the file as a restart would. It sends nothing; the transport is passed because the
        // constructor needs one.
        Repository restarted(transport, cache());
        EXPECT_EQ(restarted.data().tasks, repository->data().tasks);
        EXPECT_EQ(restarted.data().areas, repository->data().areas);
        EXPECT_EQ(restarted.dirty(), repository->dirty());
        EXPECT_EQ(restarted.lastSyncError(), repository->lastSyncError());
        // Stops the handler if the counts differ, so the loop below cannot read past the end of
        // the shorter queue. The round is then not counted either.
        ASSERT_EQ(restarted.pending().count(), repository->pending().count());
        for (qsizetype i = 0; i < restarted.pending().count(); ++i) {
            const PendingOperation &a = restarted.pending().operations()[i];
            const PendingOperation &b = repository->pending().operations()[i];
            EXPECT_EQ(a.id, b.id);
            EXPECT_EQ(a.summary(), b.summary());
            EXPECT_EQ(jsonText(a.body), jsonText(b.body));
            EXPECT_EQ(a.createdAt, b.createdAt);
        }
        // Reached just when the queues have the same length; the total at the end also proves that
        // the handler ran at all.
        ++checked;
    };
    transport.then(Transport::unreachable());
    run(repository->createTask(taskTitled(u"买菜"_qs)));
    transport.then(Transport::unreachable());
    run(repository->createArea(u"工作"_qs, std::nullopt));
    // Meets the queued create of the task, so the refresh fails with both writes still waiting.
    transport.then(Transport::status(401, u"no"_qs));
    run(repository->refresh());
    transport.document = R"({"tasks":[{"id":"t1","title":"买菜"}]})";
    run(repository->refresh());
    run(repository->updateTask(u"t1"_qs, object(R"({"notes":"两斤"})")));
    // One outcome from each offline create makes 2, the refused refresh reports its failure twice
    // for 4, the next refresh reports the drained queue and the pull for 6, and the last update
    // makes 7.
    EXPECT_EQ(checked, 7);
}
