/*
 * Checks the model behind a date and time field: how it labels a value, opens a draft on it, and
 * turns the picked day, hour and minute back into an instant. Values are instants in UTC while the
 * draft is read in the device's zone, so each test that depends on a zone fixes it with a
 * DeviceZoneScope. The usual path is to open on a value with an explicit `now`, browse or pick,
 * then read dateTime() or day(). The later tests cover the year limits, daylight-saving changes
 * and day-only values.
 */
#include "Components/DateTimeFieldModel.h"

#include "LumoraCore/util/Scopes.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace lumora;
using namespace lumora::test;

namespace {

QDateTime utc(int year, int month, int day, int hour, int minute, int second = 0, int ms = 0)
{
    return QDateTime(QDate(year, month, day), QTime(hour, minute, second, ms), Qt::UTC);
}

// The grid cell of a day of the month on show.
int cellOf(const DateTimeFieldModel &model, QDate day)
{
    const QList<MonthGridDay> grid = model.grid();
    for (int i = 0; i < grid.size(); ++i)
        if (grid.at(i).date() == day)
            return i;
    // ADD_FAILURE records the failure without leaving the test, so the caller still receives -1,
    // an index that pickDay() is expected to ignore.
    ADD_FAILURE() << "not shown: " << day.toString(Qt::ISODate).toStdString();
    return -1;
}

// 2026-12-17 10:30:27.5 in Shanghai.
const QDateTime stored = utc(2026, 12, 17, 2, 30, 27, 500);
// 09:00 on 20 December in Shanghai, three days after `stored`, so that today and the picked day
// are different cells of one month.
const QDateTime now = utc(2026, 12, 20, 1, 0);

class DateTimeFieldModelTest : public ::testing::Test {
protected:
    // Declared before the model, so the zone is in force when the model is constructed and until
    // after it is destroyed.
    DeviceZoneScope shanghai{"Asia/Shanghai"};
    DateTimeFieldModel model;
};

TEST_F(DateTimeFieldModelTest, TheLabelIsTheShortDateAndTimeInTheDeviceZone)
{
    EXPECT_EQ(model.dateTimeLabel(stored), u"12/17 10:30"_qs);
    EXPECT_EQ(model.dateTimeLabel({}), QString());
    EXPECT_EQ(model.dayLabel(QDate(2024, 2, 29)), u"2024年2月29日"_qs);
    EXPECT_EQ(model.dayLabel({}), QString());
}

TEST_F(DateTimeFieldModelTest, ReadsTheValueAsQmlHoldsIt)
{
    model.setValue(stored);
    EXPECT_EQ(model.label(), u"12/17 10:30"_qs);
    model.setValue({});
    EXPECT_EQ(model.label(), QString());

    model.setDayOnly(true);
    model.setValue(QDate(2024, 2, 29));
    EXPECT_EQ(model.label(), u"2024年2月29日"_qs);
    // A day that crossed JavaScript: a Date at midnight UTC.
    model.setValue(utc(2024, 3, 1, 0, 0));
    EXPECT_EQ(model.label(), u"2024年3月1日"_qs);
    // Called without a value, open() starts the draft from the one setValue() gave.
    model.open();
    EXPECT_EQ(model.day(), QDate(2024, 3, 1));
}

TEST_F(DateTimeFieldModelTest, OpensOnTheValueInTheDeviceZone)
{
    model.openOnDateTime(stored, now);
    EXPECT_EQ(model.pickedDay(), QDate(2026, 12, 17));
    EXPECT_EQ(model.hour(), 10);
    EXPECT_EQ(model.minute(), 30);
    EXPECT_EQ(model.monthTitle(), u"2026年12月"_qs);
    const QList<MonthGridDay> grid = model.grid();
    EXPECT_TRUE(grid.at(cellOf(model, QDate(2026, 12, 17))).picked());
    EXPECT_TRUE(grid.at(cellOf(model, QDate(2026, 12, 20))).today());
}

TEST_F(DateTimeFieldModelTest, AValueThatIsNotSetOpensOnNow)
{
    model.openOnDateTime({}, now);
    EXPECT_EQ(model.pickedDay(), QDate(2026, 12, 20));
    EXPECT_EQ(model.hour(), 9);
    EXPECT_EQ(model.minute(), 0);
    // `now` lies on a whole minute, so this equality holds whether or not seconds are kept.
    EXPECT_EQ(model.dateTime(), now);
}

TEST_F(DateTimeFieldModelTest, ConfirmingWithoutAChangeGivesTheOpenedValueToTheMillisecond)
{
    model.openOnDateTime(stored, now);
    // Neither browsing nor an hour that returns to its start may count as a change. An instant
    // rebuilt from 10:30 alone would lose the 27.5 seconds of `stored`.
    model.showNextMonth();
    model.setHour(11);
    model.setHour(10); // spun away and back
    EXPECT_EQ(model.dateTime(), stored);
    EXPECT_EQ(model.dateTime().toMSecsSinceEpoch(), stored.toMSecsSinceEpoch());
}

TEST_F(DateTimeFieldModelTest, APickedDayAndTimeMakeTheInstantInTheDeviceZoneAtWholeMinutes)
{
    model.openOnDateTime(stored, now);
    model.pickDay(cellOf(model, QDate(2026, 12, 24)));
    model.setHour(18);
    model.setMinute(5);
    // 18:05 in Shanghai is 10:05 UTC. Once the pick has changed, the seconds of the opened value
    // are dropped.
    EXPECT_EQ(model.dateTime(), utc(2026, 12, 24, 10, 5));
    EXPECT_EQ(model.day(), QDate(2026, 12, 24));
}

TEST_F(DateTimeFieldModelTest, MonthArrowsBrowseWithoutChangingThePick)
{
    model.openOnDateTime(stored, now);
    // Attached after the opening, so only the three month steps below are counted, one signal for
    // each.
    QSignalSpy changes(&model, &DateTimeFieldModel::draftChanged);
    model.showNextMonth();
    EXPECT_EQ(model.monthTitle(), u"2027年1月"_qs);
    model.showPreviousMonth();
    model.showPreviousMonth();
    EXPECT_EQ(model.monthTitle(), u"2026年11月"_qs);
    EXPECT_EQ(model.pickedDay(), QDate(2026, 12, 17));
    EXPECT_EQ(changes.size(), 3);
}

TEST_F(DateTimeFieldModelTest, TheYearChoiceShowsAnyMonthWithinTheYearsAndKeepsThePick)
{
    model.openOnDateTime(stored, now);
    model.showMonth(1958, 2);
    EXPECT_EQ(model.monthTitle(), u"1958年2月"_qs);
    EXPECT_EQ(model.shownYear(), 1958);
    EXPECT_EQ(model.pickedDay(), QDate(2026, 12, 17));
    // A year out of range is clamped, 12000 to 9999 and 0 to 1, with the month still applied. A
    // month out of range drops the whole call, so the year 2000 is not shown either.
    model.showMonth(12000, 3);
    EXPECT_EQ(model.monthTitle(), u"9999年3月"_qs);
    model.showMonth(0, 7);
    EXPECT_EQ(model.monthTitle(), u"1年7月"_qs);
    model.showMonth(2000, 13);
    EXPECT_EQ(model.monthTitle(), u"1年7月"_qs) << "a month out of range is ignored";
}

TEST_F(DateTimeFieldModelTest, ADayOfTheWeeksAroundTheMonthIsPickedAndBringsItsMonth)
{
    model.openOnDateTime(stored, now);
    // The grid has six weeks of seven days, cells 0 to 41. For December 2026 it starts on Monday
    // 30 November, and 41 days later is 10 January.
    model.pickDay(41); // 10 January 2027, the last cell
    EXPECT_EQ(model.pickedDay(), QDate(2027, 1, 10));
    EXPECT_EQ(model.monthTitle(), u"2027年1月"_qs);
    // The indexes just past either end are ignored and leave the pick alone.
    model.pickDay(42);
    model.pickDay(-1);
    EXPECT_EQ(model.pickedDay(), QDate(2027, 1, 10));
}

TEST_F(DateTimeFieldModelTest, ArrowKeysMoveThePickAcrossMonthsAndYears)
{
    model.openOnDateTime(utc(2026, 12, 30, 4, 0), now);
    model.movePickedDay(7);
    EXPECT_EQ(model.pickedDay(), QDate(2027, 1, 6));
    EXPECT_EQ(model.monthTitle(), u"2027年1月"_qs);
    model.movePickedDay(-1);
    EXPECT_EQ(model.pickedDay(), QDate(2027, 1, 5));
}

TEST_F(DateTimeFieldModelTest, TurningTheWheelsComesRoundPastTheEnds)
{
    model.openOnDateTime(stored, now);
    model.setHour(23);
    // Turning wraps where setting clamps: 23 + 2 = 25 comes round to 1, and 1 - 3 = -2 to 22.
    model.turnHour(2);
    EXPECT_EQ(model.hour(), 1);
    model.turnHour(-3);
    EXPECT_EQ(model.hour(), 22);
    model.setMinute(0);
    model.turnMinute(-1);
    EXPECT_EQ(model.minute(), 59);
    // 59 + 121 = 180, three full turns, which ends on 0.
    model.turnMinute(121);
    EXPECT_EQ(model.minute(), 0);
}

TEST_F(DateTimeFieldModelTest, HourAndMinuteAreKeptInRange)
{
    model.openOnDateTime(stored, now);
    // Values set directly stop at the nearest end: 24 becomes 23 and does not wrap to 0.
    model.setHour(24);
    model.setMinute(-1);
    EXPECT_EQ(model.hour(), 23);
    EXPECT_EQ(model.minute(), 0);
    model.setHour(-5);
    model.setMinute(60);
    EXPECT_EQ(model.hour(), 0);
    EXPECT_EQ(model.minute(), 59);
    EXPECT_EQ(model.hourLabels().size(), 24);
    EXPECT_EQ(model.hourLabels().first(), u"00"_qs);
    EXPECT_EQ(model.minuteLabels().size(), 60);
    EXPECT_EQ(model.minuteLabels().last(), u"59"_qs);
}

TEST_F(DateTimeFieldModelTest, BrowsingAndPickingStayWithinTheYearsATimestampCanWrite)
{
    model.openOnDay(QDate(9999, 12, 30), now);
    EXPECT_FALSE(model.canShowNextMonth());
    model.showNextMonth();
    // Two days on would be 1 January 10000. The move is dropped as a whole, so the pick stays on
    // the 30th and does not stop at the 31st.
    model.movePickedDay(2);
    EXPECT_EQ(model.monthTitle(), u"9999年12月"_qs);
    EXPECT_EQ(model.day(), QDate(9999, 12, 30));

    model.openOnDay(QDate(1, 1, 1), now);
    EXPECT_FALSE(model.canShowPreviousMonth());
    model.showPreviousMonth();
    model.movePickedDay(-1);
    EXPECT_EQ(model.monthTitle(), u"1年1月"_qs);
    EXPECT_EQ(model.day(), QDate(1, 1, 1));
}

// A day on which a zone skips the hour from 02:00 to 03:00. `name` becomes part of the test's
// name, so it has no slash, unlike `zone`.
struct GapCase {
    const char *name;
    const char *zone;
    QDate day;
    // In UTC, the instant at which the clocks jump.
    QDateTime firstTimeAfter;
};

class DateTimeFieldModelInADaylightSavingGap : public ::testing::TestWithParam<GapCase> {};

TEST_P(DateTimeFieldModelInADaylightSavingGap, ASkippedClockTimeGivesTheFirstTimeAfterTheGap)
{
    const GapCase &c = GetParam();
    const DeviceZoneScope zone{c.zone};
    DateTimeFieldModel model;
    // Noon UTC falls on the same calendar day in both zones, so the draft opens on the day of the
    // change.
    model.openOnDateTime(utc(c.day.year(), c.day.month(), c.day.day(), 12, 0), now); // midday there
    model.setHour(2);
    model.setMinute(30);
    // 02:30 does not exist on that day. The result is the end of the gap, 03:00 local time, not
    // 03:30 as adding the skipped hour would give.
    EXPECT_EQ(model.dateTime(), c.firstTimeAfter);
    EXPECT_EQ(model.day(), c.day);
}

INSTANTIATE_TEST_SUITE_P(Zones, DateTimeFieldModelInADaylightSavingGap,
                         ::testing::Values(
                             // 02:00 CET becomes 03:00 CEST, which is 01:00 UTC.
                             GapCase{"EuropeBerlin", "Europe/Berlin", QDate(2026, 3, 29), utc(2026, 3, 29, 1, 0)},
                             // 02:00 EST becomes 03:00 EDT, which is 07:00 UTC.
                             GapCase{"AmericaNewYork", "America/New_York", QDate(2026, 3, 8), utc(2026, 3, 8, 7, 0)}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(DateTimeFieldModelZones, ARepeatedClockTimeGivesTheEarlierInstant)
{
    const DeviceZoneScope berlin{"Europe/Berlin"};
    DateTimeFieldModel model;
    model.openOnDateTime(utc(2026, 10, 25, 10, 0), now);
    model.setHour(2);
    model.setMinute(30);
    // 02:30 comes twice that night, at 00:30 UTC in summer time and at 01:30 UTC in winter time;
    // the first is expected.
    EXPECT_EQ(model.dateTime(), utc(2026, 10, 25, 0, 30)); // still CEST
}

TEST(DateTimeFieldModelZones, ADayOnlyValueIsTheCalendarDayWhateverTheZone)
{
    // The zones reach from eleven hours behind UTC to fourteen ahead, so a day wrongly passed
    // through an instant would shift in at least one of them.
    for (const char *zone : {"Asia/Shanghai", "America/New_York", "Pacific/Kiritimati", "Pacific/Pago_Pago"}) {
        const DeviceZoneScope scope{zone};
        DateTimeFieldModel model;
        model.setDayOnly(true);
        model.openOnDay(QDate(2024, 2, 29), now);
        EXPECT_EQ(model.day(), QDate(2024, 2, 29)) << zone;
        EXPECT_EQ(model.monthTitle(), u"2024年2月"_qs) << zone;
        // The 365 days from 29 February 2024 end on 28 February 2025, since the leap day itself is
        // already behind.
        model.movePickedDay(365);
        EXPECT_EQ(model.day(), QDate(2025, 2, 28)) << zone;
    }
}

TEST(DateTimeFieldModelZones, ADayOnlyValueThatIsNotSetOpensOnTheDeviceZonesToday)
{
    // 2026-12-17 02:30 UTC is still the 16th in New York.
    const DeviceZoneScope newYork{"America/New_York"};
    DateTimeFieldModel model;
    model.setDayOnly(true);
    model.openOnDay({}, utc(2026, 12, 17, 2, 30));
    EXPECT_EQ(model.day(), QDate(2026, 12, 16));
    // The grid's mark for today must follow the device's zone as well, not only the opened day.
    EXPECT_TRUE(model.grid().at(cellOf(model, QDate(2026, 12, 16))).today());
}

} // namespace
