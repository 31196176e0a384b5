/*
 * Builds the value that says what a list screen lists, from a kind, an id, a route or QML's
 * loosely typed input, and hashes it in step with its equality.
 */
#include "Features/Tasks/TaskListMode.h"

#include <QHashFunctions>

namespace lumora {

TaskListMode TaskListMode::kind(TasksViewKind kind)
{
    TaskListMode mode;
    mode.m_kind = kind;
    return mode;
}

TaskListMode TaskListMode::project(QString projectId)
{
    TaskListMode mode;
    mode.m_case = Case::project;
    mode.m_id = std::move(projectId);
    return mode;
}

TaskListMode TaskListMode::area(QString areaId)
{
    TaskListMode mode;
    mode.m_case = Case::area;
    mode.m_id = std::move(areaId);
    return mode;
}

std::optional<TaskListMode> TaskListMode::of(const TasksRoute &route)
{
    switch (route.kind()) {
    case TasksRoute::Kind::view:
        return kind(route.viewKind());
    case TasksRoute::Kind::project:
        return project(route.id());
    case TasksRoute::Kind::area:
        return area(route.id());
    case TasksRoute::Kind::task:
        break;
    }
    return std::nullopt;
}

size_t qHash(const TaskListMode &mode, size_t seed)
{
    const size_t position = size_t(mode.modeCase());
    // Each case hashes only the field its maker sets, as the other keeps its default; the position
    // goes in so that a project and an area with the same id differ in what is hashed.
    if (mode.modeCase() == TaskListMode::Case::kind)
        return qHashMulti(seed, position, rawValue(mode.viewKind()));
    return qHashMulti(seed, position, mode.id());
}

TaskListMode TaskListModes::kind(const QString &raw) const
{
    return TaskListMode::kind(tasksViewKindFromRaw(raw).value_or(TasksViewKind::quadrant));
}

TaskListMode TaskListModes::ofRoute(const QVariant &route) const
{
    // The cast below is valid only for a variant that holds exactly a TasksRoute, so the type is
    // checked first; an empty variant gives the default mode as well.
    if (route.metaType() != QMetaType::fromType<TasksRoute>())
        return {};
    return TaskListMode::of(*static_cast<const TasksRoute *>(route.constData())).value_or(TaskListMode());
}

} // namespace lumora
