#pragma once

#include "Components/KeyedListModel.h"
#include "FinanceComponentsContent.h"
#include "FinanceEditForm.h"
#include "FinanceRootViewModel.h"
#include "finance/LoanMath.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace lumora {

// One line of a loan's repayment table, its amounts without "¥".
struct FinanceLoanScheduleRowContent {
    Q_GADGET
    QML_VALUE_TYPE(financeLoanScheduleRowContent)
    Q_PROPERTY(QString index MEMBER index CONSTANT)
    Q_PROPERTY(QString principal MEMBER principal CONSTANT)
    Q_PROPERTY(QString interest MEMBER interest CONSTANT)
    Q_PROPERTY(QString total MEMBER total CONSTANT)
    Q_PROPERTY(QString balanceAfter MEMBER balanceAfter CONSTANT)
    Q_PROPERTY(QString status MEMBER status CONSTANT)
    Q_PROPERTY(bool isPaid MEMBER isPaid CONSTANT)

public:
    FinanceLoanScheduleRowContent() = default;
    explicit FinanceLoanScheduleRowContent(const LoanScheduleRow &row);

    QString index;
    QString principal;
    QString interest;
    QString total;
    QString balanceAfter;
    QString status; // "已还", "末期" or "待还"
    bool isPaid = false;

    bool operator==(const FinanceLoanScheduleRowContent &) const = default;
};

// One loan's card: figures from its stored values and its plan, and the rows of the table when the card
// is expanded.
struct FinanceLoanCardContent {
    Q_GADGET
    QML_VALUE_TYPE(financeLoanCardContent)
    Q_PROPERTY(lumora::FinanceBadgeContent badge MEMBER badge CONSTANT)
    Q_PROPERTY(QString name MEMBER name CONSTANT)
    Q_PROPERTY(QString description MEMBER description CONSTANT)
    Q_PROPERTY(QString remainingText MEMBER remainingText CONSTANT)
    Q_PROPERTY(QString totalText MEMBER totalText CONSTANT)
    Q_PROPERTY(lumora::FinanceBarContent bar MEMBER bar CONSTANT)
    Q_PROPERTY(QString paidText MEMBER paidText CONSTANT)
    Q_PROPERTY(QString progressText MEMBER progressText CONSTANT)
    Q_PROPERTY(QString paymentLabel MEMBER paymentLabel CONSTANT)
    Q_PROPERTY(QString paymentText MEMBER paymentText CONSTANT)
    Q_PROPERTY(QString interestText MEMBER interestText CONSTANT)
    Q_PROPERTY(QString nextPaymentText MEMBER nextPaymentText CONSTANT)
    Q_PROPERTY(QString lengthText MEMBER lengthText CONSTANT)
    Q_PROPERTY(bool isExpanded MEMBER isExpanded CONSTANT)
    Q_PROPERTY(QList<lumora::FinanceLoanScheduleRowContent> scheduleRows MEMBER scheduleRows CONSTANT)
    Q_PROPERTY(QString showAllText MEMBER showAllText CONSTANT)
    Q_PROPERTY(QString capText MEMBER capText CONSTANT)

public:
    FinanceLoanCardContent() = default;
    // `shown`: the ids of expanded cards and, followed by "-all", of cards listing their whole plan.
    FinanceLoanCardContent(const Loan &loan, const QSet<QString> &shown);

    FinanceBadgeContent badge;
    QString name;
    QString description;   // "房贷 · 4.90% 年化 · 等额本息"
    QString remainingText; // "¥35.2w"
    QString totalText;     // "剩余本金 / 原 ¥40.0w"
    FinanceBarContent bar;
    QString paidText;     // "12 / 360 期"
    QString progressText; // "12.0%"
    QString paymentLabel; // "首/末月供" or "月供"
    QString paymentText;
    QString interestText;
    QString nextPaymentText; // "下次还款：2024-02-29"
    QString lengthText;      // the whole term, "360 期"; empty without a plan
    bool isExpanded = false;
    QList<FinanceLoanScheduleRowContent> scheduleRows; // only while expanded
    QString showAllText;                               // "查看全部 360 期" or "收起"; empty under 13 months
    QString capText;                                   // under a plan cut at its limit

    bool operator==(const FinanceLoanCardContent &) const = default;
};

// The ledger's "贷款" section: the totals over every loan, a card per loan in the server's order, the
// expanded repayment tables, the loan form and the pay form. Writes go to the server through the store,
// which reloads after each success; nothing is changed here before the server answers.
class FinanceLoansViewModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(lumora::FinanceRootViewModel *frame READ frame WRITE setFrame NOTIFY frameChanged)
    Q_PROPERTY(QString remainingTotalText READ remainingTotalText NOTIFY changed)
    Q_PROPERTY(QString monthlyTotalText READ monthlyTotalText NOTIFY changed)
    Q_PROPERTY(bool isEmpty READ isEmpty NOTIFY changed)
    Q_PROPERTY(QString errorText READ errorText NOTIFY errorTextChanged)
    Q_PROPERTY(lumora::KeyedListModel *loans READ loansModel CONSTANT)
    Q_PROPERTY(QString sheetTitle READ sheetTitle NOTIFY sheetChanged)
    Q_PROPERTY(QList<lumora::FinanceField> sheetFields READ sheetFields NOTIFY sheetChanged)
    Q_PROPERTY(bool sheetDeletable READ sheetDeletable NOTIFY sheetChanged)
    Q_PROPERTY(QString payTitle READ payTitle NOTIFY payChanged)
    Q_PROPERTY(QList<lumora::FinanceField> payFields READ payFieldsShown NOTIFY payChanged)

public:
    explicit FinanceLoansViewModel(QObject *parent = nullptr);

    FinanceRootViewModel *frame() const { return m_frame; }
    void setFrame(FinanceRootViewModel *frame);

    QString remainingTotalText() const;
    QString monthlyTotalText() const;
    bool isEmpty() const { return m_loans.isEmpty(); }
    // The store's text of the last failed write or load.
    QString errorText() const;
    // Roles "card" (FinanceLoanCardContent) and "row" (the index in the store's list).
    KeyedListModel *loansModel() { return &m_rows; }
    const QSet<QString> &expandedLoanIds() const { return m_expanded; }

    QString sheetTitle() const { return m_editing ? u"编辑贷款"_qs : u"新建贷款"_qs; }
    const QList<FinanceField> &sheetFields() const { return m_sheetFields; }
    bool sheetDeletable() const { return m_editing.has_value(); }
    QString payTitle() const;
    const QList<FinanceField> &payFieldsShown() const { return m_payFields; }

    // "排期": shows or hides the card's table.
    Q_INVOKABLE void toggleSchedule(int row);
    // "查看全部 N 期" / "收起".
    Q_INVOKABLE void toggleWholeSchedule(int row);
    Q_INVOKABLE void openEdit(int row);
    Q_INVOKABLE void openNew();
    Q_INVOKABLE void openPay(int row);
    // The loan form's result, for the loan it was opened on or a new one.
    Q_INVOKABLE void save(const QVariantMap &result);
    Q_INVOKABLE void deleteEdited();
    // The pay form's result for the loan it was opened on.
    Q_INVOKABLE void pay(const QVariantMap &result);

    static double totalRemaining(const QList<Loan> &loans);
    static double totalMonthly(const QList<Loan> &loans);
    static QString typeLabel(const QString &type);
    // The paid share in percent, unclamped; 0 without a positive total.
    static double paidShare(const Loan &loan);
    // The start day plus the paid months in calendar months, as a day key; "—" for an unreadable start.
    static QString nextPaymentDate(const Loan &loan);
    // The twelve rows of the loan form, for the loan or a new one starting today.
    static QList<FinanceField> fields(const std::optional<Loan> &loan, const QString &today);
    static QList<FinanceField> payFields(const Loan &loan, const QString &today);
    // The payment's body: the positive amount (the loan's monthly payment when none is handed back) and
    // the day.
    static QVariantMap payBody(const QVariantMap &result, const Loan &loan, const QString &today);

Q_SIGNALS:
    void frameChanged();
    void changed();
    void errorTextChanged();
    void sheetChanged();
    void sheetRequested();
    void payChanged();
    void payRequested();

private:
    void rebuild();
    void toggle(const QString &entry);
    QString today() const;

    QPointer<FinanceRootViewModel> m_frame;
    QList<Loan> m_loans;
    QSet<QString> m_expanded;
    KeyedListModel m_rows{{"card", "row"}};
    std::optional<Loan> m_editing;
    QList<FinanceField> m_sheetFields;
    std::optional<Loan> m_paying;
    QList<FinanceField> m_payFields;
};

} // namespace lumora
