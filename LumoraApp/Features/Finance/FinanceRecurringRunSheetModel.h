#pragma once

#include "FinanceComponentsContent.h"
#include "State/AppState.h"
#include "finance/FinanceRecords.h"

#include <QDate>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

namespace lumora {

// A recurring bill as the run sheet shows it. The bill itself travels with it, so that the screen
// that opened the sheet books the very bill it showed.
class FinanceRunBill {
    Q_GADGET
    QML_VALUE_TYPE(financeRunBill)
    Q_PROPERTY(QString id READ id CONSTANT)
    Q_PROPERTY(QString name READ name CONSTANT)
    Q_PROPERTY(QString typeWord READ typeWord CONSTANT)
    Q_PROPERTY(lumora::FinanceBadgeContent badge READ badge CONSTANT)
    Q_PROPERTY(lumora::FinanceAmountContent amount READ amount CONSTANT)
    Q_PROPERTY(bool active READ active CONSTANT)

public:
    FinanceRunBill() = default;
    explicit FinanceRunBill(Recurring bill) : m_bill(std::move(bill)) {}

    const Recurring &recurring() const { return m_bill; }
    QString id() const { return m_bill.id; }
    QString name() const { return m_bill.name; }
    bool isIncome() const { return m_bill.type == u"income"; }
    // "收入" for income, "支出" for any other type.
    QString typeWord() const { return isIncome() ? u"收入"_qs : u"支出"_qs; }
    FinanceBadgeContent badge() const { return {m_bill.icon, m_bill.color}; }
    FinanceAmountContent amount() const { return {m_bill.amount, isIncome()}; }
    bool active() const { return m_bill.active; }

    bool operator==(const FinanceRunBill &) const = default;

private:
    Recurring m_bill;
};

// The run sheet's day and its preview of the entry a booking writes. Made afresh at each opening, it
// starts at today of the app's clock whatever the bill's next run is; any day, past or future, may be
// chosen.
class FinanceRecurringRunSheetModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(lumora::AppState *appState READ appState WRITE setAppState NOTIFY appStateChanged)
    Q_PROPERTY(lumora::FinanceRunBill bill READ bill WRITE setBill NOTIFY billChanged)
    // A QDate.
    Q_PROPERTY(QVariant date READ dateValue WRITE setDateValue NOTIFY dateChanged)
    Q_PROPERTY(QString dayKey READ dayKey NOTIFY dateChanged)
    Q_PROPERTY(QString preview READ preview NOTIFY previewChanged)

public:
    explicit FinanceRecurringRunSheetModel(QObject *parent = nullptr);

    AppState *appState() const { return m_appState; }
    void setAppState(AppState *state);
    const FinanceRunBill &bill() const { return m_bill; }
    void setBill(const FinanceRunBill &bill);
    QDate date() const { return m_date; }
    QVariant dateValue() const { return m_date; }
    void setDate(QDate date);
    void setDateValue(const QVariant &value) { setDate(value.toDate()); }

    // "yyyy-MM-dd" of the chosen day.
    QString dayKey() const;
    QString preview() const { return previewText(m_bill.recurring(), dayKey()); }

    // "将生成一条流水：" + the day key + " · " + the note the booking gives its entry.
    static QString previewText(const Recurring &bill, const QString &dayKey);

Q_SIGNALS:
    void appStateChanged();
    void billChanged();
    void dateChanged();
    void previewChanged();

private:
    QPointer<AppState> m_appState;
    FinanceRunBill m_bill;
    QDate m_date = QDate::currentDate();
};

} // namespace lumora
