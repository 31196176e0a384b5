#include "FinanceFormOptions.h"

namespace lumora::FinanceFormOptions {

QList<FinanceOption> categories(const QList<FinanceCategory> &categories)
{
    QList<FinanceOption> options;
    options.reserve(categories.size());
    for (const FinanceCategory &category : categories)
        options.append({category.id, category.icon.value_or(u"·"_qs) + u' ' + category.name});
    return options;
}

QList<FinanceOption> accounts(const QList<Account> &accounts)
{
    QList<FinanceOption> options{{QString(), noChoiceLabel}};
    for (const Account &account : accounts)
        options.append({account.id, account.name});
    return options;
}

namespace {

template <typename Record> QString idOrFirstOf(const std::optional<QString> &id, const QList<Record> &records)
{
    if (id)
        return *id;
    return records.isEmpty() ? QString() : records.first().id;
}

} // namespace

QString idOrFirst(const std::optional<QString> &id, const QList<FinanceCategory> &categories)
{
    return idOrFirstOf(id, categories);
}

QString idOrFirst(const std::optional<QString> &id, const QList<Account> &accounts)
{
    return idOrFirstOf(id, accounts);
}

} // namespace lumora::FinanceFormOptions
