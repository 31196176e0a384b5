/*
 * Drives the finance screens in a test window against a test server that can be seeded, made to
 * fail, stopped and restarted. Taps and typed text go in, and the results are read both from the
 * items shown and from the server's requests and stored document. A test seeds its data first
 * where it needs any, then opens a section, acts, and waits, since a write goes on after the tap
 * that started it. The offline tests make changes while the server is stopped, restart it and
 * pull, which lets them check what the delayed writes leave behind.
 */
#include "Features/Finance/FinanceCalendarViewModel.h"
#include "Features/Finance/FinanceFlowViewModel.h"
#include "Features/Finance/FinanceRootViewModel.h"
#include "Features/Finance/FinanceTxBooking.h"
#include "FinanceTabApp.h"
#include "LumoraApp/Features/Tasks/TasksScopeTestSupport.h"
#include "support/AwaitTask.h"
#include "support/ScreenTest.h"

#include <QCoroTask>
#include <QJsonArray>
#include <QQuickItem>
#include <QRegularExpression>

#include <gmock/gmock.h>

using namespace lumora;
using namespace lumora::test;
using lumora::testing::awaitTask;

namespace {

// Each test gets its own fixture object and with it a fresh app, server and document, so changes
// do not carry over. Most helpers expect a loaded view, which makes showSection() the first step
// after any seeding.
class FinanceSectionsViewTest : public ScreenTest {
protected:
    // The sections' writes run past the taps that start them.
    void TearDown() override
    {
        // The wait has to come before the base class tears the screen down, while the state the
        // writers use is still alive.
        waitForWritersToFinish(tab.state());
        ScreenTest::TearDown();
    }
    void showSection(const QString &id)
    {
        ASSERT_TRUE(load(QUrl(u"qrc:/qt/qml/Lumora/Finance/FinanceRootView.qml"_qs),
                         {{u"appState"_qs, QVariant::fromValue(&tab.state())}}));
        // The section is chosen after loading has ended, so a test does not start on a half-filled
        // list.
        ASSERT_TRUE(waitUntil([&] { return !frame()->store().isLoading(); }));
        // The later chips lie beyond the window's edge.
        frame()->chooseSection(id);
        screen().settle();
    }
    // Looks the view up anew on each call. The result is null when the root view is not on the
    // screen or its model is of another class; the helpers use it unchecked, so they need
    // showSection() to have succeeded.
    FinanceRootViewModel *frame()
    {
        QQuickItem *view = screen().find(u"financeRootView"_qs);
        return view ? qobject_cast<FinanceRootViewModel *>(view->property("model").value<QObject *>()) : nullptr;
    }
    QString text(QQuickItem *found) { return found->property("text").toString(); }
    // Waits until the edit form has slid in, so that clicks land where it rests.
    void waitForForm() { waitForSheet(u"formField.name.input"_qs); }
    // The card of the account with that name.
    QQuickItem *card(const QString &name)
    {
        // The position of the name among the shown names is used as the position of the button,
        // which works as long as each card shows exactly one of each, in the same order. With
        // equal names the first card is taken.
        const qsizetype at = shownTexts(u"accountName"_qs).indexOf(name);
        return at < 0 ? nullptr : screen().findShown(u"accountCardButton"_qs).at(at);
    }
    // The name field stands for the whole form. Account and category forms both have it, so the
    // same check serves both.
    bool formShown() { return !screen().findShown(u"formField.name.input"_qs).isEmpty(); }
    // Replaces what the field was filled with instead of adding to it, which matters when a stored
    // account is edited.
    void retype(const QString &field, const QString &value)
    {
        typeInto(u"formField."_qs + field + u".input", value, Typing::Replace);
    }
    // Returns once the form is gone. That does not mean the write has arrived, so tests wait
    // separately for the request or for the server's document.
    void saveForm()
    {
        screen().click(item(u"sheetTrailing"_qs));
        ASSERT_TRUE(waitUntil([&] { return !formShown(); }));
    }
    // A missing key gives an empty array, so a wait for a certain size simply goes on until its
    // time runs out.
    QJsonArray serverList(const QString &key) { return tab.serverDocumentNow().value(key).toArray(); }
    // The server's ledger entries, as "type amount account".
    QStringList serverEntries()
    {
        QStringList entries;
        for (const QJsonValue &value : serverList(u"transactions"_qs)) {
            const QJsonObject entry = value.toObject();
            // QString::number() writes a whole amount without decimals, so an expense of 30 on
            // account A reads "expense 30 A".
            entries.append(entry.value(u"type"_qs).toString() + u' ' +
                           QString::number(entry.value(u"amount"_qs).toDouble()) + u' ' +
                           entry.value(u"accountId"_qs).toString());
        }
        return entries;
    }
    // Puts the given JSON array in place of the empty transaction list of the sample document. The
    // replacement looks for the exact bytes, including the space after the colon, so it depends on
    // how that document is written.
    void storeEntries(const QByteArray &transactions)
    {
        QByteArray document = FinanceTabApp::serverDocument;
        const QByteArray entries = QByteArray(R"("transactions": )") + transactions;
        document.replace(QByteArray(R"("transactions": [])"), entries);
        tab.app.server.setDocument(document);
        // The app pulls the seeded document before the view is opened. The requests of that pull
        // are then forgotten, so that a test finds its own requests in the log.
        QCoro::waitFor(tab.state().refresh());
        tab.app.server.clearRequests();
    }
    // Books an expense through the same function for each caller, without opening the sheet, and
    // blocks until it has finished. It needs the store of the loaded view and can be called while
    // the server is stopped.
    void book(double amount, const QString &accountId)
    {
        FinanceTxSave save;
        save.date = u"2024-05-02"_qs;
        save.amount = amount;
        save.type = u"expense"_qs;
        save.accountId = accountId;
        QCoro::waitFor(saveTransaction(save, &tab.state(), &frame()->store()));
    }

    FinanceTabApp tab;
};

TEST_F(FinanceSectionsViewTest, AccountsAreCreatedEditedAndDeletedWithTheirBodies)
{
    showSection(u"accounts"_qs);
    // Account A holds 100, as checked further down, so the other account accounts for the
    // remaining 50. With the new balance of 20.5 the total later becomes 170.50.
    EXPECT_EQ(text(item(u"accountsTotal"_qs)), u"¥150.00");
    EXPECT_EQ(shownTexts(u"accountName"_qs), (QStringList{u"现金"_qs, u"银行卡"_qs}));
    EXPECT_EQ(shownTexts(u"accountType"_qs), (QStringList{u"现金"_qs, u"银行卡"_qs}));

    screen().click(item(u"newAccount"_qs));
    waitForForm();
    EXPECT_EQ(text(item(u"sheetTitle"_qs)), u"新建账户");
    // A new account has nothing to delete yet, so its form must not offer it.
    EXPECT_TRUE(screen().findShown(u"formDelete"_qs).isEmpty());
    // The name contains markup to check that it is sent and shown letter by letter, not
    // interpreted or stripped.
    retype(u"name"_qs, u"<b>钱包</b>"_qs);
    retype(u"balance"_qs, u"20.5"_qs);
    saveForm();
    ASSERT_TRUE(waitUntil([&] { return serverList(u"accounts"_qs).size() == 3; }));
    const QList<QJsonObject> created = tab.bodies("POST", u"/api/finance/accounts"_qs);
    ASSERT_EQ(created.size(), 1);
    const QString id = created.first().value(u"id"_qs).toString();
    EXPECT_TRUE(QRegularExpression(u"^a_[0-9A-F]{8}$"_qs).match(id).hasMatch()) << id.toStdString();
    // The whole body is compared, so an extra field would fail the test as well. The id is taken
    // from the body because it is generated; type, icon and color are the values the empty form
    // started with.
    EXPECT_EQ(created.first(), (QJsonObject{{u"id"_qs, id},
                                            {u"name"_qs, u"<b>钱包</b>"_qs},
                                            {u"type"_qs, u"cash"_qs},
                                            {u"balance"_qs, 20.5},
                                            {u"icon"_qs, u"💵"_qs},
                                            {u"color"_qs, u"#E89B3F"_qs}}));
    // The server having the account and the screen showing it are two separate moments, hence the
    // second wait.
    ASSERT_TRUE(waitUntil([&] { return shownTexts(u"accountName"_qs).size() == 3; }));
    // The server stores no order for it: it comes after the two that have one.
    EXPECT_EQ(shownTexts(u"accountName"_qs), (QStringList{u"现金"_qs, u"银行卡"_qs, u"<b>钱包</b>"_qs}));
    EXPECT_EQ(text(item(u"accountsTotal"_qs)), u"¥170.50");

    // A name-only edit sends no balance.
    tab.app.server.clearRequests();
    screen().click(card(u"现金"_qs));
    waitForForm();
    EXPECT_EQ(text(item(u"sheetTitle"_qs)), u"编辑账户");
    retype(u"name"_qs, u"零钱"_qs);
    saveForm();
    ASSERT_TRUE(waitUntil([&] { return !tab.bodies("PUT", u"/api/finance/accounts/A"_qs).isEmpty(); }));
    EXPECT_EQ(
        tab.bodies("PUT", u"/api/finance/accounts/A"_qs).first(),
        (QJsonObject{
            {u"name"_qs, u"零钱"_qs}, {u"type"_qs, u"cash"_qs}, {u"icon"_qs, u"💵"_qs}, {u"color"_qs, u"#E89B3F"_qs}}));
    ASSERT_TRUE(waitUntil([&] { return card(u"零钱"_qs) != nullptr; }));
    // The rename must leave the balance on the server as it was.
    EXPECT_EQ(tab.serverBalance(u"A"_qs), 100);

    // The new account is deleted from its form.
    screen().click(card(u"<b>钱包</b>"_qs));
    waitForForm();
    // The button in the form asks first; the request goes out after the dialog is confirmed.
    // settle() lets the dialog come to rest, so that the next click lands on its button.
    screen().click(item(u"formDelete"_qs));
    screen().settle();
    screen().click(item(u"confirmDialogConfirm"_qs));
    ASSERT_TRUE(waitUntil([&] { return serverList(u"accounts"_qs).size() == 2; }));
    // The path must end with the id that was sent at creation, which shows that the app and the
    // server mean the same account.
    EXPECT_THAT(tab.requestLines(), ::testing::Contains(u"DELETE /api/finance/accounts/"_qs + id));
    ASSERT_TRUE(waitUntil([&] { return shownTexts(u"accountName"_qs).size() == 2; }));
}

TEST_F(FinanceSectionsViewTest, ARefusedAccountEditShowsInTheSyncStateAndKeepsTheNewValues)
{
    showSection(u"accounts"_qs);
    // What the sync banner is told.
    QStringList failures;
    // The state is recorded at the moment it changes. A failure can be followed by Idle soon
    // after, and a check that looks from time to time could miss it.
    QObject::connect(&tab.state(), &AppState::syncStateChanged, &tab.state(), [&] {
        if (tab.state().syncStatus() == AppState::Failed)
            failures.append(tab.state().syncMessage());
    });
    // One request to a path of this kind is answered with status 500, and the next one goes
    // through. The error text in the body is what the message shown to the user must end with.
    tab.app.server.failNext(1, 500, R"({"error":"坏了"})", u"/api/finance/accounts/"_qs);
    screen().click(card(u"现金"_qs));
    waitForForm();
    retype(u"name"_qs, u"零钱"_qs);
    saveForm();
    ASSERT_TRUE(waitUntil([&] { return !tab.bodies("PUT", u"/api/finance/accounts/A"_qs).isEmpty(); }));
    ASSERT_TRUE(waitUntil([&] { return !failures.isEmpty(); }));
    EXPECT_EQ(failures.first(), u"/api/finance/accounts/A 请求失败：500 坏了");
    // The refused name stays on the card; falling back to the old one would hide an edit that is
    // still waiting to be sent.
    EXPECT_NE(card(u"零钱"_qs), nullptr);
    // The queued write goes again with the pull after it.
    ASSERT_TRUE(waitUntil([&] { return tab.bodies("PUT", u"/api/finance/accounts/A"_qs).size() == 2; }));
    ASSERT_TRUE(waitUntil([&] { return card(u"零钱"_qs) != nullptr && tab.state().syncStatus() == AppState::Idle; }));
    // Idle comes once the queue is replayed; the pull behind it must end before the app does.
    QCoro::waitFor(tab.state().refresh());
}

TEST_F(FinanceSectionsViewTest, ACategoryIsAddedUnderIncome)
{
    showSection(u"categories"_qs);
    EXPECT_EQ(item(u"categorySectionHeader.expense"_qs)->property("title").toString(), u"支出分类（2）");
    EXPECT_EQ(item(u"categorySectionHeader.income"_qs)->property("title").toString(), u"收入分类（2）");
    screen().click(item(u"categoryAdd.income"_qs));
    waitForForm();
    EXPECT_EQ(text(item(u"sheetTitle"_qs)), u"新建分类");
    retype(u"name"_qs, u"红包"_qs);
    saveForm();
    // The two sections start with two categories each, so the fifth is the new one.
    ASSERT_TRUE(waitUntil([&] { return serverList(u"categories"_qs).size() == 5; }));
    const QList<QJsonObject> created = tab.bodies("POST", u"/api/finance/categories"_qs);
    ASSERT_EQ(created.size(), 1);
    // The id is compared with itself, as it is generated anew each time; this still makes sure
    // that the body has these five fields and no others. The type "income" comes from the button
    // that was tapped, since the test does not choose one.
    EXPECT_EQ(created.first(), (QJsonObject{{u"id"_qs, created.first().value(u"id"_qs)},
                                            {u"name"_qs, u"红包"_qs},
                                            {u"type"_qs, u"income"_qs},
                                            {u"icon"_qs, u"·"_qs},
                                            {u"color"_qs, u"#F26949"_qs}}));
    ASSERT_TRUE(waitUntil(
        [&] { return item(u"categorySectionHeader.income"_qs)->property("title").toString() == u"收入分类（3）"; }));
    EXPECT_EQ(screen().findShown(u"categoryTile.income"_qs).size(), 3);
    // The server stores no order for it: after the two that have one.
    QStringList incomeNames;
    for (QQuickItem *tile : screen().findShown(u"categoryTile.income"_qs))
        incomeNames.append(tile->property("name").toString());
    EXPECT_EQ(incomeNames, (QStringList{u"工资"_qs, u"奖金"_qs, u"红包"_qs}));
    // The expense section must not gain a tile from a category added under income.
    EXPECT_EQ(screen().findShown(u"categoryTile.expense"_qs).size(), 2);
}

// Records made where no order was given, as another client may make them: the cards and the
// transaction sheet's pickers show them last alike.
TEST_F(FinanceSectionsViewTest, RecordsWithoutAnOrderComeLastInTheCardsAndThePickers)
{
    const QVariantMap wallet{
        {u"id"_qs, u"a_WALLET"_qs}, {u"name"_qs, u"钱包"_qs}, {u"type"_qs, u"cash"_qs}, {u"balance"_qs, 0}};
    // Posted straight to the server and without an order, so nothing in the app had a chance to
    // fill one in. The refresh below then brings both records into the app.
    awaitTask(tab.state().api().requestJSONObject(HTTPMethod::Post, u"/api/finance/accounts"_qs, wallet));
    const QVariantMap daily{{u"id"_qs, u"c_DAILY"_qs}, {u"name"_qs, u"日用"_qs}, {u"type"_qs, u"expense"_qs}};
    awaitTask(tab.state().api().requestJSONObject(HTTPMethod::Post, u"/api/finance/categories"_qs, daily));
    QCoro::waitFor(tab.state().refresh());
    showSection(u"accounts"_qs);
    EXPECT_EQ(shownTexts(u"accountName"_qs), (QStringList{u"现金"_qs, u"银行卡"_qs, u"钱包"_qs}));

    // Opens a picker, reads the labels of its options and closes it again. The checks inside are
    // EXPECT because the fatal ASSERT macros need a function that returns nothing, and this one
    // returns the labels.
    const auto offered = [&](const QString &picker) {
        screen().click(item(picker + u".picker"));
        EXPECT_TRUE(waitUntil([&] { return screen().findShown(u"pickerOption"_qs).size() > 1; }));
        QStringList labels;
        for (QQuickItem *option : screen().findShown(u"pickerOption"_qs)) {
            // The label is read from the content item of the option. If there is none an empty
            // text is added, so the comparison fails instead of the test crashing.
            auto *label = option->property("contentItem").value<QQuickItem *>();
            labels.append(label ? label->property("text").toString() : QString());
        }
        screen().pressKey(Qt::Key_Escape);
        // The second picker uses the same option name, so the options of the first must be gone
        // before it is opened, or both would be read together.
        EXPECT_TRUE(waitUntil([&] { return screen().findShown(u"pickerOption"_qs).isEmpty(); }));
        return labels;
    };
    screen().click(item(u"financeAdd"_qs));
    // A fatal failure inside a helper ends just that helper. The macro makes it end the test too,
    // so the pickers are not searched for in a sheet that never opened.
    ASSERT_NO_FATAL_FAILURE(waitForSheet(u"txAmount"_qs));
    EXPECT_EQ(offered(u"txAccount"_qs), (QStringList{u"现金"_qs, u"银行卡"_qs, u"钱包"_qs}));
    // The labels join icon and name, and the category without an icon gets "·" in its place, as in
    // the filter options of the flow list.
    EXPECT_EQ(offered(u"txCategory"_qs), (QStringList{u"🚌 交通"_qs, u"🍜 餐饮"_qs, u"· 日用"_qs}));
}

TEST_F(FinanceSectionsViewTest, TheFlowListFiltersAndDeletesAnIncomeTakingItOffTheAccount)
{
    // The entries are chosen so that each filter splits them differently: two share the category
    // food, two share account A, and t2 alone has both. The amount of t3 is stored as -8 and must
    // appear as an ordinary expense of 8.00.
    storeEntries(R"([
      {"id": "t1", "date": "2024-05-01", "amount": 50, "type": "income", "categoryId": "pay", "accountId": "A"},
      {"id": "t2", "date": "2024-05-01", "amount": 12, "type": "expense", "categoryId": "food", "accountId": "A"},
      {"id": "t3", "date": "2024-05-02", "amount": -8, "type": "expense", "categoryId": "food", "accountId": "B"}])");
    showSection(u"flow"_qs);
    EXPECT_EQ(shownTexts(u"flowDayDate"_qs), (QStringList{u"2024-05-02"_qs, u"2024-05-01"_qs}));
    EXPECT_EQ(shownTexts(u"flowDayWeekday"_qs), (QStringList{u"周四"_qs, u"周三"_qs}));
    EXPECT_EQ(shownTexts(u"transactionAmount"_qs), (QStringList{u"-¥8.00"_qs, u"+¥50.00"_qs, u"-¥12.00"_qs}));

    // The filters are set on the view's own model, so the test covers how the list reacts to them
    // and not the pickers.
    auto *flow = qobject_cast<FinanceFlowViewModel *>(item(u"flowView"_qs)->property("model").value<QObject *>());
    ASSERT_TRUE(flow);
    flow->setFilterCategory(u"food"_qs);
    flow->setFilterAccount(u"A"_qs);
    screen().settle();
    EXPECT_EQ(shownTexts(u"transactionAmount"_qs), QStringList{u"-¥12.00"_qs});
    // Account B and category pay each have an entry, but not the same one, so the combination
    // leaves nothing and the empty notice has to appear.
    flow->setFilterAccount(u"B"_qs);
    flow->setFilterCategory(u"pay"_qs);
    screen().settle();
    EXPECT_FALSE(screen().findShown(u"flowEmpty"_qs).isEmpty());
    // Both filters are switched off again, otherwise the list would stay empty and there would be
    // no delete buttons to count.
    flow->setFilterCategory({});
    flow->setFilterAccount({});
    screen().settle();

    // The income's delete, confirmed.
    QList<QQuickItem *> deletes = screen().findShown(u"transactionDelete"_qs);
    ASSERT_EQ(deletes.size(), 3);
    // The buttons follow the order of the amounts read above: -8.00, +50.00, -12.00. Index 1 is
    // therefore the income t1.
    screen().click(deletes.at(1));
    screen().settle();
    EXPECT_EQ(text(item(u"confirmDialogTitle"_qs)), u"确定删除这笔流水？");
    screen().click(item(u"confirmDialogConfirm"_qs));
    ASSERT_TRUE(waitUntil([&] { return serverList(u"transactions"_qs).size() == 2; }));
    // Removing the entry and correcting the account are checked one after the other, as the
    // balance may follow later. Taking back the income of 50 turns 100 into 50; adding it would
    // give 150.
    ASSERT_TRUE(waitUntil([&] { return tab.serverBalance(u"A"_qs) == 50; }));
    EXPECT_THAT(tab.requestLines(), ::testing::Contains(u"DELETE /api/finance/transactions/t1"_qs))
        << tab.requestLines().join(u", "_qs).toStdString();
    ASSERT_TRUE(waitUntil([&] { return screen().findShown(u"flowRow"_qs).size() == 2; }));
}

TEST_F(FinanceSectionsViewTest, AnEntryBookedAndDeletedOfflineLeavesOnlyTheOtherOne)
{
    showSection(u"flow"_qs);
    // The server stops after the section has loaded, so the view has its data and just the
    // bookings happen offline.
    tab.app.server.stop();
    book(30, u"A"_qs);
    book(20, u"A"_qs);
    ASSERT_TRUE(waitUntil([&] { return screen().findShown(u"flowRow"_qs).size() == 2; }));
    const QStringList amounts = shownTexts(u"transactionAmount"_qs);
    // The row is found by its amount, so the test does not depend on how two entries booked on the
    // same day are ordered.
    const qsizetype twenty = amounts.indexOf(u"-¥20.00"_qs);
    ASSERT_NE(twenty, -1);
    screen().click(screen().findShown(u"transactionDelete"_qs).at(twenty));
    screen().settle();
    screen().click(item(u"confirmDialogConfirm"_qs));
    ASSERT_TRUE(waitUntil([&] { return screen().findShown(u"flowRow"_qs).size() == 1; }));

    ASSERT_TRUE(tab.app.server.restart());
    // The pull after the restart is what gets the waiting writes to the server, so its document
    // can be compared as soon as the call returns.
    QCoro::waitFor(frame()->store().pullDocument(tab.state()));
    EXPECT_EQ(serverEntries(), QStringList{u"expense 30 A"_qs});
    // The entry of 20 was removed before the server heard of it. A path with "transactions/" would
    // name a single entry, so such a request would mean that the deleted one had been sent after
    // all.
    for (const QString &line : tab.requestLines())
        EXPECT_FALSE(line.contains(u"transactions/"_qs)) << line.toStdString();
    // The balance reflects the booking of 30 alone: 100 - 30 = 70. Counting the deleted one as
    // well would give 50.
    EXPECT_EQ(tab.serverBalance(u"A"_qs), 70);
}

TEST_F(FinanceSectionsViewTest, ABalanceSetOfflineThenABookingLandOnTopOfEachOther)
{
    showSection(u"accounts"_qs);
    tab.app.server.stop();
    screen().click(card(u"现金"_qs));
    waitForForm();
    retype(u"balance"_qs, u"500"_qs);
    saveForm();
    // The card must show the new balance while the server is still stopped. Account A is the first
    // card.
    ASSERT_TRUE(waitUntil([&] { return shownTexts(u"accountBalance"_qs).first() == u"¥500.00"; }));
    book(30, u"A"_qs);
    ASSERT_TRUE(tab.app.server.restart());
    QCoro::waitFor(frame()->store().pullDocument(tab.state()));
    // The writes have to take effect in the order they were made: 500 is set, then 30 is taken
    // off, which gives 470. The other way round the set balance would swallow the booking and
    // leave 500.
    EXPECT_EQ(tab.serverBalance(u"A"_qs), 470);
}

TEST_F(FinanceSectionsViewTest, TheCalendarCrossesTheYearAndSelectsAGreyedDayAndEditsItsEntry)
{
    storeEntries(R"([
      {"id": "t1", "date": "2025-01-02", "amount": 30, "type": "expense", "categoryId": "food", "accountId": "A"},
      {"id": "t2", "date": "2024-12-20", "amount": 1200, "type": "income", "accountId": "B"}])");
    // The clock is set before the section is opened, because the calendar takes its first month
    // and selected day from it. December 20th also happens to be the day of the income.
    tab.state().clock().setNow(QDateTime(QDate(2024, 12, 20), QTime(9, 0)));
    showSection(u"calendar"_qs);
    EXPECT_EQ(text(item(u"calendarTitle"_qs)), u"2024 年 12 月");
    // December has an income but no expense. The 30 of January 2nd lies in a greyed cell of this
    // grid and must not be added.
    EXPECT_EQ(text(item(u"calendarSpending"_qs)), u"支出 ¥0.00");
    EXPECT_EQ(screen().findShown(u"calendarCell"_qs).size(), 42);
    EXPECT_EQ(shownTexts(u"calendarIncome"_qs), QStringList{u"+1200"_qs});
    EXPECT_EQ(text(item(u"calendarSelectedDate"_qs)), u"2024-12-20");

    screen().click(item(u"calendarNext"_qs));
    EXPECT_EQ(text(item(u"calendarTitle"_qs)), u"2025 年 1 月");
    EXPECT_EQ(text(item(u"calendarSpending"_qs)), u"支出 ¥30.00");
    // Two steps back from January lead over the turn of the year to November; one step forward
    // then returns to December for the part below.
    screen().click(item(u"calendarPrevious"_qs));
    screen().click(item(u"calendarPrevious"_qs));
    EXPECT_EQ(text(item(u"calendarTitle"_qs)), u"2024 年 11 月");
    screen().click(item(u"calendarNext"_qs));

    // January's 2nd, greyed at the end of December.
    QQuickItem *greyed = nullptr;
    // The cell is searched by its date, so the test does not rely on a position in the grid. The
    // date of each cell comes from its content.
    for (QQuickItem *cell : screen().findShown(u"calendarCell"_qs)) {
        if (cell->property("content").value<FinanceCalendarCellContent>().date == u"2025-01-02")
            greyed = cell;
    }
    ASSERT_TRUE(greyed);
    screen().click(greyed);
    // Selecting a greyed day changes the selection and its rows but does not turn the page to
    // January.
    EXPECT_EQ(text(item(u"calendarTitle"_qs)), u"2024 年 12 月");
    EXPECT_EQ(text(item(u"calendarSelectedDate"_qs)), u"2025-01-02");
    EXPECT_EQ(screen().findShown(u"calendarRow"_qs).size(), 1);
    // The rows under the calendar can be edited but offer no delete button, unlike those of the
    // flow list.
    EXPECT_TRUE(screen().findShown(u"transactionDelete"_qs).isEmpty());
    screen().click(item(u"transactionEdit"_qs));
    ASSERT_TRUE(waitUntil([&] { return !screen().findShown(u"txAmount"_qs).isEmpty(); }));
    EXPECT_EQ(text(item(u"sheetTitle"_qs)), u"编辑流水");
    // The sheet gets the plain number for editing, without the currency sign and decimals that the
    // lists show.
    EXPECT_EQ(text(item(u"txAmount"_qs)), u"30");
}

} // namespace
