/*
 * Sums the spending of one category in one month, rates it against the budget amount, and converts
 * the rating to and from its raw text. The whole list is scanned on every call and nothing is
 * cached.
 */
#include "finance/BudgetMath.h"

#include "finance/LedgerMonth.h"

namespace lumora {

QString rawValue(BudgetUsage::Level level)
{
    switch (level) {
    case BudgetUsage::Level::ok:
        return u"ok"_qs;
    case BudgetUsage::Level::warn:
        return u"warn"_qs;
    case BudgetUsage::Level::over:
        break;
    }
    return u"over"_qs;
}

std::optional<BudgetUsage::Level> budgetLevelFromRaw(QStringView raw)
{
    // Comparing through rawValue keeps both directions in step; a new level has to be added to
    // this list as well.
    for (BudgetUsage::Level level : {BudgetUsage::Level::ok, BudgetUsage::Level::warn, BudgetUsage::Level::over}) {
        if (raw == rawValue(level))
            return level;
    }
    return std::nullopt;
}

namespace BudgetMath {

BudgetUsage usage(const Budget &budget, const QList<LedgerTransaction> &transactions)
{
    const QString month =
        QString::asprintf("%04lld-%02lld", static_cast<long long>(budget.year), static_cast<long long>(budget.month));
    double spent = 0;
    for (const LedgerTransaction &entry : transactions) {
        if (entry.isIncome() || entry.categoryId != budget.categoryId || !isInMonth(entry, month))
            continue;
        spent += entry.amount;
    }
    // The guard avoids dividing by zero, so such a budget stays at `ok` whatever was spent.
    const double percent = budget.amount > 0 ? spent / budget.amount * 100 : 0;
    // The higher limit is tested first, since 120 % also passes the 80 % test. Without rounding,
    // 799.99 of 1000 is still `ok`.
    const BudgetUsage::Level level = percent >= 100  ? BudgetUsage::Level::over
                                     : percent >= 80 ? BudgetUsage::Level::warn
                                                     : BudgetUsage::Level::ok;
    return {budget.amount, spent, percent, level};
}

} // namespace BudgetMath
} // namespace lumora
