/*
 * Keeps what the ledger tab's screens share: the store, the chosen section and ledger, and the
 * open draft. Setting the app state passes it to the store; coming on screen then supplies the
 * client and loads. The add, edit and planned paths all end in setDraft, which replaces any
 * earlier draft, and clearDraft ends it. The subtitle is computed from the section, the ledger and
 * the app's data, so a change of any of these signals it.
 */
#include "FinanceRootViewModel.h"

#include "FinanceLastUsed.h"
#include "util/DateUtils.h"

#include <QCoroTask>

namespace lumora {

namespace {

// The guarded pointers are held by value across the waits, so either object may be destroyed while
// the refresh is running.
QCoro::Task<> refreshTab(QPointer<AppState> state, QPointer<FinanceStore> store)
{
    if (!state || !store)
        co_return;
    co_await store->pullDocument(*state);
    // Tested again because the store may have gone during the pull. The load comes second and does
    // not look at the pull's result.
    if (store)
        co_await store->load();
}

} // namespace

FinanceRootViewModel::FinanceRootViewModel(QObject *parent) : QObject(parent)
{
}

void FinanceRootViewModel::setAppState(AppState *state)
{
    if (state == m_appState)
        return;
    // Without this the previous state's data changes would keep signalling the subtitle.
    if (m_appState)
        disconnect(m_appState, nullptr, this, nullptr);
    m_appState = state;
    // The store is switched before any signal goes out, so listeners to appStateChanged do not
    // meet a store still on the old state.
    m_store.setState(state);
    if (state)
        connect(state, &AppState::dataChanged, this, &FinanceRootViewModel::subtitleChanged);
    Q_EMIT appStateChanged();
    Q_EMIT subtitleChanged();
}

QList<FinanceChoice> FinanceRootViewModel::sections() const
{
    QList<FinanceChoice> choices;
    for (FinanceSection section : financeSections())
        choices.append(financeChoice(section));
    return choices;
}

QList<FinanceChoice> FinanceRootViewModel::ledgers() const
{
    QList<FinanceChoice> choices;
    for (FinanceLedger ledger : financeLedgers())
        choices.append(financeChoice(ledger));
    return choices;
}

QString FinanceRootViewModel::subtitle() const
{
    // Only the dashboard shows counts, for example "共 12 笔流水 · 3 个账户"; without an app state both
    // are 0.
    if (m_section != FinanceSection::dashboard)
        return financeChoice(m_ledger).title;
    const qsizetype transactions = m_appState ? m_appState->data().transactions.size() : 0;
    const qsizetype accounts = m_appState ? m_appState->data().accounts.size() : 0;
    return u"共 "_qs + QString::number(transactions) + u" 笔流水 · " + QString::number(accounts) + u" 个账户";
}

void FinanceRootViewModel::chooseSection(const QString &id)
{
    for (FinanceSection section : financeSections()) {
        if (financeChoice(section).id == id) {
            m_section = section;
            // Set before sectionChanged, which also notifies sectionAnimated. Choosing the current
            // section again still signals, and an unknown id changes nothing.
            m_sectionAnimated = true;
            Q_EMIT sectionChanged();
            Q_EMIT subtitleChanged();
            return;
        }
    }
}

void FinanceRootViewModel::showSection(FinanceSection section)
{
    m_section = section;
    m_sectionAnimated = false;
    Q_EMIT sectionChanged();
    Q_EMIT subtitleChanged();
}

void FinanceRootViewModel::chooseLedger(const QString &id)
{
    for (FinanceLedger ledger : financeLedgers()) {
        // Unlike a section, the ledger already shown is skipped without a signal.
        if (financeChoice(ledger).id == id && ledger != m_ledger) {
            m_ledger = ledger;
            Q_EMIT ledgerChanged();
            Q_EMIT subtitleChanged();
            return;
        }
    }
}

QString FinanceRootViewModel::today() const
{
    return DateUtils::todayKey(m_appState ? m_appState->clock().now() : QDateTime::currentDateTime());
}

void FinanceRootViewModel::addTransaction()
{
    // Without an app state there are no settings to read the remembered type from, so the entry
    // starts as an expense.
    const QString type = m_appState ? FinanceLastUsed(m_appState->settings()).txType() : u"expense"_qs;
    setDraft(FinanceTxDraft::forNewEntry(type, today()));
}

void FinanceRootViewModel::editTransaction(const LedgerTransaction &transaction)
{
    setDraft(FinanceTxDraft::forEdit(transaction));
}

void FinanceRootViewModel::addFromPlanned(const Planned &item)
{
    setDraft(FinanceTxDraft::forPlanned(item, today()));
}

void FinanceRootViewModel::setDraft(FinanceTxDraft draft)
{
    m_txDraft = std::move(draft);
    Q_EMIT draftChanged();
}

void FinanceRootViewModel::clearDraft()
{
    // Closing with no draft open emits nothing, so repeated calls are harmless.
    if (!m_txDraft)
        return;
    m_txDraft.reset();
    Q_EMIT draftChanged();
}

void FinanceRootViewModel::cameOnScreen()
{
    if (!m_appState)
        return;
    // The client has to be in place before load, which runs right after it.
    m_store.setApi(&m_appState->api());
    m_store.load();
}

void FinanceRootViewModel::refresh()
{
    // The returned task is not kept: a QCoro coroutine starts at once and carries on after this
    // call returns.
    refreshTab(m_appState, &m_store);
}

} // namespace lumora
