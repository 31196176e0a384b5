/*
 * Turns ledger bookings into signed balance changes per account and keeps the unsent ones in the
 * settings as one compact JSON text. The functions that work out changes touch no stored state;
 * reading and writing convert between the map of pending changes and a single settings value.
 * Writing replaces that value as a whole, so altering one account means reading the map, changing
 * it and writing all of it back.
 */
#include "finance/BalanceChanges.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QSettings>

#include <cmath>

namespace lumora {

namespace {

const auto changeKey = u"change"_qs;
const auto askedBalanceKey = u"askedBalance"_qs;
const auto askedChangeKey = u"askedChange"_qs;

std::optional<double> finiteNumber(const QJsonValue &value)
{
    if (!value.isDouble() || !std::isfinite(value.toDouble()))
        return std::nullopt;
    return value.toDouble();
}

bool namesAccount(const std::optional<QString> &id)
{
    return id && !id->isEmpty();
}

} // namespace

double signedAmount(const QString &type, double amount)
{
    return type == u"income" ? std::abs(amount) : -std::abs(amount);
}

BalanceChangeMap bookingChanges(const std::optional<QString> &accountId, const QString &type, double amount)
{
    if (!namesAccount(accountId))
        return {};
    return {{*accountId, signedAmount(type, amount)}};
}

BalanceChangeMap balanceChanges(const std::optional<LedgerTransaction> &edited, const LedgerTransaction &booked)
{
    BalanceChangeMap changes;
    // operator[] starts an absent account at 0, so both steps net on one key: signed amounts of
    // -30 before and -50 now give 0 + 30 - 50 = -20. If the entry moved to another account, each
    // account gets its own key.
    if (edited && namesAccount(edited->accountId))
        changes[*edited->accountId] -= edited->signedAmount();
    if (namesAccount(booked.accountId))
        changes[*booked.accountId] += booked.signedAmount();
    return changes;
}

QString pendingBalanceChangesKey()
{
    return QStringLiteral("finance_pending_balance_changes");
}

PendingBalanceChanges readPendingBalanceChanges(const QSettings &settings)
{
    // Missing, unparsable or non-object text ends up as an empty object here, so the loop simply
    // finds nothing.
    const QJsonObject stored =
        QJsonDocument::fromJson(settings.value(pendingBalanceChangesKey()).toString().toUtf8()).object();
    PendingBalanceChanges changes;
    for (auto it = stored.begin(); it != stored.end(); ++it) {
        const QJsonObject entry = it->toObject();
        const std::optional<double> change = finiteNumber(entry.value(changeKey));
        if (!change)
            continue;
        PendingBalanceChange pending{*change};
        const std::optional<double> askedBalance = finiteNumber(entry.value(askedBalanceKey));
        const std::optional<double> askedChange = finiteNumber(entry.value(askedChangeKey));
        // The asked balance and its share only mean something together; if either is unreadable
        // both are dropped, while the change itself stays pending.
        if (askedBalance && askedChange) {
            pending.askedBalance = askedBalance;
            pending.askedChange = *askedChange;
        }
        changes.insert(it.key(), pending);
    }
    return changes;
}

void writePendingBalanceChanges(QSettings &settings, const PendingBalanceChanges &changes)
{
    if (changes.isEmpty()) {
        settings.remove(pendingBalanceChangesKey());
        settings.sync();
        return;
    }
    QJsonObject stored;
    for (auto it = changes.begin(); it != changes.end(); ++it) {
        QJsonObject entry{{changeKey, it->change}};
        if (it->askedBalance) {
            entry.insert(askedBalanceKey, *it->askedBalance);
            entry.insert(askedChangeKey, it->askedChange);
        }
        stored.insert(it.key(), entry);
    }
    settings.setValue(pendingBalanceChangesKey(),
                      QString::fromUtf8(QJsonDocument(stored).toJson(QJsonDocument::Compact)));
    settings.sync(); // a change must survive the process ending right after
}

} // namespace lumora
