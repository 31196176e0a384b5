// The synced edits: local change, request and body of each, and the records the server numbers.
#include "SyncTestSupport.h"

#include "support/AwaitTask.h"
#include "sync/SyncFailure.h"

#include <QRegularExpression>

using namespace lumora;
using namespace lumora::testing;
using Transport = ScriptedTransport;

namespace {

// Each test starts with a fresh repository from SetUp, edits it through run(), then compares the
// local data, the recorded requests and, where it matters, the reported states and the queue.
class EditsTest : public RepositoryTest {
protected:
    void SetUp() override { repository = makeRepository(); }

    // Hands out a reference, so a check made after a later edit sees the new state; copy the list
    // first to compare before and after.
    const LumoraData &data() const { return repository->data(); }
    // Needs at least one recorded request, since last() on an empty list is undefined. It reads
    // the newest request, so check one edit's body before running the next.
    QString lastBody() const { return jsonText(transport.requests.last().body); }

    std::unique_ptr<Repository> repository;
};

LumoraData documentWith(QList<TodoTask> tasks)
{
    LumoraData data;
    data.tasks = std::move(tasks);
    return data;
}

TEST_F(EditsTest, NewAreaTakesTheNextOrderAndTheDefaultColour)
{
    // The archived area still counts towards the order: three areas are held, so the new one must
    // get 3, where counting the two open ones would give 2.
    LumoraData start;
    start.areas = {withId<Area>(u"a_1"_qs), withId<Area>(u"a_2"_qs), withId<Area>(u"a_3"_qs)};
    start.areas[1].archived = true;
    repository->adopt(start);
    run(repository->createArea(u"四"_qs, std::nullopt));

    ASSERT_EQ(data().areas.size(), 4);
    const Area &area = data().areas.last();
    // The id is made on the device and differs from run to run, so its shape is matched here. The
    // body below is then built from area.id, which proves that the server is sent the very id the
    // local record carries.
    EXPECT_TRUE(QRegularExpression(u"^a_[0-9A-F]{8}$"_qs).match(area.id).hasMatch()) << area.id.toStdString();
    EXPECT_EQ(area.order, 3);
    EXPECT_EQ(area.color, u"#E8BCC8");
    EXPECT_FALSE(area.archived);
    EXPECT_TRUE(area.createdAt);
    EXPECT_EQ(transport.summaries(), QStringList{u"POST /api/areas"_qs});
    EXPECT_EQ(lastBody(), uR"({"color":"#E8BCC8","id":")" + area.id + uR"(","name":"四"})");
}

TEST_F(EditsTest, NewProjectWithoutAreaSendsNoAreaKey)
{
    run(repository->createProject(u"装修"_qs, std::nullopt, u"parallel"_qs));
    // The reference points into the project list, which the second create changes. Read nothing
    // through it after that call; the last check fetches last() anew for this reason.
    const Project &project = data().projects.last();
    EXPECT_TRUE(project.id.startsWith(u"p_"));
    EXPECT_EQ(project.notes, QString());
    EXPECT_FALSE(project.due);
    EXPECT_FALSE(project.areaId);
    // The whole text is compared, so an areaId key sent as null would fail here just as one with a
    // value would.
    EXPECT_EQ(lastBody(), uR"({"color":"#5AD8A6","id":")" + project.id + uR"(","kind":"parallel","name":"装修"})");
    run(repository->createProject(u"厨房"_qs, u"a_1"_qs, u"sequential"_qs));
    EXPECT_TRUE(lastBody().contains(uR"("areaId":"a_1")"));
    // Orders count from zero: one project was there already, so the second gets 1.
    EXPECT_EQ(data().projects.last().order, 1);
}

// The default from the test above, #5AD8A6, must give way to the caller's colour both in the local
// record and in the body.
TEST_F(EditsTest, NewProjectKeepsAGivenColour)
{
    run(repository->createProject(u"装修"_qs, std::nullopt, u"parallel"_qs, u"#B6D2DE"_qs));
    const Project &project = data().projects.last();
    EXPECT_EQ(project.color, u"#B6D2DE");
    EXPECT_EQ(lastBody(), uR"({"color":"#B6D2DE","id":")" + project.id + uR"(","kind":"parallel","name":"装修"})");
}

TEST_F(EditsTest, DeletingAnAreaOrAProjectDetachesWhatItHeld)
{
    // Builds a chain of area a_1, project p_1 and task t1, so that each delete can be seen to
    // loosen the link next to it and no other.
    LumoraData start;
    start.areas = {withId<Area>(u"a_1"_qs)};
    start.projects = {withId<Project>(u"p_1"_qs)};
    start.projects[0].areaId = u"a_1"_qs;
    start.tasks = {taskTitled(u"刷墙"_qs, u"t1"_qs)};
    start.tasks[0].projectId = u"p_1"_qs;
    repository->adopt(start);

    run(repository->deleteArea(u"a_1"_qs));
    EXPECT_TRUE(data().areas.isEmpty());
    ASSERT_EQ(data().projects.size(), 1);
    EXPECT_FALSE(data().projects[0].areaId);
    // Removing the area clears the project's areaId but leaves the project's own tasks alone.
    EXPECT_EQ(data().tasks[0].projectId, u"p_1");

    run(repository->deleteProject(u"p_1"_qs));
    EXPECT_TRUE(data().projects.isEmpty());
    ASSERT_EQ(data().tasks.size(), 1);
    EXPECT_FALSE(data().tasks[0].projectId);
    // One DELETE goes out per edit. The detaching is done locally, and no PUT for the project or
    // the task follows.
    EXPECT_EQ(transport.summaries(), (QStringList{u"DELETE /api/areas/a_1"_qs, u"DELETE /api/projects/p_1"_qs}));
}

TEST_F(EditsTest, ToggleCompletesOrReopens)
{
    TodoTask done = taskTitled(u"已完成"_qs, u"t2"_qs);
    done.completedAt = u"2026-01-01T00:00:00.000Z"_qs;
    repository->adopt(documentWith({taskTitled(u"未完成"_qs, u"t1"_qs), done}));

    run(repository->toggleTaskCompleted(u"t1"_qs));
    ASSERT_TRUE(data().tasks[0].completedAt);
    // The time is UTC with exactly three digits of milliseconds, the same form as the stored value
    // given to t2 above.
    EXPECT_TRUE(QRegularExpression(u"^\\d{4}-\\d\\d-\\d\\dT\\d\\d:\\d\\d:\\d\\d\\.\\d{3}Z$"_qs)
                    .match(*data().tasks[0].completedAt)
                    .hasMatch());
    EXPECT_EQ(lastBody(), uR"({"completedAt":")" + *data().tasks[0].completedAt + uR"("})");

    run(repository->toggleTaskCompleted(u"t2"_qs));
    EXPECT_FALSE(data().tasks[1].completedAt);
    // Reopening has to send an explicit null; a body without the key would not tell the server to
    // clear the time.
    EXPECT_EQ(lastBody(), uR"({"completedAt":null})");

    // No local task has the id t9, so the list must stay as it was, yet the request still goes
    // out. With no completion to take back, the toggle counts as completing and sends a time.
    const QList<TodoTask> before = data().tasks;
    run(repository->toggleTaskCompleted(u"t9"_qs));
    EXPECT_EQ(data().tasks, before);
    EXPECT_EQ(transport.requests.last().summary(), u"PUT /api/tasks/t9");
    EXPECT_TRUE(lastBody().startsWith(uR"({"completedAt":"20)"));
}

// An edit that matches no local task changes no task, but it still stamps meta.updatedAt and sends
// its PUT, so the server can apply it to a record this device does not hold.
TEST_F(EditsTest, UpdateOfAnUnknownTaskOnlyStampsTheDocument)
{
    repository->adopt(documentWith({taskTitled(u"a"_qs, u"t1"_qs)}));
    run(repository->updateTask(u"t9"_qs, object(R"({"title":"b"})")));
    EXPECT_EQ(data().tasks[0].title, u"a");
    ASSERT_TRUE(data().meta && data().meta->updatedAt);
    EXPECT_EQ(transport.summaries(), QStringList{u"PUT /api/tasks/t9"_qs});
    EXPECT_EQ(lastBody(), uR"({"title":"b"})");
}

TEST_F(EditsTest, LedgerCreatesPlaceTheirRecords)
{
    // The transaction and the budget refer to c_2 before that category exists, so the delete
    // further down has references it could wrongly clear.
    LumoraData start;
    start.transactions = {withId<LedgerTransaction>(u"x1"_qs)};
    start.transactions[0].categoryId = u"c_2"_qs;
    start.categories = {withId<FinanceCategory>(u"c_1"_qs)};
    start.accounts = {withId<Account>(u"a_1"_qs)};
    start.budgets = {withId<Budget>(u"b_1"_qs)};
    start.budgets[0].categoryId = u"c_2"_qs;
    repository->adopt(start);

    LedgerTransaction entry;
    entry.id = u"x2"_qs;
    run(repository->createTransaction(entry));
    run(repository->createCategory(withId<FinanceCategory>(u"c_2"_qs)));
    run(repository->createAccount(withId<Account>(u"a_2"_qs)));
    // A new transaction goes to the front of its list, while categories and accounts are added at
    // the end.
    EXPECT_EQ(data().transactions[0].id, u"x2");
    EXPECT_EQ(data().categories.last().id, u"c_2");
    EXPECT_EQ(data().accounts.last().id, u"a_2");

    run(repository->deleteCategory(u"c_2"_qs));
    EXPECT_EQ(data().categories.size(), 1);
    // Index 1 is the old x1, pushed back by x2. Unlike deleting an area or a project, deleting a
    // category leaves the categoryId of its transactions and budgets in place.
    EXPECT_EQ(data().transactions[1].categoryId, u"c_2");
    EXPECT_EQ(data().budgets[0].categoryId, u"c_2");
    EXPECT_EQ(transport.summaries(),
              (QStringList{u"POST /api/finance/transactions"_qs, u"POST /api/finance/categories"_qs,
                           u"POST /api/finance/accounts"_qs, u"DELETE /api/finance/categories/c_2"_qs}));
}

// The device's copy of the other lists may be older than the server's: only its budgets are pushed,
// onto the server's document as it is when the push leaves.
TEST_F(EditsTest, SavingBudgetsPushesTheServersDocumentWithTheDevicesBudgets)
{
    LumoraData start;
    start.budgets = {withId<Budget>(u"b_1"_qs)};
    start.tasks = {taskTitled(u"x"_qs, u"t1"_qs)};
    start.accounts = {withId<Account>(u"acc_1"_qs)};
    repository->adopt(start);
    // The server's copy differs from the device's on purpose: it has a second task, t2, and a
    // balance of 250, neither of which the device knows. Both must survive the push.
    transport.document = R"({"tasks":[{"id":"t1","title":"x"},{"id":"t2","title":"别处加的"}],
                             "accounts":[{"id":"acc_1","name":"钱包","balance":250}],"budgets":[{"id":"b_1"}]})";
    run(repository->saveBudgets({}));
    EXPECT_TRUE(data().budgets.isEmpty());
    ASSERT_EQ(transport.summaries(), (QStringList{u"GET /api/data"_qs, u"POST /api/data"_qs}));
    const JSONValue::Object &body = *transport.requests.last().body->object();
    EXPECT_EQ(jsonText(body.value(u"budgets"_qs)), u"[]");
    // Two tasks prove that the list came from the server, as the device holds just t1.
    EXPECT_EQ(body.value(u"tasks"_qs).array()->size(), 2);
    EXPECT_EQ(jsonText(body.value(u"accounts"_qs).array()->at(0).object()->value(u"balance"_qs)), u"250");
    // The server's document had no meta, so the push must not bring one in from the device.
    EXPECT_FALSE(body.contains(u"meta"_qs));
}

// Without the server's document there is nothing to push the budgets onto: the push waits in the queue.
TEST_F(EditsTest, ABudgetSaveWhoseReadFailsStaysQueued)
{
    // The save reads the server's document first, so the 503 meets that GET and the POST does not
    // leave.
    transport.then(Transport::status(503, u"忙"_qs));
    run(repository->saveBudgets({withId<Budget>(u"b_1"_qs)}));
    EXPECT_EQ(transport.summaries(), QStringList{u"GET /api/data"_qs});
    ASSERT_EQ(repository->pending().count(), 1);
    EXPECT_EQ(repository->pending().operations()[0].summary(), u"POST /api/data");
    EXPECT_EQ(states.last(), failed(u"/api/data 请求失败：503 忙"_qs));
}

TEST_F(EditsTest, BudgetSavesOfflineQueueOnePushPerDifferentList)
{
    QList<Budget> first{withId<Budget>(u"b_1"_qs)};
    first[0].amount = 100;
    QList<Budget> second = first;
    second[0].amount = 200;
    // One failure for each save: the first save fails on its own read, the later two on the read
    // of the push at the head of the queue.
    for (int i = 0; i < 3; ++i)
        transport.then(Transport::unreachable());
    run(repository->saveBudgets(first));
    run(repository->saveBudgets(first));
    run(repository->saveBudgets(second));
    // Saving the first list again equals the newest queued push and adds nothing; the second list
    // differs in its amount and gets a push of its own.
    ASSERT_EQ(repository->pending().count(), 2);
    EXPECT_EQ(repository->pending().operations()[0].summary(), u"POST /api/data");

    transport.requests.clear();
    run(repository->refresh());
    // Each queued push reads the server's document anew before it posts, and the last GET is the
    // pull. That puts the two posts at index 1 and 3, in the order in which they were saved.
    ASSERT_EQ(transport.summaries(), (QStringList{u"GET /api/data"_qs, u"POST /api/data"_qs, u"GET /api/data"_qs,
                                                  u"POST /api/data"_qs, u"GET /api/data"_qs}));
    EXPECT_TRUE(jsonText(transport.requests[1].body).contains(uR"("amount":100)"));
    EXPECT_TRUE(jsonText(transport.requests[3].body).contains(uR"("amount":200)"));
}

// The 401 meets the read that precedes the push. The budget stays in the local data, the push
// stays queued, and the sign-out is signalled once.
TEST_F(EditsTest, BudgetSaveRefusedWithTheWrongPasswordWaitsForTheNextSignIn)
{
    transport.then(Transport::status(401, u"no"_qs));
    run(repository->saveBudgets({withId<Budget>(u"b_1"_qs)}));
    EXPECT_EQ(data().budgets.size(), 1);
    ASSERT_EQ(repository->pending().count(), 1);
    EXPECT_EQ(repository->pending().operations()[0].summary(), u"POST /api/data");
    EXPECT_EQ(unauthorized, 1);
}

// A document whose server copy held an unreadable list must never overwrite the server's lists.
TEST_F(EditsTest, WholePushOfAnIncompletelyReadDocumentIsRefused)
{
    // The 5 among the tasks is no task object, which makes the list count as rejected although t1
    // beside it is readable.
    transport.document = R"({"tasks":[{"id":"t1","title":"a"},5],"areas":[{"id":"a_1"}]})";
    run(repository->refresh());
    ASSERT_TRUE(data().rejectedList);
    transport.requests.clear();
    states.clear();

    run(repository->saveBudgets({withId<Budget>(u"b_1"_qs)}));
    EXPECT_EQ(transport.summaries(), QStringList{u"GET /api/data"_qs}); // read, never pushed
    // Queueing the push would be no help, so the refusal is reported and nothing waits; the budget
    // is still kept locally.
    EXPECT_TRUE(repository->pending().isEmpty());
    EXPECT_EQ(states, (QList{syncing(), failed(pushRefusedText())}));
    EXPECT_EQ(data().budgets.size(), 1);
    // The repository comes in as a parameter, not as a capture: a coroutine copies its parameters
    // into its own frame, while captures live in the closure object and end with it.
    EXPECT_THROW(awaitTask([](Repository &r) -> QCoro::Task<bool> {
                     co_await r.pushAll();
                     co_return true;
                 }(*repository)),
                 SyncError);
    EXPECT_EQ(transport.summaries(), (QStringList{u"GET /api/data"_qs, u"GET /api/data"_qs}));
    // A restart must not forget it either.
    EXPECT_TRUE(Repository(transport, cache()).data().rejectedList);
}

// ---- records that the server numbers ----

TEST_F(EditsTest, CreatedTaskTakesTheIdFromTheAnswer)
{
    transport.then(Transport::answer(R"({"id":"t9","title":"买菜"})"));
    run(repository->createTask(taskTitled(u"买菜"_qs)));
    // The record made locally has no id yet. The answer must fill in that same record, so the list
    // holds one task and no second copy, and no pull is needed.
    ASSERT_EQ(data().tasks.size(), 1);
    EXPECT_EQ(data().tasks[0].id, u"t9");
    EXPECT_EQ(transport.summaries(), QStringList{u"POST /api/tasks"_qs});
    EXPECT_EQ(states, (QList{syncing(), idle()}));
}

TEST_F(EditsTest, CreatedEntryWithoutIdInTheAnswerIsPulledOnce)
{
    // The answer names no id, so the repository has to pull the document to learn it. The pull
    // belongs to the create: it adds no report of its own.
    transport.then(Transport::answer("{}"));
    transport.document = R"({"transactions":[{"id":"x9","amount":12}]})";
    LedgerTransaction entry;
    entry.amount = 12;
    run(repository->createTransaction(entry));
    EXPECT_EQ(transport.summaries(), (QStringList{u"POST /api/finance/transactions"_qs, u"GET /api/data"_qs}));
    ASSERT_EQ(data().transactions.size(), 1);
    EXPECT_EQ(data().transactions[0].id, u"x9");
    EXPECT_EQ(states, (QList{syncing(), idle()}));
}

TEST_F(EditsTest, ReplayedCreateTakesTheIdFromTheAnswer)
{
    transport.then(Transport::unreachable());
    run(repository->createTask(taskTitled(u"买菜"_qs)));
    // The second edit sends the queued create first, so this answer goes to that POST and numbers
    // the local task before the PUT for t1 leaves.
    transport.then(Transport::answer(R"({"id":"t9"})"));
    run(repository->updateTask(u"t1"_qs, object(R"({"title":"x"})")));
    EXPECT_EQ(data().tasks[0].id, u"t9");
    EXPECT_EQ(transport.summaries(),
              (QStringList{u"POST /api/tasks"_qs, u"POST /api/tasks"_qs, u"PUT /api/tasks/t1"_qs}));
}

TEST_F(EditsTest, WritesToAnEmptyIdAreNeitherSentNorQueued)
{
    // Both tasks have the empty id, so an edit by id alone lands on the first one and leaves the
    // second untouched.
    repository->adopt(documentWith({taskTitled(u"a"_qs), taskTitled(u"b"_qs)}));
    run(repository->updateTask(QString(), object(R"({"title":"c"})")));
    run(repository->toggleTaskCompleted(QString()));
    EXPECT_EQ(data().tasks[0].title, u"c");
    EXPECT_TRUE(data().tasks[0].completedAt);
    EXPECT_EQ(data().tasks[1].title, u"b");
    EXPECT_TRUE(transport.requests.isEmpty());
    EXPECT_TRUE(repository->pending().isEmpty());
    // The edits exist on this device alone, with no request and no queue entry to carry them, so
    // the document has to stay marked as dirty.
    EXPECT_TRUE(repository->dirty());
    EXPECT_EQ(states, (QList{syncing(), failed(unsyncedRecordText()), syncing(), failed(unsyncedRecordText())}));
}

// In a URL, /api/tasks/.. resolves to /api/, so such an id cannot name a record. The local change
// is kept, but the write is reported as failed instead of being sent or queued.
TEST_F(EditsTest, WritesToAnIdThatIsADotSegmentAreNeitherSentNorQueued)
{
    repository->adopt(documentWith({taskTitled(u"a"_qs, u".."_qs)}));
    run(repository->updateTask(u".."_qs, object(R"({"title":"c"})")));
    EXPECT_EQ(data().tasks[0].title, u"c");
    EXPECT_TRUE(transport.requests.isEmpty());
    EXPECT_TRUE(repository->pending().isEmpty());
    EXPECT_EQ(states, (QList{syncing(), failed(unaddressableRecordText())}));
}

// Two tasks typed offline both carry the empty id until a pull; an edit must reach the one it names.
TEST_F(EditsTest, EditingAnUnnumberedTaskChangesThatTaskAndItsQueuedCreate)
{
    transport.then(Transport::unreachable());
    run(repository->createTask(taskTitled(u"a"_qs)));
    transport.then(Transport::unreachable());
    run(repository->createTask(taskTitled(u"b"_qs)));
    ASSERT_EQ(repository->pending().count(), 2);
    const Repository::SyncState unreachable = states.last();
    ASSERT_EQ(unreachable.kind, Repository::SyncState::Kind::Failed);
    transport.requests.clear();
    states.clear();

    // The record itself is passed because the empty id would match both tasks. The new title goes
    // into the queued create, so the queue needs no separate PUT.
    run(repository->updateTask(data().tasks[1], object(R"({"title":"c"})")));
    EXPECT_EQ(data().tasks[0].title, u"a");
    EXPECT_EQ(data().tasks[1].title, u"c");
    EXPECT_TRUE(transport.requests.isEmpty());
    // The queue still holds the failed writes: the failure stays up.
    EXPECT_EQ(states, (QList{syncing(), unreachable}));

    // A completion is no part of a create: it waits behind it, for the id the server gives.
    run(repository->toggleTaskCompleted(data().tasks[1]));
    EXPECT_FALSE(data().tasks[0].completedAt);
    EXPECT_TRUE(data().tasks[1].completedAt);
    EXPECT_EQ(states.back(), unreachable);
    EXPECT_TRUE(transport.requests.isEmpty());

    // These answers number the two creates in turn. The waiting completion can then be addressed
    // to t_c, the id given to the second task, before the pull ends the refresh.
    transport.then(Transport::answer(R"({"id":"t_a"})"));
    transport.then(Transport::answer(R"({"id":"t_c"})"));
    run(repository->refresh());
    ASSERT_EQ(transport.summaries(), (QStringList{u"POST /api/tasks"_qs, u"POST /api/tasks"_qs,
                                                  u"PUT /api/tasks/t_c"_qs, u"GET /api/data"_qs}));
    EXPECT_TRUE(jsonText(transport.requests[0].body).contains(uR"("title":"a")"));
    EXPECT_TRUE(jsonText(transport.requests[1].body).contains(uR"("title":"c")"));
    EXPECT_TRUE(jsonText(transport.requests[2].body).contains(uR"("completedAt":")"));
}

TEST_F(EditsTest, EditingAnUnnumberedEntryChangesOnlyThatEntry)
{
    LedgerTransaction entry;
    entry.amount = 5;
    LedgerTransaction other = entry;
    other.amount = 7;
    transport.then(Transport::unreachable());
    run(repository->createTransaction(entry));
    transport.then(Transport::unreachable());
    run(repository->createTransaction(other));
    // The entry is found by its amount because a new one is not added at the end of the list. With
    // two entries, 1 - otherIndex is then the remaining one.
    const qsizetype otherIndex = data().transactions[0].amount == 7 ? 0 : 1;

    run(repository->updateTransaction(data().transactions[otherIndex], object(R"({"amount":9})")));
    EXPECT_EQ(data().transactions[otherIndex].amount, 9);
    EXPECT_EQ(data().transactions[1 - otherIndex].amount, 5);
    ASSERT_EQ(repository->pending().count(), 2);
    // The queue runs in the order of creation, whatever the order of the list, so the second
    // operation is the create of the entry that started with 7.
    EXPECT_TRUE(jsonText(repository->pending().operations()[1].body).contains(uR"("amount":9)"));
}

TEST_F(EditsTest, DeletingOneUnnumberedRecordKeepsTheOthers)
{
    // A copy is kept to name the record to delete, since its empty id is shared with the task
    // before it.
    const TodoTask second = taskTitled(u"b"_qs);
    repository->adopt(documentWith({taskTitled(u"a"_qs), second, taskTitled(u"c"_qs, u"t1"_qs)}));
    run(repository->deleteTask(second));
    ASSERT_EQ(data().tasks.size(), 2);
    EXPECT_EQ(data().tasks[0].title, u"a");
    // By now just "a" still has the empty id, so deleting by that id removes it and must leave t1.
    run(repository->deleteTask(QString()));
    ASSERT_EQ(data().tasks.size(), 1);
    EXPECT_EQ(data().tasks[0].id, u"t1");
    EXPECT_TRUE(transport.requests.isEmpty());

    LedgerTransaction entry;
    entry.amount = 5;
    LumoraData ledger;
    ledger.transactions = {LedgerTransaction(), entry};
    repository->adopt(ledger);
    run(repository->deleteTransaction(entry));
    ASSERT_EQ(data().transactions.size(), 1);
    // The entry left is the default one with amount 0; the one with 5 is gone although both have
    // the empty id.
    EXPECT_EQ(data().transactions[0].amount, 0);
}

TEST_F(EditsTest, DeletingAnUnsentRecordDropsItsQueuedCreate)
{
    transport.then(Transport::unreachable());
    const TodoTask task = taskTitled(u"买菜"_qs);
    run(repository->createTask(task));
    ASSERT_EQ(repository->pending().count(), 1);
    // The server has not taken this task, so dropping the queued create is enough. The queue
    // becomes empty both in memory and in the snapshot, no DELETE follows the one failed POST, and
    // the state returns to idle.
    run(repository->deleteTask(task));
    EXPECT_TRUE(data().tasks.isEmpty());
    EXPECT_TRUE(repository->pending().isEmpty());
    EXPECT_TRUE(stored()->pending.isEmpty());
    EXPECT_EQ(transport.requests.size(), 1);
    EXPECT_EQ(states.last(), idle());
}

} // namespace
