#pragma once

#include "finance/FinanceRecords.h"
#include "util/Calendar.h"

#include <QDateTime>
#include <QString>

#include <optional>

namespace lumora::RecurringMath {

// The day key of a monthly bill's next run: its day of the month (the 1st to the 28th) in the first of
// this month and the next two that lies strictly after today. None for a bill that is switched off
// or does not repeat monthly, so a bill never falls due today or in the past.
std::optional<QString> nextRunDate(const Recurring &bill, const QDateTime &now, const Calendar &calendar);

// Whether the next run lies before today. Since a next run always lies after today, this is false
// for every bill.
bool isOverdue(const Recurring &bill, const QDateTime &now, const Calendar &calendar);

// The note of the ledger entry a run books: the bill's note followed by " (周期账)".
QString runNote(const Recurring &bill);

} // namespace lumora::RecurringMath
