/*
 * Checks that a password kept in the Secret Service carries a sign-in over to the next start of
 * the app, and that signing out ends this. A restart is played by launching a new app state over
 * the same store and loading the root view again. startUp is called by the tests themselves, which
 * lets them look at the screen before and after it.
 */
#include "Features/Notifications/NotificationScheduler.h"
#include "Services/KeychainSecureStore.h"
#include "Shell/Startup.h"
#include "support/ScreenTest.h"
#include "support/TestApp.h"

#include <QCoroTask>
#include <QQuickItem>
#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace lumora;
using namespace lumora::test;

namespace {

// The whole app against the stand-in server, with the password in the Secret Service that
// with-secret-service.sh starts for this program alone.
class SignInAgainTest : public ScreenTest {
protected:
    void SetUp() override { QCoro::waitFor(store.remove()); }
    void TearDown() override
    {
        ScreenTest::TearDown();
        QCoro::waitFor(store.remove());
    }

    QQuickItem *start()
    {
        // An empty scene replaces the view of an earlier start before launch makes a new state,
        // since that view was bound to the old one.
        screen().loadQml("import QtQuick\nItem {}\n");
        AppState &state = app.launch();
        return load(QUrl(u"qrc:/qt/qml/Lumora/Shell/RootView.qml"_qs), {{u"appState"_qs, QVariant::fromValue(&state)}});
    }
    bool shows(const QString &screenName) { return !screen().findShown(screenName).isEmpty(); }

    // The app is given a pointer to this store, so the store is declared first and outlives it.
    KeychainSecureStore store;
    TestApp app{&store};
};

TEST_F(SignInAgainTest, ASecondStartWithThePasswordInTheSecretServiceSkipsTheLoginScreen)
{
    ASSERT_TRUE(start());
    QSignalSpy reports(&app.state(), &AppState::syncStateChanged);
    screen().click(item(u"loginPassword"_qs));
    screen().typeText(TestApp::password);
    screen().click(item(u"loginButton"_qs));
    ASSERT_TRUE(waitUntil([&] { return shows(u"mainTabView"_qs); }));
    // The status may still be Idle before the sync begins, so Idle alone could pass too early. Two
    // reports stand for the change into syncing and the change back.
    ASSERT_TRUE(waitUntil([&] { return reports.size() >= 2 && app.state().syncStatus() == AppState::Idle; }));
    EXPECT_EQ(QCoro::waitFor(store.load()), TestApp::password);

    ASSERT_TRUE(start());
    // The stored password has no effect until startUp runs, so the login screen still shows here.
    EXPECT_TRUE(shows(u"loginView"_qs));
    QCoro::waitFor(startUp(app.state(), NotificationScheduler::shared()));
    EXPECT_TRUE(waitUntil([&] { return shows(u"mainTabView"_qs); }));
    EXPECT_TRUE(app.state().isAuthenticated());
}

TEST_F(SignInAgainTest, AfterSigningOutTheNextStartAsksAgain)
{
    ASSERT_TRUE(start());
    ASSERT_TRUE(QCoro::waitFor(app.state().login(TestApp::password)));
    app.state().logout();
    // The removal may still be running when logout returns. Starting again before the store is
    // empty could sign the user straight back in.
    ASSERT_TRUE(waitUntil([&] { return !QCoro::waitFor(store.load()).has_value(); }));

    ASSERT_TRUE(start());
    QCoro::waitFor(startUp(app.state(), NotificationScheduler::shared()));
    EXPECT_TRUE(shows(u"loginView"_qs));
    EXPECT_FALSE(app.state().isAuthenticated());
}

} // namespace
