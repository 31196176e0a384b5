/*
 * Holds the bill and the day chosen in the run sheet and derives the preview line from both. A
 * change of either one signals the preview as well, since it is computed on reading and not
 * stored.
 */
#include "FinanceRecurringRunSheetModel.h"

#include "finance/RecurringMath.h"
#include "util/DateUtils.h"

namespace lumora {

FinanceRecurringRunSheetModel::FinanceRecurringRunSheetModel(QObject *parent) : QObject(parent)
{
}

void FinanceRecurringRunSheetModel::setAppState(AppState *state)
{
    if (state == m_appState)
        return;
    m_appState = state;
    // A newly attached state resets the day to its clock's today; detaching leaves the chosen day
    // alone.
    if (state)
        setDate(DateUtils::currentCalendar().day(state->clock().now()));
    Q_EMIT appStateChanged();
}

void FinanceRecurringRunSheetModel::setBill(const FinanceRunBill &bill)
{
    if (bill == m_bill)
        return;
    m_bill = bill;
    Q_EMIT billChanged();
    Q_EMIT previewChanged();
}

void FinanceRecurringRunSheetModel::setDate(QDate date)
{
    // A value that is no date arrives here as an invalid QDate and leaves the last good day in
    // place.
    if (!date.isValid() || date == m_date)
        return;
    m_date = date;
    Q_EMIT dateChanged();
    Q_EMIT previewChanged();
}

QString FinanceRecurringRunSheetModel::dayKey() const
{
    return QString::asprintf("%04d-%02d-%02d", m_date.year(), m_date.month(), m_date.day());
}

QString FinanceRecurringRunSheetModel::previewText(const Recurring &bill, const QString &dayKey)
{
    return u"将生成一条流水："_qs + dayKey + u" · " + RecurringMath::runNote(bill);
}

} // namespace lumora
