#pragma once

#include "model/LumoraData.h"
#include "tasks/TaskFacts.h"
#include "tasks/TasksViewKind.h"
#include "util/Calendar.h"

#include <QDateTime>
#include <QList>
#include <QString>

namespace lumora {

// What the sidebar shows, worked out from the document in one go: the eight smart lists with their
// counts, and each active area with its active projects.
struct TasksSidebarContent {
    struct ViewRow {
        TasksViewKind kind;
        int count = 0; // the members of that smart list now
    };
    struct ProjectRow {
        Project project;
        QString badge;
        int openTaskCount = 0;
    };
    struct AreaGroup {
        Area area;
        QString color; // a colour text for Theme.hex
        int projectCount = 0;
        QList<ProjectRow> projects; // the area's active projects
    };

    QList<ViewRow> views;   // always all eight, in sidebar order
    QList<AreaGroup> areas; // the active areas, in stored order

    static TasksSidebarContent make(const LumoraData &data, const QDateTime &now, const Calendar &calendar);
    // The same with the facts of the document's tasks read already.
    static TasksSidebarContent make(const LumoraData &data, const TaskFactsList &facts, const QDateTime &now,
                                    const Calendar &calendar);

    // The stored colour when it is not empty; otherwise the palette's entry at the area's position among
    // the active areas (the first entry when it is not one of them).
    static QString areaColor(const Area &area, const QList<Area> &activeAreas);
};

} // namespace lumora
