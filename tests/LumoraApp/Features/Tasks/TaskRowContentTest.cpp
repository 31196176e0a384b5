#include "Features/Tasks/TaskRowContent.h"

#include "LumoraCore/util/Scopes.h"

#include <gtest/gtest.h>

using namespace lumora;

namespace {

// 2026-12-17 09:05 in Shanghai.
const QDateTime now(QDate(2026, 12, 17), QTime(1, 5), Qt::UTC);

class TaskRowContentTest : public ::testing::Test {
protected:
    // Held for the whole test because labels compare calendar days in the device's zone; otherwise
    // the expected 今天 or 昨天 would hang on the machine that runs the tests.
    test::DeviceZoneScope shanghai{"Asia/Shanghai"};
};

struct DateCase {
    const char *name;
    // Absent and empty are different inputs: empty braces in the table give no value, u""_qs a
    // present but empty text.
    std::optional<QString> when;
    std::optional<QString> completedAt;
    std::optional<QString> deadline;
    QString dateLabel;
    bool overdue;
};

class TaskRowDates : public TaskRowContentTest, public ::testing::WithParamInterface<DateCase> {};

TEST_P(TaskRowDates, LabelAndOverdueFollowThePlannedTimeOfAnOpenTask)
{
    TodoTask task;
    task.title = u"交电费"_qs;
    task.when = GetParam().when;
    task.completedAt = GetParam().completedAt;
    task.deadline = GetParam().deadline;
    const TaskRowContent content(task, now);
    EXPECT_EQ(content.finished(), GetParam().completedAt.has_value());
    EXPECT_EQ(content.title(), u"交电费"_qs);
    EXPECT_EQ(content.dateLabel(), GetParam().dateLabel);
    EXPECT_EQ(content.overdue(), GetParam().overdue);
}

const QString oneMinuteAgo = u"2026-12-17T01:04:00.000Z"_qs;

// Overdue is strict: 01:04 against a now of 01:05 is late, 01:05 itself is not. A time without a
// zone is local, so 09:00 is 01:00 UTC and five minutes late; read as UTC it would be 17:00 in
// Shanghai and on time. Text that is no full instant, such as the bare day 2026-12-16, gives
// neither label nor overdue, though that day is past. A past deadline changes nothing, with or
// without a plan.
INSTANTIATE_TEST_SUITE_P(
    Cases, TaskRowDates,
    ::testing::Values(DateCase{"OpenOneMinuteAgo", oneMinuteAgo, {}, {}, u"今天"_qs, true},
                      DateCase{"FinishedOneMinuteAgo", oneMinuteAgo, u"2026-12-17T01:04:30.000Z"_qs, {}, {}, false},
                      // Done whenever the completion time is present, even as the empty text.
                      DateCase{"FinishedWithEmptyCompletion", oneMinuteAgo, u""_qs, {}, {}, false},
                      DateCase{"PlannedExactlyNow", u"2026-12-17T01:05:00.000Z"_qs, {}, {}, u"今天"_qs, false},
                      DateCase{"LaterToday", u"2026-12-17T01:06:00Z"_qs, {}, {}, u"今天"_qs, false},
                      DateCase{"Tomorrow", u"2026-12-18T01:00:00.000Z"_qs, {}, {}, u"明天"_qs, false},
                      DateCase{"LateYesterday", u"2026-12-16T23:59:00+08:00"_qs, {}, {}, u"昨天"_qs, true},
                      DateCase{"NextWeek", u"2026-12-24T01:00:00.000Z"_qs, {}, {}, u"12/24"_qs, false},
                      DateCase{"LastYear", u"2025-03-01T01:00:00.000Z"_qs, {}, {}, u"3/1"_qs, true},
                      DateCase{"LocalTimeWithoutZone", u"2026-12-17T09:00:00.000000"_qs, {}, {}, u"今天"_qs, true},
                      DateCase{"SpaceInsteadOfT", u"2026-12-17 01:04:00Z"_qs, {}, {}, {}, false},
                      DateCase{"BareDayKey", u"2026-12-16"_qs, {}, {}, {}, false},
                      DateCase{"NotADate", u"明天"_qs, {}, {}, {}, false},
                      DateCase{"EmptyWhen", u""_qs, {}, {}, {}, false}, DateCase{"NoWhen", {}, {}, {}, {}, false},
                      DateCase{"PastDeadlineWithoutWhen", {}, {}, u"2026-12-01T01:00:00.000Z"_qs, {}, false},
                      DateCase{"PastDeadlineFuturePlan",
                               u"2026-12-18T01:00:00.000Z"_qs,
                               {},
                               u"2026-12-01T01:00:00.000Z"_qs,
                               u"明天"_qs,
                               false}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(TaskRowContentTest, TheDayOfTheLabelIsTheDevicesDay)
{
    TodoTask task;
    task.when = u"2026-12-17T15:30:00.000Z"_qs; // 23:30 in Shanghai, 10:30 in New York
    EXPECT_EQ(TaskRowContent(task, now).dateLabel(), u"今天"_qs);
    const test::DeviceZoneScope newYork{"America/New_York"}; // where it is still 20:05 on the 16th
    EXPECT_EQ(TaskRowContent(task, now).dateLabel(), u"明天"_qs);
}

TEST(TaskRowContent, UnsyncedWhileTheServerHasNotNumberedTheTask)
{
    // A blank task has an empty id and counts as unsynced; the id is the one field changed between
    // the two checks.
    TodoTask task;
    EXPECT_TRUE(TaskRowContent(task, now).unsynced());
    task.id = u"t1"_qs;
    EXPECT_FALSE(TaskRowContent(task, now).unsynced());
}

struct TagCase {
    QStringList tags;
    QStringList shown;
};

class TaskRowTags : public ::testing::TestWithParam<TagCase> {};

TEST_P(TaskRowTags, AtMostTheFirstThreeInStoredOrder)
{
    TodoTask task;
    task.tags = GetParam().tags;
    EXPECT_EQ(TaskRowContent(task, now).tags(), GetParam().shown);
}

// Test names come from the input's size (0Tags, 2Tags, 3Tags, 5Tags) and must be unique, so a
// second case of the same size would clash. The pair b, a keeps its order, which shows that the
// tags are not sorted.
INSTANTIATE_TEST_SUITE_P(Counts, TaskRowTags,
                         ::testing::Values(TagCase{{}, {}}, TagCase{{u"b"_qs, u"a"_qs}, {u"b"_qs, u"a"_qs}},
                                           TagCase{{u"a"_qs, u"b"_qs, u"c"_qs}, {u"a"_qs, u"b"_qs, u"c"_qs}},
                                           TagCase{{u"周报"_qs, u"团队"_qs, u"Q3"_qs, u"d"_qs, u"e"_qs},
                                                   {u"周报"_qs, u"团队"_qs, u"Q3"_qs}}),
                         [](const auto &info) { return std::to_string(info.param.tags.size()) + "Tags"; });

struct QuadrantCase {
    const char *name;
    std::optional<QString> importance;
    std::optional<QString> urgency;
    QString quadrant;
};

class TaskRowQuadrants : public ::testing::TestWithParam<QuadrantCase> {};

TEST_P(TaskRowQuadrants, TheTasksOwnQuadrantOrNone)
{
    TodoTask task;
    task.importance = GetParam().importance;
    task.urgency = GetParam().urgency;
    EXPECT_EQ(TaskRowContent(task, now).quadrant(), GetParam().quadrant);
}

// An unknown value is not simply read as low: medium with high gives Q4, where low with high gives
// Q3. One axis alone gives the empty label, just as none does.
INSTANTIATE_TEST_SUITE_P(Axes, TaskRowQuadrants,
                         ::testing::Values(QuadrantCase{"HighHigh", u"high"_qs, u"high"_qs, u"Q1"_qs},
                                           QuadrantCase{"HighLow", u"high"_qs, u"low"_qs, u"Q2"_qs},
                                           QuadrantCase{"LowHigh", u"low"_qs, u"high"_qs, u"Q3"_qs},
                                           QuadrantCase{"LowLow", u"low"_qs, u"low"_qs, u"Q4"_qs},
                                           QuadrantCase{"UnknownValues", u"medium"_qs, u"high"_qs, u"Q4"_qs},
                                           QuadrantCase{"ImportanceOnly", u"high"_qs, {}, {}},
                                           QuadrantCase{"Neither", {}, {}, {}}),
                         [](const auto &info) { return std::string(info.param.name); });

} // namespace
