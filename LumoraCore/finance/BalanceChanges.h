#pragma once

#include "model/LedgerRecords.h"

#include <QMap>
#include <QString>

#include <optional>

class QSettings;

// What bookings do to account balances. Balances are the server's: a booking sends the change it makes,
// and what could not be sent yet waits here.
namespace lumora {

// Balance changes to send: account id → signed change in yuan.
using BalanceChangeMap = QMap<QString, double>;

// What an entry of this type and amount does to its account's balance: only exactly "income" adds to it,
// every other type takes from it, whichever sign the amount was stored with.
double signedAmount(const QString &type, double amount);

// One booking's change: its signed amount on its account. Nothing without an account, and nothing for an
// empty id, which names none (adjusting it would fetch the accounts for nothing).
BalanceChangeMap bookingChanges(const std::optional<QString> &accountId, const QString &type, double amount);

// Writing `booked` over `edited` (none for a new entry): the old entry's signed amount comes off its
// account and the new one is booked on its own, netted per account.
BalanceChangeMap balanceChanges(const std::optional<LedgerTransaction> &edited, const LedgerTransaction &booked);

// Changes of account balances that have not reached the server yet, netted per account. They are kept
// in the settings so that none is lost to a failed request or a restart.
struct PendingBalanceChange {
    double change = 0; // yuan, still to be added to the server's balance
    // A write that got no answer (it may or may not have been applied) asked for this balance, carrying
    // `askedChange` of `change`; a later read that finds this balance counts that share as written.
    std::optional<double> askedBalance{};
    double askedChange = 0;

    bool operator==(const PendingBalanceChange &) const = default;
};

using PendingBalanceChanges = QMap<QString, PendingBalanceChange>;

// The settings key: a JSON object of account id → {"change", and "askedBalance" with "askedChange"}.
QString pendingBalanceChangesKey();
// Nothing is pending when the stored text does not read; entries that do not read are left out.
PendingBalanceChanges readPendingBalanceChanges(const QSettings &settings);
void writePendingBalanceChanges(QSettings &settings, const PendingBalanceChanges &changes);

} // namespace lumora
