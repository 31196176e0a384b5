#include "Features/Tasks/TaskListViewModel.h"

#include "Components/TaskRowContent.h"
#include "Features/Tasks/TasksTaskWriter.h"

namespace lumora {

namespace {

using Row = KeyedListModel::Row;

Row groupRow(const TaskListGroup &group)
{
    return {u"group/"_qs + group.id,
            {u"group"_qs, group.title, group.chip(), group.hasAreaDot() ? *group.areaColor : QString(),
             int(group.tasks.size()), QVariant::fromValue(TaskRowContent()), QString(), true, false, false}};
}

Row taskRow(const TodoTask &task, const QString &projectName, const QDateTime &now, bool cardTop, bool cardBottom,
            bool divider)
{
    return {u"task/"_qs + task.id,
            {u"task"_qs, QString(), QString(), QString(), 0, QVariant::fromValue(TaskRowContent(task, now)),
             projectName, cardTop, cardBottom, divider}};
}

} // namespace

TaskListViewModel::TaskListViewModel(QObject *parent) : QObject(parent)
{
    connect(&m_matrix, &TasksQuadrantMatrixModel::openRequested, this, &TaskListViewModel::openTask);
    connect(&m_matrix, &TasksQuadrantMatrixModel::deleteRequested, this, &TaskListViewModel::askToDelete);
}

void TaskListViewModel::setAppState(AppState *state)
{
    if (state == m_state)
        return;
    if (m_state) {
        disconnect(m_state, nullptr, this, nullptr);
        disconnect(&m_state->clock(), nullptr, this, nullptr);
    }
    m_state = state;
    m_matrix.setAppState(state);
    if (m_state) {
        connect(m_state, &AppState::dataChanged, this, &TaskListViewModel::rebuild);
        connect(&m_state->clock(), &Clock::ticked, this, &TaskListViewModel::rebuild);
    }
    Q_EMIT appStateChanged();
    rebuild();
}

void TaskListViewModel::setMode(const TaskListMode &mode)
{
    if (mode == m_mode)
        return;
    m_mode = mode;
    Q_EMIT modeChanged();
    rebuild();
}

void TaskListViewModel::componentComplete()
{
    m_building = false;
    rebuild();
}

TaskListViewModel::Layout TaskListViewModel::layout() const
{
    switch (m_content.layout) {
    case TaskListContent::Layout::empty:
        return EmptyLayout;
    case TaskListContent::Layout::matrix:
        return MatrixLayout;
    case TaskListContent::Layout::inbox:
        return InboxLayout;
    case TaskListContent::Layout::groups:
        break;
    }
    return GroupsLayout;
}

const TodoTask *TaskListViewModel::task(int row) const
{
    if (row < 0 || row >= m_rowTasks.size() || !m_rowTasks[row])
        return nullptr;
    return &*m_rowTasks[row];
}

void TaskListViewModel::toggle(int row)
{
    if (const TodoTask *found = task(row); found && m_state)
        TasksTaskWriter::toggle(*found, m_state, m_state->clock().now());
}

void TaskListViewModel::open(int row)
{
    if (const TodoTask *found = task(row))
        openTask(*found);
}

void TaskListViewModel::requestDelete(int row)
{
    if (const TodoTask *found = task(row))
        askToDelete(*found);
}

void TaskListViewModel::confirmDelete()
{
    if (!m_pendingDelete)
        return;
    const TodoTask pending = *std::exchange(m_pendingDelete, std::nullopt);
    Q_EMIT pendingDeleteChanged();
    if (m_state)
        TasksTaskWriter::remove(pending, m_state, m_state->clock().now());
}

void TaskListViewModel::cancelDelete()
{
    if (!m_pendingDelete)
        return;
    m_pendingDelete.reset();
    Q_EMIT pendingDeleteChanged();
}

void TaskListViewModel::openTask(const TodoTask &task)
{
    Q_EMIT routeRequested(QVariant::fromValue(TasksRoute::task(task)));
}

void TaskListViewModel::askToDelete(const TodoTask &task)
{
    m_pendingDelete = task;
    Q_EMIT pendingDeleteChanged();
}

void TaskListViewModel::rebuild()
{
    if (m_building || !m_state)
        return;
    const QDateTime now = m_state->clock().now();
    m_content = TaskListContent::of(m_mode, m_state->data(), now);

    QList<Row> rows;
    m_rowTasks.clear();
    if (m_content.layout == TaskListContent::Layout::inbox) {
        const qsizetype last = m_content.tasks.size() - 1;
        for (qsizetype i = 0; i <= last; ++i) {
            const TodoTask &task = m_content.tasks[i];
            rows.append(taskRow(task, m_content.projectName(task), now, i == 0, i == last, i != last));
            m_rowTasks.append(task);
        }
    }
    for (const TaskListGroup &group : m_content.groups) {
        rows.append(groupRow(group));
        m_rowTasks.append(std::nullopt);
        const qsizetype last = group.tasks.size() - 1;
        for (qsizetype i = 0; i <= last; ++i) {
            const TodoTask &task = group.tasks[i];
            rows.append(taskRow(task, m_content.projectName(task), now, false, i == last, false));
            m_rowTasks.append(task);
        }
    }
    m_rows.setRows(std::move(rows));
    m_matrix.setTasks(m_content.layout == TaskListContent::Layout::matrix ? m_content.tasks : QList<TodoTask>(), now);
    Q_EMIT contentChanged();
}

} // namespace lumora
