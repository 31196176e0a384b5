#include "Features/Tasks/TasksSidebarContent.h"

#include "DesignSystem/AreaPalette.h"
#include "Features/Tasks/TasksFilter.h"
#include "Features/Tasks/TasksScopeRows.h"

#include <QHash>

namespace lumora {

TasksSidebarContent TasksSidebarContent::make(const LumoraData &data, const QDateTime &now, const Calendar &calendar)
{
    TasksSidebarContent content;
    for (TasksViewKind kind : allTasksViewKinds)
        content.views.append({kind, int(TasksFilter::count(kind, data, now, calendar))});

    QHash<QString, int> openTasks;
    for (const TodoTask &task : data.tasks) {
        if (!task.isCompleted() && task.projectId)
            ++openTasks[*task.projectId];
    }
    QHash<QString, QList<ProjectRow>> projectsByArea;
    for (const Project &project : data.projects) {
        if (!project.archived && project.areaId)
            projectsByArea[*project.areaId].append(
                {project, TasksScopeRows::badge(project), openTasks.value(project.id)});
    }
    const QList<Area> activeAreas = data.activeAreas();
    for (const Area &area : activeAreas) {
        QList<ProjectRow> projects = projectsByArea.value(area.id);
        const auto projectCount = int(projects.size());
        content.areas.append({area, areaColor(area, activeAreas), projectCount, std::move(projects)});
    }
    return content;
}

QString TasksSidebarContent::areaColor(const Area &area, const QList<Area> &activeAreas)
{
    if (area.color && !area.color->isEmpty())
        return *area.color;
    qsizetype position = 0;
    for (qsizetype i = 0; i < activeAreas.size(); ++i) {
        if (activeAreas[i].id == area.id) {
            position = i;
            break;
        }
    }
    const QStringList &palette = AreaPalette::colors();
    return palette.at(position % palette.size());
}

} // namespace lumora
