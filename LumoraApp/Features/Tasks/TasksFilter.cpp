/*
 * Decides which tasks belong to each view, project or area, and in what order they appear. The
 * views share one membership test, so a list and its count agree for the same instant. A pass
 * first collects the positions of the members, then copies the tasks; inbox and logbook sort the
 * positions in between, while the others keep the document's order. The public order functions use
 * the same keys as those sorts and must stay in line with them.
 */
#include "Features/Tasks/TasksFilter.h"

#include <QSet>

#include <algorithm>
#include <limits>
#include <utility>
#include <vector>

namespace lumora::TasksFilter {

namespace {

constexpr double secondsPerDay = 86400.0;

// Seconds since 1970 of the text's instant, or the fallback when it has none.
double secondsOf(const std::optional<QString> &text, double fallback)
{
    const std::optional<QDateTime> date = DateUtils::parseISO(text);
    return date ? double(date->toMSecsSinceEpoch()) / 1000.0 : fallback;
}

// A task without a readable planned time gets the largest key and so comes after the planned ones.
double inboxWhenKey(const TodoTask &task)
{
    return secondsOf(task.when, std::numeric_limits<double>::max());
}

// Without a readable creation time the key is 0, which puts the task ahead of those created after
// 1970 when the planned times tie.
double inboxCreatedKey(const TodoTask &task)
{
    return secondsOf(task.createdAt, 0);
}

double logbookKey(const TodoTask &task)
{
    return secondsOf(task.completedAt, 0);
}

bool isOpen(const TodoTask &task)
{
    return !task.isCompleted();
}

// What a pass over the tasks needs of the instant: the bounds of isAroundToday, worked out once rather
// than through the calendar for every task.
struct Instant {
    Instant(const QDateTime &now, const Calendar &calendar) : now(now)
    {
        // For a now of 10 May 15:00 the bounds are 9 May 0:00 and 11 May 0:00, both included, so
        // all of yesterday counts as well as today. Each early return leaves lower invalid, which
        // isAroundToday takes as no.
        const QDateTime start = calendar.startOfDay(calendar.day(now));
        if (!start.isValid())
            return;
        const QDateTime before = DateUtils::addDays(start, -1, calendar);
        const QDateTime after = DateUtils::addDays(start, 1, calendar);
        // addDays gives the date back unchanged when the calendar cannot form the result.
        if (before == start || after == start)
            return;
        lower = before;
        upper = after;
    }

    bool isAroundToday(const QDateTime &date) const { return lower.isValid() && lower <= date && date <= upper; }

    QDateTime now;
    QDateTime lower; // invalid when the calendar cannot form the bounds: then no instant is around today
    QDateTime upper;
};

bool isToday(const TodoTask &task, const Instant &instant)
{
    // Someday wins over the inToday flag, and that flag in turn wins over any planned time.
    if (!isOpen(task) || task.someday)
        return false;
    if (task.inToday)
        return true;
    const std::optional<QDateTime> when = DateUtils::parseISO(task.when);
    // The second test brings in everything overdue, however old, and still works when the bounds
    // could not be formed.
    return when && (instant.isAroundToday(*when) || *when < instant.now);
}

bool isUpcoming(const TodoTask &task, const QDateTime &now)
{
    if (!isOpen(task))
        return false;
    const std::optional<QDateTime> when = DateUtils::parseISO(task.when);
    if (!when)
        return false;
    // Counts spans of 24 hours from now, not calendar days. A task 23 hours ahead gives about 0.96
    // and is left out; exactly 24 hours and exactly 30 days are both in.
    const double days = double(when->toMSecsSinceEpoch() - now.toMSecsSinceEpoch()) / 1000.0 / secondsPerDay;
    return days >= 1.0 && days <= 30.0;
}

bool isMember(TasksViewKind kind, const TodoTask &task, const Instant &instant)
{
    // The views overlap: an open evening task without a project can be in the inbox and in the
    // evening list at once.
    switch (kind) {
    case TasksViewKind::quadrant:
        return isOpen(task) && !task.someday;
    case TasksViewKind::inbox:
        return isOpen(task) && !task.someday && !task.projectId;
    case TasksViewKind::today:
        return isToday(task, instant);
    case TasksViewKind::evening:
        return isOpen(task) && task.evening;
    case TasksViewKind::upcoming:
        return isUpcoming(task, instant.now);
    case TasksViewKind::anytime:
        // A missing planned time and an empty one count alike; a text that cannot be read as a
        // date still keeps the task out.
        return isOpen(task) && !task.someday && task.when.value_or(QString()).isEmpty();
    case TasksViewKind::someday:
        return isOpen(task) && task.someday;
    case TasksViewKind::logbook:
        return task.isCompleted();
    }
    return false;
}

// Copies of the tasks at the positions, in that order, into a list of its final size.
QList<TodoTask> tasksAt(const QList<TodoTask> &tasks, const std::vector<qsizetype> &positions)
{
    QList<TodoTask> found;
    found.reserve(qsizetype(positions.size()));
    for (qsizetype i : positions)
        found.append(tasks[i]);
    return found;
}

// The tasks at the positions, sorted stably on a key read once per task; `before` compares two keys as
// the list's order does.
template <typename Key, typename MakeKey, typename Before>
QList<TodoTask> sortedBy(const QList<TodoTask> &tasks, const std::vector<qsizetype> &positions, MakeKey makeKey,
                         Before before)
{
    // Dates are parsed once per task here instead of at each comparison, and the sort moves small
    // pairs rather than whole tasks. Being stable, it leaves tasks with equal keys in document
    // order.
    std::vector<std::pair<Key, qsizetype>> keyed;
    keyed.reserve(positions.size());
    for (qsizetype i : positions)
        keyed.emplace_back(makeKey(tasks[i]), i);
    std::stable_sort(keyed.begin(), keyed.end(),
                     [&](const auto &a, const auto &b) { return before(a.first, b.first); });
    std::vector<qsizetype> sorted;
    sorted.reserve(keyed.size());
    for (const auto &entry : keyed)
        sorted.push_back(entry.second);
    return tasksAt(tasks, sorted);
}

QList<TodoTask> openWithProjectIn(const LumoraData &data, const auto &inScope)
{
    QList<TodoTask> found;
    for (const TodoTask &task : data.tasks) {
        // The test for a project must come before its id is read. Someday tasks are not left out
        // here, unlike in the inbox.
        if (isOpen(task) && task.projectId && inScope(*task.projectId))
            found.append(task);
    }
    return found;
}

} // namespace

QList<TodoTask> tasks(TasksViewKind kind, const LumoraData &data, const QDateTime &now, const Calendar &calendar)
{
    const Instant instant(now, calendar);
    std::vector<qsizetype> members;
    for (qsizetype i = 0; i < data.tasks.size(); ++i) {
        if (isMember(kind, data.tasks[i], instant))
            members.push_back(i);
    }
    if (kind == TasksViewKind::inbox) {
        using Key = std::pair<double, double>;
        // Pairs compare by planned time first and by creation time only on a tie: (100, 9) comes
        // before (200, 1), and (100, 3) before both.
        return sortedBy<Key>(
            data.tasks, members, [](const TodoTask &task) { return Key(inboxWhenKey(task), inboxCreatedKey(task)); },
            [](const Key &a, const Key &b) { return a < b; });
    }
    // The swapped operands put the latest completion first; a task without a readable completion
    // time has key 0 and sinks below those completed after 1970.
    if (kind == TasksViewKind::logbook)
        return sortedBy<double>(data.tasks, members, logbookKey, [](double a, double b) { return b < a; });
    return tasksAt(data.tasks, members);
}

qsizetype count(TasksViewKind kind, const LumoraData &data, const QDateTime &now, const Calendar &calendar)
{
    const Instant instant(now, calendar);
    // Counts without copying or sorting, since order does not affect the number.
    return std::count_if(data.tasks.cbegin(), data.tasks.cend(),
                         [&](const TodoTask &task) { return isMember(kind, task, instant); });
}

QList<TodoTask> tasksInProject(const QString &projectId, const LumoraData &data)
{
    return openWithProjectIn(data, [&](const QString &id) { return id == projectId; });
}

QList<TodoTask> tasksInArea(const QString &areaId, const LumoraData &data)
{
    // The area's project ids are gathered first, so each task needs one lookup instead of a walk
    // over the projects. An area without projects gives an empty list.
    QSet<QString> projectIds;
    for (const Project &project : data.projects) {
        if (project.areaId == areaId)
            projectIds.insert(project.id);
    }
    return openWithProjectIn(data, [&](const QString &id) { return projectIds.contains(id); });
}

bool inboxOrder(const TodoTask &a, const TodoTask &b)
{
    const double whenA = inboxWhenKey(a);
    const double whenB = inboxWhenKey(b);
    // Must rank tasks as the key pairs in tasks() do. Two tasks without a planned time share the
    // largest key and are told apart by creation time.
    if (whenA != whenB)
        return whenA < whenB;
    return inboxCreatedKey(a) < inboxCreatedKey(b);
}

bool logbookOrder(const TodoTask &a, const TodoTask &b)
{
    return logbookKey(b) < logbookKey(a);
}

bool isAroundToday(const QDateTime &date, const QDateTime &now, const Calendar &calendar)
{
    // Works out the bounds on every call; a pass over many tasks should build one Instant and ask
    // that instead.
    return Instant(now, calendar).isAroundToday(date);
}

} // namespace lumora::TasksFilter
