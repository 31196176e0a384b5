#include "FinanceStore.h"

#include "FinanceLoansResponse.h"
#include "State/AppState.h"
#include "api/APIError.h"
#include "api/Attempt.h"
#include "finance/FinanceTemplateEndpoints.h"
#include "finance/RecurringMath.h"

#include <QSettings>

#include <algorithm>
#include <cmath>

namespace lumora {

namespace {

// Changes this small are rounding noise, not money.
constexpr double negligibleChange = 1e-6;

const auto accountsPath = u"/api/finance/accounts"_qs;
const auto loansPath = u"/api/finance/loans"_qs;
const auto plannedPath = u"/api/finance/planned"_qs;
const auto recurringPath = u"/api/finance/recurring"_qs;
const auto templatesPath = u"/api/finance/templates"_qs;

bool negligible(double change)
{
    return !(std::abs(change) > negligibleChange);
}

// A refused write that may succeed later: the server could not be reached, did not answer, refused the
// password or failed itself. Any other refusal will not change on a retry.
bool worthRetrying(const APIError &error)
{
    return !error.status() || error.isUnauthorized() || *error.status() >= 500;
}

// What a create's body sends under the key (nothing when absent or null) is what the record holds.
bool holdsText(const QVariantMap &body, const QString &key, const QString &stored)
{
    const QVariant sent = body.value(key);
    return sent.isNull() || sent.toString() == stored;
}

bool holdsNumber(const QVariantMap &body, const QString &key, double stored)
{
    const QVariant sent = body.value(key);
    return sent.isNull() || sameAmount(stored, sent.toDouble());
}

QCoro::Task<bool> posted(APIClient *api, QString path, QVariantMap body)
{
    co_await api->requestJSONObject(HTTPMethod::Post, std::move(path), std::move(body));
    co_return true;
}

std::function<QCoro::Task<bool>()> postTo(APIClient *api, QString path, QVariantMap body)
{
    return [api, path, body] { return posted(api, path, body); };
}

template <typename Record>
QCoro::Task<QList<Record>> reloaded(QPointer<FinanceStore> store, const QList<Record> &(FinanceStore::*list)() const)
{
    if (store)
        co_await store->load();
    co_return store ? ((*store).*list)() : QList<Record>();
}

} // namespace

FinanceStore::FinanceStore(QObject *parent) : QObject(parent)
{
}

FinanceStore::~FinanceStore() = default;

void FinanceStore::setErrorMessage(std::optional<QString> message)
{
    if (message == m_errorMessage)
        return;
    m_errorMessage = std::move(message);
    Q_EMIT errorMessageChanged();
}

void FinanceStore::setState(AppState *state)
{
    if (state == m_state)
        return;
    if (m_state)
        disconnect(m_state, nullptr, this, nullptr);
    m_state = state;
    m_pendingChanges = state ? readPendingBalanceChanges(state->settings()) : PendingBalanceChanges();
    // Changes that waited for the queue (a booking made offline, or refused with the password) are
    // written as soon as it has drained, not only at the ledger's next refresh.
    if (state) {
        connect(state, &AppState::queueDrained, this, [this] {
            if (!m_pendingChanges.isEmpty() && m_state)
                pullDocument(*m_state);
        });
    }
}

void FinanceStore::setLoading(bool loading)
{
    if (loading == m_isLoading)
        return;
    m_isLoading = loading;
    Q_EMIT isLoadingChanged();
}

void FinanceStore::fail(const std::exception &error)
{
    setErrorMessage(failureText(error));
}

QCoro::Task<> FinanceStore::load()
{
    if (!m_api)
        co_return;
    const QPointer<FinanceStore> self(this);
    APIClient &api = *m_api;
    const quint64 ticket = ++m_loadsStarted;
    setLoading(true);

    // All four are on their way before the first is awaited.
    QCoro::Task<FinanceLoansResponse> loansRequest =
        api.request<FinanceLoansResponse>(HTTPMethod::Get, u"/api/finance/loans"_qs);
    QCoro::Task<QList<Planned>> plannedRequest =
        api.request<QList<Planned>>(HTTPMethod::Get, u"/api/finance/planned"_qs);
    QCoro::Task<QList<Recurring>> recurringRequest =
        api.request<QList<Recurring>>(HTTPMethod::Get, u"/api/finance/recurring"_qs);
    QCoro::Task<QList<FinanceTemplate>> templatesRequest = financeTemplates(api);

    // The first failure in this order is the one reported; the later requests are still awaited.
    Attempt<FinanceLoansResponse> loans = co_await attempt(std::move(loansRequest));
    Attempt<QList<Planned>> planned = co_await attempt(std::move(plannedRequest));
    Attempt<QList<Recurring>> recurring = co_await attempt(std::move(recurringRequest));
    Attempt<QList<FinanceTemplate>> templates = co_await attempt(std::move(templatesRequest));
    const std::optional<QString> failure =
        firstFailure({loans.failure, planned.failure, recurring.failure, templates.failure});
    if (!self)
        co_return;

    // An older load that ends last would bring back what a later one already replaced.
    if (ticket > m_listsPublishedBy) {
        m_listsPublishedBy = ticket;
        if (failure) {
            setErrorMessage(failure);
        } else {
            m_loans = std::move(loans.value->loans);
            Q_EMIT loansChanged();
            m_loanPayments = std::move(loans.value->loanPayments);
            Q_EMIT loanPaymentsChanged();
            m_planned = std::move(*planned.value);
            Q_EMIT plannedChanged();
            m_recurring = std::move(*recurring.value);
            Q_EMIT recurringChanged();
            m_templates = std::move(*templates.value);
            Q_EMIT templatesChanged();
            setErrorMessage(std::nullopt);
        }
        m_loadFailure = failure;
        Q_EMIT loadOutcomeChanged();
    }

    co_await loadGoals(ticket);
    if (self)
        setLoading(false);
}

QCoro::Task<> FinanceStore::loadGoals(quint64 ticket)
{
    if (!m_api)
        co_return;
    const QPointer<FinanceStore> self(this);
    try {
        const QString path = u"/api/finance/goals"_qs;
        QList<FinanceGoal> goals = co_await m_api->request<QList<FinanceGoal>>(HTTPMethod::Get, path);
        if (!self || ticket < m_goalsPublishedBy)
            co_return;
        m_goalsPublishedBy = ticket;
        m_goals = std::move(goals);
        Q_EMIT goalsChanged();
    } catch (const std::exception &) {
        // Goals only decorate the dashboard: the previous ones stay, and nothing is reported.
    }
}

QCoro::Task<bool> FinanceStore::write(HTTPMethod method, QString path, std::optional<QVariantMap> body)
{
    if (!m_api)
        co_return false;
    const QPointer<FinanceStore> self(this);
    try {
        if (method == HTTPMethod::Delete)
            co_await m_api->remove(path);
        else
            co_await m_api->requestJSONObject(method, path, std::move(body));
    } catch (const std::exception &error) {
        if (self)
            fail(error);
        co_return false;
    }
    if (!self)
        co_return true;
    co_await load();
    co_return true;
}

QCoro::Task<bool> FinanceStore::post(QString path, QVariantMap body)
{
    return write(HTTPMethod::Post, std::move(path), std::move(body));
}

QCoro::Task<bool> FinanceStore::put(QString path, QVariantMap body)
{
    return write(HTTPMethod::Put, std::move(path), std::move(body));
}

QCoro::Task<bool> FinanceStore::remove(QString path)
{
    return write(HTTPMethod::Delete, std::move(path), std::nullopt);
}

template <typename Record>
QCoro::Task<bool> FinanceStore::writeOnce(CreateCheck<Record> check, const QList<Record> &(FinanceStore::*list)() const,
                                          std::function<QCoro::Task<bool>()> send)
{
    if (!m_api)
        co_return false;
    const QPointer<FinanceStore> self(this);
    check.held = (this->*list)();
    check.reload = [self, list] { return reloaded(self, list); };
    // The record was found in a reload: the store holds it already.
    const std::function<bool(const Record &)> found = [](const Record &) { return false; };
    const Attempt<bool> answered =
        co_await attempt(createOnce(m_openCreates, std::move(check), std::move(send), found));
    if (answered.failure) {
        if (self)
            setErrorMessage(*answered.failure);
        co_return false;
    }
    if (self && *answered.value)
        co_await load();
    co_return true;
}

QCoro::Task<bool> FinanceStore::createLoan(QVariantMap body)
{
    CreateCheck<Loan> check{createKey(loansPath, body), {}, {}, [body](const Loan &made) {
                                return holdsText(body, u"name"_qs, made.name) &&
                                       holdsNumber(body, u"totalAmount"_qs, made.totalAmount) &&
                                       holdsText(body, u"startDate"_qs, made.startDate);
                            }};
    return writeOnce(std::move(check), &FinanceStore::loans, postTo(m_api, loansPath, body));
}

QCoro::Task<bool> FinanceStore::createPlanned(QVariantMap body)
{
    CreateCheck<Planned> check{createKey(plannedPath, body), {}, {}, [body](const Planned &made) {
                                   return holdsText(body, u"name"_qs, made.name) &&
                                          holdsNumber(body, u"amount"_qs, made.amount) &&
                                          holdsText(body, u"expectedDate"_qs, made.expectedDate);
                               }};
    return writeOnce(std::move(check), &FinanceStore::planned, postTo(m_api, plannedPath, body));
}

QCoro::Task<bool> FinanceStore::createRecurring(QVariantMap body)
{
    CreateCheck<Recurring> check{createKey(recurringPath, body), {}, {}, [body](const Recurring &made) {
                                     return holdsText(body, u"name"_qs, made.name) &&
                                            holdsNumber(body, u"amount"_qs, made.amount) &&
                                            holdsText(body, u"startDate"_qs, made.startDate);
                                 }};
    return writeOnce(std::move(check), &FinanceStore::recurring, postTo(m_api, recurringPath, body));
}

QCoro::Task<bool> FinanceStore::createTemplate(FinanceTemplateCreate financeTemplate)
{
    CreateCheck<FinanceTemplate> check{
        createKey(templatesPath, financeTemplate.body()), {}, {}, [financeTemplate](const FinanceTemplate &made) {
            return financeTemplate.makes(made);
        }};
    APIClient *api = m_api;
    return writeOnce(std::move(check), &FinanceStore::templates,
                     [api, financeTemplate] { return createFinanceTemplate(*api, financeTemplate); });
}

QCoro::Task<bool> FinanceStore::payLoan(QString id, double amount, QString date)
{
    const QString path = loansPath + u'/' + id + u"/pay";
    const QVariantMap body{{u"amount"_qs, amount}, {u"date"_qs, date}};
    CreateCheck<LoanPayment> check{createKey(path, body), {}, {}, [id, amount, date](const LoanPayment &made) {
                                       return made.loanId == id && made.date == date && sameAmount(made.amount, amount);
                                   }};
    return writeOnce(std::move(check), &FinanceStore::loanPayments, postTo(m_api, path, body));
}

QCoro::Task<bool> FinanceStore::realizePlanned(QString id)
{
    const QString path = plannedPath + u'/' + id + u"/realize";
    CreateCheck<Planned> check{
        createKey(path, {}),
        {},
        {},
        [id](const Planned &made) { return made.id == id && made.status == u"realized"; },
        [](const APIError &refusal) { return refusal.status() == 409 && refusal.message().contains(u"已实现"); }};
    // An empty object, not an empty body.
    return writeOnce(std::move(check), &FinanceStore::planned, postTo(m_api, path, QVariantMap()));
}

QCoro::Task<bool> FinanceStore::useTemplate(FinanceTemplate financeTemplate, FinanceTemplateUse use)
{
    const QString id = financeTemplate.id;
    const QString key = createKey(templatesPath + u'/' + id + u"/use", use.body());
    // A booking whose answer did not come is told by the count it started from: a refresh since may
    // have read the count it made.
    if (!m_openCreates.isOpen(key))
        m_usesBefore.insert(key, financeTemplate.useCount);
    const qint64 usedBefore = m_usesBefore.value(key);
    CreateCheck<FinanceTemplate> check{key, {}, {}, [id, usedBefore](const FinanceTemplate &made) {
                                           return made.id == id && made.useCount > usedBefore;
                                       }};
    APIClient *api = m_api;
    const QPointer<FinanceStore> self(this);
    std::function<QCoro::Task<bool>()> send = [api, id, use] { return useFinanceTemplate(*api, id, use); };
    const bool booked = co_await writeOnce(std::move(check), &FinanceStore::templates, std::move(send));
    if (self && !m_openCreates.isOpen(key))
        m_usesBefore.remove(key);
    co_return booked;
}

QCoro::Task<> FinanceStore::runRecurring(Recurring bill, QString date, AppState &state)
{
    const QPointer<FinanceStore> self(this);
    const QPointer<AppState> app(&state);

    LedgerTransaction transaction;
    transaction.date = date;
    transaction.amount = std::abs(bill.amount);
    transaction.type = bill.type;
    transaction.categoryId = bill.categoryId;
    transaction.accountId = bill.accountId;
    transaction.note = RecurringMath::runNote(bill);
    const Repository::WriteOutcome booked = co_await state.repository().createTransaction(transaction);
    if (!self || !app)
        co_return;
    app->publishRepositoryDocument();

    // The booking stands whether or not the bill learns its last run.
    const QString billPath = u"/api/finance/recurring/"_qs + bill.id;
    const QVariantMap lastRun{{u"lastRun"_qs, date}};
    co_await put(billPath, lastRun);
    if (!self || !app)
        co_return;

    if (bill.accountId && booked == Repository::WriteOutcome::ReachesServer) {
        BalanceChangeMap changes;
        changes.insert(*bill.accountId, signedAmount(bill.type, bill.amount));
        co_await applyBalanceDelta(std::move(changes));
        if (!self || !app)
            co_return;
    }
    co_await pullDocument(*app);
}

QCoro::Task<> FinanceStore::applyBalanceDelta(BalanceChangeMap changes)
{
    if (changes.isEmpty() || !m_api)
        co_return;
    const QPointer<FinanceStore> self(this);
    // Kept before anything is sent, so that no change is lost to a failure or the end of the process.
    addPendingChanges(changes);
    co_await enterBalanceLine();
    if (!self)
        co_return;
    co_await writePendingChanges();
    if (self)
        leaveBalanceLine();
}

QCoro::Task<> FinanceStore::updateAccount(AppState &state, QString id, JSONValue::Object patch)
{
    const QPointer<FinanceStore> self(this);
    const QPointer<AppState> app(&state);
    co_await enterBalanceLine();
    if (!self)
        co_return;
    if (app) {
        // A typed balance is the account's balance: no change still waiting may be added on top of it.
        if (patch.contains(u"balance"_qs) && m_pendingChanges.remove(id) > 0)
            savePendingChanges();
        co_await app->repository().updateAccount(std::move(id), std::move(patch));
        if (app)
            app->publishRepositoryDocument();
    }
    if (self)
        leaveBalanceLine();
}

QCoro::Task<> FinanceStore::pullDocument(AppState &state)
{
    const QPointer<FinanceStore> self(this);
    const QPointer<AppState> app(&state);
    // A queued write that carries a balance (an account's create or edit, the budget push) would undo a
    // change written before it, so the queue goes first.
    co_await state.repository().replayPending();
    if (!self || !app)
        co_return;
    if (!m_pendingChanges.isEmpty() && m_api) {
        co_await enterBalanceLine();
        if (!self)
            co_return;
        co_await writePendingChanges();
        if (!self)
            co_return;
        leaveBalanceLine();
        if (!app)
            co_return;
    }
    co_await app->repository().refresh();
    if (app)
        app->publishRepositoryDocument();
}

QCoro::Task<> FinanceStore::enterBalanceLine()
{
    const QPointer<FinanceStore> self(this);
    const quint64 ticket = m_balanceTickets++;
    while (ticket != m_balanceServing) {
        co_await m_balanceWaiters.wait();
        if (!self)
            co_return; // never resumed then, in fact
    }
}

void FinanceStore::leaveBalanceLine()
{
    ++m_balanceServing;
    m_balanceWaiters.wakeAll();
}

void FinanceStore::addPendingChanges(const BalanceChangeMap &changes)
{
    for (auto it = changes.begin(); it != changes.end(); ++it) {
        if (!std::isfinite(it.value()))
            continue;
        m_pendingChanges[it.key()].change += it.value();
    }
    savePendingChanges();
}

void FinanceStore::savePendingChanges()
{
    if (m_state)
        writePendingBalanceChanges(m_state->settings(), m_pendingChanges);
}

// Runs in the balance line: reads the server's balances once, then writes each waiting change on top of
// them. Every step is saved before the next request, so a change is counted once whatever fails when.
QCoro::Task<> FinanceStore::writePendingChanges()
{
    if (m_pendingChanges.isEmpty() || !m_api)
        co_return;
    // Synced writes still queued would carry older balances over these changes: they go first.
    if (m_state && !m_state->repository().pending().isEmpty())
        co_return;
    const QPointer<FinanceStore> self(this);
    APIClient &api = *m_api;

    Attempt<QList<Account>> fetched = co_await attempt(api.request<QList<Account>>(HTTPMethod::Get, accountsPath));
    if (fetched.failure) {
        if (self)
            setErrorMessage(*fetched.failure);
        co_return;
    }
    if (!self)
        co_return;
    const QList<Account> accounts = std::move(*fetched.value);

    const QStringList ids = m_pendingChanges.keys();
    for (const QString &id : ids) {
        if (!m_pendingChanges.contains(id))
            continue;
        PendingBalanceChange &pending = m_pendingChanges[id];
        const auto account = std::find_if(accounts.cbegin(), accounts.cend(),
                                          [&id](const Account &candidate) { return candidate.id == id; });
        if (account == accounts.cend()) {
            // The server knows no such account (any more): there is nothing to move.
            m_pendingChanges.remove(id);
            savePendingChanges();
            continue;
        }
        // A write that got no answer went through if the balance it asked for is there.
        if (pending.askedBalance && *pending.askedBalance == account->balance)
            pending.change -= pending.askedChange;
        pending.askedBalance.reset();
        pending.askedChange = 0;
        if (negligible(pending.change)) {
            m_pendingChanges.remove(id);
            savePendingChanges();
            continue;
        }

        const double balance = account->balance + pending.change;
        pending.askedBalance = balance;
        pending.askedChange = pending.change;
        savePendingChanges();
        try {
            const QString accountPath = accountsPath + u'/' + id;
            const QVariantMap body{{u"balance"_qs, balance}};
            co_await api.requestJSONObject(HTTPMethod::Put, accountPath, body);
        } catch (const APIError &error) {
            if (!self)
                co_return;
            if (!worthRetrying(error)) {
                m_pendingChanges.remove(id);
            } else if (error.status()) {
                // The server answered: it did not take the balance.
                PendingBalanceChange &refused = m_pendingChanges[id];
                refused.askedBalance.reset();
                refused.askedChange = 0;
            }
            savePendingChanges();
            fail(error);
            co_return;
        } catch (const std::exception &error) {
            if (self)
                fail(error);
            co_return;
        }
        if (!self)
            co_return;
        // Changes added while the write was on its way stay for the next adjustment.
        PendingBalanceChange &written = m_pendingChanges[id];
        written.change -= written.askedChange;
        written.askedBalance.reset();
        written.askedChange = 0;
        if (negligible(written.change))
            m_pendingChanges.remove(id);
        savePendingChanges();
    }
}

} // namespace lumora
