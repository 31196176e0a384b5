/*
 * Each writer follows one pattern: check the state, await a repository call, check the state
 * again, publish. The second check is needed because the state can be destroyed while the
 * coroutine is suspended. The two deletes first note which records hang on the one to be deleted,
 * since the document changes under them with each step, and then work through these notes one call
 * at a time.
 */
#include "Features/Tasks/TasksScopeWriter.h"

#include "State/AppState.h"

#include <QPointer>

namespace lumora::TasksScopeWriter {

namespace {

// A patch that sets a single key to null, which is how a record is taken out of its area or
// project.
JSONValue::Object detachedFrom(const QString &key)
{
    JSONValue::Object patch;
    patch.insert(key, JSONValue());
    return patch;
}

} // namespace

QCoro::Task<> createArea(QString name, std::optional<QString> color, QPointer<AppState> state)
{
    if (!state)
        co_return;
    // The arguments belong to the coroutine's own frame and are not used again, so they can be
    // moved into the call.
    co_await state->repository().createArea(std::move(name), std::move(color));
    if (state)
        state->publishRepositoryDocument();
}

QCoro::Task<> updateArea(QString id, QString name, std::optional<QString> color, QPointer<AppState> state)
{
    if (!state)
        co_return;
    JSONValue::Object patch;
    patch.insert(u"name"_qs, JSONValue(std::move(name)));
    patch.insert(u"color"_qs, JSONValue(std::move(color).value_or(QString())));
    co_await state->repository().updateArea(std::move(id), std::move(patch));
    if (state)
        state->publishRepositoryDocument();
}

QCoro::Task<> deleteArea(QString id, QPointer<AppState> state)
{
    if (!state)
        co_return;
    // Ids are copied out before the first await, because afterwards the document may no longer
    // show which projects were in the area. A project without an area never equals the id and is
    // passed over.
    QList<QString> detached;
    for (const Project &project : state->data().projects) {
        if (project.areaId == id)
            detached.append(project.id);
    }
    co_await state->repository().deleteArea(std::move(id));
    if (!state)
        co_return;
    state->publishRepositoryDocument();
    for (QString &projectId : detached) {
        JSONValue::Object patch = detachedFrom(u"areaId"_qs);
        co_await state->repository().updateProject(std::move(projectId), std::move(patch));
        // If the state goes away here, the projects still in the list get no update.
        if (!state)
            co_return;
        state->publishRepositoryDocument();
    }
}

QCoro::Task<> createProject(QString name, std::optional<QString> areaId, QString kind, QString color,
                            QPointer<AppState> state)
{
    if (!state)
        co_return;
    co_await state->repository().createProject(std::move(name), std::move(areaId), std::move(kind), std::move(color));
    if (state)
        state->publishRepositoryDocument();
}

QCoro::Task<> updateProject(QString id, QString name, std::optional<QString> areaId, QString kind, QString color,
                            QPointer<AppState> state)
{
    if (!state)
        co_return;
    JSONValue::Object patch;
    patch.insert(u"name"_qs, JSONValue(std::move(name)));
    patch.insert(u"kind"_qs, JSONValue(std::move(kind)));
    // The key is written even without an area. Left out, the patch would say nothing about the
    // area, and a choice of no area would be lost.
    patch.insert(u"areaId"_qs, areaId ? JSONValue(std::move(*areaId)) : JSONValue());
    patch.insert(u"color"_qs, JSONValue(std::move(color)));
    co_await state->repository().updateProject(std::move(id), std::move(patch));
    if (state)
        state->publishRepositoryDocument();
}

QCoro::Task<> deleteProject(QString id, QPointer<AppState> state)
{
    if (!state)
        co_return;
    // Once the project is gone locally, its unnumbered tasks could no longer be told apart, and a
    // queued create still naming the project would reach the server after its delete: those tasks
    // leave the project first, by record.
    QList<TodoTask> unnumbered;
    QList<QString> numbered;
    for (const TodoTask &task : state->data().tasks) {
        if (task.projectId != id)
            continue;
        // A task without an id can only be named by its whole record, so that is what is kept.
        // Tasks with the ids "", "7" and "" give two records in the first list and "7" in the
        // second.
        if (task.id.isEmpty())
            unnumbered.append(task);
        else
            numbered.append(task.id);
    }
    for (TodoTask &task : unnumbered) {
        JSONValue::Object patch = detachedFrom(u"projectId"_qs);
        co_await state->repository().updateTask(std::move(task), std::move(patch));
        if (!state)
            co_return;
        state->publishRepositoryDocument();
    }
    co_await state->repository().deleteProject(std::move(id));
    if (!state)
        co_return;
    state->publishRepositoryDocument();
    // These can wait until after the delete, because their ids still name them when the project is
    // gone.
    for (QString &taskId : numbered) {
        JSONValue::Object patch = detachedFrom(u"projectId"_qs);
        co_await state->repository().updateTask(std::move(taskId), std::move(patch));
        if (!state)
            co_return;
        state->publishRepositoryDocument();
    }
}

QCoro::Task<> deleteTarget(TasksScopeDeleteTarget target, QPointer<AppState> state)
{
    // areaCase() gives null for a project target, so projectCase() is read only in the other
    // branch. The target is held by value and therefore outlives the awaited call.
    if (const TasksScopeDeleteTarget::AreaCase *area = target.areaCase())
        co_await deleteArea(area->area.id, state);
    else
        co_await deleteProject(target.projectCase()->project.id, state);
}

} // namespace lumora::TasksScopeWriter
