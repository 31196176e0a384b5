/*
 * Runs the task writers against a local development server and checks what goes over the wire,
 * what the app state then holds and which reminders are scheduled. A table covers the writers that
 * send one request for an existing task; separate tests cover toggling, creating, abandoned or
 * stateless calls and work done offline. A writer takes a task, a guarded pointer to the state and
 * the current time, and is awaited with QCoro::waitFor(). The fixture logs in first and then
 * clears the recorded traffic and notifications, so what a test finds there comes from its own
 * writes.
 */
#include "Features/Tasks/TasksTaskWriter.h"
#include "Features/Notifications/NotificationScheduler.h"
#include "support/RecordingNotificationCenter.h"
#include "support/TestApp.h"
#include "util/DateUtils.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gmock/gmock.h>

using namespace lumora;
using namespace lumora::test;

namespace {

// t1 is planned for 2099, ahead of the real clock used as now, so it earns a reminder at a
// rebuild. t2 has no time and gets one when a test plans it.
const QByteArray serverDocument = R"({
  "areas": [], "projects": [{"id": "p1", "name": "周报"}],
  "tasks": [{"id": "t1", "title": "写周报", "notes": "旧的", "projectId": "p1",
             "when": "2099-01-01T01:00:00.000Z", "tags": ["工作"]},
            {"id": "t2", "title": "买菜"}],
  "categories": [], "accounts": [], "transactions": [], "budgets": []
})";

using Writer = std::function<QCoro::Task<>(TodoTask, QPointer<AppState>, QDateTime)>;

// One row of the table: the writer has its new value already bound and still needs the task, the
// state and the time. The name becomes part of the test's name, so it must be unique and hold just
// letters, digits or underscores.
struct WriterCase {
    const char *name;
    Writer writer;
    QByteArray method;
    QString path;
    QByteArray body; // the JSON the server receives; empty for none
};

namespace W = TasksTaskWriter;

// The expected bodies hold the changed fields alone. A cleared optional value is sent as JSON
// null, while an empty text or list is sent as "" or []; leaving the key out would not tell the
// server to clear anything. A quadrant travels as two fields: q3 becomes low importance with high
// urgency.
const std::vector<WriterCase> writerCases = {
    {"SetTitleKeepsBlanks", [](auto t, auto s, auto n) { return W::setTitle(t, u"  新标题 "_qs, s, n); }, "PUT",
     u"/api/tasks/t1"_qs, R"({"title": "  新标题 "})"},
    {"SetNotesEmpty", [](auto t, auto s, auto n) { return W::setNotes(t, QString(), s, n); }, "PUT",
     u"/api/tasks/t1"_qs, R"({"notes": ""})"},
    {"SetProject", [](auto t, auto s, auto n) { return W::setProject(t, u"p2"_qs, s, n); }, "PUT", u"/api/tasks/t1"_qs,
     R"({"projectId": "p2"})"},
    {"SetNoProject", [](auto t, auto s, auto n) { return W::setProject(t, std::nullopt, s, n); }, "PUT",
     u"/api/tasks/t1"_qs, R"({"projectId": null})"},
    {"SetQuadrant", [](auto t, auto s, auto n) { return W::setQuadrant(t, Quadrant::q3, s, n); }, "PUT",
     u"/api/tasks/t1"_qs, R"({"importance": "low", "urgency": "high"})"},
    {"SetNoQuadrant", [](auto t, auto s, auto n) { return W::setQuadrant(t, std::nullopt, s, n); }, "PUT",
     u"/api/tasks/t1"_qs, R"({"importance": null, "urgency": null})"},
    {"SetWhen", [](auto t, auto s, auto n) { return W::setWhen(t, u"2099-02-03T04:05:00.000Z"_qs, s, n); }, "PUT",
     u"/api/tasks/t1"_qs, R"({"when": "2099-02-03T04:05:00.000Z"})"},
    {"ClearWhen", [](auto t, auto s, auto n) { return W::setWhen(t, std::nullopt, s, n); }, "PUT", u"/api/tasks/t1"_qs,
     R"({"when": null})"},
    {"SetDeadline", [](auto t, auto s, auto n) { return W::setDeadline(t, u"2099-03-01T00:00:00.000Z"_qs, s, n); },
     "PUT", u"/api/tasks/t1"_qs, R"({"deadline": "2099-03-01T00:00:00.000Z"})"},
    {"ClearDeadline", [](auto t, auto s, auto n) { return W::setDeadline(t, std::nullopt, s, n); }, "PUT",
     u"/api/tasks/t1"_qs, R"({"deadline": null})"},
    {"SetFlags", [](auto t, auto s, auto n) { return W::setFlags(t, true, false, false, s, n); }, "PUT",
     u"/api/tasks/t1"_qs, R"({"evening": true, "someday": false, "inToday": false})"},
    {"SetTags",
     [](auto t, auto s, auto n) {
         // The repeated tag must arrive twice and in this order; the writer neither sorts nor
         // removes duplicates.
         return W::setTags(t, {u"家"_qs, u"工作"_qs, u"家"_qs}, s, n);
     },
     "PUT", u"/api/tasks/t1"_qs, R"({"tags": ["家", "工作", "家"]})"},
    {"SetNoTags", [](auto t, auto s, auto n) { return W::setTags(t, {}, s, n); }, "PUT", u"/api/tasks/t1"_qs,
     R"({"tags": []})"},
    {"SetChecklist",
     [](auto t, auto s, auto n) {
         // The second item has no title and is still sent, so a line just added to the checklist
         // isn't dropped.
         return W::setChecklist(
             t, {ChecklistItem{u"c_1"_qs, u"带伞"_qs, true}, ChecklistItem{u"c_2"_qs, u""_qs, false}}, s, n);
     },
     "PUT", u"/api/tasks/t1"_qs,
     R"({"checklist": [{"id": "c_1", "title": "带伞", "completed": true},
                       {"id": "c_2", "title": "", "completed": false}]})"},
    {"SetNoChecklist", [](auto t, auto s, auto n) { return W::setChecklist(t, {}, s, n); }, "PUT", u"/api/tasks/t1"_qs,
     R"({"checklist": []})"},
    {"Delete", [](auto t, auto s, auto n) { return W::remove(t, s, n); }, "DELETE", u"/api/tasks/t1"_qs, {}},
};

class TaskWriterTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The document has to be on the server before the login that loads it, and the recording
        // centre has to be installed before anything is scheduled.
        app.server.setDocument(serverDocument);
        NotificationScheduler::shared().setCenter(&center);
        ASSERT_TRUE(QCoro::waitFor(app.launch().login(TestApp::password)));
        // Lets work queued by the login run before the records are cleared; otherwise its requests
        // or notifications could turn up later and be taken for those of the test.
        processEvents();
        app.server.clearRequests();
        center.removeAll();
    }
    // The scheduler is shared and outlives the fixture, so it must let go of the centre before
    // that member is destroyed.
    void TearDown() override { NotificationScheduler::shared().setCenter(nullptr); }

    AppState &state() { return app.state(); }
    // Gives a copy of the task as it is now. A test that writes twice calls this again, since
    // toggle() decides by the completion time in the task it is handed.
    TodoTask task(const QString &id) { return state().data().task(id).value(); }
    // Leaves out the GET requests, so a reload that follows a write doesn't disturb the count of
    // writes.
    QList<devserver::RecordedRequest> writes()
    {
        QList<devserver::RecordedRequest> found;
        for (const devserver::RecordedRequest &request : app.server.requests()) {
            if (request.method != "GET")
                found.append(request);
        }
        return found;
    }
    QJsonObject serverTask(int index)
    {
        return QJsonDocument::fromJson(app.server.document())[u"tasks"_qs].toArray()[index].toObject();
    }
    // The daily summary serves as the sign of a rebuild: SetUp() emptied the centre, so finding it
    // there means that it was scheduled again.
    bool remindersRebuilt() { return center.request(NotificationScheduler::dailySummaryID).has_value(); }

    RecordingNotificationCenter center;
    TestApp app;
    const QDateTime now = QDateTime::currentDateTime();
};

class EachWriterTest : public TaskWriterTest, public ::testing::WithParamInterface<WriterCase> {};

TEST_P(EachWriterTest, SendsItsOneRequestPublishesTheDocumentAndRebuildsTheReminders)
{
    const WriterCase &entry = GetParam();
    QCoro::waitFor(entry.writer(task(u"t1"_qs), &state(), now));
    processEvents();
    const QList<devserver::RecordedRequest> sent = writes();
    // Stops here unless there is exactly one write, as the lines below read the first entry.
    ASSERT_EQ(sent.size(), 1);
    EXPECT_EQ(sent[0].method, entry.method);
    EXPECT_EQ(sent[0].path, entry.path);
    if (entry.body.isEmpty())
        EXPECT_TRUE(sent[0].body.isEmpty());
    else
        EXPECT_EQ(QJsonDocument::fromJson(sent[0].body), QJsonDocument::fromJson(entry.body)) << sent[0].body.data();
    // The state must publish the same tasks as the repository holds, not a copy that lags behind
    // it.
    EXPECT_EQ(state().data().tasks, state().repository().data().tasks);
    EXPECT_EQ(state().syncStatus(), AppState::Idle);
    EXPECT_TRUE(remindersRebuilt());
}

INSTANTIATE_TEST_SUITE_P(Writers, EachWriterTest, ::testing::ValuesIn(writerCases),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(TaskWriterTest, ReminderFollowsThePlannedTimeAndItsClearing)
{
    ASSERT_TRUE(center.reminderIdentifiers().isEmpty());
    QCoro::waitFor(W::setWhen(task(u"t2"_qs), u"2099-05-06T07:08:00.000Z"_qs, &state(), now));
    // t1 was not touched, yet its reminder is back after the fixture had removed it: a write to
    // one task schedules the reminders of the others too.
    EXPECT_THAT(center.reminderIdentifiers(), ::testing::ElementsAre(u"lm.task.t1", u"lm.task.t2"));
    QCoro::waitFor(W::setWhen(task(u"t2"_qs), std::nullopt, &state(), now));
    EXPECT_TRUE(waitUntil([&] { return center.reminderIdentifiers() == QStringList{u"lm.task.t1"_qs}; }));
    EXPECT_FALSE(task(u"t2"_qs).when);
}

TEST_F(TaskWriterTest, ToggleCompletesAndReopens)
{
    QCoro::waitFor(W::toggle(task(u"t1"_qs), &state(), now));
    ASSERT_TRUE(task(u"t1"_qs).completedAt);
    EXPECT_TRUE(DateUtils::parseISO(task(u"t1"_qs).completedAt));
    QCoro::waitFor(W::toggle(task(u"t1"_qs), &state(), now));
    EXPECT_FALSE(task(u"t1"_qs).completedAt);

    const QList<devserver::RecordedRequest> sent = writes();
    ASSERT_EQ(sent.size(), 2);
    const QJsonObject done = QJsonDocument::fromJson(sent[0].body).object();
    EXPECT_EQ(done.keys(), QStringList{u"completedAt"_qs});
    EXPECT_TRUE(DateUtils::parseISO(done[u"completedAt"_qs].toString()));
    EXPECT_EQ(QJsonDocument::fromJson(sent[1].body), QJsonDocument::fromJson(R"({"completedAt": null})"));
    // Sending null takes the key out of the server's document; it doesn't stay there with a null
    // value.
    EXPECT_FALSE(serverTask(0).contains(u"completedAt"_qs));
    // Reopened, it has its reminder again.
    EXPECT_THAT(center.reminderIdentifiers(), ::testing::ElementsAre(u"lm.task.t1"));
}

TEST_F(TaskWriterTest, CreateSendsTheWholeTask)
{
    TodoTask made;
    made.title = u"新任务"_qs;
    made.when = u"2099-01-02T03:04:00.000Z"_qs;
    made.tags = {u"家"_qs};
    QCoro::waitFor(W::create(made, &state(), now));
    const QList<devserver::RecordedRequest> sent = writes();
    ASSERT_EQ(sent.size(), 1);
    EXPECT_EQ(sent[0].method, "POST");
    EXPECT_EQ(sent[0].path, u"/api/tasks");
    const QJsonObject body = QJsonDocument::fromJson(sent[0].body).object();
    EXPECT_EQ(body[u"title"_qs], u"新任务"_qs);
    EXPECT_EQ(body[u"id"_qs], u""_qs);
    EXPECT_EQ(body[u"tags"_qs].toArray(), QJsonArray{u"家"_qs});
    // The task was sent with an empty id, so the wait lasts until the third task shows the one
    // given by the server. Two reminders follow, for t1 and the new task, as t2 has no time.
    EXPECT_TRUE(waitUntil([&] { return state().data().tasks.size() == 3 && !state().data().tasks[2].id.isEmpty(); }));
    EXPECT_EQ(center.reminderIdentifiers().size(), 2);
}

TEST_F(TaskWriterTest, ADroppedWriterStillFinishes)
{
    {
        // The task object dies at the closing brace without being awaited. A QCoro coroutine runs
        // on after that, so both the write and the rebuild must still come about.
        [[maybe_unused]] QCoro::Task<> dropped = W::setTitle(task(u"t2"_qs), u"菜单"_qs, &state(), now);
    }
    EXPECT_TRUE(waitUntil([&] { return task(u"t2"_qs).title == u"菜单" && remindersRebuilt(); }));
    EXPECT_EQ(serverTask(1)[u"title"_qs], u"菜单"_qs);
}

TEST_F(TaskWriterTest, AWriterWhoseStateIsGoneDoesNothing)
{
    // A null pointer stands for a state destroyed before the writer ran; neither a request nor a
    // rebuild may follow.
    QCoro::waitFor(W::setTitle(task(u"t2"_qs), u"菜单"_qs, QPointer<AppState>(), now));
    EXPECT_TRUE(writes().isEmpty());
    EXPECT_FALSE(remindersRebuilt());
}

// Tasks typed offline carry the empty id until the server numbers them; an edit must reach the one shown.
TEST_F(TaskWriterTest, TwoTasksMadeOfflineAreEditedOneByOneAndBothReachTheServer)
{
    app.server.stop();
    TodoTask first;
    first.title = u"离线 a"_qs;
    TodoTask second;
    second.title = u"离线 b"_qs;
    QCoro::waitFor(W::create(first, &state(), now));
    QCoro::waitFor(W::create(second, &state(), now));
    ASSERT_EQ(state().repository().pending().count(), 2);

    // The two offline tasks sit behind t1 and t2, at 2 and 3, and both have the empty id. A search
    // by id alone would find the first, so the notes must reach the second by some other means.
    const TodoTask shown = state().data().tasks[3];
    ASSERT_EQ(shown.title, u"离线 b");
    QCoro::waitFor(W::setNotes(shown, u"记得带袋子"_qs, &state(), now));
    EXPECT_EQ(state().data().tasks[2].notes, QString());
    EXPECT_EQ(state().data().tasks[3].notes, u"记得带袋子");
    // Still two: the notes are merged into the waiting creation and don't queue a third change.
    EXPECT_EQ(state().repository().pending().count(), 2);

    ASSERT_TRUE(app.server.restart());
    processEvents();
    app.server.clearRequests();
    const Repository::SyncState before = state().syncState();
    // Toggling a task that has no id yet does nothing, even with the server back: no request, no
    // completion time, the same sync state and the same queue.
    QCoro::waitFor(W::toggle(state().data().tasks[3], &state(), now));
    processEvents();
    EXPECT_TRUE(app.server.requests().isEmpty());
    EXPECT_FALSE(state().data().tasks[3].completedAt);
    EXPECT_EQ(state().syncState(), before);
    EXPECT_EQ(state().repository().pending().count(), 2);

    // The refresh sends the waiting creations in the order they were made, the second with its
    // notes included, and brings back the ids.
    QCoro::waitFor(state().refresh());
    processEvents();
    const QJsonArray onServer = QJsonDocument::fromJson(app.server.document())[u"tasks"_qs].toArray();
    ASSERT_EQ(onServer.size(), 4);
    EXPECT_EQ(onServer[2][u"title"_qs], u"离线 a"_qs);
    EXPECT_EQ(onServer[2][u"notes"_qs].toString(), QString());
    EXPECT_EQ(onServer[3][u"title"_qs], u"离线 b"_qs);
    EXPECT_EQ(onServer[3][u"notes"_qs], u"记得带袋子"_qs);
    EXPECT_FALSE(state().data().tasks[3].id.isEmpty());
}

} // namespace
