/*
 * Turns the values collected by the sheet into ledger writes and runs them as coroutines.
 * saveTransaction writes the entry through the repository, then moves balances and creates the
 * optional extras through the store, remembers the choices and ends with a reload. bookTemplate
 * has the store book a template first and adjusts the balance only after that succeeded. Both work
 * on guarded pointers that can turn null during a co_await.
 */
#include "FinanceTxBooking.h"

#include "FinanceLastUsed.h"

namespace lumora {

namespace {

// Gives an explicit JSON null for a missing value, so the edit patch still carries the key.
JSONValue textOrNull(const std::optional<QString> &text)
{
    return text ? JSONValue(*text) : JSONValue(nullptr);
}

} // namespace

JSONValue::Object FinanceTxSave::editPatch() const
{
    return {{u"date"_qs, JSONValue(date)},
            {u"amount"_qs, JSONValue(amount)},
            {u"type"_qs, JSONValue(type)},
            {u"note"_qs, JSONValue(note)},
            {u"categoryId"_qs, textOrNull(categoryId)},
            {u"accountId"_qs, textOrNull(accountId)}};
}

LedgerTransaction FinanceTxSave::newTransaction() const
{
    LedgerTransaction transaction;
    transaction.date = date;
    transaction.amount = amount;
    transaction.type = type;
    transaction.categoryId = categoryId;
    transaction.accountId = accountId;
    transaction.note = note;
    return transaction;
}

BalanceChangeMap FinanceTxSave::balanceChanges() const
{
    // The qualification picks the free function, which this member's name would otherwise hide;
    // `edited` is empty for a new entry.
    return lumora::balanceChanges(edited, newTransaction());
}

QCoro::Task<> saveTransaction(FinanceTxSave save, QPointer<AppState> state, QPointer<FinanceStore> store)
{
    if (!state)
        co_return;
    Repository::WriteOutcome written;
    if (save.edited)
        written = co_await state->repository().updateTransaction(*save.edited, save.editPatch());
    else
        written = co_await state->repository().createTransaction(save.newTransaction());
    // The state may have been destroyed during the await, so the guard is read again before its
    // next use.
    if (!state)
        co_return;
    state->publishRepositoryDocument();
    // The balance moves with the entry: not for one the server will never hold.
    if (store && written == Repository::WriteOutcome::ReachesServer)
        co_await store->applyBalanceDelta(save.balanceChanges());

    if (save.financeTemplate && store)
        co_await store->createTemplate(*save.financeTemplate);
    if (save.plannedBody && store)
        co_await store->createPlanned(*save.plannedBody);

    if (!state)
        co_return;
    FinanceLastUsed(state->settings())
        .remember(save.categoryId.value_or(QString()), save.accountId.value_or(QString()), save.type);
    if (store) {
        co_await store->pullDocument(*state);
    } else {
        // Without a store the repository refreshes by itself, and the result is published only if
        // the state survived the wait.
        co_await state->repository().refresh();
        if (state)
            state->publishRepositoryDocument();
    }
}

QCoro::Task<bool> bookTemplate(FinanceTemplate financeTemplate, QString date, QPointer<AppState> state,
                               QPointer<FinanceStore> store)
{
    if (!store || !store->api())
        co_return false;
    FinanceTemplateUse use;
    use.date = date;
    // A refusal ends here, before any balance moves.
    if (!co_await store->useTemplate(financeTemplate, use))
        co_return false;
    const BalanceChangeMap changes =
        bookingChanges(financeTemplate.accountId, financeTemplate.type, financeTemplate.amount);
    if (store && !changes.isEmpty())
        co_await store->applyBalanceDelta(changes);
    if (store && state)
        co_await store->pullDocument(*state);
    co_return true;
}

} // namespace lumora
