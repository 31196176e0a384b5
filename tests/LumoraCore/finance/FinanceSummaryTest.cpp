/*
 * Checks the sums over accounts and ledger entries on small hand-made lists. The helpers fill just
 * the fields that the sums depend on, and the expected figures can be added up by hand.
 */
#include "finance/FinanceSummary.h"

#include <gtest/gtest.h>

using namespace lumora;

namespace {

Account accountWith(double balance)
{
    Account a;
    a.balance = balance;
    return a;
}

LedgerTransaction entry(const QString &type, double amount, std::optional<QString> category)
{
    LedgerTransaction t;
    t.date = u"2026-03-05"_qs;
    t.type = type;
    t.amount = amount;
    t.categoryId = std::move(category);
    return t;
}

TEST(FinanceSummary, TotalBalanceAddsEveryAccount)
{
    EXPECT_EQ(FinanceSummary::totalBalance({}), 0);
    EXPECT_DOUBLE_EQ(FinanceSummary::totalBalance({accountWith(100.5), accountWith(-20)}), 80.5);
}

TEST(FinanceSummary, SumByCategoryTakesOnlyTheExactTypeAndEntriesWithACategory)
{
    // Food gives 10 + 5 = 15 and car 3 - 2 = 1, so negative amounts reduce the sum. The 7 without
    // a category is left out, but the 4 with an empty category counts under the empty key.
    // "Expense" differs in case and is ignored.
    const QList<LedgerTransaction> entries{
        entry(u"expense"_qs, 10, u"c_food"_qs),  entry(u"expense"_qs, 5, u"c_food"_qs),
        entry(u"expense"_qs, 3, u"c_car"_qs),    entry(u"expense"_qs, 7, std::nullopt),
        entry(u"Expense"_qs, 100, u"c_food"_qs), entry(u"income"_qs, 50, u"c_food"_qs),
        entry(u"expense"_qs, -2, u"c_car"_qs),   entry(u"expense"_qs, 4, u""_qs)};
    const QHash<QString, double> expected{{u"c_food"_qs, 15}, {u"c_car"_qs, 1}, {QString(), 4}};
    EXPECT_EQ(FinanceSummary::sumByCategory(entries, u"expense"_qs), expected);
    EXPECT_EQ(FinanceSummary::sumByCategory(entries, u"income"_qs), (QHash<QString, double>{{u"c_food"_qs, 50}}));
    EXPECT_TRUE(FinanceSummary::sumByCategory(entries, u"transfer"_qs).isEmpty());
}

} // namespace
