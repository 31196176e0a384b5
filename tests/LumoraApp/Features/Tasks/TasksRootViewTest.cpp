// The tasks tab's root on real QML against the stand-in server: going into lists and tasks and back
// by every back control, the palette's jump, quick entry's project, and what a page does when its
// record is gone.
#include "Features/Tasks/TasksNavigator.h"
#include "QuickEntryTestSupport.h"
#include "support/ScreenTest.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QQuickItem>

#include <gmock/gmock.h>

using namespace lumora;
using namespace lumora::test;

namespace {

// Loads the whole tab root for a signed-in user. The tests rely on the base fixture's data:
// project 周报 (p1) in the area 工作, project 装修 (p2) and the area 家里 (a2), and the inbox task 买菜
// (t2).
class TasksRootViewTest : public QuickEntryFixtureOn<ScreenTest> {
protected:
    void SetUp() override
    {
        // The base class has to run first, since the state handed to the root below comes from it.
        QuickEntryFixtureOn<ScreenTest>::SetUp();
        signIn();
        ASSERT_TRUE(
            loadSnippet("import Lumora.Tasks\nTasksRootView {}", {{u"appState"_qs, QVariant::fromValue(state)}}));
    }

    // The navigator belongs to the loaded root, so it is fetched on each call and must not be kept
    // beyond the root's life.
    TasksNavigator *navigator() { return screen().root()->property("navigator").value<TasksNavigator *>(); }
    QObject *sheet(const char *name) { return screen().root()->property(name).value<QObject *>(); }
    QQuickItem *stack() { return item(u"tasksStack"_qs); }

    // The stack shows that many pages (the sidebar included) and has finished moving.
    bool settlesAt(int pages)
    {
        // The sidebar counts as a page, so the depth is one more than the length of the
        // navigator's path. Depth alone is not enough: it changes as soon as a transition starts,
        // while busy stays true until it ends, and clicks made in between could miss.
        const bool settled = waitUntil(
            [&] { return stack()->property("depth").toInt() == pages && !stack()->property("busy").toBool(); });
        screen().settle();
        return settled;
    }

    // The title of the list page on top.
    QString listTitle()
    {
        // With no list header shown this is an empty string, so a wrong page fails the comparison
        // instead of dereferencing null.
        return shown(u"tasksListHeader"_qs) ? shown(u"tasksListHeader"_qs)->property("title").toString() : QString();
    }
    QString editorTitle()
    {
        return shown(u"taskDetailHeader"_qs) ? shown(u"taskDetailHeader"_qs)->property("title").toString() : QString();
    }
    bool showsSidebar() { return stack()->property("depth").toInt() == 1 && shown(u"tasksSidebar"_qs); }

    void openSheet(const char *name, const QString &button)
    {
        tap(button);
        // A popup reports opened only after its opening transition, so its content can be clicked
        // from here on. A failed assertion leaves only this helper; the calling test carries on.
        ASSERT_TRUE(waitUntil([&] { return sheet(name)->property("opened").toBool(); }));
        screen().settle();
    }
    bool sheetCloses(const char *name)
    {
        // Visible turns false only after the closing transition, so the page below is free again
        // when this returns true.
        return waitUntil([&] { return !sheet(name)->property("visible").toBool(); });
    }

    // Opens the area's group in the sidebar and the project's list.
    void openProject(const QString &area, const QString &project)
    {
        // Starts from the sidebar with the area's group closed.
        for (QQuickItem *row : screen().findShown(u"sidebarAreaRow"_qs)) {
            if (row->property("name").toString() == area)
                screen().click(row);
        }
        screen().settle();
        // The project rows are searched only after settling, because they are not shown until
        // their group has opened.
        for (QQuickItem *row : screen().findShown(u"sidebarProjectRow"_qs)) {
            if (row->property("name").toString() == project)
                screen().click(row);
        }
        // Two pages are the sidebar and the list, so this helper works only when nothing else is
        // on the stack.
        ASSERT_TRUE(settlesAt(2));
    }

    QJsonObject serverTask(const QString &id)
    {
        // An unknown id gives an empty object, whose values compare unequal to any title, so a
        // caller can poll before the task is there.
        for (const QJsonValue &task : serverTasks(app.server)) {
            if (task[u"id"].toString() == id)
                return task.toObject();
        }
        return {};
    }
};

TEST_F(TasksRootViewTest, ASmartListOpensAboveTheSidebarAndEveryBackControlReturns)
{
    ASSERT_TRUE(showsSidebar());
    tap(u"linkText"_qs, u"收件箱"_qs);
    ASSERT_TRUE(settlesAt(2));
    EXPECT_EQ(listTitle(), u"收件箱");
    tap(u"tasksBackButton"_qs);
    ASSERT_TRUE(settlesAt(1));
    EXPECT_TRUE(showsSidebar());

    for (const QKeyCombination back :
         {QKeyCombination(Qt::Key_Escape), QKeyCombination(Qt::AltModifier, Qt::Key_Left)}) {
        tap(u"linkText"_qs, u"今天"_qs);
        ASSERT_TRUE(settlesAt(2));
        EXPECT_EQ(listTitle(), u"今天");
        screen().pressKey(back.key(), back.keyboardModifiers());
        ASSERT_TRUE(settlesAt(1));
        EXPECT_TRUE(navigator()->path().isEmpty());
    }
    // With the sidebar alone on the stack, Escape must not remove it: the depth stays at 1.
    screen().pressKey(Qt::Key_Escape); // at the sidebar already
    EXPECT_TRUE(settlesAt(1));
}

TEST_F(TasksRootViewTest, ATaskOpenedFromAListGoesBackToThatList)
{
    openProject(u"工作"_qs, u"周报"_qs);
    EXPECT_EQ(listTitle(), u"周报");
    tap(u"taskRowTitle"_qs, u"写周报"_qs);
    // Three pages: the sidebar, the list and the editor.
    ASSERT_TRUE(settlesAt(3));
    EXPECT_EQ(editorTitle(), u"写周报");
    EXPECT_TRUE(shown(u"tasksBackButton"_qs));
    EXPECT_THAT(navigator()->path(),
                ::testing::ElementsAre(TasksRoute::project(u"p1"_qs), TasksRoute::task(state->data().tasks.first())));

    screen().pressKey(Qt::Key_Left, Qt::AltModifier);
    ASSERT_TRUE(settlesAt(2));
    EXPECT_EQ(listTitle(), u"周报");
}

TEST_F(TasksRootViewTest, QuickEntryPreselectsTheProjectOfItsListAndEscapeClosesItFirst)
{
    openProject(u"家里"_qs, u"装修"_qs);
    openSheet("quickEntrySheet", u"quickEntryButton"_qs);
    QObject *entry = sheet("quickEntrySheet")->property("loadedItem").value<QObject *>();
    EXPECT_EQ(entry->property("defaultProjectId").toString(), u"p2");
    EXPECT_EQ(entry->property("prefill").toString(), u"");

    // The sheet gets the first Escape and the list below must not react to it; only the second
    // Escape leaves the list.
    screen().pressKey(Qt::Key_Escape);
    ASSERT_TRUE(sheetCloses("quickEntrySheet"));
    EXPECT_FALSE(navigator()->showingQuickEntry());
    EXPECT_TRUE(settlesAt(2)); // the list stays

    screen().pressKey(Qt::Key_Escape);
    ASSERT_TRUE(settlesAt(1));
    openSheet("quickEntrySheet", u"quickEntryButton"_qs);
    // Fetched again, because the sheet may have created a new item for this opening and the
    // earlier pointer could be stale.
    entry = sheet("quickEntrySheet")->property("loadedItem").value<QObject *>();
    // On the QML side an empty string stands for no project; the navigator itself has no value at
    // all.
    EXPECT_EQ(entry->property("defaultProjectId").toString(), u"");
    EXPECT_EQ(navigator()->quickEntryProjectId(), std::nullopt);
}

TEST_F(TasksRootViewTest, APalettePickReplacesTwoPagesAtOnceAndBackReturnsToTheSidebar)
{
    openProject(u"工作"_qs, u"周报"_qs);
    tap(u"taskRowTitle"_qs, u"写周报"_qs);
    ASSERT_TRUE(settlesAt(3));

    openSheet("commandPaletteSheet", u"searchButton"_qs);
    screen().click(item(u"paletteQuery"_qs));
    screen().typeText(u"家里"_qs);
    screen().settle();
    tap(u"paletteEntryTitle"_qs, u"家里"_qs);
    // No transition: the picked place is on the stack, alone, in the same turn.
    EXPECT_EQ(stack()->property("depth").toInt(), 2);
    EXPECT_FALSE(stack()->property("busy").toBool());
    ASSERT_TRUE(sheetCloses("commandPaletteSheet"));
    EXPECT_FALSE(navigator()->showingCommandPalette());
    EXPECT_THAT(navigator()->path(), ::testing::ElementsAre(TasksRoute::area(u"a2"_qs)));
    EXPECT_EQ(listTitle(), u"家里");

    tap(u"tasksBackButton"_qs);
    ASSERT_TRUE(settlesAt(1));
    EXPECT_TRUE(showsSidebar());
}

TEST_F(TasksRootViewTest, WhatWasTypedInTheEditorIsWrittenWhenThePaletteReplacesIt)
{
    tap(u"linkText"_qs, u"收件箱"_qs);
    ASSERT_TRUE(settlesAt(2));
    tap(u"taskRowTitle"_qs, u"买菜"_qs);
    ASSERT_TRUE(settlesAt(3));
    screen().click(item(u"taskDetailTitle"_qs));
    // Moves the cursor behind the existing title, so the typed text is appended: 买菜 becomes 买菜和水果.
    screen().pressKey(Qt::Key_End);
    screen().typeText(u"和水果"_qs);

    openSheet("commandPaletteSheet", u"searchButton"_qs);
    tap(u"paletteEntryTitle"_qs, u"今天"_qs);
    ASSERT_TRUE(settlesAt(2));
    // Nothing in this test saves explicitly, so the title can only arrive through the editor being
    // replaced. The write reaches the server some time after that, hence the polling.
    EXPECT_TRUE(waitUntil([&] { return serverTask(u"t2"_qs).value(u"title"_qs) == u"买菜和水果"_qs; }));
    ASSERT_TRUE(sheetCloses("commandPaletteSheet"));
}

TEST_F(TasksRootViewTest, APageWhoseRecordIsGoneStillOpensKeepsItsPlaceAndGoesBack)
{
    TodoTask gone;
    gone.id = u"gone"_qs;
    // No row leads to a missing record, so these routes are pushed on the navigator directly.
    navigator()->push(TasksRoute::project(u"gone"_qs));
    ASSERT_TRUE(settlesAt(2));
    // With no project to name it, the list falls back to a general title, as the editor does below
    // with 任务.
    EXPECT_EQ(listTitle(), u"项目");
    EXPECT_TRUE(shown(u"tasksListEmpty"_qs));
    navigator()->push(TasksRoute::task(gone));
    ASSERT_TRUE(settlesAt(3));
    EXPECT_EQ(editorTitle(), u"任务");
    tap(u"tasksBackButton"_qs);
    ASSERT_TRUE(settlesAt(2));
    tap(u"tasksBackButton"_qs);
    ASSERT_TRUE(settlesAt(1));

    // The project of the open list is deleted by a pull: the page stays, with the fallback title.
    openProject(u"工作"_qs, u"周报"_qs);
    // Edits a copy and hands it back as a whole, as a pull would. The tasks are removed along with
    // their project, or the list would have rows left and its empty state would not show.
    LumoraData data = state->data();
    data.projects.removeIf([](const Project &project) { return project.id == u"p1"; });
    data.tasks.removeIf([](const TodoTask &task) { return task.projectId == u"p1"_qs; });
    state->setData(data);
    EXPECT_TRUE(waitUntil([&] { return listTitle() == u"项目"_qs; }));
    EXPECT_TRUE(settlesAt(2));
    EXPECT_TRUE(shown(u"tasksListEmpty"_qs));
    tap(u"tasksBackButton"_qs);
    EXPECT_TRUE(settlesAt(1));
}

} // namespace
