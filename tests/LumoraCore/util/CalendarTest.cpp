/*
 * Checks how a calendar bound to one time zone turns a day and clock time into an instant, and an
 * instant back into day, clock time and weekday. The main table concentrates on days when clocks
 * change, where a local time may not exist or may occur twice. Each calendar here gets its zone
 * explicitly, so the device's zone plays no part.
 */
#include "util/Calendar.h"

#include "util/DateUtils.h"

#include <gtest/gtest.h>

using namespace lumora;

namespace {

// A local time in the named zone and the instant it must give.
struct LocalClockCase {
    const char *zone;
    QDate day;
    QTime clock;
    const char *instant; // UTC, as DateUtils::toISO writes it
};

class LocalClockToInstant : public ::testing::TestWithParam<LocalClockCase> {};

TEST_P(LocalClockToInstant, FollowsTheZonesDaylightSavingRules)
{
    const LocalClockCase c = GetParam();
    const Calendar calendar{QTimeZone(c.zone)};
    // Stops here if the system does not know the zone, as the comparison below would then say
    // nothing about the rules.
    ASSERT_TRUE(calendar.timeZone().isValid());
    EXPECT_EQ(DateUtils::toISO(calendar.instant(c.day, c.clock)), QString::fromLatin1(c.instant));
}

// A skipped time gives the first instant after the gap: 02:00, 02:30 and 02:59:59.999 all become
// 07:00 UTC, which is 03:00 EDT. A repeated time gives its first occurrence, so 01:30 on 1
// November is 05:30 UTC and not 06:30. From 01:59:59 to 02:00 the result therefore jumps by an
// hour and a second.
INSTANTIATE_TEST_SUITE_P(
    Calendar, LocalClockToInstant,
    ::testing::Values(LocalClockCase{"Asia/Shanghai", {2026, 12, 17}, {10, 30}, "2026-12-17T02:30:00.000Z"},
                      LocalClockCase{"Asia/Shanghai", {2026, 12, 17}, {0, 0}, "2026-12-16T16:00:00.000Z"},
                      LocalClockCase{"Asia/Shanghai", {2026, 12, 17}, {23, 59, 59, 999}, "2026-12-17T15:59:59.999Z"},
                      // New York springs forward at 02:00 on 8 March 2026: 02:00 to 02:59 do not exist.
                      LocalClockCase{"America/New_York", {2026, 3, 8}, {1, 59}, "2026-03-08T06:59:00.000Z"},
                      LocalClockCase{"America/New_York", {2026, 3, 8}, {2, 0}, "2026-03-08T07:00:00.000Z"},
                      LocalClockCase{"America/New_York", {2026, 3, 8}, {2, 30}, "2026-03-08T07:00:00.000Z"},
                      LocalClockCase{"America/New_York", {2026, 3, 8}, {2, 59, 59, 999}, "2026-03-08T07:00:00.000Z"},
                      LocalClockCase{"America/New_York", {2026, 3, 8}, {3, 0}, "2026-03-08T07:00:00.000Z"},
                      LocalClockCase{"America/New_York", {2026, 3, 8}, {3, 30}, "2026-03-08T07:30:00.000Z"},
                      // It falls back at 02:00 on 1 November 2026: 01:00 to 01:59 happen twice, EDT then EST.
                      LocalClockCase{"America/New_York", {2026, 11, 1}, {0, 59}, "2026-11-01T04:59:00.000Z"},
                      LocalClockCase{"America/New_York", {2026, 11, 1}, {1, 0}, "2026-11-01T05:00:00.000Z"},
                      LocalClockCase{"America/New_York", {2026, 11, 1}, {1, 30}, "2026-11-01T05:30:00.000Z"},
                      LocalClockCase{"America/New_York", {2026, 11, 1}, {1, 59, 59}, "2026-11-01T05:59:59.000Z"},
                      LocalClockCase{"America/New_York", {2026, 11, 1}, {2, 0}, "2026-11-01T07:00:00.000Z"},
                      LocalClockCase{"America/New_York", {2026, 12, 17}, {10, 30}, "2026-12-17T15:30:00.000Z"},
                      // Santiago springs forward at midnight: 6 September 2026 begins at 01:00.
                      LocalClockCase{"America/Santiago", {2026, 9, 6}, {0, 0}, "2026-09-06T04:00:00.000Z"},
                      LocalClockCase{"America/Santiago", {2026, 9, 6}, {0, 45}, "2026-09-06T04:00:00.000Z"},
                      LocalClockCase{"America/Santiago", {2026, 9, 6}, {1, 0}, "2026-09-06T04:00:00.000Z"}));

TEST(Calendar, StartOfDayIsTheFirstExistingInstantOfTheDay)
{
    const Calendar santiago{QTimeZone("America/Santiago")};
    // This day has no 00:00. Its first instant reads 01:00 on the local clock, and the millisecond
    // before it still belongs to 5 September.
    const QDateTime start = santiago.startOfDay(QDate(2026, 9, 6));
    EXPECT_EQ(DateUtils::toISO(start), u"2026-09-06T04:00:00.000Z"_qs);
    EXPECT_EQ(santiago.day(start), QDate(2026, 9, 6));
    EXPECT_EQ(santiago.clockTime(start), QTime(1, 0));
    EXPECT_EQ(santiago.day(start.addMSecs(-1)), QDate(2026, 9, 5));
}

// Weekdays run from 0 for Sunday to 6 for Saturday, unlike QDate::dayOfWeek, which gives 1 for
// Monday to 7 for Sunday.
TEST(Calendar, ReadsDayClockAndWeekdayInItsOwnZone)
{
    // 2026-12-20 16:30 UTC is Monday 00:30 in Shanghai and Sunday 11:30 in New York.
    const QDateTime instant(QDate(2026, 12, 20), QTime(16, 30), Qt::UTC);
    const Calendar shanghai{QTimeZone("Asia/Shanghai")};
    const Calendar newYork{QTimeZone("America/New_York")};
    EXPECT_EQ(shanghai.day(instant), QDate(2026, 12, 21));
    EXPECT_EQ(shanghai.clockTime(instant), QTime(0, 30));
    EXPECT_EQ(shanghai.weekday(instant), 1);
    EXPECT_EQ(newYork.day(instant), QDate(2026, 12, 20));
    EXPECT_EQ(newYork.clockTime(instant), QTime(11, 30));
    EXPECT_EQ(newYork.weekday(instant), 0);
    // 04:00 UTC is still 23:00 on Saturday the 19th in New York.
    EXPECT_EQ(newYork.weekday(QDateTime(QDate(2026, 12, 20), QTime(4, 0), Qt::UTC)), 6);
}

// A day or clock time that does not exist, such as 30 February or 24:00, is not rolled over here;
// DateUtils::date does that.
TEST(Calendar, InvalidInputsGiveInvalidResults)
{
    const Calendar shanghai{QTimeZone("Asia/Shanghai")};
    EXPECT_FALSE(shanghai.instant(QDate(2026, 2, 30), QTime(9, 0)).isValid());
    EXPECT_FALSE(shanghai.instant(QDate(2026, 2, 1), QTime(24, 0)).isValid());
    EXPECT_FALSE(shanghai.day(QDateTime()).isValid());
}

} // namespace
