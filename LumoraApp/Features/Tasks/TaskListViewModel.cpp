#include "Features/Tasks/TaskListViewModel.h"

#include "Features/Tasks/TaskListRow.h"
#include "Features/Tasks/TasksTaskWriter.h"

namespace lumora {

namespace {

using Row = KeyedListModel::Row;

// A task's row is keyed by its id. A group's key is unlike any id the server gives; were a task's id
// the same, the list would only move rows it could have kept.
const QString groupKeyPrefix = QStringLiteral("\u0001group/");

// A row with its value made where the list keeps it, in its QVariant, to be filled in there.
std::pair<Row, TaskListRow *> newRow(QString key)
{
    Row made{std::move(key), {QVariant(QMetaType::fromType<TaskListRow>())}};
    auto *row = static_cast<TaskListRow *>(made.values.first().data());
    return {std::move(made), row};
}

Row groupRow(const TaskListGroup &group)
{
    auto [made, row] = newRow(groupKeyPrefix + group.id);
    row->isGroup = true;
    row->title = group.title;
    row->chip = group.chip();
    row->areaColor = group.hasAreaDot() ? *group.areaColor : QString();
    row->count = int(group.tasks.size());
    row->cardTop = true;
    return std::move(made);
}

Row taskRow(const TodoTask &task, const QString &projectName, const QDateTime &now, bool cardTop, bool cardBottom,
            bool divider)
{
    auto [made, row] = newRow(task.id);
    row->content = TaskRowContent(task, now);
    row->projectName = projectName;
    row->cardTop = cardTop;
    row->cardBottom = cardBottom;
    row->divider = divider;
    return std::move(made);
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
    if (row < 0 || row >= m_rowTasks.size() || m_rowTasks[row] < 0)
        return nullptr;
    return &m_content.tasks[m_rowTasks[row]];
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

QList<KeyedListModel::Row> TaskListViewModel::rowsOf(const TaskListContent &content, const QDateTime &now,
                                                     QList<qsizetype> *taskOfRow)
{
    QList<Row> rows;
    QList<qsizetype> tasks;
    rows.reserve(content.tasks.size() + content.groups.size());
    tasks.reserve(rows.capacity());
    if (content.layout == TaskListContent::Layout::inbox) {
        const qsizetype last = content.tasks.size() - 1;
        for (qsizetype i = 0; i <= last; ++i) {
            // The inbox holds only tasks without a project.
            rows.append(taskRow(content.tasks[i], QString(), now, i == 0, i == last, i != last));
            tasks.append(i);
        }
    }
    for (const TaskListGroup &group : content.groups) {
        rows.append(groupRow(group));
        tasks.append(-1);
        const qsizetype last = group.tasks.size() - 1;
        for (qsizetype i = 0; i <= last; ++i) {
            rows.append(taskRow(content.tasks[group.tasks[i]], group.projectName, now, false, i == last, false));
            tasks.append(group.tasks[i]);
        }
    }
    if (taskOfRow)
        *taskOfRow = std::move(tasks);
    return rows;
}

void TaskListViewModel::rebuild()
{
    if (m_building || !m_state)
        return;
    const QDateTime now = m_state->clock().now();
    m_content = TaskListContent::of(m_mode, m_state->data(), now);

    m_rows.setRows(rowsOf(m_content, now, &m_rowTasks));
    m_matrix.setTasks(m_content.layout == TaskListContent::Layout::matrix ? m_content.tasks : QList<TodoTask>(), now);
    Q_EMIT contentChanged();
}

} // namespace lumora
