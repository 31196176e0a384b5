/*
 * Shows the store's loans as cards with their repayment schedules and carries the edit, create,
 * delete and pay forms back to the store. Each loansChanged signal leads to rebuild(), which
 * copies the loans and makes all cards again; row numbers from the view refer to that copy. The
 * open schedules are remembered by loan id and so survive a rebuild. Opening a form keeps a copy
 * of its loan, which save(), deleteEdited() or pay() later uses as the target.
 */
#include "FinanceLoansViewModel.h"

#include "FinanceFlowKeys.h"
#include "FinanceNumberText.h"
#include "util/DateUtils.h"
#include "util/MoneyFormatter.h"

#include <QCoroTask>

#include <cmath>

namespace lumora {

namespace {

const auto loansPath = u"/api/finance/loans"_qs;
// A longer schedule shows this many rows until the whole of it is asked for.
constexpr qsizetype shortScheduleRows = 12;

QString yuanShort(double amount)
{
    return u"¥"_qs + MoneyFormatter::shortForm(amount);
}

} // namespace

// Being paid goes before being last: a final instalment that is already paid reads "已还", not "末期".
FinanceLoanScheduleRowContent::FinanceLoanScheduleRowContent(const LoanScheduleRow &row)
    : index(QString::number(row.index)), principal(MoneyFormatter::shortForm(row.principal)),
      interest(MoneyFormatter::shortForm(row.interest)), total(MoneyFormatter::shortForm(row.total)),
      balanceAfter(MoneyFormatter::shortForm(row.balanceAfter)), status(row.isPaid   ? u"已还"_qs
                                                                        : row.isLast ? u"末期"_qs
                                                                                     : u"待还"_qs),
      isPaid(row.isPaid)
{
}

// The set holds a loan's id while its schedule is open, and the id with "-all" while the whole
// schedule is wanted.
FinanceLoanCardContent::FinanceLoanCardContent(const Loan &loan, const QSet<QString> &shown)
    : badge(loan.icon.value_or(u"🏦"_qs), u"#7B96B5"_qs), name(loan.name)
{
    const LoanSummary summary = LoanMath::loanSummary(loan);
    const double share = FinanceLoansViewModel::paidShare(loan);
    description = FinanceLoansViewModel::typeLabel(loan.type) + u" · " + QString::asprintf("%.2f", loan.interestRate) +
                  u"% 年化 · " + summary.label;
    remainingText = yuanShort(loan.remainingAmount);
    totalText = u"剩余本金 / 原 "_qs + yuanShort(loan.totalAmount);
    bar = FinanceBarContent(share, BudgetUsage::Level::ok);
    paidText = QString::number(loan.paidMonths) + u" / " + QString::number(loan.totalMonths) + u" 期";
    progressText = QString::asprintf("%.1f%%", share);
    // Differing first and last payments are both shown in short form; a single steady payment has
    // room for the full amount.
    if (summary.firstMonth != summary.lastMonth) {
        paymentLabel = u"首/末月供"_qs;
        paymentText = yuanShort(summary.firstMonth) + u" / " + yuanShort(summary.lastMonth);
    } else {
        paymentLabel = u"月供"_qs;
        paymentText = u"¥"_qs + MoneyFormatter::money(summary.firstMonth);
    }
    interestText = yuanShort(summary.totalInterest);
    nextPaymentText = u"下次还款："_qs + FinanceLoansViewModel::nextPaymentDate(loan);

    const LoanSchedule schedule = LoanMath::loanSchedule(loan);
    // The schedule may leave out months, which still count towards the term: 600 rows and 40
    // omitted months make 640.
    const qint64 term = schedule.rows.size() + schedule.omittedMonths;
    lengthText = term > 0 ? QString::number(term) + u" 期" : QString();
    isExpanded = shown.contains(loan.id);
    // A closed card ends here, leaving its schedule rows, "show all" text and cap text at their
    // defaults.
    if (!isExpanded)
        return;
    const bool showsAll = shown.contains(loan.id + u"-all");
    if (term > shortScheduleRows)
        showAllText = showsAll ? u"收起"_qs : u"查看全部 "_qs + QString::number(term) + u" 期";
    // Of 30 rows, 12 are listed at first and 30 when all are wanted; a schedule of 8 rows is
    // listed whole either way.
    const qsizetype listed =
        showsAll || schedule.rows.size() <= shortScheduleRows ? schedule.rows.size() : shortScheduleRows;
    scheduleRows.reserve(listed);
    for (qsizetype i = 0; i < listed; ++i)
        scheduleRows.append(FinanceLoanScheduleRowContent(schedule.rows.at(i)));
    // The note on left-out months appears only once all available rows are listed; before that the
    // "show all" text gives the full term.
    if (schedule.isCapped() && listed == schedule.rows.size())
        capText = u"仅列出前 "_qs + QString::number(schedule.rows.size()) + u" 期";
}

FinanceLoansViewModel::FinanceLoansViewModel(QObject *parent) : QObject(parent)
{
}

void FinanceLoansViewModel::setFrame(FinanceRootViewModel *frame)
{
    if (frame == m_frame)
        return;
    // Without this the former store would go on triggering rebuilds here.
    if (m_frame)
        disconnect(&m_frame->store(), nullptr, this, nullptr);
    m_frame = frame;
    if (frame) {
        connect(&frame->store(), &FinanceStore::loansChanged, this, &FinanceLoansViewModel::rebuild);
        connect(&frame->store(), &FinanceStore::errorMessageChanged, this, &FinanceLoansViewModel::errorTextChanged);
    }
    // The cards are made before the signals, so a listener finds the new frame's loans.
    rebuild();
    Q_EMIT frameChanged();
    Q_EMIT errorTextChanged();
}

void FinanceLoansViewModel::rebuild()
{
    // The rows, the totals and the row numbers all rest on this one copy, so they agree until the
    // next rebuild.
    m_loans = m_frame ? m_frame->store().loans() : QList<Loan>();
    QList<KeyedListModel::Row> rows;
    rows.reserve(m_loans.size());
    FinanceRowKeys keys;
    for (qsizetype i = 0; i < m_loans.size(); ++i) {
        const Loan &loan = m_loans.at(i);
        // Loans with equal ids still get different keys. The number beside the card is the row
        // that the toggle and open calls expect.
        rows.append({keys.next(loan.id), {QVariant::fromValue(FinanceLoanCardContent(loan, m_expanded)), int(i)}});
    }
    m_rows.setRows(std::move(rows));
    Q_EMIT changed();
}

QString FinanceLoansViewModel::remainingTotalText() const
{
    return yuanShort(totalRemaining(m_loans));
}

QString FinanceLoansViewModel::monthlyTotalText() const
{
    return yuanShort(totalMonthly(m_loans));
}

QString FinanceLoansViewModel::errorText() const
{
    return m_frame ? m_frame->store().errorMessageText() : QString();
}

QString FinanceLoansViewModel::payTitle() const
{
    // Before a loan has been picked for payment the quotes stay empty.
    return u"为「"_qs + (m_paying ? m_paying->name : QString()) + u"」还款";
}

double FinanceLoansViewModel::totalRemaining(const QList<Loan> &loans)
{
    double sum = 0;
    for (const Loan &loan : loans)
        sum += loan.remainingAmount;
    return sum;
}

double FinanceLoansViewModel::totalMonthly(const QList<Loan> &loans)
{
    double sum = 0;
    for (const Loan &loan : loans)
        sum += loan.monthlyPayment;
    return sum;
}

QString FinanceLoansViewModel::typeLabel(const QString &type)
{
    if (type == u"mortgage")
        return u"房贷"_qs;
    if (type == u"consumer")
        return u"消费贷"_qs;
    // Also covers a type unknown here, so the card still has a label.
    return u"其他"_qs;
}

// A percentage: 75000 remaining of 100000 gives 25. A total of 0 or less gives 0, which avoids
// dividing by zero. A remaining amount above the total makes the share negative.
double FinanceLoansViewModel::paidShare(const Loan &loan)
{
    return loan.totalAmount > 0 ? (loan.totalAmount - loan.remainingAmount) / loan.totalAmount * 100 : 0;
}

QString FinanceLoansViewModel::nextPaymentDate(const Loan &loan)
{
    // A start date that cannot be read gives a dash in place of a day.
    const std::optional<QDateTime> start = DateUtils::parseDay(loan.startDate);
    if (!start)
        return u"—"_qs;
    // A count of months no calendar can add keeps the start day.
    const bool addable = loan.paidMonths >= 0 && loan.paidMonths <= 12 * 100000;
    // The range also makes the cast to int lossless, as the 64-bit count is at most 1200000 here.
    // A loan begun on 2024-01-15 with 3 months paid gives 2024-04-15.
    const QDateTime day = addable ? DateUtils::addMonths(*start, int(loan.paidMonths)) : *start;
    return DateUtils::dayKey(day);
}

// Without a loan the form starts as a consumer loan with equal payments, beginning today. A stored
// loan fills in its own values instead.
QList<FinanceField> FinanceLoansViewModel::fields(const std::optional<Loan> &loan, const QString &today)
{
    const QList<FinanceOption> types = {
        {u"mortgage"_qs, u"房贷"_qs}, {u"consumer"_qs, u"消费贷"_qs}, {u"other"_qs, u"其他"_qs}};
    const QList<FinanceOption> methods = {{u"equal-payment"_qs, u"等额本息（每月固定）"_qs},
                                          {u"equal-principal"_qs, u"等额本金（本金固定）"_qs},
                                          {u"interest-first"_qs, u"先息后本"_qs}};
    // The member pointer lets one helper serve all amounts. For a new loan it gives an empty text,
    // so the field starts blank and not at 0.
    const auto number = [&](double Loan::*member) {
        return loan ? FinanceNumberText::formText((*loan).*member) : QString();
    };
    const auto months = [&](qint64 Loan::*member) { return loan ? QString::number((*loan).*member) : QString(); };
    return {
        {u"name"_qs, u"贷款名"_qs, FinanceFieldKind::Text, loan ? loan->name : QString()},
        {u"type"_qs, u"类型"_qs, FinanceFieldKind::Select, loan ? loan->type : u"consumer"_qs, types},
        {u"repaymentType"_qs, u"还款方式"_qs, FinanceFieldKind::Select,
         loan ? loan->repaymentType : u"equal-payment"_qs, methods},
        {u"icon"_qs, u"图标"_qs, FinanceFieldKind::Text, loan ? loan->icon.value_or(u"🏦"_qs) : u"🏦"_qs},
        {u"totalAmount"_qs, u"原总额"_qs, FinanceFieldKind::Number, number(&Loan::totalAmount)},
        {u"remainingAmount"_qs, u"剩余"_qs, FinanceFieldKind::Number, number(&Loan::remainingAmount)},
        {u"monthlyPayment"_qs, u"月供（参考）"_qs, FinanceFieldKind::Number, number(&Loan::monthlyPayment)},
        {u"interestRate"_qs, u"年化利率 %"_qs, FinanceFieldKind::Number, number(&Loan::interestRate)},
        {u"startDate"_qs, u"起贷日"_qs, FinanceFieldKind::Date, loan ? loan->startDate : today},
        {u"totalMonths"_qs, u"总期数"_qs, FinanceFieldKind::Number, months(&Loan::totalMonths)},
        {u"paidMonths"_qs, u"已还期数"_qs, FinanceFieldKind::Number, months(&Loan::paidMonths)},
        {u"note"_qs, u"备注"_qs, FinanceFieldKind::Textarea, loan ? loan->note.value_or(QString()) : QString()},
    };
}

// payBody() looks the answers up by these two names, so they must change together.
QList<FinanceField> FinanceLoansViewModel::payFields(const Loan &loan, const QString &today)
{
    return {
        {u"amount"_qs, u"本次还款"_qs, FinanceFieldKind::Number, FinanceNumberText::formText(loan.monthlyPayment)},
        {u"date"_qs, u"还款日"_qs, FinanceFieldKind::Date, today},
    };
}

QVariantMap FinanceLoansViewModel::payBody(const QVariantMap &result, const Loan &loan, const QString &today)
{
    const QVariant amount = result.value(u"amount"_qs);
    const QVariant date = result.value(u"date"_qs);
    // Only a value held as a double counts as an amount: the text "500" falls back to the monthly
    // payment, while -500 becomes 500. For the date any text is taken, an empty one included; only
    // another type gives today.
    return {{u"amount"_qs, std::abs(amount.typeId() == QMetaType::Double ? amount.toDouble() : loan.monthlyPayment)},
            {u"date"_qs, date.typeId() == QMetaType::QString ? date.toString() : today}};
}

void FinanceLoansViewModel::toggle(const QString &entry)
{
    // remove() tells whether the entry was there, so one call both closes an open entry and
    // detects a closed one. Closing a schedule leaves its "-all" entry, so it reopens at full
    // length.
    if (!m_expanded.remove(entry))
        m_expanded.insert(entry);
    rebuild();
}

void FinanceLoansViewModel::toggleSchedule(int row)
{
    if (row >= 0 && row < m_loans.size())
        toggle(m_loans.at(row).id);
}

void FinanceLoansViewModel::toggleWholeSchedule(int row)
{
    // The suffix must match the one the card's constructor looks for.
    if (row >= 0 && row < m_loans.size())
        toggle(m_loans.at(row).id + u"-all");
}

QString FinanceLoansViewModel::today() const
{
    AppState *state = m_frame ? m_frame->appState() : nullptr;
    // The app state's clock decides what today is; the system time serves only when there is no
    // state.
    return DateUtils::todayKey(state ? state->clock().now() : QDateTime::currentDateTime());
}

void FinanceLoansViewModel::openEdit(int row)
{
    if (row < 0 || row >= m_loans.size())
        return;
    // A copy, so the form keeps its loan even if a rebuild reorders or drops the rows while it is
    // open.
    m_editing = m_loans.at(row);
    m_sheetFields = fields(m_editing, today());
    Q_EMIT sheetChanged();
    Q_EMIT sheetRequested();
}

void FinanceLoansViewModel::openNew()
{
    // Having no loan under edit is what makes save() create one, so a loan left from an earlier
    // edit must be cleared.
    m_editing.reset();
    m_sheetFields = fields(std::nullopt, today());
    Q_EMIT sheetChanged();
    Q_EMIT sheetRequested();
}

void FinanceLoansViewModel::openPay(int row)
{
    if (row < 0 || row >= m_loans.size())
        return;
    m_paying = m_loans.at(row);
    // The fields are ready before the signals, so the form opens with this loan's values.
    m_payFields = payFields(*m_paying, today());
    Q_EMIT payChanged();
    Q_EMIT payRequested();
}

// The form's answers are passed on as they come. The cards are not touched here; they follow when
// the store reports changed loans.
void FinanceLoansViewModel::save(const QVariantMap &result)
{
    if (!m_frame)
        return;
    if (m_editing)
        m_frame->store().put(loansPath + u'/' + m_editing->id, result);
    else
        m_frame->store().createLoan(result);
}

void FinanceLoansViewModel::deleteEdited()
{
    // A form for a new loan has no stored record, so nothing is removed.
    if (m_frame && m_editing)
        m_frame->store().remove(loansPath + u'/' + m_editing->id);
}

void FinanceLoansViewModel::pay(const QVariantMap &result)
{
    if (!m_frame || !m_paying)
        return;
    // Amount and date pass through payBody() first, so missing answers are filled in from the loan
    // kept by openPay() and the current day.
    const QVariantMap body = payBody(result, *m_paying, today());
    m_frame->store().payLoan(m_paying->id, body.value(u"amount"_qs).toDouble(), body.value(u"date"_qs).toString());
}

} // namespace lumora
