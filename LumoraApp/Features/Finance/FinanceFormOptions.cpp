/*
 * Turns the ledger's categories and accounts into pick lists and finds the id a new form starts
 * on.
 */
#include "FinanceFormOptions.h"

namespace lumora::FinanceFormOptions {

QList<FinanceOption> categories(const QList<FinanceCategory> &categories)
{
    QList<FinanceOption> options;
    options.reserve(categories.size());
    // Unlike accounts(), this list has no empty choice, so without categories it is empty.
    for (const FinanceCategory &category : categoriesInOrder(categories))
        options.append({category.id, category.icon.value_or(u"·"_qs) + u' ' + category.name});
    return options;
}

QList<FinanceOption> accounts(const QList<Account> &accounts)
{
    QList<FinanceOption> options{{QString(), noChoiceLabel}};
    for (const Account &account : accountsInOrder(accounts))
        options.append({account.id, account.name});
    return options;
}

namespace {

// Takes the first record as the list stores it, which need not be the first one the pick lists
// show.
template <typename Record> QString firstIdOf(const QList<Record> &records)
{
    return records.isEmpty() ? QString() : records.first().id;
}

} // namespace

QString firstId(const QList<FinanceCategory> &categories)
{
    return firstIdOf(categories);
}

QString firstId(const QList<Account> &accounts)
{
    return firstIdOf(accounts);
}

} // namespace lumora::FinanceFormOptions
