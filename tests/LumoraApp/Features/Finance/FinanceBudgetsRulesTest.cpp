/*
 * Checks the rules of the monthly budgets: which categories get a card, how spending fills the
 * bars, what the form asks for and where a saved amount goes. The helpers build a small ledger in
 * memory. Static functions of the view model turn it into rows, form fields or a new list of
 * budgets, while show() with a fixed date feeds the total card. The card content made from a row
 * supplies the percentage, tint and amounts that the tests compare.
 */
#include "Features/Finance/FinanceBudgetsViewModel.h"

#include <QRegularExpression>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace lumora;

namespace {

// The name comes from the id, so "bus" is named "bus类" in the form's options.
FinanceCategory category(const QString &id, const QString &type, qint64 order, std::optional<QString> icon = {})
{
    FinanceCategory made;
    made.id = id;
    made.name = id + u"类"_qs;
    made.type = type;
    made.order = order;
    made.icon = std::move(icon);
    return made;
}

Budget budget(const QString &id, const QString &categoryId, double amount, qint64 year, qint64 month)
{
    Budget made;
    made.id = id;
    made.categoryId = categoryId;
    made.amount = amount;
    made.year = year;
    made.month = month;
    return made;
}

// Defaults to an expense on 10 May 2024, inside the month that the tests show, so a test spells
// out the date or type just where it matters.
LedgerTransaction spent(const QString &categoryId, double amount, const QString &date = u"2024-05-10"_qs,
                        const QString &type = u"expense"_qs)
{
    LedgerTransaction entry;
    entry.date = date;
    entry.amount = amount;
    entry.type = type;
    entry.categoryId = categoryId;
    return entry;
}

// Expense categories "food" (order 2, stored first) and "bus" (order 1) and "rent" (order 1, stored
// last); the income category "pay".
LumoraData ledger()
{
    LumoraData document;
    document.categories = {category(u"food"_qs, u"expense"_qs, 2, u"🍜"_qs), category(u"pay"_qs, u"income"_qs, 0),
                           category(u"bus"_qs, u"expense"_qs, 1), category(u"rent"_qs, u"expense"_qs, 1)};
    return document;
}

// Puts the category, the budget's id and month, and the card's texts and tint on one line per row,
// so one comparison also checks the order of the rows.
QStringList describe(const QList<BudgetRow> &rows)
{
    QStringList lines;
    for (const BudgetRow &row : rows) {
        const FinanceBudgetCardContent card(row);
        lines.append(row.category.id + u' ' + row.budget.id + u' ' + QString::number(row.budget.year) + u'-' +
                     QString::number(row.budget.month) + u' ' + card.percentText + u' ' + card.bar.tintRole() + u' ' +
                     card.spentText + u' ' + card.amountText);
    }
    return lines;
}

TEST(FinanceBudgetsRules, ARowPerBudgetedExpenseCategoryInOrder)
{
    LumoraData document = ledger();
    // The food category has two budgets, and the April one is stored first. May's must win by its
    // month and not by its place in the list.
    document.budgets = {
        budget(u"b_food_april"_qs, u"food"_qs, 1000, 2024, 4), // only an earlier month: shown for this one
        budget(u"b_bus"_qs, u"bus"_qs, 100, 2024, 5),
        budget(u"b_pay"_qs, u"pay"_qs, 100, 2024, 5),       // an income category has no card
        budget(u"b_food_may"_qs, u"food"_qs, 500, 2024, 5), // this month's comes first
    };
    document.transactions = {
        spent(u"bus"_qs, -30),                        // absolute
        spent(u"bus"_qs, 50, u"2024-05-31T23:00"_qs), // in the month by its first seven characters
        spent(u"bus"_qs, 1000, u"2024-04-30"_qs),     // the month before
        spent(u"bus"_qs, 1000, u"2024-05-02"_qs, u"income"_qs),
        spent(u"food"_qs, 400, u"2024-05-02"_qs, u"transfer"_qs), // any other type spends
    };
    LedgerTransaction uncategorised = spent(u"bus"_qs, 1000);
    // Without a category the 1000 belongs to no budget; counted for "bus" it would push the card
    // far over its limit.
    uncategorised.categoryId.reset();
    document.transactions.append(uncategorised);

    const QList<BudgetRow> rows = FinanceBudgetsViewModel::budgetRows(document, 2024, 5);
    // Bus has spent 30 + 50 = 80 of 100 and food 400 of 500, both 80%. Bus comes first by its
    // order of 1, "rent" has no budget and so no row, and "pay" is an income category.
    EXPECT_THAT(describe(rows), ::testing::ElementsAre(u"bus b_bus 2024-5 80% warning 已用 ¥80.00 ¥100.00"_qs,
                                                       u"food b_food_may 2024-5 80% warning 已用 ¥400.00 ¥500.00"_qs));

    // Only the earlier month's budget left: its copy is shown for this month, the stored one keeps its month.
    document.budgets.removeLast();
    // May's food budget was appended last, so removing the last one leaves April's 1000, and 400
    // of it is 40%.
    const QList<BudgetRow> moved = FinanceBudgetsViewModel::budgetRows(document, 2024, 5);
    EXPECT_EQ(describe(moved).at(1), u"food b_food_april 2024-5 40% accent 已用 ¥400.00 ¥1,000.00");
    // Building rows must not write the shown month back into the document, or merely viewing May
    // would move April's budget.
    EXPECT_EQ(document.budgets.at(0).month, 4);
}

struct LevelCase {
    double amount;
    double spent;
    QString percent;
    QString tint;
    QString totalUsed;
};

class FinanceBudgetLevels : public ::testing::TestWithParam<LevelCase> {};

// With a single budget the total card has the same ratio as the category's card, so one expected
// tint serves for both bars.
TEST_P(FinanceBudgetLevels, WarnFromEightyAndOverFromAHundredPercent)
{
    LumoraData document = ledger();
    document.budgets = {budget(u"b1"_qs, u"bus"_qs, GetParam().amount, 2024, 5)};
    document.transactions = {spent(u"bus"_qs, GetParam().spent)};
    FinanceBudgetsViewModel budgets;
    budgets.show(document, QDateTime(QDate(2024, 5, 20), QTime(12, 0)));
    ASSERT_EQ(budgets.rows().size(), 1);
    const FinanceBudgetCardContent card(budgets.rows().first());
    EXPECT_EQ(card.percentText, GetParam().percent);
    EXPECT_EQ(card.bar.tintRole(), GetParam().tint);
    EXPECT_EQ(budgets.totalBar().tintRole(), GetParam().tint);
    EXPECT_EQ(budgets.totalUsedText(), GetParam().totalUsed);
}

// The tint follows the exact ratio and the text a rounded one: 399.5 of 500 is 79.9%, which reads
// 80% but is not yet a warning. Above the limit the percentage goes on to 130%, while the
// remainder stops at zero instead of going to -150.
INSTANTIATE_TEST_SUITE_P(Budgets, FinanceBudgetLevels,
                         ::testing::Values(LevelCase{500, 399.5, u"80%"_qs, u"accent"_qs,
                                                     u"80% 已用 · 剩余 ¥100.50"_qs},
                                           LevelCase{500, 400, u"80%"_qs, u"warning"_qs, u"80% 已用 · 剩余 ¥100.00"_qs},
                                           LevelCase{500, 500, u"100%"_qs, u"expense"_qs, u"100% 已用 · 剩余 ¥0.00"_qs},
                                           LevelCase{500, 650, u"130%"_qs, u"expense"_qs, u"130% 已用 · 剩余 ¥0.00"_qs},
                                           // A stored limit of 0 or less is at 0 %.
                                           LevelCase{0, 650, u"0%"_qs, u"accent"_qs, u"0% 已用 · 剩余 ¥0.00"_qs},
                                           LevelCase{-10, 650, u"0%"_qs, u"accent"_qs, u"0% 已用 · 剩余 ¥0.00"_qs}));

TEST(FinanceBudgetsRules, TheTotalCardShowsZerosWithoutBudgets)
{
    FinanceBudgetsViewModel budgets;
    budgets.show(ledger(), QDateTime(QDate(2024, 5, 20), QTime(12, 0)));
    EXPECT_TRUE(budgets.isEmpty());
    EXPECT_EQ(budgets.totalText(), u"¥0.00 / ¥0.00");
    EXPECT_EQ(budgets.totalUsedText(), u"0% 已用 · 剩余 ¥0.00");
    // With no budgets the total is zero, and the fraction must still be a plain 0, not the result
    // of dividing by it.
    EXPECT_EQ(budgets.totalBar().fraction(), 0);
}

TEST(FinanceBudgetsRules, TheFormAsksForTheCategoryOnlyOfANewBudget)
{
    const QList<FinanceCategory> categories = FinanceBudgetsViewModel::expenseCategories(ledger());
    const QList<FinanceField> added = FinanceBudgetsViewModel::fields(std::nullopt, categories);
    ASSERT_EQ(added.size(), 2);
    EXPECT_EQ(added.at(0).key, u"categoryId");
    EXPECT_EQ(added.at(0).label, u"分类");
    EXPECT_EQ(added.at(0).kind, FinanceFieldKind::Select);
    // A new budget starts on the first option. Options are sorted by order, and equal orders keep
    // their stored sequence, so "bus" comes before "rent" and "food" last.
    EXPECT_EQ(added.at(0).value, u"bus");
    // A category without an icon gets a dot in its place.
    EXPECT_EQ(
        added.at(0).options,
        (QList<FinanceOption>{{u"bus"_qs, u"· bus类"_qs}, {u"rent"_qs, u"· rent类"_qs}, {u"food"_qs, u"🍜 food类"_qs}}));
    EXPECT_EQ(added.at(1).key, u"amount");
    EXPECT_EQ(added.at(1).label, u"预算金额");
    EXPECT_EQ(added.at(1).kind, FinanceFieldKind::Number);
    EXPECT_EQ(added.at(1).value, u"");

    const BudgetRow row{categories.first(), budget(u"b1"_qs, u"bus"_qs, 500, 2024, 5), {}};
    const QList<FinanceField> edited = FinanceBudgetsViewModel::fields(row, categories);
    // The category of an existing budget is fixed, so the amount is the single field left, filled
    // with the stored value as text.
    ASSERT_EQ(edited.size(), 1);
    EXPECT_EQ(edited.at(0).value, u"500.0");

    // With no expense categories there is no first option to preselect, so the value stays empty.
    EXPECT_EQ(FinanceBudgetsViewModel::fields(std::nullopt, {}).at(0).value, u"");
}

struct UpsertCase {
    const char *name;
    QList<Budget> stored;
    std::optional<QString> editedId;
    QString categoryId;
    QList<Budget> expected; // a new budget's id is left empty here
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// UpsertCase. A failure then prints the case's name instead of the raw bytes of the struct.
void PrintTo(const UpsertCase &c, std::ostream *out)
{
    *out << c.name;
}

class FinanceBudgetUpsert : public ::testing::TestWithParam<UpsertCase> {};

TEST_P(FinanceBudgetUpsert, NeverMakesASecondBudgetForACategory)
{
    const UpsertCase &c = GetParam();
    std::optional<BudgetRow> editing;
    // The row being edited carries an amount of 1 and the month of May, whatever is stored under
    // its id. The expected 800 thus shows that the new amount is the one saved.
    if (c.editedId)
        editing =
            BudgetRow{category(c.categoryId, u"expense"_qs, 0), budget(*c.editedId, c.categoryId, 1, 2024, 5), {}};
    QList<Budget> result = FinanceBudgetsViewModel::upserted(c.stored, editing, c.categoryId, 800, 2024, 5);
    ASSERT_EQ(result.size(), c.expected.size());
    // An empty id in the last expected budget marks a newly made one. Its real id differs from run
    // to run, so its form is checked, "b_" and eight upper-case hex digits, and then it is cleared
    // to let the whole lists be compared.
    if (c.expected.last().id.isEmpty()) {
        EXPECT_TRUE(QRegularExpression(u"^b_[0-9A-F]{8}$"_qs).match(result.last().id).hasMatch())
            << result.last().id.toStdString();
        result.last().id.clear();
    }
    EXPECT_EQ(result, c.expected);
}

// The cases follow the order in which a target is looked for: the edited budget by its id, the
// category's budget of this month, the category's first stored budget, and last a new one at the
// end. "This month" includes the year: in the third case May 2023 does not match May 2024, and b1
// is taken because it is stored before b2, though b2 is more recent. Budgets that are not the
// target keep their amount, month and place.
INSTANTIATE_TEST_SUITE_P(
    Budgets, FinanceBudgetUpsert,
    ::testing::Values(
        UpsertCase{"theEditedBudgetMovesToThisMonth",
                   {budget(u"b1"_qs, u"bus"_qs, 100, 2024, 3), budget(u"b2"_qs, u"bus"_qs, 200, 2024, 5)},
                   u"b1"_qs,
                   u"bus"_qs,
                   {budget(u"b1"_qs, u"bus"_qs, 800, 2024, 5), budget(u"b2"_qs, u"bus"_qs, 200, 2024, 5)}},
        UpsertCase{"elseTheCategorysBudgetOfThisMonth",
                   {budget(u"b1"_qs, u"bus"_qs, 100, 2024, 3), budget(u"b2"_qs, u"bus"_qs, 200, 2024, 5)},
                   std::nullopt,
                   u"bus"_qs,
                   {budget(u"b1"_qs, u"bus"_qs, 100, 2024, 3), budget(u"b2"_qs, u"bus"_qs, 800, 2024, 5)}},
        UpsertCase{"elseItsFirstBudgetMovedToThisMonth",
                   {budget(u"b0"_qs, u"food"_qs, 50, 2024, 5), budget(u"b1"_qs, u"bus"_qs, 100, 2023, 5),
                    budget(u"b2"_qs, u"bus"_qs, 200, 2024, 1)},
                   std::nullopt,
                   u"bus"_qs,
                   {budget(u"b0"_qs, u"food"_qs, 50, 2024, 5), budget(u"b1"_qs, u"bus"_qs, 800, 2024, 5),
                    budget(u"b2"_qs, u"bus"_qs, 200, 2024, 1)}},
        UpsertCase{"elseANewBudget",
                   {budget(u"b0"_qs, u"food"_qs, 50, 2024, 5)},
                   std::nullopt,
                   u"bus"_qs,
                   {budget(u"b0"_qs, u"food"_qs, 50, 2024, 5), budget(QString(), u"bus"_qs, 800, 2024, 5)}},
        UpsertCase{"anEditedBudgetDeletedMeanwhileFallsBackToItsCategory",
                   {budget(u"b2"_qs, u"bus"_qs, 200, 2024, 5)},
                   u"gone"_qs,
                   u"bus"_qs,
                   {budget(u"b2"_qs, u"bus"_qs, 800, 2024, 5)}}));

} // namespace
