#pragma once

#include "DevServerThread.h"
#include "Features/Finance/FinanceComponentsContent.h"
#include "Features/Finance/FinanceEditForm.h"
#include "Features/Finance/FinanceRecurringRunSheetModel.h"
#include "Features/Finance/FinanceRootViewModel.h"
#include "Services/InMemorySecureStore.h"
#include "State/AppState.h"

#include <QObject>
#include <QTemporaryDir>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <memory>
#include <optional>

namespace lumora::test {

// The ledger as the gallery's pages show it: signed in to a stand-in server of its own that holds a few
// categories, accounts, entries and quick templates (long names and large amounts among them), with the
// tab's frame loaded. prepare() fills it and waits for the answers, so that a page is drawn complete.
class GalleryLedger : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(lumora::AppState *appState READ appState CONSTANT)
    Q_PROPERTY(lumora::FinanceRootViewModel *frame READ frame CONSTANT)
    Q_PROPERTY(QList<lumora::FinanceTransactionRowContent> sampleRows READ sampleRows NOTIFY prepared)

public:
    explicit GalleryLedger(QObject *parent = nullptr);
    ~GalleryLedger() override;

    AppState *appState() const { return m_state.get(); }
    FinanceRootViewModel *frame() { return &m_frame; }

    Q_INVOKABLE void prepare();
    // The ledger with a busy December (several entries a day, large and negative amounts), without the
    // store's lists; or nothing at all, the store's lists loaded empty or refused by the server.
    Q_INVOKABLE void prepareBusy();
    Q_INVOKABLE void prepareEmpty();
    Q_INVOKABLE void prepareRefusedLoad();
    // The stand-in's demo data with the store's lists, for the dashboard.
    Q_INVOKABLE void prepareDemo();
    // Budgets well within, near and over their limits.
    Q_INVOKABLE void prepareBudgets();
    // The demo ledger with the store's lists (loans, planned items, bills, templates), and a loan of a
    // long name and a large amount.
    Q_INVOKABLE void preparePlans();
    // The frame's drafts: a new entry, and the edit of the first stored entry.
    Q_INVOKABLE void openNew();
    Q_INVOKABLE void openEdit();

    // Rows of a stored entry, of a long note with a large income, and of one without category or account.
    QList<FinanceTransactionRowContent> sampleRows() const;
    // A bill with a long name and a large amount, for the run sheet.
    Q_INVOKABLE lumora::FinanceRunBill sampleBill() const;
    // An edit form with a row of every kind.
    Q_INVOKABLE QList<lumora::FinanceField> everyKindOfField() const;

Q_SIGNALS:
    void prepared();

private:
    void showDocument(const QByteArray &document);
    void showDemo(const std::optional<QVariantMap> &extraLoan);

    devserver::DevServerThread m_server;
    QTemporaryDir m_folder;
    InMemorySecureStore m_secureStore;
    std::unique_ptr<AppState> m_state;
    FinanceRootViewModel m_frame;
};

} // namespace lumora::test
