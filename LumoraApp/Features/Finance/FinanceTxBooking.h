#pragma once

#include "FinanceStore.h"
#include "State/AppState.h"
#include "finance/FinanceRecords.h"
#include "finance/FinanceTemplateEndpoints.h"
#include "model/LedgerRecords.h"

#include <QCoroTask>
#include <QPointer>
#include <QString>
#include <QVariantMap>

#include <optional>

// The writes of the transaction sheet. They run on the state and the tab's store, which outlive the
// sheet: the sheet may close (or be swiped away) while a save is still on its way, and the save goes on.
// Each takes its values by value and stops at the first of state or store that is gone.
namespace lumora {

// Everything one "保存" writes, in the order it is written: the entry (a new one, or the edit of the
// entry as the sheet was handed it), its balance change, the optional template and planned item, the
// remembered choices, then the pull.
struct FinanceTxSave {
    std::optional<LedgerTransaction> edited{};
    QString date{}; // day key
    double amount = 0;
    QString type{};
    QString note{};
    std::optional<QString> categoryId{};
    std::optional<QString> accountId{};
    std::optional<FinanceTemplateCreate> financeTemplate{};
    std::optional<QVariantMap> plannedBody{}; // posted to "/api/finance/planned"

    // The six keys of an edit, null for no category or account.
    JSONValue::Object editPatch() const;
    // The new entry, with the empty id the server replaces.
    LedgerTransaction newTransaction() const;
    // The balance changes of writing the entry over the edited one.
    BalanceChangeMap balanceChanges() const;
};

QCoro::Task<> saveTransaction(FinanceTxSave save, QPointer<AppState> state, QPointer<FinanceStore> store);

// Books the template on the server on `date` as it stands; true when the server took it, after which
// the store reloads, the template's account moves and the document is pulled. A refusal lands in the
// store's error text and nothing else happens.
QCoro::Task<bool> bookTemplate(FinanceTemplate financeTemplate, QString date, QPointer<AppState> state,
                               QPointer<FinanceStore> store);

} // namespace lumora
