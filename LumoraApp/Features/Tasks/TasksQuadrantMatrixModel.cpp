/*
 * Hands the same task list to five cells, each of which keeps the tasks of its own quadrant, and
 * resolves a cell and row number from QML back to a task. For that task cycle calls
 * TasksTaskWriter, while open and requestDelete only emit a signal. A null cell or a row out of
 * range does nothing.
 */
#include "Features/Tasks/TasksQuadrantMatrixModel.h"

#include "Features/Tasks/TasksTaskWriter.h"

namespace lumora {

std::optional<Quadrant> TasksQuadrantMatrixModel::nextQuadrant(std::optional<Quadrant> quadrant)
{
    if (!quadrant)
        return Quadrant::q1;
    switch (*quadrant) {
    case Quadrant::q1:
        return Quadrant::q2;
    case Quadrant::q2:
        return Quadrant::q3;
    case Quadrant::q3:
        return Quadrant::q4;
    case Quadrant::q4:
        break;
    }
    return std::nullopt;
}

TasksQuadrantMatrixModel::TasksQuadrantMatrixModel(QObject *parent) : QObject(parent)
{
}

void TasksQuadrantMatrixModel::setTasks(const QList<TodoTask> &tasks, const QDateTime &now)
{
    for (TasksQuadrantMatrixCell *cell : {&m_q2, &m_q1, &m_q4, &m_q3, &m_none})
        cell->setTasks(tasks, now);
}

void TasksQuadrantMatrixModel::cycle(TasksQuadrantMatrixCell *cell, int row)
{
    const TodoTask *task = cell ? cell->task(row) : nullptr;
    // m_state is a QPointer, so it is null before setAppState and again once the state is
    // destroyed. No cell is changed in this method; a task changes cells when setTasks runs with
    // its new quadrant.
    if (!task || !m_state)
        return;
    // From the quadrant the row shows: taps made before the next redraw start from the same one.
    TasksTaskWriter::setQuadrant(*task, nextQuadrant(cell->quadrant()), m_state, m_state->clock().now());
}

void TasksQuadrantMatrixModel::open(TasksQuadrantMatrixCell *cell, int row)
{
    if (const TodoTask *task = cell ? cell->task(row) : nullptr)
        Q_EMIT openRequested(*task);
}

void TasksQuadrantMatrixModel::requestDelete(TasksQuadrantMatrixCell *cell, int row)
{
    if (const TodoTask *task = cell ? cell->task(row) : nullptr)
        Q_EMIT deleteRequested(*task);
}

} // namespace lumora
