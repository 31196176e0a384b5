#pragma once

#include "Features/Tasks/TaskListMode.h"
#include "model/LumoraData.h"
#include "tasks/TaskFacts.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

namespace lumora {

// One project's share of a grouped list, or the share of the tasks without a project.
struct TaskListGroup {
    static inline const QString inboxId = QStringLiteral("__inbox__");
    static inline const QString unknownProjectId = QStringLiteral("__unknown_project__");

    QString id; // the project's id, or one of the two above
    QString title;
    QString projectName;              // what its rows show as their project's name: empty without a known project
    std::optional<QString> kind;      // the project's; absent for the two groups without a project
    std::optional<QString> areaColor; // the stored colour of the project's area, if it has one
    QList<qsizetype> tasks;           // positions in the content's tasks, in the order of the list

    // "顺" for a sequential project, "并" for any other kind, nothing without a kind.
    QString chip() const;
    // Whether the header shows the area's dot: a colour is stored and is not the empty text.
    bool hasAreaDot() const { return areaColor && !areaColor->isEmpty(); }
};

// Everything a task list screen shows, worked out from the document at one instant: its texts, its
// tasks and the layout they take.
struct TaskListContent {
    // First match wins: no task, the quadrant list, the inbox, any other list.
    enum class Layout { empty, matrix, inbox, groups };

    static TaskListContent of(const TaskListMode &mode, const LumoraData &data, const QDateTime &now);
    // The same with the facts of the document's tasks read already.
    static TaskListContent of(const TaskListMode &mode, const LumoraData &data, const TaskFactsList &facts,
                              const QDateTime &now);
    // The same from the content made for the same mode before the document's tasks changed by `change`:
    // the smart lists of an order of their own place only the changed tasks anew.
    static TaskListContent of(const TaskListMode &mode, const LumoraData &data, const TaskFactsList &facts,
                              const QDateTime &now, const TaskListContent &before, const ListChange &change);

    QString title;
    QString subtitle;
    QString emptySymbol;
    QString emptyMessage;
    Layout layout = Layout::empty;
    QList<qsizetype> tasks; // the listed tasks by their places in the document, in the order of the list
    // Of the grouped layout, which shows every task once: the active projects' groups in stored order,
    // then the archived projects' groups in stored order, then one group "项目" of the tasks whose
    // project is not in the document, then "收件箱".
    QList<TaskListGroup> groups;
};

} // namespace lumora
