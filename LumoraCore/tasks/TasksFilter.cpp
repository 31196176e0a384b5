/*
 * Decides which tasks each view shows, in what order, and how many there are. The views work on
 * places, the indexes of tasks in the document, and tasks are copied out only when a caller wants
 * the tasks themselves. Membership is read from the parsed facts and one `Instant` for the whole
 * pass; only the inbox and the logbook are sorted. An earlier sorted result can be carried over a
 * document change instead of being built again. The membership rules stand in both `isMember` and
 * `counts`, so a change to one must be made in the other.
 */
#include "tasks/TasksFilter.h"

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

double inboxWhenKey(const TodoTask &task)
{
    // A task without a readable planned time gets the largest key and so sorts after the planned
    // ones.
    return secondsOf(task.when, std::numeric_limits<double>::max());
}

double inboxCreatedKey(const TodoTask &task)
{
    return secondsOf(task.createdAt, 0);
}

double logbookKey(const TodoTask &task)
{
    return secondsOf(task.completedAt, 0);
}

// What a pass over the tasks needs of the instant: the bounds of isAroundToday, worked out once rather
// than through the calendar for every task.
struct Instant {
    // Inside this constructor `now` is the parameter; the member of the same name holds its
    // milliseconds.
    Instant(const QDateTime &now, const Calendar &calendar) : now(now.toMSecsSinceEpoch())
    {
        // For 17 December at 15:00 the bounds become the starts of 16 and 18 December. An early
        // return leaves `bounded` false.
        const QDateTime start = calendar.startOfDay(calendar.day(now));
        if (!start.isValid())
            return;
        const QDateTime before = DateUtils::addDays(start, -1, calendar);
        const QDateTime after = DateUtils::addDays(start, 1, calendar);
        // addDays gives the date back unchanged when the calendar cannot form the result.
        if (before == start || after == start)
            return;
        lower = before.toMSecsSinceEpoch();
        upper = after.toMSecsSinceEpoch();
        bounded = true;
    }

    // Both ends are included, so an instant exactly at the start of tomorrow is still around
    // today, and one a minute later is not.
    bool isAroundToday(qint64 date) const { return bounded && lower <= date && date <= upper; }

    qint64 now;
    bool bounded = false; // false when the calendar cannot form the bounds: then no instant is around today
    qint64 lower = 0;
    qint64 upper = 0;
};

bool isToday(const TaskFacts &task, const Instant &instant)
{
    if (task.done || task.someday)
        return false;
    // The flag decides before any date is read, so a flagged task needs no planned time.
    if (task.inToday)
        return true;
    // Any earlier instant counts as well, so overdue tasks stay in the list however old they are.
    // This part works even when the bounds could not be formed.
    return task.when && (instant.isAroundToday(*task.when) || *task.when < instant.now);
}

bool isUpcoming(const TaskFacts &task, const Instant &instant)
{
    if (task.done || !task.when)
        return false;
    // Days are spans of 24 hours from the instant, not calendar days: 18 hours ahead gives 0.75
    // and is out, exactly 24 hours gives 1.0 and is in.
    const double days = double(*task.when - instant.now) / 1000.0 / secondsPerDay;
    return days >= 1.0 && days <= 30.0;
}

bool isMember(TasksViewKind kind, const TaskFacts &task, const Instant &instant)
{
    switch (kind) {
    case TasksViewKind::quadrant:
        return !task.done && !task.someday;
    case TasksViewKind::inbox:
        return !task.done && !task.someday && !task.hasProject();
    case TasksViewKind::today:
        return isToday(task, instant);
    case TasksViewKind::evening:
        return !task.done && task.evening;
    case TasksViewKind::upcoming:
        return isUpcoming(task, instant);
    case TasksViewKind::anytime:
        // Asks for the text, not the instant: a planned time that is present but unreadable still
        // keeps the task out of this view.
        return !task.done && !task.someday && !task.hasWhenText;
    case TasksViewKind::someday:
        return !task.done && task.someday;
    case TasksViewKind::logbook:
        return task.done;
    }
    return false;
}

// The order of the inbox and of the logbook on the facts, as a strict order of places: tasks of equal
// keys keep their stored order, as in the stable sorts of inboxOrder and logbookOrder.
struct SortOrder {
    bool operator()(qsizetype a, qsizetype b) const
    {
        const auto [keyA, createdA] = key(a);
        const auto [keyB, createdB] = key(b);
        if (keyA != keyB)
            return logbook ? keyB < keyA : keyA < keyB;
        if (createdA != createdB)
            return createdA < createdB;
        // Places are distinct, so two different tasks never compare as equal. That fixes the
        // outcome of `std::sort`, which is not stable by itself, and lets the binary search in
        // `members` arrive at the same order.
        return a < b;
    }

    // The inbox: the planned instant (none after every one), then the creation; the logbook: the
    // completion, the most recent first.
    std::pair<double, double> key(qsizetype i) const
    {
        const TaskFacts &task = facts[i];
        // The constant second key sends equal completions straight to the comparison of places.
        if (logbook)
            return {task.orderSeconds, 0};
        // `orderSeconds` is the creation only for open tasks without a project, which is what the
        // inbox holds; the key has no such meaning for other tasks.
        return {task.when ? double(*task.when) / 1000.0 : std::numeric_limits<double>::max(), task.orderSeconds};
    }

    // Only a reference is kept, so the facts must outlive the order.
    const TaskFactsList &facts;
    bool logbook;
};

bool isSorted(TasksViewKind kind)
{
    return kind == TasksViewKind::inbox || kind == TasksViewKind::logbook;
}

QList<TodoTask> tasksAt(const QList<TodoTask> &tasks, const QList<qsizetype> &places)
{
    QList<TodoTask> found;
    found.reserve(places.size());
    for (qsizetype i : places)
        found.append(tasks[i]);
    return found;
}

QList<qsizetype> openWithProjectIn(const LumoraData &data, const auto &inScope)
{
    QList<qsizetype> found;
    for (qsizetype i = 0; i < data.tasks.size(); ++i) {
        const TodoTask &task = data.tasks[i];
        // The project id is checked for presence before it is dereferenced, so the order of these
        // conditions matters.
        if (!task.isCompleted() && task.projectId && inScope(*task.projectId))
            found.append(i);
    }
    return found;
}

} // namespace

QList<qsizetype> members(TasksViewKind kind, const TaskFactsList &facts, const QDateTime &now, const Calendar &calendar)
{
    const Instant instant(now, calendar);
    QList<qsizetype> found;
    for (qsizetype i = 0; i < facts.size(); ++i) {
        if (isMember(kind, facts[i], instant))
            found.append(i);
    }
    if (isSorted(kind))
        std::sort(found.begin(), found.end(), SortOrder{facts, kind == TasksViewKind::logbook});
    return found;
}

QList<qsizetype> members(TasksViewKind kind, const TaskFactsList &facts, const QDateTime &now, const Calendar &calendar,
                         const QList<qsizetype> &before, const ListChange &change)
{
    // The unsorted views are built afresh, since some of them depend on the time and can change
    // without any edit.
    if (!isSorted(kind))
        return members(kind, facts, now, calendar);
    // Neither list looks at the instant, and the tasks outside the stretch keep their facts: only
    // the stretch's members are placed anew.
    const Instant instant(now, calendar);
    QList<qsizetype> found;
    found.reserve(before.size() + (change.newEnd - change.first));
    // `before` must be this view's result from before the change, and `facts` must already include
    // the change. With `first` 3, `oldEnd` 5 and a shift of 1, places 1, 4 and 7 become 1 and 8;
    // place 4 lay in the replaced stretch and is dropped.
    for (qsizetype place : before) {
        if (place < change.first)
            found.append(place);
        else if (place >= change.oldEnd)
            found.append(place + change.shift());
    }
    const SortOrder order{facts, kind == TasksViewKind::logbook};
    for (qsizetype i = change.first; i < change.newEnd; ++i) {
        // The places kept are still sorted, because one common shift behind the stretch does not
        // alter their relative order. Each insertion preserves that, so the next binary search is
        // valid.
        if (isMember(kind, facts[i], instant))
            found.insert(std::upper_bound(found.begin(), found.end(), i, order), i);
    }
    return found;
}

QList<TodoTask> tasks(TasksViewKind kind, const LumoraData &data, const QDateTime &now, const Calendar &calendar)
{
    return tasksAt(data.tasks, members(kind, TaskFactsList(data), now, calendar));
}

qsizetype count(TasksViewKind kind, const LumoraData &data, const QDateTime &now, const Calendar &calendar)
{
    // Counts all the views in one pass and picks one, so a caller that needs several should call
    // `counts` once.
    return counts(TaskFactsList(data), now, calendar)[std::size_t(kind)];
}

std::array<qsizetype, allTasksViewKinds.size()> counts(const TaskFactsList &facts, const QDateTime &now,
                                                       const Calendar &calendar)
{
    const Instant instant(now, calendar);
    // Starts at zero and is indexed by the enum's value, so each kind's value must be below the
    // array's size.
    std::array<qsizetype, allTasksViewKinds.size()> counted{};
    const auto add = [&counted](TasksViewKind kind, bool member) { counted[std::size_t(kind)] += member ? 1 : 0; };
    // The rules of isMember, all eight for each task at once.
    for (qsizetype i = 0; i < facts.size(); ++i) {
        const TaskFacts &task = facts[i];
        // Every rule but the logbook's excludes done tasks, so nothing else needs checking for
        // this one.
        if (task.done) {
            add(TasksViewKind::logbook, true);
            continue;
        }
        add(TasksViewKind::quadrant, !task.someday);
        add(TasksViewKind::inbox, !task.someday && !task.hasProject());
        add(TasksViewKind::today, isToday(task, instant));
        add(TasksViewKind::evening, task.evening);
        add(TasksViewKind::upcoming, isUpcoming(task, instant));
        add(TasksViewKind::anytime, !task.someday && !task.hasWhenText);
        add(TasksViewKind::someday, task.someday);
    }
    return counted;
}

QList<TodoTask> tasksInProject(const QString &projectId, const LumoraData &data)
{
    return tasksAt(data.tasks, placesInProject(projectId, data));
}

QList<qsizetype> placesInProject(const QString &projectId, const LumoraData &data)
{
    return openWithProjectIn(data, [&](const QString &id) { return id == projectId; });
}

QList<TodoTask> tasksInArea(const QString &areaId, const LumoraData &data)
{
    return tasksAt(data.tasks, placesInArea(areaId, data));
}

QList<qsizetype> placesInArea(const QString &areaId, const LumoraData &data)
{
    // Gathers the area's project ids first, so each task costs one hash lookup instead of a walk
    // through the projects. A project without an area matches none.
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
    // Compares the planned times first and lets the creation decide ties. Tasks equal in both are
    // ordered neither way, so a caller needs a stable sort to keep their stored order.
    if (whenA != whenB)
        return whenA < whenB;
    return inboxCreatedKey(a) < inboxCreatedKey(b);
}

bool logbookOrder(const TodoTask &a, const TodoTask &b)
{
    // The operands are swapped to put the latest completion first. An unreadable completion counts
    // as 0, the start of 1970, and so follows later ones.
    return logbookKey(b) < logbookKey(a);
}

bool isAroundToday(const QDateTime &date, const QDateTime &now, const Calendar &calendar)
{
    // Works out the bounds for this single date; a loop over many dates should build one `Instant`
    // and reuse it.
    return Instant(now, calendar).isAroundToday(date.toMSecsSinceEpoch());
}

} // namespace lumora::TasksFilter
