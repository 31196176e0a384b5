/*
 * Checks adding days and months, building dates from out-of-range numbers, and counting and
 * labelling days across clock changes. The first half passes a Shanghai calendar while the
 * fixtures set the device to New York, so code that read the device's zone by mistake would give
 * other instants. The second half works in New York itself, where a calendar day can last 23 or 25
 * hours. Expected instants are mostly written in UTC, which keeps them free of the rules under
 * test.
 */
#include "util/DateUtils.h"

#include "Scopes.h"

#include <gtest/gtest.h>

#include <limits>

using namespace lumora;

namespace {

// Holds its own zone and is therefore unaffected by the device zone the fixtures set.
const Calendar shanghai{QTimeZone("Asia/Shanghai")};

enum class Unit { Days, Months };

// `from` and `to` are days in Shanghai, and `clock` is the local time on both.
struct ShiftCase {
    QDate from;
    QTime clock;
    int count;
    Unit unit;
    QDate to;
};

// The calendar passed in decides, not the device's zone, which is set to another zone here.
class CalendarShift : public ::testing::TestWithParam<ShiftCase> {
protected:
    test::DeviceZoneScope zone{"America/New_York"};
};

// Months are counted first and the day is clamped afterwards: 31 August 2026 plus 18 months is
// February 2028, which ends on the 29th. Days carry without clamping: 17 December 2026 plus 400 is
// 365 days to 17 December 2027 and 35 more to 21 January 2028.
TEST_P(CalendarShift, KeepsTheClockAndCarriesIntoMonthsAndYears)
{
    const ShiftCase c = GetParam();
    const QDateTime from = shanghai.instant(c.from, c.clock);
    const QDateTime moved = c.unit == Unit::Days ? DateUtils::addDays(from, c.count, shanghai)
                                                 : DateUtils::addMonths(from, c.count, shanghai);
    EXPECT_EQ(moved, shanghai.instant(c.to, c.clock)) << DateUtils::toISO(moved).toStdString();
}

// Adding months clamps to the last day of a shorter month.
INSTANTIATE_TEST_SUITE_P(DateUtils, CalendarShift,
                         ::testing::Values(ShiftCase{{2026, 1, 31}, {10, 0}, 1, Unit::Months, {2026, 2, 28}},
                                           ShiftCase{{2028, 1, 31}, {10, 0}, 1, Unit::Months, {2028, 2, 29}},
                                           ShiftCase{{2026, 3, 31}, {0, 0}, -1, Unit::Months, {2026, 2, 28}},
                                           ShiftCase{{2026, 5, 31}, {23, 59}, 1, Unit::Months, {2026, 6, 30}},
                                           ShiftCase{{2026, 12, 15}, {23, 30}, 1, Unit::Months, {2027, 1, 15}},
                                           ShiftCase{{2026, 12, 31}, {8, 0}, 2, Unit::Months, {2027, 2, 28}},
                                           ShiftCase{{2026, 1, 15}, {0, 30}, -1, Unit::Months, {2025, 12, 15}},
                                           ShiftCase{{2026, 1, 15}, {0, 30}, -13, Unit::Months, {2024, 12, 15}},
                                           ShiftCase{{2026, 8, 31}, {12, 0}, 18, Unit::Months, {2028, 2, 29}},
                                           ShiftCase{{2026, 8, 31}, {12, 0}, 0, Unit::Months, {2026, 8, 31}},
                                           ShiftCase{{2026, 12, 31}, {23, 30}, 1, Unit::Days, {2027, 1, 1}},
                                           ShiftCase{{2026, 2, 28}, {0, 30}, 1, Unit::Days, {2026, 3, 1}},
                                           ShiftCase{{2028, 2, 28}, {0, 30}, 1, Unit::Days, {2028, 2, 29}},
                                           ShiftCase{{2026, 1, 31}, {9, 0}, 30, Unit::Days, {2026, 3, 2}},
                                           ShiftCase{{2026, 3, 1}, {9, 0}, -1, Unit::Days, {2026, 2, 28}},
                                           ShiftCase{{2026, 1, 1}, {9, 0}, -365, Unit::Days, {2025, 1, 1}},
                                           ShiftCase{{2026, 12, 17}, {9, 0}, 400, Unit::Days, {2028, 1, 21}}));

// A count too large to apply returns the start itself, so a caller cannot tell it from adding 0.
// An invalid start stays invalid.
TEST(CalendarArithmetic, ResultsThatCannotBeFormedLeaveTheDateUnchanged)
{
    const QDateTime start = shanghai.instant({2026, 12, 17}, {9, 0});
    EXPECT_EQ(DateUtils::addDays(start, std::numeric_limits<qint64>::max(), shanghai), start);
    EXPECT_EQ(DateUtils::addDays(start, std::numeric_limits<qint64>::min(), shanghai), start);
    EXPECT_FALSE(DateUtils::addDays(QDateTime(), 1, shanghai).isValid());
    EXPECT_FALSE(DateUtils::addMonths(QDateTime(), 1, shanghai).isValid());
}

// The numbers may lie outside their usual ranges; the instant is what they must roll over to.
struct LenientCase {
    int year, month, day, hour, minute;
    const char *instant; // in Shanghai, written in UTC
};

class LenientDate : public ::testing::TestWithParam<LenientCase> {
protected:
    test::DeviceZoneScope zone{"America/New_York"};
};

// The month carries into the year first, then the day counts on from that month. Month 0, day 0 of
// 2026 is December 2025 and then the day before its first, 30 November; 18:00 there is 10:00 UTC.
// A minute of -1 at midnight on 1 January gives 23:59 on 31 December, and hour 24 is the next
// midnight.
TEST_P(LenientDate, RollsOverOutOfRangeValues)
{
    const LenientCase c = GetParam();
    EXPECT_EQ(DateUtils::toISO(DateUtils::date(c.year, c.month, c.day, c.hour, c.minute, shanghai)),
              QString::fromLatin1(c.instant));
}

INSTANTIATE_TEST_SUITE_P(DateUtils, LenientDate,
                         ::testing::Values(LenientCase{2026, 12, 17, 10, 30, "2026-12-17T02:30:00.000Z"},
                                           LenientCase{2026, 13, 1, 9, 0, "2027-01-01T01:00:00.000Z"},
                                           LenientCase{2026, 25, 1, 9, 0, "2028-01-01T01:00:00.000Z"},
                                           LenientCase{2026, 2, 30, 9, 0, "2026-03-02T01:00:00.000Z"},
                                           LenientCase{2028, 2, 30, 9, 0, "2028-03-01T01:00:00.000Z"},
                                           LenientCase{2026, 0, 0, 18, 0, "2025-11-30T10:00:00.000Z"},
                                           LenientCase{2026, -1, 1, 8, 0, "2025-11-01T00:00:00.000Z"},
                                           LenientCase{2026, 12, 32, 8, 0, "2027-01-01T00:00:00.000Z"},
                                           LenientCase{2026, 12, 17, 24, 0, "2026-12-17T16:00:00.000Z"},
                                           LenientCase{2026, 1, 1, 0, -1, "2025-12-31T15:59:00.000Z"}));

TEST(CalendarArithmetic, DateIsTheCurrentTimeWhenNoDateCanBeFormed)
{
    const QDateTime before = QDateTime::currentDateTime();
    // QDate has no year 0, so no date can be formed. The clock moves during the test, so the
    // result is held between two readings of it.
    const QDateTime result = DateUtils::date(0, 1, 1, 9, 0, shanghai);
    EXPECT_GE(result, before);
    EXPECT_LE(result, QDateTime::currentDateTime());
    // Here the month is too far out of range to carry into a year.
    EXPECT_GE(DateUtils::date(2026, std::numeric_limits<int>::min(), 1, 9, 0, shanghai), before);
}

// Across New York's daylight-saving changes (8 March and 1 November 2026).
class AcrossDaylightSaving : public ::testing::Test {
protected:
    // Must stay declared before `newYork`: members are initialised in this order, and
    // currentCalendar() has to see the zone already set.
    test::DeviceZoneScope zone{"America/New_York"};
    Calendar newYork = DateUtils::currentCalendar();

    // Dereferences without a check, so it may only be given text that parseISO can read.
    QDateTime at(const char *utc) const { return *DateUtils::parseISO(QString::fromLatin1(utc)); }
    QString iso(const QDateTime &instant) const { return DateUtils::toISO(instant); }
};

TEST_F(AcrossDaylightSaving, AddingDaysKeepsTheLocalClockTime)
{
    // 10:00 EST plus one day is 10:00 EDT, 23 hours later.
    EXPECT_EQ(iso(DateUtils::addDays(at("2026-03-07T15:00:00Z"), 1)), u"2026-03-08T14:00:00.000Z"_qs);
    // The way back also keeps 10:00 on the clock.
    EXPECT_EQ(iso(DateUtils::addDays(at("2026-03-08T14:00:00Z"), -1)), u"2026-03-07T15:00:00.000Z"_qs);
    // 10:00 EDT to 10:00 EST spans 25 hours, the opposite of the spring case.
    EXPECT_EQ(iso(DateUtils::addDays(at("2026-10-31T14:00:00Z"), 1)), u"2026-11-01T15:00:00.000Z"_qs);
    // Landing in the spring gap gives the first time after it; in the autumn's repeated hour, the
    // earlier instant.
    EXPECT_EQ(iso(DateUtils::addDays(at("2026-03-07T07:30:00Z"), 1)), u"2026-03-08T07:00:00.000Z"_qs);
    EXPECT_EQ(iso(DateUtils::addDays(at("2026-10-31T05:30:00Z"), 1)), u"2026-11-01T05:30:00.000Z"_qs);
    // Months follow the same rule as days: 02:30 on 8 March is skipped, so the result is 03:00
    // EDT.
    EXPECT_EQ(iso(DateUtils::addMonths(at("2026-02-08T07:30:00Z"), 1)), u"2026-03-08T07:00:00.000Z"_qs);
    // Adding nothing keeps even the later of two equal clock readings.
    EXPECT_EQ(iso(DateUtils::addDays(at("2026-11-01T06:30:00Z"), 0)), u"2026-11-01T06:30:00.000Z"_qs);
    // Starts from the second 01:30 of 1 November, already EST, so the next day's 01:30 is exactly
    // 24 hours later.
    EXPECT_EQ(iso(DateUtils::addDays(at("2026-11-01T06:30:00Z"), 1)), u"2026-11-02T06:30:00.000Z"_qs);
}

// The skipped 02:30 and the real 03:00 give the same instant, so the clock time asked for cannot
// be read back from the result. The repeated 01:30 is taken as EDT, while 02:00 occurs only once,
// in EST.
TEST_F(AcrossDaylightSaving, DateBuildsSkippedAndRepeatedClockTimes)
{
    EXPECT_EQ(iso(DateUtils::date(2026, 3, 8, 2, 30, newYork)), u"2026-03-08T07:00:00.000Z"_qs);
    EXPECT_EQ(iso(DateUtils::date(2026, 3, 8, 3, 0, newYork)), u"2026-03-08T07:00:00.000Z"_qs);
    EXPECT_EQ(iso(DateUtils::date(2026, 11, 1, 1, 30, newYork)), u"2026-11-01T05:30:00.000Z"_qs);
    EXPECT_EQ(iso(DateUtils::date(2026, 11, 1, 2, 0, newYork)), u"2026-11-01T07:00:00.000Z"_qs);
}

TEST_F(AcrossDaylightSaving, DaysAreCalendarDaysNotSpansOf24Hours)
{
    const QDateTime now = at("2026-03-07T17:00:00Z");                    // 12:00 EST on the day before the change
    // Only 35.5 hours after `now`, yet two midnights have passed, so it is two days.
    EXPECT_EQ(DateUtils::daysUntil(u"2026-03-09T04:30:00Z"_qs, now), 2); // 00:30 EDT on the 9th
    EXPECT_EQ(DateUtils::daysUntil(u"2026-03-09T03:59:00Z"_qs, now), 1); // 23:59 EDT on the 8th
    EXPECT_EQ(DateUtils::fmtDateShort(u"2026-03-09T03:59:00Z"_qs, now), u"明天"_qs);
    const QDateTime lateOnTheLongDay = at("2026-11-02T04:30:00Z"); // 23:30 EST on 1 November
    // The two moments are exactly 24 hours apart but share 1 November, which lasts 25 hours.
    EXPECT_EQ(DateUtils::fmtDateShort(u"2026-11-01T04:30:00Z"_qs, lateOnTheLongDay), u"今天"_qs); // 00:30 EDT
    // 48 hours back, but only one calendar day.
    EXPECT_EQ(DateUtils::daysUntil(u"2026-10-31T04:30:00Z"_qs, lateOnTheLongDay), -1);
}

TEST_F(AcrossDaylightSaving, LabelsShowTheLocalClockOfEitherOffset)
{
    EXPECT_EQ(DateUtils::fmtDate(u"2026-11-01T05:30:00Z"_qs), u"11/1 01:30"_qs);
    // An hour after the instant above, with the same label: the text does not show which 01:30 is
    // meant.
    EXPECT_EQ(DateUtils::fmtDate(u"2026-11-01T06:30:00Z"_qs), u"11/1 01:30"_qs);
    EXPECT_EQ(DateUtils::fmtDate(u"2026-03-08T07:00:00Z"_qs), u"3/8 03:00"_qs);
    // Midnight on 8 March is still EST, so the day begins at 05:00 UTC; the clocks change two
    // hours later.
    EXPECT_EQ(DateUtils::dayKey(at("2026-03-08T04:59:59Z")), u"2026-03-07"_qs);
    EXPECT_EQ(DateUtils::dayKey(at("2026-03-08T05:00:00Z")), u"2026-03-08"_qs);
}

} // namespace
