#pragma once

#include "Components/KeyedListModel.h"
#include "Components/LoadState.h"
#include "FinanceComponentsContent.h"
#include "FinanceEditForm.h"
#include "FinanceRecurringRunSheetModel.h"
#include "FinanceRootViewModel.h"
#include "model/LumoraData.h"

#include <QCoroTask>
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace lumora {

// A bill of the list and its next due day ("yyyy-MM-dd"), absent when it has none.
struct RecurringItem {
    Recurring recurring;
    std::optional<QString> nextRun;
};

// One bill's card.
struct FinanceRecurringCardContent {
    Q_GADGET
    QML_VALUE_TYPE(financeRecurringCardContent)
    Q_PROPERTY(lumora::FinanceBadgeContent badge MEMBER badge CONSTANT)
    Q_PROPERTY(QString name MEMBER name CONSTANT)
    Q_PROPERTY(QString frequencyText MEMBER frequencyText CONSTANT)
    Q_PROPERTY(QString runText MEMBER runText CONSTANT)
    Q_PROPERTY(bool isOverdue MEMBER isOverdue CONSTANT)
    Q_PROPERTY(lumora::FinanceAmountContent amount MEMBER amount CONSTANT)
    Q_PROPERTY(bool isActive MEMBER isActive CONSTANT)
    Q_PROPERTY(bool switchOn MEMBER switchOn CONSTANT)

public:
    FinanceRecurringCardContent() = default;
    // `switchOn`: what the switch shows, the stored `active` unless a change of it is on its way.
    FinanceRecurringCardContent(const RecurringItem &item, const QDateTime &now, bool switchOn);

    FinanceBadgeContent badge;
    QString name;
    QString frequencyText; // "每月 5 日 · 房租"
    QString runText;       // "3 天后 · 2024-05-05"
    bool isOverdue = false;
    FinanceAmountContent amount;
    bool isActive = false;
    bool switchOn = false;

    bool operator==(const FinanceRecurringCardContent &) const = default;
};

// The ledger's "周期账" section: the bills by their next run, the active switch, the run sheet's booking
// and the edit form. Every change is a server call through the store.
class FinanceRecurringViewModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(lumora::FinanceRootViewModel *frame READ frame WRITE setFrame NOTIFY frameChanged)
    Q_PROPERTY(bool isEmpty READ isEmpty NOTIFY changed)
    Q_PROPERTY(lumora::LoadStates::LoadState loadState READ loadState NOTIFY loadStateChanged)
    Q_PROPERTY(QString loadFailure READ loadFailure NOTIFY loadStateChanged)
    Q_PROPERTY(QString errorText READ errorText NOTIFY errorTextChanged)
    Q_PROPERTY(lumora::KeyedListModel *bills READ billsModel CONSTANT)
    Q_PROPERTY(QString sheetTitle READ sheetTitle NOTIFY sheetChanged)
    Q_PROPERTY(QList<lumora::FinanceField> sheetFields READ sheetFields NOTIFY sheetChanged)
    Q_PROPERTY(bool sheetDeletable READ sheetDeletable NOTIFY sheetChanged)
    Q_PROPERTY(lumora::FinanceRunBill runBill READ runBill NOTIFY runChanged)

public:
    explicit FinanceRecurringViewModel(QObject *parent = nullptr);

    FinanceRootViewModel *frame() const { return m_frame; }
    void setFrame(FinanceRootViewModel *frame);

    bool isEmpty() const { return m_items.isEmpty(); }
    // The spinner until the store's first load ends, then the failure, the empty state or the cards.
    LoadState loadState() const { return m_loadState; }
    // The store's failed load while loadState() is Failed.
    QString loadFailure() const;
    // The failure's "重试": the store loads again.
    Q_INVOKABLE void retryLoad();
    // The store's error line, unless it is the failed load that the failed state shows already.
    QString errorText() const;
    // Roles "card" (FinanceRecurringCardContent) and "row" (the index in items).
    KeyedListModel *billsModel() { return &m_rows; }
    const QList<RecurringItem> &shownItems() const { return m_items; }

    QString sheetTitle() const { return m_editing ? u"编辑周期账"_qs : u"新建周期账"_qs; }
    const QList<FinanceField> &sheetFields() const { return m_sheetFields; }
    bool sheetDeletable() const { return m_editing.has_value(); }
    FinanceRunBill runBill() const { return m_runBill; }

    Q_INVOKABLE void openEdit(int row);
    Q_INVOKABLE void openNew();
    Q_INVOKABLE void save(const QVariantMap &result);
    Q_INVOKABLE void deleteEdited();
    // The switch of a card flipped to `active`.
    Q_INVOKABLE void setActive(int row, bool active);
    // The run-now button of an active bill: the run sheet opens on it.
    Q_INVOKABLE void openRun(int row);
    // The run sheet's confirmation for the bill it was opened on.
    Q_INVOKABLE void run(const QString &day);

    // The bills with a next run first, by its day key; ties and the bills without one in store order.
    static QList<RecurringItem> items(const QList<Recurring> &bills, const QDateTime &now);
    static QString freqLabel(const Recurring &bill);
    // Calendar days from today to the next run; 0 without a readable one.
    static qint64 daysUntil(const std::optional<QString> &nextRun, const QDateTime &now);
    static QString runLabel(const RecurringItem &item, bool overdue, qint64 days);
    static QList<FinanceField> fields(const std::optional<Recurring> &bill, const LumoraData &data);

Q_SIGNALS:
    void frameChanged();
    void changed();
    void loadStateChanged();
    void errorTextChanged();
    void sheetChanged();
    void sheetRequested();
    void runChanged();
    void runRequested();

private:
    void rebuild();
    void updateLoadState();
    QDateTime now() const;
    QCoro::Task<> sendActive(QString id, bool active);

    QPointer<FinanceRootViewModel> m_frame;
    QList<RecurringItem> m_items;
    LoadState m_loadState = LoadState::Loading;
    KeyedListModel m_rows{{"card", "row"}};
    // The bills whose switch change is on its way, with the value sent.
    QHash<QString, bool> m_switching;
    std::optional<Recurring> m_editing;
    QList<FinanceField> m_sheetFields;
    FinanceRunBill m_runBill;
};

} // namespace lumora
