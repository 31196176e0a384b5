/*
 * Drives the sheet model for one ledger entry and checks both what the form shows and what a save
 * does to the server. A draft opens the sheet on the app state and the frame's store; saving then
 * writes the entry, moves the account balance, sends the optional template and planned item, and
 * pulls the document. Because that work is asynchronous, tests wait for the close signal or a
 * changed value before they look at results. Form rules are checked on the model directly, and
 * saves through the server's document and its request log.
 */
#include "Features/Finance/FinanceLastUsed.h"
#include "Features/Finance/FinanceRootViewModel.h"
#include "Features/Finance/FinanceTxSheetModel.h"
#include "FinanceTabApp.h"

#include <QJsonArray>
#include <QSettings>
#include <QSignalSpy>

#include <gmock/gmock.h>

using namespace lumora;
using namespace lumora::test;

namespace {

QStringList optionIds(const QList<FinanceOption> &options)
{
    QStringList ids;
    for (const FinanceOption &option : options)
        ids.append(option.id);
    return ids;
}

// Members are destroyed in reverse order, so the frame goes before the app whose state it points
// to. Sheets are locals of a test and go before both.
class FinanceTxSheetTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        frame.setAppState(&tab.state());
        frame.cameOnScreen();
        // The store loads on its own once the frame is on screen. A fatal failure here keeps the
        // test body from running on a half-loaded store.
        ASSERT_TRUE(waitUntil([&] { return !frame.store().isLoading(); }));
        // Drops the requests of that first load, so that a test can claim an empty log or an exact
        // order.
        tab.app.server.clearRequests();
    }

    // A sheet for the draft, as the frame opens it.
    std::unique_ptr<FinanceTxSheetModel> openSheet(FinanceTxDraft draft)
    {
        auto sheet = std::make_unique<FinanceTxSheetModel>();
        sheet->open(&tab.state(), &frame.store(), std::move(draft));
        return sheet;
    }
    std::unique_ptr<FinanceTxSheetModel> newEntry(const QString &type = u"expense"_qs)
    {
        // The fixed date keeps the expected bodies independent of the day the tests run.
        return openSheet(FinanceTxDraft::forNewEntry(type, u"2026-12-26"_qs));
    }
    // Saves and waits until the sheet asks to close.
    void saveAndWait(FinanceTxSheetModel &sheet)
    {
        // The spy has to exist before the save starts, or a close signal could be missed.
        QSignalSpy closing(&sheet, &FinanceTxSheetModel::closeRequested);
        sheet.save();
        // A fatal check in a helper leaves only the helper, so the calling test still runs on
        // after a failure here.
        ASSERT_TRUE(sheet.isSaving());
        ASSERT_TRUE(waitUntil([&] { return closing.size() == 1; }));
        EXPECT_FALSE(sheet.isSaving());
    }
    // Templates made through the server's API are unknown to the frame's store until it loads
    // again, so call this before using their ids in a sheet.
    void reloadTemplates() { QCoro::waitFor(frame.store().load()); }
    QJsonArray serverTransactions() { return tab.serverDocumentNow().value(u"transactions"_qs).toArray(); }

    FinanceTabApp tab;
    FinanceRootViewModel frame;
};

TEST_F(FinanceTxSheetTest, OptionsListTheTypesCategoriesByOrderAndEveryAccount)
{
    auto sheet = newEntry();
    EXPECT_EQ(sheet->title(), u"记一笔");
    // Food is stored first but has order 2, and bus has order 1, so bus leads. The two income
    // categories are left out.
    EXPECT_THAT(optionIds(sheet->categoryOptions()), ::testing::ElementsAre(u"bus", u"food"));
    EXPECT_EQ(sheet->categoryOptions().first().label, u"🚌 交通");
    EXPECT_THAT(optionIds(sheet->accountOptions()), ::testing::ElementsAre(u"A", u"B"));
    // Shown: the first by order, the first account.
    EXPECT_EQ(sheet->categoryId(), u"bus");
    EXPECT_EQ(sheet->accountId(), u"A");
    EXPECT_EQ(sheet->amountText(), QString());
    EXPECT_EQ(sheet->date(), QDate(2026, 12, 26));

    sheet->chooseType(u"income"_qs);
    // 奖金 has no icon in the document, so a dot takes its place in the label.
    EXPECT_EQ(sheet->categoryOptions().last().label, u"· 奖金");
}

TEST_F(FinanceTxSheetTest, WithoutCategoriesOrAccountsTheOptionsSayNoneAndTheEntryHasNeither)
{
    // Empties the app's copy only; the server still has its ledger.
    tab.state().setData(LumoraData());
    auto sheet = newEntry();
    ASSERT_EQ(sheet->categoryOptions().size(), 1);
    // The single option is a placeholder with an empty id, so choosing it means having no
    // category.
    EXPECT_EQ(sheet->categoryOptions().first(), (FinanceOption{QString(), u"（暂无分类）"_qs}));
    EXPECT_EQ(sheet->accountOptions().first(), (FinanceOption{QString(), u"（暂无账户）"_qs}));
    EXPECT_EQ(sheet->categoryId(), QString());
    EXPECT_EQ(sheet->accountId(), QString());
    // The empty ids become unset values in the save, and without an account there is no balance to
    // move.
    const FinanceTxSave save = sheet->saveRequest(5);
    EXPECT_FALSE(save.categoryId || save.accountId);
    EXPECT_TRUE(save.balanceChanges().isEmpty());
}

TEST_F(FinanceTxSheetTest, TheRememberedChoicesAreTakenWhenTheyStillExist)
{
    // Remembered before the sheet is opened, because opening is when the first choices are made.
    FinanceLastUsed(tab.state().settings()).remember(u"food"_qs, u"B"_qs, u"expense"_qs);
    auto remembered = newEntry();
    EXPECT_EQ(remembered->categoryId(), u"food");
    EXPECT_EQ(remembered->accountId(), u"B");

    // A remembered category of the other type, or one gone, gives the first of the type.
    FinanceLastUsed(tab.state().settings()).remember(u"pay"_qs, u"gone"_qs, u"expense"_qs);
    // "pay" exists but is an income category, and "gone" matches no account, so both fall back:
    // the category to bus, first by order, and the account to A.
    auto fallback = newEntry();
    EXPECT_EQ(fallback->categoryId(), u"bus");
    EXPECT_EQ(fallback->accountId(), u"A");

    // An edited entry without category or account gets them filled in.
    LedgerTransaction bare;
    bare.id = u"x9"_qs;
    bare.amount = 35.5;
    bare.date = u"2026-12-01"_qs;
    auto edit = openSheet(FinanceTxDraft::forEdit(bare));
    EXPECT_EQ(edit->title(), u"编辑流水");
    EXPECT_EQ(edit->amountText(), u"35.5");
    EXPECT_EQ(edit->categoryId(), u"bus");
    EXPECT_EQ(edit->accountId(), u"A");
    // The filled-in category is part of the patch, so saving this edit without touching the picker
    // would still give the entry a category.
    EXPECT_EQ(edit->saveRequest(35.5).editPatch().value(u"categoryId"_qs).toString(), u"bus");
}

TEST_F(FinanceTxSheetTest, ATypeChangeKeepsAFittingCategoryElseTakesTheFirstInStoredOrder)
{
    auto sheet = newEntry();
    sheet->chooseCategory(u"food"_qs);
    sheet->chooseType(u"income"_qs);
    // Food is an expense category and does not fit income, so the first income category is taken.
    EXPECT_EQ(sheet->categoryId(), u"pay");
    sheet->chooseType(u"expense"_qs);
    // Stored order, not the picker's order: 餐饮 is stored before 交通.
    EXPECT_EQ(sheet->categoryId(), u"food");
    // The sheet takes a chosen id without checking it against the type. Choosing the type that is
    // already set is no change, so the misfit stays as well.
    sheet->chooseCategory(u"pay"_qs);
    sheet->chooseType(u"expense"_qs);
    EXPECT_EQ(sheet->categoryId(), u"pay");
}

TEST_F(FinanceTxSheetTest, ATappedTemplateFillsTheFormAndKeepsItsCategoryAcrossTheTypeChange)
{
    // Has a category but no account and no note, which shows below what a template replaces and
    // what it leaves alone.
    const QString bonus = tab.createTemplate({{u"name"_qs, u"年终奖"_qs},
                                              {u"type"_qs, u"income"_qs},
                                              {u"amount"_qs, 5000},
                                              {u"categoryId"_qs, u"bonus"_qs}});
    const QString bare = tab.createTemplate({{u"name"_qs, u"零钱"_qs}, {u"type"_qs, u"expense"_qs}, {u"amount"_qs, 0}});
    reloadTemplates();
    auto sheet = newEntry();
    sheet->setNote(u"旧备注"_qs);
    sheet->chooseAccount(u"B"_qs);
    // The amount is still empty, so this save is refused. It is here to raise the error that
    // applying a template must clear.
    sheet->save();
    ASSERT_EQ(sheet->errorMessage(), u"请输入有效金额");

    sheet->applyTemplate(bonus);
    EXPECT_EQ(sheet->type(), u"income");
    EXPECT_EQ(sheet->categoryId(), u"bonus"); // not 工资, the first income category
    EXPECT_EQ(sheet->amountText(), u"5000");
    // The template names no account, so the one chosen by hand stays.
    EXPECT_EQ(sheet->accountId(), u"B");
    // The note is replaced even when the template has none, so the old text is gone.
    EXPECT_EQ(sheet->note(), QString());
    EXPECT_EQ(sheet->errorMessage(), QString());
    // The hint carried the category across the change from expense to income and was used up by
    // it.
    EXPECT_EQ(sheet->templateCategoryHint(), QString());

    sheet->setNote(u"留着"_qs);
    sheet->applyTemplate(bare);
    EXPECT_EQ(sheet->type(), u"expense");
    // A template amount of 0 leaves the field empty instead of showing a zero the user would have
    // to delete.
    EXPECT_EQ(sheet->amountText(), QString());
    EXPECT_EQ(sheet->categoryId(), u"food"); // bonus is no expense: the first stored expense category
    EXPECT_EQ(sheet->accountId(), u"B");
    EXPECT_EQ(sheet->note(), QString());
}

TEST_F(FinanceTxSheetTest, TheHintOfATemplateOfTheSameTypeWaitsForTheNextTypeChange)
{
    const QString lunch = tab.createTemplate(
        {{u"name"_qs, u"午饭"_qs}, {u"type"_qs, u"expense"_qs}, {u"amount"_qs, 25}, {u"categoryId"_qs, u"food"_qs}});
    reloadTemplates();
    auto sheet = newEntry();
    // The sheet is already on expense, so no type change happens and nothing uses up the hint.
    sheet->applyTemplate(lunch);
    EXPECT_EQ(sheet->categoryId(), u"food");
    EXPECT_EQ(sheet->templateCategoryHint(), u"food");
    sheet->chooseType(u"income"_qs);
    // The hint says food, which is no income category, so the change falls back to 工资 and clears
    // the hint all the same.
    EXPECT_EQ(sheet->categoryId(), u"pay");
    EXPECT_EQ(sheet->templateCategoryHint(), QString());
}

TEST_F(FinanceTxSheetTest, LeavingTheAmountRewritesOnlyAPositiveExpression)
{
    auto sheet = newEntry();
    // Results are rounded to two decimals: 12.345*1 becomes 12.35, while a plain 12.345 is no
    // expression and stays as typed. 5-5 gives 0, which is not positive, so its text stays too.
    // Text that is no expression keeps even its blanks.
    const std::pair<const char16_t *, const char16_t *> cases[] = {
        {u"35+10", u"45"},    {u"12.345*1", u"12.35"}, {u"12.345", u"12.345"},
        {u" 1e3 ", u" 1e3 "}, {u"5-5", u"5-5"},        {u"abc", u"abc"},
        {u"", u""},           {u"(1+2)*3", u"9"}};
    for (const auto &[typed, shown] : cases) {
        sheet->setAmountText(QString::fromUtf16(typed));
        sheet->evaluateAmount();
        EXPECT_EQ(sheet->amountText(), QString::fromUtf16(shown)) << QString::fromUtf16(typed).toStdString();
    }
    // Leaving the field never complains about bad text, not even about "abc"; the error belongs to
    // saving.
    EXPECT_EQ(sheet->errorMessage(), QString());
}

TEST_F(FinanceTxSheetTest, AnInvalidAmountWritesNothingAndKeepsEveryInput)
{
    auto sheet = newEntry();
    sheet->setNote(u"备注"_qs);
    sheet->setSaveAsTemplate(true);
    sheet->setTemplateName(u"名字"_qs);
    // Besides empty, zero and negative amounts, this covers a division by zero, a product without
    // its sign, and ten thousand nines, which is far beyond what a double can hold.
    for (const QString &amount :
         {u""_qs, u"0"_qs, u"-5"_qs, u"abc"_qs, u"8/0"_qs, u"2(3+4)"_qs, QString(10000, u'9')}) {
        sheet->setAmountText(amount);
        sheet->save();
        EXPECT_EQ(sheet->errorMessage(), u"请输入有效金额");
        EXPECT_FALSE(sheet->isSaving());
        EXPECT_EQ(sheet->amountText(), amount);
    }
    EXPECT_EQ(sheet->note(), u"备注");
    EXPECT_TRUE(sheet->saveAsTemplate());
    // Gives a request sent by mistake the chance to reach the server before the log is read.
    processEvents();
    EXPECT_TRUE(tab.app.server.requests().isEmpty()) << qPrintable(tab.requestLines().join(u", "));
}

TEST_F(FinanceTxSheetTest, ANewEntryIsSavedThenItsAccountMovedThenTheDocumentPulled)
{
    auto sheet = newEntry();
    // Saved without leaving the field first, so the save itself has to work out 45.
    sheet->setAmountText(u"35+10"_qs);
    sheet->setNote(u"午饭"_qs);
    saveAndWait(*sheet);

    const QJsonArray transactions = serverTransactions();
    ASSERT_EQ(transactions.size(), 1);
    const QJsonObject saved = transactions.first().toObject();
    EXPECT_EQ(saved.value(u"amount"_qs).toDouble(), 45);
    EXPECT_EQ(saved.value(u"categoryId"_qs).toString(), u"bus");
    EXPECT_EQ(saved.value(u"accountId"_qs).toString(), u"A");
    EXPECT_EQ(saved.value(u"date"_qs).toString(), u"2026-12-26");
    EXPECT_EQ(saved.value(u"note"_qs).toString(), u"午饭");
    // 100 - 45 = 55, first on the server and then in the app's own copy after the pull.
    EXPECT_EQ(tab.serverBalance(u"A"_qs), 55);
    EXPECT_EQ(tab.state().data().account(u"A"_qs)->balance, 55);
    // The pulled document carries the server's id.
    ASSERT_EQ(tab.state().data().transactions.size(), 1);
    EXPECT_FALSE(tab.state().data().transactions.first().id.isEmpty());

    const QStringList lines = tab.requestLines();
    const auto at = [&](const QString &line) { return lines.indexOf(line); };
    // indexOf gives -1 for a line that is missing, which would pass the "less than" check below,
    // so the request's presence is settled first.
    ASSERT_GE(at(u"POST /api/finance/transactions"_qs), 0) << qPrintable(lines.join(u", "));
    EXPECT_LT(at(u"POST /api/finance/transactions"_qs), at(u"PUT /api/finance/accounts/A"_qs));
    // The last pull is the one that counts, since an earlier one could not contain the moved
    // balance.
    EXPECT_LT(at(u"PUT /api/finance/accounts/A"_qs), lines.lastIndexOf(u"GET /api/data"_qs));
    // Neither box was ticked, so the save must not touch templates or planned items.
    EXPECT_EQ(lines.filter(u"/api/finance/templates"_qs).size(), 0);
    EXPECT_EQ(lines.filter(u"/api/finance/planned"_qs).size(), 0);

    // A save also remembers its choices, which the next new entry starts from.
    const FinanceLastUsed lastUsed(tab.state().settings());
    EXPECT_EQ(lastUsed.categoryId(), u"bus");
    EXPECT_EQ(lastUsed.accountId(), u"A");
    EXPECT_EQ(lastUsed.txType(), u"expense");
}

TEST_F(FinanceTxSheetTest, AnIncomeOf100OnAEditedIntoAnExpenseOf30MovesABy130)
{
    {
        auto income = newEntry(u"income"_qs);
        income->chooseAccount(u"A"_qs);
        income->setAmountText(u"100"_qs);
        saveAndWait(*income);
    }
    // 100 + 100 = 200 is the balance the edit starts from.
    ASSERT_EQ(tab.serverBalance(u"A"_qs), 200);
    ASSERT_EQ(tab.state().data().transactions.size(), 1);
    const LedgerTransaction stored = tab.state().data().transactions.first();
    tab.app.server.clearRequests();

    // Goes through the frame, so the draft is the one the frame builds for an edit.
    frame.editTransaction(stored);
    auto edit = openSheet(*frame.txDraft());
    EXPECT_EQ(edit->amountText(), u"100");
    edit->chooseType(u"expense"_qs);
    edit->setAmountText(u"30"_qs);
    saveAndWait(*edit);

    // The old income is taken back and the new expense booked: 200 - 100 - 30 = 70.
    EXPECT_EQ(tab.serverBalance(u"A"_qs), 70);
    const QList<QJsonObject> patches = tab.bodies("PUT", u"/api/finance/transactions/"_qs + stored.id);
    ASSERT_EQ(patches.size(), 1);
    // QJsonObject returns its keys sorted, hence the alphabetical list. Comparing the whole list
    // also shows that no other field is sent.
    EXPECT_EQ(patches.first().keys(),
              (QStringList{u"accountId"_qs, u"amount"_qs, u"categoryId"_qs, u"date"_qs, u"note"_qs, u"type"_qs}));
    EXPECT_EQ(patches.first().value(u"amount"_qs).toDouble(), 30);
    // The income category did not fit the new type, so the patch carries the first stored expense
    // category.
    EXPECT_EQ(patches.first().value(u"categoryId"_qs).toString(), u"food");
}

TEST_F(FinanceTxSheetTest, AnEditOfAnEntryTheServerHasNotNumberedRidesInItsQueuedCreate)
{
    // Offline: the entry stays on the device, unnumbered, its create queued.
    tab.app.server.stop();
    {
        auto queued = newEntry();
        // Without an account the save has no balance to move, so the queue is only about the
        // entry.
        queued->chooseAccount(QString());
        queued->setAmountText(u"8"_qs);
        saveAndWait(*queued);
    }
    ASSERT_EQ(tab.state().data().transactions.size(), 1);
    const LedgerTransaction local = tab.state().data().transactions.first();
    // The empty id marks an entry that exists only on this device; the server gives the id once
    // the create arrives.
    ASSERT_TRUE(local.id.isEmpty());
    ASSERT_TRUE(tab.app.server.restart());

    auto edit = openSheet(FinanceTxDraft::forEdit(local));
    // The edit draft fills in a missing account, so it has to be cleared again here.
    edit->chooseAccount(QString());
    edit->setAmountText(u"9"_qs);
    saveAndWait(*edit);
    // An update built from the empty id would have exactly this path, with nothing after the last
    // slash.
    EXPECT_FALSE(tab.requestLines().contains(u"PUT /api/finance/transactions/"_qs))
        << qPrintable(tab.requestLines().join(u", "));
    const QJsonArray transactions = serverTransactions();
    // One entry with 9 shows that the create took over the new amount. Sending the create and the
    // edit apart could leave an entry with 8 or a second one.
    ASSERT_EQ(transactions.size(), 1);
    EXPECT_EQ(transactions.first().toObject().value(u"amount"_qs).toDouble(), 9);
}

TEST_F(FinanceTxSheetTest, SaveAsTemplateAndAsPlannedSendTheirBodies)
{
    auto sheet = newEntry();
    sheet->chooseCategory(u"food"_qs);
    sheet->setAmountText(u"25"_qs);
    sheet->setNote(u" 午饭 "_qs);
    sheet->setSaveAsTemplate(true);
    // Until a name is typed, the placeholder offers the chosen category's name.
    EXPECT_EQ(sheet->templateNamePlaceholder(), u"餐饮");
    sheet->setTemplateName(u"  工作餐 "_qs);
    sheet->setSaveAsPlanned(true);
    sheet->setPlannedDate(QDate(2027, 1, 5));
    saveAndWait(*sheet);

    const QList<QJsonObject> templates = tab.bodies("POST", u"/api/finance/templates"_qs);
    ASSERT_EQ(templates.size(), 1);
    // The name is trimmed and the icon comes from the category, but the note keeps the blanks
    // around it.
    EXPECT_EQ(templates.first(), (QJsonObject{{u"name"_qs, u"工作餐"_qs},
                                              {u"icon"_qs, u"🍜"_qs},
                                              {u"type"_qs, u"expense"_qs},
                                              {u"amount"_qs, 25},
                                              {u"categoryId"_qs, u"food"_qs},
                                              {u"accountId"_qs, u"A"_qs},
                                              {u"note"_qs, u" 午饭 "_qs}}));
    const QList<QJsonObject> planned = tab.bodies("POST", u"/api/finance/planned"_qs);
    ASSERT_EQ(planned.size(), 1);
    // A planned item has no name field of its own in the sheet: it takes the note, trimmed, while
    // the note itself is sent as typed.
    EXPECT_EQ(planned.first(), (QJsonObject{{u"name"_qs, u"午饭"_qs},
                                            {u"type"_qs, u"expense"_qs},
                                            {u"amount"_qs, 25},
                                            {u"expectedDate"_qs, u"2027-01-05"_qs},
                                            {u"note"_qs, u" 午饭 "_qs},
                                            {u"categoryId"_qs, u"food"_qs},
                                            {u"accountId"_qs, u"A"_qs}}));
    // The new template reached the strip.
    ASSERT_EQ(frame.store().templates().size(), 1);
    EXPECT_EQ(frame.store().templates().first().name, u"工作餐");

    const QStringList lines = tab.requestLines();
    // Balance first, then template, planned item and pull, so the extras come after the money has
    // moved and the pull sees the outcome.
    EXPECT_LT(lines.indexOf(u"PUT /api/finance/accounts/A"_qs), lines.indexOf(u"POST /api/finance/templates"_qs));
    EXPECT_LT(lines.indexOf(u"POST /api/finance/templates"_qs), lines.indexOf(u"POST /api/finance/planned"_qs));
    EXPECT_LT(lines.indexOf(u"POST /api/finance/planned"_qs), lines.lastIndexOf(u"GET /api/data"_qs));
}

TEST_F(FinanceTxSheetTest, AnEmptyTemplateNameMakesNoTemplateAndAPlannedItemIsNamedByCategoryOrDefault)
{
    auto sheet = newEntry();
    sheet->setSaveAsTemplate(true);
    // Only blanks are left, and they are trimmed away, so the ticked box alone makes no template.
    sheet->setTemplateName(u"   "_qs);
    sheet->setSaveAsPlanned(true);
    // The amount is passed in, so the empty amount field does not matter here.
    const FinanceTxSave named = sheet->saveRequest(10);
    EXPECT_FALSE(named.financeTemplate);
    EXPECT_EQ(named.plannedBody->value(u"name"_qs).toString(), u"交通");

    tab.state().setData(LumoraData());
    auto bare = newEntry();
    bare->setSaveAsPlanned(true);
    bare->setSaveAsTemplate(true);
    bare->setTemplateName(u"常用"_qs);
    EXPECT_EQ(bare->templateNamePlaceholder(), u"常用");
    const FinanceTxSave plain = bare->saveRequest(10);
    // With neither a note nor a category to borrow a name from, the fixed default is used.
    EXPECT_EQ(plain.plannedBody->value(u"name"_qs).toString(), u"资金计划");
    EXPECT_TRUE(plain.plannedBody->value(u"categoryId"_qs).isNull());
    EXPECT_TRUE(plain.plannedBody->value(u"accountId"_qs).isNull());
    EXPECT_EQ(plain.financeTemplate->icon, u"·");
    EXPECT_FALSE(plain.financeTemplate->categoryId);
}

TEST_F(FinanceTxSheetTest, ARefusedTemplateStillSavesTheEntryAndTellsTheStore)
{
    // Only the template request is refused; the entry and the balance go through.
    tab.app.server.failNext(1, 500, R"({"error":"坏了"})", u"/api/finance/templates"_qs);
    auto sheet = newEntry();
    sheet->setAmountText(u"3"_qs);
    sheet->setSaveAsTemplate(true);
    sheet->setTemplateName(u"咖啡"_qs);
    // The sheet still closes, so the failure has to be told where the user can see it afterwards:
    // in the store.
    saveAndWait(*sheet);
    EXPECT_EQ(serverTransactions().size(), 1);
    EXPECT_THAT(frame.store().errorMessageText().toStdString(), ::testing::HasSubstr("/api/finance/templates"));
}

TEST_F(FinanceTxSheetTest, TheSaveGoesOnAfterTheSheetIsGone)
{
    auto sheet = newEntry();
    sheet->setAmountText(u"7"_qs);
    // Holds back the answer to the create, so the sheet is destroyed while the save is still
    // running.
    tab.app.server.delayNext(1, 200, u"/api/finance/transactions"_qs);
    sheet->save();
    // From here the save must work without the sheet, or the entry would be written and the
    // balance, 100 - 7 = 93, never moved.
    sheet.reset();
    // It ends with the pull, which brings the account's new balance.
    ASSERT_TRUE(waitUntil([&] { return tab.state().data().account(u"A"_qs)->balance == 93; }));
    processEvents();
    EXPECT_EQ(tab.serverBalance(u"A"_qs), 93);
    EXPECT_EQ(serverTransactions().size(), 1);
}

TEST_F(FinanceTxSheetTest, ALongPressBooksTheTemplateOnTheServerAndClosesTheSheet)
{
    const QString lunch = tab.createTemplate({{u"name"_qs, u"午饭"_qs},
                                              {u"type"_qs, u"expense"_qs},
                                              {u"amount"_qs, 25},
                                              {u"categoryId"_qs, u"food"_qs},
                                              {u"accountId"_qs, u"B"_qs}});
    reloadTemplates();
    tab.app.server.clearRequests();
    tab.state().clock().setNow(QDateTime(QDate(2026, 12, 26), QTime(9, 30)));
    auto sheet = newEntry();
    // A typed amount that must play no part: the booking uses the template's 25.
    sheet->setAmountText(u"999"_qs);
    QSignalSpy closing(sheet.get(), &FinanceTxSheetModel::closeRequested);
    // Keeps the first booking running long enough for the second press to meet it.
    tab.app.server.delayNext(1, 200, u"/api/finance/templates/"_qs);
    sheet->useTemplateDirectly(lunch);
    EXPECT_TRUE(sheet->isUsingTemplate());
    sheet->useTemplateDirectly(lunch); // a second press while the first runs does nothing
    ASSERT_TRUE(waitUntil([&] { return closing.size() == 1; }));
    EXPECT_FALSE(sheet->isUsingTemplate());

    const QList<QJsonObject> uses = tab.bodies("POST", u"/api/finance/templates/"_qs + lunch + u"/use");
    ASSERT_EQ(uses.size(), 1);
    // The body holds nothing but the date, because the server makes the entry from its own
    // template and moves the balance: 50 - 25 = 25.
    EXPECT_EQ(uses.first(), (QJsonObject{{u"date"_qs, u"2026-12-26"_qs}}));
    EXPECT_EQ(tab.serverBalance(u"B"_qs), 25);
    EXPECT_EQ(tab.state().data().transactions.size(), 1);
    EXPECT_EQ(tab.state().data().transactions.first().amount, 25);
    // The use count is kept by the server, so seeing 1 here means the store has loaded its
    // templates again.
    EXPECT_EQ(frame.store().templates().first().useCount, 1);
}

TEST_F(FinanceTxSheetTest, ARefusedBookingLeavesTheSheetOpenAndItsFormUnchanged)
{
    const QString lunch =
        tab.createTemplate({{u"name"_qs, u"午饭"_qs}, {u"type"_qs, u"expense"_qs}, {u"amount"_qs, 25}});
    reloadTemplates();
    auto sheet = newEntry();
    sheet->setAmountText(u"12"_qs);
    QSignalSpy closing(sheet.get(), &FinanceTxSheetModel::closeRequested);
    // The given path is only the start of the real one, which goes on with the template's id and
    // "/use".
    tab.app.server.failNext(1, 500, R"({"error":"坏了"})", u"/api/finance/templates/"_qs);
    sheet->useTemplateDirectly(lunch);
    // No close signal will come, so the end of the booking is the thing to wait for.
    ASSERT_TRUE(waitUntil([&] { return !sheet->isUsingTemplate(); }));
    // Lets a late close signal arrive before its absence is checked.
    processEvents();
    EXPECT_EQ(closing.size(), 0);
    EXPECT_EQ(sheet->amountText(), u"12");
    EXPECT_THAT(frame.store().errorMessageText().toStdString(), ::testing::HasSubstr("/use"));
    EXPECT_TRUE(serverTransactions().isEmpty());
}

} // namespace
