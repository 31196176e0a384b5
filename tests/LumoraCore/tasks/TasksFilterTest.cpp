/*
 * Checks which task lists a task belongs to, the order of the inbox and the logbook, and the
 * lookups by project and area. For membership, a table entry changes a blank task, the task is put
 * alone into a document, and the lists that return it are collected and compared with the entry's.
 * These cases run in a zone without a clock change and in Berlin on the eve of one, which
 * separates rules counted in seconds from rules counted in calendar days. The order tests also
 * sort the same tasks with the public comparators, so that the lists and the comparators cannot
 * drift apart.
 */
#include "tasks/TasksFilter.h"
#include "LumoraCore/util/Scopes.h"

#include <gmock/gmock.h>

#include <algorithm>

using namespace lumora;
using namespace lumora::test;

namespace {

using Kinds = QList<TasksViewKind>;
using enum TasksViewKind;

// The moment of a local clock time on a day relative to `now`'s day, in the device's zone.
QDateTime local(const QDateTime &now, int dayOffset, int hour, int minute = 0, int second = 0)
{
    // Going through the calendar makes dayOffset count days, not spans of 86400 seconds. From
    // 20:00 on 28 March in Berlin, offset 1 at hour 20 is only 23 hours later.
    const Calendar calendar = DateUtils::currentCalendar();
    return calendar.instant(calendar.day(now).addDays(dayOffset), QTime(hour, minute, second));
}

// Tasks store their moments as text, so the cases write them this way and the filter has to parse
// them back.
QString iso(const QDateTime &date)
{
    return DateUtils::toISO(date);
}

// One change to a blank task and the lists that must then hold it. The lists are compared as
// sequences, so `members` has to follow the order of allTasksViewKinds: quadrant, inbox, today,
// evening, upcoming, anytime, someday, logbook.
struct MembershipCase {
    const char *name;
    std::function<void(TodoTask &, const QDateTime &now)> shape;
    Kinds members;
    // Where a daylight-saving change makes Berlin differ.
    std::optional<Kinds> membersInBerlin = std::nullopt;
};

// Naming only the zone keeps the default day below, which the membership cases rely on:
// BareDayKey, for one, spells out that same date.
struct Zone {
    const char *ianaId;
    // 20:00 on the eve of a day whose clock changes in Berlin (29 March 2026 has 23 hours there).
    int year = 2026, month = 3, day = 28;
};

// Returns the lists that hold the task, in the order of allTasksViewKinds. The document has no
// other task, so a list's size is either 0 or 1.
Kinds listsHolding(const TodoTask &task, const QDateTime &now)
{
    LumoraData data;
    data.tasks = {task};
    Kinds found;
    for (TasksViewKind kind : allTasksViewKinds) {
        const qsizetype members = TasksFilter::tasks(kind, data, now).size();
        // count() must agree with tasks() for each list; the raw name tells which one failed.
        EXPECT_EQ(TasksFilter::count(kind, data, now), members) << rawValue(kind).toStdString();
        if (members > 0)
            found.append(kind);
    }
    return found;
}

// Upcoming counts seconds: it holds from exactly 86400 to exactly 30 * 86400 seconds ahead, both
// ends included. Today counts calendar days and reaches up to tomorrow's midnight, included.
// Between the two lies a stretch that neither holds: from 20:00, tomorrow at nine is 13 hours away
// and stays in quadrant and inbox only. A day without a time, a time without a zone and plain
// words are not read as moments, but they still keep the task out of anytime, which an empty
// `when` does not.
const std::vector<MembershipCase> membershipCases = {
    {"NoDate", [](TodoTask &, const QDateTime &) {}, {quadrant, inbox, anytime}},
    {"EmptyWhen", [](TodoTask &t, const QDateTime &) { t.when = QString(); }, {quadrant, inbox, anytime}},
    {"ExactlyOneDayAhead",
     [](TodoTask &t, const QDateTime &now) { t.when = iso(now.addSecs(86400)); },
     {quadrant, inbox, upcoming}},
    {"ExactlyThirtyDaysAhead",
     [](TodoTask &t, const QDateTime &now) { t.when = iso(now.addSecs(30 * 86400)); },
     {quadrant, inbox, upcoming}},
    {"OneSecondPastThirtyDays",
     [](TodoTask &t, const QDateTime &now) { t.when = iso(now.addSecs(30 * 86400 + 1)); },
     {quadrant, inbox}},
    {"OneSecondShortOfOneDay",
     [](TodoTask &t, const QDateTime &now) { t.when = iso(now.addSecs(86400 - 1)); },
     {quadrant, inbox}},
    // The same clock time tomorrow is a whole day ahead, except across Berlin's shorter day.
    {"TomorrowAtTheSameClockTime",
     [](TodoTask &t, const QDateTime &now) { t.when = iso(local(now, 1, 20)); },
     {quadrant, inbox, upcoming},
     Kinds{quadrant, inbox}},
    {"DaysAgo", [](TodoTask &t, const QDateTime &now) { t.when = iso(local(now, -5, 10)); }, {quadrant, inbox, today}},
    {"EarlierToday",
     [](TodoTask &t, const QDateTime &now) { t.when = iso(local(now, 0, 7)); },
     {quadrant, inbox, today}},
    {"LaterToday",
     [](TodoTask &t, const QDateTime &now) { t.when = iso(local(now, 0, 23, 30)); },
     {quadrant, inbox, today}},
    {"TomorrowAtMidnight",
     [](TodoTask &t, const QDateTime &now) { t.when = iso(local(now, 1, 0)); },
     {quadrant, inbox, today}},
    {"TomorrowAtNine", [](TodoTask &t, const QDateTime &now) { t.when = iso(local(now, 1, 9)); }, {quadrant, inbox}},
    {"BareDayKey", [](TodoTask &t, const QDateTime &) { t.when = u"2026-03-28"_qs; }, {quadrant, inbox}},
    {"ZonelessTime", [](TodoTask &t, const QDateTime &) { t.when = u"2026-03-27T09:00:00"_qs; }, {quadrant, inbox}},
    {"UnreadableWhen", [](TodoTask &t, const QDateTime &) { t.when = u"soon"_qs; }, {quadrant, inbox}},
    {"EmptyProjectId", [](TodoTask &t, const QDateTime &) { t.projectId = QString(); }, {quadrant, anytime}},
    {"InToday", [](TodoTask &t, const QDateTime &) { t.inToday = true; }, {quadrant, inbox, today, anytime}},
    {"InTodayAndSomeday",
     [](TodoTask &t, const QDateTime &) {
         // Someday wins over inToday: the task leaves today and anytime as well as quadrant and
         // inbox.
         t.inToday = true;
         t.someday = true;
     },
     {someday}},
    {"EveningAndSomedayWeeksAhead",
     [](TodoTask &t, const QDateTime &now) {
         t.evening = true;
         t.someday = true;
         // Twenty days ahead lies within upcoming's range. Neither evening nor upcoming is
         // affected by the someday flag.
         t.when = iso(local(now, 20, 19));
     },
     {evening, upcoming, someday}},
    {"EveningMonthsAhead",
     [](TodoTask &t, const QDateTime &now) {
         t.evening = true;
         // Sixty days is past upcoming's limit of thirty, while evening goes by the flag and
         // ignores the date.
         t.when = iso(local(now, 60, 19));
     },
     {quadrant, inbox, evening}},
    {"SomedayInThePast",
     [](TodoTask &t, const QDateTime &now) {
         t.someday = true;
         // Without the someday flag, a past date such as this would put the task in today.
         t.when = iso(local(now, -1, 9));
     },
     {someday}},
    {"EmptyCompletion",
     [](TodoTask &t, const QDateTime &) {
         // The optional holds a value, if an empty one, and that is enough to count as completed.
         // Completion takes the task out of the other lists, whatever its flags.
         t.completedAt = QString();
         t.inToday = true;
         t.evening = true;
     },
     {logbook}},
};

// Each entry of the table runs once per zone.
class MembershipTest : public ::testing::TestWithParam<std::tuple<Zone, MembershipCase>> {};

TEST_P(MembershipTest, PutsTheTaskInExactlyItsLists)
{
    const auto &[zone, entry] = GetParam();
    // The zone has to be set before `now` is built, since both DateUtils::date and the shapes that
    // call local() read the device's zone.
    DeviceZoneScope scope(zone.ianaId);
    const QDateTime now = DateUtils::date(zone.year, zone.month, zone.day, 20, 0);
    TodoTask task;
    task.id = u"t1"_qs;
    entry.shape(task, now);
    const bool berlin = QByteArray(zone.ianaId) == "Europe/Berlin";
    // The Berlin lists replace the usual ones only where an entry gives them. For the same clock
    // time tomorrow, Berlin is 82800 seconds away, short of the 86400 that upcoming asks for.
    const Kinds expected = berlin && entry.membersInBerlin ? *entry.membersInBerlin : entry.members;
    EXPECT_EQ(listsHolding(task, now), expected) << (task.when ? task.when->toStdString() : "no when");
}

INSTANTIATE_TEST_SUITE_P(Zones, MembershipTest,
                         ::testing::Combine(::testing::Values(Zone{"Asia/Shanghai"}, Zone{"Europe/Berlin"}),
                                            ::testing::ValuesIn(membershipCases)),
                         [](const auto &info) {
                             // GoogleTest accepts only letters, digits and underscores in these
                             // names, so the slash goes: Asia/Shanghai with NoDate becomes
                             // AsiaShanghaiNoDate. The names must also be unique within the suite.
                             const Zone zone = std::get<0>(info.param);
                             return std::string(QByteArray(zone.ianaId).replace('/', "").constData()) +
                                    std::get<1>(info.param).name;
                         });

// Uses only the zone's id; the test sets its own date.
class AroundTodayTest : public ::testing::TestWithParam<Zone> {};

TEST_P(AroundTodayTest, SpansFromTheStartOfYesterdayToTheStartOfTomorrowInCalendarDays)
{
    DeviceZoneScope scope(GetParam().ianaId);
    // Noon of the day the clocks change in Berlin: its start of tomorrow is 23 hours after its start.
    const QDateTime now = DateUtils::date(2026, 3, 29, 12, 0);
    // In Berlin the two bounds are 27 March 23:00 UTC and 29 March 22:00 UTC, 47 hours apart; in
    // Shanghai they are 48 hours apart. A window of fixed length would fail in one of the zones.
    const QDateTime startOfYesterday = local(now, -1, 0);
    const QDateTime startOfTomorrow = local(now, 1, 0);
    // Both bounds belong to the window, and one millisecond beyond either is outside.
    EXPECT_TRUE(TasksFilter::isAroundToday(startOfYesterday, now));
    EXPECT_FALSE(TasksFilter::isAroundToday(startOfYesterday.addMSecs(-1), now));
    EXPECT_TRUE(TasksFilter::isAroundToday(startOfTomorrow, now));
    EXPECT_FALSE(TasksFilter::isAroundToday(startOfTomorrow.addMSecs(1), now));
    EXPECT_TRUE(TasksFilter::isAroundToday(now, now));
}

INSTANTIATE_TEST_SUITE_P(Zones, AroundTodayTest, ::testing::Values(Zone{"Asia/Shanghai"}, Zone{"Europe/Berlin"}),
                         [](const auto &info) {
                             return std::string(QByteArray(info.param.ianaId).replace('/', "").constData());
                         });

// The title doubles as the id, so tasks with different titles have different ids.
TodoTask titled(const QString &title)
{
    TodoTask task;
    task.id = title;
    task.title = title;
    return task;
}

QStringList titles(const QList<TodoTask> &tasks)
{
    QStringList found;
    for (const TodoTask &task : tasks)
        found.append(task.title);
    return found;
}

// A readable `when` sorts before a missing or unreadable one, then the creation time decides.
// early-a and early-b name the same instant, as 16:00+08:00 is 08:00 UTC, so the older creation
// puts early-a first although it is listed later. The bare day of day-key is not read as a moment,
// which places it among the undated tasks, and a creation that cannot be read comes before the
// readable ones there.
TEST(TasksFilterOrder, TheInboxPutsEarlierPlansFirstThenOlderCreationsKeepingTies)
{
    auto task = [](const QString &title, std::optional<QString> when, std::optional<QString> created) {
        TodoTask made = titled(title);
        made.when = std::move(when);
        made.createdAt = std::move(created);
        return made;
    };
    LumoraData data;
    data.tasks = {
        task(u"undated-new"_qs, std::nullopt, u"2026-03-02T00:00:00.000Z"_qs),
        task(u"late"_qs, u"2026-03-20T08:00:00.000Z"_qs, std::nullopt),
        task(u"day-key"_qs, u"2026-03-01"_qs, u"2026-03-01T00:00:00.000Z"_qs),
        task(u"early-b"_qs, u"2026-03-10T08:00:00.000Z"_qs, u"2026-02-02T00:00:00.000Z"_qs),
        task(u"early-a"_qs, u"2026-03-10T16:00:00+08:00"_qs, u"2026-02-01T00:00:00.000Z"_qs),
        task(u"undated-uncreated"_qs, std::nullopt, u"yesterday"_qs),
        task(u"tie-1"_qs, u"2026-03-15T08:00:00.000Z"_qs, u"2026-01-01T00:00:00.000Z"_qs),
        task(u"tie-2"_qs, u"2026-03-15T08:00:00.000Z"_qs, u"2026-01-01T00:00:00.000Z"_qs),
    };
    const QDateTime now(QDate(2026, 3, 5), QTime(12, 0), QTimeZone::utc());
    EXPECT_THAT(titles(TasksFilter::tasks(inbox, data, now)),
                ::testing::ElementsAre(u"early-a", u"early-b", u"tie-1", u"tie-2", u"late", u"undated-uncreated",
                                       u"day-key", u"undated-new"));

    // All these tasks are in the inbox, so sorting them needs no filtering first. The sort must be
    // stable, or tie-1 and tie-2 could change places.
    QList<TodoTask> bySlowPredicate = data.tasks;
    std::stable_sort(bySlowPredicate.begin(), bySlowPredicate.end(), TasksFilter::inboxOrder);
    EXPECT_EQ(titles(bySlowPredicate), titles(TasksFilter::tasks(inbox, data, now)));
}

TEST(TasksFilterOrder, TheLogbookPutsTheLatestCompletionFirstAndUnreadableOnesLast)
{
    auto done = [](const QString &title, QString completedAt) {
        TodoTask made = titled(title);
        made.completedAt = std::move(completedAt);
        return made;
    };
    LumoraData data;
    // march and march-again are the same instant in two offsets and keep their order in the
    // document. The bare day 2026-03-02 is later than both but is not read as a moment, so it ends
    // up last, behind the empty completion listed before it.
    data.tasks = {done(u"empty"_qs, QString()),
                  done(u"march"_qs, u"2026-03-01T00:00:00.000Z"_qs),
                  titled(u"open"_qs),
                  done(u"unreadable"_qs, u"2026-03-02"_qs),
                  done(u"april"_qs, u"2026-04-01T00:00:00Z"_qs),
                  done(u"march-again"_qs, u"2026-03-01T08:00:00+08:00"_qs)};
    const QList<TodoTask> ordered = TasksFilter::tasks(logbook, data, QDateTime::currentDateTime());
    EXPECT_THAT(titles(ordered), ::testing::ElementsAre(u"april", u"march", u"march-again", u"empty", u"unreadable"));

    QList<TodoTask> bySlowPredicate = data.tasks;
    // Removes `open`, the third entry above, which the logbook leaves out. The comparator only
    // orders tasks, so the index must follow any change to that list.
    bySlowPredicate.removeAt(2);
    std::stable_sort(bySlowPredicate.begin(), bySlowPredicate.end(), TasksFilter::logbookOrder);
    EXPECT_EQ(titles(bySlowPredicate), titles(ordered));
}

TEST(TasksFilterScopes, ProjectsAndAreasHoldTheirOpenTasksArchivedProjectsIncluded)
{
    LumoraData data;
    data.areas = {Area{u"a1"_qs, u"工作"_qs}, Area{u"a2"_qs, u"空"_qs}};
    Project active{u"p1"_qs, u"周报"_qs, u"a1"_qs};
    Project archived{u"p2"_qs, u"旧项目"_qs, u"a1"_qs};
    archived.archived = true;
    Project elsewhere{u"p3"_qs, u"家"_qs};
    data.projects = {active, archived, elsewhere};
    auto task = [](const QString &title, std::optional<QString> projectId) {
        TodoTask made = titled(title);
        made.projectId = std::move(projectId);
        return made;
    };
    TodoTask finished = task(u"done"_qs, u"p1"_qs);
    // An empty completion counts as finished here too, so this task is absent from p1 and from a1.
    finished.completedAt = QString();
    TodoTask later = task(u"someday"_qs, u"p1"_qs);
    later.someday = true;
    data.tasks = {task(u"report"_qs, u"p1"_qs),
                  finished,
                  task(u"old"_qs, u"p2"_qs),
                  task(u"home"_qs, u"p3"_qs),
                  later,
                  task(u"blank"_qs, QString()),
                  task(u"inbox"_qs, std::nullopt),
                  task(u"nowhere"_qs, u"p9"_qs)};

    EXPECT_THAT(titles(TasksFilter::tasksInProject(u"p1"_qs, data)), ::testing::ElementsAre(u"report", u"someday"));
    EXPECT_THAT(titles(TasksFilter::tasksInProject(u"p2"_qs, data)), ::testing::ElementsAre(u"old"));
    // An empty id matches only the task whose project id is empty, not the one that has none.
    EXPECT_THAT(titles(TasksFilter::tasksInProject(QString(), data)), ::testing::ElementsAre(u"blank"));
    // The area's tasks keep the document's order and are not grouped by project: `old` from p2
    // stands between two tasks of p1.
    EXPECT_THAT(titles(TasksFilter::tasksInArea(u"a1"_qs, data)),
                ::testing::ElementsAre(u"report", u"old", u"someday"));
    EXPECT_TRUE(TasksFilter::tasksInArea(u"a2"_qs, data).isEmpty());
    // An empty area id finds nothing, not even the task of p3, which was given no area.
    EXPECT_TRUE(TasksFilter::tasksInArea(QString(), data).isEmpty());
}

TEST(TasksFilterScopes, AnEmptyDocumentHasNothingAnywhere)
{
    const LumoraData data;
    for (TasksViewKind kind : allTasksViewKinds)
        EXPECT_TRUE(TasksFilter::tasks(kind, data, QDateTime::currentDateTime()).isEmpty())
            << rawValue(kind).toStdString();
    EXPECT_TRUE(TasksFilter::tasksInProject(u"p1"_qs, data).isEmpty());
}

} // namespace
