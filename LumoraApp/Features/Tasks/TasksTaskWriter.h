#pragma once

#include "State/AppState.h"
#include "model/Quadrant.h"
#include "model/TodoRecords.h"

#include <QCoroTask>
#include <QDateTime>
#include <QList>
#include <QPointer>
#include <QString>

#include <optional>

// Every change a tasks screen makes to a task. Each writer sends one repository operation through the
// state, which publishes the repository's document, then rebuilds the reminders from the new tasks as of
// `now`, even when the change cannot move one.
//
// A writer is a coroutine that starts at once; the screen drops the task it returns and the writer
// still finishes. It holds only values and a guarded pointer to the state, never a screen, which may
// close before the server answers. Writers take the task as the screen last showed it: a numbered task
// is addressed by its id, an unnumbered one (empty id) by its fields. They send what they are given:
// no trimming, no comparison with the stored value, no check that the task still exists.
namespace lumora::TasksTaskWriter {

QCoro::Task<> create(TodoTask task, QPointer<AppState> state, QDateTime now);
// Nothing for a task without an id: a create cannot carry a completion, so it would stay on this
// device and the next pull would reopen the task.
QCoro::Task<> toggle(TodoTask task, QPointer<AppState> state, QDateTime now);
QCoro::Task<> remove(TodoTask task, QPointer<AppState> state, QDateTime now);
QCoro::Task<> setTitle(TodoTask task, QString title, QPointer<AppState> state, QDateTime now);
QCoro::Task<> setNotes(TodoTask task, QString notes, QPointer<AppState> state, QDateTime now);
// No project clears it: the task goes back to the inbox.
QCoro::Task<> setProject(TodoTask task, std::optional<QString> projectId, QPointer<AppState> state, QDateTime now);
QCoro::Task<> setQuadrant(TodoTask task, std::optional<Quadrant> quadrant, QPointer<AppState> state, QDateTime now);
QCoro::Task<> setWhen(TodoTask task, std::optional<QString> when, QPointer<AppState> state, QDateTime now);
QCoro::Task<> setDeadline(TodoTask task, std::optional<QString> deadline, QPointer<AppState> state, QDateTime now);
// All three flags, always together.
QCoro::Task<> setFlags(TodoTask task, bool evening, bool someday, bool inToday, QPointer<AppState> state,
                       QDateTime now);
QCoro::Task<> setTags(TodoTask task, QList<QString> tags, QPointer<AppState> state, QDateTime now);
QCoro::Task<> setChecklist(TodoTask task, QList<ChecklistItem> items, QPointer<AppState> state, QDateTime now);

} // namespace lumora::TasksTaskWriter
