/*
 * Drives the ledger tab as a user would, against a test server whose requests and stored document
 * can be read back. The fixture loads the tab alone or inside the main tabs, waits for the store
 * to finish loading, and offers short helpers for the entry sheet. The tests then click, type and
 * save, and compare three places: what the screen shows, what the app's state holds and what
 * reached the server. Account A starts at 100 and B at 50, which is where the expected balances
 * come from.
 */
#include "Features/Finance/FinanceLastUsed.h"
#include "Features/Finance/FinanceRootViewModel.h"
#include "FinanceTabApp.h"
#include "support/ScreenTest.h"

#include <QJsonArray>
#include <QQuickItem>
#include <QUrl>

#include <gmock/gmock.h>

#include <cmath>

using namespace lumora;
using namespace lumora::test;

namespace {

class FinanceRootViewTest : public ScreenTest {
protected:
    // The ledger tab alone, or within the main tab screen.
    void showTab()
    {
        ASSERT_TRUE(load(QUrl(u"qrc:/qt/qml/Lumora/Finance/FinanceRootView.qml"_qs),
                         {{u"appState"_qs, QVariant::fromValue(&tab.state())}}));
        waitForStoreLoad();
    }
    void showMainTabs()
    {
        ASSERT_TRUE(load(QUrl(u"qrc:/qt/qml/Lumora/Shell/MainTabView.qml"_qs),
                         {{u"appState"_qs, QVariant::fromValue(&tab.state())}}));
    }
    // The order of the two waits matters: a store that has not begun to load is not loading
    // either, so the goals request is awaited first as the sign that a load is under way. Recorded
    // requests pile up, so a test that waits for a second load has to clear them before, or the
    // old line would satisfy the wait at once. The view must already be on screen, because its
    // model is asked for the loading state.
    void waitForStoreLoad()
    {
        ASSERT_TRUE(waitUntil([&] { return tab.requestLines().contains(u"GET /api/finance/goals"_qs); }));
        ASSERT_TRUE(waitUntil([&] { return !frame()->store().isLoading(); }));
    }
    // Looked up anew on each call instead of being kept, so it follows the view that is on screen
    // now. It gives null when no such view is found.
    FinanceRootViewModel *frame()
    {
        QQuickItem *view = screen().find(u"financeRootView"_qs);
        return view ? qobject_cast<FinanceRootViewModel *>(view->property("model").value<QObject *>()) : nullptr;
    }
    // The amount field stands for the whole sheet: while it is shown, the sheet counts as open.
    bool sheetShown() { return !screen().findShown(u"txAmount"_qs).isEmpty(); }
    QString text(const QString &objectName) { return item(objectName)->property("text").toString(); }
    // Replaces what the field holds. When an entry of 100 is edited to 30, adding to the text
    // would give a different number.
    void typeAmount(const QString &amount) { typeInto(u"txAmount"_qs, amount, Typing::Replace); }
    void pressSave() { screen().click(item(u"txSave"_qs)); }
    // Waits for the field to vanish and for the draft to be cleared, since either alone could come
    // first. Tests read balances and documents right after this returns.
    void saveAndWaitForClose()
    {
        pressSave();
        ASSERT_TRUE(waitUntil([&] { return !sheetShown() && !frame()->hasDraft(); }));
    }
    QJsonArray serverTransactions() { return tab.serverDocumentNow().value(u"transactions"_qs).toArray(); }
    // Needs the tab to be loaded. The template differs from a fresh entry on purpose: income
    // instead of expense and account B instead of A, so a form filled from it cannot be mistaken
    // for the defaults. The id is returned for the path of the booking request.
    QString openTemplateOf(const QString &name)
    {
        const QString id = tab.createTemplate({{u"name"_qs, name},
                                               {u"icon"_qs, u"🍜"_qs},
                                               {u"type"_qs, u"income"_qs},
                                               {u"amount"_qs, 25},
                                               {u"categoryId"_qs, u"bonus"_qs},
                                               {u"accountId"_qs, u"B"_qs}});
        // The template is created outside the view, so the store has to load again before the
        // sheet can offer its chip.
        QCoro::waitFor(frame()->store().load());
        screen().click(item(u"financeAdd"_qs));
        waitForSheet(u"txAmount"_qs);
        return id;
    }

    FinanceTabApp tab;
};

TEST_F(FinanceRootViewTest, OpensOnTheDashboardAndSwitchesItsSections)
{
    showTab();
    // Opening the tab alone loads the finance lists but must not pull the whole document.
    EXPECT_THAT(tab.requestLines(), ::testing::Not(::testing::Contains(u"GET /api/data"_qs)));
    EXPECT_EQ(frame()->subtitle(), u"共 0 笔流水 · 2 个账户");
    EXPECT_FALSE(screen().findShown(u"dashboardView"_qs).isEmpty());
    screen().click(item(u"sectionChip.flow"_qs));
    // The flow list replaces the dashboard.
    EXPECT_FALSE(screen().findShown(u"flowView"_qs).isEmpty());
    EXPECT_TRUE(screen().findShown(u"dashboardView"_qs).isEmpty());
    EXPECT_EQ(frame()->subtitle(), u"个人账本");
    EXPECT_TRUE(item(u"sectionChip.flow"_qs)->property("isSelected").toBool());
    EXPECT_FALSE(item(u"sectionChip.dashboard"_qs)->property("isSelected").toBool());

    screen().click(item(u"ledgerMenuButton"_qs));
    QList<QQuickItem *> ledgers = screen().findShown(u"ledgerMenuItem"_qs);
    ASSERT_EQ(ledgers.size(), 3);
    // The flow section is still chosen at this point, and there the subtitle names the ledger, so
    // the new choice shows in both the label and the subtitle.
    screen().click(ledgers.at(1));
    EXPECT_EQ(text(u"ledgerMenuLabel"_qs), u"家庭账本");
    EXPECT_EQ(frame()->subtitle(), u"家庭账本");
}

TEST_F(FinanceRootViewTest, TheAddButtonOpensANewEntryOfTheRememberedType)
{
    // Written before the tab loads, so the new entry can take its type from the settings and not
    // from the expense default.
    FinanceLastUsed(tab.state().settings()).setTxType(u"income"_qs);
    showTab();
    screen().click(item(u"financeAdd"_qs));
    waitForSheet(u"txAmount"_qs);
    EXPECT_EQ(text(u"sheetTitle"_qs), u"记一笔");
    EXPECT_TRUE(item(u"txTypeIncome"_qs)->property("selected").toBool());
    EXPECT_FALSE(item(u"txTypeExpense"_qs)->property("selected").toBool());
    EXPECT_EQ(text(u"txAmount"_qs), QString());
    EXPECT_TRUE(screen().findShown(u"templateStrip"_qs).isEmpty());
    // Escape closes it saving nothing.
    screen().pressKey(Qt::Key_Escape);
    ASSERT_TRUE(waitUntil([&] { return !frame()->hasDraft(); }));
    // Lets pending events run first, so that a save wrongly started by closing would have its
    // chance to show.
    processEvents();
    EXPECT_TRUE(serverTransactions().isEmpty());
}

TEST_F(FinanceRootViewTest, AnExpressionBecomesItsResultOnLeavingTheFieldAndIsSaved)
{
    showTab();
    screen().click(item(u"financeAdd"_qs));
    waitForSheet(u"txAmount"_qs);
    typeAmount(u"35+10"_qs);
    // Clicking the note takes the focus from the amount, and losing the focus is what turns 35+10
    // into 45. Account A then falls from 100 to 55, on the server and in the app's own data.
    screen().click(item(u"txNote.input"_qs));
    EXPECT_EQ(text(u"txAmount"_qs), u"45");
    saveAndWaitForClose();

    const QJsonArray transactions = serverTransactions();
    ASSERT_EQ(transactions.size(), 1);
    EXPECT_EQ(transactions.first().toObject().value(u"amount"_qs).toDouble(), 45);
    EXPECT_EQ(tab.serverBalance(u"A"_qs), 55);
    EXPECT_EQ(tab.state().data().account(u"A"_qs)->balance, 55);
    EXPECT_EQ(frame()->subtitle(), u"共 1 笔流水 · 2 个账户");
}

// A goes from 100 to 200 with the income. The edit has to take back the 100 and then subtract 30,
// which leaves 70. Applying just the new expense would give 170.
TEST_F(FinanceRootViewTest, AnIncomeOf100OnAEditedIntoAnExpenseOf30MovesABy130)
{
    showTab();
    screen().click(item(u"financeAdd"_qs));
    waitForSheet(u"txAmount"_qs);
    screen().click(item(u"txTypeIncome"_qs));
    typeAmount(u"100"_qs);
    saveAndWaitForClose();
    ASSERT_EQ(tab.serverBalance(u"A"_qs), 200);

    // Opens the sheet through the model, without going by a row of the list. The entry comes from
    // the app's data, so the save before must already have arrived there.
    frame()->editTransaction(tab.state().data().transactions.first());
    waitForSheet(u"txAmount"_qs);
    EXPECT_EQ(text(u"sheetTitle"_qs), u"编辑流水");
    EXPECT_EQ(text(u"txAmount"_qs), u"100");
    screen().click(item(u"txTypeExpense"_qs));
    typeAmount(u"30"_qs);
    saveAndWaitForClose();
    EXPECT_EQ(tab.serverBalance(u"A"_qs), 70);
    EXPECT_EQ(serverTransactions().first().toObject().value(u"type"_qs).toString(), u"expense");
}

// No category or account is picked, so both bodies carry the preselected ones, bus and A. The
// entry itself is saved as well, which gives the planned date something to be compared with.
TEST_F(FinanceRootViewTest, SaveAsTemplateAndAsPlannedSendTheirBodies)
{
    showTab();
    screen().click(item(u"financeAdd"_qs));
    waitForSheet(u"txAmount"_qs);
    typeAmount(u"25"_qs);
    screen().click(item(u"txNote.input"_qs));
    screen().typeText(u"午饭"_qs);
    screen().click(item(u"txSaveAsTemplate"_qs));
    EXPECT_EQ(item(u"txTemplateName.input"_qs)->property("placeholderText").toString(), u"交通");
    screen().click(item(u"txTemplateName.input"_qs));
    screen().typeText(u"工作餐"_qs);
    screen().click(item(u"txSaveAsPlanned"_qs));
    saveAndWaitForClose();

    const QList<QJsonObject> templates = tab.bodies("POST", u"/api/finance/templates"_qs);
    ASSERT_EQ(templates.size(), 1);
    // Compares the whole object, so a surplus or missing key fails as much as a wrong value. The
    // typed name wins over the placeholder, and the icon is the category's.
    EXPECT_EQ(templates.first(), (QJsonObject{{u"name"_qs, u"工作餐"_qs},
                                              {u"icon"_qs, u"🚌"_qs},
                                              {u"type"_qs, u"expense"_qs},
                                              {u"amount"_qs, 25},
                                              {u"categoryId"_qs, u"bus"_qs},
                                              {u"accountId"_qs, u"A"_qs},
                                              {u"note"_qs, u"午饭"_qs}}));
    const QList<QJsonObject> planned = tab.bodies("POST", u"/api/finance/planned"_qs);
    ASSERT_EQ(planned.size(), 1);
    // The planned entry has no name field of its own in the sheet; it takes the note as its name.
    EXPECT_EQ(planned.first().value(u"name"_qs).toString(), u"午饭");
    EXPECT_EQ(planned.first().value(u"expectedDate"_qs).toString(),
              serverTransactions().first().toObject().value(u"date"_qs).toString());
    // A QJsonObject lists its keys in sorted order, so this list has to be alphabetical too.
    EXPECT_EQ(planned.first().keys(), (QStringList{u"accountId"_qs, u"amount"_qs, u"categoryId"_qs, u"expectedDate"_qs,
                                                   u"name"_qs, u"note"_qs, u"type"_qs}));
}

// A tap copies type, amount, category and account into the form and stops there: the sheet stays
// open and nothing is booked until the user saves.
TEST_F(FinanceRootViewTest, ATappedTemplateFillsTheForm)
{
    showTab();
    openTemplateOf(u"年终奖"_qs);
    QList<QQuickItem *> chips = screen().findShown(u"templateChip"_qs);
    ASSERT_EQ(chips.size(), 1);
    screen().click(chips.first());
    EXPECT_EQ(text(u"txAmount"_qs), u"25");
    EXPECT_TRUE(item(u"txTypeIncome"_qs)->property("selected").toBool());
    EXPECT_EQ(item(u"txCategory"_qs)->property("selection").toString(), u"bonus");
    EXPECT_EQ(item(u"txAccount"_qs)->property("selection").toString(), u"B");
    EXPECT_TRUE(sheetShown());
    EXPECT_TRUE(tab.bodies("POST", u"/api/finance/templates/"_qs).isEmpty());
}

TEST_F(FinanceRootViewTest, ARightClickedTemplateBooksThroughUseAndClosesTheSheet)
{
    showTab();
    const QString id = openTemplateOf(u"年终奖"_qs);
    QQuickItem *chip = screen().findShown(u"templateChip"_qs).first();
    rightClick(chip);
    ASSERT_TRUE(waitUntil([&] { return !screen().findShown(u"templateChipUse"_qs).isEmpty(); }));
    screen().click(screen().findShown(u"templateChipUse"_qs).first());
    // Booking from the menu ends the sheet without a press on save. The 25 of the template then
    // raise B from 50 to 75.
    ASSERT_TRUE(waitUntil([&] { return !sheetShown() && !frame()->hasDraft(); }));
    EXPECT_EQ(tab.bodies("POST", u"/api/finance/templates/"_qs + id + u"/use").size(), 1);
    EXPECT_EQ(tab.serverBalance(u"B"_qs), 75);
    EXPECT_EQ(tab.state().data().transactions.size(), 1);
}

TEST_F(FinanceRootViewTest, ALongPressOpensTheChipsMenu)
{
    showTab();
    openTemplateOf(u"年终奖"_qs);
    QQuickItem *chip = screen().findShown(u"templateChip"_qs).first();
    // The press is held until the menu shows. If letting go also counted as a tap, the amount
    // would read 25 instead of staying empty.
    ASSERT_TRUE(longPress(chip, [&] { return !screen().findShown(u"templateChipUse"_qs).isEmpty(); }));
    // The press that opened the menu fills nothing in.
    EXPECT_EQ(text(u"txAmount"_qs), QString());
    EXPECT_FALSE(screen().findShown(u"templateChipUse"_qs).isEmpty());
}

TEST_F(FinanceRootViewTest, ARefusedBookingLeavesTheSheetOpen)
{
    showTab();
    const QString id = openTemplateOf(u"年终奖"_qs);
    // The 12 differs from the template's 25, so the last check can tell a kept form from a cleared
    // one and from one filled in by the template.
    typeAmount(u"12"_qs);
    // Set up after the template exists and has been loaded, so that the single failure is left for
    // the booking.
    tab.app.server.failNext(1, 500, R"({"error":"坏了"})", u"/api/finance/templates/"_qs);
    QQuickItem *chip = screen().findShown(u"templateChip"_qs).first();
    rightClick(chip);
    ASSERT_TRUE(waitUntil([&] { return !screen().findShown(u"templateChipUse"_qs).isEmpty(); }));
    screen().click(screen().findShown(u"templateChipUse"_qs).first());
    // The error text is the sign that the refusal has arrived. Looking at the sheet earlier would
    // find it open even if a refusal closed it.
    ASSERT_TRUE(waitUntil([&] { return !frame()->store().errorMessageText().isEmpty(); }));
    processEvents();
    EXPECT_TRUE(sheetShown());
    EXPECT_EQ(text(u"txAmount"_qs), u"12");
    EXPECT_EQ(tab.bodies("POST", u"/api/finance/templates/"_qs + id + u"/use").size(), 1);
}

TEST_F(FinanceRootViewTest, AnInvalidAmountShowsTheMessageAndKeepsTheSheet)
{
    showTab();
    screen().click(item(u"financeAdd"_qs));
    waitForSheet(u"txAmount"_qs);
    // A division by zero has no result, so the text must stay as typed for the user to mend, while
    // the message appears beside it.
    typeAmount(u"8/0"_qs);
    pressSave();
    EXPECT_EQ(text(u"txError"_qs), u"请输入有效金额");
    EXPECT_TRUE(item(u"txError"_qs)->isVisible());
    EXPECT_EQ(text(u"txAmount"_qs), u"8/0");
    EXPECT_TRUE(sheetShown());
    processEvents();
    EXPECT_TRUE(serverTransactions().isEmpty());
}

TEST_F(FinanceRootViewTest, ComingBackToTheTabReloadsTheStoreOnlyAndRefreshPullsTheDocumentFirst)
{
    showMainTabs();
    screen().click(item(u"tab.账本"_qs));
    waitForStoreLoad();
    screen().click(item(u"tab.保险"_qs));
    // Cleared while another tab is in front, so the lines read below belong to the return alone.
    tab.app.server.clearRequests();
    screen().click(item(u"tab.账本"_qs));
    waitForStoreLoad();
    EXPECT_THAT(tab.requestLines(), ::testing::Not(::testing::Contains(u"GET /api/data"_qs)));

    tab.app.server.clearRequests();
    screen().click(item(u"financeRefresh"_qs));
    waitForStoreLoad();
    const QStringList lines = tab.requestLines();
    // This has to be asserted before the order is compared: indexOf gives -1 for a missing line,
    // and -1 would pass as coming before the loans.
    ASSERT_TRUE(lines.contains(u"GET /api/data"_qs)) << qPrintable(lines.join(u", "));
    EXPECT_LT(lines.indexOf(u"GET /api/data"_qs), lines.indexOf(u"GET /api/finance/loans"_qs));
}

} // namespace
