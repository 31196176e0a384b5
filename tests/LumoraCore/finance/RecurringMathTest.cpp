/*
 * Checks the date arithmetic behind monthly bills and the note text written for a booked run. The
 * date cases are tables: each row fixes an instant, a day of the month and the expected date, and
 * a parameterised body builds a bill with monthlyOn and hands it to RecurringMath. The instant and
 * the calendar are passed in explicitly, so results do not depend on when or where the tests run.
 * The first group takes the device's calendar under a fixed zone; the second sets device and
 * calendar apart to show which one decides what today is.
 */
#include "finance/RecurringMath.h"

#include "LumoraCore/util/Scopes.h"

#include <QTimeZone>

#include <gtest/gtest.h>

using namespace lumora;

namespace {

// Leaves active, frequency and note at their defaults. The date cases rely on those defaults
// describing a bill that runs, and the note test relies on the note starting empty.
Recurring monthlyOn(qint64 day)
{
    Recurring bill;
    bill.name = u"房租"_qs;
    bill.dayOfMonth = day;
    return bill;
}

struct NextRunCase {
    const char *now; // an instant; the local day in Shanghai is what counts
    // May lie outside the days that are really used: 29, 30 and 31 are treated as the 28th, so
    // that a bill has a day in February too.
    qint64 dayOfMonth;
    std::optional<QString> next;
};

class NextRun : public ::testing::TestWithParam<NextRunCase> {};

TEST_P(NextRun, IsTheBillsDayStrictlyAfterTodayAtMostTwoMonthsAhead)
{
    // Must be in force before currentCalendar() is called below and stay alive to the end of the
    // test, because the expected dates are Shanghai days.
    const test::DeviceZoneScope shanghai("Asia/Shanghai");
    const NextRunCase c = GetParam();
    const QDateTime now = QDateTime::fromString(QString::fromLatin1(c.now), Qt::ISODate);
    // A malformed instant parses to an invalid QDateTime; stopping here shows a typo in a row as
    // such and not as a wrong date.
    ASSERT_TRUE(now.isValid());
    const Recurring bill = monthlyOn(c.dayOfMonth);
    const Calendar calendar = DateUtils::currentCalendar();
    EXPECT_EQ(RecurringMath::nextRunDate(bill, now, calendar), c.next);
    // A bill whose day has already passed this month, such as the 10th on 15 March, has moved on
    // to 10 April and does not count as overdue.
    EXPECT_FALSE(RecurringMath::isOverdue(bill, now, calendar));
}

// Today itself does not count: on 15 March a bill for the 15th goes to 15 April. Clamping comes
// before that comparison: on 28 February a bill for the 31st falls on the 28th, which is today, so
// the next run is 28 March.
INSTANTIATE_TEST_SUITE_P(RecurringMath, NextRun,
                         ::testing::Values(NextRunCase{"2026-03-15T10:00:00+08:00", 20, u"2026-03-20"_qs},
                                           NextRunCase{"2026-03-15T10:00:00+08:00", 10, u"2026-04-10"_qs},
                                           NextRunCase{"2026-03-15T10:00:00+08:00", 15, u"2026-04-15"_qs},
                                           NextRunCase{"2026-03-15T10:00:00+08:00", 31, u"2026-03-28"_qs},
                                           NextRunCase{"2026-03-15T10:00:00+08:00", 29, u"2026-03-28"_qs},
                                           NextRunCase{"2026-03-15T10:00:00+08:00", 28, u"2026-03-28"_qs},
                                           NextRunCase{"2026-03-15T10:00:00+08:00", 1, u"2026-04-01"_qs},
                                           // A day below the 1st counts as the 1st.
                                           NextRunCase{"2026-03-15T10:00:00+08:00", 0, u"2026-04-01"_qs},
                                           NextRunCase{"2026-03-15T10:00:00+08:00", -3, u"2026-04-01"_qs},
                                           // Already the 15th in Shanghai while still the 14th in UTC.
                                           NextRunCase{"2026-03-14T16:30:00Z", 15, u"2026-04-15"_qs},
                                           NextRunCase{"2026-03-14T15:30:00Z", 15, u"2026-03-15"_qs},
                                           // Around the 28th and the year end.
                                           NextRunCase{"2026-02-28T09:00:00+08:00", 31, u"2026-03-28"_qs},
                                           NextRunCase{"2026-02-27T09:00:00+08:00", 30, u"2026-02-28"_qs},
                                           NextRunCase{"2026-12-20T09:00:00+08:00", 5, u"2027-01-05"_qs},
                                           NextRunCase{"2026-12-20T09:00:00+08:00", 25, u"2026-12-25"_qs},
                                           NextRunCase{"2026-12-28T09:00:00+08:00", 31, u"2027-01-28"_qs},
                                           NextRunCase{"2026-11-30T09:00:00+08:00", 28, u"2026-12-28"_qs},
                                           NextRunCase{"2026-12-31T23:59:00+08:00", 31, u"2027-01-28"_qs}));

struct OtherZoneCase {
    const char *now;
    const char *deviceZone;
    const char *calendarZone;
    qint64 dayOfMonth;
    QString next;
};

class NextRunInAnotherZone : public ::testing::TestWithParam<OtherZoneCase> {};

// A caller may ask about a calendar other than the device's; near midnight the two disagree on the
// day, and today must come from the same calendar as the month, or a bill lands a month off.
TEST_P(NextRunInAnotherZone, TodayIsTheDayInTheGivenCalendar)
{
    const OtherZoneCase c = GetParam();
    const test::DeviceZoneScope device(c.deviceZone);
    const QTimeZone zone(c.calendarZone);
    // An id that the system's zone database does not know gives an invalid zone, and the dates
    // computed from it would mean nothing.
    ASSERT_TRUE(zone.isValid()) << c.calendarZone;
    const QDateTime now = QDateTime::fromString(QString::fromLatin1(c.now), Qt::ISODate);
    ASSERT_TRUE(now.isValid());
    const Recurring bill = monthlyOn(c.dayOfMonth);
    EXPECT_EQ(RecurringMath::nextRunDate(bill, now, Calendar(zone)), c.next);
    EXPECT_FALSE(RecurringMath::isOverdue(bill, now, Calendar(zone)));
}

// The rows come in pairs with the two zones swapped. At 16:30 UTC on 14 March the New York
// calendar still has the 14th, so the 15th is tomorrow; the Shanghai calendar already has the
// 15th, so the run moves to April. Taking today from the device would fail both rows.
INSTANTIATE_TEST_SUITE_P(
    RecurringMath, NextRunInAnotherZone,
    ::testing::Values(
        // 00:30 on the 15th in Shanghai, 12:30 on the 14th in New York.
        OtherZoneCase{"2026-03-14T16:30:00Z", "Asia/Shanghai", "America/New_York", 15, u"2026-03-15"_qs},
        OtherZoneCase{"2026-03-14T16:30:00Z", "America/New_York", "Asia/Shanghai", 15, u"2026-04-15"_qs},
        // 00:30 on 1 April in Shanghai, still 31 March in New York.
        OtherZoneCase{"2026-03-31T16:30:00Z", "Asia/Shanghai", "America/New_York", 1, u"2026-04-01"_qs},
        OtherZoneCase{"2026-03-31T16:30:00Z", "America/New_York", "Asia/Shanghai", 1, u"2026-05-01"_qs}));

TEST(RecurringMath, OnlyActiveMonthlyBillsRun)
{
    const test::DeviceZoneScope shanghai("Asia/Shanghai");
    const QDateTime now = QDateTime::fromString(u"2026-03-15T10:00:00+08:00"_qs, Qt::ISODate);
    const Calendar calendar = DateUtils::currentCalendar();
    Recurring off = monthlyOn(20);
    off.active = false;
    Recurring weekly = monthlyOn(20);
    weekly.frequency = u"weekly"_qs;
    Recurring capitalised = monthlyOn(20);
    capitalised.frequency = u"Monthly"_qs;
    // Each bill differs in one field from one that would run on 20 March. The capitalised one
    // shows that the frequency is compared case-sensitively.
    for (const Recurring &bill : {off, weekly, capitalised}) {
        EXPECT_EQ(RecurringMath::nextRunDate(bill, now, calendar), std::nullopt);
        EXPECT_FALSE(RecurringMath::isOverdue(bill, now, calendar));
    }
}

TEST(RecurringMath, RunNoteMarksTheEntryAsBookedByTheBill)
{
    Recurring bill = monthlyOn(1);
    // With no note the suffix keeps its leading space, and the bill's name is not used in its
    // place.
    EXPECT_EQ(RecurringMath::runNote(bill), u" (周期账)"_qs);
    bill.note = u"房租"_qs;
    EXPECT_EQ(RecurringMath::runNote(bill), u"房租 (周期账)"_qs);
}

} // namespace
