#pragma once

#include "model/LedgerRecords.h"

#include <QHash>
#include <QList>
#include <QString>

namespace lumora::FinanceSummary {

double totalBalance(const QList<Account> &accounts);

// The amounts of the entries of exactly this type, summed per category; entries without a category
// are left out.
QHash<QString, double> sumByCategory(const QList<LedgerTransaction> &transactions, const QString &type);

} // namespace lumora::FinanceSummary
