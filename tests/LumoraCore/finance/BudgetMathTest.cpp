/*
 * Checks how much of a budget is used by the ledger entries of its month and category, and which
 * warning level that gives. Helpers build entries and budgets whose defaults match each other, so
 * a table row names only what it varies. Each row goes through BudgetMath::usage once, and its
 * amount, sum, percentage and level are compared. A last case covers the text form of the levels.
 */
#include "finance/BudgetMath.h"

#include <gtest/gtest.h>

using namespace lumora;

namespace {

// The defaults, category c_food and type expense, make an entry count against the default budget.
// The date is taken as raw text, so a row can also pass days that are incomplete or oddly written.
LedgerTransaction entry(const char16_t *date, double amount, std::optional<QString> category = u"c_food"_qs,
                        const QString &type = u"expense"_qs)
{
    LedgerTransaction t;
    t.date = QString::fromUtf16(date);
    t.amount = amount;
    t.type = type;
    t.categoryId = std::move(category);
    return t;
}

// Year and month are stored unchecked, which lets the rows try month 13 and year 0.
Budget budgetOf(double amount, std::optional<QString> category = u"c_food"_qs, qint64 year = 2026, qint64 month = 3)
{
    Budget b;
    b.id = u"b_1"_qs;
    b.categoryId = std::move(category);
    b.amount = amount;
    b.year = year;
    b.month = month;
    return b;
}

// One budget with its entries and the sum, percentage and level expected from them.
struct UsageCase {
    Budget budget;
    QList<LedgerTransaction> entries;
    double spent;
    double percent;
    BudgetUsage::Level level;
};

class Usage : public ::testing::TestWithParam<UsageCase> {};

TEST_P(Usage, SpendingOfTheBudgetsMonthAndCategory)
{
    const UsageCase c = GetParam();
    const BudgetUsage usage = BudgetMath::usage(c.budget, c.entries);
    EXPECT_EQ(usage.amount, c.budget.amount);
    // The sum and the percentage are calculated, so they are compared with a small tolerance,
    // unlike the amount that is passed through.
    EXPECT_DOUBLE_EQ(usage.spent, c.spent);
    EXPECT_DOUBLE_EQ(usage.percent, c.percent);
    EXPECT_EQ(usage.level, c.level);
}

using L = BudgetUsage::Level;
// Lets a row ask for no category; leaving the argument out would give c_food instead.
const std::optional<QString> none;

INSTANTIATE_TEST_SUITE_P(
    BudgetMath, Usage,
    ::testing::Values(
        // The two thresholds are inclusive.
        UsageCase{budgetOf(1000), {entry(u"2026-03-02", 300), entry(u"2026-03-20", 500)}, 800, 80, L::warn},
        UsageCase{budgetOf(1000),
                  {entry(u"2026-03-02", 300), entry(u"2026-03-20", 500), entry(u"2026-03-31", 200)},
                  1000,
                  100,
                  L::over},
        UsageCase{budgetOf(1000), {entry(u"2026-03-02", 799.99)}, 799.99, 79.999, L::ok},
        UsageCase{budgetOf(1000), {entry(u"2026-03-02", 1500)}, 1500, 150, L::over},
        UsageCase{budgetOf(0), {entry(u"2026-03-02", 500)}, 500, 0, L::ok},
        UsageCase{budgetOf(-100), {entry(u"2026-03-02", 500)}, 500, 0, L::ok},
        // Only entries without a category count against a budget without one, and the other way round.
        UsageCase{budgetOf(100, none), {entry(u"2026-03-02", 30, none), entry(u"2026-03-02", 50)}, 30, 30, L::ok},
        UsageCase{budgetOf(100), {entry(u"2026-03-02", 30, none), entry(u"2026-03-02", 50, u"c_car"_qs)}, 0, 0, L::ok},
        // Income never counts; a type that only looks like it does.
        UsageCase{budgetOf(100),
                  {entry(u"2026-03-02", 40, u"c_food"_qs, u"income"_qs),
                   entry(u"2026-03-02", 60, u"c_food"_qs, u"Income"_qs)},
                  60,
                  60,
                  L::ok},
        // The month is the first seven characters of the day, as text; refunds lower the sum.
        UsageCase{budgetOf(100),
                  {entry(u"2026-02-28", 10), entry(u"2026-04-01", 10), entry(u"2026-3-05", 10), entry(u"2026-03", 20),
                   entry(u"2026-03-05T09:00:00.000Z", 30), entry(u"2026-03-06", -5)},
                  45,
                  45,
                  L::ok},
        UsageCase{budgetOf(100, u"c_food"_qs, 2025, 12),
                  {entry(u"2025-12-31", 90), entry(u"2026-01-01", 90)},
                  90,
                  90,
                  L::warn},
        UsageCase{budgetOf(100, u"c_food"_qs, 2026, 13), {entry(u"2027-01-01", 90)}, 0, 0, L::ok},
        UsageCase{budgetOf(100, u"c_food"_qs, 0, 0), {entry(u"2026-03-02", 90)}, 0, 0, L::ok}));

TEST(BudgetMath, LevelsReadOnlyTheirExactRawValues)
{
    for (L level : {L::ok, L::warn, L::over})
        EXPECT_EQ(budgetLevelFromRaw(rawValue(level)), level);
    EXPECT_EQ(rawValue(L::warn), u"warn"_qs);
    // Matching is case-sensitive, and unknown or empty text gives no level instead of falling back
    // to ok.
    EXPECT_EQ(budgetLevelFromRaw(u"OK"), std::nullopt);
    EXPECT_EQ(budgetLevelFromRaw(u""), std::nullopt);
}

} // namespace
