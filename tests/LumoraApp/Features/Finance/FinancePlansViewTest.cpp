/*
 * Drives the finance page's loans, planned, recurring and templates sections through the real view
 * against a test server, then compares what the screen shows with the requests sent and the data
 * the server holds. A test seeds records through the app's own API client, opens one section,
 * works its buttons and sheets, and waits for the request and the reload before reading results.
 * Seeding has to come before the section is opened, because opening clears the recorded requests
 * and the seeding POSTs with them. The server can be told to refuse the next call, which shows
 * that a failed write leaves the stored data and the displayed rows as they were. A parameterized
 * fixture at the end runs one edit scenario over several record kinds.
 */
#include "Features/Finance/FinanceRootViewModel.h"
#include "FinanceTabApp.h"
#include "LumoraApp/Features/Tasks/TasksScopeTestSupport.h"
#include "support/AwaitTask.h"
#include "support/ScreenTest.h"
#include "util/DateUtils.h"

#include <QCoroTask>
#include <QJsonArray>
#include <QQuickItem>

#include <gmock/gmock.h>

#include <ostream>

#include <cmath>

using namespace lumora;
using namespace lumora::test;
using lumora::testing::awaitTask;

namespace {

// The helpers that wait are void because the ASSERT macros return from the function they stand in.
// The tests share one app state and server through tab, which the loaded view is bound to.
class FinancePlansViewTest : public ScreenTest {
protected:
    void TearDown() override
    {
        // Pending writes are drained first, since a finished write can start a reload; the load is
        // waited for next, and the screen is torn down last so that nothing is still running
        // against it.
        waitForWritersToFinish(tab.state());
        // A test that stopped before its page was loaded has no frame, and then there is no load
        // to wait for.
        if (frame()) {
            ASSERT_TRUE(waitUntil([&] { return !frame()->store().isLoading(); }));
        }
        ScreenTest::TearDown();
    }
    // Posts through the app's client and blocks until the answer is in. Returns the new record's
    // id, or an empty string when the answer has no string under "id".
    QString seed(const QString &path, const QVariantMap &body)
    {
        return awaitTask(tab.state().api().requestJSONObject(HTTPMethod::Post, path, body))
            .value(u"id"_qs)
            .toString()
            .value_or(QString());
    }
    void showSection(const QString &id)
    {
        // Drops the requests made by seed(), so that a later check such as "no POST to
        // /api/finance/loans" speaks of the form alone.
        tab.app.server.clearRequests();
        ASSERT_TRUE(load(QUrl(u"qrc:/qt/qml/Lumora/Finance/FinanceRootView.qml"_qs),
                         {{u"appState"_qs, QVariant::fromValue(&tab.state())}}));
        // The section is chosen after the first load has ended, so the test does not act on rows
        // that are about to be replaced.
        ASSERT_TRUE(waitUntil([&] { return frame() && !frame()->store().isLoading(); }));
        frame()->chooseSection(id);
        screen().settle();
    }
    // Looked up afresh on each call; null while the page is not loaded or when its model is of
    // another type.
    FinanceRootViewModel *frame()
    {
        QQuickItem *view = screen().find(u"financeRootView"_qs);
        return view ? qobject_cast<FinanceRootViewModel *>(view->property("model").value<QObject *>()) : nullptr;
    }
    // A missing item reads as "<missing>", so the comparison fails with a readable text where a
    // null pointer would crash the test.
    QString text(QQuickItem *found) { return found ? found->property("text").toString() : u"<missing>"_qs; }
    QStringList titles(const QString &objectName)
    {
        QStringList found;
        for (QQuickItem *shown : screen().findShown(objectName))
            found.append(shown->property("title").toString());
        return found;
    }
    // A sheet counts as open while one of its own fields is shown; callers name a field that the
    // sheet in question has.
    bool sheetShown(const QString &fieldObjectName) { return !screen().findShown(fieldObjectName).isEmpty(); }
    // Replaces what the field holds, which matters for prefilled fields: "amount" goes to the item
    // formField.amount.input.
    void retype(const QString &field, const QString &value)
    {
        typeInto(u"formField."_qs + field + u".input", value, Typing::Replace);
    }
    // Fits saves that close the sheet, even if the record is refused afterwards. A closed sheet
    // does not mean the server has answered, so callers wait for the request or the new rows
    // themselves. A form that stays open with an error needs a plain click on sheetTrailing.
    void saveSheet(const QString &fieldObjectName)
    {
        screen().click(item(u"sheetTrailing"_qs));
        ASSERT_TRUE(waitUntil([&] { return !sheetShown(fieldObjectName); }));
    }
    QJsonArray serverList(const QString &key) { return tab.serverDocumentNow().value(key).toArray(); }

    FinanceTabApp tab;
};

// The values are picked for their edges: the name carries markup that must appear literally, the
// start on the 31st forces a short-month date, and 24 months exceed the 12 rows of the folded
// schedule.
QVariantMap mortgage()
{
    return {{u"name"_qs, u"<i>房贷</i>"_qs},
            {u"type"_qs, u"mortgage"_qs},
            {u"totalAmount"_qs, 100000},
            {u"remainingAmount"_qs, 100000},
            {u"monthlyPayment"_qs, 5000},
            {u"interestRate"_qs, 4.9},
            {u"repaymentType"_qs, u"equal-payment"_qs},
            {u"startDate"_qs, u"2024-01-31"_qs},
            {u"totalMonths"_qs, 24},
            {u"paidMonths"_qs, 0}};
}

TEST_F(FinancePlansViewTest, ALoanIsShownExpandedEditedAndPaidThroughTheServer)
{
    const QString id = seed(u"/api/finance/loans"_qs, mortgage());
    showSection(u"loans"_qs);
    ASSERT_TRUE(waitUntil([&] { return shownTexts(u"loanName"_qs) == QStringList{u"<i>房贷</i>"_qs}; }));
    // The rate is shown with two decimals, so 4.9 becomes 4.90%.
    EXPECT_EQ(shownTexts(u"loanDescription"_qs), QStringList{u"房贷 · 4.90% 年化 · 等额本息"_qs});
    // Large amounts are shortened in units of ten thousand: 100000 / 10000 gives 10.0w.
    EXPECT_EQ(shownTexts(u"loanRemaining"_qs), QStringList{u"¥10.0w"_qs});
    // With no month paid yet, the next payment falls on the start date itself.
    EXPECT_EQ(shownTexts(u"loanNextPayment"_qs), QStringList{u"下次还款：2024-01-31"_qs});
    EXPECT_EQ(shownTexts(u"loanLength"_qs), QStringList{u"24 期"_qs});
    EXPECT_EQ(item(u"loansMonthly"_qs)->property("value").toString(), u"¥5000");

    tap(shown(u"loanSchedule"_qs));
    // The schedule opens folded to its first 12 rows; the button below unfolds the full 24 and
    // then turns into the one that folds it again.
    EXPECT_EQ(screen().findShown(u"loanScheduleRow"_qs).size(), 12);
    EXPECT_EQ(titles(u"loanScheduleAll"_qs), QStringList{u"查看全部 24 期"_qs});
    tap(shown(u"loanScheduleAll"_qs));
    EXPECT_EQ(screen().findShown(u"loanScheduleRow"_qs).size(), 24);
    EXPECT_EQ(titles(u"loanScheduleAll"_qs), QStringList{u"收起"_qs});

    // Saved unchanged, every key goes back.
    tap(shown(u"loanEdit"_qs));
    waitForSheet(u"formField.name.input"_qs);
    EXPECT_EQ(text(item(u"sheetTitle"_qs)), u"编辑贷款");
    saveSheet(u"formField.name.input"_qs);
    ASSERT_TRUE(waitUntil([&] { return !tab.bodies("PUT", u"/api/finance/loans/"_qs + id).isEmpty(); }));
    // The whole object is compared, so a dropped or an extra key fails. The icon and the empty
    // note were not seeded; the form adds them.
    EXPECT_EQ(tab.bodies("PUT", u"/api/finance/loans/"_qs + id).first(),
              (QJsonObject{{u"name"_qs, u"<i>房贷</i>"_qs},
                           {u"type"_qs, u"mortgage"_qs},
                           {u"repaymentType"_qs, u"equal-payment"_qs},
                           {u"icon"_qs, u"🏦"_qs},
                           {u"totalAmount"_qs, 100000},
                           {u"remainingAmount"_qs, 100000},
                           {u"monthlyPayment"_qs, 5000},
                           {u"interestRate"_qs, 4.9},
                           {u"startDate"_qs, u"2024-01-31"_qs},
                           {u"totalMonths"_qs, 24},
                           {u"paidMonths"_qs, 0},
                           {u"note"_qs, QString()}}));
    // The save is followed by a reload; the payment sheet is opened after it, so it works on the
    // row that stays.
    ASSERT_TRUE(waitUntil([&] { return !frame()->store().isLoading(); }));

    tap(shown(u"loanPay"_qs));
    waitForSheet(u"formField.amount.input"_qs);
    EXPECT_EQ(text(item(u"sheetTitle"_qs)), u"为「<i>房贷</i>」还款");
    // The amount is prefilled from the loan's monthly payment of 5000.
    EXPECT_EQ(text(item(u"formField.amount.input"_qs)), u"5000.0");
    // A negative entry checks that the sign is dropped: -5000 is typed and 5000 is sent.
    retype(u"amount"_qs, u"-5000"_qs);
    saveSheet(u"formField.amount.input"_qs);
    ASSERT_TRUE(waitUntil([&] { return !tab.bodies("POST", u"/api/finance/loans/"_qs + id + u"/pay").isEmpty(); }));
    const QJsonObject payment = tab.bodies("POST", u"/api/finance/loans/"_qs + id + u"/pay").first();
    EXPECT_EQ(payment.value(u"amount"_qs).toDouble(), 5000);
    // Today is taken from the app's clock, the same source the payment uses, so the check holds
    // under whatever time that clock reports.
    EXPECT_EQ(payment.value(u"date"_qs).toString(), DateUtils::todayKey(tab.state().clock().now()));
    // One month after 2024-01-31 has no 31st, so the date is held to the last day of February, the
    // 29th in a leap year.
    ASSERT_TRUE(
        waitUntil([&] { return shownTexts(u"loanNextPayment"_qs) == QStringList{u"下次还款：2024-02-29"_qs}; }));
    // Several cells share this object name, hence a search among them; the paid count has gone
    // from 0 to 1.
    EXPECT_THAT(shownTexts(u"loanCellValue"_qs), ::testing::Contains(u"1 / 24 期"_qs));
}

// Two kinds of refusal: the form's own check keeps the sheet open and sends nothing, while the
// server's refusal comes after the sheet has closed and is shown on the page.
TEST_F(FinancePlansViewTest, ANewLoanNeedsItsNumbersAndARefusedPaymentShowsTheStoresText)
{
    seed(u"/api/finance/loans"_qs, mortgage());
    showSection(u"loans"_qs);
    ASSERT_TRUE(waitUntil([&] { return shownTexts(u"loanName"_qs).size() == 1; }));
    tap(item(u"newLoan"_qs));
    waitForSheet(u"formField.name.input"_qs);
    EXPECT_EQ(text(item(u"sheetTitle"_qs)), u"新建贷款");
    EXPECT_TRUE(screen().findShown(u"formDelete"_qs).isEmpty());
    screen().click(item(u"sheetTrailing"_qs));
    screen().settle();
    // The name is empty too, but the complaint is about the first missing number.
    EXPECT_EQ(text(item(u"formError"_qs)), u"「原总额」需要填数字");
    EXPECT_TRUE(tab.bodies("POST", u"/api/finance/loans"_qs).isEmpty());
    screen().click(item(u"sheetLeading"_qs));
    ASSERT_TRUE(waitUntil([&] { return !sheetShown(u"formField.name.input"_qs); }));

    // The path ends in a slash, which aims the failure at a call beneath a single loan, here its
    // /pay, and lets the list itself load.
    tab.app.server.failNext(1, 400, R"({"error":"还款金额无效"})", u"/api/finance/loans/"_qs);
    tap(shown(u"loanPay"_qs));
    waitForSheet(u"formField.amount.input"_qs);
    saveSheet(u"formField.amount.input"_qs);
    ASSERT_TRUE(waitUntil([&] { return item(u"loansError"_qs)->isVisible(); }));
    EXPECT_THAT(text(item(u"loansError"_qs)).toStdString(), ::testing::HasSubstr("还款金额无效"));
    // The refused payment has not moved the loan on: the date is still the start date, not
    // 2024-02-29.
    EXPECT_EQ(shownTexts(u"loanNextPayment"_qs), QStringList{u"下次还款：2024-01-31"_qs});
}

TEST_F(FinancePlansViewTest, AnEmptyNewLoanSavedShowsItsMessageInViewWithTheCursorInItsField)
{
    showSection(u"loans"_qs);
    tap(item(u"newLoan"_qs));
    waitForSheet(u"formField.name.input"_qs);
    QQuickItem *scroller = shown(u"sheetScroller"_qs);
    ASSERT_TRUE(scroller);
    QQuickItem *message = item(u"formError"_qs);
    // True when the message's whole height lies inside the scroller's visible area. With a
    // scroller 400 high, a message from 380 to 410 does not count, as its bottom edge is cut off.
    const auto messageInView = [&] {
        const QRectF place = message->mapRectToItem(scroller, QRectF(0, 0, message->width(), message->height()));
        return message->isVisible() && place.top() >= 0 && place.bottom() <= scroller->height();
    };

    screen().click(item(u"sheetTrailing"_qs));
    ASSERT_TRUE(waitUntil([&] { return message->isVisible(); }));
    EXPECT_EQ(text(message), u"「原总额」需要填数字");
    screen().settle();
    // Adding contentY undoes the scrolling and gives the place the message would have in an
    // unscrolled sheet: a bottom edge at 380 with contentY 150 lies at 530, below a height of 400.
    // Were the message visible without scrolling, the checks that follow would prove nothing.
    ASSERT_GT(message->mapToItem(scroller, {0, message->height()}).y() + scroller->property("contentY").toReal(),
              scroller->height())
        << "the message lies below the fold of the unscrolled sheet";
    EXPECT_TRUE(waitUntil(messageInView)) << "the message under the twelfth row is scrolled to";
    // The cursor goes to the field the message names, so the user can type the missing number at
    // once.
    EXPECT_TRUE(item(u"formField.totalAmount.input"_qs)->hasActiveFocus());

    // Refused again in the same words after scrolling back up: shown again.
    scroller->setProperty("contentY", 0);
    screen().settle();
    // Makes sure the message is out of sight before the second try. Its text and visibility do not
    // change this time, so scrolling must follow from the refusal itself and not from a change in
    // the message.
    ASSERT_FALSE(messageInView());
    screen().click(item(u"sheetTrailing"_qs));
    EXPECT_TRUE(waitUntil(messageInView));
    EXPECT_TRUE(tab.bodies("POST", u"/api/finance/loans"_qs).isEmpty());
}

TEST_F(FinancePlansViewTest, RealizingAnItemMovesItsAccountOnlyWhenTheServerAgrees)
{
    // An expense long past its date, tied to account A, which starts at 100. Realizing it should
    // leave 100 - 30 = 70.
    seed(u"/api/finance/planned"_qs, {{u"name"_qs, u"年费"_qs},
                                      {u"type"_qs, u"expense"_qs},
                                      {u"amount"_qs, 30},
                                      {u"expectedDate"_qs, u"2020-01-01"_qs},
                                      {u"categoryId"_qs, u"food"_qs},
                                      {u"accountId"_qs, u"A"_qs}});
    // An income far in the future without an account; it stays in the list and shows that
    // realizing the other item leaves it alone.
    seed(u"/api/finance/planned"_qs, {{u"name"_qs, u"报销"_qs},
                                      {u"type"_qs, u"income"_qs},
                                      {u"amount"_qs, 80},
                                      {u"expectedDate"_qs, u"2999-01-01"_qs}});
    showSection(u"planned"_qs);
    ASSERT_TRUE(waitUntil([&] { return shownTexts(u"plannedName"_qs).size() == 2; }));
    EXPECT_TRUE(item(u"payableHeader"_qs)->isVisible());
    EXPECT_EQ(shownTexts(u"plannedName"_qs), (QStringList{u"年费"_qs, u"报销"_qs}));
    // The number of overdue days grows with the date the test is run on, so the text is checked up
    // to that number.
    EXPECT_THAT(shownTexts(u"plannedDay"_qs).first().toStdString(), ::testing::StartsWith("2020-01-01 · 已逾期 "));
    EXPECT_EQ(shownTexts(u"plannedAmount"_qs), (QStringList{u"-¥30.00"_qs, u"+¥80.00"_qs}));

    // Refused: the account stays and the item with it.
    tab.app.server.failNext(1, 500, R"({"error":"坏了"})", u"/api/finance/planned/"_qs);
    tap(shown(u"plannedRealize"_qs));
    EXPECT_EQ(item(u"confirmDialogConfirm"_qs)->property("text").toString(), u"标记已实现");
    tap(item(u"confirmDialogConfirm"_qs));
    ASSERT_TRUE(waitUntil([&] { return item(u"plannedError"_qs)->isVisible(); }));
    EXPECT_THAT(text(item(u"plannedError"_qs)).toStdString(), ::testing::HasSubstr("坏了"));
    // The balance is read after outstanding writes are done; otherwise a wrong deduction could
    // arrive after the check and go unseen.
    waitForWritersToFinish(tab.state());
    EXPECT_EQ(tab.serverBalance(u"A"_qs), 100);
    EXPECT_EQ(shownTexts(u"plannedName"_qs).size(), 2);

    // The failure was set for one call, so the same steps now reach the server's normal answer.
    tap(shown(u"plannedRealize"_qs));
    tap(item(u"confirmDialogConfirm"_qs));
    ASSERT_TRUE(waitUntil([&] { return shownTexts(u"plannedName"_qs) == QStringList{u"报销"_qs}; }));
    // The row's disappearance and the balance change are waited for separately, as one may be
    // visible before the other.
    ASSERT_TRUE(waitUntil([&] { return tab.serverBalance(u"A"_qs) == 70; }));
    // Realizing changes the account balance without adding a transaction.
    EXPECT_TRUE(serverList(u"transactions"_qs).isEmpty());
    // The payable heading goes with the last expense, and the success clears the earlier error.
    EXPECT_FALSE(item(u"payableHeader"_qs)->isVisible());
    EXPECT_FALSE(item(u"plannedError"_qs)->isVisible());
}

// Just the name and the amount are typed; the type, today's date, category and account in the body
// are the form's defaults.
TEST_F(FinancePlansViewTest, ThePlannedFormCreatesAnItemWithItsBody)
{
    showSection(u"planned"_qs);
    EXPECT_TRUE(item(u"plannedEmpty"_qs)->isVisible());
    tap(item(u"newPlanned"_qs));
    waitForSheet(u"formField.name.input"_qs);
    EXPECT_EQ(text(item(u"sheetTitle"_qs)), u"新建资金计划");
    retype(u"name"_qs, u"学费"_qs);
    retype(u"amount"_qs, u"1200"_qs);
    saveSheet(u"formField.name.input"_qs);
    ASSERT_TRUE(waitUntil([&] { return shownTexts(u"plannedName"_qs) == QStringList{u"学费"_qs}; }));
    const QList<QJsonObject> bodies = tab.bodies("POST", u"/api/finance/planned"_qs);
    // Must stop the test when nothing was sent, because first() may not be called on an empty
    // list.
    ASSERT_EQ(bodies.size(), 1);
    EXPECT_EQ(bodies.first(), (QJsonObject{{u"name"_qs, u"学费"_qs},
                                           {u"type"_qs, u"expense"_qs},
                                           {u"amount"_qs, 1200},
                                           {u"expectedDate"_qs, DateUtils::todayKey(tab.state().clock().now())},
                                           {u"categoryId"_qs, u"food"_qs},
                                           {u"accountId"_qs, u"A"_qs},
                                           {u"note"_qs, QString()}}));
}

TEST_F(FinancePlansViewTest, TheSwitchSendsActiveAndShowsTheStoredValueAfterARefusal)
{
    const QString id = seed(u"/api/finance/recurring"_qs, {{u"name"_qs, u"房租"_qs},
                                                           {u"type"_qs, u"expense"_qs},
                                                           {u"amount"_qs, 3200},
                                                           {u"frequency"_qs, u"monthly"_qs},
                                                           {u"dayOfMonth"_qs, 5},
                                                           {u"note"_qs, u"押一付三"_qs}});
    // Seeded without a day or an amount, this one has no automatic run and is shown as manual
    // entry.
    seed(u"/api/finance/recurring"_qs, {{u"name"_qs, u"周报"_qs}, {u"frequency"_qs, u"weekly"_qs}});
    showSection(u"recurring"_qs);
    ASSERT_TRUE(waitUntil([&] { return shownTexts(u"recurringName"_qs).size() == 2; }));
    EXPECT_EQ(shownTexts(u"recurringName"_qs), (QStringList{u"房租"_qs, u"周报"_qs}));
    EXPECT_EQ(shownTexts(u"recurringFrequency"_qs).first(), u"每月 5 日 · 押一付三");
    // The days left depend on the current date, so a pattern stands in for the number. The matcher
    // has to cover the whole text, hence the trailing part.
    EXPECT_THAT(shownTexts(u"recurringRun"_qs).first().toStdString(), ::testing::MatchesRegex("[0-9]+ 天后 · .*"));
    EXPECT_EQ(shownTexts(u"recurringRun"_qs).last(), u"仅手动入账");
    EXPECT_TRUE(item(u"recurringHint"_qs)->isVisible());

    tab.app.server.failNext(1, 500, R"({"error":"坏了"})", u"/api/finance/recurring/"_qs);
    tap(shown(u"recurringActive"_qs));
    ASSERT_TRUE(waitUntil([&] { return item(u"recurringError"_qs)->isVisible(); }));
    // After the refusal the switch must return to the stored value, which is still on, and not
    // keep the position it was tapped into.
    ASSERT_TRUE(waitUntil([&] { return shown(u"recurringActive"_qs)->property("checked").toBool(); }));
    // Only the changed field is sent, unlike the loan form's full body, and comparing the list
    // also proves there was exactly one PUT. The id in the path shows that the tap hit the first
    // row.
    EXPECT_EQ(tab.bodies("PUT", u"/api/finance/recurring/"_qs + id),
              (QList<QJsonObject>{QJsonObject{{u"active"_qs, false}}}));

    tap(shown(u"recurringActive"_qs));
    ASSERT_TRUE(waitUntil([&] { return shownTexts(u"recurringRun"_qs).contains(u"已停用"_qs); }));
    EXPECT_FALSE(shown(u"recurringActive"_qs)->property("checked").toBool());
    // A disabled entry cannot be run by hand either.
    EXPECT_FALSE(shown(u"recurringRunNow"_qs)->isEnabled());
    // Neither has a next run now: the store's order.
    EXPECT_EQ(shownTexts(u"recurringName"_qs), (QStringList{u"房租"_qs, u"周报"_qs}));
}

TEST_F(FinancePlansViewTest, TemplatesAreCreatedCheckedForANameAndDeletedFromTheList)
{
    showSection(u"templates"_qs);
    EXPECT_TRUE(item(u"templatesEmpty"_qs)->isVisible());
    tap(item(u"newTemplate"_qs));
    waitForSheet(u"formField.name.input"_qs);
    // A name of spaces counts as empty. This form closes before the name is checked, so
    // saveSheet() works here and the message appears on the page.
    retype(u"name"_qs, u"   "_qs);
    retype(u"amount"_qs, u"8"_qs);
    saveSheet(u"formField.name.input"_qs);
    EXPECT_EQ(text(item(u"templatesError"_qs)), u"请填写模板名称");
    EXPECT_TRUE(tab.bodies("POST", u"/api/finance/templates"_qs).isEmpty());

    tap(item(u"newTemplate"_qs));
    // Opening the form again clears the old message.
    EXPECT_FALSE(item(u"templatesError"_qs)->isVisible());
    waitForSheet(u"formField.name.input"_qs);
    retype(u"name"_qs, u"咖啡"_qs);
    retype(u"amount"_qs, u"28"_qs);
    saveSheet(u"formField.name.input"_qs);
    ASSERT_TRUE(waitUntil([&] { return shownTexts(u"templateName"_qs) == QStringList{u"咖啡"_qs}; }));
    // No category or account was chosen, so neither key is in the body; the icon is the default
    // dot.
    EXPECT_EQ(tab.bodies("POST", u"/api/finance/templates"_qs),
              (QList<QJsonObject>{QJsonObject{{u"name"_qs, u"咖啡"_qs},
                                              {u"icon"_qs, u"·"_qs},
                                              {u"type"_qs, u"expense"_qs},
                                              {u"amount"_qs, 28},
                                              {u"note"_qs, QString()}}}));
    EXPECT_EQ(shownTexts(u"templateUsage"_qs), QStringList{u"用了 0 次"_qs});

    // A refused deletion keeps the row and says why.
    tab.app.server.failNext(1, 500, R"({"error":"坏了"})", u"/api/finance/templates/"_qs);
    tap(shown(u"templateDelete"_qs));
    EXPECT_EQ(text(item(u"confirmDialogMessage"_qs)), u"咖啡 删掉后就不会再出现在速记条里了");
    tap(item(u"confirmDialogConfirm"_qs));
    ASSERT_TRUE(waitUntil([&] { return item(u"templatesError"_qs)->isVisible(); }));
    EXPECT_EQ(shownTexts(u"templateName"_qs), QStringList{u"咖啡"_qs});

    // The first dialog must be gone before the next deletion, or the lookup could find its old
    // confirm button.
    ASSERT_TRUE(waitUntil([&] { return screen().findShown(u"confirmDialogConfirm"_qs).isEmpty(); }));
    tap(shown(u"templateDelete"_qs));
    tap(item(u"confirmDialogConfirm"_qs));
    ASSERT_TRUE(waitUntil([&] { return item(u"templatesEmpty"_qs)->isVisible(); }))
        << tab.requestLines().join(u'\n').toStdString();
    // Both attempts reached the server: the refused one and the one that emptied the list.
    EXPECT_EQ(tab.requestLines().filter(u"DELETE /api/finance/templates/"_qs).size(), 2);
}

// One row of the test table. The pointers refer to string literals, which outlive the tests; they
// become QString inside the test.
struct UnassignCase {
    const char *name;
    const char16_t *section;
    const char16_t *path;
    const char16_t *editButton;
    const char16_t *key; // the pick set to "— 不指定 —"
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the struct's namespace.
// Without it a failing case would be printed as raw bytes.
void PrintTo(const UnassignCase &c, std::ostream *out)
{
    *out << c.name;
}

class FinanceUnassignedPicks : public FinancePlansViewTest, public ::testing::WithParamInterface<UnassignCase> {
protected:
    // The record as the server holds it.
    JSONValue::Object stored(const QString &path, const QString &id)
    {
        // Asks the server again through the list endpoint, so the answer does not depend on what
        // the page has in its store.
        for (const JSONValue &record : awaitTask(tab.state().api().requestJSONArray(HTTPMethod::Get, path))) {
            if (record.object() && record.object()->value(u"id"_qs).toString() == id)
                return *record.object();
        }
        // An empty object has no keys, so the caller's check that a key is absent would pass for a
        // lost record; the failure recorded here prevents that.
        ADD_FAILURE() << "no " << id.toStdString() << " at " << path.toStdString();
        return {};
    }
    void openEditor(const QString &button)
    {
        tap(shown(button));
        waitForSheet(u"formField.name.input"_qs);
    }
    QString shownPick(const QString &key)
    {
        // The search starts at the field's own item because the pickers share the name
        // pickerSelection.
        QQuickItem *selection = item(u"formField."_qs + key)->findChild<QQuickItem *>(u"pickerSelection"_qs);
        return selection ? selection->property("text").toString() : u"<missing>"_qs;
    }
};

// "— 不指定 —" holds: the server keeps no category or account, the form shows none when opened again, and
// a later save leaves it so.
TEST_P(FinanceUnassignedPicks, ANoChoiceIsStoredAndShownAgain)
{
    const UnassignCase &c = GetParam();
    const QString path = QString::fromUtf16(c.path);
    const QString key = QString::fromUtf16(c.key);
    // One body serves the different endpoints. Both category and account are set at the start, so
    // a key missing later was removed by the edit.
    const QString id = seed(path, {{u"name"_qs, u"年费"_qs},
                                   {u"type"_qs, u"expense"_qs},
                                   {u"amount"_qs, 30},
                                   {u"expectedDate"_qs, u"2999-01-01"_qs},
                                   {u"categoryId"_qs, u"food"_qs},
                                   {u"accountId"_qs, u"A"_qs}});
    ASSERT_FALSE(id.isEmpty());
    showSection(QString::fromUtf16(c.section));
    ASSERT_TRUE(waitUntil([&] { return shown(QString::fromUtf16(c.editButton)) != nullptr; }));

    openEditor(QString::fromUtf16(c.editButton));
    tap(item(u"formField."_qs + key + u".picker"));
    ASSERT_TRUE(waitUntil([&] { return screen().findShown(u"pickerOption"_qs).size() > 1; }));
    const QList<QQuickItem *> options = screen().findShown(u"pickerOption"_qs);
    // The "no choice" entry is the one with index 0; it is found by that property, so the order in
    // which shown items are returned does not matter.
    const auto none = std::find_if(options.begin(), options.end(),
                                   [](QQuickItem *option) { return option->property("index").toInt() == 0; });
    ASSERT_NE(none, options.end());
    tap(*none);
    EXPECT_EQ(shownPick(key), u"— 不指定 —"_qs);
    saveSheet(u"formField.name.input"_qs);
    ASSERT_TRUE(waitUntil([&] { return tab.bodies("PUT", path + u'/' + id).size() == 1; }));
    // The form is reopened after the reload, so it is filled from what came back from the server
    // and not from the earlier edit.
    ASSERT_TRUE(waitUntil([&] { return !frame()->store().isLoading(); }));
    // The key itself must be absent; a null or an empty string under it would fail.
    EXPECT_FALSE(stored(path, id).contains(key));

    openEditor(QString::fromUtf16(c.editButton));
    EXPECT_EQ(shownPick(key), u"— 不指定 —"_qs);
    // Saving untouched guards against a default slipping back in, such as the food category and
    // account A that a new planned item gets.
    saveSheet(u"formField.name.input"_qs);
    // The count includes the first save, so 2 means that the second PUT has been sent.
    ASSERT_TRUE(waitUntil([&] { return tab.bodies("PUT", path + u'/' + id).size() == 2; }));
    ASSERT_TRUE(waitUntil([&] { return !frame()->store().isLoading(); }));
    EXPECT_FALSE(stored(path, id).contains(key));
}

// The prefix is left empty and the lambda makes each row's name the test's suffix, as in
// ANoChoiceIsStoredAndShownAgain/plannedAccount. Names must therefore be unique and made of
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    , FinanceUnassignedPicks,
    ::testing::Values(
        UnassignCase{"plannedAccount", u"planned", u"/api/finance/planned", u"plannedEdit", u"accountId"},
        UnassignCase{"recurringAccount", u"recurring", u"/api/finance/recurring", u"recurringCardButton", u"accountId"},
        UnassignCase{"templateCategory", u"templates", u"/api/finance/templates", u"templateRowButton", u"categoryId"},
        UnassignCase{"templateAccount", u"templates", u"/api/finance/templates", u"templateRowButton", u"accountId"}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace
