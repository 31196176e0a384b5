/*
 * Builds the options in two passes, first the projects of each active area, labelled like "Work /
 * Site", then the active projects whose area id is unset.
 */
#include "Features/Tasks/TasksProjectOptions.h"

namespace lumora::TasksProjectOptions {

QList<TasksScopeOption> list(const LumoraData &data)
{
    QList<TasksScopeOption> options;
    for (const Area &area : data.activeAreas()) {
        for (const Project &project : data.projectsInArea(area.id))
            options.append({project.id, area.name + u" / " + project.name});
    }
    for (const Project &project : data.activeProjects()) {
        if (!project.areaId)
            options.append({project.id, project.name});
    }
    return options;
}

} // namespace lumora::TasksProjectOptions
