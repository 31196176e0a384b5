// The tasks tab from end to end, as a person uses it: through the app's root view on real QML against
// the stand-in server, the clock at 10:00 on Thursday 17 December 2026 in Shanghai. Every step checks
// what the server holds.
#include "LumoraApp/Shell/ShellScreenTest.h"
#include "LumoraCore/util/Scopes.h"
#include "tasks/TasksFilter.h"

#include <QCoroTask>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QQuickItem>
#include <QTest>

#include <gmock/gmock.h>

using namespace lumora;
using namespace lumora::test;

namespace {

// Each task has its own place at the test's 10:00: t1 is planned for 09:00 in Shanghai and so is
// in 今天, t2 is open in the project that gets deleted, t3 is finished and shows in 日志, and t4 has
// no project and waits in 收件箱.
const QByteArray endToEndDocument = R"({
  "areas": [{"id": "a1", "name": "工作"}, {"id": "a2", "name": "家里"}],
  "projects": [{"id": "p1", "name": "周报", "areaId": "a1"}, {"id": "p2", "name": "装修", "areaId": "a2"}],
  "tasks": [{"id": "t1", "title": "写周报", "projectId": "p1", "when": "2026-12-17T01:00:00.000Z"},
            {"id": "t2", "title": "买瓷砖", "projectId": "p2"},
            {"id": "t3", "title": "量尺寸", "projectId": "p2", "completedAt": "2026-12-01T08:00:00.000Z"},
            {"id": "t4", "title": "买菜"}],
  "categories": [], "accounts": [], "transactions": [], "budgets": []
})";

class TasksEndToEndTest : public ShellScreenTest {
protected:
    void SetUp() override
    {
        ShellScreenTest::SetUp();
        // Set before a test launches the app and signs in, so that the first pull already brings
        // these tasks.
        app.server.setDocument(endToEndDocument);
    }

    // Parsed afresh on each call, so a waitUntil that polls through it sees writes as they arrive.
    QJsonObject serverDocument() const { return QJsonDocument::fromJson(app.server.document()).object(); }
    QJsonObject serverTask(const QString &title) const
    {
        // The first task with the title, or an empty object if there is none, which is how the
        // tests wait for a task to arrive. Once a test renames the task it has to look it up by id
        // instead.
        for (const QJsonValue &task : serverDocument()[u"tasks"].toArray()) {
            if (task[u"title"].toString() == title)
                return task.toObject();
        }
        return {};
    }
    QJsonObject serverTaskById(const QString &id) const
    {
        for (const QJsonValue &task : serverDocument()[u"tasks"].toArray()) {
            if (task[u"id"].toString() == id)
                return task.toObject();
        }
        return {};
    }

    QQuickItem *stack() { return item(u"tasksStack"_qs); }
    bool settlesAt(int pages)
    {
        // Depth alone is not enough: the stack may have the right number of pages while still
        // moving between them, and a click would then land on a moving page. Depth 1 is the
        // sidebar, 2 a list, 3 the editor. Gives false if that state is not reached in time.
        const bool settled = waitUntil(
            [&] { return stack()->property("depth").toInt() == pages && !stack()->property("busy").toBool(); });
        screen().settle();
        return settled;
    }
    // The counts of the sidebar's eight rows, by title.
    QMap<QString, int> sidebarCounts()
    {
        // Keyed by title, so two rows of the same title would fold into one; a size of eight thus
        // also shows that the titles differ. A row whose detail is no number reads as 0.
        QMap<QString, int> counts;
        for (QQuickItem *row : screen().findShown(u"sidebarViewRow"_qs))
            counts.insert(row->property("text").toString(), row->property("detail").toInt());
        return counts;
    }
    void openList(const QString &title)
    {
        // Works from the sidebar only, since it taps a sidebar link and expects exactly one page
        // above it.
        tap(u"linkText"_qs, title);
        ASSERT_TRUE(settlesAt(2));
    }
    void back(int toPages)
    {
        screen().pressKey(Qt::Key_Escape);
        ASSERT_TRUE(settlesAt(toPages));
    }
    QObject *rootView() { return item(u"tasksRootView"_qs); }
    bool sheetOpen(const char *name)
    {
        // The name must be a property of the root view that holds a sheet, as the result is used
        // without a check. Open and closed read different properties, opened and visible, so one
        // is not simply the opposite of the other: a test waits for the state it needs.
        return rootView()->property(name).value<QObject *>()->property("opened").toBool();
    }
    bool sheetClosed(const char *name)
    {
        return !rootView()->property(name).value<QObject *>()->property("visible").toBool();
    }
    // The title of the matrix cell that shows the row.
    QString cellOf(QQuickItem *row)
    {
        // Climbs from the row through its parents to the enclosing cell, then looks among the
        // visible cell titles for the one inside it. Gives an empty text if the row is in no cell
        // or the cell's title is not shown.
        for (QQuickItem *outer = row; outer; outer = outer->parentItem()) {
            if (outer->objectName() == u"matrixCell") {
                for (QQuickItem *title : screen().findShown(u"matrixCellTitle"_qs)) {
                    if (outer->isAncestorOf(title))
                        return title->property("text").toString();
                }
            }
        }
        return {};
    }

    DeviceZoneScope zone{"Asia/Shanghai"};
};

// One long walk in which each step starts from what the last one left: the created task is
// renamed, moved, finished and found again by its id. Steps cannot be reordered or dropped on
// their own, and each must return to the sidebar before the next opens a list.
TEST_F(TasksEndToEndTest, FromTheSidebarIntoListsAndTasksAndBackWithEveryChangeOnTheServer)
{
    // 1. Sign in: the tasks tab shows the sidebar with its eight counts.
    ASSERT_TRUE(launch());
    // Set after the launch, which makes the state, and before signing in, so that the first lists
    // are already worked out for this day.
    app.state().clock().setNow(QDateTime(QDate(2026, 12, 17), QTime(10, 0), QTimeZone("Asia/Shanghai")));
    signIn();
    ASSERT_TRUE(settlesAt(1));
    const QMap<QString, int> counts = sidebarCounts();
    ASSERT_EQ(counts.size(), 8);
    for (TasksViewKind kind : allTasksViewKinds) {
        EXPECT_EQ(counts.value(title(kind)), TasksFilter::count(kind, app.state().data(), app.state().clock().now()))
            << rawValue(kind).toStdString();
    }
    // Fixed numbers beside the comparison with TasksFilter, which alone would pass if filter and
    // sidebar were wrong together. The one in 今天 is t1, the one in 日志 t3.
    EXPECT_EQ(counts.value(u"今天"_qs), 1);
    EXPECT_EQ(counts.value(u"日志"_qs), 1);

    // 2. Quick entry from the toolbar: the task is on the server, tomorrow at 15:00, in 即将 only.
    tap(u"quickEntryButton"_qs);
    ASSERT_TRUE(waitUntil([&] { return sheetOpen("quickEntrySheet"); }));
    screen().click(item(u"quickEntryLine.input"_qs));
    // One line carries everything: the time words become tomorrow at 15:00 in Shanghai, which is
    // 07:00 UTC on the 18th, #家 becomes the tag and !Q2 becomes high importance with low urgency.
    // Only 交房租 stays as the title.
    screen().typeText(u"明天下午3点 交房租 #家 !Q2"_qs);
    screen().pressKey(Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return sheetClosed("quickEntrySheet"); }));
    // The sheet closing says nothing about the write, so the server is waited for separately.
    ASSERT_TRUE(waitUntil([&] { return !serverTask(u"交房租"_qs).isEmpty(); }));
    QJsonObject created = serverTask(u"交房租"_qs);
    EXPECT_EQ(created[u"when"].toString(), u"2026-12-18T07:00:00.000Z");
    EXPECT_EQ(created[u"tags"].toArray(), QJsonArray{u"家"_qs});
    EXPECT_EQ(created[u"importance"].toString(), u"high");
    EXPECT_EQ(created[u"urgency"].toString(), u"low");
    const QString createdId = created[u"id"].toString();
    // The app's own state must hold the task under the server's id before the counts are read.
    ASSERT_TRUE(waitUntil(
        [&] { return !app.state().data().tasks.isEmpty() && app.state().data().tasks.last().id == createdId; }));
    screen().settle();
    const QMap<QString, int> afterCreate = sidebarCounts();
    EXPECT_EQ(afterCreate.value(u"即将"_qs), counts.value(u"即将"_qs) + 1);
    EXPECT_EQ(afterCreate.value(u"今天"_qs), counts.value(u"今天"_qs));
    openList(u"今天"_qs);
    EXPECT_FALSE(shown(u"taskRowTitle"_qs, u"交房租"_qs));
    back(1);
    openList(u"即将"_qs);
    ASSERT_TRUE(shown(u"taskRowTitle"_qs, u"交房租"_qs));
    EXPECT_TRUE(waitUntil([&] { return !shown(u"taskRowUnsynced"_qs); }));

    // 3. The editor: a new time, title, note and sub-item, and back twice without waiting.
    tap(u"taskRowTitle"_qs, u"交房租"_qs);
    ASSERT_TRUE(settlesAt(3));
    tap(u"taskDetailWhenButton"_qs, u"清除时间"_qs);
    // A cleared time may be stored as a missing key or as null; both count.
    ASSERT_TRUE(waitUntil([&] {
        return !serverTaskById(createdId).contains(u"when"_qs) || serverTaskById(createdId)[u"when"].isNull();
    }));
    tap(u"taskDetailWhenButton"_qs, u"设置时间"_qs);
    // The button's default is 09:00 today, 01:00 UTC, although the clock already stands at 10:00.
    ASSERT_TRUE(
        waitUntil([&] { return serverTaskById(createdId)[u"when"].toString() == u"2026-12-17T01:00:00.000Z"_qs; }));
    screen().click(item(u"taskDetailTitle"_qs));
    // Selects the old title, so that typing replaces it instead of adding to it.
    screen().pressKey(Qt::Key_A, Qt::ControlModifier);
    screen().typeText(u"交十二月房租"_qs);
    screen().pressKey(Qt::Key_Return);
    screen().click(item(u"taskDetailNotes"_qs));
    screen().typeText(u"转账前核对房东账号"_qs);
    screen().click(item(u"taskDetailNewItem.input"_qs));
    screen().typeText(u"要收据"_qs);
    screen().pressKey(Qt::Key_Return);
    // Two pages are left at once, from the editor at depth 3 to the sidebar at 1, without waiting
    // for title, note or sub-item to be saved. The wait below shows that all three still reach the
    // server.
    screen().pressKey(Qt::Key_Escape);
    screen().pressKey(Qt::Key_Escape);
    ASSERT_TRUE(settlesAt(1));
    ASSERT_TRUE(waitUntil([&] {
        const QJsonObject task = serverTaskById(createdId);
        return task[u"title"].toString() == u"交十二月房租"_qs &&
               task[u"notes"].toString() == u"转账前核对房东账号"_qs && task[u"checklist"].toArray().size() == 1;
    }));
    EXPECT_EQ(serverTaskById(createdId)[u"checklist"].toArray().first()[u"title"].toString(), u"要收据");
    EXPECT_EQ(serverTaskById(createdId)[u"when"].toString(), u"2026-12-17T01:00:00.000Z");
    // Moving the time from tomorrow to today takes the task out of 即将 and into 今天, so one count
    // rises as the other falls.
    ASSERT_TRUE(waitUntil([&] { return sidebarCounts().value(u"今天"_qs) == afterCreate.value(u"今天"_qs) + 1; }));
    EXPECT_EQ(sidebarCounts().value(u"即将"_qs), afterCreate.value(u"即将"_qs) - 1);

    // 4. In 四象限 it sits in Q2; one tap moves it to Q3.
    openList(u"四象限"_qs);
    QQuickItem *row = shown(u"matrixRowTitle"_qs, u"交十二月房租"_qs);
    ASSERT_TRUE(row);
    EXPECT_EQ(cellOf(row), u"Q2 · 计划做");
    screen().click(row);
    ASSERT_TRUE(waitUntil([&] {
        const QJsonObject task = serverTaskById(createdId);
        return task[u"importance"].toString() == u"low"_qs && task[u"urgency"].toString() == u"high"_qs;
    }));
    ASSERT_TRUE(waitUntil([&] {
        // Looked up anew on each poll, since the item found before the move need not be the one
        // that shows the task now.
        QQuickItem *moved = shown(u"matrixRowTitle"_qs, u"交十二月房租"_qs);
        return moved && cellOf(moved) == u"Q3 · 委托"_qs;
    }));
    back(1);

    // 5. Completed from 今天: it leaves 今天 and shows in 日志.
    openList(u"今天"_qs);
    QQuickItem *todayRow = shown(u"taskRowTitle"_qs, u"交十二月房租"_qs);
    ASSERT_TRUE(todayRow);
    // 今天 holds t1 as well, so the right circle has to be picked: the one whose grandparent also
    // contains the title. This relies on the circle sitting two levels below an item that spans
    // its row.
    for (QQuickItem *toggle : screen().findShown(u"taskRowToggle"_qs)) {
        if (toggle->parentItem()->parentItem()->isAncestorOf(todayRow))
            screen().click(toggle);
    }
    ASSERT_TRUE(waitUntil([&] { return serverTaskById(createdId)[u"completedAt"].isString(); }));
    EXPECT_TRUE(waitUntil([&] { return !shown(u"taskRowTitle"_qs, u"交十二月房租"_qs); }));
    back(1);
    openList(u"日志"_qs);
    EXPECT_TRUE(shown(u"taskRowTitle"_qs, u"交十二月房租"_qs));
    back(1);

    // 6. A project that holds tasks is deleted from its area: its tasks stay, without a project.
    for (QQuickItem *area : screen().findShown(u"sidebarAreaRow"_qs)) {
        if (area->property("name").toString() == u"家里")
            screen().click(area);
    }
    screen().settle();
    QQuickItem *project = nullptr;
    for (QQuickItem *found : screen().findShown(u"sidebarProjectRow"_qs)) {
        if (found->property("name").toString() == u"装修")
            project = found;
    }
    ASSERT_TRUE(project);
    // A long press opens the row's context menu.
    longPress(project, [&] { return shown(u"menuDelete"_qs) != nullptr; });
    ASSERT_TRUE(waitUntil([&] { return shown(u"menuDelete"_qs) != nullptr; }));
    tap(u"menuDelete"_qs);
    ASSERT_TRUE(waitUntil([&] { return shown(u"confirmDialogConfirm"_qs) != nullptr; }));
    // The two tasks are t2 and t3: the finished one counts too.
    EXPECT_EQ(shown(u"confirmDialogTitle"_qs)->property("text").toString(), u"删除项目「装修」？");
    EXPECT_EQ(shown(u"confirmDialogMessage"_qs)->property("text").toString(),
              u"「装修」下挂的 2 个任务会移回收件箱，任务本身保留。");
    screen().settle();
    tap(u"confirmDialogConfirm"_qs);
    // Waits for the whole outcome, the project gone and both tasks freed, the finished one
    // included. An absent, null or empty projectId all read as empty here.
    ASSERT_TRUE(waitUntil([&] {
        const QJsonArray projects = serverDocument()[u"projects"].toArray();
        return projects.size() == 1 && projects.first()[u"id"].toString() == u"p1"_qs &&
               serverTaskById(u"t2"_qs)[u"projectId"].toString().isEmpty() &&
               serverTaskById(u"t3"_qs)[u"projectId"].toString().isEmpty();
    }));
    // The dialog must be gone before the next tap on the sidebar.
    ASSERT_TRUE(waitUntil([&] { return shown(u"confirmDialogConfirm"_qs) == nullptr; }));
    EXPECT_TRUE(settlesAt(1));
    openList(u"收件箱"_qs);
    EXPECT_TRUE(shown(u"taskRowTitle"_qs, u"买瓷砖"_qs));
    EXPECT_FALSE(shown(u"taskRowTitle"_qs, u"量尺寸"_qs)); // completed: in 日志, not the inbox
    back(1);

    // 7. The palette jumps to an area: one route above the sidebar, and back returns to it.
    openList(u"今天"_qs);
    tap(u"searchButton"_qs);
    ASSERT_TRUE(waitUntil([&] { return sheetOpen("commandPaletteSheet"); }));
    screen().click(item(u"paletteQuery"_qs));
    screen().typeText(u"工作"_qs);
    screen().settle();
    tap(u"paletteEntryTitle"_qs, u"工作"_qs);
    ASSERT_TRUE(waitUntil([&] { return sheetClosed("commandPaletteSheet"); }));
    ASSERT_TRUE(settlesAt(2));
    EXPECT_EQ(shown(u"tasksListHeader"_qs)->property("title").toString(), u"工作");
    tap(u"tasksBackButton"_qs);
    ASSERT_TRUE(settlesAt(1));
    EXPECT_TRUE(shown(u"tasksSidebar"_qs));
    QCoro::waitFor(app.state().refresh());
}

TEST_F(TasksEndToEndTest, SwitchingToAnotherTabWritesWhatWasTypedInTheEditor)
{
    ASSERT_TRUE(launch());
    signIn();
    openList(u"收件箱"_qs);
    tap(u"taskRowTitle"_qs, u"买菜"_qs);
    ASSERT_TRUE(settlesAt(3));
    screen().click(item(u"taskDetailTitle"_qs));
    // Moves the cursor to the end, so the typed text is added to 买菜. No Return follows: leaving
    // the tab is the only thing that can write the title.
    screen().pressKey(Qt::Key_End);
    screen().typeText(u"和水果"_qs);
    tap(u"tab.账本"_qs);
    EXPECT_TRUE(waitUntil([&] { return serverTaskById(u"t4"_qs)[u"title"].toString() == u"买菜和水果"_qs; }));

    // Back on the tab, the editor is where it was.
    tap(u"tab.任务"_qs);
    EXPECT_TRUE(settlesAt(3));
    EXPECT_EQ(shown(u"taskDetailHeader"_qs)->property("title").toString(), u"买菜和水果");
    // A refresh joins any still running, so none is left waiting on a state that is gone.
    QCoro::waitFor(app.state().refresh());
}

} // namespace
