#pragma once

#include "State/AppState.h"
#include "api/APIClient.h"
#include "api/CreateOnce.h"
#include "api/JSONValue.h"
#include "finance/BalanceChanges.h"
#include "finance/FinanceGoal.h"
#include "finance/FinanceRecords.h"
#include "finance/FinanceTemplateEndpoints.h"
#include "util/WaitList.h"

#include <QCoroTask>
#include <QHash>
#include <QList>
#include <QMap>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantMap>

#include <exception>
#include <optional>

namespace lumora {

// The ledger tab's hold on the records that live only on the server (loans with their payments, planned
// items, recurring bills, templates, goals), its one error text, and the bookings that move account
// balances on the server.
//
// It lives as long as the ledger tab and runs on the main thread. Every operation is a coroutine that
// never throws: failures end in errorMessage. Each takes its arguments by value and stops touching the
// store once it is gone. Lists change only as a whole, when a load publishes.
//
// Balances are the server's: a booking tells it the change through applyBalanceDelta(). What could not be
// written waits, netted per account and kept in the settings, and joins the next adjustment; adjustments
// run one at a time, in order, so that two of one account both count.
class FinanceStore : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool isLoading READ isLoading NOTIFY isLoadingChanged)
    Q_PROPERTY(QString errorMessage READ errorMessageText NOTIFY errorMessageChanged)

public:
    explicit FinanceStore(QObject *parent = nullptr);
    ~FinanceStore() override;

    const QList<Loan> &loans() const { return m_loans; }
    const QList<LoanPayment> &loanPayments() const { return m_loanPayments; }
    const QList<Planned> &planned() const { return m_planned; }
    const QList<Recurring> &recurring() const { return m_recurring; }
    const QList<FinanceTemplate> &templates() const { return m_templates; }
    const QList<FinanceGoal> &goals() const { return m_goals; }
    bool isLoading() const { return m_isLoading; }
    // Some load has published its lists or its failure.
    bool hasLoaded() const { return m_listsPublishedBy != 0; }
    // The failure of the load that published last; none when it published its lists. Unlike
    // errorMessage, no write and no screen changes it.
    const std::optional<QString> &loadFailure() const { return m_loadFailure; }
    const std::optional<QString> &errorMessage() const { return m_errorMessage; }
    QString errorMessageText() const { return m_errorMessage.value_or(QString()); }
    // Screens put their own failure texts here too.
    void setErrorMessage(std::optional<QString> message);

    // The client every request goes through; without one every operation returns at once. It must
    // outlive the store.
    APIClient *api() const { return m_api; }
    void setApi(APIClient *api) { m_api = api; }
    // The state whose queue of synced writes the balance changes wait for, and whose settings keep the
    // changes not written yet. Without one, nothing is waited for and nothing kept past the store.
    AppState *state() const { return m_state; }
    void setState(AppState *state);
    const PendingBalanceChanges &pendingBalanceChanges() const { return m_pendingChanges; }

    // Fetches loans, planned items, recurring bills and templates side by side and publishes all of them
    // or, at the first failure, none; then the goals, whose failure is silent. A load publishes only when
    // no load started after it has published.
    QCoro::Task<> load();
    // A write to the path; true once it went through and the store reloaded (whatever the reload gave).
    QCoro::Task<bool> post(QString path, QVariantMap body);
    QCoro::Task<bool> put(QString path, QVariantMap body);
    QCoro::Task<bool> remove(QString path);

    // The creates and bookings of the screens, each true once it went through and the store reloaded. One
    // whose outcome the client could not learn is looked for in the reloaded list, and its next send
    // looks first (see createOnce()); the failure is reported otherwise.
    QCoro::Task<bool> createLoan(QVariantMap body);
    QCoro::Task<bool> createPlanned(QVariantMap body);
    QCoro::Task<bool> createRecurring(QVariantMap body);
    QCoro::Task<bool> createTemplate(FinanceTemplateCreate financeTemplate);
    QCoro::Task<bool> payLoan(QString id, double amount, QString date);
    // Once a realisation had no answer, the server's "already realised" says it went through.
    QCoro::Task<bool> realizePlanned(QString id);
    // Books the template as it stands in the store's list (its use count tells a booking that had no
    // answer).
    QCoro::Task<bool> useTemplate(FinanceTemplate financeTemplate, FinanceTemplateUse use);
    // Books the bill on `date` (a day key): the entry in the document, the bill's last run on the server,
    // its account's balance, then the document pulled.
    QCoro::Task<> runRecurring(Recurring bill, QString date, AppState &state);
    // Adds the changes to the server's balances of the named accounts, after the waiting ones.
    QCoro::Task<> applyBalanceDelta(BalanceChangeMap changes);
    // Changes an account of the synced document in the line of the balance adjustments, so that no
    // adjustment reads a balance this write then overwrites. A balance in the patch replaces whatever
    // change of the account still waits.
    QCoro::Task<> updateAccount(AppState &state, QString id, JSONValue::Object patch);
    // The pull after every ledger booking and of the refresh button: queued synced writes first, then the
    // waiting balance changes, then the document.
    QCoro::Task<> pullDocument(AppState &state);

Q_SIGNALS:
    void loansChanged();
    void loanPaymentsChanged();
    void plannedChanged();
    void recurringChanged();
    void templatesChanged();
    void goalsChanged();
    void isLoadingChanged();
    // hasLoaded() or loadFailure() may have changed.
    void loadOutcomeChanged();
    void errorMessageChanged();

private:
    QCoro::Task<bool> write(HTTPMethod method, QString path, std::optional<QVariantMap> body);
    // One of the creates and bookings above: `list` is the store's list that shows what it makes.
    template <typename Record>
    QCoro::Task<bool> writeOnce(CreateCheck<Record> check, const QList<Record> &(FinanceStore::*list)() const,
                                std::function<QCoro::Task<bool>()> send);
    QCoro::Task<> loadGoals(quint64 ticket);
    void setLoading(bool loading);
    void fail(const std::exception &error);

    // One adjustment at a time, first come first served.
    QCoro::Task<> enterBalanceLine();
    void leaveBalanceLine();
    QCoro::Task<> writePendingChanges();
    void addPendingChanges(const BalanceChangeMap &changes);
    void savePendingChanges();

    QList<Loan> m_loans;
    QList<LoanPayment> m_loanPayments;
    QList<Planned> m_planned;
    QList<Recurring> m_recurring;
    QList<FinanceTemplate> m_templates;
    QList<FinanceGoal> m_goals;
    bool m_isLoading = false;
    std::optional<QString> m_loadFailure;
    std::optional<QString> m_errorMessage;

    APIClient *m_api = nullptr;
    QPointer<AppState> m_state;
    OpenCreates m_openCreates;
    QHash<QString, qint64> m_usesBefore; // of the template bookings under way or without an answer

    quint64 m_loadsStarted = 0;
    quint64 m_listsPublishedBy = 0; // the latest-started load that published its lists or its failure
    quint64 m_goalsPublishedBy = 0;

    PendingBalanceChanges m_pendingChanges;
    quint64 m_balanceTickets = 0;
    quint64 m_balanceServing = 0;
    WaitList m_balanceWaiters{this};
};

} // namespace lumora
