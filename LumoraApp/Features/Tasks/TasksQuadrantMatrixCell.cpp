/*
 * Filters a task list down to one quadrant and keeps the result twice: as records in m_tasks and
 * as display rows for m_rows. Both are filled in the same pass and order, which lets task() turn a
 * row number back into its record.
 */
#include "Features/Tasks/TasksQuadrantMatrixCell.h"

#include "util/DateUtils.h"

namespace lumora {

TasksQuadrantMatrixCell::TasksQuadrantMatrixCell(std::optional<Quadrant> quadrant, QString title, QString subtitle,
                                                 QObject *parent)
    : QObject(parent), m_quadrant(quadrant), m_title(std::move(title)), m_subtitle(std::move(subtitle))
{
}

const TodoTask *TasksQuadrantMatrixCell::task(int row) const
{
    // The pointer leads into m_tasks, so it must not be kept across a setTasks call, which clears
    // the list.
    return row >= 0 && row < m_tasks.size() ? &m_tasks[row] : nullptr;
}

void TasksQuadrantMatrixCell::setTasks(const QList<TodoTask> &tasks, const QDateTime &now)
{
    const int countBefore = count();
    m_tasks.clear();
    QList<KeyedListModel::Row> rows;
    for (const TodoTask &task : tasks) {
        // Two unset quadrants compare equal, so the cell without a quadrant collects the unfiled
        // tasks.
        if (task.quadrant() != m_quadrant)
            continue;
        m_tasks.append(task);
        // Unlike a list row, a matrix row dates a finished task too.
        const bool dated = task.when && !task.when->isEmpty();
        const QString dateLabel = dated ? DateUtils::fmtDateShort(task.when, now) : QString();
        const QString title = task.title.isEmpty() ? u"(无标题)"_qs : task.title;
        // The values must follow the order of the role names given to m_rows.
        rows.append(
            {task.id,
             {task.isCompleted(), title, dateLabel, dated && DateUtils::isOverdue(task.when, now), task.id.isEmpty()}});
    }
    m_rows.setRows(std::move(rows));
    if (count() != countBefore)
        Q_EMIT countChanged();
}

} // namespace lumora
