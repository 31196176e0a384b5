#include "tasks/QuickEntryParser.h"

#include <gtest/gtest.h>

using namespace lumora;

namespace {

// A local date and time in the zone of the case.
struct Local {
    int year, month, day, hour, minute;
};

constexpr Local thursdayMorning{2026, 12, 17, 10, 30};

struct DateCase {
    const char *zone;
    Local now;
    QString input;
    std::optional<Local> when; // local time in the same zone
    QString title;
};

QDateTime at(const Local &local, const QTimeZone &zone)
{
    return QDateTime(QDate(local.year, local.month, local.day), QTime(local.hour, local.minute), zone);
}

class QuickEntryDates : public ::testing::TestWithParam<DateCase> {};

} // namespace

TEST_P(QuickEntryDates, LineGivesItsPlannedTime)
{
    const DateCase &c = GetParam();
    const QTimeZone zone(c.zone);
    ASSERT_TRUE(zone.isValid());
    const QuickEntryResult result = QuickEntryParser::parse(c.input, at(c.now, zone), Calendar(zone));
    EXPECT_EQ(result.title, c.title);
    ASSERT_EQ(result.when.has_value(), c.when.has_value());
    if (c.when) {
        EXPECT_EQ(result.when->toTimeZone(zone), at(*c.when, zone)) << result.when->toString(Qt::ISODate).toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Shanghai, QuickEntryDates,
    ::testing::Values(
        // An at-date keeps this year while its 18:00 is ahead, else takes next year's.
        DateCase{"Asia/Shanghai", thursdayMorning, u"@12/17 x"_qs, Local{2026, 12, 17, 18, 0}, u"x"_qs},
        DateCase{"Asia/Shanghai", {2026, 12, 17, 19, 0}, u"@12/17 x"_qs, Local{2027, 12, 17, 18, 0}, u"x"_qs},
        // Out-of-range numbers roll over in the calendar: full-width digits read as 0, so month 0 day 0
        // is 30 November, and next year's retry stands although it has passed too.
        DateCase{"Asia/Shanghai", thursdayMorning, u"@１２/２５"_qs, Local{2026, 11, 30, 18, 0}, u""_qs},
        DateCase{"Asia/Shanghai", thursdayMorning, u"@13/1 x"_qs, Local{2027, 1, 1, 18, 0}, u"x"_qs},
        // Month and day: out of range is no date; the day only has to be up to 31.
        DateCase{"Asia/Shanghai", thursdayMorning, u"13月1日 x"_qs, std::nullopt, u"13月1日 x"_qs},
        DateCase{"Asia/Shanghai", thursdayMorning, u"0/5 x"_qs, std::nullopt, u"0/5 x"_qs},
        DateCase{"Asia/Shanghai", thursdayMorning, u"2月30日 x"_qs, Local{2027, 3, 2, 9, 0}, u"x"_qs},
        DateCase{"Asia/Shanghai", thursdayMorning, u"12/17 x"_qs, Local{2026, 12, 17, 9, 0}, u"x"_qs},
        DateCase{"Asia/Shanghai", thursdayMorning, u"12月16号 x"_qs, Local{2027, 12, 16, 9, 0}, u"x"_qs},
        DateCase{"Asia/Shanghai", thursdayMorning, u"9月24日 下午3点"_qs, Local{2027, 9, 24, 15, 0}, u""_qs},
        // The evening rule cuts the first evening word, not necessarily the one it found.
        DateCase{"Asia/Shanghai", thursdayMorning, u"看今晚的比赛 晚上"_qs, Local{2026, 12, 17, 20, 0},
                 u"看的比赛 晚上"_qs},
        DateCase{"Asia/Shanghai", thursdayMorning, u"晚上12点"_qs, Local{2026, 12, 17, 20, 0}, u"12点"_qs},
        // Day and hour: an impossible hour gives no date, and the line stays whole.
        DateCase{"Asia/Shanghai", thursdayMorning, u"明天25点 x"_qs, std::nullopt, u"明天25点 x"_qs},
        DateCase{"Asia/Shanghai", thursdayMorning, u"明天晚上12点"_qs, Local{2026, 12, 18, 12, 0}, u""_qs},
        DateCase{"Asia/Shanghai", thursdayMorning, u"后天 早上12点 x"_qs, Local{2026, 12, 19, 0, 0}, u"x"_qs},
        // Weekdays: the next such day after today, never today.
        DateCase{"Asia/Shanghai", thursdayMorning, u"周四"_qs, Local{2026, 12, 24, 9, 0}, u""_qs},
        DateCase{"Asia/Shanghai", thursdayMorning, u"下周四"_qs, Local{2026, 12, 24, 9, 0}, u""_qs},
        DateCase{"Asia/Shanghai", {2026, 12, 19, 10, 30}, u"下周日"_qs, Local{2026, 12, 20, 9, 0}, u""_qs},
        DateCase{"Asia/Shanghai", {2026, 12, 20, 10, 30}, u"下周天"_qs, Local{2026, 12, 27, 9, 0}, u""_qs},
        DateCase{"Asia/Shanghai", thursdayMorning, u"周五 下午3点"_qs, Local{2026, 12, 18, 15, 0}, u""_qs},
        DateCase{"Asia/Shanghai", thursdayMorning, u"开会 周五"_qs, std::nullopt, u"开会 周五"_qs},
        DateCase{"Asia/Shanghai", {2026, 12, 31, 10, 30}, u"下周一 x"_qs, Local{2027, 1, 4, 9, 0}, u"x"_qs},
        // Clock times on the date found, or on today even when already past.
        DateCase{"Asia/Shanghai", thursdayMorning, u"12点"_qs, Local{2026, 12, 17, 12, 0}, u""_qs},
        DateCase{"Asia/Shanghai", thursdayMorning, u"上午12点"_qs, Local{2026, 12, 17, 0, 0}, u""_qs},
        DateCase{"Asia/Shanghai", thursdayMorning, u"12am"_qs, Local{2026, 12, 17, 0, 0}, u""_qs},
        DateCase{"Asia/Shanghai", thursdayMorning, u"12pm"_qs, Local{2026, 12, 17, 12, 0}, u""_qs},
        DateCase{"Asia/Shanghai", thursdayMorning, u"3PM"_qs, Local{2026, 12, 17, 15, 0}, u""_qs},
        DateCase{"Asia/Shanghai", thursdayMorning, u"3 pm"_qs, std::nullopt, u"3 pm"_qs},
        DateCase{"Asia/Shanghai", thursdayMorning, u"8点半 x"_qs, Local{2026, 12, 17, 8, 0}, u"半 x"_qs},
        DateCase{"Asia/Shanghai", thursdayMorning, u"１０:３０ 站会"_qs, Local{2026, 12, 17, 0, 0}, u"站会"_qs},
        DateCase{"Asia/Shanghai", thursdayMorning, u"25:00 x"_qs, thursdayMorning, u"x"_qs},
        // The boundaries around numeric times and dates: other numbers and symbols end a word,
        // combining marks and the full-width low line belong to it.
        DateCase{"Asia/Shanghai", thursdayMorning, u"10:30① 站会"_qs, Local{2026, 12, 17, 10, 30}, u"① 站会"_qs},
        DateCase{"Asia/Shanghai", thursdayMorning, u"①9:30 x"_qs, Local{2026, 12, 17, 9, 30}, u"① x"_qs},
        DateCase{"Asia/Shanghai", thursdayMorning, u"10:30\u0301 x"_qs, std::nullopt, u"10:30\u0301 x"_qs},
        DateCase{"Asia/Shanghai", thursdayMorning, u"x＿10:30"_qs, std::nullopt, u"x＿10:30"_qs},
        DateCase{"Asia/Shanghai", thursdayMorning, u"3pm² x"_qs, Local{2026, 12, 17, 15, 0}, u"² x"_qs},
        DateCase{"Asia/Shanghai", thursdayMorning, u"3pm＿ x"_qs, std::nullopt, u"3pm＿ x"_qs},
        DateCase{"Asia/Shanghai", thursdayMorning, u"9/24① 交房租"_qs, Local{2027, 9, 24, 9, 0}, u"① 交房租"_qs},
        DateCase{"Asia/Shanghai", thursdayMorning, u"cafe\u03019/24 x"_qs, std::nullopt, u"cafe\u03019/24 x"_qs},
        DateCase{"Asia/Shanghai", thursdayMorning, u"9/24＿ x"_qs, std::nullopt, u"9/24＿ x"_qs},
        DateCase{"Asia/Shanghai", thursdayMorning, u"@9/12 25:00"_qs, Local{2027, 9, 12, 18, 0}, u""_qs},
        DateCase{"Asia/Shanghai", thursdayMorning, u"@9/12 8:30"_qs, Local{2027, 9, 12, 8, 30}, u""_qs},
        // A day word only counts while nothing else set the date, and not next to ASCII letters.
        DateCase{"Asia/Shanghai", thursdayMorning, u"@9/12 明天"_qs, Local{2027, 9, 12, 18, 0}, u"明天"_qs},
        DateCase{"Asia/Shanghai", thursdayMorning, u"今天_x"_qs, std::nullopt, u"今天_x"_qs},
        DateCase{"Asia/Shanghai", thursdayMorning, u"买菜今天去"_qs, Local{2026, 12, 17, 9, 0}, u"买菜去"_qs},
        DateCase{"Asia/Shanghai", thursdayMorning, u"今天\u3000买菜"_qs, Local{2026, 12, 17, 9, 0}, u"买菜"_qs}));

// In New York the clocks go forward at 02:00 on 14 March 2027 and back at 02:00 on 7 November 2027.
INSTANTIATE_TEST_SUITE_P(
    NewYork, QuickEntryDates,
    ::testing::Values(
        // A time the spring gap skips gives the first time after it.
        DateCase{"America/New_York", {2027, 3, 13, 10, 0}, u"明天2点30分 x"_qs, Local{2027, 3, 14, 3, 0}, u"x"_qs},
        DateCase{"America/New_York", {2027, 3, 13, 10, 0}, u"明天2点 x"_qs, Local{2027, 3, 14, 3, 0}, u"x"_qs},
        DateCase{"America/New_York", {2027, 3, 13, 10, 0}, u"明天1点59分 x"_qs, Local{2027, 3, 14, 1, 59}, u"x"_qs},
        DateCase{"America/New_York", {2027, 3, 14, 0, 30}, u"2:30 x"_qs, Local{2027, 3, 14, 3, 0}, u"x"_qs},
        // Days are counted on the calendar, keeping their clock time across the change.
        DateCase{"America/New_York", {2027, 3, 13, 10, 30}, u"明天 x"_qs, Local{2027, 3, 14, 9, 0}, u"x"_qs},
        DateCase{"America/New_York", {2027, 3, 13, 10, 30}, u"下周一 x"_qs, Local{2027, 3, 15, 9, 0}, u"x"_qs},
        DateCase{"America/New_York", {2027, 3, 1, 10, 30}, u"@3/14 x"_qs, Local{2027, 3, 14, 18, 0}, u"x"_qs},
        DateCase{"America/New_York", {2027, 11, 6, 10, 0}, u"明天2点 x"_qs, Local{2027, 11, 7, 2, 0}, u"x"_qs}));

// A time the autumn change repeats gives the earlier of its two instants.
TEST(QuickEntryDatesNewYork, RepeatedTimeGivesTheEarlierInstant)
{
    const QTimeZone zone("America/New_York");
    const QDateTime now(QDate(2027, 11, 6), QTime(10, 0), zone);
    const QuickEntryResult result = QuickEntryParser::parse(u"明天1点30分 x"_qs, now, Calendar(zone));
    ASSERT_TRUE(result.when);
    EXPECT_EQ(*result.when, QDateTime(QDate(2027, 11, 7), QTime(5, 30), Qt::UTC)); // 01:30 EDT, not EST
}

TEST(QuickEntryDatesNewYork, SkippedTimeGivesTheMomentTheClocksJumped)
{
    const QTimeZone zone("America/New_York");
    const QDateTime now(QDate(2027, 3, 13), QTime(10, 0), zone);
    const QuickEntryResult result = QuickEntryParser::parse(u"明天2点30分 x"_qs, now, Calendar(zone));
    ASSERT_TRUE(result.when);
    EXPECT_EQ(*result.when, QDateTime(QDate(2027, 3, 14), QTime(7, 0), Qt::UTC)); // 03:00 EDT
}

TEST(QuickEntryDateStep, CutsWhatItReadEvenWithoutATime)
{
    const QTimeZone zone("Asia/Shanghai");
    const QDateTime now(QDate(2026, 12, 17), QTime(10, 30), zone);
    const DateParseResult found = QuickEntryParser::parseDate(u"明天25点 x"_qs, now, Calendar(zone));
    EXPECT_EQ(found.title, u"x"_qs); // the day-and-hour phrase is cut although it set no time
    EXPECT_FALSE(found.when);
    EXPECT_FALSE(found.deadline);
}
