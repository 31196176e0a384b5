/*
 * Fixes which timestamp texts are accepted, which instant each one names and how instants are
 * written back. A table of texts is measured in milliseconds against one reference instant, and
 * separate tests cover clock changes, the whole-second form, month keys and the device zone
 * itself. Tests that read text without a zone set the device zone first, since such text names no
 * instant on its own.
 */
#include "util/DateUtils.h"

#include "Scopes.h"

#include <gtest/gtest.h>

using namespace lumora;

namespace {

QString text(const char *latin1)
{
    return QString::fromLatin1(latin1);
}

// The instant the timestamps below are all meant to name: 17 December 2026, 02:30 UTC.
const QDateTime reference(QDate(2026, 12, 17), QTime(2, 30), Qt::UTC);

struct ParseCase {
    const char *text;
    // Positive when the text names a later instant than the reference.
    qint64 msFromReference; // ignored when rejected
    bool accepted;
};

class StrictISO : public ::testing::TestWithParam<ParseCase> {
protected:
    // Shanghai is eight hours ahead of UTC, so a reading of 10:30 without a zone equals the
    // reference's 02:30 UTC.
    test::DeviceZoneScope zone{"Asia/Shanghai"};
};

TEST_P(StrictISO, ReadsOnlyTheStrictForms)
{
    const ParseCase c = GetParam();
    const std::optional<QDateTime> parsed = DateUtils::parseISO(text(c.text));
    // Stops the test on a mismatch, so the dereference below is reached only with a value present.
    ASSERT_EQ(parsed.has_value(), c.accepted) << c.text;
    if (c.accepted) {
        // The fraction counts as a decimal part of a second: ".5" is 500 ms and ".042" is 42 ms.
        EXPECT_EQ(parsed->toMSecsSinceEpoch() - reference.toMSecsSinceEpoch(), c.msFromReference) << c.text;
    }
}

// Accepted texts have a capital T, seconds, and either "Z" or a signed hh:mm offset: 21:30 on the
// 16th at -05:00 is 02:30 UTC on the 17th. Most refused texts differ from an accepted one in a
// single detail, such as a space for the T, a missing colon in the offset, a stray blank at either
// end, hour 24 or second 60. When the parser is loosened, the failing case names the rule that was
// given up.
INSTANTIATE_TEST_SUITE_P(
    DateUtils, StrictISO,
    ::testing::Values(
        ParseCase{"2026-12-17T02:30:00.000Z", 0, true}, ParseCase{"2026-12-17T02:30:00Z", 0, true},
        ParseCase{"2026-12-17T10:30:00+08:00", 0, true}, ParseCase{"2026-12-17T10:30:00.000+08:00", 0, true},
        ParseCase{"2026-12-16T21:30:00-05:00", 0, true}, ParseCase{"2026-12-17T02:30:00-00:00", 0, true},
        ParseCase{"2026-12-17T02:30:00.5Z", 500, true}, ParseCase{"2026-12-17T02:30:00.042Z", 42, true},
        // Digits past the millisecond are dropped, never rounded into the next second.
        ParseCase{"2026-12-17T02:30:00.9999Z", 999, true}, ParseCase{"2026-12-17T02:30:00.123456789Z", 123, true},
        // Local form: exactly six fraction digits, no zone, read in the device's zone (Shanghai here).
        ParseCase{"2026-12-17T10:30:00.000000", 0, true}, ParseCase{"2026-12-17T10:30:00.250999", 250, true},
        ParseCase{"", 0, false}, ParseCase{"2026-12-17", 0, false}, ParseCase{"2026-12-17 02:30:00Z", 0, false},
        ParseCase{"2026-12-17 02:30:00.000Z", 0, false}, ParseCase{"2026-12-17t02:30:00Z", 0, false},
        ParseCase{"2026-12-17T02:30:00z", 0, false}, ParseCase{"2026-12-17T02:30Z", 0, false},
        ParseCase{"2026-12-17T02:30:00", 0, false}, ParseCase{"2026-12-17T10:30:00.000", 0, false},
        ParseCase{"2026-12-17T10:30:00.0000000", 0, false}, ParseCase{"2026-12-17T02:30:00.Z", 0, false},
        ParseCase{"2026-12-17T10:30:00+0800", 0, false}, ParseCase{"2026-12-17T10:30:00+08", 0, false},
        ParseCase{"2026-12-17T10:30:00+8:00", 0, false}, ParseCase{"2026-12-17T10:30:00+24:00", 0, false},
        ParseCase{"2026-12-17T02:30:00.000Z ", 0, false}, ParseCase{" 2026-12-17T02:30:00.000Z", 0, false},
        ParseCase{"2026-12-17T02:30:00.000ZZ", 0, false}, ParseCase{"2026-1-17T02:30:00Z", 0, false},
        ParseCase{"2026-02-29T02:30:00Z", 0, false}, ParseCase{"2026-13-01T02:30:00Z", 0, false},
        ParseCase{"2026-12-00T02:30:00Z", 0, false}, ParseCase{"2026-12-17T24:00:00Z", 0, false},
        ParseCase{"2026-12-17T02:60:00Z", 0, false}, ParseCase{"2026-12-17T02:30:60Z", 0, false},
        ParseCase{"0000-12-17T02:30:00Z", 0, false}, ParseCase{"+2026-12-17T02:30:00Z", 0, false},
        ParseCase{"2026-12-17T02:30:00.000UTC", 0, false}));

TEST(ParseISO, AcceptsLeapDayAndRejectsOnlyWhatDoesNotExist)
{
    // 2028 is a leap year, so the day refused for 2026 in the table exists here.
    EXPECT_EQ(DateUtils::parseISO(u"2028-02-29T23:59:59.999Z"_qs),
              QDateTime(QDate(2028, 2, 29), QTime(23, 59, 59, 999), Qt::UTC));
    EXPECT_FALSE(DateUtils::parseISO(std::nullopt));
}

// Full-width and Arabic-Indic digits count as digits for QChar::isDigit(), so a check built on
// that function would let these texts through.
TEST(ParseISO, RejectsNonAsciiDigits)
{
    EXPECT_FALSE(DateUtils::parseISO(u"２０２６-12-17T02:30:00Z"_qs));
    EXPECT_FALSE(DateUtils::parseISO(u"2026-12-17T02:30:00.٠٠٠Z"_qs));
}

TEST(ParseISO, LocalFormIsReadInTheDeviceZone)
{
    const QString local = u"2026-12-17T10:30:00.000000"_qs;
    {
        // Each block puts its zone back at the closing brace, before the next one is set.
        test::DeviceZoneScope zone("Asia/Shanghai");
        EXPECT_EQ(DateUtils::parseISO(local), reference);
    }
    {
        test::DeviceZoneScope zone("America/New_York");
        // 10:30 in New York in December is 15:30 UTC, thirteen hours after the reference's 02:30.
        EXPECT_EQ(DateUtils::parseISO(local), reference.addSecs(13 * 3600));
        // A clock time that the spring change skips reads as the first time after the gap.
        EXPECT_EQ(DateUtils::toISO(*DateUtils::parseISO(u"2026-03-08T02:30:00.000000"_qs)),
                  u"2026-03-08T07:00:00.000Z"_qs);
        // One that the autumn change repeats reads as the earlier instant.
        EXPECT_EQ(DateUtils::toISO(*DateUtils::parseISO(u"2026-11-01T01:30:00.000000"_qs)),
                  u"2026-11-01T05:30:00.000Z"_qs);
    }
}

TEST(ToISO, WritesUtcWithMillisecondsWhateverTheInstantsZone)
{
    test::DeviceZoneScope zone("Asia/Shanghai");
    const QDateTime local(QDate(2026, 12, 17), QTime(10, 30), QTimeZone("Asia/Shanghai"));
    EXPECT_EQ(DateUtils::toISO(local), u"2026-12-17T02:30:00.000Z"_qs);
    // The instant's own zone counts, not the device's: 09:05 at -05:00 is 14:05 UTC although the
    // device is set to Shanghai.
    EXPECT_EQ(DateUtils::toISO(QDateTime(QDate(2026, 1, 5), QTime(9, 5, 7, 42), QTimeZone("America/New_York"))),
              u"2026-01-05T14:05:07.042Z"_qs);
    // An invalid date-time gives empty text, not a made-up timestamp.
    EXPECT_EQ(DateUtils::toISO(QDateTime()), QString());
}

TEST(ToISO, RoundTripsThroughParseISOToTheMillisecond)
{
    // The last millisecond before 02:40 UTC on 17 December 2026. Rounding in either direction of
    // the trip would move it into the next minute.
    const QDateTime instant = QDateTime::fromMSecsSinceEpoch(1'797'475'199'999, Qt::UTC);
    EXPECT_EQ(DateUtils::parseISO(DateUtils::toISO(instant)), instant);
}

TEST(WholeSeconds, WritesAndReadsTheSnapshotForm)
{
    const QDateTime instant(QDate(2026, 3, 1), QTime(8, 30, 0, 999), Qt::UTC);
    // The 999 ms are dropped; rounding would give 08:30:01.
    EXPECT_EQ(DateUtils::toISOWholeSeconds(instant), u"2026-03-01T08:30:00Z"_qs);
    EXPECT_EQ(DateUtils::toISOWholeSeconds(QDateTime(QDate(2026, 3, 1), QTime(16, 30), QTimeZone("Asia/Shanghai"))),
              u"2026-03-01T08:30:00Z"_qs);

    const QDateTime whole(QDate(2026, 3, 1), QTime(8, 30), Qt::UTC);
    EXPECT_EQ(DateUtils::parseISOWholeSeconds(u"2026-03-01T08:30:00Z"_qs), whole);
    EXPECT_EQ(DateUtils::parseISOWholeSeconds(u"2026-03-01T16:30:00+08:00"_qs), whole);
    // A fraction is refused even when it is zero. parseISO accepts this text and the next one, so
    // the two readers cannot be swapped for each other.
    EXPECT_FALSE(DateUtils::parseISOWholeSeconds(u"2026-03-01T08:30:00.000Z"_qs));
    EXPECT_FALSE(DateUtils::parseISOWholeSeconds(u"2026-03-01T08:30:00.000000"_qs));
    EXPECT_FALSE(DateUtils::parseISOWholeSeconds(u"2026-03-01T08:30:00"_qs));
    EXPECT_FALSE(DateUtils::parseISOWholeSeconds(u""_qs));
    EXPECT_FALSE(DateUtils::parseISOWholeSeconds(std::nullopt));
}

TEST(MonthKey, OfTextIsItsFirstSevenCharacters)
{
    // Text is cut, not parsed: "2026" is no date, yet it comes back whole. The overload for
    // instants formats the local month instead.
    EXPECT_EQ(DateUtils::monthKey(u"2026"_qs), u"2026"_qs);
    EXPECT_EQ(DateUtils::monthKey(u"2026-12-17"_qs), u"2026-12"_qs);
    EXPECT_EQ(DateUtils::monthKey(u"2026-12-17T02:30:00.000Z"_qs), u"2026-12"_qs);
    EXPECT_EQ(DateUtils::monthKey(QString()), QString());
}

TEST(DeviceTimeZone, InvalidZoneFallsBackToTheSystemZone)
{
    // Also guards later tests: its destructor restores the earlier zone even though the test
    // changes the setting again below.
    test::DeviceZoneScope zone("Asia/Shanghai");
    EXPECT_EQ(DateUtils::deviceTimeZone().id(), QByteArray("Asia/Shanghai"));
    DateUtils::setDeviceTimeZone(QTimeZone());
    EXPECT_EQ(DateUtils::deviceTimeZone(), QTimeZone::systemTimeZone());
}

} // namespace
