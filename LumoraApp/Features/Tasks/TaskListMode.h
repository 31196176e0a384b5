#pragma once

#include "Features/Tasks/TasksRoute.h"
#include "tasks/TasksViewKind.h"

#include <QObject>
#include <QString>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace lumora {

// What one task list screen lists, fixed for the screen's life: a smart list, the open tasks of a
// project, or those of an area. A plain value; QML makes one through TaskListModes.
class TaskListMode {
    Q_GADGET
    QML_VALUE_TYPE(taskListMode)

public:
    enum class Case { kind, project, area }; // in this order

    // The quadrant list.
    TaskListMode() = default;
    static TaskListMode kind(TasksViewKind kind);
    static TaskListMode project(QString projectId);
    static TaskListMode area(QString areaId);
    // The list a view, project or area route shows; nothing for a task route.
    static std::optional<TaskListMode> of(const TasksRoute &route);

    Case modeCase() const { return m_case; }
    TasksViewKind viewKind() const { return m_kind; }
    // The project or area id; empty for a smart list.
    const QString &id() const { return m_id; }

    bool operator==(const TaskListMode &) const = default;

private:
    Case m_case = Case::kind;
    TasksViewKind m_kind = TasksViewKind::quadrant;
    QString m_id;
};

// The case's position, then the kind's raw text or the id.
size_t qHash(const TaskListMode &mode, size_t seed = 0);

// The modes for QML, where the tab root and the gallery choose what a screen lists.
class TaskListModes : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    // A smart list by its raw value; a text that names none gives the quadrant list.
    Q_INVOKABLE lumora::TaskListMode kind(const QString &raw) const;
    Q_INVOKABLE lumora::TaskListMode project(const QString &projectId) const
    {
        return TaskListMode::project(projectId);
    }
    Q_INVOKABLE lumora::TaskListMode area(const QString &areaId) const { return TaskListMode::area(areaId); }
    // The list of a view, project or area route (a TasksRoute); the quadrant list for anything else.
    Q_INVOKABLE lumora::TaskListMode ofRoute(const QVariant &route) const;
};

} // namespace lumora
