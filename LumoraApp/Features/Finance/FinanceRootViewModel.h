#pragma once

#include "FinanceSection.h"
#include "FinanceStore.h"
#include "FinanceTxDraft.h"
#include "State/AppState.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace lumora {

// The ledger tab's frame: it owns the tab's one store, knows the section and the ledger book shown,
// the header's subtitle, and the draft of the transaction sheet while one is open. Nothing of it is
// kept: every start shows the dashboard of the personal ledger.
class FinanceRootViewModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(lumora::AppState *appState READ appState WRITE setAppState NOTIFY appStateChanged)
    Q_PROPERTY(QList<lumora::FinanceChoice> sections READ sections CONSTANT)
    Q_PROPERTY(QList<lumora::FinanceChoice> ledgers READ ledgers CONSTANT)
    Q_PROPERTY(lumora::FinanceChoice section READ sectionChoice NOTIFY sectionChanged)
    Q_PROPERTY(bool sectionAnimated READ sectionAnimated NOTIFY sectionChanged)
    Q_PROPERTY(lumora::FinanceChoice ledger READ ledgerChoice NOTIFY ledgerChanged)
    Q_PROPERTY(QString subtitle READ subtitle NOTIFY subtitleChanged)
    Q_PROPERTY(bool hasDraft READ hasDraft NOTIFY draftChanged)

public:
    explicit FinanceRootViewModel(QObject *parent = nullptr);

    AppState *appState() const { return m_appState; }
    void setAppState(AppState *state);
    FinanceStore &store() { return m_store; }

    QList<FinanceChoice> sections() const;
    QList<FinanceChoice> ledgers() const;
    FinanceSection section() const { return m_section; }
    FinanceChoice sectionChoice() const { return financeChoice(m_section); }
    // Whether the last change of section was a tap on a chip, which animates; the dashboard's hand-offs
    // do not.
    bool sectionAnimated() const { return m_sectionAnimated; }
    FinanceLedger ledger() const { return m_ledger; }
    FinanceChoice ledgerChoice() const { return financeChoice(m_ledger); }
    // On the dashboard the counts of all entries and accounts; elsewhere the ledger's title.
    QString subtitle() const;

    // A chip's tap, by the section's id.
    Q_INVOKABLE void chooseSection(const QString &id);
    // The dashboard's links to the flow list and the recurring bills.
    void showSection(FinanceSection section);
    Q_INVOKABLE void chooseLedger(const QString &id);

    const std::optional<FinanceTxDraft> &txDraft() const { return m_txDraft; }
    bool hasDraft() const { return m_txDraft.has_value(); }
    // The add button: a new entry of the remembered type, today.
    Q_INVOKABLE void addTransaction();
    // The flow list's and the calendar's hand-off of a stored entry.
    void editTransaction(const LedgerTransaction &transaction);
    // The planned items' "记一笔".
    void addFromPlanned(const Planned &item);
    // The sheet closed, whichever way.
    Q_INVOKABLE void clearDraft();

    // The tab became current: the store gets the client and loads; the document is not pulled.
    Q_INVOKABLE void cameOnScreen();
    // The refresh button: the document pulled (queued writes and waiting balance changes first), then
    // the store loaded, whatever the pull gave.
    Q_INVOKABLE void refresh();

Q_SIGNALS:
    void appStateChanged();
    void sectionChanged();
    void ledgerChanged();
    void subtitleChanged();
    void draftChanged();

private:
    void setDraft(FinanceTxDraft draft);
    QString today() const;

    QPointer<AppState> m_appState;
    FinanceStore m_store{this};
    FinanceSection m_section = FinanceSection::dashboard;
    bool m_sectionAnimated = false;
    FinanceLedger m_ledger = FinanceLedger::personal;
    std::optional<FinanceTxDraft> m_txDraft;
};

} // namespace lumora
