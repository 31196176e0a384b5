/*
 * Checks that labels, day counts, keys and weekdays follow the local day of the device's zone and
 * not the UTC day. The fixture installs one zone per run, joins that zone's offset to a clock
 * reading and parses the result into an instant. Helpers that need a reference moment are handed
 * now(), so no result depends on the real clock. Both zones share the same expected values, so a
 * helper that worked in UTC days would fail near midnight in one of them.
 */
#include "util/DateUtils.h"

#include "Scopes.h"

#include <gtest/gtest.h>

using namespace lumora;

namespace {

// Each test runs in a zone without daylight saving and in one with it; the local texts below are
// December and January clock readings, which the zone's winter offset turns into timestamps.
struct Zone {
    const char *id;
    // Has to be the zone's true offset on each date given to local(). A July reading of 23:30 in
    // New York would become 00:30 on the next day, because the zone is at -04:00 then.
    const char *winterOffset;
};

class LocalDays : public ::testing::TestWithParam<Zone> {
protected:
    // A fixture member, so the zone is in force before the test body starts and is put back when
    // the fixture is destroyed.
    test::DeviceZoneScope zone{GetParam().id};

    QString local(const char *clockReading) const
    {
        // The noon reading becomes "2026-12-17T12:00:00+08:00" in Shanghai, which is 04:00 UTC,
        // and ends in "-05:00" in New York, which is 17:00 UTC.
        return QString::fromLatin1(clockReading) % QString::fromLatin1(GetParam().winterOffset);
    }
    // The result is dereferenced unchecked, so a reading must have a form that parseISO accepts
    // once the offset is added: seconds are required, a fraction is optional.
    QDateTime at(const char *clockReading) const { return *DateUtils::parseISO(local(clockReading)); }
    // The reference instant of every case: Thursday 17 December 2026, noon, local.
    QDateTime now() const { return at("2026-12-17T12:00:00"); }
};

INSTANTIATE_TEST_SUITE_P(DateUtils, LocalDays,
                         ::testing::Values(Zone{"Asia/Shanghai", "+08:00"}, Zone{"America/New_York", "-05:00"}));

struct RelativeCase {
    const char *clockReading;
    // Words for yesterday, today and tomorrow; otherwise month/day without leading zeros and
    // without the year, even when the year differs.
    const char *shortLabel;
    // Calendar days from now() to the reading, negative for the past. It also decides what the
    // three day predicates must return.
    qint64 daysUntil;
};

TEST_P(LocalDays, RelativeLabelsCompareLocalDays)
{
    // In Shanghai the early readings fall on the previous UTC day, in New York the late ones on the
    // next; each case's local day must decide.
    const RelativeCase cases[] = {
        {"2026-12-17T00:00:00", "今天", 0},  {"2026-12-17T00:30:00", "今天", 0},
        {"2026-12-17T23:59:59", "今天", 0},  {"2026-12-18T00:00:00", "明天", 1},
        {"2026-12-18T23:30:00", "明天", 1},  {"2026-12-16T23:59:59", "昨天", -1},
        {"2026-12-16T00:00:00", "昨天", -1}, {"2026-12-15T23:59:00", "12/15", -2},
        {"2026-12-19T00:00:00", "12/19", 2}, {"2026-12-24T12:00:00", "12/24", 7},
        {"2027-01-05T09:00:00", "1/5", 19},  {"2025-12-17T12:00:00", "12/17", -365},
    };
    for (const RelativeCase &c : cases) {
        const QString text = local(c.clockReading);
        SCOPED_TRACE(text.toStdString());
        EXPECT_EQ(DateUtils::fmtDateShort(text, now()), QString::fromUtf8(c.shortLabel));
        // Counts changes of date, not spans of 24 hours: 23:59:59 on the 17th is nearly twelve
        // hours after now() and gives 0, while midnight one second later gives 1. 5 January is 14
        // days to the end of December plus 5, so 19.
        EXPECT_EQ(DateUtils::daysUntil(text, now()), c.daysUntil);
        EXPECT_EQ(DateUtils::isToday(text, now()), c.daysUntil == 0);
        EXPECT_EQ(DateUtils::isTomorrow(text, now()), c.daysUntil == 1);
        EXPECT_EQ(DateUtils::isYesterday(text, now()), c.daysUntil == -1);
    }
}

// Unreadable text must give empty results, not a guess. A bare date is refused here although
// parseDay accepts it, because these helpers need a full timestamp.
TEST_P(LocalDays, TextsThatAreNotTimestampsGiveNoLabelAndNoDay)
{
    for (const std::optional<QString> &text :
         {std::optional<QString>(), std::optional(QString()), std::optional(u"2026-12-17"_qs),
          std::optional(u"2026-12-17 12:00:00"_qs), std::optional(u"明天"_qs)}) {
        EXPECT_EQ(DateUtils::fmtDateShort(text, now()), QString());
        EXPECT_EQ(DateUtils::fmtDate(text), QString());
        EXPECT_EQ(DateUtils::weekdayName(text, now()), QString());
        EXPECT_FALSE(DateUtils::isToday(text, now()));
        EXPECT_FALSE(DateUtils::isTomorrow(text, now()));
        EXPECT_FALSE(DateUtils::isYesterday(text, now()));
        EXPECT_FALSE(DateUtils::isOverdue(text, now()));
        EXPECT_FALSE(DateUtils::daysUntil(text, now()));
    }
}

TEST_P(LocalDays, OverdueComparesInstantsNotDays)
{
    // Earlier on the same day is already overdue, although isToday holds for this reading too.
    EXPECT_TRUE(DateUtils::isOverdue(local("2026-12-17T00:30:00"), now()));
    EXPECT_TRUE(DateUtils::isOverdue(local("2026-12-17T11:59:59.999"), now()));
    // The comparison is strict: the exact instant is not overdue yet, and the cases one
    // millisecond to either side fix the boundary.
    EXPECT_FALSE(DateUtils::isOverdue(local("2026-12-17T12:00:00"), now()));
    EXPECT_FALSE(DateUtils::isOverdue(local("2026-12-17T12:00:00.001"), now()));
    EXPECT_FALSE(DateUtils::isOverdue(local("2026-12-17T23:59:59"), now()));
}

struct LocalFormCase {
    const char *clockReading;
    const char *dayKey;
    // Cut to the minute, not rounded: 09:05:59.999 stays "09:05".
    const char *time;
    const char *monthKey;
    const char *dateLabel;
    // Sunday is 0 and Saturday 6, unlike QDate::dayOfWeek(), which gives 7 for Sunday.
    int weekday;
    const char *weekdayName;
};

// The first two cases straddle New Year. 00:30 on 1 January in Shanghai is 16:30 UTC on 31
// December, and 23:30 on 31 December in New York is 04:30 UTC on 1 January, so a key built from
// UTC would have the wrong month and year.
TEST_P(LocalDays, KeysLabelsAndWeekdaysAreLocal)
{
    const LocalFormCase cases[] = {
        {"2027-01-01T00:30:00", "2027-01-01", "00:30", "2027-01", "1/1 00:30", 5, "周五"},
        {"2026-12-31T23:30:00", "2026-12-31", "23:30", "2026-12", "12/31 23:30", 4, "周四"},
        {"2026-12-20T23:30:00", "2026-12-20", "23:30", "2026-12", "12/20 23:30", 0, "周日"},
        {"2026-12-21T00:30:00", "2026-12-21", "00:30", "2026-12", "12/21 00:30", 1, "周一"},
        {"2026-12-19T12:00:00", "2026-12-19", "12:00", "2026-12", "12/19 12:00", 6, "周六"},
        {"2026-01-05T09:05:59.999", "2026-01-05", "09:05", "2026-01", "1/5 09:05", 1, "周一"},
    };
    for (const LocalFormCase &c : cases) {
        const QString text = local(c.clockReading);
        SCOPED_TRACE(text.toStdString());
        const QDateTime instant = *DateUtils::parseISO(text);
        EXPECT_EQ(DateUtils::dayKey(instant), QString::fromLatin1(c.dayKey));
        // The argument stands in for the current moment, so the key must equal dayKey of the same
        // instant.
        EXPECT_EQ(DateUtils::todayKey(instant), QString::fromLatin1(c.dayKey));
        EXPECT_EQ(DateUtils::time(instant), QString::fromLatin1(c.time));
        EXPECT_EQ(DateUtils::monthKey(instant), QString::fromLatin1(c.monthKey));
        EXPECT_EQ(DateUtils::fmtDate(text), QString::fromLatin1(c.dateLabel));
        EXPECT_EQ(DateUtils::lmWeekday(instant), c.weekday);
        EXPECT_EQ(DateUtils::weekdayName(text, now()), QString::fromUtf8(c.weekdayName));
        // The same instant written in UTC reads the same.
        EXPECT_EQ(DateUtils::fmtDate(DateUtils::toISO(instant)), QString::fromLatin1(c.dateLabel));
    }
}

TEST_P(LocalDays, DayStartsComeFromTheDayWrittenInTheText)
{
    // Local midnight of the 17th is 16:00 UTC on the 16th in Shanghai and 05:00 UTC on the 17th in
    // New York.
    const QDateTime start = at("2026-12-17T00:00:00");
    // 23:59:59 UTC is already the 18th in Shanghai and 01:00 UTC still the 16th in New York: the
    // text's own day counts either way.
    for (const QString &text : {u"2026-12-17"_qs, u"2026-12-17T23:59:59Z"_qs, u"2026-12-17T01:00:00Z"_qs,
                                u"2026-12-17T00:00:00.000-12:00"_qs, u"2026-12-17 anything"_qs}) {
        EXPECT_EQ(DateUtils::parseDay(text), start) << text.toStdString();
        EXPECT_EQ(DateUtils::startOfDay(text), start) << text.toStdString();
    }
    // The date must fill the first ten characters with padded ASCII digits and name a real day:
    // "2026-1-5" is too short, "2026-12-1x" has the length but not the digits, and 2026 has no 29
    // February.
    for (const std::optional<QString> &text :
         {std::optional<QString>(), std::optional(QString()), std::optional(u"2026-02-29"_qs),
          std::optional(u"2026-1-5"_qs), std::optional(u"2026-12-1"_qs), std::optional(u"2026-12-1x"_qs),
          std::optional(u"2026/12/17"_qs), std::optional(u"17-12-2026"_qs), std::optional(u"２０２６-12-17"_qs)}) {
        EXPECT_FALSE(DateUtils::parseDay(text)) << text.value_or(QString()).toStdString();
        EXPECT_FALSE(DateUtils::startOfDay(text)) << text.value_or(QString()).toStdString();
    }
}

TEST_P(LocalDays, LocalTimestampFormReadsInTheDeviceZone)
{
    EXPECT_EQ(DateUtils::parseISO(u"2026-12-17T10:30:00.000000"_qs), at("2026-12-17T10:30:00"));
    // A day key can be read back: noon on the 17th becomes "2026-12-17" and then that day's local
    // midnight.
    EXPECT_EQ(DateUtils::parseDay(DateUtils::dayKey(now())), at("2026-12-17T00:00:00"));
}

} // namespace
