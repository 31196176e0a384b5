/*
 * Makes routes through one factory for each kind, which fills only the fields that kind uses, and
 * hashes them consistently with operator==.
 */
#include "Features/Tasks/TasksRoute.h"

#include <QHashFunctions>

namespace lumora {

TasksRoute TasksRoute::view(TasksViewKind kind)
{
    TasksRoute route(Kind::view);
    route.m_view = kind;
    return route;
}

TasksRoute TasksRoute::project(QString projectId)
{
    TasksRoute route(Kind::project);
    route.m_id = std::move(projectId);
    return route;
}

TasksRoute TasksRoute::area(QString areaId)
{
    TasksRoute route(Kind::area);
    route.m_id = std::move(areaId);
    return route;
}

TasksRoute TasksRoute::task(const TodoTask &task)
{
    TasksRoute route(Kind::task);
    route.m_id = task.id;
    // Routes to a numbered task compare by id alone and stay equal after the task is edited.
    // Without an id the whole record takes part.
    if (task.id.isEmpty())
        route.m_unnumberedTask = task;
    return route;
}

size_t qHash(const TasksRoute &route, size_t seed)
{
    // The kind is hashed too, so a project and an area with the same id are told apart.
    const size_t position = size_t(route.kind());
    if (route.kind() == TasksRoute::Kind::view)
        return qHashMulti(seed, position, rawValue(route.viewKind()));
    if (const std::optional<TodoTask> &task = route.unnumberedTask())
        return qHashMulti(seed, position, route.id(), *task);
    return qHashMulti(seed, position, route.id());
}

} // namespace lumora
