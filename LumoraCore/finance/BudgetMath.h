#pragma once

#include "model/LedgerRecords.h"

#include <QList>
#include <QString>
#include <QStringView>

#include <optional>

namespace lumora {

// How much of one month's budget is used.
struct BudgetUsage {
    // Raw values "ok", "warn", "over".
    enum class Level { ok, warn, over };

    double amount = 0;
    double spent = 0;
    double percent = 0; // of `amount`, not rounded
    Level level = Level::ok;

    bool operator==(const BudgetUsage &) const = default;
};

QString rawValue(BudgetUsage::Level level);
// Only the exact raw texts are accepted.
std::optional<BudgetUsage::Level> budgetLevelFromRaw(QStringView raw);

namespace BudgetMath {

// The spending entries of the budget's month and category against its amount: `warn` from 80 %,
// `over` from 100 %; a budget without a positive amount is at 0 %.
BudgetUsage usage(const Budget &budget, const QList<LedgerTransaction> &transactions);

} // namespace BudgetMath
} // namespace lumora
