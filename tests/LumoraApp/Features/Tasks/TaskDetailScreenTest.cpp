/*
 * Drives the task editor in a loaded QML scene with clicks and keys, then checks the server's
 * document and what the screen shows. SetUp() signs in, open() loads the scene for one task, and
 * items are found by their object names. Writes run in the background, so results are polled with
 * waitUntil() or serverHolds() instead of being read at once. Tests that cause a write also call
 * waitForWriters(), so that no writer is still running when the state goes away.
 */
#include "Features/Tasks/TaskDetailViewModel.h"
#include "Features/Tasks/TasksTaskWriter.h"
#include "LumoraApp/Features/Tasks/TaskDetailTestSupport.h"
#include "support/ScreenTest.h"

#include <QFont>
#include <QMap>
#include <QQuickItem>

using namespace lumora;
using namespace lumora::test;

namespace {

// The editor under the sync banner, as the main tab screen shows it.
const QByteArray editorQml = R"(
import Lumora.State
import Lumora.Tasks
ColumnLayout {
    id: root
    required property AppState appState
    property string taskId
    spacing: 0
    LMSyncBanner {
        objectName: "syncBanner"
        Layout.fillWidth: true
        syncState: root.appState.syncStatus
        message: root.appState.syncMessage
    }
    TaskDetailScreen {
        objectName: "editor"
        Layout.fillWidth: true
        Layout.fillHeight: true
        appState: root.appState
        taskId: root.taskId
    }
}
)";

class TaskDetailScreenTest : public ScreenTest, public TaskDetailWorld {
protected:
    void SetUp() override { start(); }

    void open(const QString &taskId)
    {
        // Both values become properties of the root item, which passes them on to the banner and
        // the editor. The state is a required property there, so it has to be supplied on loading.
        loadSnippet(editorQml, {{u"appState"_qs, QVariant::fromValue(state)}, {u"taskId"_qs, taskId}});
    }
    // Reaches the view-model that the screen itself created, for steps without a control, such as
    // setting a route.
    TaskDetailViewModel *editor() { return item(u"editor"_qs)->property("viewModel").value<TaskDetailViewModel *>(); }
    QString headerTitle() { return item(u"taskDetailHeader"_qs)->property("title").toString(); }
    QString headerSubtitle() { return item(u"taskDetailHeader"_qs)->property("subtitle").toString(); }
    // Polls until the server's own document has the value, which proves that the write was applied
    // and not just sent. While the task is missing the lookup gives an empty object, so the wait
    // goes on until it times out.
    bool serverHolds(const QString &id, const QString &field, const QJsonValue &value)
    {
        return waitUntil([&] { return serverTask(id).value(field) == value; });
    }
};

TEST_F(TaskDetailScreenTest, ATitleTypedAndReturnedReachesTheServer)
{
    open(u"t1"_qs);
    typeInto(u"taskDetailTitle"_qs, u"<img src=x> 周报"_qs, Typing::Replace);
    // Typing alone must send nothing; the title is committed by Return. The markup in it has to
    // arrive and be shown as plain characters.
    EXPECT_TRUE(writes().isEmpty());
    screen().pressKey(Qt::Key_Return);
    EXPECT_TRUE(serverHolds(u"t1"_qs, u"title"_qs, u"<img src=x> 周报"_qs));
    EXPECT_TRUE(waitUntil([&] { return headerTitle() == u"<img src=x> 周报"_qs; }));
    EXPECT_TRUE(waitForWriters(1));
}

TEST_F(TaskDetailScreenTest, NotesAreSavedAfterThePause)
{
    open(u"t1"_qs);
    screen().click(item(u"taskDetailNotes"_qs));
    // The click may put the cursor anywhere in the text, so it is moved to the end. The typed
    // words then follow the stored 旧的.
    screen().pressKey(Qt::Key_End, Qt::ControlModifier);
    screen().typeText(u"，再补一句"_qs);
    EXPECT_TRUE(serverHolds(u"t1"_qs, u"notes"_qs, u"旧的，再补一句"_qs));
    // Several characters were typed, yet the pause gathers them into a single request.
    EXPECT_EQ(writes().size(), 1);
    EXPECT_TRUE(waitForWriters(1));
}

TEST_F(TaskDetailScreenTest, LeavingWritesATitleTypedWithoutReturn)
{
    open(u"t1"_qs);
    typeInto(u"taskDetailTitle"_qs, u"没按回车"_qs, Typing::Replace);
    // Calls the screen's own hook for leaving, with no Return pressed before it, so the write can
    // only come from there.
    QMetaObject::invokeMethod(item(u"editor"_qs), "disappeared");
    EXPECT_TRUE(serverHolds(u"t1"_qs, u"title"_qs, u"没按回车"_qs));
    EXPECT_TRUE(waitForWriters(1));
}

TEST_F(TaskDetailScreenTest, AProjectChosenInThePickerReachesTheServer)
{
    open(u"t1"_qs);
    screen().click(item(u"taskDetailProject.picker"_qs));
    QQuickItem *other = nullptr;
    for (QQuickItem *option : screen().findShown(u"pickerOption"_qs)) {
        // Options are counted from the inbox at 0, followed by p1 at 1 and p2 at 2.
        if (option->property("index").toInt() == 2)
            other = option;
    }
    ASSERT_NE(other, nullptr);
    screen().click(other);
    EXPECT_TRUE(serverHolds(u"t1"_qs, u"projectId"_qs, u"p2"_qs));
    // p2 belongs to no area, so the subtitle is the bare project name without an area in front.
    EXPECT_TRUE(waitUntil([&] { return headerSubtitle() == u"杂项"_qs; }));
    EXPECT_TRUE(waitForWriters(1));
}

TEST_F(TaskDetailScreenTest, AQuadrantTapReachesTheServer)
{
    open(u"t1"_qs);
    screen().click(item(u"taskDetailQuadrantQ3"_qs));
    // The task starts as high and high, and Q3 is low importance with high urgency. Importance is
    // the field that changes, so it is the one to wait for; urgency can then be read directly.
    EXPECT_TRUE(serverHolds(u"t1"_qs, u"importance"_qs, u"low"_qs));
    EXPECT_EQ(serverTask(u"t1"_qs).value(u"urgency"_qs), u"high"_qs);
    EXPECT_TRUE(waitForWriters(1));
}

TEST_F(TaskDetailScreenTest, APickedTimeReachesTheServerOnConfirm)
{
    open(u"t1"_qs);
    screen().click(item(u"taskDetailWhen"_qs));
    screen().click(dayCell(20));
    // Picking a day only changes the picker's draft. The request must wait for the confirm button.
    EXPECT_TRUE(writes().isEmpty());
    screen().click(item(u"taskDetailWhen.confirm"_qs));
    // 09:00 in Shanghai on the 18th, moved to the 20th.
    EXPECT_TRUE(serverHolds(u"t1"_qs, u"when"_qs, u"2026-12-20T01:00:00.000Z"_qs));
    EXPECT_TRUE(waitForWriters(1));
}

// The stored time of t2 does not parse, so the editor treats it as having none and hides the
// picker. The button sets 09:00 today, which is 01:00 UTC, even though the clock already shows
// 10:30.
TEST_F(TaskDetailScreenTest, SetTimeShowsThePickerOnTodayAtNine)
{
    open(u"t2"_qs);
    EXPECT_FALSE(item(u"taskDetailWhen"_qs)->isVisible());
    screen().click(item(u"taskDetailWhenButton"_qs));
    EXPECT_TRUE(item(u"taskDetailWhen"_qs)->isVisible());
    EXPECT_EQ(item(u"taskDetailWhenButton"_qs)->property("text"), u"清除时间"_qs);
    EXPECT_TRUE(serverHolds(u"t2"_qs, u"when"_qs, u"2026-12-17T01:00:00.000Z"_qs));
    EXPECT_TRUE(waitForWriters(1));
}

TEST_F(TaskDetailScreenTest, AFlagSwitchReachesTheServerWithTheOtherTwo)
{
    open(u"t1"_qs);
    screen().click(item(u"taskDetailEvening"_qs));
    EXPECT_TRUE(serverHolds(u"t1"_qs, u"evening"_qs, true));
    // The task was already in today; switching on the evening must leave that flag as it was.
    EXPECT_EQ(serverTask(u"t1"_qs).value(u"inToday"_qs), true);
    EXPECT_EQ(item(u"taskDetailSomeday"_qs)->property("checked"), false);
    EXPECT_TRUE(waitForWriters(1));
}

TEST_F(TaskDetailScreenTest, ATagAndASubItemTypedAndReturnedReachTheServer)
{
    open(u"t1"_qs);
    typeInto(u"taskDetailNewTag.input"_qs, u"#急"_qs, Typing::Replace);
    screen().pressKey(Qt::Key_Return);
    // The list is sent whole, with the repeated 工作 kept in place and the typed hash stored as part
    // of the new tag.
    EXPECT_TRUE(serverHolds(u"t1"_qs, u"tags"_qs, QJsonArray{u"工作"_qs, u"家"_qs, u"工作"_qs, u"#急"_qs}));
    EXPECT_EQ(item(u"taskDetailNewTag.input"_qs)->property("text"), QString());
    EXPECT_TRUE(waitUntil([&] { return screen().findShown(u"taskDetailTagChip"_qs).size() == 4; }));
    // The chip puts a hash of its own in front of the tag, so a tag stored as #急 reads ##急.
    EXPECT_EQ(screen().findShown(u"taskDetailTagChip"_qs).last()->property("text"), u"##急"_qs);

    typeInto(u"taskDetailNewItem.input"_qs, u"丁"_qs, Typing::Replace);
    screen().pressKey(Qt::Key_Return);
    EXPECT_TRUE(waitUntil([&] { return serverTask(u"t1"_qs).value(u"checklist"_qs).toArray().size() == 4; }));
    EXPECT_EQ(serverTask(u"t1"_qs).value(u"checklist"_qs).toArray().last()[u"title"_qs], u"丁"_qs);
    // Two writers, one for the tag and one for the sub-item.
    EXPECT_TRUE(waitForWriters(2));
}

TEST_F(TaskDetailScreenTest, AFinishedSubItemIsStruckWithADrawnLineNotTheFontsHairline)
{
    open(u"t1"_qs);
    QMap<QString, QQuickItem *> titles;
    for (QQuickItem *title : screen().findShown(u"taskDetailItemTitle"_qs))
        titles.insert(title->property("text").toString(), title);
    // Counts the visible line items lying inside the given title, leaving out those without width
    // or thinner than one pixel, which would be hard to see.
    const auto strikesOf = [this](QQuickItem *title) {
        int shown = 0;
        for (QQuickItem *line : screen().findShown(u"strikeLine"_qs))
            shown += title->isAncestorOf(line) && line->width() > 0 && line->height() >= 1;
        return shown;
    };
    // Has to stop the test here: looking up a missing title in the map would give a null pointer,
    // which the next lines use.
    ASSERT_TRUE(titles.contains(u"丙"_qs) && titles.contains(u"甲"_qs));
    EXPECT_EQ(strikesOf(titles[u"丙"_qs]), 1);
    // The font's own strike-out stays off, so the drawn line is the only one.
    EXPECT_FALSE(titles[u"丙"_qs]->property("font").value<QFont>().strikeOut());
    EXPECT_EQ(strikesOf(titles[u"甲"_qs]), 0);
}

// Once the task is gone, the header, tags, sub-items and completion button fall back to their
// values for an absent task. The title field is a local copy and keeps 写周报.
TEST_F(TaskDetailScreenTest, DeletingAfterTheConfirmationLeavesTheEditorOnItsAbsentState)
{
    open(u"t1"_qs);
    screen().click(item(u"taskDetailDelete"_qs));
    EXPECT_EQ(item(u"confirmDialogTitle"_qs)->property("text"), u"删除这个任务？"_qs);
    EXPECT_EQ(item(u"confirmDialogMessage"_qs)->property("text"), u"写周报"_qs);
    screen().click(item(u"confirmDialogConfirm"_qs));
    EXPECT_TRUE(waitUntil([&] { return serverTask(u"t1"_qs).isEmpty(); }));
    EXPECT_TRUE(waitUntil([&] { return headerTitle() == u"任务"_qs; }));
    EXPECT_EQ(headerSubtitle(), u"收件箱"_qs);
    EXPECT_TRUE(screen().findShown(u"taskDetailTag"_qs).isEmpty());
    EXPECT_TRUE(screen().findShown(u"taskDetailItem"_qs).isEmpty());
    EXPECT_EQ(item(u"taskDetailCompletion"_qs)->property("text"), u"标记完成"_qs);
    EXPECT_EQ(item(u"taskDetailTitle"_qs)->property("text"), u"写周报"_qs);
    EXPECT_TRUE(waitForWriters(1));
}

TEST_F(TaskDetailScreenTest, ATaskAddedOfflineIsEditedAndFollowedToItsNumber)
{
    // Stopped before the task is created, so that it exists only in the local state and has no
    // number from the server yet.
    app.server.stop();
    TodoTask added;
    added.title = u"离线新建"_qs;
    QCoro::waitFor(TasksTaskWriter::create(added, state, state->clock().now()));
    processEvents();
    // Without a number there is no id to open, so the editor starts empty and is pointed at the
    // task through a route.
    open(QString());
    editor()->setRoute(TasksRoute::task(state->data().tasks.last()));
    screen().settle();
    EXPECT_TRUE(item(u"taskDetailUnsynced"_qs)->isVisible());
    // Completion is blocked until the task has a number, while the title and tags can be edited
    // already.
    EXPECT_FALSE(item(u"taskDetailCompletion"_qs)->isEnabled());

    typeInto(u"taskDetailTitle"_qs, u"离线改名"_qs, Typing::Replace);
    screen().pressKey(Qt::Key_Return);
    typeInto(u"taskDetailNewTag.input"_qs, u"离线"_qs, Typing::Replace);
    screen().pressKey(Qt::Key_Return);
    // Three writers: the creation above, the new title and the new tag.
    EXPECT_TRUE(waitForWriters(3));
    EXPECT_TRUE(waitUntil([&] { return screen().findShown(u"taskDetailTagChip"_qs).size() == 1; }));

    ASSERT_TRUE(app.server.restart());
    QCoro::waitFor(state->refresh());
    screen().settle();
    QList<QJsonObject> matching;
    for (const QJsonValue &task : serverTasks(app.server)) {
        if (task[u"title"_qs] == u"离线改名"_qs)
            matching.append(task.toObject());
    }
    // Exactly one task may carry the new title. Two would mean that the offline edits were sent as
    // a task of their own.
    ASSERT_EQ(matching.size(), 1);
    EXPECT_EQ(matching[0][u"tags"_qs], QJsonArray{u"离线"_qs});
    // The editor was opened without an id and must have taken over the one the server gave.
    EXPECT_EQ(editor()->taskId(), matching[0][u"id"_qs].toString());
    EXPECT_EQ(headerTitle(), u"离线改名"_qs);
    EXPECT_FALSE(item(u"taskDetailUnsynced"_qs)->isVisible());
    EXPECT_TRUE(item(u"taskDetailCompletion"_qs)->isEnabled());
    EXPECT_EQ(item(u"taskDetailTitle"_qs)->property("text"), u"离线改名"_qs);
}

TEST_F(TaskDetailScreenTest, ARefusedWriteKeepsTheTypedTitleAndShowsInTheBanner)
{
    open(u"t1"_qs);
    // Only the next request to this path fails, so the error belongs to the title typed below.
    app.server.failNext(1, 500, R"({"error": "数据库忙"})", u"/api/tasks"_qs);
    typeInto(u"taskDetailTitle"_qs, u"服务器拒绝"_qs, Typing::Replace);
    screen().pressKey(Qt::Key_Return);
    EXPECT_TRUE(waitUntil([&] { return state->syncStatus() == AppState::Failed; }));
    screen().settle();
    EXPECT_TRUE(item(u"syncBanner"_qs)->isVisible());
    EXPECT_FALSE(state->syncMessage().isEmpty());
    EXPECT_TRUE(state->syncMessage().contains(u"500"_qs)) << state->syncMessage().toStdString();
    // The refused title stays in the field for another try, although the server still holds the
    // old one.
    EXPECT_EQ(item(u"taskDetailTitle"_qs)->property("text"), u"服务器拒绝"_qs);
    EXPECT_EQ(serverTask(u"t1"_qs).value(u"title"_qs), u"写周报"_qs);
    EXPECT_TRUE(waitForWriters(1));
}

} // namespace
