/*
 * Drives the checklists tab through the running app, from sign-in to clicks and key presses, and
 * checks which parts of the screen are shown. The set-up ends with the list cards on screen, so
 * each test starts on the user's own lists. Tests then mix real input with direct calls on the
 * screen's view model, and compare its segment and path with the visible items. Loads run
 * asynchronously, so the helpers poll for their end before a test moves on.
 */
#include "Features/Checklists/ChecklistsRootViewModel.h"
#include "LumoraApp/Shell/ShellScreenTest.h"

#include <QQuickItem>

#include <gtest/gtest.h>

using namespace lumora;
using namespace lumora::test;

namespace {

// The "清单" tab as the signed-in user reaches it.
class ChecklistsRootScreen : public ShellScreenTest {
protected:
    void SetUp() override
    {
        ShellScreenTest::SetUp();
        // Seeded before the app starts, so the first load after sign-in already finds lists to
        // show as cards.
        app.server.seedDemo(QDateTime::currentDateTime());
        ASSERT_TRUE(launch());
        signIn();
        screen().click(item(u"tab.清单"_qs));
        ASSERT_TRUE(waitUntil([&] { return !screen().findShown(u"checklistCard"_qs).isEmpty(); }));
    }

    ChecklistsRootViewModel *root()
    {
        return item(u"checklistsRootView"_qs)->property("viewModel").value<ChecklistsRootViewModel *>();
    }

    bool shows(const QString &objectName) { return !screen().findShown(objectName).isEmpty(); }

    // The library loads as it comes into view; a test leaves it only once that load has ended.
    bool libraryLoaded()
    {
        return waitUntil([&] {
            const QList<QQuickItem *> views = screen().findShown(u"checklistTemplatesView"_qs);
            // The empty check comes first because the view may not be shown yet, and first() needs
            // an element.
            return !views.isEmpty() &&
                   !views.first()->property("viewModel").value<QObject *>()->property("loading").toBool();
        });
    }

    // The opened lists have ended their loads, so none outlives the test.
    bool listsLoaded()
    {
        // With no detail view shown the loop has nothing to check and this is true at once, so a
        // test that needs an open list must also check shows().
        return waitUntil([&] {
            for (QQuickItem *view : screen().findShown(u"checklistDetailView"_qs)) {
                if (view->property("viewModel").value<QObject *>()->property("loading").toBool())
                    return false;
            }
            return true;
        });
    }
};

TEST_F(ChecklistsRootScreen, TheSegmentsSwitchTheScreenBelowThem)
{
    EXPECT_TRUE(shows(u"segment.我的清单"_qs));
    EXPECT_FALSE(shows(u"checklistTemplatesView"_qs));
    screen().click(item(u"segment.模板库"_qs));
    EXPECT_TRUE(shows(u"checklistTemplatesView"_qs));
    ASSERT_TRUE(libraryLoaded());
    EXPECT_EQ(root()->segment(), u"模板库");
    screen().click(item(u"segment.我的清单"_qs));
    EXPECT_FALSE(shows(u"checklistTemplatesView"_qs));
}

TEST_F(ChecklistsRootScreen, OpenedListsStackUpAndTheBackButtonAndEscPopThem)
{
    root()->openList(2);
    root()->openList(1);
    ASSERT_TRUE(shows(u"checklistDetailView"_qs));
    ASSERT_TRUE(listsLoaded());
    // List 1 was opened last and lies on top, so it is the first shown; going back uncovers list
    // 2.
    EXPECT_EQ(screen().findShown(u"checklistDetailView"_qs).first()->property("listId").toInt(), 1);
    EXPECT_FALSE(shows(u"checklistsSegments"_qs));
    screen().click(item(u"checklistsBack"_qs));
    EXPECT_EQ(root()->path(), QList<qint64>{2});
    EXPECT_EQ(screen().findShown(u"checklistDetailView"_qs).first()->property("listId").toInt(), 2);
    screen().pressKey(Qt::Key_Escape);
    EXPECT_TRUE(root()->path().isEmpty());
    EXPECT_FALSE(shows(u"checklistDetailView"_qs));
    EXPECT_TRUE(shows(u"checklistsSegments"_qs));
}

TEST_F(ChecklistsRootScreen, ThePathSurvivesASegmentSwitch)
{
    root()->openList(2);
    root()->openTemplates();
    EXPECT_TRUE(shows(u"checklistDetailView"_qs));
    ASSERT_TRUE(listsLoaded());
    screen().click(item(u"checklistsBack"_qs));
    EXPECT_TRUE(shows(u"checklistTemplatesView"_qs));
    ASSERT_TRUE(libraryLoaded());
    root()->openList(1);
    ASSERT_TRUE(listsLoaded());
    // Changes the segment under the open list 1 and leaves the path alone, so going back lands on
    // the user's own lists, not on the library.
    root()->backToMine();
    screen().click(item(u"checklistsBack"_qs));
    EXPECT_EQ(root()->segment(), u"我的清单");
    EXPECT_TRUE(shows(u"checklistsSegments"_qs));
}

} // namespace
