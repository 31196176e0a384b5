/*
 * Builds the month grid of a calendar and sums ledger entries by day or by month. The grid parses
 * its month key strictly, checks that the calendar can form the month, then appends the days of
 * the previous, current and next month in order. Month overflow is worked out in 64 bits, so
 * stepping past either end of the int range cannot wrap. The sums are separate passes over the
 * entries and share no state with the grid.
 */
#include "finance/CalendarMath.h"

#include "finance/LedgerMonth.h"

#include <QDate>

#include <limits>
#include <optional>

namespace lumora::CalendarMath {

namespace {

struct YearMonth {
    int year;
    int month;
};

// Carries a month outside 1..12 into the neighbouring years; absent when the year leaves int.
std::optional<YearMonth> carried(qint64 year, qint64 month)
{
    const qint64 zeroBased = month - 1;
    qint64 yearShift = zeroBased / 12;
    qint64 monthIndex = zeroBased % 12;
    // Division truncates toward zero, so a negative remainder needs moving up by one year. Month 0
    // gives index -1 and shift 0, which become 11 and -1: December of the year before. Month 13
    // gives index 0 and shift 1 without this step.
    if (monthIndex < 0) {
        monthIndex += 12;
        --yearShift;
    }
    const qint64 y = year + yearShift;
    if (y < std::numeric_limits<int>::min() || y > std::numeric_limits<int>::max())
        return std::nullopt;
    return YearMonth{int(y), int(monthIndex + 1)};
}

// A decimal integer as a person would type it: an optional sign and ASCII digits, nothing else.
// Values beyond int are refused: no calendar month lies there.
std::optional<int> decimalInteger(QStringView text)
{
    qsizetype i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == u'+' || text[i] == u'-')) {
        negative = text[i] == u'-';
        ++i;
    }
    if (i == text.size())
        return std::nullopt;
    qint64 value = 0;
    for (; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (c < u'0' || c > u'9')
            return std::nullopt;
        const int digit = c - u'0';
        value = value * 10 + digit;
        // Checked at each digit so that a long text cannot overflow the 64-bit value. The extra 1
        // lets 2147483648 through, the magnitude of the smallest int; the test after the loop
        // refuses it when it is positive.
        if (value > qint64(std::numeric_limits<int>::max()) + 1)
            return std::nullopt;
    }
    value = negative ? -value : value;
    if (value > std::numeric_limits<int>::max())
        return std::nullopt;
    return int(value);
}

QString cellKey(qint64 year, qint64 month, int day)
{
    return QString::asprintf("%04lld-%02lld-%02d", static_cast<long long>(year), static_cast<long long>(month), day);
}

int daysIn(qint64 year, qint64 month)
{
    const std::optional<YearMonth> ym = carried(year, month);
    // A default QDate is invalid, so a month that could not be carried and one QDate rejects both
    // take the fallback of 30.
    const QDate first = ym ? QDate(ym->year, ym->month, 1) : QDate();
    return first.isValid() ? first.daysInMonth() : 30;
}

} // namespace

int numberOfDays(int year, int month)
{
    return daysIn(year, month);
}

QList<CalendarCell> grid(QStringView month)
{
    const QList<QStringView> pieces = month.split(u'-', Qt::SkipEmptyParts);
    if (pieces.size() != 2)
        return {};
    const std::optional<int> y = decimalInteger(pieces[0]);
    const std::optional<int> m = decimalInteger(pieces[1]);
    if (!y || !m)
        return {};
    const std::optional<YearMonth> first = carried(*y, *m);
    if (!first)
        return {};
    const QDate firstDay(first->year, first->month, 1);
    if (!firstDay.isValid())
        return {};
    // Qt numbers Monday 1 to Sunday 7; the grid counts Sunday as 1.
    const int weekday = firstDay.dayOfWeek() % 7 + 1;

    const qint64 prevYear = *m == 1 ? qint64(*y) - 1 : *y;
    const qint64 prevMonth = *m == 1 ? 12 : qint64(*m) - 1;
    const qint64 nextYear = *m == 12 ? qint64(*y) + 1 : *y;
    const qint64 nextMonth = *m == 12 ? 1 : qint64(*m) + 1;

    QList<CalendarCell> cells;
    cells.reserve(42);
    const int prevDays = daysIn(prevYear, prevMonth);
    // With a Sunday first, weekday is 1 and the loop starts past prevDays, adding nothing. April
    // 2026 starts on a Wednesday, weekday 4, so it runs from 31 - 2 = 29 to 31 and adds three
    // cells.
    for (int day = prevDays - (weekday - 2); day <= prevDays; ++day)
        cells.append({cellKey(prevYear, prevMonth, day), day, true});
    const int days = daysIn(*y, *m);
    for (int day = 1; day <= days; ++day)
        cells.append({cellKey(*y, *m, day), day, false});
    // The cells before this point number at most 6 + 31 = 37, so the fill stops at exactly 42,
    // which is also a whole number of weeks.
    for (int day = 1; cells.size() < 42 || cells.size() % 7 != 0; ++day)
        cells.append({cellKey(nextYear, nextMonth, day), day, true});
    return cells;
}

QHash<QString, DayStat> dailyStats(const QList<LedgerTransaction> &transactions, QStringView month)
{
    QHash<QString, DayStat> stats;
    for (const LedgerTransaction &entry : transactions) {
        if (!isInMonth(entry, month))
            continue;
        // operator[] creates a day with zero sums at its first entry; days without entries have no
        // key, so a lookup must allow for that.
        DayStat &day = stats[entry.date];
        (entry.isIncome() ? day.income : day.expense) += entry.amount;
    }
    return stats;
}

MonthTotals monthlyTotals(const QList<LedgerTransaction> &transactions, QStringView month)
{
    MonthTotals totals;
    for (const LedgerTransaction &entry : transactions) {
        if (isInMonth(entry, month))
            (entry.isIncome() ? totals.income : totals.expense) += entry.amount;
    }
    return totals;
}

} // namespace lumora::CalendarMath
