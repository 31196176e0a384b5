#pragma once

#include "Features/Tasks/TaskRowContent.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace lumora {

// One row of a task list's cards, as the list's view lays it out: a group's header or a task's row,
// and where it sits in its card. A whole row is one value, so the list model compares each row once.
class TaskListRow {
    Q_GADGET
    QML_VALUE_TYPE(taskListRow)
    Q_PROPERTY(bool isGroup MEMBER isGroup CONSTANT)
    Q_PROPERTY(QString title MEMBER title CONSTANT)
    Q_PROPERTY(QString chip MEMBER chip CONSTANT)
    Q_PROPERTY(QString areaColor MEMBER areaColor CONSTANT)
    Q_PROPERTY(int count MEMBER count CONSTANT)
    Q_PROPERTY(lumora::TaskRowContent content MEMBER content CONSTANT)
    Q_PROPERTY(QString projectName MEMBER projectName CONSTANT)
    Q_PROPERTY(bool cardTop MEMBER cardTop CONSTANT)
    Q_PROPERTY(bool cardBottom MEMBER cardBottom CONSTANT)
    Q_PROPERTY(bool divider MEMBER divider CONSTANT)

public:
    bool isGroup = false;
    // A group's header: its title, "顺", "并" or nothing, its area's colour (empty for no dot), its count.
    QString title;
    QString chip;
    QString areaColor;
    int count = 0;
    // A task's row.
    TaskRowContent content;
    QString projectName;
    // The row starts or ends its card; a line follows it.
    bool cardTop = false;
    bool cardBottom = false;
    bool divider = false;

    bool operator==(const TaskListRow &) const = default;
};

} // namespace lumora
