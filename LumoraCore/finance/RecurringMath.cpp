/*
 * Finds the next run of a monthly bill by comparing day keys as text. isOverdue builds on
 * nextRunDate and is false wherever that gives none.
 */
#include "finance/RecurringMath.h"

#include "util/DateUtils.h"

#include <algorithm>

namespace lumora::RecurringMath {

std::optional<QString> nextRunDate(const Recurring &bill, const QDateTime &now, const Calendar &calendar)
{
    if (!bill.active || bill.frequency != u"monthly")
        return std::nullopt;
    const QString today = DateUtils::dayKey(now, calendar);
    const QDate current = calendar.day(now);
    // A day below the 1st counts as the 1st, so that no bill ever runs on a day "00".
    const qint64 day = std::clamp<qint64>(bill.dayOfMonth, 1, 28);
    qint64 year = current.year();
    qint64 month = current.month();
    // On 15 December a bill of day 10 fails for December, the month wraps to 1 with the next year,
    // and 10 January is returned.
    for (int tried = 0; tried < 3; ++tried) {
        const QString key = QString::asprintf("%04lld-%02lld-%02lld", static_cast<long long>(year),
                                              static_cast<long long>(month), static_cast<long long>(day));
        // Text order is date order only while dayKey writes the same zero-padded form. A bill
        // whose day is today moves on to the next month.
        if (key > today)
            return key;
        if (++month > 12) {
            month = 1;
            ++year;
        }
    }
    return std::nullopt;
}

bool isOverdue(const Recurring &bill, const QDateTime &now, const Calendar &calendar)
{
    const std::optional<QString> next = nextRunDate(bill, now, calendar);
    return next && *next < DateUtils::dayKey(now, calendar);
}

QString runNote(const Recurring &bill)
{
    return bill.note.value_or(QString()) + u" (周期账)"_qs;
}

} // namespace lumora::RecurringMath
