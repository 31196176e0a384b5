/*
 * Drives the task list screen on real QML against the test server and checks both what the rows
 * show and which requests arrive. SetUp signs in and then empties the request log and the rebuild
 * counter, so whatever a test finds there it caused itself. A test loads the screen with show(),
 * finds rows by their title, acts on them by pointer or key, and polls until the request or the
 * row change appears. Writers run on after the click that started them, so tests that write
 * through the screen wait for the rebuild counter before they end.
 */
#include "Features/Notifications/NotificationScheduler.h"
#include "Features/Tasks/TaskListMode.h"
#include "Features/Tasks/TasksTaskWriter.h"
#include "LumoraApp/Features/Tasks/TaskDetailTestSupport.h"
#include "support/ScreenTest.h"
#include "support/TestApp.h"

#include <QImage>
#include <QJsonDocument>
#include <QJsonObject>
#include <QQuickItem>
#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace lumora;
using namespace lumora::test;

namespace {

// t1 and t2 are flagged for today, so the today list starts with two rows. t3 has an importance
// but no urgency, which leaves it among the unclassified tasks of the matrix until a test moves
// it.
const QByteArray serverDocument = R"({
  "areas": [], "projects": [{"id": "p1", "name": "周报"}],
  "tasks": [{"id": "t1", "title": "写周报", "projectId": "p1", "inToday": true},
            {"id": "t2", "title": "买菜", "inToday": true},
            {"id": "t3", "title": "想周末", "importance": "high"}],
  "categories": [], "accounts": [], "transactions": [], "budgets": []
})";

// The screen as the tab root shows it, against the stand-in server, signed in; a sync banner above it
// as the main tab screen has one.
class TasksListScreenTest : public ScreenTest {
protected:
    void SetUp() override
    {
        // Installed before the login, so that rebuilds set off by signing in already go to this
        // counter.
        NotificationScheduler::shared().setCenter(&notifications);
        app.server.setDocument(serverDocument);
        ASSERT_TRUE(QCoro::waitFor(app.launch().login(TestApp::password)));
        // Pending events run before the two resets below; work left over from the login would
        // otherwise be counted as the test's own.
        processEvents();
        app.server.clearRequests();
        notifications.rebuilds = 0;
    }
    // The screen drops the writers' tasks; a test waits for the n-th writer to finish before it ends.
    bool waitForWriters(int count)
    {
        // The count is the total since SetUp, not since the previous call: a test that starts two
        // writers in turn passes 2 the second time.
        return waitUntil([&] { return notifications.rebuilds >= count; });
    }
    void TearDown() override
    {
        // The screen goes first, while the scheduler still has a centre to call. The scheduler is
        // shared between tests and outlives this fixture, so the pointer to the member must be
        // cleared before the fixture is destroyed.
        ScreenTest::TearDown();
        NotificationScheduler::shared().setCenter(nullptr);
    }

    QQuickItem *show(const TaskListMode &mode)
    {
        // Both properties of the page are declared required, so the map at the end has to supply
        // each of them or QML refuses to create the page. Banner and list are bound to the same
        // AppState, so a write that fails in the list shows in the banner.
        return loadSnippet(
            R"(
            import Lumora.State
            import Lumora.Tasks
            ColumnLayout {
                id: page
                required property AppState appState
                required property taskListMode mode
                spacing: 0
                LMSyncBanner {
                    objectName: "syncBanner"
                    Layout.fillWidth: true
                    syncState: page.appState.syncStatus
                    message: page.appState.syncMessage
                    canRetry: true
                    onRetryClicked: page.appState.startRefresh()
                }
                TasksListScreen {
                    objectName: "screen"
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                    appState: page.appState
                    mode: page.mode
                }
            })",
            {{u"appState"_qs, QVariant::fromValue(&app.state())}, {u"mode"_qs, QVariant::fromValue(mode)}});
    }
    // Read from the screen on each call, and the screen must have been loaded by show() before.
    QObject *viewModel() { return item(u"screen"_qs)->property("viewModel").value<QObject *>(); }

    // The shown list or matrix row whose title is the text, or nullptr.
    QQuickItem *row(const QString &title, const QString &rowName = u"taskListRow"_qs,
                    const QString &titleName = u"taskRowTitle"_qs)
    {
        for (QQuickItem *text : screen().findShown(titleName)) {
            if (text->property("text").toString() != title)
                continue;
            // Climbs from the title through its visual parents to the enclosing row. A matching
            // text outside such a row is passed over and the search goes on; when two rows share a
            // title, the first one found wins.
            for (QQuickItem *outer = text; outer; outer = outer->parentItem()) {
                if (outer->objectName() == rowName)
                    return outer;
            }
        }
        return nullptr;
    }
    QQuickItem *part(QQuickItem *row, const char *name)
    {
        // Searches the row's descendants at any depth. The row must not be null, and the result is
        // null when no descendant has that object name.
        return row->findChild<QQuickItem *>(QLatin1StringView(name));
    }
    // Judged by the menu's delete entry, so it holds only while that entry is really shown.
    bool menuShown() { return !screen().findShown(u"taskMenuDelete"_qs).isEmpty(); }
    QList<devserver::RecordedRequest> writes()
    {
        // GET requests are left out because refreshes issue them on their own; what remains, in
        // the order of the server's log, is what changed something.
        QList<devserver::RecordedRequest> found;
        for (const devserver::RecordedRequest &request : app.server.requests()) {
            if (request.method != "GET")
                found.append(request);
        }
        return found;
    }
    bool sent(const QByteArray &method, const QString &path)
    {
        // Takes a fresh copy of the log at each poll. One match is enough, so this proves neither
        // that the request was the only one nor that it was the first; tests that need that check
        // writes() as well.
        return waitUntil([&] {
            const QList<devserver::RecordedRequest> found = writes();
            return std::any_of(found.begin(), found.end(), [&](const devserver::RecordedRequest &request) {
                return request.method == method && request.path == path;
            });
        });
    }

    // Declared before the app so that it is destroyed after it: members go in reverse order, and
    // the app may still reach the centre while it shuts down.
    CountingNotificationCenter notifications;
    TestApp app;
};

TEST_F(TasksListScreenTest, TogglingARowInTodaySendsTheCompletionAndTheRowLeaves)
{
    ASSERT_TRUE(show(TaskListMode::kind(TasksViewKind::today)));
    QQuickItem *shown = row(u"写周报"_qs);
    ASSERT_NE(shown, nullptr);
    screen().click(part(shown, "taskRowToggle"));

    ASSERT_TRUE(sent("PUT", u"/api/tasks/t1"_qs));
    // first() is valid because sent() has just found a write. The single key shows that the toggle
    // sends a partial update and leaves the task's other fields alone.
    const QJsonObject body = QJsonDocument::fromJson(writes().first().body).object();
    EXPECT_EQ(body.keys(), QStringList{u"completedAt"_qs});
    // The row goes once the list has taken in the completion, which need not be in the same turn
    // as the request, hence the polling.
    EXPECT_TRUE(waitUntil([&] { return row(u"写周报"_qs) == nullptr; }));
    EXPECT_NE(row(u"买菜"_qs), nullptr);
    EXPECT_TRUE(waitForWriters(1));
}

TEST_F(TasksListScreenTest, TheInboxDividerIsDrawnAtLeastOneDevicePixelThick)
{
    app.server.setDocument(R"({"areas": [], "projects": [],
      "tasks": [{"id": "i1", "title": "甲"}, {"id": "i2", "title": "乙"}, {"id": "i3", "title": "丙"}],
      "categories": [], "accounts": [], "transactions": [], "budgets": []})");
    // The login has already pulled the fixture's document, so the replacement reaches the app only
    // through another refresh.
    QCoro::waitFor(app.state().refresh());
    ASSERT_TRUE(show(TaskListMode::kind(TasksViewKind::inbox)));
    const QList<QQuickItem *> dividers = screen().findShown(u"taskListDivider"_qs);
    // Dividers lie between rows, so three tasks give two and none follows the last row.
    ASSERT_EQ(dividers.size(), 2);
    const QImage picture = screen().grab();
    const qreal ratio = screen().window().devicePixelRatio();
    for (QQuickItem *divider : dividers) {
        // Heights are in logical pixels: at a ratio of 2 a height of 0.5 is exactly one device
        // pixel and passes, while at a ratio of 1 it would fail.
        EXPECT_GE(divider->height() * ratio, 1.0);
        // Drawn: its middle differs from the card's surface a few pixels above it.
        const QPointF middle = divider->mapToScene({divider->width() / 2, divider->height() / 2}) * ratio;
        // The grabbed image is addressed in device pixels, so both the middle and the distance of
        // 4 are scaled: at a ratio of 2 the comparison pixel lies 8 image rows higher.
        const QPoint line(int(middle.x()), int(middle.y()));
        EXPECT_NE(picture.pixel(line), picture.pixel(line - QPoint(0, qRound(4 * ratio))));
    }
}

TEST_F(TasksListScreenTest, ATapOnARowAsksToOpenItsTask)
{
    ASSERT_TRUE(show(TaskListMode::kind(TasksViewKind::today)));
    // The string form of the signal is matched by signature at run time, so a renamed signal or a
    // changed parameter shows up as a spy that records nothing, not as a build error.
    QSignalSpy routes(item(u"screen"_qs), SIGNAL(routeRequested(QVariant)));
    screen().click(part(row(u"买菜"_qs), "taskRowTitle"));
    ASSERT_EQ(routes.size(), 1);
    const QVariant route = routes[0][0];
    // Must hold before the cast below, which reads the variant's raw storage without any check of
    // its type.
    ASSERT_EQ(route.metaType(), QMetaType::fromType<TasksRoute>());
    EXPECT_EQ(*static_cast<const TasksRoute *>(route.constData()),
              TasksRoute::task(app.state().data().task(u"t2"_qs).value()));
    EXPECT_TRUE(writes().isEmpty());
}

TEST_F(TasksListScreenTest, DeletingAsksFirstAndOnlyDeleteSendsIt)
{
    ASSERT_TRUE(show(TaskListMode::kind(TasksViewKind::today)));
    QObject *dialog = item(u"screen"_qs)->property("deleteDialog").value<QObject *>();
    ASSERT_NE(dialog, nullptr);

    // "取消", then Escape: nothing is sent and nothing stays pending.
    for (const bool escape : {false, true}) {
        rightClick(row(u"买菜"_qs));
        ASSERT_TRUE(menuShown());
        screen().click(screen().findShown(u"taskMenuDelete"_qs).first());
        ASSERT_TRUE(waitUntil([&] { return dialog->property("opened").toBool(); }));
        // The task to delete is remembered while the dialog is open; each way of cancelling has to
        // clear it again.
        EXPECT_TRUE(viewModel()->property("hasPendingDelete").toBool());
        if (escape)
            screen().pressKey(Qt::Key_Escape);
        else
            screen().click(screen().findShown(u"confirmDialogCancel"_qs).first());
        // Waits on visible rather than opened, because a popup stays visible until its closing
        // transition has ended, and the next pass needs it out of the way.
        ASSERT_TRUE(waitUntil([&] { return !dialog->property("visible").toBool(); }));
        EXPECT_FALSE(viewModel()->property("hasPendingDelete").toBool()) << escape;
    }
    // A delete sent by mistake might still be waiting in the event loop, so events run before the
    // log is expected to be empty.
    processEvents();
    EXPECT_TRUE(writes().isEmpty());

    rightClick(row(u"买菜"_qs));
    screen().click(screen().findShown(u"taskMenuDelete"_qs).first());
    ASSERT_TRUE(waitUntil([&] { return dialog->property("opened").toBool(); }));
    EXPECT_EQ(screen().findShown(u"confirmDialogTitle"_qs).first()->property("text").toString(), u"删除这个任务？");
    EXPECT_EQ(screen().findShown(u"confirmDialogMessage"_qs).first()->property("text").toString(), u"买菜");
    screen().click(screen().findShown(u"confirmDialogConfirm"_qs).first());
    ASSERT_TRUE(sent("DELETE", u"/api/tasks/t2"_qs));
    // The log has not been cleared since SetUp, so a count of one also covers the two cancelled
    // attempts above.
    EXPECT_EQ(writes().size(), 1);
    EXPECT_TRUE(waitUntil([&] { return row(u"买菜"_qs) == nullptr; }));
    EXPECT_FALSE(viewModel()->property("hasPendingDelete").toBool());
    EXPECT_TRUE(waitForWriters(1));
}

TEST_F(TasksListScreenTest, AFocusedRowOpensOnReturnTogglesOnSpaceAndShowsItsMenuOnTheMenuKey)
{
    ASSERT_TRUE(show(TaskListMode::kind(TasksViewKind::today)));
    QSignalSpy routes(item(u"screen"_qs), SIGNAL(routeRequested(QVariant)));
    QQuickItem *shown = row(u"写周报"_qs);
    // Keys go to the item with active focus, so the row is focused directly instead of being
    // clicked, which would already open the task.
    shown->forceActiveFocus(Qt::TabFocusReason);
    screen().pressKey(Qt::Key_Return);
    EXPECT_EQ(routes.size(), 1);
    screen().pressKey(Qt::Key_Menu);
    EXPECT_TRUE(menuShown());
    screen().click(screen().findShown(u"taskMenuOpen"_qs).first());
    // One route came from Return and the second from the menu's open entry; the menu key itself
    // must add none.
    EXPECT_EQ(routes.size(), 2);

    // Using the menu can take the focus from the row, so it is given back before the next key.
    shown->forceActiveFocus(Qt::TabFocusReason);
    screen().pressKey(Qt::Key_Space);
    EXPECT_TRUE(sent("PUT", u"/api/tasks/t1"_qs));
    EXPECT_TRUE(waitForWriters(1));
}

TEST_F(TasksListScreenTest, ALongPressShowsTheMenuWithoutOpeningTheTask)
{
    ASSERT_TRUE(show(TaskListMode::kind(TasksViewKind::today)));
    QSignalSpy routes(item(u"screen"_qs), SIGNAL(routeRequested(QVariant)));
    QQuickItem *title = part(row(u"买菜"_qs), "taskRowTitle");
    EXPECT_TRUE(longPress(title, [&] { return menuShown(); }));
    EXPECT_TRUE(menuShown());
    // The press that brought up the menu must not also count as a tap, which would have asked for
    // a route.
    EXPECT_EQ(routes.size(), 0);
}

TEST_F(TasksListScreenTest, ATapInTheMatrixSendsBothAxesAndTheRowChangesCell)
{
    ASSERT_TRUE(show(TaskListMode::kind(TasksViewKind::quadrant)));
    // Finds the matrix row first and then climbs on to the cell around it. A title that is not
    // shown gives an empty string, so a poll during the move between cells simply fails and tries
    // again.
    const auto cellOf = [&](const QString &title) {
        QQuickItem *found = row(title, u"matrixRow"_qs, u"matrixRowTitle"_qs);
        for (QQuickItem *outer = found; outer; outer = outer->parentItem()) {
            if (outer->objectName() == u"matrixCell")
                return outer->property("cell").value<QObject *>()->property("title").toString();
        }
        return QString();
    };
    ASSERT_EQ(cellOf(u"想周末"_qs), u"未分类");
    screen().click(row(u"想周末"_qs, u"matrixRow"_qs, u"matrixRowTitle"_qs));

    ASSERT_TRUE(sent("PUT", u"/api/tasks/t3"_qs));
    // The importance was high already and only the urgency is new, yet both are sent. Comparing
    // parsed documents keeps key order and spacing out of the check.
    EXPECT_EQ(QJsonDocument::fromJson(writes().first().body),
              QJsonDocument::fromJson(R"({"importance": "high", "urgency": "high"})"));
    EXPECT_TRUE(waitUntil([&] { return cellOf(u"想周末"_qs) == u"Q1 · 立刻做"; }));
    EXPECT_TRUE(waitForWriters(1));
}

TEST_F(TasksListScreenTest, AWriteFarDownKeepsTheScrollPositionAndAnOpenMenu)
{
    QByteArray tasks;
    // Builds the array's items with a comma before each but the first: i = 0 gives {"id": "t0",
    // "title": "任务 0"}. None has a project or a today flag, so all of them belong to the inbox.
    for (int i = 0; i < 300; ++i)
        tasks += (i ? "," : "") + QByteArray(R"({"id": "t)") + QByteArray::number(i) + R"(", "title": "任务 )" +
                 QByteArray::number(i) + R"("})";
    app.server.setDocument(R"({"areas": [], "projects": [], "tasks": [)" + tasks +
                           R"(], "categories": [], "accounts": [], "transactions": [], "budgets": []})");
    QCoro::waitFor(app.state().refresh());
    ASSERT_EQ(app.state().data().tasks.size(), 300);
    ASSERT_TRUE(show(TaskListMode::kind(TasksViewKind::inbox)));
    QQuickItem *list = item(u"taskList"_qs);
    list->setProperty("contentY", 4000);
    screen().settle();
    // Read back after settling, because the list may have adjusted the requested 4000; the later
    // comparison is exact and needs the position actually reached.
    const qreal contentY = list->property("contentY").toReal();
    const QList<QQuickItem *> onScreen = screen().findShown(u"taskListRow"_qs);
    ASSERT_GT(onScreen.size(), 2);
    // A row from the middle of those shown, so that it is not one cut off at the edge of the view.
    QQuickItem *shown = onScreen[onScreen.size() / 2];
    const QString title = part(shown, "taskRowTitle")->property("text").toString();
    ASSERT_EQ(row(u"任务 290"_qs), nullptr); // the row that changes is far below
    rightClick(shown);
    ASSERT_TRUE(menuShown());

    const TodoTask farDown = app.state().data().task(u"t290"_qs).value();
    // Writes through the writer instead of the screen, and waits for it here, so no writer is left
    // running when the test ends.
    QCoro::waitFor(TasksTaskWriter::setTitle(farDown, u"任务 290（改）"_qs, &app.state(), app.state().clock().now()));
    screen().settle();
    EXPECT_EQ(app.state().data().task(u"t290"_qs)->title, u"任务 290（改）");
    EXPECT_EQ(list->property("contentY").toReal(), contentY);
    // Compares pointers, not just titles: the row item must be the same one. A list that rebuilt
    // its rows on every write would create new items, and a menu belonging to an old row would go
    // with it.
    EXPECT_EQ(row(title), shown);
    EXPECT_TRUE(menuShown());
}

TEST_F(TasksListScreenTest, ATaskCreatedOfflineIsUnsyncedUntilASyncNumbersIt)
{
    ASSERT_TRUE(show(TaskListMode::kind(TasksViewKind::inbox)));
    // Stopped before the create, so the task cannot get an id from the server and stays in the
    // queue of pending changes.
    app.server.stop();
    TodoTask created;
    created.title = u"离线记下"_qs;
    QCoro::waitFor(TasksTaskWriter::create(created, &app.state(), app.state().clock().now()));
    screen().settle();
    QQuickItem *shown = row(u"离线记下"_qs);
    ASSERT_NE(shown, nullptr);
    EXPECT_TRUE(part(shown, "taskRowUnsynced")->isVisible());
    EXPECT_LT(part(shown, "taskRowToggle")->opacity(), 1);
    // Taken after the create, so the count already includes it. The click below must neither add
    // to the queue nor complete the task.
    const qsizetype queued = app.state().repository().pending().count();
    screen().click(part(shown, "taskRowToggle"));
    processEvents();
    EXPECT_EQ(app.state().repository().pending().count(), queued);
    EXPECT_FALSE(app.state().data().tasks.last().isCompleted());

    ASSERT_TRUE(app.server.restart());
    QCoro::waitFor(app.state().refresh());
    screen().settle();
    ASSERT_FALSE(app.state().data().tasks.last().id.isEmpty());
    // Looked up again, since the sync may have replaced the row item and the earlier pointer could
    // be stale.
    shown = row(u"离线记下"_qs);
    ASSERT_NE(shown, nullptr);
    EXPECT_FALSE(part(shown, "taskRowUnsynced")->isVisible());
    EXPECT_EQ(part(shown, "taskRowToggle")->opacity(), 1);
    // The refresh has just sent the queued create, so the log is emptied to leave only what the
    // toggle sends.
    app.server.clearRequests();
    screen().click(part(shown, "taskRowToggle"));
    EXPECT_TRUE(sent("PUT", u"/api/tasks/"_qs + app.state().data().tasks.last().id));
    EXPECT_TRUE(waitForWriters(2)); // the create, then the toggle
}

TEST_F(TasksListScreenTest, AFailedToggleStillMovesTheRowShowsTheFailureAndARetrySendsIt)
{
    ASSERT_TRUE(show(TaskListMode::kind(TasksViewKind::today)));
    // Only the next request fails, so the toggle is refused but the retry later in the test gets
    // through.
    app.server.failNext(1, 500, R"({"error": "服务器开小差了"})");
    screen().click(part(row(u"买菜"_qs), "taskRowToggle"));
    // The row leaves although the server refused the change: the completion holds locally and is
    // not rolled back.
    EXPECT_TRUE(waitUntil([&] { return row(u"买菜"_qs) == nullptr; }));
    ASSERT_TRUE(waitUntil([&] { return app.state().syncStatus() == AppState::Failed; }));
    screen().settle();
    ASSERT_FALSE(screen().findShown(u"syncBannerText"_qs).isEmpty());
    EXPECT_FALSE(screen().findShown(u"syncBannerText"_qs).first()->property("text").toString().isEmpty());

    // The failed attempt used the same method and path as the retry. Its writer has to finish
    // before the log is cleared, or its request could pass for the retry's.
    EXPECT_TRUE(waitForWriters(1));
    app.server.clearRequests();
    screen().click(screen().findShown(u"syncBannerRetry"_qs).first());
    ASSERT_TRUE(sent("PUT", u"/api/tasks/t2"_qs));
    EXPECT_TRUE(waitUntil([&] { return app.state().syncStatus() == AppState::Idle; }));
    EXPECT_TRUE(app.state().data().task(u"t2"_qs)->isCompleted());
    EXPECT_EQ(row(u"买菜"_qs), nullptr);
    // The state turns idle once the queue is replayed; the pull behind it must end before the app does.
    QCoro::waitFor(app.state().refresh());
}

} // namespace
