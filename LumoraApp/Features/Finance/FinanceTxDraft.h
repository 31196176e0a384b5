#pragma once

#include "finance/FinanceRecords.h"
#include "model/LedgerRecords.h"

#include <QString>
#include <QUuid>

#include <optional>

namespace lumora {

// What the transaction sheet opens with. Every draft has an id of its own, so every hand-off opens a
// fresh sheet.
struct FinanceTxDraft {
    QUuid id = QUuid::createUuid();
    std::optional<LedgerTransaction> transaction{}; // the entry being edited; none for a new one
    QString type = u"expense"_qs;
    double amount = 0; // absolute, in yuan; 0 is no amount yet
    std::optional<QString> categoryId{};
    std::optional<QString> accountId{};
    QString date{}; // day key
    QString note{};

    // The add button's: the remembered type, today, nothing else.
    static FinanceTxDraft forNewEntry(QString type, QString today);
    // A planned item booked today (not on its expected day), noted with the item's name.
    static FinanceTxDraft forPlanned(const Planned &item, QString today);
    // An entry of the document to edit; the sheet shows its absolute amount.
    static FinanceTxDraft forEdit(const LedgerTransaction &transaction);
};

} // namespace lumora
