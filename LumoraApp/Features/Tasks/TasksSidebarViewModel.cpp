/*
 * Flattens the tree of areas and projects into one list of rows and notes for each row where it
 * came from, so that an action can turn a position back into a record. A data change or a clock
 * tick works the whole content out again, while opening or closing an area only lays out the rows
 * anew from the content held. The edit sheet and the management sheet exclude each other: showing
 * one takes the other away, and a single signal reports the change.
 */
#include "Features/Tasks/TasksSidebarViewModel.h"

#include "Features/Tasks/TasksRoute.h"
#include "util/DateUtils.h"

#include <utility>

namespace lumora {

using TasksScopeEditSheet::Mode;

namespace {

// These stand in the place of a project index in a row's source. Real indexes start at 0, so the
// negative values cannot clash with them.
constexpr qsizetype areaItself = -1;
constexpr qsizetype allTasks = -2;

} // namespace

TasksSidebarViewModel::TasksSidebarViewModel(QObject *parent)
    : QObject(parent), m_viewRows({"kind", "title", "symbol", "count"}),
      m_areaRows({"rowType", "name", "color", "badge", "count", "expanded"})
{
}

void TasksSidebarViewModel::setAppState(AppState *state)
{
    if (state == m_state)
        return;
    if (m_state) {
        disconnect(m_state, nullptr, this, nullptr);
        // The clock is an object of its own, so disconnecting the state leaves its connection
        // standing.
        disconnect(&m_state->clock(), nullptr, this, nullptr);
    }
    m_state = state;
    // The serial was counted by the old state and means nothing to the new one.
    m_shownSerial.reset();
    m_deletion.setAppState(state);
    if (m_state) {
        connect(m_state, &AppState::dataChanged, this, &TasksSidebarViewModel::rebuild);
        // The smart lists depend on the current time, so their counts can change while the
        // document stays the same.
        connect(&m_state->clock(), &Clock::ticked, this, &TasksSidebarViewModel::rebuild);
    }
    rebuild();
    Q_EMIT appStateChanged();
}

void TasksSidebarViewModel::rebuild()
{
    if (m_state) {
        // Must come first: the change is worked out against the document and serial shown last,
        // which the next two lines replace.
        m_facts.update(m_state->data(), m_state->changeSince(m_shownSerial, m_document));
        m_document = m_state->data();
        m_shownSerial = m_state->dataSerial();
        m_content =
            TasksSidebarContent::make(m_document, m_facts, m_state->clock().now(), DateUtils::currentCalendar());
    } else {
        m_content = TasksSidebarContent{};
    }
    QList<KeyedListModel::Row> views;
    for (const TasksSidebarContent::ViewRow &row : m_content.views) {
        const QString kind = rawValue(row.kind);
        views.append({kind, {kind, title(row.kind), symbol(row.kind), row.count}});
    }
    m_viewRows.setRows(std::move(views));
    publishAreaRows();
    Q_EMIT contentChanged();
}

void TasksSidebarViewModel::publishAreaRows()
{
    QList<KeyedListModel::Row> rows;
    // Each row appended below needs exactly one source appended with it. An open area with two
    // projects followed by a closed area gives the sources {0, -1}, {0, -2}, {0, 0}, {0, 1}, {1,
    // -1}.
    m_sources.clear();
    for (qsizetype group = 0; group < m_content.areas.size(); ++group) {
        const TasksSidebarContent::AreaGroup &area = m_content.areas[group];
        const bool expanded = isExpanded(area.area.id);
        // The prefix keeps keys apart, since an open area gives two rows with the same id.
        rows.append({u"area/"_qs + area.area.id,
                     {u"area"_qs, area.area.name, area.color, QString(), area.projectCount, expanded}});
        m_sources.append({group, areaItself});
        if (!expanded)
            continue;
        rows.append({u"all/"_qs + area.area.id, {u"allTasks"_qs, u"全部任务"_qs, QString(), QString(), 0, false}});
        m_sources.append({group, allTasks});
        for (qsizetype index = 0; index < area.projects.size(); ++index) {
            const TasksSidebarContent::ProjectRow &project = area.projects[index];
            rows.append(
                {u"project/"_qs + project.project.id,
                 {u"project"_qs, project.project.name, QString(), project.badge, project.openTaskCount, false}});
            m_sources.append({group, index});
        }
    }
    // Set last, so whoever reacts to the new rows finds the sources already matching them.
    m_areaRows.setRows(std::move(rows));
}

const TasksSidebarViewModel::RowSource *TasksSidebarViewModel::source(int row) const
{
    // The pointer leads into m_sources and is good only until publishAreaRows() runs again.
    return row >= 0 && row < m_sources.size() ? &m_sources[row] : nullptr;
}

void TasksSidebarViewModel::toggleArea(int row)
{
    const RowSource *from = source(row);
    if (!from || from->project != areaItself)
        return;
    const QString &id = m_content.areas[from->group].area.id;
    // remove() tells whether the id was there, so one call both closes an open area and detects a
    // closed one. Ids rather than positions are stored, so an area stays open when a rebuild moves
    // its row.
    if (!m_expanded.remove(id))
        m_expanded.insert(id);
    publishAreaRows();
}

void TasksSidebarViewModel::editRow(int row)
{
    const RowSource *from = source(row);
    // The row for all tasks stands for no record, so there is nothing to edit.
    if (!from || from->project == allTasks)
        return;
    const TasksSidebarContent::AreaGroup &group = m_content.areas[from->group];
    if (from->project == areaItself)
        present(Mode::editArea(group.area));
    else
        present(Mode::editProject(group.projects[from->project].project));
}

void TasksSidebarViewModel::deleteRow(int row)
{
    const RowSource *from = source(row);
    // Its state check is needed because the target is made with the current document, while the
    // record comes from the content held.
    if (!m_state || !from || from->project == allTasks)
        return;
    const TasksSidebarContent::AreaGroup &group = m_content.areas[from->group];
    if (from->project == areaItself)
        m_deletion.setTarget(TasksScopeDeleteTarget::area(group.area, m_state->data()));
    else
        m_deletion.setTarget(TasksScopeDeleteTarget::project(group.projects[from->project].project, m_state->data()));
}

void TasksSidebarViewModel::openView(int index)
{
    if (index >= 0 && index < m_content.views.size())
        Q_EMIT routeRequested(QVariant::fromValue(TasksRoute::view(m_content.views[index].kind)));
}

void TasksSidebarViewModel::openRow(int row)
{
    const RowSource *from = source(row);
    // An area's own row only opens and closes; its tasks are reached through the row for all tasks
    // beneath it.
    if (!from || from->project == areaItself)
        return;
    const TasksSidebarContent::AreaGroup &group = m_content.areas[from->group];
    if (from->project == allTasks)
        Q_EMIT routeRequested(QVariant::fromValue(TasksRoute::area(group.area.id)));
    else
        Q_EMIT routeRequested(QVariant::fromValue(TasksRoute::project(group.projects[from->project].project.id)));
}

void TasksSidebarViewModel::present(Mode mode)
{
    // The flag is cleared before the slot is asked, and the slot is asked first in the condition
    // below. With the operands swapped, a showing management sheet would keep the edit sheet from
    // being presented.
    const bool wasManaging = std::exchange(m_showingManage, false);
    if (m_editSheet.present(std::move(mode), m_state, [this] { closeSheet(); }) || wasManaging)
        Q_EMIT sheetChanged();
}

void TasksSidebarViewModel::newArea()
{
    present(Mode::newArea());
}

void TasksSidebarViewModel::newProject()
{
    present(Mode::newProject());
}

void TasksSidebarViewModel::manage()
{
    const bool wasEditing = m_editSheet.close();
    // Nothing changed only if the management sheet was showing already and no edit sheet was
    // closed; then no signal is sent.
    if (std::exchange(m_showingManage, true) && !wasEditing)
        return;
    Q_EMIT sheetChanged();
}

void TasksSidebarViewModel::closeSheet()
{
    // Closed in a statement of its own, because inside the condition below it would be skipped
    // whenever the management sheet was showing.
    const bool wasEditing = m_editSheet.close();
    if (std::exchange(m_showingManage, false) || wasEditing)
        Q_EMIT sheetChanged();
}

} // namespace lumora
