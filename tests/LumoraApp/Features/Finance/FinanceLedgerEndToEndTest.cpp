#include "Features/Finance/FinanceRootViewModel.h"
#include "LumoraApp/Features/Tasks/TasksScopeTestSupport.h"
#include "LumoraApp/Shell/ShellScreenTest.h"
#include "support/AwaitTask.h"
#include "util/DateUtils.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gmock/gmock.h>

#include <cmath>

using namespace lumora;
using namespace lumora::test;
using lumora::testing::awaitTask;

namespace {

// The whole ledger tab driven as a new user would, against the stand-in server's demo data.
class FinanceLedgerEndToEndTest : public ShellScreenTest {
protected:
    void SetUp() override
    {
        ShellScreenTest::SetUp();
        app.server.seedDemo(QDateTime::currentDateTime());
    }
    void TearDown() override
    {
        waitForWritersToFinish(app.state());
        if (frame()) {
            EXPECT_TRUE(waitUntil([&] { return !frame()->store().isLoading(); }));
        }
        ShellScreenTest::TearDown();
    }
    FinanceRootViewModel *frame()
    {
        QQuickItem *view = screen().find(u"financeRootView"_qs);
        return view ? qobject_cast<FinanceRootViewModel *>(view->property("model").value<QObject *>()) : nullptr;
    }
    void showSection(const QString &id)
    {
        frame()->chooseSection(id);
        screen().settle();
    }
    // The shown item named `objectName` inside the shown card named `cardName` whose texts hold `label`.
    QQuickItem *inCard(const QString &cardName, const QString &label, const QString &objectName)
    {
        for (QQuickItem *card : screen().findShown(cardName)) {
            bool holds = false;
            QQuickItem *found = nullptr;
            for (QQuickItem *child : card->findChildren<QQuickItem *>()) {
                if (child->isVisible() && child->property("text").toString() == label)
                    holds = true;
                if (child->objectName() == objectName && child->isVisible())
                    found = child;
            }
            if (holds && found)
                return found;
        }
        return nullptr;
    }
    QString textIn(const QString &cardName, const QString &label, const QString &objectName)
    {
        QQuickItem *found = inCard(cardName, label, objectName);
        return found ? found->property("text").toString() : QString();
    }
    // The texts of the shown items with that name drawn inside `outer`.
    QStringList shownIn(QQuickItem *outer, const QString &objectName)
    {
        QStringList found;
        for (QQuickItem *shown : screen().findShown(objectName)) {
            for (QQuickItem *up = shown; up; up = up->parentItem()) {
                if (up == outer) {
                    found.append(shown->property("text").toString());
                    break;
                }
            }
        }
        return found;
    }
    double serverBalance(const QString &accountId)
    {
        for (const Account &account :
             awaitTask(app.state().api().request<QList<Account>>(HTTPMethod::Get, u"/api/finance/accounts"_qs))) {
            if (account.id == accountId)
                return account.balance;
        }
        return NAN;
    }
    QJsonArray serverTransactions()
    {
        return QJsonDocument::fromJson(app.server.document()).object().value(u"transactions"_qs).toArray();
    }
    bool serverHasEntry(double amount, const QString &accountId, const QString &date, const QString &note = {})
    {
        for (const QJsonValue &value : serverTransactions()) {
            const QJsonObject entry = value.toObject();
            if (entry.value(u"amount"_qs).toDouble() == amount &&
                entry.value(u"accountId"_qs).toString() == accountId && entry.value(u"date"_qs).toString() == date &&
                (note.isEmpty() || entry.value(u"note"_qs).toString() == note))
                return true;
        }
        return false;
    }
};

TEST_F(FinanceLedgerEndToEndTest, AnExpenseALoanPaymentARealizedPlanAndABookedBill)
{
    ASSERT_TRUE(launch());
    signIn();
    tap(item(u"tab.账本"_qs));
    ASSERT_TRUE(waitUntil([&] { return frame() && !frame()->store().isLoading(); }));
    const QDateTime now = app.state().clock().now();
    const QString today = DateUtils::todayKey(now);

    // An expense typed as an expression, on the savings card.
    tap(item(u"financeAdd"_qs));
    waitForSheet(u"txAmount"_qs);
    screen().click(item(u"txAmount"_qs));
    screen().typeText(u"12.5+3*2"_qs);
    tap(item(u"txAccount.picker"_qs));
    ASSERT_TRUE(waitUntil([&] { return screen().findShown(u"pickerOption"_qs).size() > 1; }));
    QQuickItem *savings = nullptr;
    QStringList offered;
    for (QQuickItem *option : screen().findShown(u"pickerOption"_qs)) {
        auto *label = option->property("contentItem").value<QQuickItem *>();
        const QString shown = label ? label->property("text").toString() : QString();
        offered.append(shown);
        if (shown.contains(u"储蓄卡"))
            savings = option;
    }
    ASSERT_NE(savings, nullptr) << offered.join(u',').toStdString();
    tap(savings);
    tap(item(u"txSave"_qs));
    ASSERT_TRUE(waitUntil([&] { return screen().findShown(u"txAmount"_qs).isEmpty() && !frame()->hasDraft(); }));
    ASSERT_TRUE(waitUntil([&] { return serverHasEntry(18.5, u"acc_DEMO0002"_qs, today); }));
    ASSERT_TRUE(waitUntil([&] { return serverBalance(u"acc_DEMO0002"_qs) == 23850 - 18.5; }));

    showSection(u"accounts"_qs);
    ASSERT_TRUE(
        waitUntil([&] { return textIn(u"accountCard"_qs, u"储蓄卡"_qs, u"accountBalance"_qs) == u"¥23,831.50"; }));
    showSection(u"flow"_qs);
    ASSERT_TRUE(waitUntil([&] { return !shownTexts(u"flowDayDate"_qs).isEmpty(); }));
    EXPECT_THAT(shownIn(screen().findShown(u"flowDay"_qs).first(), u"transactionAmount"_qs),
                ::testing::Contains(u"-¥18.50"_qs));

    // One installment of the mortgage.
    showSection(u"loans"_qs);
    ASSERT_TRUE(waitUntil([&] { return shownTexts(u"loanName"_qs).contains(u"房贷"_qs); }));
    const QString remainingBefore = textIn(u"loanCard"_qs, u"房贷"_qs, u"loanRemaining"_qs);
    EXPECT_EQ(remainingBefore, u"¥103.2w");
    tap(inCard(u"loanCard"_qs, u"房贷"_qs, u"loanPay"_qs));
    waitForSheet(u"formField.amount.input"_qs);
    screen().click(item(u"sheetTrailing"_qs));
    ASSERT_TRUE(waitUntil([&] { return inCard(u"loanCard"_qs, u"58 / 360 期"_qs, u"loanRemaining"_qs) != nullptr; }));
    EXPECT_NE(textIn(u"loanCard"_qs, u"房贷"_qs, u"loanRemaining"_qs), remainingBefore);

    // The overdue school fee, paid from the savings card, realized.
    showSection(u"planned"_qs);
    ASSERT_TRUE(waitUntil([&] { return shownTexts(u"plannedName"_qs).contains(u"孩子兴趣班学费"_qs); }));
    const double savingsBefore = serverBalance(u"acc_DEMO0002"_qs);
    tap(inCard(u"plannedCard"_qs, u"孩子兴趣班学费"_qs, u"plannedRealize"_qs));
    tap(item(u"confirmDialogConfirm"_qs));
    ASSERT_TRUE(waitUntil([&] { return !shownTexts(u"plannedName"_qs).contains(u"孩子兴趣班学费"_qs); }));
    ASSERT_TRUE(waitUntil([&] { return serverBalance(u"acc_DEMO0002"_qs) == savingsBefore - 3600; }));
    EXPECT_EQ(shownTexts(u"plannedName"_qs), (QStringList{u"车险续保"_qs, u"年终奖"_qs}));

    // The phone bill booked on a chosen day, the first of this month.
    showSection(u"recurring"_qs);
    ASSERT_TRUE(waitUntil([&] { return shownTexts(u"recurringName"_qs).contains(u"手机话费"_qs); }));
    const double creditBefore = serverBalance(u"acc_DEMO0003"_qs);
    tap(inCard(u"recurringCard"_qs, u"手机话费"_qs, u"recurringRunNow"_qs));
    waitForSheet(u"runSheetConfirm"_qs);
    tap(item(u"runSheetDay"_qs));
    tap(dayCell(1));
    tap(item(u"runSheetDay.confirm"_qs));
    tap(item(u"runSheetConfirm"_qs));
    const QString firstOfMonth = DateUtils::dayKey(QDateTime(QDate(now.date().year(), now.date().month(), 1), {}));
    ASSERT_TRUE(
        waitUntil([&] { return serverHasEntry(88, u"acc_DEMO0003"_qs, firstOfMonth, u"手机话费 (周期账)"_qs); }));
    ASSERT_TRUE(waitUntil([&] { return serverBalance(u"acc_DEMO0003"_qs) == creditBefore - 88; }));
    std::optional<QString> lastRun;
    for (const Recurring &bill :
         awaitTask(app.state().api().request<QList<Recurring>>(HTTPMethod::Get, u"/api/finance/recurring"_qs))) {
        if (bill.id == u"rec_DEMO0002")
            lastRun = bill.lastRun;
    }
    EXPECT_EQ(lastRun, firstOfMonth);

    // Scrolled down the flow list to the first of the month.
    showSection(u"flow"_qs);
    ASSERT_TRUE(waitUntil([&] { return !shownTexts(u"flowDayDate"_qs).isEmpty(); }));
    QQuickItem *days = item(u"flowDays"_qs);
    const auto shownBooking = [&] {
        const QStringList titles = shownTexts(u"transactionTitle"_qs);
        return std::any_of(titles.begin(), titles.end(),
                           [](const QString &title) { return title.endsWith(u"手机话费 (周期账)"); });
    };
    for (int page = 0; page < 40 && !shownBooking() && !days->property("atYEnd").toBool(); ++page) {
        days->setProperty("contentY", days->property("contentY").toReal() + days->height() * 0.6);
        screen().settle();
    }
    EXPECT_TRUE(shownBooking());
}

} // namespace
