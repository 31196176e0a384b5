/*
 * Builds the starting values of the transaction sheet for a new entry, a planned item or an
 * existing entry. Fields a factory leaves alone keep their defaults, and only forEdit fills
 * `transaction`, which marks the draft as an edit.
 */
#include "FinanceTxDraft.h"

#include <cmath>

namespace lumora {

FinanceTxDraft FinanceTxDraft::forNewEntry(QString type, QString today)
{
    FinanceTxDraft draft;
    draft.type = std::move(type);
    draft.date = std::move(today);
    return draft;
}

FinanceTxDraft FinanceTxDraft::forPlanned(const Planned &item, QString today)
{
    FinanceTxDraft draft;
    draft.type = item.type;
    draft.amount = std::abs(item.amount);
    draft.categoryId = item.categoryId;
    draft.accountId = item.accountId;
    draft.date = std::move(today);
    draft.note = item.name;
    return draft;
}

FinanceTxDraft FinanceTxDraft::forEdit(const LedgerTransaction &transaction)
{
    FinanceTxDraft draft;
    draft.transaction = transaction;
    draft.type = transaction.type;
    // The sign is dropped because the type is carried separately: -45 opens as 45.
    draft.amount = std::abs(transaction.amount);
    draft.categoryId = transaction.categoryId;
    draft.accountId = transaction.accountId;
    draft.date = transaction.date;
    draft.note = transaction.note.value_or(QString());
    return draft;
}

} // namespace lumora
