#pragma once

#include "model/LumoraData.h"

#include <QList>
#include <QString>

namespace lumora {

// One active area as the management sheet lists it.
struct TasksScopeAreaRow {
    Area area;
    QString color;        // the stored colour, "#E8BCC8" when the area has none
    int projectCount = 0; // its active projects
};

// One active project as the management sheet lists it.
struct TasksScopeProjectRow {
    Project project;
    QString badge;    // "顺" or "并"
    QString areaName; // "无区域" when the area is not found or has no name
};

// The rows of the management sheet, in stored order, and the small texts that the sidebar shares.
namespace TasksScopeRows {

// "顺" for a project whose kind is exactly "sequential", "并" for any other kind or none.
QString badge(const Project &project);
// The name of the project's area, archived ones included; "无区域" when it has no area, the area is
// not in the document, or its name is empty.
QString areaName(const Project &project, const LumoraData &data);

QList<TasksScopeAreaRow> areaRows(const LumoraData &data);
QList<TasksScopeProjectRow> projectRows(const LumoraData &data);

} // namespace TasksScopeRows

} // namespace lumora
