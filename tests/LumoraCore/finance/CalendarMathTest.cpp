/*
 * Checks the month grid of a calendar, the length of months and the income and expense sums per
 * day and per month. The grid cases compare all 42 cells with QDate as an independent reference.
 * The sums run over one small shared ledger that is never changed. The two halves read month text
 * differently: the grid accepts "2026-3", the sums do not.
 */
#include "finance/CalendarMath.h"

#include <QDate>

#include <gtest/gtest.h>

using namespace lumora;

namespace {

// leading is the number of cells before the 1st and ownDays the length of the month; first and
// last are the dates of cells 0 and 41.
struct GridCase {
    const char16_t *month;
    int leading;
    const char16_t *first;
    int ownDays;
    const char16_t *last;
};

class MonthGrid : public ::testing::TestWithParam<GridCase> {};

// One month starting on each weekday, a year end either way and a leap February.
TEST_P(MonthGrid, SixContiguousWeeksFromTheSundayBefore)
{
    const GridCase c = GetParam();
    const QList<CalendarCell> cells = CalendarMath::grid(QStringView(c.month));
    // Stops the case here, because first() and last() need a list that is not empty.
    ASSERT_EQ(cells.size(), 42);
    EXPECT_EQ(cells.first().date, QStringView(c.first));
    EXPECT_EQ(cells.last().date, QStringView(c.last));
    EXPECT_EQ(QDate::fromString(cells.first().date, Qt::ISODate).dayOfWeek(), Qt::Sunday);
    for (qsizetype i = 0; i < cells.size(); ++i) {
        const QDate date = QDate::fromString(cells[i].date, Qt::ISODate);
        // An invalid date would make the day and distance checks below meaningless, so the case
        // ends with the offending text.
        ASSERT_TRUE(date.isValid()) << cells[i].date.toStdString();
        EXPECT_EQ(cells[i].day, date.day());
        if (i > 0) {
            EXPECT_EQ(QDate::fromString(cells[i - 1].date, Qt::ISODate).daysTo(date), 1);
        }
        // The month's own cells form a half-open range: with leading 6 and 31 days they are cells
        // 6 to 36, and the other 11 must be marked as foreign.
        const bool own = i >= c.leading && i < c.leading + c.ownDays;
        EXPECT_EQ(cells[i].isOtherMonth, !own) << i;
    }
}

// February 2026 starts on a Sunday, so no January day comes before it and 42 - 28 = 14 days of
// March follow. August starts on a Saturday: 6 days before, 31 of its own, 5 after.
INSTANTIATE_TEST_SUITE_P(CalendarMath, MonthGrid,
                         ::testing::Values(GridCase{u"2026-02", 0, u"2026-02-01", 28, u"2026-03-14"},
                                           GridCase{u"2026-06", 1, u"2026-05-31", 30, u"2026-07-11"},
                                           GridCase{u"2026-09", 2, u"2026-08-30", 30, u"2026-10-10"},
                                           GridCase{u"2026-04", 3, u"2026-03-29", 30, u"2026-05-09"},
                                           GridCase{u"2026-01", 4, u"2025-12-28", 31, u"2026-02-07"},
                                           GridCase{u"2026-05", 5, u"2026-04-26", 31, u"2026-06-06"},
                                           GridCase{u"2026-08", 6, u"2026-07-26", 31, u"2026-09-05"},
                                           GridCase{u"2025-12", 1, u"2025-11-30", 31, u"2026-01-10"},
                                           GridCase{u"2024-02", 4, u"2024-01-28", 29, u"2024-03-09"}));

TEST(CalendarMath, LeadingZerosOfTheMonthAreOptional)
{
    // Equal grids also mean that the dates in the cells are written with two month digits,
    // whatever the input looked like.
    EXPECT_EQ(CalendarMath::grid(u"2026-3"), CalendarMath::grid(u"2026-03"));
    EXPECT_EQ(CalendarMath::grid(u"2026-3").at(0).date, u"2026-03-01"_qs);
}

class UnreadableMonth : public ::testing::TestWithParam<const char16_t *> {};

TEST_P(UnreadableMonth, GivesAnEmptyGrid)
{
    EXPECT_TRUE(CalendarMath::grid(QStringView(GetParam())).isEmpty());
}

// A missing or extra part, a month name, a trailing space, a number too large for an int and the
// year 0 all end in an empty list.
INSTANTIATE_TEST_SUITE_P(CalendarMath, UnreadableMonth,
                         ::testing::Values(u"", u"2026", u"202603", u"2026-03-05", u"2026-Mar", u"2026-03 ", u"x-3",
                                           u"-", u"2026-99999999999", u"0-05"));

struct DaysCase {
    int year;
    int month;
    int days;
};

class DaysOfMonth : public ::testing::TestWithParam<DaysCase> {};

// Unlike the grid, numberOfDays takes month numbers outside 1 to 12 and moves them into a
// neighbouring year.
TEST_P(DaysOfMonth, CarriesMonthsOutsideTheYear)
{
    const DaysCase c = GetParam();
    EXPECT_EQ(CalendarMath::numberOfDays(c.year, c.month), c.days);
}

// Month 14 of 2027 is February 2028, a leap year, hence 29. Month 0 of 2026 is December 2025, and
// month -10 of 2025 is February 2024. 2100 is no leap year, but 2000 is, being divisible by 400.
INSTANTIATE_TEST_SUITE_P(CalendarMath, DaysOfMonth,
                         ::testing::Values(DaysCase{2026, 1, 31}, DaysCase{2026, 2, 28}, DaysCase{2024, 2, 29},
                                           DaysCase{2100, 2, 28}, DaysCase{2000, 2, 29}, DaysCase{2026, 4, 30},
                                           DaysCase{2026, 13, 31}, DaysCase{2027, 14, 29}, DaysCase{2026, 0, 31},
                                           DaysCase{2025, -10, 29}, DaysCase{0, 5, 30}));

} // namespace

namespace {

LedgerTransaction booked(const QString &date, double amount, const QString &type = u"expense"_qs)
{
    LedgerTransaction t;
    t.date = date;
    t.amount = amount;
    t.type = type;
    return t;
}

// March holds income of 100 and expenses of 30 + 12.5 + 5 + 8 = 55.5, "Income" with a capital
// being an expense. The entries of 1000 in the months on either side would stand out if they
// slipped in.
const QList<LedgerTransaction> march{booked(u"2026-03-05"_qs, 30),
                                     booked(u"2026-03-05"_qs, 100, u"income"_qs),
                                     booked(u"2026-03-05"_qs, 12.5, u"Income"_qs),
                                     booked(u"2026-03-05T10:00:00.000Z"_qs, 5),
                                     booked(u"2026-03-31"_qs, 8),
                                     booked(u"2026-04-01"_qs, 1000),
                                     booked(u"2026-02-28"_qs, 1000, u"income"_qs)};

TEST(CalendarMath, DailyStatsKeyEachMonthEntryByItsWholeDayText)
{
    // Each pair is income, then expense. The entry with a time keeps a key of its own and is not
    // added to 5 March, which has 30 + 12.5 = 42.5.
    const QHash<QString, DayStat> expected{
        {u"2026-03-05"_qs, {100, 42.5}}, {u"2026-03-05T10:00:00.000Z"_qs, {0, 5}}, {u"2026-03-31"_qs, {0, 8}}};
    EXPECT_EQ(CalendarMath::dailyStats(march, u"2026-03"), expected);
    EXPECT_TRUE(CalendarMath::dailyStats(march, u"2026-3").isEmpty());
}

TEST(CalendarMath, MonthlyTotalsSplitIncomeFromEverythingElse)
{
    EXPECT_EQ(CalendarMath::monthlyTotals(march, u"2026-03"), (MonthTotals{100, 55.5}));
    EXPECT_EQ(CalendarMath::monthlyTotals(march, u"2026-02"), (MonthTotals{1000, 0}));
    // A month text without the leading zero matches no entry and gives zero totals, not an error.
    EXPECT_EQ(CalendarMath::monthlyTotals(march, u"2026-3"), MonthTotals());
}

} // namespace
