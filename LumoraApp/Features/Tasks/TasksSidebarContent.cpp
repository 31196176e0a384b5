/*
 * Joins a document with the facts read from its tasks. The facts refer to projects by their place
 * in the document's list, so both arguments must describe the same document. Open tasks are
 * counted by place first, then the active projects are grouped by area id, and last each active
 * area takes its group.
 */
#include "Features/Tasks/TasksSidebarContent.h"

#include "DesignSystem/AreaPalette.h"
#include "Features/Tasks/TasksScopeRows.h"
#include "tasks/TasksFilter.h"

#include <QHash>

#include <vector>

namespace lumora {

TasksSidebarContent TasksSidebarContent::make(const LumoraData &data, const QDateTime &now, const Calendar &calendar)
{
    return make(data, TaskFactsList(data), now, calendar);
}

TasksSidebarContent TasksSidebarContent::make(const LumoraData &data, const TaskFactsList &facts, const QDateTime &now,
                                              const Calendar &calendar)
{
    TasksSidebarContent content;
    const auto counts = TasksFilter::counts(facts, now, calendar);
    // counts[i] belongs to allTasksViewKinds[i], so the two are walked with one index.
    for (std::size_t i = 0; i < allTasksViewKinds.size(); ++i)
        content.views.append({allTasksViewKinds[i], int(counts[i])});

    // Per place among the projects: a project id stored twice counts at its first place.
    std::vector<int> openTasks(std::size_t(data.projects.size()));
    for (qsizetype i = 0; i < facts.size(); ++i) {
        // A negative place means the task has no project in this document; it would index outside
        // the vector.
        if (!facts[i].done && facts[i].project >= 0)
            ++openTasks[std::size_t(facts[i].project)];
    }
    QHash<QString, QList<ProjectRow>> projectsByArea;
    for (const Project &project : data.projects) {
        // Projects without an area get no row. Groups of archived areas are collected too but not
        // read below. The count is looked up by id, so two rows with the same id show the same
        // number.
        if (!project.archived && project.areaId)
            projectsByArea[*project.areaId].append(
                {project, TasksScopeRows::badge(project), openTasks[std::size_t(facts.projectPlace(project.id))]});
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
    // The remainder starts the palette again when there are more areas than colours: with 5
    // colours, position 6 gets entry 1.
    return palette.at(position % palette.size());
}

} // namespace lumora
