#pragma once

#include "FinanceOption.h"
#include "model/LedgerRecords.h"

#include <QList>
#include <QString>

namespace lumora::FinanceFormOptions {

// The first choice of an optional pick list.
inline const QString noChoiceLabel = QStringLiteral("— 不指定 —");

// Every category in list order, of either type: its id, and its icon (or "·") + " " + its name.
QList<FinanceOption> categories(const QList<FinanceCategory> &categories);
// "— 不指定 —" with the empty id, then every account in list order by its name.
QList<FinanceOption> accounts(const QList<Account> &accounts);
// What a form for a new record starts on: the document's first record, or the empty text. A form for a
// stored record starts on the id it stores, the empty text for none, so that it shows what is stored
// and a save keeps it.
QString firstId(const QList<FinanceCategory> &categories);
QString firstId(const QList<Account> &accounts);

} // namespace lumora::FinanceFormOptions
