#pragma once

#include "model/TodoRecords.h"
#include "tasks/TasksViewKind.h"

#include <QString>

#include <optional>

namespace lumora {

// A place the tasks tab's navigation stack can show: a smart list, the open tasks of a project or an
// area, or the editor of one task. A plain value; a path may hold the same route twice.
//
// A task the server has not numbered yet has the empty id, which several such tasks share, so a route
// to one carries the task as it was opened and the editor can tell which one it shows.
class TasksRoute {
public:
    enum class Kind { view, project, area, task }; // in this order

    static TasksRoute view(TasksViewKind kind);
    static TasksRoute project(QString projectId);
    static TasksRoute area(QString areaId);
    static TasksRoute task(const TodoTask &task);

    Kind kind() const { return m_kind; }
    // The smart list of a view route.
    TasksViewKind viewKind() const { return m_view; }
    // The project, area or task id; empty for a view route and for an unnumbered task.
    const QString &id() const { return m_id; }
    // The task as opened, carried only when it has no id.
    const std::optional<TodoTask> &unnumberedTask() const { return m_unnumberedTask; }

    bool operator==(const TasksRoute &) const = default;

private:
    explicit TasksRoute(Kind kind) : m_kind(kind) {}

    Kind m_kind;
    TasksViewKind m_view = TasksViewKind::quadrant;
    QString m_id;
    std::optional<TodoTask> m_unnumberedTask;
};

// The case's position, then its value: the kind's raw text, or the id (and the carried task).
size_t qHash(const TasksRoute &route, size_t seed = 0);

} // namespace lumora
