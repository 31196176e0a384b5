#include "finance/FinanceSummary.h"

namespace lumora::FinanceSummary {

double totalBalance(const QList<Account> &accounts)
{
    double total = 0;
    for (const Account &account : accounts)
        total += account.balance;
    return total;
}

QHash<QString, double> sumByCategory(const QList<LedgerTransaction> &transactions, const QString &type)
{
    QHash<QString, double> sums;
    for (const LedgerTransaction &entry : transactions) {
        if (entry.type == type && entry.categoryId)
            sums[*entry.categoryId] += entry.amount;
    }
    return sums;
}

} // namespace lumora::FinanceSummary
