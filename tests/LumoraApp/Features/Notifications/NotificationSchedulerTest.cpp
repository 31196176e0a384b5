/*
 * Checks which requests a NotificationScheduler leaves in its centre for a given list of tasks.
 * Every rescheduling uses the fixed time now, and the tasks' times are written relative to it with
 * at(), so each case is clearly past, later today or on another day. The scheduler writes to a
 * recording centre, from which the tests read reminders by their "lm.task." identifiers and the
 * two daily summaries by their own. Parameterised tables cover the counting rules and the text of
 * a reminder.
 */
#include "Features/Notifications/NotificationScheduler.h"
#include "support/RecordingNotificationCenter.h"
#include "util/DateUtils.h"

#include <QCoroTask>

#include <gmock/gmock.h>

using namespace lumora;
using namespace lumora::test;

namespace {

// Noon on a Tuesday, in the device's zone.
const QDateTime now = DateUtils::date(2026, 3, 10, 12, 0);

// A moment in March 2026 as the ISO text a task stores; the month is fixed, so only the day is
// given.
QString at(int day, int hour, int minute, int second = 0)
{
    return DateUtils::toISO(DateUtils::date(2026, 3, day, hour, minute).addSecs(second));
}

// Without a time the task has no when at all, which differs from a when that can't be read.
TodoTask task(const QString &id, std::optional<QString> when = std::nullopt)
{
    TodoTask made;
    made.id = id;
    made.title = u"任务 "_qs + id;
    made.when = std::move(when);
    return made;
}

class NotificationSchedulerTest : public ::testing::Test {
protected:
    void reschedule(const QList<TodoTask> &tasks) { scheduler.rescheduleAll(tasks, now); }
    // A missing request gives an empty title, so the comparison fails with a message instead of
    // reading an empty optional.
    QString summaryTitle(const QString &id) { return center.request(id).value_or(NotificationRequest{}).title; }
    QString summaryBody(const QString &id) { return center.request(id).value_or(NotificationRequest{}).body; }

    // Declared before the scheduler, which keeps its address: it is built first and destroyed
    // last.
    RecordingNotificationCenter center;
    NotificationScheduler scheduler{&center};
};

TEST_F(NotificationSchedulerTest, ATaskLaterTodayGetsAReminderAtItsMinute)
{
    // The 45 seconds are there to be dropped: 15:30:45 has to give a trigger at 15:30.
    TodoTask later = task(u"t1"_qs, at(10, 15, 30, 45));
    later.notes = u"带上电脑"_qs;
    reschedule({later});
    const std::optional<NotificationRequest> reminder = center.request(u"lm.task.t1"_qs);
    ASSERT_TRUE(reminder.has_value());
    EXPECT_EQ(reminder->title, u"任务 t1"_qs);
    EXPECT_EQ(reminder->body, u"带上电脑"_qs);
    EXPECT_EQ(reminder->trigger, NotificationTrigger::once(QDate(2026, 3, 10), 15, 30));
    EXPECT_EQ(summaryTitle(NotificationScheduler::dailySummaryID), u"今天有 1 个待办"_qs);
    EXPECT_EQ(summaryBody(NotificationScheduler::dailySummaryID), u"打开溪岚看看"_qs);
    EXPECT_EQ(summaryTitle(NotificationScheduler::overdueSummaryID), u"有 0 个待办逾期了"_qs);
}

TEST_F(NotificationSchedulerTest, TheSummariesRepeatDailyAtEightAndTwenty)
{
    // Even with no tasks both summaries are scheduled, so they can be read without checking for
    // them first.
    reschedule({});
    EXPECT_EQ(center.request(NotificationScheduler::dailySummaryID)->trigger, NotificationTrigger::daily(8, 0));
    EXPECT_EQ(center.request(NotificationScheduler::overdueSummaryID)->trigger, NotificationTrigger::daily(20, 0));
}

// One task and what it should lead to: whether it gets a reminder, and what it adds to each
// summary's count. The name becomes part of the test's name.
struct Counting {
    const char *name;
    TodoTask task;
    bool reminded;
    int today;
    int overdue;
};

class SummaryCountTest : public NotificationSchedulerTest, public ::testing::WithParamInterface<Counting> {};

TEST_P(SummaryCountTest, CountsAndRemindsAsTheRulesSay)
{
    reschedule({GetParam().task});
    // The list holds a single task, so there is one reminder or none; the summaries are not
    // counted among the reminders.
    EXPECT_EQ(center.reminderIdentifiers().size(), GetParam().reminded ? 1 : 0);
    EXPECT_EQ(summaryTitle(NotificationScheduler::dailySummaryID),
              u"今天有 "_qs + QString::number(GetParam().today) + u" 个待办"_qs);
    EXPECT_EQ(summaryTitle(NotificationScheduler::overdueSummaryID),
              u"有 "_qs + QString::number(GetParam().overdue) + u" 个待办逾期了"_qs);
}

// Changes a copy and returns it, so a table row can adjust a task within one expression.
TodoTask with(TodoTask base, const std::function<void(TodoTask &)> &change)
{
    change(base);
    return base;
}

// Measured against noon on 10 March. A task at 09:00 today counts twice, as today's and as
// overdue, while one from 3 March is only overdue. A when that can't be read, such as a date
// without a time, gives neither reminder nor overdue count, but inToday still puts the task into
// today's number. The someday mark doesn't take a task at 08:00 out of either count.
INSTANTIATE_TEST_SUITE_P(
    Tasks, SummaryCountTest,
    ::testing::Values(
        Counting{"laterToday", task(u"a"_qs, at(10, 18, 0)), true, 1, 0},
        Counting{"earlierToday", task(u"a"_qs, at(10, 9, 0)), false, 1, 1},
        Counting{"tomorrow", task(u"a"_qs, at(11, 9, 0)), true, 0, 0},
        Counting{"lastWeek", task(u"a"_qs, at(3, 9, 0)), false, 0, 1},
        Counting{"inTodayWithoutTime", with(task(u"a"_qs), [](TodoTask &t) { t.inToday = true; }), false, 1, 0},
        Counting{"unreadableTime", task(u"a"_qs, u"明天"_qs), false, 0, 0},
        Counting{"unreadableTimeInToday", with(task(u"a"_qs, u"2026-03-10"_qs), [](TodoTask &t) { t.inToday = true; }),
                 false, 1, 0},
        Counting{"somedayToday", with(task(u"a"_qs, at(10, 8, 0)), [](TodoTask &t) { t.someday = true; }), false, 1, 1},
        Counting{"completed",
                 with(task(u"a"_qs, at(10, 18, 0)),
                      [](TodoTask &t) {
                          // Both inToday and a time of 18:00 would count for today, so the zeros
                          // show that completion outweighs them.
                          t.inToday = true;
                          t.completedAt = at(10, 11, 0);
                      }),
                 false, 0, 0}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(NotificationSchedulerTest, AReminderGoesWhenItsTaskIsDoneOrItsTimeClearedOrPast)
{
    // Four tasks begin alike, each with a reminder at 18:00, so what differs afterwards comes from
    // the second call alone.
    reschedule({task(u"done"_qs, at(10, 18, 0)), task(u"cleared"_qs, at(10, 18, 0)), task(u"moved"_qs, at(10, 18, 0)),
                task(u"kept"_qs, at(10, 18, 0))});
    ASSERT_EQ(center.reminderIdentifiers().size(), 4);

    TodoTask done = task(u"done"_qs, at(10, 18, 0));
    done.completedAt = at(10, 11, 0);
    // One task is finished, one loses its time, one moves to 11:00, an hour before now, and the
    // last moves to 19:15. Only that last one keeps a reminder, and it must carry the new time.
    reschedule({done, task(u"cleared"_qs), task(u"moved"_qs, at(10, 11, 0)), task(u"kept"_qs, at(10, 19, 15))});
    EXPECT_THAT(center.reminderIdentifiers(), ::testing::ElementsAre(u"lm.task.kept"_qs));
    EXPECT_EQ(center.request(u"lm.task.kept"_qs)->trigger, NotificationTrigger::once(QDate(2026, 3, 10), 19, 15));
}

TEST_F(NotificationSchedulerTest, AnEmptyListLeavesOnlyTheSummariesAndForeignRequests)
{
    // This reminder belongs to no task in the list and has to go, although its time is still
    // ahead. The second request lacks the task prefix, so the scheduler must leave it alone.
    center.add({u"lm.task.old"_qs, u"旧"_qs, u"旧"_qs, NotificationTrigger::once(QDate(2026, 3, 11), 9, 0)});
    center.add({u"someone.else"_qs, u"别的"_qs, u"别的"_qs, NotificationTrigger::daily(7, 0)});
    reschedule({});
    EXPECT_THAT(center.pending().keys(),
                ::testing::UnorderedElementsAre(NotificationScheduler::dailySummaryID,
                                                NotificationScheduler::overdueSummaryID, u"someone.else"_qs));
    EXPECT_EQ(summaryTitle(NotificationScheduler::dailySummaryID), u"今天有 0 个待办"_qs);
    EXPECT_EQ(summaryBody(NotificationScheduler::dailySummaryID), u"今天没有安排，休息一下"_qs);
    EXPECT_EQ(summaryTitle(NotificationScheduler::overdueSummaryID), u"有 0 个待办逾期了"_qs);
    EXPECT_EQ(summaryBody(NotificationScheduler::overdueSummaryID), u"没有逾期，很好"_qs);
}

TEST_F(NotificationSchedulerTest, OverdueTasksGetTheBodyThatAsksToDealWithThem)
{
    // Overdue is decided by the minute, not the day: 9 March and 11:59 today are past, 12:01 is
    // not, which makes 2. The summary for today also counts 2, namely 11:59 and 12:01.
    reschedule({task(u"a"_qs, at(9, 9, 0)), task(u"b"_qs, at(10, 11, 59)), task(u"c"_qs, at(10, 12, 1))});
    EXPECT_EQ(summaryTitle(NotificationScheduler::overdueSummaryID), u"有 2 个待办逾期了"_qs);
    EXPECT_EQ(summaryBody(NotificationScheduler::overdueSummaryID), u"打开溪岚处理一下"_qs);
    EXPECT_EQ(summaryTitle(NotificationScheduler::dailySummaryID), u"今天有 2 个待办"_qs);
}

TEST_F(NotificationSchedulerTest, UnnumberedTasksShareOneReminderUntilTheyHaveTheirIds)
{
    // With empty ids both reminders get the bare prefix as identifier, so the second replaces the
    // first and the hour is 19.
    reschedule({task(QString(), at(10, 18, 0)), task(QString(), at(10, 19, 0))});
    EXPECT_THAT(center.reminderIdentifiers(), ::testing::ElementsAre(u"lm.task."_qs));
    EXPECT_EQ(center.request(u"lm.task."_qs)->trigger.hour, 19);

    // Once the ids are there, the reminder under the bare prefix must not remain beside the two
    // new ones.
    reschedule({task(u"t7"_qs, at(10, 18, 0)), task(u"t8"_qs, at(10, 19, 0))});
    EXPECT_THAT(center.reminderIdentifiers(), ::testing::ElementsAre(u"lm.task.t7"_qs, u"lm.task.t8"_qs));
}

TEST_F(NotificationSchedulerTest, CancelAllRemovesTheSummariesToo)
{
    reschedule({task(u"a"_qs, at(10, 18, 0))});
    scheduler.cancelAll();
    EXPECT_TRUE(center.pending().isEmpty());
    EXPECT_EQ(QCoro::waitFor(scheduler.pendingCount()), 0);
}

TEST_F(NotificationSchedulerTest, PermissionAndCountComeFromTheCentre)
{
    EXPECT_EQ(QCoro::waitFor(scheduler.authorizationStatus()), NotificationAuthorization::NotDetermined);
    // Makes the recording centre refuse, which the scheduler passes on as the answer and as the
    // status.
    center.grants = false;
    EXPECT_FALSE(QCoro::waitFor(scheduler.requestAuthorization()));
    EXPECT_EQ(QCoro::waitFor(scheduler.authorizationStatus()), NotificationAuthorization::Denied);
    reschedule({task(u"a"_qs, at(10, 18, 0))});
    // One reminder and two summaries: a refused permission doesn't stop the scheduling.
    EXPECT_EQ(QCoro::waitFor(scheduler.pendingCount()), 3);
}

TEST(NotificationSchedulerWithoutCentre, SchedulesNothingAndReportsNothing)
{
    // Built without a centre, the scheduler must take every call and answer with zero or false.
    NotificationScheduler scheduler;
    scheduler.rescheduleAll({task(u"a"_qs, at(10, 18, 0))}, now);
    EXPECT_EQ(QCoro::waitFor(scheduler.pendingCount()), 0);
    EXPECT_FALSE(QCoro::waitFor(scheduler.requestAuthorization()));
}

// The parts of a task that go into a reminder's text, and the text expected from them.
struct BodyCase {
    const char *name;
    std::optional<QString> importance;
    std::optional<QString> urgency;
    QString notes;
    QStringList tags;
    QString expected;
};

class ReminderBodyTest : public ::testing::TestWithParam<BodyCase> {};

TEST_P(ReminderBodyTest, JoinsQuadrantNotesAndTags)
{
    TodoTask made = task(u"a"_qs);
    made.importance = GetParam().importance;
    made.urgency = GetParam().urgency;
    made.notes = GetParam().notes;
    made.tags = GetParam().tags;
    EXPECT_EQ(NotificationScheduler::body(made), GetParam().expected);
}

// Parts that are present are joined with " · " and tags get a "#" each. Notes are not trimmed: "
// 带伞 " keeps its last blank, which gives two blanks before the dot. Importance without urgency
// names no quadrant, so that task gets the same fallback text as one with nothing set.
INSTANTIATE_TEST_SUITE_P(
    Cases, ReminderBodyTest,
    ::testing::Values(BodyCase{"q1Only", u"high"_qs, u"high"_qs, {}, {}, u"重要且紧急"_qs},
                      BodyCase{"notesAndTags",
                               std::nullopt,
                               std::nullopt,
                               u"  带伞 "_qs,
                               {u"出门"_qs, u"雨"_qs},
                               u"  带伞  · #出门 #雨"_qs},
                      BodyCase{"all", u"low"_qs, u"high"_qs, u"n"_qs, {u"x"_qs}, u"不重要但紧急 · n · #x"_qs},
                      BodyCase{"halfAQuadrant", u"high"_qs, std::nullopt, {}, {}, u"待办提醒"_qs},
                      BodyCase{"nothing", std::nullopt, std::nullopt, {}, {}, u"待办提醒"_qs}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace
