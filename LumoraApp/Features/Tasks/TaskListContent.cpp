/*
 * Works out what one task list screen shows from a mode, the document and an instant. The three
 * of() overloads all end in make(), which fills the texts, then the listed tasks, then the layout
 * chosen from them, and builds groups only for the grouped layout. Two kinds of index run through
 * the code: content.tasks holds places in the document, while a group's tasks hold positions in
 * content.tasks. The facts must have been read from the same document, since its task places and
 * project count are used with them. Nothing is kept between calls; an incremental update gets its
 * earlier content from the caller.
 */
#include "Features/Tasks/TaskListContent.h"

#include "Features/Tasks/TasksFilter.h"
#include "util/DateUtils.h"

#include <QHash>

#include <utility>
#include <vector>

namespace lumora {

namespace {

struct Texts {
    QString subtitle;
    QString emptyMessage;
};

Texts viewTexts(TasksViewKind kind)
{
    switch (kind) {
    case TasksViewKind::quadrant:
        return {u"按重要 / 紧急 排序"_qs, u"暂无未完成任务，用快速录入加一个"_qs};
    case TasksViewKind::inbox:
        return {u"未归项目 · 按时间从近到远排序"_qs, u"收件箱是空的"_qs};
    case TasksViewKind::today:
        return {u"今日要做"_qs, u"今天没有安排"_qs};
    case TasksViewKind::evening:
        return {u"晚上处理"_qs, u"今晚没有安排"_qs};
    case TasksViewKind::upcoming:
        return {u"未来 30 天"_qs, u"未来 30 天没有安排"_qs};
    case TasksViewKind::anytime:
        return {u"无具体日期"_qs, u"没有无日期的任务"_qs};
    case TasksViewKind::someday:
        return {u"暂不做"_qs, u"暂时没有搁置的任务"_qs};
    // Breaks out to the final return, which gives the function a value on every path; without a
    // default label, a compiler that checks enum switches can point out a kind that has no texts.
    case TasksViewKind::logbook:
        break;
    }
    return {u"已完成"_qs, u"还没有已完成的任务"_qs};
}

void setTexts(TaskListContent &content, const TaskListMode &mode, const LumoraData &data)
{
    switch (mode.modeCase()) {
    case TaskListMode::Case::kind: {
        const Texts texts = viewTexts(mode.viewKind());
        content.title = title(mode.viewKind());
        content.subtitle = texts.subtitle;
        content.emptySymbol = symbol(mode.viewKind());
        content.emptyMessage = texts.emptyMessage;
        return;
    }
    case TaskListMode::Case::project: {
        const std::optional<Project> project = data.project(mode.id());
        content.title = project && !project->name.isEmpty() ? project->name : u"项目"_qs;
        // An unknown project keeps the subtitle empty, and any kind other than "sequential" counts
        // as parallel.
        if (project)
            content.subtitle = project->kind == u"sequential" ? u"顺序项目"_qs : u"并行项目"_qs;
        content.emptySymbol = u"folder"_qs;
        content.emptyMessage = u"这个项目下还没有任务"_qs;
        return;
    }
    case TaskListMode::Case::area:
        break;
    }
    const std::optional<Area> area = data.area(mode.id());
    content.title = area && !area->name.isEmpty() ? area->name : u"Area"_qs;
    content.subtitle = u"该 Area 下的所有任务"_qs;
    content.emptySymbol = u"square.stack.3d.up"_qs;
    content.emptyMessage = u"这个 Area 下还没有任务"_qs;
}

// The content before the change, made for the same mode, if there is one.
struct Earlier {
    // References only: both objects must outlive the make() call they are passed to.
    const TaskListContent &content;
    const ListChange &change;
};

QList<qsizetype> listedTasks(const TaskListMode &mode, const LumoraData &data, const TaskFactsList &facts,
                             const QDateTime &now, const std::optional<Earlier> &earlier)
{
    switch (mode.modeCase()) {
    case TaskListMode::Case::kind:
        // Only smart lists can start from the earlier content; project and area lists are read
        // from the document each time.
        if (earlier)
            return TasksFilter::members(mode.viewKind(), facts, now, DateUtils::currentCalendar(),
                                        earlier->content.tasks, earlier->change);
        return TasksFilter::members(mode.viewKind(), facts, now);
    case TaskListMode::Case::project:
        return TasksFilter::placesInProject(mode.id(), data);
    case TaskListMode::Case::area:
        break;
    }
    return TasksFilter::placesInArea(mode.id(), data);
}

TaskListContent::Layout layoutOf(const TaskListMode &mode, const QList<qsizetype> &tasks)
{
    // Tested before the mode, so an inbox or quadrant list without tasks gets the empty layout
    // too.
    if (tasks.isEmpty())
        return TaskListContent::Layout::empty;
    if (mode.modeCase() == TaskListMode::Case::kind && mode.viewKind() == TasksViewKind::quadrant)
        return TaskListContent::Layout::matrix;
    if (mode.modeCase() == TaskListMode::Case::kind && mode.viewKind() == TasksViewKind::inbox)
        return TaskListContent::Layout::inbox;
    return TaskListContent::Layout::groups;
}

QList<TaskListGroup> groupsOf(const QList<qsizetype> &tasks, const LumoraData &data, const TaskFactsList &facts)
{
    // A bucket per place among the projects (a project id stored twice has its tasks at its first place),
    // after one for the tasks of an unknown project and one for those without a project. The first sweep
    // reads each task's project once and counts, so the second fills buckets made at their sizes.
    constexpr qsizetype shift = 2;
    // The two negative markers, -2 for an unknown project and -1 for none, move to slots 0 and 1;
    // a project at place 0 then lands in slot 2, and one at place 3 in slot 5.
    static_assert(TaskFacts::unknownProject + shift == 0 && TaskFacts::noProject + shift == 1);
    std::vector<qsizetype> slots(std::size_t(tasks.size()));
    std::vector<qsizetype> counts(std::size_t(data.projects.size() + shift));
    for (qsizetype i = 0; i < tasks.size(); ++i) {
        const qsizetype slot = facts[tasks[i]].project + shift;
        slots[std::size_t(i)] = slot;
        ++counts[std::size_t(slot)];
    }
    std::vector<QList<qsizetype>> buckets(counts.size());
    std::vector<qsizetype *> ends(counts.size());
    // Each write pointer is taken after its bucket's resize, and no bucket grows before the
    // pointers are used up: a reallocation would leave them dangling.
    for (std::size_t slot = 0; slot < counts.size(); ++slot) {
        buckets[slot].resize(counts[slot]);
        ends[slot] = buckets[slot].data();
    }
    // Stores the position i, not tasks[i]. Going in list order keeps each bucket in that order:
    // slots 2, 1, 2 give bucket 2 the positions 0 and 2, and bucket 1 the position 1.
    for (qsizetype i = 0; i < tasks.size(); ++i)
        *ends[std::size_t(slots[std::size_t(i)])]++ = i;
    QList<qsizetype> ofUnknownProject = std::move(buckets[0]);
    QList<qsizetype> withoutProject = std::move(buckets[1]);

    // The colour of the first area with each id, as LumoraData::area() finds it.
    QHash<QString, std::optional<QString>> areaColors;
    for (const Area &area : data.areas) {
        // An insert would replace the colour of an earlier area with the same id, so later ones
        // are skipped.
        if (!areaColors.contains(area.id))
            areaColors.insert(area.id, area.color);
    }
    QList<TaskListGroup> groups;
    // Each bucket is taken once, so a project id stored twice still shows its tasks once.
    const auto addProjectGroups = [&](bool archived) {
        for (const Project &project : data.projects) {
            if (project.archived != archived)
                continue;
            // The exchange leaves an empty list behind, so a second project with this id finds
            // nothing. When two copies differ in archived, the active one takes the tasks even if
            // it is stored later, because its sweep runs first.
            QList<qsizetype> bucket = std::exchange(buckets[std::size_t(facts.projectPlace(project.id) + shift)], {});
            if (bucket.isEmpty())
                continue;
            // An area id that no area has gives no colour, just like an area stored without one.
            const std::optional<QString> areaColor =
                project.areaId ? areaColors.value(*project.areaId) : std::optional<QString>();
            groups.append({project.id, project.name, project.name, project.kind, areaColor, std::move(bucket)});
        }
    };
    addProjectGroups(false);
    addProjectGroups(true);

    if (!ofUnknownProject.isEmpty())
        groups.append({TaskListGroup::unknownProjectId, u"项目"_qs, QString(), std::nullopt, std::nullopt,
                       std::move(ofUnknownProject)});
    if (!withoutProject.isEmpty())
        groups.append(
            {TaskListGroup::inboxId, u"收件箱"_qs, QString(), std::nullopt, std::nullopt, std::move(withoutProject)});
    return groups;
}

TaskListContent make(const TaskListMode &mode, const LumoraData &data, const TaskFactsList &facts, const QDateTime &now,
                     const std::optional<Earlier> &earlier)
{
    TaskListContent content;
    setTexts(content, mode, data);
    content.tasks = listedTasks(mode, data, facts, now, earlier);
    content.layout = layoutOf(mode, content.tasks);
    if (content.layout == TaskListContent::Layout::groups)
        content.groups = groupsOf(content.tasks, data, facts);
    return content;
}

} // namespace

QString TaskListGroup::chip() const
{
    if (!kind)
        return {};
    return *kind == u"sequential" ? u"顺"_qs : u"并"_qs;
}

TaskListContent TaskListContent::of(const TaskListMode &mode, const LumoraData &data, const QDateTime &now)
{
    // The temporary facts live until make() has returned, and the content holds no reference to
    // them.
    return make(mode, data, TaskFactsList(data), now, std::nullopt);
}

TaskListContent TaskListContent::of(const TaskListMode &mode, const LumoraData &data, const TaskFactsList &facts,
                                    const QDateTime &now)
{
    return make(mode, data, facts, now, std::nullopt);
}

TaskListContent TaskListContent::of(const TaskListMode &mode, const LumoraData &data, const TaskFactsList &facts,
                                    const QDateTime &now, const TaskListContent &before, const ListChange &change)
{
    return make(mode, data, facts, now, Earlier{before, change});
}

} // namespace lumora
