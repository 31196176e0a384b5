#include "Features/Tasks/TaskListContent.h"

#include "Features/Tasks/TasksFilter.h"

#include <QHash>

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

QList<TodoTask> listedTasks(const TaskListMode &mode, const LumoraData &data, const QDateTime &now)
{
    switch (mode.modeCase()) {
    case TaskListMode::Case::kind:
        return TasksFilter::tasks(mode.viewKind(), data, now);
    case TaskListMode::Case::project:
        return TasksFilter::tasksInProject(mode.id(), data);
    case TaskListMode::Case::area:
        break;
    }
    return TasksFilter::tasksInArea(mode.id(), data);
}

TaskListContent::Layout layoutOf(const TaskListMode &mode, const QList<TodoTask> &tasks)
{
    if (tasks.isEmpty())
        return TaskListContent::Layout::empty;
    if (mode.modeCase() == TaskListMode::Case::kind && mode.viewKind() == TasksViewKind::quadrant)
        return TaskListContent::Layout::matrix;
    if (mode.modeCase() == TaskListMode::Case::kind && mode.viewKind() == TasksViewKind::inbox)
        return TaskListContent::Layout::inbox;
    return TaskListContent::Layout::groups;
}

QList<TaskListGroup> groupsOf(const QList<TodoTask> &tasks, const LumoraData &data)
{
    QHash<QString, QList<qsizetype>> buckets;
    QList<qsizetype> withoutProject;
    for (qsizetype i = 0; i < tasks.size(); ++i) {
        if (const std::optional<QString> &projectId = tasks[i].projectId)
            buckets[*projectId].append(i);
        else
            withoutProject.append(i);
    }

    QList<TaskListGroup> groups;
    // Each bucket is taken once, so a project id stored twice still shows its tasks once.
    const auto addProjectGroups = [&](bool archived) {
        for (const Project &project : data.projects) {
            if (project.archived != archived)
                continue;
            QList<qsizetype> bucket = buckets.take(project.id);
            if (bucket.isEmpty())
                continue;
            std::optional<QString> areaColor;
            if (const std::optional<Area> area = data.area(project.areaId))
                areaColor = area->color;
            groups.append({project.id, project.name, project.name, project.kind, areaColor, std::move(bucket)});
        }
    };
    addProjectGroups(false);
    addProjectGroups(true);

    if (!buckets.isEmpty()) {
        TaskListGroup unknown{TaskListGroup::unknownProjectId, u"项目"_qs, QString(), std::nullopt, std::nullopt, {}};
        for (qsizetype i = 0; i < tasks.size(); ++i) {
            if (tasks[i].projectId && buckets.contains(*tasks[i].projectId))
                unknown.tasks.append(i);
        }
        groups.append(std::move(unknown));
    }
    if (!withoutProject.isEmpty())
        groups.append(
            {TaskListGroup::inboxId, u"收件箱"_qs, QString(), std::nullopt, std::nullopt, std::move(withoutProject)});
    return groups;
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
    TaskListContent content;
    setTexts(content, mode, data);
    content.tasks = listedTasks(mode, data, now);
    content.layout = layoutOf(mode, content.tasks);
    if (content.layout == Layout::groups)
        content.groups = groupsOf(content.tasks, data);
    return content;
}

} // namespace lumora
