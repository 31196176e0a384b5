// The sync engine with the real HTTP client against the stand-in on loopback, where a flaky network
// used to lose, repeat or misreport writes: writes that overlap, answers lost after the server applied
// a write, answers that never end, a budget push over newer balances, and a snapshot whose queue is
// damaged.
#include "SyncTestSupport.h"

#include "DevServerThread.h"
#include "LumoraCore/api/ApiTestSupport.h"

#include <QElapsedTimer>
#include <QFile>

#include <chrono>
#include <functional>
#include <random>
#include <vector>

using namespace lumora;
using namespace lumora::testing;
using namespace std::chrono_literals;
using devserver::DevServerThread;
using devserver::DropMoment;

namespace {

const QByteArray serverDocument = R"({
  "version": "0.3.0",
  "tasks": [{"id": "t1", "title": "交房租"}, {"id": "t2", "title": "买牛奶"}],
  "accounts": [{"id": "acc_1", "name": "钱包", "balance": 100}],
  "categories": [{"id": "c_0", "name": "餐饮"}]
})";

void settle(std::chrono::milliseconds time)
{
    QCoro::waitFor(QCoro::sleepFor(time));
}

// Runs the event loop until the condition holds, within ten seconds; tells whether it holds.
bool eventually(const std::function<bool()> &condition)
{
    for (int n = 0; n < 400 && !condition(); ++n)
        settle(25ms);
    return condition();
}

class SyncReliability : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_NE(server.port(), 0) << qPrintable(server.errorString());
        server.setDocument(serverDocument);
        QCoro::waitFor(repository->refresh());
        server.clearRequests();
        states.clear();
    }

    LocalCache cache() const { return LocalCache(dir.filePath(u"snapshot"_qs)); }
    std::unique_ptr<Repository> makeRepository()
    {
        auto made = std::make_unique<Repository>(client, cache());
        made->onStateChange = [this](const Repository::SyncState &state) { states.append(state); };
        return made;
    }
    LumoraData serverData() const { return *decodeRecord<LumoraData>(server.document(), DecoderStyle::Plain); }
    const TodoTask *serverTask(const QString &id) const
    {
        m_serverData = serverData();
        for (const TodoTask &task : m_serverData.tasks) {
            if (task.id == id)
                return &task;
        }
        return nullptr;
    }
    QStringList requestsTo(const QString &path) const
    {
        QStringList found;
        for (const devserver::RecordedRequest &request : server.requests()) {
            if (request.path == path)
                found.append(QString::fromLatin1(request.method) + u' ' + QString::fromUtf8(request.body));
        }
        return found;
    }

    QTemporaryDir dir;
    SettingsFile settings;
    DevServerThread server{u"secret"_qs};
    APIClient client{server.baseUrl(), {}, u"secret"_qs, 1000ms, settings.open()};
    QList<Repository::SyncState> states;
    std::unique_ptr<Repository> repository = makeRepository();

private:
    mutable LumoraData m_serverData;
};

JSONValue::Object titled(const QString &title)
{
    return JSONValue::Object{{u"title"_qs, JSONValue(title)}};
}

// ---- writes in the order they were made ----

// Edit A is on its way when edit B of the same task starts; A fails. A must never reach the server
// after B.
TEST_F(SyncReliability, AnEarlierEditThatFailsWhileALaterOneIsOnItsWayNeverLandsLast)
{
    server.delayNext(1, 300, u"/api/tasks/t1"_qs);
    server.failNext(1, 500, R"({"error":"boom"})", u"/api/tasks/t1"_qs);
    QCoro::Task<> editA = repository->updateTask(u"t1"_qs, titled(u"A"_qs));
    settle(50ms);
    QCoro::Task<> editB = repository->updateTask(u"t1"_qs, titled(u"B"_qs));
    QCoro::waitFor(std::move(editA));
    QCoro::waitFor(std::move(editB));
    EXPECT_EQ(repository->data().tasks[0].title, u"B");

    QCoro::waitFor(repository->refresh());
    const QStringList sent = requestsTo(u"/api/tasks/t1"_qs);
    ASSERT_FALSE(sent.isEmpty());
    EXPECT_TRUE(sent.last().contains(u"\"B\"")) << sent.join(u" | ").toStdString();
    ASSERT_TRUE(serverTask(u"t1"_qs));
    EXPECT_EQ(serverTask(u"t1"_qs)->title, u"B");
    EXPECT_EQ(repository->data().tasks[0].title, u"B");
    EXPECT_TRUE(repository->pending().isEmpty());
}

class SuccessiveEdits : public SyncReliability, public ::testing::WithParamInterface<std::chrono::milliseconds> {};

// Fifty edits of one field made at once, under scripted errors and delays, end on the last one on
// both sides, whether a new write retries the failed queue at once or waits behind it.
TEST_P(SuccessiveEdits, OfOneFieldUnderFaultsEndOnTheLast)
{
    repository->setRetryPause(GetParam());
    std::mt19937 random(20261226);
    for (int n = 0; n < 15; ++n) {
        if (random() % 2)
            server.failNext(1, 500, R"({"error":"boom"})", u"/api/tasks/t1"_qs);
        else
            server.delayNext(1, int(random() % 200), u"/api/tasks/t1"_qs);
    }
    std::vector<QCoro::Task<>> edits;
    for (int n = 1; n <= 50; ++n) {
        edits.push_back(repository->updateTask(u"t1"_qs, titled(u"第"_qs + QString::number(n) + u"版"_qs)));
        if (n % 7 == 0)
            settle(20ms);
    }
    for (QCoro::Task<> &edit : edits)
        QCoro::waitFor(std::move(edit));
    server.clearFaults();
    QCoro::waitFor(repository->refresh());

    EXPECT_TRUE(repository->pending().isEmpty());
    ASSERT_TRUE(serverTask(u"t1"_qs));
    EXPECT_EQ(serverTask(u"t1"_qs)->title, u"第50版");
    EXPECT_EQ(repository->data().tasks[0].title, u"第50版");
}

INSTANTIATE_TEST_SUITE_P(, SuccessiveEdits, ::testing::Values(0ms, Repository::defaultRetryPause));

// A new task retitled while its create is on its way: the retitle waits for the server's id and
// reaches that record, so the pull after the create does not undo it.
TEST_F(SyncReliability, ANewTaskRetitledWhileItsCreateIsOnItsWayEndsRetitled)
{
    server.delayNext(1, 300, u"/api/tasks"_qs);
    QCoro::Task<> create = repository->createTask(taskTitled(u"买菜"_qs));
    settle(50ms);
    const TodoTask created = repository->data().tasks.last();
    ASSERT_TRUE(created.id.isEmpty());
    QCoro::Task<> retitle = repository->updateTask(created, titled(u"买菜和水果"_qs));
    EXPECT_EQ(repository->data().tasks.last().title, u"买菜和水果"); // at once, on the device
    QCoro::waitFor(std::move(create));
    QCoro::waitFor(std::move(retitle));
    QCoro::waitFor(repository->refresh());

    QStringList serverTitles;
    for (const TodoTask &task : serverData().tasks)
        serverTitles.append(task.title);
    EXPECT_EQ(serverTitles, (QStringList{u"交房租"_qs, u"买牛奶"_qs, u"买菜和水果"_qs}));
    ASSERT_EQ(repository->data().tasks.size(), 3);
    EXPECT_EQ(repository->data().tasks.last().title, u"买菜和水果");
    EXPECT_FALSE(repository->data().tasks.last().id.isEmpty());
}

// Deleted while its create is on its way: the deletion follows the create to the server's id.
TEST_F(SyncReliability, ANewTaskDeletedWhileItsCreateIsOnItsWayIsGoneOnBothSides)
{
    server.delayNext(1, 300, u"/api/tasks"_qs);
    QCoro::Task<> create = repository->createTask(taskTitled(u"买菜"_qs));
    settle(50ms);
    QCoro::Task<> remove = repository->deleteTask(repository->data().tasks.last());
    QCoro::waitFor(std::move(create));
    QCoro::waitFor(std::move(remove));
    QCoro::waitFor(repository->refresh());
    EXPECT_EQ(serverData().tasks.size(), 2);
    EXPECT_EQ(repository->data().tasks.size(), 2);
}

// A run of edits against a server that hangs: the first waits for the timeout, the others queue
// behind it at once rather than waiting a timeout each.
TEST_F(SyncReliability, EditsBehindAHeadThatJustFailedQueueAtOnce)
{
    // Every request stalls past the client's timeout, and the server then drops it unapplied.
    server.delayNext(10, 3000);
    server.dropNext(10);
    QElapsedTimer elapsed;
    elapsed.start();
    for (const char *title : {"一", "二", "三", "四", "五"})
        QCoro::waitFor(repository->updateTask(u"t2"_qs, titled(QString::fromUtf8(title))));
    // Waiting a timeout each would take five; the margin leaves room for a loaded machine.
    EXPECT_LT(elapsed.elapsed(), 4 * client.timeout().count());
    EXPECT_EQ(repository->pending().count(), 5);
    EXPECT_EQ(requestsTo(u"/api/tasks/t2"_qs).size(), 1);
    ASSERT_FALSE(states.isEmpty());
    EXPECT_EQ(states.last().kind, Repository::SyncState::Kind::Failed);

    server.clearFaults();
    settle(3000ms); // the stalled request is dropped by the server, never applied
    QCoro::waitFor(repository->refresh());
    EXPECT_EQ(serverTask(u"t2"_qs)->title, u"五");
    EXPECT_TRUE(repository->pending().isEmpty());
}

// ---- answers lost after the server applied the write ----

struct RepeatCase {
    const char *path;
    std::function<QCoro::Task<>(Repository &)> write;
    std::function<bool(const LumoraData &)> applied;
};

class RepeatAfterApplying : public SyncReliability, public ::testing::WithParamInterface<RepeatCase> {};

// Qt sends the write again on a new connection; the answer to the repeat says the server already
// holds it, which the first send takes as done.
TEST_P(RepeatAfterApplying, EndsIdleAndClean)
{
    server.dropNext(1, QString::fromLatin1(GetParam().path), DropMoment::AfterApplying);
    QCoro::waitFor(GetParam().write(*repository));
    EXPECT_EQ(states.last(), idle());
    EXPECT_FALSE(repository->dirty());
    EXPECT_TRUE(repository->pending().isEmpty());
    EXPECT_FALSE(repository->lastSyncError());
    EXPECT_TRUE(GetParam().applied(serverData()));
    EXPECT_EQ(server.requests().size(), 2); // the write and its repeat
}

INSTANTIATE_TEST_SUITE_P(
    , RepeatAfterApplying,
    ::testing::Values(RepeatCase{"/api/areas", [](Repository &r) { return r.createArea(u"工作"_qs, std::nullopt); },
                                 [](const LumoraData &d) { return d.areas.size() == 1 && d.areas[0].name == u"工作"; }},
                      RepeatCase{"/api/tasks/t1", [](Repository &r) { return r.deleteTask(u"t1"_qs); },
                                 [](const LumoraData &d) { return d.tasks.size() == 1; }}));

struct NumberedCreateCase {
    const char *name;
    int drops;  // dropped after applying: 1 is hidden by Qt's resend, 2 fails the call
    int lateMs; // applied this long after the client gave up (0: not stalled)
};

class NumberedCreateApplied : public SyncReliability, public ::testing::WithParamInterface<NumberedCreateCase> {};

// A create the server numbers whose outcome the device could not know (applied twice with one answer,
// applied without any answer, applied after the client gave up): after the next sync the server holds
// the record once, and the device knows it by the server's id.
TEST_P(NumberedCreateApplied, LeavesOneRecordAfterTheNextSync)
{
    const NumberedCreateCase c = GetParam();
    if (c.drops > 0)
        server.dropNext(c.drops, u"/api/tasks"_qs, DropMoment::AfterApplying);
    if (c.lateMs > 0)
        server.delayNext(1, c.lateMs, u"/api/tasks"_qs);
    QCoro::waitFor(repository->createTask(taskTitled(u"买菜"_qs)));
    if (c.lateMs > 0)
        settle(std::chrono::milliseconds(c.lateMs));
    server.clearFaults();
    QCoro::waitFor(repository->refresh());

    int held = 0;
    QString heldId;
    for (const TodoTask &task : serverData().tasks) {
        if (task.title == u"买菜") {
            ++held;
            heldId = task.id;
        }
    }
    EXPECT_EQ(held, 1);
    EXPECT_TRUE(repository->pending().isEmpty());
    ASSERT_EQ(repository->data().tasks.size(), 3);
    EXPECT_EQ(repository->data().tasks.last().id, heldId);
}

INSTANTIATE_TEST_SUITE_P(, NumberedCreateApplied,
                         ::testing::Values(NumberedCreateCase{"resent", 1, 0}, NumberedCreateCase{"bothDropped", 2, 0},
                                           NumberedCreateCase{"late", 0, 1500}),
                         [](const auto &info) { return std::string(info.param.name); });

// ---- records the server has not numbered yet ----

enum class CreateFault { ServerError, ServerAway };

struct UnnumberedChange {
    const char *name;
    std::function<QCoro::Task<>(Repository &, TodoTask)> change;
    std::optional<QString> title; // of the task both sides hold after the sync; none when it is gone
    bool finished = false;
    bool waitsInQueue = true; // a deletion of a create that never left needs no write at all
};

const UnnumberedChange unnumberedChanges[] = {
    {"finished", [](Repository &r, TodoTask t) { return r.toggleTaskCompleted(std::move(t)); }, u"买菜"_qs, true},
    {"retitled", [](Repository &r, TodoTask t) { return r.updateTask(std::move(t), titled(u"买菜和水果"_qs)); },
     u"买菜和水果"_qs},
    {"finishedThenRetitled",
     [](Repository &r, TodoTask t) -> QCoro::Task<> {
         co_await r.toggleTaskCompleted(t);
         co_await r.updateTask(r.data().tasks.last(), titled(u"买菜和水果"_qs));
     },
     u"买菜和水果"_qs, true},
    {"deleted", [](Repository &r, TodoTask t) { return r.deleteTask(std::move(t)); }, std::nullopt, false, false},
};

class UnnumberedTaskChanged : public SyncReliability,
                              public ::testing::WithParamInterface<std::tuple<CreateFault, UnnumberedChange>> {};

// The task's create failed (an error of the server, or no server at all) and waits in the queue when the
// user changes the task: the change rides in the create or waits behind it, the banner keeps the failure
// and its "重试" meanwhile, and after the next sync both sides hold the task as the user left it.
TEST_P(UnnumberedTaskChanged, EndsTheSameOnBothSidesAfterTheNextSync)
{
    const auto [fault, c] = GetParam();
    if (fault == CreateFault::ServerError)
        server.failNext(1, 500, R"({"error":"boom"})", u"/api/tasks"_qs);
    else
        server.stop();
    QCoro::waitFor(repository->createTask(taskTitled(u"买菜"_qs)));
    ASSERT_EQ(states.last().kind, Repository::SyncState::Kind::Failed);
    const Repository::SyncState failure = states.last();

    QCoro::waitFor(c.change(*repository, repository->data().tasks.last()));
    EXPECT_EQ(states.last(), c.waitsInQueue ? failure : idle());
    EXPECT_EQ(repository->pending().isEmpty(), !c.waitsInQueue);

    if (fault == CreateFault::ServerAway) {
        ASSERT_TRUE(server.restart());
    }
    QCoro::waitFor(repository->refresh());
    EXPECT_EQ(states.last(), idle());
    EXPECT_TRUE(repository->pending().isEmpty());
    const LumoraData held = serverData();
    ASSERT_EQ(held.tasks.size(), c.title ? 3 : 2);
    ASSERT_EQ(repository->data().tasks.size(), held.tasks.size());
    if (!c.title)
        return;
    for (const TodoTask &task : {held.tasks.last(), repository->data().tasks.last()}) {
        EXPECT_EQ(task.title, *c.title);
        EXPECT_EQ(task.completedAt.has_value(), c.finished);
        EXPECT_EQ(task.id, held.tasks.last().id);
    }
}

INSTANTIATE_TEST_SUITE_P(, UnnumberedTaskChanged,
                         ::testing::Combine(::testing::Values(CreateFault::ServerError, CreateFault::ServerAway),
                                            ::testing::ValuesIn(unnumberedChanges)),
                         [](const auto &info) {
                             return std::string(std::get<0>(info.param) == CreateFault::ServerError ? "serverError_"
                                                                                                    : "serverAway_") +
                                    std::get<1>(info.param).name;
                         });

class LostCreateAnswers : public SyncReliability, public ::testing::WithParamInterface<bool> {};

// A create whose answer was lost three times in a row: it stalled past the client's timeout and landed
// late, and its replay was applied and dropped, then applied again by Qt's resend. Every send whose
// outcome was unknown counts: after the next sync one record is left, and a deletion, made before that
// sync (GetParam()) or after it, reaches every copy.
TEST_P(LostCreateAnswers, LeaveOneRecordAndADeletionLeavesNone)
{
    const auto copies = [this] {
        int count = 0;
        for (const TodoTask &task : serverData().tasks)
            count += task.title == u"买菜";
        return count;
    };
    server.delayNext(1, 3000, u"/api/tasks"_qs);
    QCoro::waitFor(repository->createTask(taskTitled(u"买菜"_qs)));
    server.dropNext(devserver::clientAttemptsPerRequest, u"/api/tasks"_qs, DropMoment::AfterApplying);
    QCoro::waitFor(repository->refresh());
    ASSERT_TRUE(eventually([&] { return copies() == 3; })); // the stalled create lands too
    ASSERT_EQ(repository->pending().count(), 1);

    if (GetParam()) {
        QCoro::waitFor(repository->deleteTask(repository->data().tasks.last()));
        QCoro::waitFor(repository->refresh());
    } else {
        QCoro::waitFor(repository->refresh());
        EXPECT_EQ(copies(), 1);
        ASSERT_EQ(repository->data().tasks.size(), 3);
        const TodoTask kept = repository->data().tasks.last();
        ASSERT_TRUE(serverTask(kept.id));
        EXPECT_EQ(serverTask(kept.id)->title, u"买菜");
        QCoro::waitFor(repository->deleteTask(kept.id));
    }
    EXPECT_EQ(copies(), 0);
    EXPECT_EQ(serverData().tasks.size(), 2);
    EXPECT_EQ(repository->data().tasks.size(), 2);
    EXPECT_TRUE(repository->pending().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(, LostCreateAnswers, ::testing::Bool(),
                         [](const auto &info) { return info.param ? "deletedBeforeTheSync" : "deletedAfterIt"; });

// Applied twice and answered never; at the next sync the repeat's deletion fails once. It waits in the
// queue like any write, and the copy is gone once the queue has been sent.
TEST_F(SyncReliability, ARepeatWhoseDeletionFailedIsDeletedAgain)
{
    server.dropNext(devserver::clientAttemptsPerRequest, u"/api/tasks"_qs, DropMoment::AfterApplying);
    QCoro::waitFor(repository->createTask(taskTitled(u"买菜"_qs)));
    ASSERT_EQ(serverData().tasks.size(), 4);
    server.failNext(1, 500, R"({"error":"boom"})", u"/api/tasks/"_qs);
    QCoro::waitFor(repository->refresh());
    int deletions = 0;
    for (const devserver::RecordedRequest &request : server.requests())
        deletions += request.method == "DELETE";
    EXPECT_EQ(deletions, 2);
    EXPECT_EQ(serverData().tasks.size(), 3);
    EXPECT_EQ(repository->data().tasks.size(), 3);
    EXPECT_TRUE(repository->pending().isEmpty());
}

// An update of a record that is gone stays a failure the user sees.
TEST_F(SyncReliability, AnUpdateOfAGoneRecordStaysAFailure)
{
    QCoro::waitFor(repository->updateTask(u"t_gone"_qs, titled(u"x"_qs)));
    ASSERT_FALSE(states.isEmpty());
    EXPECT_EQ(states.last().kind, Repository::SyncState::Kind::Failed);
    EXPECT_TRUE(states.last().message.contains(u"404"));
}

// ---- bounded answers ----

TEST_F(SyncReliability, AnAnswerThatNeverEndsFailsAtTheDeadline)
{
    client.setDeadline(1000ms);
    server.streamNext(1, 8000, u"/api/data"_qs);
    QElapsedTimer elapsed;
    elapsed.start();
    const APIError error = awaitAPIError(client.rawData(u"/api/data"_qs));
    EXPECT_LT(elapsed.elapsed(), 5000);
    EXPECT_TRUE(error.message().contains(u"1 秒内未完成")) << qPrintable(error.message());
    EXPECT_TRUE(error.message().startsWith(u"网络不可达（已尝试：")) << qPrintable(error.message());
}

TEST_F(SyncReliability, AnAnswerPastTheSizeCapIsRefusedAsItArrives)
{
    client.setMaxAnswerBytes(2 * 1024 * 1024);
    server.streamNext(1, 8000, u"/api/data"_qs);
    QElapsedTimer elapsed;
    elapsed.start();
    const APIError error = awaitAPIError(client.rawData(u"/api/data"_qs));
    EXPECT_LT(elapsed.elapsed(), 5000);
    EXPECT_TRUE(error.message().contains(u"回应过大（超过 2 MB）")) << qPrintable(error.message());
}

// ---- the whole-document push ----

// The ledger changed a balance on the server and the pull after it failed: the budget push must not
// put the device's older balance back.
TEST_F(SyncReliability, ABudgetSaveAfterAFailedPullKeepsTheServersBalances)
{
    QByteArray changed = serverDocument;
    changed.replace(R"("balance": 100)", R"("balance": 260)");
    server.setDocument(changed);
    server.failNext(1, 500, R"({"error":"boom"})", u"/api/data"_qs);
    QCoro::waitFor(repository->refresh());
    ASSERT_EQ(repository->data().accounts[0].balance, 100);

    Budget budget;
    budget.id = u"b_1"_qs;
    budget.amount = 800;
    budget.year = 2026;
    budget.month = 12;
    QCoro::waitFor(repository->saveBudgets({budget}));
    EXPECT_EQ(states.last(), idle());
    const LumoraData held = serverData();
    ASSERT_EQ(held.accounts.size(), 1);
    EXPECT_EQ(held.accounts[0].balance, 260);
    ASSERT_EQ(held.budgets.size(), 1);
    EXPECT_EQ(held.budgets[0].amount, 800);
    EXPECT_EQ(held.tasks.size(), 2);
}

// ---- a damaged queue in the snapshot ----

class DamagedPending : public SyncReliability, public ::testing::WithParamInterface<const char *> {};

TEST_P(DamagedPending, IsKeptAsideReportedAndNeverReplayed)
{
    const QByteArray text =
        R"({"data":{"tasks":[{"id":"t1","title":"本机的"}]},"dirty":true,"pending":)" + QByteArray(GetParam()) + "}";
    repository.reset();
    {
        QFile file(cache().filePath());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    }
    repository = makeRepository();
    QFile aside(cache().filePath() + u".unreadable"_qs);
    ASSERT_TRUE(aside.open(QIODevice::ReadOnly));
    EXPECT_EQ(aside.readAll(), text);
    ASSERT_TRUE(repository->snapshotProblem());
    EXPECT_TRUE(repository->snapshotProblem()->contains(u"lumora-snapshot.json.unreadable"))
        << qPrintable(*repository->snapshotProblem());
    EXPECT_EQ(repository->lastSyncError(), repository->snapshotProblem());
    EXPECT_TRUE(repository->pending().isEmpty());

    QCoro::waitFor(repository->refresh());
    for (const devserver::RecordedRequest &request : server.requests())
        EXPECT_EQ(request.method, "GET") << request.path.toStdString();
    EXPECT_EQ(serverTask(u"t1"_qs)->title, u"交房租");
}

INSTANTIATE_TEST_SUITE_P(, DamagedPending,
                         ::testing::Values(R"("x")", R"({"operations":5})",
                                           R"({"operations":[{"method":"PUT","path":5,"body":{"title":"x"}}]})",
                                           R"({"operations":[{"method":"PUT","body":{"title":"x"}}]})"));

} // namespace
