#pragma once

#include <QMap>
#include <QString>

#include <optional>

class QSettings;

namespace lumora {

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
