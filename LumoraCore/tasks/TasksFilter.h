#pragma once

#include "model/LumoraData.h"
#include "tasks/TaskFacts.h"
#include "tasks/TasksViewKind.h"
#include "util/Calendar.h"
#include "util/DateUtils.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <array>

// Which tasks each smart list and each scope shows, and in what order. Pure functions of the document,
// the current instant and the device's calendar; the screens call them on every redraw.
//
// A task is done when its completedAt is present, whatever the text (the empty text included). Dates are
// read by DateUtils::parseISO: a text it does not read, a bare day key included, is no date.
namespace lumora::TasksFilter {

// The members of one smart list in display order: the inbox sorted by inboxOrder, the logbook by
// logbookOrder (both stable), every other list in stored order.
QList<TodoTask> tasks(TasksViewKind kind, const LumoraData &data, const QDateTime &now,
                      const Calendar &calendar = DateUtils::currentCalendar());
// The members of one smart list, in the same order, as their places among the tasks the facts were
// read from.
QList<qsizetype> members(TasksViewKind kind, const TaskFactsList &facts, const QDateTime &now,
                         const Calendar &calendar = DateUtils::currentCalendar());
// The same, from the members the list had before the tasks changed by `change` (the facts are those
// after it): the inbox and the logbook, which keep an order of their own, place only the changed tasks
// anew.
QList<qsizetype> members(TasksViewKind kind, const TaskFactsList &facts, const QDateTime &now, const Calendar &calendar,
                         const QList<qsizetype> &before, const ListChange &change);
// The number of members of one smart list, as tasks() would give them, without copying any.
qsizetype count(TasksViewKind kind, const LumoraData &data, const QDateTime &now,
                const Calendar &calendar = DateUtils::currentCalendar());
// The numbers of members of all eight smart lists, in the order of allTasksViewKinds, in one pass.
std::array<qsizetype, allTasksViewKinds.size()> counts(const TaskFactsList &facts, const QDateTime &now,
                                                       const Calendar &calendar = DateUtils::currentCalendar());
// The open tasks whose projectId is exactly the id, someday ones included, in stored order.
QList<TodoTask> tasksInProject(const QString &projectId, const LumoraData &data);
QList<qsizetype> placesInProject(const QString &projectId, const LumoraData &data);
// The open tasks of every project of the area, archived projects included, in stored order.
QList<TodoTask> tasksInArea(const QString &areaId, const LumoraData &data);
QList<qsizetype> placesInArea(const QString &areaId, const LumoraData &data);

// Earlier planned time first (tasks without a readable one after all dated ones), then older creation
// first (tasks without a readable one first).
bool inboxOrder(const TodoTask &a, const TodoTask &b);
// The most recently completed first; completion times that do not read count as 1970 and come last.
bool logbookOrder(const TodoTask &a, const TodoTask &b);

// Whether the instant lies between the start of yesterday and the start of tomorrow, both included,
// counted in calendar days of the calendar's zone.
bool isAroundToday(const QDateTime &date, const QDateTime &now,
                   const Calendar &calendar = DateUtils::currentCalendar());

} // namespace lumora::TasksFilter
