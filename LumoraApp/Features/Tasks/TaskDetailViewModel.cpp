/*
 * Edits one task that lives in the document, keeping three views of it: the record that identifies
 * it, the copy last found in the document, and the field values on screen. Each document change
 * runs refresh(), which looks the task up by the record, renews the copy and the tag and checklist
 * rows, and fills the fields the first time the task is found. Edits go the other way: they are
 * compared with the copy where a needless write is possible, handed to the writer, and then
 * repeated on the record through wrote() so an unnumbered task can still be found. Title and notes
 * wait for a commit; the other edits are written at once.
 */
#include "Features/Tasks/TaskDetailViewModel.h"

#include "Features/Tasks/TasksProjectOptions.h"
#include "Features/Tasks/TasksQuadrantCycle.h"
#include "Features/Tasks/TasksTaskWriter.h"
#include "sync/PatchRules.h"
#include "sync/PendingOperation.h"
#include "sync/WriteBodies.h"
#include "util/DateUtils.h"
#include "util/Identifiers.h"

#include <QCoreApplication>

namespace lumora {

namespace W = TasksTaskWriter;

namespace {

// The patches the writers send, for the editor's own copy of an unnumbered record.
JSONValue textOrNull(const std::optional<QString> &text)
{
    // A missing value becomes an explicit null, so the patch still names the field and can clear
    // it.
    return text ? JSONValue(*text) : JSONValue(nullptr);
}

JSONValue tagList(const QList<QString> &tags)
{
    JSONValue::Array items;
    for (const QString &tag : tags)
        items.append(JSONValue(tag));
    return JSONValue(std::move(items));
}

// A checklist travels as a whole, so each item carries its id and state along with its title.
JSONValue itemList(const QList<ChecklistItem> &items)
{
    JSONValue::Array entries;
    for (const ChecklistItem &item : items) {
        entries.append(JSONValue(JSONValue::Object{{u"id"_qs, JSONValue(item.id)},
                                                   {u"title"_qs, JSONValue(item.title)},
                                                   {u"completed"_qs, JSONValue(item.completed)}}));
    }
    return JSONValue(std::move(entries));
}

} // namespace

TaskDetailViewModel::TaskDetailViewModel(QObject *parent) : QObject(parent)
{
    // Single shot, and started again by each change in setNotes(), so it fires once, when the
    // typing has paused.
    m_notesTimer.setSingleShot(true);
    m_notesTimer.setInterval(notesPause);
    // Never early: the pause is the promise that no save interrupts typing.
    m_notesTimer.setTimerType(Qt::PreciseTimer);
    connect(&m_notesTimer, &QTimer::timeout, this, &TaskDetailViewModel::commitNotes);
    // Closing the window is leaving the editor too: a typed title must not be lost with it.
    if (QCoreApplication *app = QCoreApplication::instance())
        connect(app, &QCoreApplication::aboutToQuit, this, &TaskDetailViewModel::disappeared);
}

void TaskDetailViewModel::setAppState(AppState *state)
{
    if (m_appState == state)
        return;
    // Without this, changes in the old document would go on refreshing an editor that now reads
    // another one.
    if (m_appState)
        disconnect(m_appState, nullptr, this, nullptr);
    m_appState = state;
    if (m_appState) {
        connect(m_appState, &AppState::dataChanged, this, &TaskDetailViewModel::refresh);
        // Gives both date pickers a sensible start; load() replaces these only with dates the task
        // really has.
        m_whenDate = m_deadlineDate = m_appState->clock().now();
    }
    Q_EMIT appStateChanged();
    refresh();
}

void TaskDetailViewModel::setRoute(const TasksRoute &route)
{
    Q_ASSERT(route.kind() == TasksRoute::Kind::task);
    m_hasRoute = true;
    // A route to an unnumbered task carries the task itself, and that content is all there is to
    // find it by. For a numbered one the id on a blank record is enough.
    m_record = route.unnumberedTask().value_or(TodoTask{});
    m_record.id = route.id();
    // Makes the next refresh that finds the task fill the fields from it, instead of keeping those
    // of the task before.
    m_loaded = false;
    Q_EMIT routeChanged();
    refresh();
}

void TaskDetailViewModel::setTaskId(const QString &id)
{
    // Setting the open task's id again must not reset the fields. Before the first route there is
    // nothing open, so then even an id equal to the blank record's goes through.
    if (m_hasRoute && id == m_record.id)
        return;
    TodoTask task;
    task.id = id;
    setRoute(TasksRoute::task(task));
}

void TaskDetailViewModel::setTitle(const QString &title)
{
    if (title == m_title)
        return;
    m_title = title;
    // Marks the text as the user's, which is what commitTitle() requires. No timer runs for the
    // title; it waits until a commit is asked for.
    m_titleEdited = true;
    Q_EMIT titleChanged();
}

void TaskDetailViewModel::setNotes(const QString &notes)
{
    if (notes == m_notes)
        return;
    m_notes = notes;
    m_notesEdited = true;
    Q_EMIT notesChanged();
    // Starting a running timer begins its interval again, so each change pushes the save back by a
    // full pause.
    m_notesTimer.start();
}

void TaskDetailViewModel::setNewTag(const QString &text)
{
    if (text == m_newTag)
        return;
    m_newTag = text;
    Q_EMIT newTagChanged();
}

void TaskDetailViewModel::setNewItem(const QString &text)
{
    if (text == m_newItem)
        return;
    m_newItem = text;
    Q_EMIT newItemChanged();
}

QString TaskDetailViewModel::taskTitle() const
{
    return m_task && !m_task->title.isEmpty() ? m_task->title : u"任务"_qs;
}

QString TaskDetailViewModel::pathLabel() const
{
    // A task without a project is in the inbox. A project in an area reads "Work / Site", one
    // without an area just "Site", and a project id the document does not know gives an empty
    // label.
    if (!m_task || !m_task->projectId || !m_appState)
        return u"收件箱"_qs;
    const std::optional<Project> project = m_appState->project(m_task->projectId);
    const QString projectName = project ? project->name : QString();
    const QString areaName = project ? m_appState->areaName(project->areaId) : QString();
    return areaName.isEmpty() ? projectName : areaName + u" / "_qs + projectName;
}

QVariantList TaskDetailViewModel::projectOptionsList() const
{
    QVariantList options;
    options.reserve(m_projectOptions.size());
    for (const TasksScopeOption &option : m_projectOptions)
        options.append(QVariant::fromValue(option));
    return options;
}

std::optional<Quadrant> TaskDetailViewModel::currentQuadrant() const
{
    return m_task ? m_task->quadrant() : std::nullopt;
}

QString TaskDetailViewModel::currentQuadrantText() const
{
    const std::optional<Quadrant> quadrant = currentQuadrant();
    return quadrant ? rawValue(*quadrant) : QString();
}

QString TaskDetailViewModel::completionTitle() const
{
    return isCompleted() ? u"标记未完成"_qs : u"标记完成"_qs;
}

QString TaskDetailViewModel::deleteMessage() const
{
    return m_task ? m_task->title : QString();
}

void TaskDetailViewModel::load()
{
    // With no task yet the fields stay unloaded, so a later refresh tries again. Once loaded they
    // are not filled again for this route, which keeps a document change from overwriting
    // half-typed text.
    if (!m_task)
        return;
    const TodoTask &task = *m_task;
    // Set before the signals below, so that a refresh they lead to does not load a second time.
    m_loaded = true;
    // The members are set directly, not through the setters, which would mark the text as edited
    // and start the notes timer.
    m_title = task.title;
    m_titleEdited = false;
    m_notes = task.notes;
    m_notesEdited = false;
    m_projectId = task.projectId.value_or(QString());
    // A date that is missing or does not read counts as none. The picker then keeps its earlier
    // value, and only the flag says that the task has no date.
    if (const std::optional<QDateTime> when = DateUtils::parseISO(task.when)) {
        m_whenDate = *when;
        m_hasWhen = true;
    } else {
        m_hasWhen = false;
    }
    if (const std::optional<QDateTime> deadline = DateUtils::parseISO(task.deadline)) {
        m_deadlineDate = *deadline;
        m_hasDeadline = true;
    } else {
        m_hasDeadline = false;
    }
    m_evening = task.evening;
    m_someday = task.someday;
    m_inToday = task.inToday;
    Q_EMIT titleChanged();
    Q_EMIT notesChanged();
    Q_EMIT projectIdChanged();
    Q_EMIT datesChanged();
    Q_EMIT flagsChanged();
}

void TaskDetailViewModel::commitTitle()
{
    // A blank title is not saved and stays marked as edited. Trimming serves this test only: "
    // Call " is handed to the writer with its spaces.
    if (!m_task || !m_titleEdited || m_title.trimmed().isEmpty())
        return;
    m_titleEdited = false;
    if (m_title == m_task->title)
        return;
    // The writer gets the record as it stood before the edit, the form in which the document still
    // holds it; wrote() follows and brings the record up to date. The other edits keep this order
    // too.
    W::setTitle(m_record, m_title, m_appState, now());
    wrote({{u"title"_qs, JSONValue(m_title)}});
}

void TaskDetailViewModel::commitNotes()
{
    // Empty notes are saved, unlike an empty title, so notes can be cleared. The flag also makes a
    // timer that fires after the editor has already saved do nothing.
    if (!m_task || !m_notesEdited)
        return;
    m_notesEdited = false;
    if (m_notes == m_task->notes)
        return;
    W::setNotes(m_record, m_notes, m_appState, now());
    wrote({{u"notes"_qs, JSONValue(m_notes)}});
}

void TaskDetailViewModel::selectProject(const QString &projectId)
{
    if (projectId != m_projectId) {
        m_projectId = projectId;
        Q_EMIT projectIdChanged();
    }
    // The empty id stands for the inbox on both sides, so choosing the inbox for a task without a
    // project writes nothing.
    if (!m_task || projectId == m_task->projectId.value_or(QString()))
        return;
    const std::optional<QString> project = projectId.isEmpty() ? std::nullopt : std::optional(projectId);
    W::setProject(m_record, project, m_appState, now());
    wrote({{u"projectId"_qs, textOrNull(project)}});
}

void TaskDetailViewModel::chooseQuadrant(const QString &quadrant)
{
    // A text that names no quadrant gives no value, and that is passed on as having none.
    const std::optional<Quadrant> chosen = quadrantFromRaw(quadrant);
    W::setQuadrant(m_record, chosen, m_appState, now());
    wrote(TasksQuadrantCycle::patch(chosen));
}

void TaskDetailViewModel::setWhenDate(const QDateTime &date)
{
    if (!date.isValid())
        return;
    m_whenDate = date;
    Q_EMIT datesChanged();
    if (!m_task)
        return;
    const QString when = DateUtils::toISO(date);
    // The texts are compared, not the moments: a stored date spelled differently is written again
    // in this form.
    if (m_task->when == when)
        return;
    W::setWhen(m_record, when, m_appState, now());
    wrote({{u"when"_qs, JSONValue(when)}});
}

void TaskDetailViewModel::setDeadlineDate(const QDateTime &date)
{
    if (!date.isValid())
        return;
    m_deadlineDate = date;
    Q_EMIT datesChanged();
    if (!m_task)
        return;
    const QString deadline = DateUtils::toISO(date);
    if (m_task->deadline == deadline)
        return;
    W::setDeadline(m_record, deadline, m_appState, now());
    wrote({{u"deadline"_qs, JSONValue(deadline)}});
}

void TaskDetailViewModel::clearWhen()
{
    // Only the flag goes; the picker's date stays as the starting point should a date be wanted
    // again.
    m_hasWhen = false;
    Q_EMIT datesChanged();
    W::setWhen(m_record, std::nullopt, m_appState, now());
    wrote({{u"when"_qs, JSONValue(nullptr)}});
}

void TaskDetailViewModel::setWhenToday()
{
    // Nine o'clock of the current day, even if that hour has already passed.
    m_whenDate = todayAt(9);
    m_hasWhen = true;
    Q_EMIT datesChanged();
    const QString when = DateUtils::toISO(m_whenDate);
    W::setWhen(m_record, when, m_appState, now());
    wrote({{u"when"_qs, JSONValue(when)}});
}

void TaskDetailViewModel::clearDeadline()
{
    m_hasDeadline = false;
    Q_EMIT datesChanged();
    W::setDeadline(m_record, std::nullopt, m_appState, now());
    wrote({{u"deadline"_qs, JSONValue(nullptr)}});
}

void TaskDetailViewModel::setDeadlineToday()
{
    // The deadline takes the end of the working day instead, again even when 18:00 is over.
    m_deadlineDate = todayAt(18);
    m_hasDeadline = true;
    Q_EMIT datesChanged();
    const QString deadline = DateUtils::toISO(m_deadlineDate);
    W::setDeadline(m_record, deadline, m_appState, now());
    wrote({{u"deadline"_qs, JSONValue(deadline)}});
}

// An argument without a value leaves its switch as it is: (true, none, none) turns evening on and
// keeps the other two. All three are still compared and sent together, so the write carries the
// complete set.
void TaskDetailViewModel::commitFlags(std::optional<bool> evening, std::optional<bool> someday,
                                      std::optional<bool> inToday)
{
    // The switch that moved shows its new value whatever happens next.
    m_evening = evening.value_or(m_evening);
    m_someday = someday.value_or(m_someday);
    m_inToday = inToday.value_or(m_inToday);
    Q_EMIT flagsChanged();
    if (!m_task)
        return;
    if (m_evening == m_task->evening && m_someday == m_task->someday && m_inToday == m_task->inToday)
        return;
    W::setFlags(m_record, m_evening, m_someday, m_inToday, m_appState, now());
    wrote({{u"evening"_qs, JSONValue(m_evening)},
           {u"someday"_qs, JSONValue(m_someday)},
           {u"inToday"_qs, JSONValue(m_inToday)}});
}

void TaskDetailViewModel::addTag()
{
    const QString tag = m_newTag.trimmed();
    if (!m_task || tag.isEmpty())
        return;
    // Cleared before the duplicate test, so a tag the task already has also empties the field,
    // while a blank entry leaves it untouched. The comparison is case-sensitive: "Work" and "work"
    // are two tags.
    setNewTag(QString());
    if (m_task->tags.contains(tag))
        return;
    QList<QString> tags = m_task->tags;
    tags.append(tag);
    W::setTags(m_record, tags, m_appState, now());
    wrote({{u"tags"_qs, tagList(tags)}});
}

void TaskDetailViewModel::removeTag(const QString &tag)
{
    if (!m_task)
        return;
    QList<QString> tags = m_task->tags;
    tags.removeAll(tag);
    W::setTags(m_record, tags, m_appState, now());
    wrote({{u"tags"_qs, tagList(tags)}});
}

void TaskDetailViewModel::addItem()
{
    const QString title = m_newItem.trimmed();
    if (!m_task || title.isEmpty())
        return;
    setNewItem(QString());
    QList<ChecklistItem> items = m_task->checklist;
    // The item gets its id here rather than from the server, as ticking and removing it both go by
    // that id.
    items.append(ChecklistItem{newId(u"c"), title, false});
    W::setChecklist(m_record, items, m_appState, now());
    wrote({{u"checklist"_qs, itemList(items)}});
}

void TaskDetailViewModel::toggleItem(const QString &itemId)
{
    if (!m_task)
        return;
    QList<ChecklistItem> items = m_task->checklist;
    const auto item = std::find_if(items.begin(), items.end(), [&](const ChecklistItem &i) { return i.id == itemId; });
    // The row may belong to an item that a change elsewhere has just removed; then there is
    // nothing to write.
    if (item == items.end())
        return;
    item->completed = !item->completed;
    W::setChecklist(m_record, items, m_appState, now());
    wrote({{u"checklist"_qs, itemList(items)}});
}

void TaskDetailViewModel::removeItem(const QString &itemId)
{
    if (!m_task)
        return;
    QList<ChecklistItem> items = m_task->checklist;
    items.removeIf([&](const ChecklistItem &item) { return item.id == itemId; });
    W::setChecklist(m_record, items, m_appState, now());
    wrote({{u"checklist"_qs, itemList(items)}});
}

void TaskDetailViewModel::toggleCompleted()
{
    if (!canToggleCompletion())
        return;
    // No field is set here: the new state shows once the document changes and refresh() finds the
    // task again.
    W::toggle(m_record, m_appState, now());
}

void TaskDetailViewModel::deleteTask()
{
    W::remove(m_record, m_appState, now());
}

void TaskDetailViewModel::disappeared()
{
    // Saves what was typed without waiting for the notes pause. It may run both on leaving and on
    // quitting; the second run finds nothing marked as edited that could be saved, and writes
    // nothing.
    commitTitle();
    commitNotes();
}

void TaskDetailViewModel::refresh()
{
    // Kept to tell at the end whether anything changed, since the lookup replaces both the task
    // and the record.
    const std::optional<TodoTask> before = m_task;
    const QString idBefore = m_record.id;
    const QList<TasksScopeOption> optionsBefore = m_projectOptions;
    const QString pathBefore = pathLabel();

    m_task = m_appState && m_hasRoute ? findTask(m_appState->data()) : std::nullopt;
    // Only a find replaces the record. If the task is missing, the last known record stays, so a
    // later refresh can still look for it.
    if (m_task)
        m_record = *m_task;

    // The inbox comes first, with the empty id that the project field also uses for no project.
    m_projectOptions = {TasksScopeOption{QString(), u"收件箱"_qs}};
    if (m_appState)
        m_projectOptions.append(TasksProjectOptions::list(m_appState->data()));

    QList<KeyedListModel::Row> tagRows;
    QList<KeyedListModel::Row> itemRows;
    if (m_task) {
        for (const QString &tag : m_task->tags)
            tagRows.append({tag, {tag}});
        for (const ChecklistItem &item : m_task->checklist)
            itemRows.append({item.id, {item.id, item.title, item.completed}});
    }
    m_tagRows.setRows(std::move(tagRows));
    m_checklistRows.setRows(std::move(itemRows));
    // A write elsewhere leaves an open project menu alone.
    if (m_task != before || m_projectOptions != optionsBefore || pathLabel() != pathBefore)
        Q_EMIT taskChanged();
    // Typically an unnumbered task that has just received its number: the id goes from empty to
    // the server's.
    if (m_record.id != idBefore)
        Q_EMIT routeChanged();
    // The document may bring the task only after the editor opened (the snapshot is read late).
    if (m_task && !m_loaded)
        load();
}

std::optional<TodoTask> TaskDetailViewModel::findTask(const LumoraData &data) const
{
    // An id settles the search at once, found or not; the comparisons by content below are for
    // unnumbered records alone.
    if (!m_record.id.isEmpty())
        return data.task(m_record.id);
    // First the record as it stands, still without a number and equal in every field that the
    // comparison covers.
    for (const TodoTask &task : data.tasks) {
        if (task.id.isEmpty() && task == m_record)
            return task;
    }
    // The server numbered it: the task it made from the body this record would be created with.
    const std::optional<JSONValue> body = taskCreateBody(m_record);
    for (const TodoTask &task : data.tasks) {
        if (task.id.isEmpty())
            continue;
        // The id is cleared on a copy so that it cannot make the bodies differ. If "Buy milk" was
        // created without an id and the document now holds it as "42", both give the same body and
        // "42" is returned. The first match wins.
        TodoTask unnumbered = task;
        unnumbered.id.clear();
        if (sameBody(taskCreateBody(unnumbered), body))
            return task;
    }
    return std::nullopt;
}

// The patch must say the same as the write just made. If the title was written but not patched
// here, the record would keep the old title and the next search by content would miss the task.
void TaskDetailViewModel::wrote(const JSONValue::Object &patch)
{
    // A numbered task is found again by its id; an unnumbered one only by what it now holds.
    if (m_record.id.isEmpty())
        applyTaskPatch(m_record, patch);
}

QDateTime TaskDetailViewModel::now() const
{
    return m_appState ? m_appState->clock().now() : QDateTime::currentDateTime();
}

QDateTime TaskDetailViewModel::todayAt(int hour) const
{
    const Calendar calendar = DateUtils::currentCalendar();
    const QDateTime moment = calendar.instant(calendar.day(now()), QTime(hour, 0));
    // Falls back to the current moment if the calendar has no valid instant for that hour on this
    // day.
    return moment.isValid() ? moment : now();
}

} // namespace lumora
