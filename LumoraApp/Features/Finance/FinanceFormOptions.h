#pragma once

#include "FinanceOption.h"
#include "model/LedgerRecords.h"

#include <QList>
#include <QString>

#include <optional>

namespace lumora::FinanceFormOptions {

// The first choice of an optional pick list.
inline const QString noChoiceLabel = QStringLiteral("— 不指定 —");

// Every category in stored order, of either type: its id, and its icon (or "·") + " " + its name.
QList<FinanceOption> categories(const QList<FinanceCategory> &categories);
// "— 不指定 —" with the empty id, then every account in stored order by its name.
QList<FinanceOption> accounts(const QList<Account> &accounts);
// The stored id when set, else the first record's, else the empty text.
QString idOrFirst(const std::optional<QString> &id, const QList<FinanceCategory> &categories);
QString idOrFirst(const std::optional<QString> &id, const QList<Account> &accounts);

} // namespace lumora::FinanceFormOptions
