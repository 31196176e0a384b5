/*
 * Supplies the steps the shell tests share: start the app on its root view, sign in through the
 * login screen, open the settings sheet. SetUp must run before launch(), since it gives the server
 * its document and the scheduler its centre. signIn() and openSettings() return only once the
 * screen has come to rest.
 */
#include "ShellScreenTest.h"

#include <QSignalSpy>
#include <QUrl>

namespace lumora::test {

void ShellScreenTest::SetUp()
{
    app.server.setDocument(serverDocument);
    NotificationScheduler::shared().setCenter(&notifications);
}

void ShellScreenTest::TearDown()
{
    ScreenTest::TearDown();
    // The scheduler is shared by the whole process and holds a pointer to this fixture's member,
    // so it must let go before the fixture is destroyed.
    NotificationScheduler::shared().setCenter(nullptr);
}

QQuickItem *ShellScreenTest::launch()
{
    // An empty item replaces the old root view first, so that no view is bound to the former state
    // while app.launch() makes a new one.
    screen().loadQml("import QtQuick\nItem {}\n");
    AppState &state = app.launch();
    return load(QUrl(u"qrc:/qt/qml/Lumora/Shell/RootView.qml"_qs), {{u"appState"_qs, QVariant::fromValue(&state)}});
}

void ShellScreenTest::typePassword(const QString &password)
{
    QQuickItem *field = item(u"loginPassword"_qs);
    if (!field)
        return;
    screen().click(field);
    screen().typeText(password);
}

void ShellScreenTest::pressLogin()
{
    if (QQuickItem *button = item(u"loginButton"_qs))
        screen().click(button);
}

void ShellScreenTest::signIn()
{
    // The sign-in ends with a refresh, which reports syncing and then idle.
    QSignalSpy reports(&app.state(), &AppState::syncStateChanged);
    typePassword(TestApp::password);
    pressLogin();
    EXPECT_TRUE(waitUntil([&] { return showsMainTabs(); }));
    // The state may be idle before the refresh begins, so idle alone proves nothing; two reports
    // mean that it has started and ended.
    EXPECT_TRUE(waitUntil([&] { return reports.size() >= 2 && app.state().syncStatus() == AppState::Idle; }));
    screen().settle();
}

void ShellScreenTest::openSettings()
{
    screen().click(item(u"settingsButton"_qs));
    ASSERT_TRUE(waitUntil([&] {
        const QList<QQuickItem *> shown = screen().findShown(u"settingsView"_qs);
        if (shown.isEmpty())
            return false;
        // The sheet is the popup that owns the item its body sits in.
        for (QQuickItem *outer = shown.first(); outer; outer = outer->parentItem()) {
            if (outer->inherits("QQuickPopupItem"))
                return outer->parent()->property("opened").toBool();
        }
        return false;
    }));
}

QString ShellScreenTest::shownText(const QString &objectName)
{
    const QList<QQuickItem *> shown = screen().findShown(objectName);
    return shown.isEmpty() ? QString() : shown.first()->property("text").toString();
}

// Each comparison adds 0 or 1, so this counts the GET requests for the document since the server
// began recording.
int ShellScreenTest::documentFetches() const
{
    int count = 0;
    for (const devserver::RecordedRequest &request : app.server.requests())
        count += request.method == "GET" && request.path == u"/api/data";
    return count;
}

} // namespace lumora::test
