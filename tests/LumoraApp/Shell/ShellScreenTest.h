#pragma once

#include "Features/Notifications/NotificationScheduler.h"
#include "support/RecordingNotificationCenter.h"
#include "support/ScreenTest.h"
#include "support/TestApp.h"

#include <QQuickItem>

namespace lumora::test {

// Screens of the app's frame, shown from the root view as the app shows them, against the stand-in
// server; notifications go to a recording centre.
class ShellScreenTest : public ScreenTest {
protected:
    static inline const QByteArray serverDocument = R"({
      "areas": [{"id": "a1", "name": "工作"}, {"id": "a2", "name": "家里"}],
      "projects": [{"id": "p1", "name": "周报", "areaId": "a1"}],
      "tasks": [{"id": "t1", "title": "写周报", "projectId": "p1"}, {"id": "t2", "title": "买菜"},
                {"id": "t3", "title": "交电费", "completedAt": "2026-03-01T08:00:00.000Z"}],
      "categories": [], "accounts": [],
      "transactions": [{"id": "x1", "amount": 12.5, "type": "expense"}], "budgets": []
    })";

    void SetUp() override;
    void TearDown() override;

    // A start of the app: a fresh state on the same folder, shown from its root view.
    QQuickItem *launch();
    // Types the password into the login screen and presses the button.
    void typePassword(const QString &password);
    void pressLogin();
    // Signs in through the login screen and waits for the main tab screen.
    void signIn();
    // Taps the gear and waits until the settings sheet has slid in, so that taps land where it rests.
    void openSettings();
    bool showsLogin() { return !screen().findShown(u"loginView"_qs).isEmpty(); }
    bool showsMainTabs() { return !screen().findShown(u"mainTabView"_qs).isEmpty(); }
    // The text of the first shown item with that name.
    QString shownText(const QString &objectName);
    int documentFetches() const;

    TestApp app;
    RecordingNotificationCenter notifications;
};

} // namespace lumora::test
