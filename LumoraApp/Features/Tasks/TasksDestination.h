#pragma once

#include "Features/Tasks/TaskListMode.h"
#include "Features/Tasks/TasksRoute.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace lumora {

// What the tasks tab shows for one route of its stack, and what that screen's buttons do. Worked out
// from the route alone, never from the document: a route whose record is gone still opens its screen,
// which shows its own fallback.
class TasksDestination {
    Q_GADGET
    QML_VALUE_TYPE(tasksDestination)
    Q_PROPERTY(bool opensEditor READ opensEditor)
    Q_PROPERTY(lumora::TaskListMode listMode READ listMode)
    Q_PROPERTY(QString quickEntryProjectId READ quickEntryProjectIdText)

public:
    enum class Screen { list, editor };

    // The quadrant list, as QML makes a value before it has one.
    TasksDestination() = default;
    static TasksDestination of(const TasksRoute &route);

    Screen screen() const { return m_screen; }
    bool opensEditor() const { return m_screen == Screen::editor; }
    // The list a list screen shows; the quadrant list for the editor.
    TaskListMode listMode() const { return m_listMode; }
    // The project the screen's quick entry preselects: only a project's list has one.
    const std::optional<QString> &quickEntryProjectId() const { return m_quickEntryProjectId; }
    QString quickEntryProjectIdText() const { return m_quickEntryProjectId.value_or(QString()); }
    // A list screen opens the tasks it shows on top of itself; the editor opens none.
    bool opensTasks() const { return m_screen == Screen::list; }

    bool operator==(const TasksDestination &) const = default;

private:
    Screen m_screen = Screen::list;
    TaskListMode m_listMode;
    std::optional<QString> m_quickEntryProjectId;
};

} // namespace lumora
