// The sidebar on real QML against the stand-in server: creating, renaming and deleting areas and
// projects as a user does, and what the server holds afterwards.
#include "TasksScopeTestSupport.h"
#include "support/ScreenTest.h"

#include <QQuickItem>
#include <QSignalSpy>

using namespace lumora;
using namespace lumora::test;

namespace {

// Starts from scopeDocument like the writer tests, but acts through clicks, keys and swipes. The
// writes are therefore started by the screen and not awaited by the test, so the tests poll the
// server or the state before checking.
class TasksSidebarScreenTest : public ScreenTest {
protected:
    void SetUp() override
    {
        app.server.setDocument(scopeDocument);
        AppState &state = app.launch();
        ASSERT_TRUE(QCoro::waitFor(state.login(TestApp::password)));
        processEvents();
        app.server.clearRequests();
        // The sidebar itself is the root of the loaded snippet, so the tests read its properties
        // from screen().root(). It is loaded after the requests are cleared, so writes() starts
        // out empty.
        ASSERT_TRUE(
            loadSnippet("import Lumora.Tasks\nTasksSidebarScreen {}", {{u"appState"_qs, QVariant::fromValue(&state)}}));
    }

    void TearDown() override
    {
        // Must come before the base class takes the screen down: a writer started by a click may
        // still be using the state.
        waitForWritersToFinish(state());
        ScreenTest::TearDown();
    }

    AppState &state() { return app.state(); }
    // Decodes the server's document afresh on each call, so a polled condition sees the latest
    // one.
    LumoraData serverData() const { return *decodeRecord<LumoraData>(app.server.document(), DecoderStyle::Plain); }
    // Requests that the server refused are listed too; the test of the refused delete relies on
    // it.
    QStringList writes() const
    {
        QStringList result;
        for (const devserver::RecordedRequest &request : app.server.requests()) {
            if (request.method != "GET")
                result.append(QString::fromLatin1(request.method) + u' ' + request.path);
        }
        return result;
    }

    // The shown row of that kind whose name is the given one.
    QQuickItem *row(const QString &objectName, const QString &name)
    {
        // Gives null when no such row is shown, so the call can serve directly as a condition to
        // wait for, both for a row to appear and for one to vanish.
        for (QQuickItem *found : screen().findShown(objectName)) {
            if (found->property("name").toString() == name)
                return found;
        }
        return nullptr;
    }

    QObject *editSheet()
    {
        // The sidebar's editSheet is a wrapper, and its "sheet" property is the sheet that carries
        // "opened" and "visible".
        return screen().root()->property("editSheet").value<QObject *>()->property("sheet").value<QObject *>();
    }
    // The edit sheet of the sidebar is open, or still sliding in or out.
    bool editSheetShown() { return editSheet()->property("visible").toBool(); }

    // Types a name into the open edit sheet and presses "保存".
    void saveName(const QString &name)
    {
        // The tests call this right after the click that opens the sheet, so it has to wait until
        // the sheet stands open before typing.
        ASSERT_TRUE(waitUntil([&] { return editSheet()->property("opened").toBool(); }));
        // When something is being renamed the field already holds the old name, so the text is
        // replaced and not added to.
        typeInto(u"scopeName.input"_qs, name, Typing::Replace);
        screen().click(screen().findShown(u"scopeSave"_qs).first());
    }

    // A right click on the row, and the menu it opens.
    void openContextMenu(QQuickItem *target)
    {
        // The menu takes a moment to appear; callers can click its items as soon as this returns.
        rightClick(target);
        ASSERT_TRUE(waitUntil([&] { return !screen().findShown(u"menuEdit"_qs).isEmpty(); }));
    }

    // Drags the row from near its trailing edge most of the way to its leading edge.
    void swipeAcross(QQuickItem *target) { swipeRow(target, target->width() - 10, 0.8); }

    // Drags the row a third of the way from its trailing edge, which leaves its actions standing open.
    void swipeOpen(QQuickItem *target) { swipeRowOpen(target, target->width() - 10); }

    // Destroyed before the ScreenTest base, as a member of the derived class, but after TearDown
    // has run.
    TestApp app;
};

// One long path, each step using what the last one made: a new area, a project in it, a task in
// the project, a rename, and the deletion that sends the task back to the inbox.
TEST_F(TasksSidebarScreenTest, CreateRenameAndDeleteAProjectInANewArea)
{
    screen().click(item(u"sidebarNewArea"_qs));
    // The spaces around the name must be trimmed, as the row and the server are both expected to
    // hold "学习".
    saveName(u"  学习  "_qs);
    ASSERT_TRUE(waitUntil([&] { return row(u"sidebarAreaRow"_qs, u"学习"_qs); }));
    // The row shows at once; the create reaches the stand-in a moment later.
    ASSERT_TRUE(waitUntil([&] { return !serverData().areas.isEmpty() && serverData().areas.last().name == u"学习"; }));
    const std::optional<Area> area = serverData().areas.last();
    EXPECT_EQ(area->name, u"学习");
    // No colour was picked, so this is the one a new area starts with.
    EXPECT_EQ(area->color, u"#E8BCC8");

    // Areas and projects share one edit sheet, so it must be gone before it is opened again.
    // Otherwise the next wait for "opened" could be met by the old one.
    ASSERT_TRUE(waitUntil([&] { return !editSheetShown(); }));
    screen().click(item(u"sidebarNewProject"_qs));
    ASSERT_TRUE(waitUntil([&] { return editSheet()->property("opened").toBool(); }));
    screen().click(screen().findShown(u"scopeArea.picker"_qs).first());
    const QList<QQuickItem *> options = screen().findShown(u"pickerOption"_qs);
    // The choice of no area, then a1, a2, a3 and the new area. The archived a4 is not offered.
    ASSERT_EQ(options.size(), 5) << "无区域 and the four active areas";
    // Picks the option with the highest index, which is the new area, without relying on the order
    // in which findShown returns the items.
    screen().click(*std::max_element(options.begin(), options.end(), [](QQuickItem *a, QQuickItem *b) {
        return a->property("index").toInt() < b->property("index").toInt();
    }));
    saveName(u"读书"_qs);
    // The document came with projects, so last() has a value from the start; the name tells when
    // the new one has arrived.
    ASSERT_TRUE(waitUntil([&] { return serverData().projects.last().name == u"读书"; }));
    const Project project = serverData().projects.last();
    EXPECT_EQ(project.areaId, area->id);
    EXPECT_EQ(project.color, u"#5AD8A6");

    // A task in the new project, so that deleting it has something to detach.
    TodoTask task;
    task.title = u"读完第一章"_qs;
    task.projectId = project.id;
    // The task is made past the screen: the repository creates it, publishing shows it in the
    // state, and the refresh brings it to the server, so that the later deletion finds a numbered
    // task.
    QCoro::waitFor(state().repository().createTask(task));
    state().publishRepositoryDocument();
    QCoro::waitFor(state().refresh());

    ASSERT_TRUE(waitUntil([&] { return !editSheetShown(); }));
    // A click on the area unfolds it; its projects have no rows on screen before that.
    screen().click(row(u"sidebarAreaRow"_qs, u"学习"_qs));
    ASSERT_TRUE(waitUntil([&] { return row(u"sidebarProjectRow"_qs, u"读书"_qs); }));
    QQuickItem *projectRow = row(u"sidebarProjectRow"_qs, u"读书"_qs);
    EXPECT_EQ(projectRow->property("count").toInt(), 1);
    openContextMenu(projectRow);
    screen().click(screen().findShown(u"menuEdit"_qs).first());
    saveName(u"读书笔记"_qs);
    ASSERT_TRUE(waitUntil([&] { return serverData().project(project.id)->name == u"读书笔记"; }));
    // A rename sends the whole project, so the area has to survive it.
    EXPECT_EQ(serverData().project(project.id)->areaId, area->id);

    ASSERT_TRUE(waitUntil([&] { return !editSheetShown(); }));
    ASSERT_TRUE(waitUntil([&] { return row(u"sidebarProjectRow"_qs, u"读书笔记"_qs); }));
    // From here on writes() holds only what the deletion sends.
    app.server.clearRequests();
    swipeAcross(row(u"sidebarProjectRow"_qs, u"读书笔记"_qs));
    ASSERT_TRUE(waitUntil([&] { return !screen().findShown(u"confirmDialogConfirm"_qs).isEmpty(); }));
    EXPECT_EQ(item(u"confirmDialogTitle"_qs)->property("text").toString(), u"删除项目「读书笔记」？");
    // The message counts the one task created above.
    EXPECT_EQ(item(u"confirmDialogMessage"_qs)->property("text").toString(),
              u"「读书笔记」下挂的 1 个任务会移回收件箱，任务本身保留。");
    EXPECT_TRUE(writes().isEmpty()) << "a full swipe only asks";
    screen().click(screen().findShown(u"confirmDialogConfirm"_qs).first());

    ASSERT_TRUE(waitUntil([&] { return !serverData().project(project.id); }));
    // The delete and one PUT that detaches the single task. The project disappears from the server
    // after the first, so the second needs its own wait.
    ASSERT_TRUE(waitUntil([&] { return writes().size() == 2; }));
    EXPECT_EQ(writes()[0], u"DELETE /api/projects/"_qs + project.id);
    for (const TodoTask &stored : serverData().tasks)
        EXPECT_FALSE(stored.projectId == project.id) << stored.title.toStdString();
    // Looked up again on each poll, since the row may stay on screen for a moment after the data
    // has changed.
    EXPECT_TRUE(waitUntil([&] { return !row(u"sidebarProjectRow"_qs, u"读书笔记"_qs); }));
}

TEST_F(TasksSidebarScreenTest, ARightClickOnAProjectOnlyOpensItsMenu)
{
    // The signal is declared in QML, so there is no C++ member to point to and the spy takes it by
    // its signature.
    QSignalSpy routes(screen().root(), SIGNAL(routeRequested(QVariant)));
    screen().click(row(u"sidebarAreaRow"_qs, u"工作"_qs));
    ASSERT_TRUE(waitUntil([&] { return row(u"sidebarProjectRow"_qs, u"周报"_qs); }));
    openContextMenu(row(u"sidebarProjectRow"_qs, u"周报"_qs));
    // Gives a signal that comes late the chance to be counted before the check for none.
    screen().settle();
    EXPECT_EQ(routes.size(), 0) << "the project's list stays closed";

    screen().pressKey(Qt::Key_Escape);
    // The menu has to be gone first, so that the next click reaches the row.
    ASSERT_TRUE(waitUntil([&] { return screen().findShown(u"menuEdit"_qs).isEmpty(); }));
    screen().click(row(u"sidebarProjectRow"_qs, u"周报"_qs));
    EXPECT_EQ(routes.size(), 1) << "a left click opens it";
}

// Tries both ways out, the cancel button for a project and Escape for an area. Neither may leave a
// write behind.
TEST_F(TasksSidebarScreenTest, CancellingTheConfirmationSendsNothing)
{
    screen().click(row(u"sidebarAreaRow"_qs, u"工作"_qs));
    QQuickItem *projectRow = row(u"sidebarProjectRow"_qs, u"周报"_qs);
    ASSERT_TRUE(projectRow);
    openContextMenu(projectRow);
    screen().click(screen().findShown(u"menuDelete"_qs).first());
    ASSERT_TRUE(waitUntil([&] { return !screen().findShown(u"confirmDialogCancel"_qs).isEmpty(); }));
    screen().click(screen().findShown(u"confirmDialogCancel"_qs).first());
    // The second dialog is found by the same object name, so the first must have vanished or the
    // next wait would be met by it.
    ASSERT_TRUE(waitUntil([&] { return screen().findShown(u"confirmDialogCancel"_qs).isEmpty(); }));

    QMetaObject::invokeMethod(row(u"sidebarAreaRow"_qs, u"工作"_qs), "remove");
    ASSERT_TRUE(waitUntil([&] { return !screen().findShown(u"confirmDialogCancel"_qs).isEmpty(); }));
    // Three projects, p1, p2 and p4: the archived one is counted here, because the deletion
    // detaches it as well.
    EXPECT_EQ(item(u"confirmDialogMessage"_qs)->property("text").toString(),
              u"「工作」下的 3 个项目会变成「无区域」，项目本身不会被删。");
    screen().pressKey(Qt::Key_Escape);
    ASSERT_TRUE(waitUntil([&] { return screen().findShown(u"confirmDialogCancel"_qs).isEmpty(); }));
    // Lets any write started by mistake go out before the list is checked.
    processEvents();
    EXPECT_TRUE(writes().isEmpty());
    EXPECT_TRUE(serverData().project(u"p1"_qs));
}

TEST_F(TasksSidebarScreenTest, ARefusedDeleteStillDetachesAndARetryMakesTheServerMatch)
{
    // Only the next request under /api/projects fails, so the first delete is refused and a retry
    // goes through.
    app.server.failNext(1, 500, R"({"error": "boom"})", u"/api/projects"_qs);
    screen().click(row(u"sidebarAreaRow"_qs, u"工作"_qs));
    QMetaObject::invokeMethod(row(u"sidebarProjectRow"_qs, u"周报"_qs), "remove");
    ASSERT_TRUE(waitUntil([&] { return !screen().findShown(u"confirmDialogConfirm"_qs).isEmpty(); }));
    screen().click(screen().findShown(u"confirmDialogConfirm"_qs).first());

    // Failing to sync and detaching locally are separate outcomes, so each has its own wait. The
    // second shows that the refusal does not stop the tasks from leaving the project.
    ASSERT_TRUE(waitUntil([&] { return state().syncStatus() == AppState::Failed; }));
    ASSERT_TRUE(waitUntil([&] {
        const LumoraData &data = state().data();
        return !data.project(u"p1"_qs) && !data.task(u"t1"_qs)->projectId && !data.task(u"t4"_qs)->projectId;
    }));
    EXPECT_FALSE(row(u"sidebarProjectRow"_qs, u"周报"_qs)) << "the local change stays";
    // Taken before any retry, to show that the delete was the first write sent.
    const QStringList beforeRetry = writes();
    ASSERT_FALSE(beforeRetry.isEmpty());
    EXPECT_EQ(beforeRetry.first(), u"DELETE /api/projects/p1");

    // Stops as soon as nothing is pending, and after two rounds at most, so a queue that never
    // empties fails the checks below and does not hang the test.
    for (int retry = 0; retry < 2 && !state().repository().pending().isEmpty(); ++retry)
        QCoro::waitFor(state().refresh());
    const QStringList sent = writes();
    // The refused delete and its repetition stand next to each other, so no PUT for a task
    // overtook the delete in between.
    EXPECT_EQ(sent.mid(0, 2), (QStringList{u"DELETE /api/projects/p1"_qs, u"DELETE /api/projects/p1"_qs}))
        << sent.join(u", "_qs).toStdString();
    const LumoraData server = serverData();
    EXPECT_FALSE(server.project(u"p1"_qs));
    // Compares task by task with the local state, so a detach that was kept locally but never sent
    // would show here.
    for (const TodoTask &task : server.tasks)
        EXPECT_EQ(task.projectId, state().data().task(task.id)->projectId) << task.title.toStdString();
}

} // namespace

namespace {

// Covers both ways of leaving the sheet, Escape while creating and the leading button while
// editing. Each time the view model must drop its editSheet too, not just hide the sheet.
TEST_F(TasksSidebarScreenTest, CancelAndEscapeCloseTheEditSheetWritingNothing)
{
    QObject *model = screen().root()->property("viewModel").value<QObject *>();
    screen().click(item(u"sidebarNewArea"_qs));
    ASSERT_TRUE(waitUntil([&] { return editSheet()->property("opened").toBool(); }));
    screen().typeText(u"不要的"_qs);
    screen().pressKey(Qt::Key_Escape);
    ASSERT_TRUE(waitUntil([&] { return !editSheetShown(); }));
    EXPECT_FALSE(model->property("editSheet").value<QObject *>());

    // The area has to be unfolded before the project's row can be found.
    screen().click(row(u"sidebarAreaRow"_qs, u"家里"_qs));
    openContextMenu(row(u"sidebarProjectRow"_qs, u"装修"_qs));
    screen().click(screen().findShown(u"menuEdit"_qs).first());
    ASSERT_TRUE(waitUntil([&] { return editSheet()->property("opened").toBool(); }));
    // Makes sure that the sheet now open is the one for editing a project and not left over from
    // the new area.
    EXPECT_EQ(item(u"sheetTitle"_qs)->property("text").toString(), u"编辑项目");
    screen().click(screen().findShown(u"sheetLeading"_qs).first());
    ASSERT_TRUE(waitUntil([&] { return !editSheetShown(); }));
    EXPECT_FALSE(model->property("editSheet").value<QObject *>());
    processEvents();
    EXPECT_TRUE(writes().isEmpty());
}

// The management sheet has a view model of its own, with its own edit sheet and deletion, so the
// state is read from there and not from the sidebar's.
TEST_F(TasksSidebarScreenTest, TheManagementSheetListsEditsAndAsksBeforeDeleting)
{
    screen().click(item(u"sidebarManage"_qs));
    QObject *sheet = screen().root()->property("manageSheet").value<QObject *>()->property("sheet").value<QObject *>();
    ASSERT_TRUE(waitUntil([&] { return sheet->property("opened").toBool(); }));
    QQuickItem *areaRow = row(u"manageAreaRow"_qs, u"工作"_qs);
    ASSERT_TRUE(areaRow);
    // Here the archived p2 is left out, so a1 counts two projects, while the question before
    // deleting the area speaks of three.
    EXPECT_EQ(areaRow->property("projectCount").toInt(), 2);
    // p5 is listed with its area's name even though that area is archived.
    EXPECT_EQ(row(u"manageProjectRow"_qs, u"搬家"_qs)->property("areaName").toString(), u"旧区域");

    screen().click(areaRow);
    processEvents();
    QObject *model =
        screen().root()->property("manageSheet").value<QObject *>()->property("viewModel").value<QObject *>();
    EXPECT_FALSE(model->property("editSheet").value<QObject *>()) << "a plain tap does nothing";
    EXPECT_FALSE(model->property("deletion").value<QObject *>()->property("pending").toBool());

    swipeAcross(row(u"manageProjectRow"_qs, u"杂事"_qs));
    ASSERT_TRUE(waitUntil([&] { return !screen().findShown(u"confirmDialogConfirm"_qs).isEmpty(); }));
    // No task names p6, so the message is the one for an empty project, and the delete below is
    // the only write.
    EXPECT_EQ(item(u"confirmDialogMessage"_qs)->property("text").toString(),
              u"「杂事」下没有任务，删掉不影响其它内容。");
    screen().click(screen().findShown(u"confirmDialogConfirm"_qs).first());
    ASSERT_TRUE(waitUntil([&] { return !serverData().project(u"p6"_qs); }));
    EXPECT_EQ(writes(), QStringList{u"DELETE /api/projects/p6"_qs});
    EXPECT_TRUE(waitUntil([&] { return !row(u"manageProjectRow"_qs, u"杂事"_qs); }));
    // The dialog must be off the screen before the menu button behind it is clicked.
    ASSERT_TRUE(waitUntil([&] { return screen().findShown(u"confirmDialogConfirm"_qs).isEmpty(); }));

    screen().click(item(u"scopeNewMenuButton"_qs));
    ASSERT_TRUE(waitUntil([&] { return !screen().findShown(u"newProjectItem"_qs).isEmpty(); }));
    screen().click(screen().findShown(u"newProjectItem"_qs).first());
    // Checked without waiting: the view model has its edit sheet as soon as the click has been
    // handled.
    ASSERT_TRUE(model->property("editSheet").value<QObject *>());
    // Started from the menu and not from an area, the new project has no area chosen.
    EXPECT_EQ(model->property("editSheet").value<QObject *>()->property("areaId").toString(), u"");
    EXPECT_EQ(model->property("editSheet").value<QObject *>()->property("title").toString(), u"新建项目");
}

// A part swipe leaves "删除" and "编辑" standing beside the row; a tap on either acts. Areas have no
// other way to "编辑" by mouse.
struct RevealedAction {
    // The row's object name. It must begin with the seven letters of "sidebar", which are cut off
    // to form the test's name.
    const char *rowName;
    const char *name;
    // The label of the action, which is also the end of the button's object name after
    // "swipeAction.".
    const char *action;
    const char *result; // the edit sheet's title, or the confirmation's
};

// Adds the parameter to the sidebar fixture, so each case gets its own server, sign-in and screen.
class TasksSidebarRevealedActionTest : public TasksSidebarScreenTest,
                                       public ::testing::WithParamInterface<RevealedAction> {};

TEST_P(TasksSidebarRevealedActionTest, ActsOnATap)
{
    const RevealedAction &param = GetParam();
    // Unfolds the area for the cases that act on a project; the area's own row stays on screen, so
    // the same step serves them all.
    screen().click(row(u"sidebarAreaRow"_qs, u"工作"_qs));
    QQuickItem *target = row(QString::fromUtf8(param.rowName), QString::fromUtf8(param.name));
    ASSERT_TRUE(target);
    swipeOpen(target);
    const QList<QQuickItem *> actions = screen().findShown(u"swipeAction."_qs + QString::fromUtf8(param.action));
    ASSERT_EQ(actions.size(), 1);
    screen().click(actions.first());
    // An edit action opens the sheet and a delete action the confirmation. The test waits for
    // whichever comes and reads the title from that one, so a button that does the other's work
    // fails on the title.
    const auto editing = [&] { return editSheet() && editSheet()->property("opened").toBool(); };
    ASSERT_TRUE(waitUntil([&] { return editing() || !screen().findShown(u"confirmDialogConfirm"_qs).isEmpty(); }));
    const QString title = editing() ? item(u"sheetTitle"_qs)->property("text").toString()
                                    : item(u"confirmDialogTitle"_qs)->property("text").toString();
    EXPECT_EQ(title, QString::fromUtf8(param.result));
    processEvents();
    // Both actions only open something; nothing is written before the user saves or confirms.
    EXPECT_TRUE(writes().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Rows, TasksSidebarRevealedActionTest,
                         ::testing::Values(RevealedAction{"sidebarAreaRow", "工作", "编辑", "编辑 Area"},
                                           RevealedAction{"sidebarAreaRow", "工作", "删除", "删除 Area「工作」？"},
                                           RevealedAction{"sidebarProjectRow", "周报", "编辑", "编辑项目"},
                                           RevealedAction{"sidebarProjectRow", "周报", "删除", "删除项目「周报」？"}),
                         [](const ::testing::TestParamInfo<RevealedAction> &info) {
                             // Test names may hold only ASCII letters, digits and underscores, so
                             // the Chinese label is turned into a word. "sidebarAreaRow" with "编辑"
                             // becomes "AreaRowEdit". The names must differ from case to case,
                             // which row and action together ensure here.
                             return std::string(std::string_view(info.param.rowName).substr(7)) +
                                    (std::string_view(info.param.action) == "编辑" ? "Edit" : "Delete");
                         });

} // namespace
