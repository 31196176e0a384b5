/*
 * Drives the main tabs after sign-in: selecting tabs, the sync banner and its retry, the settings
 * sheet, signing out, and the way back to the login screen when the password is refused. Tests
 * call launch() and signIn() first, then stop the server, make it fail or change its password. The
 * app learns of this only through its next request, so a refresh, an edit or a tap on a tab
 * follows. Edits go straight to the repository and need publishRepositoryDocument() after them
 * before state and screen are checked.
 */
#include "DemoData.h"
#include "ShellScreenTest.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gmock/gmock.h>

using namespace lumora;
using namespace lumora::test;

namespace {

class MainTabViewTest : public ShellScreenTest {
protected:
    QQuickItem *banner() { return item(u"syncBanner"_qs); }
    QString bannerText() { return shownText(u"syncBannerText"_qs); }
    void retry() { screen().click(item(u"syncBannerRetry"_qs)); }
    // Counts from 0 in the order 任务, 账本, 保险, 收藏, 清单, so 保险 is 2 and 收藏 is 3.
    int currentTab() { return item(u"tabBar"_qs)->property("currentIndex").toInt(); }
};

TEST_F(MainTabViewTest, ShowsTheFiveToolsWithTheFirstSelected)
{
    ASSERT_TRUE(launch());
    signIn();
    for (const QString &label : {u"任务"_qs, u"账本"_qs, u"保险"_qs, u"收藏"_qs, u"清单"_qs})
        EXPECT_FALSE(screen().findShown(u"tab."_qs + label).isEmpty()) << label.toStdString();
    EXPECT_EQ(currentTab(), 0);
    screen().click(item(u"tab.保险"_qs));
    EXPECT_EQ(currentTab(), 2);
    QStringList titles;
    // findShown leaves out hidden pages, so this list shows that the selected page has replaced
    // the first one rather than joined it.
    for (QQuickItem *page : screen().findShown(u"tabPage"_qs))
        titles.append(page->property("label").toString());
    EXPECT_THAT(titles, ::testing::ElementsAre(u"保险"_qs));
}

TEST_F(MainTabViewTest, TheStandInsDemoDataSignsInToTheFiveTabs)
{
    // The document has to be in place before the sign-in, which fetches it.
    app.server.setDocument(QJsonDocument(devserver::demoDocument(QDateTime::currentDateTime())).toJson());
    ASSERT_TRUE(launch());
    signIn();
    EXPECT_FALSE(screen().findShown(u"tab.清单"_qs).isEmpty());
    EXPECT_FALSE(app.state().data().tasks.isEmpty());
    EXPECT_FALSE(app.state().data().transactions.isEmpty());
    EXPECT_FALSE(banner()->isVisible());
}

TEST_F(MainTabViewTest, RetryShowsTheOfflineTextAndClearsItOnceTheServerIsBack)
{
    ASSERT_TRUE(launch());
    signIn();
    EXPECT_FALSE(banner()->isVisible());

    app.server.stop();
    // Stopping the server changes nothing on the screen by itself; this refresh runs into it and
    // brings up the banner.
    app.state().startRefresh();
    ASSERT_TRUE(waitUntil([&] { return bannerText() == u"网络不可达，当前显示本地缓存。网络恢复后会自动上传。"_qs; }));
    retry();
    ASSERT_TRUE(waitUntil([&] { return app.state().syncStatus() == AppState::Offline; }));
    EXPECT_TRUE(banner()->isVisible());

    ASSERT_TRUE(app.server.restart());
    retry();
    ASSERT_TRUE(waitUntil([&] { return !banner()->isVisible(); }));
    EXPECT_TRUE(showsMainTabs());
}

TEST_F(MainTabViewTest, TheSettingsButtonSitsInTheCornerOnceTheSignInsSyncHasEnded)
{
    ASSERT_TRUE(launch());
    signIn();
    // The button's place depends on the banner, so the sync has to be over and the layout settled
    // before anything is measured.
    ASSERT_TRUE(waitUntil([&] { return app.state().syncStatus() == AppState::Idle; }));
    screen().settle();
    QQuickItem *button = item(u"settingsButton"_qs);
    const QRectF placed = button->mapRectToScene(QRectF(0, 0, button->width(), button->height()));
    EXPECT_FALSE(banner()->isVisible());
    // Being invisible is not enough: the button sits 6 below the banner's bottom, so a hidden
    // banner that kept its height would push it down.
    EXPECT_EQ(banner()->height(), 0);
    EXPECT_EQ(placed.top(), 6);
    EXPECT_EQ(screen().window().width() - placed.right(), 14);
}

// Below the banner rather than over it, where it would cover "重试".
TEST_F(MainTabViewTest, WhileTheBannerShowsTheSettingsButtonSitsBelowIt)
{
    ASSERT_TRUE(launch());
    signIn();
    app.server.stop();
    app.state().startRefresh();
    ASSERT_TRUE(waitUntil([&] { return app.state().syncStatus() == AppState::Offline; }));
    screen().settle();
    QQuickItem *button = item(u"settingsButton"_qs);
    ASSERT_GT(banner()->height(), 0);
    // The same margin of 6 as without a banner, now counted from the banner's lower edge.
    EXPECT_EQ(button->mapToScene(QPointF(0, 0)).y(), banner()->height() + 6);
    QQuickItem *retryButton = item(u"syncBannerRetry"_qs);
    const QRectF retryRect = retryButton->mapRectToScene(QRectF(0, 0, retryButton->width(), retryButton->height()));
    EXPECT_GE(button->mapToScene(QPointF(0, 0)).y(), retryRect.bottom());
}

TEST_F(MainTabViewTest, AWideWindowKeepsTabsAndSettingsInACentredColumn)
{
    screen().window().resize(1280, 800);
    ASSERT_TRUE(launch());
    signIn();
    // Maps an item's own rectangle to scene coordinates, so that items with different parents can
    // be compared.
    const auto sceneRect = [](QQuickItem *item) {
        return item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
    };
    const QRectF first = sceneRect(item(u"tab.任务"_qs));
    const QRectF last = sceneRect(item(u"tab.清单"_qs));
    EXPECT_LE(last.right() - first.left(), 600);
    // The middle of a 1280 wide window is 640; one pixel is allowed for rounding.
    EXPECT_NEAR((first.left() + last.right()) / 2, 640, 1);

    openSettings();
    const QRectF row = sceneRect(item(u"logout"_qs));
    EXPECT_LE(row.width(), 600);
    EXPECT_NEAR(row.center().x(), 640, 1);
}

TEST_F(MainTabViewTest, TheSettingsSheetOpensOverAnyTabAndLeavesItSelected)
{
    ASSERT_TRUE(launch());
    signIn();
    screen().click(item(u"tab.收藏"_qs));
    openSettings();
    // The sheet's trailing button closes it.
    screen().click(item(u"sheetTrailing"_qs));
    ASSERT_TRUE(waitUntil([&] { return screen().findShown(u"settingsView"_qs).isEmpty(); }));
    EXPECT_EQ(currentTab(), 3);
}

TEST_F(MainTabViewTest, SigningOutReturnsToAnEmptyLoginScreen)
{
    ASSERT_TRUE(launch());
    signIn();
    openSettings();
    screen().click(screen().findShown(u"logout"_qs).first());
    ASSERT_TRUE(waitUntil([&] { return showsLogin(); }));
    EXPECT_EQ(item(u"loginPassword"_qs)->property("text").toString(), QString());
    EXPECT_TRUE(screen().findShown(u"loginError"_qs).isEmpty());
    EXPECT_TRUE(screen().findShown(u"settingsView"_qs).isEmpty());
    // Signing out must also forget the stored password and cancel the pending notifications, so
    // that nothing of the session stays behind.
    EXPECT_FALSE(QCoro::waitFor(app.secureStore.load()).has_value());
    EXPECT_TRUE(notifications.pending().isEmpty());
}

TEST_F(MainTabViewTest, ARefusedPasswordOnAnEditReturnsToTheLoginScreenWithItsReason)
{
    ASSERT_TRUE(launch());
    signIn();
    // A single refusal, meant for the request that the edit below sends. The login screen then
    // says that the password has expired, not that it is wrong as after a failed sign-in.
    app.server.failNext(1, 401, R"({"error": "密码错误或未提供密码"})");
    QCoro::waitFor(app.state().repository().deleteTask(u"t2"_qs));
    app.state().publishRepositoryDocument();
    ASSERT_TRUE(waitUntil([&] { return showsLogin(); }));
    EXPECT_EQ(shownText(u"loginError"_qs), u"密码已失效，请重新登录"_qs);
}

// Offline, a new task and then its retitle: while the queue holds them the banner keeps the failure and
// its "重试", which sends both once the server is back.
TEST_F(MainTabViewTest, TheBannerKeepsItsRetryWhileWritesAreQueued)
{
    ASSERT_TRUE(launch());
    signIn();
    app.server.stop();
    TodoTask task;
    task.title = u"买菜"_qs;
    QCoro::waitFor(app.state().repository().createTask(task));
    app.state().publishRepositoryDocument();
    ASSERT_TRUE(waitUntil([&] { return app.state().syncStatus() == AppState::Failed; }));
    // Kept to show that queueing a second edit leaves the banner's text as it was.
    const QString failure = bannerText();

    // The new task stands last in the local data although the server has not seen it, so the
    // retitle is queued behind its creation.
    QCoro::waitFor(app.state().repository().updateTask(app.state().data().tasks.last(),
                                                       {{u"title"_qs, JSONValue(u"买菜和水果"_qs)}}));
    app.state().publishRepositoryDocument();
    // The state is already the expected one, so a waitUntil would return at once; the events are
    // run first to give a wrong change the time to appear.
    processEvents();
    screen().settle();
    EXPECT_EQ(app.state().syncStatus(), AppState::Failed);
    EXPECT_TRUE(banner()->isVisible());
    EXPECT_EQ(bannerText(), failure);
    ASSERT_FALSE(screen().findShown(u"syncBannerRetry"_qs).isEmpty());

    ASSERT_TRUE(app.server.restart());
    retry();
    ASSERT_TRUE(waitUntil([&] { return !banner()->isVisible(); }));
    QStringList titles;
    // Read from the server's document rather than the app's state, which held both edits before
    // they were sent.
    for (const QJsonValue &held : QJsonDocument::fromJson(app.server.document())[u"tasks"_qs].toArray())
        titles.append(held[u"title"_qs].toString());
    // The 买菜 in second place is another task that happens to share the first title. Had only the
    // creation arrived, the list would end in a second 买菜.
    EXPECT_THAT(titles, ::testing::ElementsAre(u"写周报"_qs, u"买菜"_qs, u"交电费"_qs, u"买菜和水果"_qs));
}

class ATabRefusedThePassword : public MainTabViewTest, public ::testing::WithParamInterface<const char *> {};

// The password was changed on the server while the app was signed in: whichever tab meets the refusal,
// the login screen asks for the new one, as the synced edits do, rather than offering a retry that can
// never succeed.
TEST_P(ATabRefusedThePassword, ReturnsToTheLoginScreenWithItsReason)
{
    ASSERT_TRUE(launch());
    signIn();
    // Changed after the sign-in, so the app still sends the old password when the tapped tab
    // loads.
    app.server.setPassword(u"新的密码"_qs);
    screen().click(item(u"tab."_qs + QString::fromUtf8(GetParam())));
    ASSERT_TRUE(waitUntil([&] { return showsLogin(); }));
    EXPECT_EQ(shownText(u"loginError"_qs), u"密码已失效，请重新登录"_qs);
}

// 任务 is not among them: it is the tab already selected after signing in.
INSTANTIATE_TEST_SUITE_P(Tabs, ATabRefusedThePassword, ::testing::Values("账本", "保险", "收藏", "清单"));

} // namespace
