/*
 * Picks the areas and projects that are not archived and adds the texts and counts their rows
 * show.
 */
#include "Features/Tasks/TasksScopeRows.h"

#include <QHash>

namespace lumora::TasksScopeRows {

QString badge(const Project &project)
{
    return project.kind == u"sequential" ? u"顺"_qs : u"并"_qs;
}

QString areaName(const Project &project, const LumoraData &data)
{
    const std::optional<Area> area = data.area(project.areaId);
    if (!area || area->name.isEmpty())
        return u"无区域"_qs;
    return area->name;
}

QList<TasksScopeAreaRow> areaRows(const LumoraData &data)
{
    // Counted in one pass beforehand, so each area needs only a lookup. Three projects in one
    // area, one of them archived, give that area 2.
    QHash<QString, int> activeProjects;
    for (const Project &project : data.projects) {
        if (!project.archived && project.areaId)
            ++activeProjects[*project.areaId];
    }
    QList<TasksScopeAreaRow> rows;
    for (const Area &area : data.areas) {
        // value_or() replaces only an absent colour; a stored empty text stays empty. An area that
        // no active project names gets the count 0.
        if (!area.archived)
            rows.append({area, area.color.value_or(u"#E8BCC8"_qs), activeProjects.value(area.id)});
    }
    return rows;
}

QList<TasksScopeProjectRow> projectRows(const LumoraData &data)
{
    QList<TasksScopeProjectRow> rows;
    for (const Project &project : data.projects) {
        if (!project.archived)
            rows.append({project, badge(project), areaName(project, data)});
    }
    return rows;
}

} // namespace lumora::TasksScopeRows
