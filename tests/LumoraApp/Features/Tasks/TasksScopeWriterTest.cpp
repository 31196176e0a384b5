// The area and project writers against the stand-in server: what each sends, in what order, and
// what the state shows afterwards.
#include "Features/Tasks/TasksScopeWriter.h"
#include "TasksScopeTestSupport.h"

using namespace lumora;
using namespace lumora::test;

namespace {

using TasksScopeWriterTest = SignedInScopeTest;

// Area a1 holds p1, p2 and p4, and the archived p2 is detached like the active ones. ElementsAre
// also fixes the order: the delete goes first, then one PUT for each project in the order of the
// document. p3 belongs to a2, so it must neither be written nor lose its area.
TEST_F(TasksScopeWriterTest, DeletingAnAreaDetachesEveryProjectOfItAfterTheDelete)
{
    QCoro::waitFor(TasksScopeWriter::deleteArea(u"a1"_qs, &state()));
    EXPECT_THAT(writes(), ::testing::ElementsAre(sent("DELETE", u"/api/areas/a1"_qs),
                                                 sent("PUT", u"/api/projects/p1"_qs, R"({"areaId": null})"),
                                                 sent("PUT", u"/api/projects/p2"_qs, R"({"areaId": null})"),
                                                 sent("PUT", u"/api/projects/p4"_qs, R"({"areaId": null})")));
    EXPECT_FALSE(state().data().area(u"a1"_qs));
    // The same checks run on the local copy and on the server's document, so a detach that reached
    // only one of them fails here.
    for (const LumoraData &data : {state().data(), serverData()}) {
        EXPECT_FALSE(data.project(u"p1"_qs)->areaId);
        EXPECT_FALSE(data.project(u"p2"_qs)->areaId);
        EXPECT_EQ(data.project(u"p3"_qs)->areaId, u"a2");
    }
}

TEST_F(TasksScopeWriterTest, DeletingAnAreaWithoutProjectsSendsOnlyTheDelete)
{
    // This goes through deleteTarget with a target built from the area and the current data, where
    // the test above calls deleteArea with an id. No project names a3, so no PUT may follow the
    // delete.
    const TasksScopeDeleteTarget target = TasksScopeDeleteTarget::area(*state().data().area(u"a3"_qs), state().data());
    QCoro::waitFor(TasksScopeWriter::deleteTarget(target, &state()));
    EXPECT_THAT(writes(), ::testing::ElementsAre(sent("DELETE", u"/api/areas/a3"_qs)));
    EXPECT_FALSE(serverData().area(u"a3"_qs));
}

// Two tasks made while the server could not be reached, in the project to be deleted.
class ProjectCascadeTest : public TasksScopeWriterTest {
protected:
    // The order matters: signing in needs the server, so it is stopped only afterwards, and it is
    // back up before the test body so that the deletion itself runs online. Clearing the requests
    // last leaves only what the test causes.
    void SetUp() override
    {
        TasksScopeWriterTest::SetUp();
        app.server.stop();
        for (const QString &title : {u"离线一"_qs, u"离线二"_qs}) {
            TodoTask task;
            task.title = title;
            task.projectId = u"p1"_qs;
            // The repository is called directly here, so the publish after it has to be made by
            // hand.
            QCoro::waitFor(state().repository().createTask(task));
            state().publishRepositoryDocument();
        }
        // Both creations must still be queued. Had the server taken them, the tasks would already
        // be numbered and the tests below would prove nothing about unnumbered ones.
        ASSERT_EQ(state().repository().pending().count(), 2);
        ASSERT_TRUE(app.server.restart());
        app.server.clearRequests();
    }
};

// The queued creations go out first, already without their project, so they need no PUT of their
// own. The tasks the server knows, t1, the completed t2 and the someday task t4, are detached
// after the delete. t3 never had a project and is not written.
TEST_F(ProjectCascadeTest, UnnumberedTasksLeaveTheProjectBeforeTheDeleteAndNumberedOnesAfterIt)
{
    QCoro::waitFor(TasksScopeWriter::deleteProject(u"p1"_qs, &state()));
    QCoro::waitFor(state().refresh());

    EXPECT_THAT(summaries(),
                ::testing::ElementsAre(u"POST /api/tasks"_qs, u"POST /api/tasks"_qs, u"DELETE /api/projects/p1"_qs,
                                       u"PUT /api/tasks/t1"_qs, u"PUT /api/tasks/t2"_qs, u"PUT /api/tasks/t4"_qs));
    const QList<Sent> sentWrites = writes();
    // Indexes 0 and 1 are the two POSTs. The key has to be absent from their bodies, not null as
    // in the PUTs.
    for (const Sent &write : sentWrites.mid(0, 2)) {
        EXPECT_FALSE(write.body.object().contains(u"projectId"_qs)) << write.body.toJson().constData();
    }
    // Skips the two POSTs and the DELETE at index 2, which leaves the three PUTs.
    for (const Sent &write : sentWrites.mid(3))
        EXPECT_EQ(write.body, QJsonDocument::fromJson(R"({"projectId": null})"));

    const LumoraData server = serverData();
    EXPECT_FALSE(server.project(u"p1"_qs));
    // Four tasks from scopeDocument and the two made offline; deleting the project deletes no
    // task.
    ASSERT_EQ(server.tasks.size(), 6);
    for (const TodoTask &task : server.tasks)
        EXPECT_FALSE(task.projectId) << task.title.toStdString();
    EXPECT_EQ(state().data().tasks.size(), 6);
    EXPECT_TRUE(state().repository().pending().isEmpty());
}

TEST_F(ProjectCascadeTest, ARefusedDeleteStillDetachesAndNothingOvertakesIt)
{
    // The next request under /api/projects, which is the delete, is answered with a 500. The
    // creations go to /api/tasks and are not affected.
    app.server.failNext(1, 500, R"({"error": "boom"})", u"/api/projects"_qs);
    QCoro::waitFor(TasksScopeWriter::deleteProject(u"p1"_qs, &state()));
    for (const TodoTask &task : state().data().tasks)
        EXPECT_FALSE(task.projectId) << task.title.toStdString();
    EXPECT_FALSE(state().data().project(u"p1"_qs));

    // The failed delete stays ahead of what followed it; a retry (the banner's) sends them all.
    for (int retry = 0; retry < 2 && !state().repository().pending().isEmpty(); ++retry)
        QCoro::waitFor(state().refresh());
    // The list covers the first attempt and the retries together, because the requests are not
    // cleared in between.
    const QStringList order = summaries();
    const qsizetype firstDelete = order.indexOf(u"DELETE /api/projects/p1"_qs);
    // indexOf gives -1 when there is no delete, and the loop below would then check nothing and
    // pass.
    ASSERT_GE(firstDelete, 0);
    for (qsizetype i = 0; i < firstDelete; ++i)
        EXPECT_EQ(order[i], u"POST /api/tasks"_qs);
    // Exactly one PUT for each task: the retries may neither lose a detach nor send it twice.
    EXPECT_EQ(order.count(u"PUT /api/tasks/t1"_qs), 1);
    EXPECT_EQ(order.count(u"PUT /api/tasks/t2"_qs), 1);
    EXPECT_EQ(order.count(u"PUT /api/tasks/t4"_qs), 1);

    const LumoraData server = serverData();
    EXPECT_FALSE(server.project(u"p1"_qs));
    EXPECT_EQ(server.tasks.size(), 6);
    for (const TodoTask &task : server.tasks)
        EXPECT_FALSE(task.projectId) << task.title.toStdString();
    EXPECT_TRUE(state().repository().pending().isEmpty());
}

TEST_F(TasksScopeWriterTest, UpdatesSendTheirWholePatch)
{
    // An absent colour is sent as an empty string, while an absent area, as for p1 below, is sent
    // as null. Both keys are in the body either way, so the old value is cleared and not left
    // standing.
    QCoro::waitFor(TasksScopeWriter::updateArea(u"a1"_qs, u"工作区"_qs, std::nullopt, &state()));
    QCoro::waitFor(TasksScopeWriter::updateArea(u"a2"_qs, u"家"_qs, u"#CBBFD9"_qs, &state()));
    QCoro::waitFor(
        TasksScopeWriter::updateProject(u"p1"_qs, u"周报"_qs, std::nullopt, u"sequential"_qs, u"#5AD8A6"_qs, &state()));
    QCoro::waitFor(
        TasksScopeWriter::updateProject(u"p3"_qs, u"装修 二期"_qs, u"a1"_qs, u"parallel"_qs, u"#ECC2AC"_qs, &state()));
    // Bodies are compared as JSON trees, so the order of the keys in these literals does not
    // matter.
    EXPECT_THAT(writes(),
                ::testing::ElementsAre(
                    sent("PUT", u"/api/areas/a1"_qs, R"({"name": "工作区", "color": ""})"),
                    sent("PUT", u"/api/areas/a2"_qs, R"({"name": "家", "color": "#CBBFD9"})"),
                    sent("PUT", u"/api/projects/p1"_qs,
                         R"({"name": "周报", "kind": "sequential", "areaId": null, "color": "#5AD8A6"})"),
                    sent("PUT", u"/api/projects/p3"_qs,
                         R"({"name": "装修 二期", "kind": "parallel", "areaId": "a1", "color": "#ECC2AC"})")));
    // p3 started in a2, so this shows the move to a1 in the local state too.
    const std::optional<Project> moved = state().data().project(u"p3"_qs);
    EXPECT_EQ(moved->areaId, u"a1");
    EXPECT_EQ(moved->color, u"#ECC2AC");
    EXPECT_EQ(state().data().area(u"a1"_qs)->color, u"");
}

TEST_F(TasksScopeWriterTest, CreatesKeepTheChosenColour)
{
    QCoro::waitFor(TasksScopeWriter::createArea(u"学习"_qs, u"#CBBFD9"_qs, &state()));
    // The id is made during the creation, so the test reads it back from the state; the new area
    // is the last one.
    const Area area = state().data().areas.last();
    QCoro::waitFor(TasksScopeWriter::createProject(u"读书"_qs, area.id, u"sequential"_qs, u"#B4CCBE"_qs, &state()));
    QCoro::waitFor(TasksScopeWriter::createProject(u"杂事"_qs, std::nullopt, u"parallel"_qs, u"#5AD8A6"_qs, &state()));
    // Two projects were just appended, so the first of them is second from the end.
    const Project reading = state().data().projects[state().data().projects.size() - 2];
    const Project chores = state().data().projects.last();
    // The expected bodies hold generated ids, so they are built from objects here and not parsed
    // from a literal. The project without area has no areaId key at all, unlike an update, which
    // sends null.
    const auto body = [](QJsonObject object) { return QJsonDocument(object); };
    EXPECT_THAT(writes(), ::testing::ElementsAre(
                              Sent{"POST", u"/api/areas"_qs,
                                   body({{u"id"_qs, area.id}, {u"name"_qs, u"学习"_qs}, {u"color"_qs, u"#CBBFD9"_qs}})},
                              Sent{"POST", u"/api/projects"_qs,
                                   body({{u"id"_qs, reading.id},
                                         {u"name"_qs, u"读书"_qs},
                                         {u"kind"_qs, u"sequential"_qs},
                                         {u"color"_qs, u"#B4CCBE"_qs},
                                         {u"areaId"_qs, area.id}})},
                              Sent{"POST", u"/api/projects"_qs,
                                   body({{u"id"_qs, chores.id},
                                         {u"name"_qs, u"杂事"_qs},
                                         {u"kind"_qs, u"parallel"_qs},
                                         {u"color"_qs, u"#5AD8A6"_qs}})}));
    EXPECT_EQ(serverData().project(reading.id)->color, u"#B4CCBE");
    EXPECT_EQ(serverData().area(area.id)->color, u"#CBBFD9");
}

// Nobody waits on the coroutine that deleteArea returns, and the delayed answer keeps it
// unfinished after the call. It still has to send all four writes: the delete and the PUTs for p1,
// p2 and p4.
TEST_F(TasksScopeWriterTest, ADroppedWriterRunsToItsEnd)
{
    app.server.delayNext(1, 200);
    TasksScopeWriter::deleteArea(u"a1"_qs, &state());
    ASSERT_TRUE(waitUntil([&] { return writes().size() == 4; }));
    // The server can have recorded the last PUT before the local state shows its effect, so this
    // is waited for separately. p4 is the last project to be detached.
    ASSERT_TRUE(waitUntil([&] { return !state().data().project(u"p4"_qs)->areaId.has_value(); }));
    EXPECT_FALSE(state().data().area(u"a1"_qs));
}

} // namespace
