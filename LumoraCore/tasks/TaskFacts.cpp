/*
 * Turns each task's texts into plain values once and keeps that list in step with a changing
 * document. Project ids are resolved through a hash from id to place, so the hash has to be
 * current before a task is read.
 */
#include "tasks/TaskFacts.h"

#include "util/DateUtils.h"
#include "util/Splice.h"

namespace lumora {

namespace {

std::optional<qint64> millisecondsOf(const std::optional<QString> &text)
{
    const std::optional<QDateTime> date = DateUtils::parseISO(text);
    return date ? std::optional(date->toMSecsSinceEpoch()) : std::nullopt;
}

double secondsOr(const std::optional<qint64> &milliseconds, double fallback)
{
    return milliseconds ? double(*milliseconds) / 1000.0 : fallback;
}

} // namespace

TaskFactsList::TaskFactsList(const LumoraData &data)
{
    placeProjects(data);
    m_facts.reserve(std::size_t(data.tasks.size()));
    for (const TodoTask &task : data.tasks)
        m_facts.push_back(factsOf(task));
}

TaskFacts TaskFactsList::factsOf(const TodoTask &task) const
{
    TaskFacts facts;
    facts.done = task.isCompleted();
    facts.someday = task.someday;
    facts.evening = task.evening;
    facts.inToday = task.inToday;
    facts.hasWhenText = !task.when.value_or(QString()).isEmpty();
    facts.project = projectOf(task);
    // A done task returns here with `when` unset, even if it had a planned time.
    if (facts.done) {
        facts.orderSeconds = secondsOr(millisecondsOf(task.completedAt), 0);
        return facts;
    }
    facts.when = millisecondsOf(task.when);
    // An unknown project also counts as a project, so such a task keeps `orderSeconds` at 0.
    if (!facts.hasProject())
        facts.orderSeconds = secondsOr(millisecondsOf(task.createdAt), 0);
    return facts;
}

qsizetype TaskFactsList::projectOf(const TodoTask &task) const
{
    return task.projectId ? m_projects.value(*task.projectId, TaskFacts::unknownProject) : TaskFacts::noProject;
}

void TaskFactsList::placeProjects(const LumoraData &data)
{
    m_projects.clear();
    for (qsizetype i = 0; i < data.projects.size(); ++i) {
        // The first project with an id wins: ids a, b, a place "a" at 0.
        if (!m_projects.contains(data.projects[i].id))
            m_projects.insert(data.projects[i].id, i);
    }
}

void TaskFactsList::update(const LumoraData &data, const DocumentChange &change)
{
    // Comes first because `factsOf` below looks projects up in this hash.
    if (change.projects)
        placeProjects(data);
    const ListChange &tasks = change.tasks;
    if (!tasks.isEmpty()) {
        std::vector<TaskFacts> read;
        read.reserve(std::size_t(tasks.newEnd - tasks.first));
        for (qsizetype i = tasks.first; i < tasks.newEnd; ++i)
            read.push_back(factsOf(data.tasks.at(i)));
        splice(m_facts, tasks, std::move(read));
    }
    // Follows the splice, when place i of the facts stands for task i of `data`. Tasks outside the
    // stretch need it too, since their project may have moved or gone.
    if (change.projects) {
        for (qsizetype i = 0; i < data.tasks.size(); ++i)
            m_facts[std::size_t(i)].project = projectOf(data.tasks[i]);
    }
}

} // namespace lumora
