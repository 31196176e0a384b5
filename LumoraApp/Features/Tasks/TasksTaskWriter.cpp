/*
 * Turns a screen's change into one repository call followed by a publish and a reminder rebuild.
 * Creating, toggling and removing each await their own repository operation; the field setters
 * build a small JSON patch and pass it to the shared update coroutine. The order matters in all of
 * them: reminders are computed from the state, so the repository's document has to be published
 * first. The state may be destroyed during the await, which is why its pointer is tested again
 * afterwards.
 */
#include "Features/Tasks/TasksTaskWriter.h"

#include "Features/Notifications/NotificationScheduler.h"
#include "Features/Tasks/TaskReminders.h"
#include "Features/Tasks/TasksQuadrantCycle.h"

namespace lumora::TasksTaskWriter {

namespace {

// An absent value becomes an explicit null, so the key stays in the patch: no project gives
// {"projectId": null}. A present but empty string stays an empty string.
JSONValue textOrNull(const std::optional<QString> &text)
{
    return text ? JSONValue(*text) : JSONValue(nullptr);
}

// After the edit's document is published.
void rescheduleReminders(const QPointer<AppState> &state, const QDateTime &now)
{
    if (state)
        TaskReminders::reschedule(NotificationScheduler::shared(), *state, now);
}

// Task and patch are taken by value because the coroutine frame must own them across the await;
// the setters that call this return at its first suspension.
QCoro::Task<> update(TodoTask task, JSONValue::Object patch, QPointer<AppState> state, QDateTime now)
{
    if (!state)
        co_return;
    co_await state->repository().updateTask(std::move(task), std::move(patch));
    // The guard before the await no longer proves anything here, since the state can go while the
    // repository works.
    if (state)
        state->publishRepositoryDocument();
    // Tests the pointer itself, and uses the caller's `now` rather than the time the await ended.
    rescheduleReminders(state, now);
}

} // namespace

QCoro::Task<> create(TodoTask task, QPointer<AppState> state, QDateTime now)
{
    if (!state)
        co_return;
    co_await state->repository().createTask(std::move(task));
    if (state)
        state->publishRepositoryDocument();
    rescheduleReminders(state, now);
}

QCoro::Task<> toggle(TodoTask task, QPointer<AppState> state, QDateTime now)
{
    if (!state || task.id.isEmpty())
        co_return;
    co_await state->repository().toggleTaskCompleted(std::move(task));
    if (state)
        state->publishRepositoryDocument();
    rescheduleReminders(state, now);
}

QCoro::Task<> remove(TodoTask task, QPointer<AppState> state, QDateTime now)
{
    if (!state)
        co_return;
    co_await state->repository().deleteTask(std::move(task));
    if (state)
        state->publishRepositoryDocument();
    rescheduleReminders(state, now);
}

QCoro::Task<> setTitle(TodoTask task, QString title, QPointer<AppState> state, QDateTime now)
{
    return update(std::move(task), {{u"title"_qs, JSONValue(std::move(title))}}, std::move(state), std::move(now));
}

QCoro::Task<> setNotes(TodoTask task, QString notes, QPointer<AppState> state, QDateTime now)
{
    return update(std::move(task), {{u"notes"_qs, JSONValue(std::move(notes))}}, std::move(state), std::move(now));
}

QCoro::Task<> setProject(TodoTask task, std::optional<QString> projectId, QPointer<AppState> state, QDateTime now)
{
    return update(std::move(task), {{u"projectId"_qs, textOrNull(projectId)}}, std::move(state), std::move(now));
}

// The patch's keys come from TasksQuadrantCycle, so the mapping of a quadrant to stored fields is
// changed there.
QCoro::Task<> setQuadrant(TodoTask task, std::optional<Quadrant> quadrant, QPointer<AppState> state, QDateTime now)
{
    return update(std::move(task), TasksQuadrantCycle::patch(quadrant), std::move(state), std::move(now));
}

QCoro::Task<> setWhen(TodoTask task, std::optional<QString> when, QPointer<AppState> state, QDateTime now)
{
    return update(std::move(task), {{u"when"_qs, textOrNull(when)}}, std::move(state), std::move(now));
}

QCoro::Task<> setDeadline(TodoTask task, std::optional<QString> deadline, QPointer<AppState> state, QDateTime now)
{
    return update(std::move(task), {{u"deadline"_qs, textOrNull(deadline)}}, std::move(state), std::move(now));
}

// False is sent as a value too, so a flag is switched off and not merely left out.
QCoro::Task<> setFlags(TodoTask task, bool evening, bool someday, bool inToday, QPointer<AppState> state, QDateTime now)
{
    JSONValue::Object patch{
        {u"evening"_qs, JSONValue(evening)}, {u"someday"_qs, JSONValue(someday)}, {u"inToday"_qs, JSONValue(inToday)}};
    return update(std::move(task), std::move(patch), std::move(state), std::move(now));
}

// The patch carries the whole list, so an empty one sends {"tags": []}. The strings are moved out
// of this function's own copy.
QCoro::Task<> setTags(TodoTask task, QList<QString> tags, QPointer<AppState> state, QDateTime now)
{
    JSONValue::Array items;
    for (QString &tag : tags)
        items.append(JSONValue(std::move(tag)));
    return update(std::move(task), {{u"tags"_qs, JSONValue(std::move(items))}}, std::move(state), std::move(now));
}

// Entries keep the order of the list, and each is written out in full with id, title and
// completed.
QCoro::Task<> setChecklist(TodoTask task, QList<ChecklistItem> items, QPointer<AppState> state, QDateTime now)
{
    JSONValue::Array entries;
    for (ChecklistItem &item : items) {
        entries.append(JSONValue(JSONValue::Object{{u"id"_qs, JSONValue(std::move(item.id))},
                                                   {u"title"_qs, JSONValue(std::move(item.title))},
                                                   {u"completed"_qs, JSONValue(item.completed)}}));
    }
    return update(std::move(task), {{u"checklist"_qs, JSONValue(std::move(entries))}}, std::move(state),
                  std::move(now));
}

} // namespace lumora::TasksTaskWriter
