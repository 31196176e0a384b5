/*
 * Drives the budgets section of the finance view through its QML, from a tap on the screen to the
 * document held by the test server. showBudgets() loads the root view over the state of the
 * FinanceTabApp, waits for the store and switches the section; the tests then open the form sheet,
 * type an amount and save. A change is checked in the body posted to /api/data, in the server's
 * document and in the texts on screen. Writes go on after the sheet has closed, so these checks
 * wait for a condition before they compare.
 */
#include "Features/Finance/FinanceRootViewModel.h"
#include "FinanceTabApp.h"
#include "LumoraApp/Features/Tasks/TasksScopeTestSupport.h"
#include "support/ScreenTest.h"

#include <QJsonArray>
#include <QQuickItem>
#include <QRegularExpression>

#include <gmock/gmock.h>

#include <cmath>

using namespace lumora;
using namespace lumora::test;

namespace {

class FinanceBudgetsViewTest : public ScreenTest {
protected:
    // The fixed day decides the period of a new budget: one added under this clock is expected
    // with year 2026 and month 12.
    void SetUp() override { tab.state().clock().setNow(QDateTime(QDate(2026, 12, 10), QTime(9, 30))); }
    // The writes run past the taps that start them.
    void TearDown() override
    {
        // This has to come before the base teardown, while the state that the writers use is still
        // in place.
        waitForWritersToFinish(tab.state());
        ScreenTest::TearDown();
    }
    void showBudgets()
    {
        ASSERT_TRUE(load(QUrl(u"qrc:/qt/qml/Lumora/Finance/FinanceRootView.qml"_qs),
                         {{u"appState"_qs, QVariant::fromValue(&tab.state())}}));
        ASSERT_TRUE(waitUntil([&] { return !frame()->store().isLoading(); }));
        frame()->chooseSection(u"budgets"_qs);
        screen().settle();
    }
    FinanceRootViewModel *frame()
    {
        QQuickItem *view = screen().find(u"financeRootView"_qs);
        // Gives null when the view is not found or its model is of another type.
        return view ? qobject_cast<FinanceRootViewModel *>(view->property("model").value<QObject *>()) : nullptr;
    }
    QString text(const QString &objectName) { return item(objectName)->property("text").toString(); }
    bool formShown() { return !screen().findShown(u"formField.amount.input"_qs).isEmpty(); }
    void waitForForm() { waitForSheet(u"formField.amount.input"_qs); }
    void typeAmount(const QString &amount) { typeInto(u"formField.amount.input"_qs, amount, Typing::Replace); }
    void saveForm()
    {
        screen().click(item(u"sheetTrailing"_qs));
        // The wait is for the amount input to go, so this helper fits only saves that close the
        // sheet. Input that is refused keeps the form open, and the wait would fail.
        ASSERT_TRUE(waitUntil([&] { return !formShown(); }));
    }
    // The budgets of the last document the server was sent.
    QJsonArray pushedBudgets()
    {
        // With no push at all the result is an empty array too, so emptiness alone does not prove
        // that a document without budgets was sent.
        const QList<QJsonObject> pushes = tab.bodies("POST", u"/api/data"_qs);
        return pushes.isEmpty() ? QJsonArray() : pushes.last().value(u"budgets"_qs).toArray();
    }
    QJsonArray serverBudgets() { return tab.serverDocumentNow().value(u"budgets"_qs).toArray(); }

    FinanceTabApp tab;
};

TEST_F(FinanceBudgetsViewTest, ABudgetIsAddedEditedAndDeleted)
{
    showBudgets();
    EXPECT_FALSE(screen().findShown(u"budgetsEmpty"_qs).isEmpty());
    EXPECT_EQ(text(u"budgetTotal"_qs), u"¥0.00 / ¥0.00");

    // Added: the first expense category by order is chosen.
    screen().click(item(u"budgetAdd"_qs));
    waitForForm();
    EXPECT_EQ(text(u"sheetTitle"_qs), u"添加预算");
    EXPECT_FALSE(screen().findShown(u"formField.categoryId"_qs).isEmpty());
    EXPECT_TRUE(screen().findShown(u"formDelete"_qs).isEmpty());
    typeAmount(u"300"_qs);
    saveForm();
    ASSERT_TRUE(waitUntil([&] { return serverBudgets().size() == 1; }));
    const QJsonObject added = pushedBudgets().at(0).toObject();
    const QString id = added.value(u"id"_qs).toString();
    EXPECT_TRUE(QRegularExpression(u"^b_[0-9A-F]{8}$"_qs).match(id).hasMatch()) << id.toStdString();
    // Comparing the whole object also catches a missing or an extra key; only the generated id is
    // taken from the push itself.
    EXPECT_EQ(added, (QJsonObject{{u"id"_qs, id},
                                  {u"categoryId"_qs, u"bus"_qs},
                                  {u"amount"_qs, 300},
                                  {u"year"_qs, 2026},
                                  {u"month"_qs, 12}}));
    ASSERT_TRUE(waitUntil([&] { return shownTexts(u"budgetName"_qs) == QStringList{u"交通"_qs}; }));
    EXPECT_TRUE(screen().findShown(u"budgetsEmpty"_qs).isEmpty());
    EXPECT_EQ(text(u"budgetTotal"_qs), u"¥0.00 / ¥300.00");

    // Edited: the form shows the limit and has no category.
    screen().click(item(u"budgetEdit"_qs));
    waitForForm();
    EXPECT_EQ(text(u"sheetTitle"_qs), u"编辑预算");
    EXPECT_TRUE(screen().findShown(u"formField.categoryId"_qs).isEmpty());
    EXPECT_EQ(item(u"formField.amount.input"_qs)->property("text").toString(), u"300.0");
    typeAmount(u"450.5"_qs);
    saveForm();
    // The size is checked first because at(0) needs an element. 450.5 has an exact binary form, so
    // == is enough here.
    ASSERT_TRUE(waitUntil([&] { return serverBudgets().size() == 1 && serverBudgets().at(0)[u"amount"_qs] == 450.5; }));
    EXPECT_EQ(serverBudgets().at(0)[u"id"_qs], id);
    ASSERT_TRUE(waitUntil([&] { return shownTexts(u"budgetAmount"_qs) == QStringList{u"¥450.50"_qs}; }));

    // Deleted: the empty state comes back.
    screen().click(item(u"budgetEdit"_qs));
    waitForForm();
    screen().click(item(u"formDelete"_qs));
    screen().settle();
    screen().click(item(u"confirmDialogConfirm"_qs));
    ASSERT_TRUE(waitUntil([&] { return serverBudgets().isEmpty(); }));
    // The earlier pushes carried a budget, so an empty array here comes from a later push that
    // removed it.
    EXPECT_EQ(pushedBudgets(), QJsonArray());
    ASSERT_TRUE(waitUntil([&] { return !screen().findShown(u"budgetsEmpty"_qs).isEmpty(); }));
    EXPECT_TRUE(screen().findShown(u"budgetCard"_qs).isEmpty());
}

TEST_F(FinanceBudgetsViewTest, ALimitNotAboveZeroSavesNothing)
{
    showBudgets();
    screen().click(item(u"budgetAdd"_qs));
    waitForForm();
    typeAmount(u"0"_qs);
    // Zero is a valid number, so the sheet closes as after a normal save; only the checks below
    // show that nothing was stored or sent.
    saveForm();
    screen().settle();
    EXPECT_TRUE(tab.bodies("POST", u"/api/data"_qs).isEmpty());
    EXPECT_TRUE(tab.state().data().budgets.isEmpty());

    // A text that is no number keeps the form open with its message.
    screen().click(item(u"budgetAdd"_qs));
    waitForForm();
    typeAmount(u"五百"_qs);
    // The button is clicked directly because saveForm() would wait for a form that is meant to
    // stay open.
    screen().click(item(u"sheetTrailing"_qs));
    EXPECT_EQ(text(u"formError"_qs), u"「预算金额」需要填数字");
    EXPECT_TRUE(formShown());
}

} // namespace
