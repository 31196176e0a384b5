/*
 * Starts the app, runs startUp to its end and checks which screen shows and which reminders are
 * scheduled. Where a second start matters, launch() is called again on the same stored data.
 */
#include "Shell/Startup.h"
#include "ShellScreenTest.h"

#include <gmock/gmock.h>

using namespace lumora;
using namespace lumora::test;

namespace {

using StartupTest = ShellScreenTest;

TEST_F(StartupTest, AFirstStartStaysOnTheLoginScreenAndSchedulesEmptySummaries)
{
    ASSERT_TRUE(launch());
    // Blocks until the coroutine has finished, so the expectations need no waiting.
    QCoro::waitFor(startUp(app.state(), NotificationScheduler::shared()));
    EXPECT_TRUE(showsLogin());
    EXPECT_TRUE(notifications.reminderIdentifiers().isEmpty());
    EXPECT_EQ(notifications.request(NotificationScheduler::dailySummaryID)->title, u"今天有 0 个待办"_qs);
    EXPECT_EQ(notifications.authorizationRequests, 0);
}

TEST_F(StartupTest, ASecondStartWithTheStoredPasswordSignsInWithoutTheLoginScreen)
{
    ASSERT_TRUE(launch());
    signIn();
    // Changed only after the first sign-in, so a reminder for t9 proves that the second start
    // fetched the document anew.
    app.server.setDocument(R"({"tasks": [{"id": "t9", "title": "明天的事", "when": "2099-01-01T09:00:00.000Z"}]})");

    ASSERT_TRUE(launch());
    QCoro::waitFor(startUp(app.state(), NotificationScheduler::shared()));
    EXPECT_TRUE(waitUntil([&] { return showsMainTabs(); }));
    EXPECT_THAT(notifications.reminderIdentifiers(), ::testing::ElementsAre(u"lm.task.t9"_qs));
}

TEST_F(StartupTest, AStartWithoutTheServerKeepsTheLoginScreenAndRemindsFromTheSnapshot)
{
    app.server.setDocument(R"({"tasks": [{"id": "t9", "title": "明天的事", "when": "2099-01-01T09:00:00.000Z"}]})");
    ASSERT_TRUE(launch());
    signIn();
    // Stopped after the sign-in has stored the document with t9; the second start can take the
    // reminder only from there.
    app.server.stop();

    ASSERT_TRUE(launch());
    QCoro::waitFor(startUp(app.state(), NotificationScheduler::shared()));
    EXPECT_TRUE(showsLogin());
    EXPECT_THAT(notifications.reminderIdentifiers(), ::testing::ElementsAre(u"lm.task.t9"_qs));
}

} // namespace
