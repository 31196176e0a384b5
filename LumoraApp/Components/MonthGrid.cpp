/*
 * Builds the day cells of a month by counting on from a Monday.
 */
#include "Components/MonthGrid.h"

namespace lumora {

namespace {

// A 31-day month that starts on a Sunday needs 6 + 31 = 37 cells, more than five weeks hold.
constexpr int daysShown = 6 * 7;

} // namespace

QStringList monthGridWeekdayLabels()
{
    return {u"一"_qs, u"二"_qs, u"三"_qs, u"四"_qs, u"五"_qs, u"六"_qs, u"日"_qs};
}

QList<MonthGridDay> monthGrid(int year, int month, QDate today, QDate picked)
{
    const QDate first(year, month, 1);
    if (!first.isValid())
        return {};
    // QDate numbers Monday 1 to Sunday 7.
    const QDate start = first.addDays(1 - first.dayOfWeek());
    QList<MonthGridDay> days;
    days.reserve(daysShown);
    for (int i = 0; i < daysShown; ++i) {
        const QDate date = start.addDays(i);
        // The month number is enough, as 42 days never reach the same month of another year.
        days.append(MonthGridDay(date, date.month() == month, date == today, date == picked));
    }
    return days;
}

} // namespace lumora
