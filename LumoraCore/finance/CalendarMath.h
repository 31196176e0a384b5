#pragma once

#include "model/LedgerRecords.h"

#include <QHash>
#include <QList>
#include <QString>

namespace lumora {

// One cell of a month grid. `date` ("yyyy-MM-dd") is also the cell's identity.
struct CalendarCell {
    QString date;
    int day = 0;
    bool isOtherMonth = false;

    bool operator==(const CalendarCell &) const = default;
};

// The sums of one day: income entries, and every other entry as spending.
struct DayStat {
    double income = 0;
    double expense = 0;

    bool operator==(const DayStat &) const = default;
};

struct MonthTotals {
    double income = 0;
    double expense = 0;

    bool operator==(const MonthTotals &) const = default;
};

namespace CalendarMath {

// Six weeks of the Gregorian calendar starting on a Sunday: the tail of the month before, the month
// itself and the head of the month after. `month` is a month key such as "2026-03" (leading zeros
// optional); a text that is not a year and a month, or a year the calendar cannot hold (such as 0),
// gives an empty grid.
QList<CalendarCell> grid(QStringView month);

// Month 13 is January of the next year, month 0 December of the year before; 30 when the calendar
// cannot form the month.
int numberOfDays(int year, int month);

// Sums of the month's entries, keyed by each entry's whole day text.
QHash<QString, DayStat> dailyStats(const QList<LedgerTransaction> &transactions, QStringView month);

MonthTotals monthlyTotals(const QList<LedgerTransaction> &transactions, QStringView month);

} // namespace CalendarMath
} // namespace lumora
