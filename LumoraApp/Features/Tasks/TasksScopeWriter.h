#pragma once

#include "Features/Tasks/TasksScopeDeleteTarget.h"
#include "State/AppState.h"

#include <QCoroTask>
#include <QPointer>
#include <QString>

#include <optional>

namespace lumora {

// The only road by which the tasks tab changes areas and projects. Each writer is a coroutine that
// its caller starts and drops: it holds the state only weakly and its arguments by value, so it runs
// to its end after the sheet that started it has closed, and stops quietly when the state is gone.
// After every single repository call it copies the repository's document into the state, so screens
// see each step of a cascade. Failures show in the sync state; nothing is reported to the caller,
// nothing is rolled back, and no writer here reschedules the task reminders.
namespace TasksScopeWriter {

QCoro::Task<> createArea(QString name, std::optional<QString> color, QPointer<AppState> state);
// Sends {"name", "color"}; an absent colour is sent as "".
QCoro::Task<> updateArea(QString id, QString name, std::optional<QString> color, QPointer<AppState> state);
// Deletes the area, then takes each of its projects (archived ones too, as the state showed them
// before the delete) out of the area on the server as well, one update each, in stored order.
QCoro::Task<> deleteArea(QString id, QPointer<AppState> state);

QCoro::Task<> createProject(QString name, std::optional<QString> areaId, QString kind, QString color,
                            QPointer<AppState> state);
// Sends {"name", "kind", "areaId", "color"}; an absent area is sent as null.
QCoro::Task<> updateProject(QString id, QString name, std::optional<QString> areaId, QString kind, QString color,
                            QPointer<AppState> state);
// Detaches the project's tasks the server has not numbered yet (their queued create, or the create on
// its way, then names no project), deletes the project, then detaches each numbered task of it on the
// server, one update each, in stored order.
QCoro::Task<> deleteProject(QString id, QPointer<AppState> state);

// The steps of deleteArea or deleteProject for the target's record; its count is not used.
QCoro::Task<> deleteTarget(TasksScopeDeleteTarget target, QPointer<AppState> state);

} // namespace TasksScopeWriter

} // namespace lumora
