/*
 * Maps a route to its screen: one that yields a list mode shows that list, any other the editor,
 * and only project routes preselect a project.
 */
#include "Features/Tasks/TasksDestination.h"

namespace lumora {

TasksDestination TasksDestination::of(const TasksRoute &route)
{
    TasksDestination destination;
    if (const std::optional<TaskListMode> mode = TaskListMode::of(route)) {
        destination.m_listMode = *mode;
        if (route.kind() == TasksRoute::Kind::project)
            destination.m_quickEntryProjectId = route.id();
    } else {
        destination.m_screen = Screen::editor;
    }
    return destination;
}

} // namespace lumora
