/*
 * Tests the dashboard section of the finance view against a test server, with the clock held on
 * one morning so that months, due days and deadlines have fixed texts. Data is put on the server
 * first, as the demo ledger or as a recurring bill made through the API, and showTab() then loads
 * the view and waits for its store. The booking tests run a bill through its sheet and follow the
 * result from the server's transactions and account balance to the pulled document and the figures
 * on screen.
 */
#include "Features/Finance/FinanceRootViewModel.h"
#include "FinanceTabApp.h"
#include "LumoraApp/Features/Tasks/TasksScopeTestSupport.h"
#include "support/AwaitTask.h"
#include "support/ScreenTest.h"

#include <QCoroTask>
#include <QJsonArray>
#include <QQuickItem>

#include <gmock/gmock.h>

#include <cmath>

using namespace lumora;
using namespace lumora::test;

namespace {

// Thursday 10 December 2026, in the morning.
const QDateTime now(QDate(2026, 12, 10), QTime(9, 30));

class FinanceDashboardViewTest : public ScreenTest {
protected:
    void SetUp() override { tab.state().clock().setNow(now); }
    // The bookings run past the taps that start them.
    void TearDown() override
    {
        waitForWritersToFinish(tab.state());
        ScreenTest::TearDown();
    }
    void showTab()
    {
        // Requests made while a test prepared its data are dropped, so the wait below can only be
        // met by a request made after this point.
        tab.app.server.clearRequests();
        ASSERT_TRUE(load(QUrl(u"qrc:/qt/qml/Lumora/Finance/FinanceRootView.qml"_qs),
                         {{u"appState"_qs, QVariant::fromValue(&tab.state())}}));
        // The goals request is awaited before isLoading() is read; a store that had not begun to
        // load could otherwise pass for one that had finished.
        ASSERT_TRUE(waitUntil([&] { return tab.requestLines().contains(u"GET /api/finance/goals"_qs); }));
        ASSERT_TRUE(waitUntil([&] { return !frame()->store().isLoading(); }));
        screen().settle();
    }
    FinanceRootViewModel *frame()
    {
        QQuickItem *view = screen().find(u"financeRootView"_qs);
        return view ? qobject_cast<FinanceRootViewModel *>(view->property("model").value<QObject *>()) : nullptr;
    }
    QString text(const QString &objectName) { return item(objectName)->property("text").toString(); }
    QString createBill(const QVariantMap &body)
    {
        QVariantMap bill = {{u"type"_qs, u"expense"_qs},
                            {u"frequency"_qs, u"monthly"_qs},
                            {u"startDate"_qs, u"2026-01-01"_qs},
                            {u"active"_qs, true}};
        // Inserting a map overwrites equal keys, so the caller's values win over the defaults
        // above and only the differing fields need to be passed.
        bill.insert(body);
        // An answer without a string id gives an empty string, not a failure at this point.
        return lumora::testing::awaitTask(
                   tab.state().api().requestJSONObject(HTTPMethod::Post, u"/api/finance/recurring"_qs, bill))
            .value(u"id"_qs)
            .toString()
            .value_or(QString());
    }
    void waitForRunSheet() { waitForSheet(u"runSheetConfirm"_qs); }
    // Books the first upcoming bill on the 8th of this month through its run sheet.
    void bookFirstBillOnThe8th()
    {
        QList<QQuickItem *> runs = screen().findShown(u"upcomingRun"_qs);
        ASSERT_FALSE(runs.isEmpty());
        screen().click(runs.first());
        waitForRunSheet();
        // The day picker has its own confirm button. The 8th must be confirmed there before the
        // sheet is confirmed, or the booking would not carry the chosen day.
        screen().click(item(u"runSheetDay"_qs));
        screen().click(dayCell(8));
        screen().click(item(u"runSheetDay.confirm"_qs));
        screen().settle();
        screen().click(item(u"runSheetConfirm"_qs));
        // The closed sheet does not mean that the booking is done, so callers still wait for the
        // requests and the balance.
        ASSERT_TRUE(waitUntil([&] { return screen().findShown(u"runSheetConfirm"_qs).isEmpty(); }));
    }
    QJsonArray serverTransactions() { return tab.serverDocumentNow().value(u"transactions"_qs).toArray(); }

    FinanceTabApp tab;
};

TEST_F(FinanceDashboardViewTest, ShowsTheDemoLedger)
{
    tab.app.server.seedDemo(now);
    // The demo data is on the server only; the state has to pull it before the view is loaded over
    // it.
    QCoro::waitFor(tab.state().refresh());
    showTab();
    ASSERT_TRUE(waitUntil([&] { return frame()->store().goals().size() == 2; }));
    screen().settle();

    EXPECT_EQ(shownTexts(u"statLabel"_qs), (QStringList{u"本月结余"_qs, u"本月收入"_qs, u"本月支出"_qs, u"总资产"_qs}));
    const QStringList captions = shownTexts(u"statCaption"_qs);
    ASSERT_EQ(captions.size(), 4);
    EXPECT_EQ(captions.at(0), u"2026-12");
    EXPECT_EQ(captions.at(3), u"3 个账户");
    EXPECT_EQ(shownTexts(u"statValue"_qs).at(3), u"¥23,530.20");
    EXPECT_EQ(shownTexts(u"assetAmount"_qs), (QStringList{u"¥1200"_qs, u"¥2.4w"_qs, u"¥-1520"_qs, u"¥0.00"_qs}));
    EXPECT_EQ(text(u"todayKey"_qs), u"2026-12-10");
    // The trend covers six months and ends with the current one, so December is last and July
    // first.
    EXPECT_EQ(shownTexts(u"trendLabel"_qs),
              (QStringList{u"7月"_qs, u"8月"_qs, u"9月"_qs, u"10月"_qs, u"11月"_qs, u"12月"_qs}));

    // The bills on the 12th, 15th and 20th of this month and on the 5th of the next.
    EXPECT_EQ(shownTexts(u"upcomingName"_qs),
              (QStringList{u"手机话费"_qs, u"房贷月供"_qs, u"视频会员"_qs, u"物业费"_qs}));
    EXPECT_EQ(shownTexts(u"upcomingDay"_qs).first(), u"2026-12-12 · 周六");
    // Days are counted from the 10th: the 12th is 2 days away, the 20th is 10, and 5 January is 21
    // + 5 = 26.
    EXPECT_EQ(shownTexts(u"upcomingDue"_qs), (QStringList{u"2 天后"_qs, u"5 天后"_qs, u"10 天后"_qs, u"26 天后"_qs}));
    EXPECT_EQ(shownTexts(u"upcomingAmount"_qs).at(1), u"-¥5,798.40");
    // Dividers stand between rows, so four bills have three.
    EXPECT_EQ(screen().findShown(u"upcomingDivider"_qs).size(), 3);

    EXPECT_EQ(shownTexts(u"goalTitle"_qs), (QStringList{u"🛟 应急储备金"_qs, u"✈️ 暑假去日本"_qs}));
    EXPECT_EQ(shownTexts(u"goalPercent"_qs), (QStringList{u"63%"_qs, u"33%"_qs}));
    // From 10 December to 10 June are 21 + 31 + 28 + 31 + 30 + 31 + 10 = 182 days.
    EXPECT_EQ(shownTexts(u"goalDeadline"_qs), (QStringList{u"没有设期限"_qs, u"还剩 182 天 · 2027-06-10"_qs}));

    // The list stops at five entries; a shorter ledger shows what it has, with one divider fewer
    // than rows.
    const qsizetype entries = std::min<qsizetype>(5, tab.state().data().transactions.size());
    EXPECT_EQ(screen().findShown(u"recentRow"_qs).size(), entries);
    EXPECT_EQ(screen().findShown(u"recentDivider"_qs).size(), entries - 1);
    EXPECT_TRUE(screen().findShown(u"upcomingEmpty"_qs).isEmpty());
    EXPECT_TRUE(screen().findShown(u"goalsEmpty"_qs).isEmpty());
}

TEST_F(FinanceDashboardViewTest, AnEmptyLedgerShowsZerosAndTheEmptyTexts)
{
    showTab();
    EXPECT_EQ(shownTexts(u"statValue"_qs), (QStringList{u"¥0.00"_qs, u"¥0.00"_qs, u"¥0.00"_qs, u"¥150.00"_qs}));
    EXPECT_EQ(shownTexts(u"statCaption"_qs), (QStringList{u"2026-12"_qs, u"0 笔"_qs, u"0 笔"_qs, u"2 个账户"_qs}));
    EXPECT_EQ(text(u"todayCount"_qs), u"0 笔");
    EXPECT_FALSE(screen().findShown(u"todayEmpty"_qs).isEmpty());
    EXPECT_FALSE(screen().findShown(u"upcomingEmpty"_qs).isEmpty());
    EXPECT_FALSE(screen().findShown(u"goalsEmpty"_qs).isEmpty());
    EXPECT_FALSE(screen().findShown(u"recentEmpty"_qs).isEmpty());
    // The trend keeps its six columns even when there is nothing to add up.
    EXPECT_EQ(screen().findShown(u"trendColumn"_qs).size(), 6);
}

TEST_F(FinanceDashboardViewTest, TheAllLinksSwitchToTheFlowAndTheRecurringBills)
{
    showTab();
    screen().click(item(u"recentAll"_qs));
    EXPECT_EQ(frame()->section(), FinanceSection::flow);
    EXPECT_FALSE(screen().findShown(u"flowView"_qs).isEmpty());
    EXPECT_TRUE(item(u"sectionChip.flow"_qs)->property("isSelected").toBool());
    // Following a link changes the section without the animation.
    EXPECT_FALSE(frame()->sectionAnimated());

    frame()->chooseSection(u"dashboard"_qs);
    screen().settle();
    screen().click(item(u"upcomingAll"_qs));
    EXPECT_EQ(frame()->section(), FinanceSection::recurring);
}

TEST_F(FinanceDashboardViewTest, ABillIsBookedOnTheChosenDay)
{
    const QString id = createBill({{u"name"_qs, u"房租"_qs},
                                   {u"amount"_qs, 30},
                                   {u"accountId"_qs, u"A"_qs},
                                   {u"note"_qs, u"十二月"_qs},
                                   {u"dayOfMonth"_qs, 15}});
    showTab();
    ASSERT_EQ(shownTexts(u"upcomingName"_qs), QStringList{u"房租"_qs});
    // Clearing here makes the GET /api/data awaited below the pull that follows the booking, not
    // one from loading the tab.
    tab.app.server.clearRequests();
    bookFirstBillOnThe8th();

    ASSERT_TRUE(waitUntil([&] { return tab.requestLines().contains(u"GET /api/data"_qs); }));
    ASSERT_TRUE(waitUntil([&] { return !tab.state().data().transactions.isEmpty(); }));
    const QJsonArray onServer = serverTransactions();
    ASSERT_EQ(onServer.size(), 1);
    // The chosen day counts, neither the bill's own 15th nor today's 10th.
    EXPECT_EQ(onServer.at(0)[u"date"_qs], u"2026-12-08"_qs);
    EXPECT_EQ(onServer.at(0)[u"note"_qs], u"十二月 (周期账)"_qs);
    EXPECT_EQ(onServer.at(0)[u"amount"_qs], 30);
    // The update sends lastRun alone, with the booked day as its value.
    EXPECT_EQ(tab.bodies("PUT", u"/api/finance/recurring/"_qs + id),
              (QList<QJsonObject>{QJsonObject{{u"lastRun"_qs, u"2026-12-08"_qs}}}));
    // An expense of 30 takes the account from 100 to 70, which also brings the total assets from
    // 150 to 120 below.
    EXPECT_EQ(tab.serverBalance(u"A"_qs), 70);
    // The pulled document carries the server's id and the new balance, and the dashboard shows them.
    ASSERT_TRUE(waitUntil([&] { return tab.state().data().account(u"A"_qs)->balance == 70; }));
    EXPECT_FALSE(tab.state().data().transactions.first().id.isEmpty());
    screen().settle();
    EXPECT_EQ(screen().findShown(u"recentRow"_qs).size(), 1);
    // The bill was created without a category, so the title starts with the text for uncategorised
    // entries.
    EXPECT_EQ(shownTexts(u"transactionTitle"_qs), QStringList{u"未分类 · 十二月 (周期账)"_qs});
    EXPECT_EQ(shownTexts(u"statValue"_qs).at(2), u"¥30.00");
    EXPECT_EQ(shownTexts(u"statValue"_qs).at(3), u"¥120.00");
}

TEST_F(FinanceDashboardViewTest, ARefusedLastRunStillBooksTheEntryAndLeavesItsText)
{
    const QString id =
        createBill({{u"name"_qs, u"房租"_qs}, {u"amount"_qs, 30}, {u"accountId"_qs, u"A"_qs}, {u"dayOfMonth"_qs, 15}});
    showTab();
    // The failure is limited to one request on this bill's own path. It is set after createBill(),
    // so the bill exists and only the update of its last run is refused.
    tab.app.server.failNext(1, 500, R"({"error":"坏了"})", u"/api/finance/recurring/"_qs + id);
    tab.app.server.clearRequests();
    bookFirstBillOnThe8th();

    ASSERT_TRUE(waitUntil([&] { return tab.requestLines().contains(u"GET /api/data"_qs); }));
    // The balance still drops by 30, so the refused update does not undo the booking.
    ASSERT_TRUE(waitUntil([&] { return tab.serverBalance(u"A"_qs) == 70; }));
    const QJsonArray onServer = serverTransactions();
    ASSERT_EQ(onServer.size(), 1);
    // A bill without a note leaves just the suffix, with its leading space kept.
    EXPECT_EQ(onServer.at(0)[u"note"_qs], u" (周期账)"_qs);
    EXPECT_THAT(frame()->store().errorMessageText().toStdString(),
                ::testing::HasSubstr(QString(u"/api/finance/recurring/"_qs + id).toStdString()));
}

} // namespace
