/*
 * Keeps a task list's rows and matrix in step with the state's document while making again as
 * little as it can. A change of data, state or mode and a tick of the clock all lead to rebuild,
 * which takes the new document, updates the facts and content, plans the rows and hands the list
 * model only the stretch that differs. Plans and kept rows name tasks by their place in
 * m_document, so these members must change together. User actions turn a row number into a task,
 * then into a write or a signal; a deletion first waits for its answer.
 */
#include "Features/Tasks/TaskListViewModel.h"

#include "Features/Tasks/TaskListRow.h"
#include "Features/Tasks/TasksTaskWriter.h"
#include "util/Splice.h"

#include <algorithm>
#include <utility>

namespace lumora {

namespace {

using Row = KeyedListModel::Row;

// A task's row is keyed by its id. A group's key is unlike any id the server gives; were a task's id
// the same, the list would only move rows it could have kept.
const QString groupKeyPrefix = QStringLiteral("\u0001group/");

// The project name of a row outside any group.
const QString noProjectName;

// A row with its value made where the list keeps it, in its QVariant, to be filled in there.
std::pair<Row, TaskListRow *> newRow(QString key)
{
    // The pointer is taken before the row is moved out and written through afterwards, so it
    // relies on the move leaving the value where it is.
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
    // Must agree with the flags rowPlans gives a header, since showsTheSame compares the plans and
    // not the rows.
    row->cardTop = true;
    // A structured binding is not moved implicitly on return; without the move the whole row would
    // be copied.
    return std::move(made);
}

Row newTaskRow(const TodoTask &task, const QString &projectName, const QDateTime &now, bool cardTop, bool cardBottom,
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
    // The state and its clock are separate senders, so both are let go, or the old clock would go
    // on causing rebuilds.
    if (m_state) {
        disconnect(m_state, nullptr, this, nullptr);
        disconnect(&m_state->clock(), nullptr, this, nullptr);
    }
    m_state = state;
    // The serial belongs to the previous state's data and says nothing about the new one's.
    m_shownSerial.reset();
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
    // Between classBegin and here the setters' calls to rebuild return at once, so setting both
    // appState and mode costs one build, not two. An object made in C++ without classBegin
    // rebuilds from each setter.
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
    // Headers carry task -1 and so give null, like a row out of range. The pointer reaches into
    // m_document and holds only until the next rebuild replaces it.
    if (row < 0 || std::size_t(row) >= m_rowPlans.size() || m_rowPlans[std::size_t(row)].task < 0)
        return nullptr;
    return &m_document.tasks[m_rowPlans[std::size_t(row)].task];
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
    // The pending task is taken out before anything is emitted or written, so a second
    // confirmation or a cancel arriving meanwhile finds nothing to act on. Without a state the
    // request is still dropped.
    const TodoTask pending = *std::exchange(m_pendingDelete, std::nullopt);
    Q_EMIT pendingDeleteChanged();
    if (m_state)
        TasksTaskWriter::remove(pending, m_state, m_state->clock().now());
}

void TaskListViewModel::cancelDelete()
{
    // A dismissal that follows a confirmation ends here, without a second signal.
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
    // A copy, not a row number: rebuilds may move or drop the row while the question is open. A
    // later request replaces an earlier one.
    m_pendingDelete = task;
    Q_EMIT pendingDeleteChanged();
}

const KeyedListModel::Row &TaskListViewModel::taskRow(qsizetype place, const QString &projectName, const QDateTime &now,
                                                      qint64 at, bool cardTop, bool cardBottom, bool divider)
{
    MadeRow &made = m_madeRows[std::size_t(place)];
    // An open task's row is made again once the instant differs, because its date label and
    // lateness depend on it. A finished one shows neither, so it is kept from tick to tick. The
    // remaining tests cover what the row takes from its surroundings; changes to the task itself
    // arrive as a fresh entry from rebuild.
    if (!made.made || made.projectName != projectName || made.cardTop != cardTop || made.cardBottom != cardBottom ||
        made.divider != divider || (!m_facts[place].done && made.madeAt != at))
        made = {newTaskRow(m_document.tasks.at(place), projectName, now, cardTop, cardBottom, divider),
                projectName,
                cardTop,
                cardBottom,
                divider,
                at,
                true};
    return made.row;
}

std::vector<TaskListViewModel::RowPlan> TaskListViewModel::rowPlans() const
{
    std::vector<RowPlan> plans;
    plans.reserve(std::size_t(m_content.tasks.size() + m_content.groups.size()));
    if (m_content.layout == TaskListContent::Layout::inbox) {
        const qsizetype last = m_content.tasks.size() - 1;
        // Three tasks give top with divider, divider alone, then bottom. A single task is top and
        // bottom at once with no divider, and an empty inbox has last at -1 and adds nothing.
        for (qsizetype i = 0; i <= last; ++i)
            plans.push_back({m_content.tasks[i], -1, i == 0, i == last, i != last});
    }
    for (qsizetype g = 0; g < m_content.groups.size(); ++g) {
        const TaskListGroup &group = m_content.groups[g];
        plans.push_back({-1, g, true, false, false});
        const qsizetype last = group.tasks.size() - 1;
        // Two steps lead to the document: a group lists positions in the content's tasks, and
        // those hold places in the document. With content tasks 4 and 9, a group entry of 1 means
        // document task 9.
        for (qsizetype i = 0; i <= last; ++i)
            plans.push_back({m_content.tasks[group.tasks[i]], g, false, i == last, false});
    }
    return plans;
}

bool TaskListViewModel::showsTheSame(const RowPlan &was, const TaskListContent &before, const ListChange &change,
                                     const RowPlan &is, bool sameInstant) const
{
    // Once this passes, both plans are headers or both are tasks, so testing one of them below is
    // enough.
    if ((was.task < 0) != (is.task < 0) || was.cardTop != is.cardTop || was.cardBottom != is.cardBottom ||
        was.divider != is.divider)
        return false;
    if (is.task < 0) {
        // What groupRow shows of each.
        const TaskListGroup &a = before.groups[was.group];
        const TaskListGroup &b = m_content.groups[is.group];
        return a.id == b.id && a.title == b.title && a.chip() == b.chip() && a.hasAreaDot() == b.hasAreaDot() &&
               (!a.hasAreaDot() || *a.areaColor == *b.areaColor) && a.tasks.size() == b.tasks.size();
    }
    // A task of the changed stretch may show anything new.
    if (was.task >= change.first && was.task < change.oldEnd)
        return false;
    // Tasks behind the changed stretch have moved by its growth. If the stretch starts at 3, ends
    // at 4 and grows by 2, old task 7 is now task 9, while old task 2 stays at 2.
    const qsizetype place = was.task < change.first ? was.task : was.task + change.shift();
    if (place != is.task)
        return false;
    // The old plan's group number is valid only in the old content, which is why the caller keeps
    // that content until the rows are updated.
    const QString &wasProject = was.group < 0 ? noProjectName : before.groups[was.group].projectName;
    const QString &isProject = is.group < 0 ? noProjectName : m_content.groups[is.group].projectName;
    // An open task's row tells its time from the instant it was made at.
    return wasProject == isProject && (sameInstant || m_facts[is.task].done);
}

void TaskListViewModel::updateRows(std::vector<RowPlan> plans, const TaskListContent &before, const ListChange &change,
                                   const QDateTime &now)
{
    const qint64 at = now.toMSecsSinceEpoch();
    const bool sameInstant = at == m_rowsMadeAt;
    const auto same = [&](qsizetype was, qsizetype is) {
        return showsTheSame(m_rowPlans[std::size_t(was)], before, change, plans[std::size_t(is)], sameInstant);
    };
    const qsizetype common = qsizetype(std::min(m_rowPlans.size(), plans.size()));
    qsizetype first = 0;
    // For five old rows and six new ones that agree in the first two and last two, first stops at
    // 2, oldEnd at 3 and newEnd at 4: one old row gives way to two.
    while (first < common && same(first, first))
        ++first;
    qsizetype oldEnd = qsizetype(m_rowPlans.size());
    qsizetype newEnd = qsizetype(plans.size());
    // Stopping at first keeps a row from being counted at both ends, which could happen when
    // equal-looking rows are added or removed.
    while (oldEnd > first && newEnd > first && same(oldEnd - 1, newEnd - 1)) {
        --oldEnd;
        --newEnd;
    }

    QList<Row> stretch;
    stretch.reserve(newEnd - first);
    for (qsizetype i = first; i < newEnd; ++i) {
        const RowPlan &plan = plans[std::size_t(i)];
        if (plan.task < 0) {
            stretch.append(groupRow(m_content.groups[plan.group]));
            continue;
        }
        const QString &projectName = plan.group < 0 ? noProjectName : m_content.groups[plan.group].projectName;
        // Even inside the stretch a task whose row still holds gets its kept row back, for
        // instance one that only changed position.
        stretch.append(taskRow(plan.task, projectName, now, at, plan.cardTop, plan.cardBottom, plan.divider));
    }
    // The views may ask for the rows' tasks while they follow the change.
    m_rowPlans = std::move(plans);
    m_rowsMadeAt = at;
    m_rows.replaceRows(first, oldEnd, std::move(stretch));
}

void TaskListViewModel::rebuild()
{
    if (m_building || !m_state)
        return;
    const QDateTime now = m_state->clock().now();
    // Asked for before m_document is replaced, since the change is told against the document last
    // shown.
    const DocumentChange change = m_state->changeSince(m_shownSerial, m_document);
    m_document = m_state->data();
    m_shownSerial = m_state->dataSerial();
    // The facts come before the content and the rows, which both read them by place in the new
    // document.
    m_facts.update(m_document, change);
    const ListChange &tasks = change.tasks;
    // Keeps one entry per task: rows behind the stretch move along with their tasks, and those
    // inside it start with made false, which forces taskRow to make them.
    if (!tasks.isEmpty())
        splice(m_madeRows, tasks, std::vector<MadeRow>(std::size_t(tasks.newEnd - tasks.first)));
    // The new content is worked out before the exchange, so it can still read the old one. That
    // serves as a starting point only if it was made for the same mode; after a change of mode
    // everything is worked out afresh.
    const TaskListContent before = std::exchange(
        m_content, m_contentMode == m_mode ? TaskListContent::of(m_mode, m_document, m_facts, now, m_content, tasks)
                                           : TaskListContent::of(m_mode, m_document, m_facts, now));
    m_contentMode = m_mode;

    updateRows(rowPlans(), before, tasks, now);
    // Stays empty in the other layouts, so the matrix is cleared when the list leaves the
    // quadrants.
    QList<TodoTask> matrixTasks;
    if (m_content.layout == TaskListContent::Layout::matrix) {
        matrixTasks.reserve(m_content.tasks.size());
        for (qsizetype place : std::as_const(m_content.tasks))
            matrixTasks.append(m_document.tasks.at(place));
    }
    m_matrix.setTasks(matrixTasks, now);
    // Emitted last, so that whoever reads the texts or the layout on this signal finds rows and
    // matrix already matching them.
    Q_EMIT contentChanged();
}

} // namespace lumora
