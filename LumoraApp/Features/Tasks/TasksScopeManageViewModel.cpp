/*
 * Keeps two lists of records and, in the same order, the two row models shown for them; rebuild()
 * renews all four when the document changes. The row actions look a position up in the record
 * lists, so both sides must always be filled together. Editing hands the record to the sheet slot,
 * while deleting only gives the confirmation its target.
 */
#include "Features/Tasks/TasksScopeManageViewModel.h"

namespace lumora {

using TasksScopeEditSheet::Mode;

TasksScopeManageViewModel::TasksScopeManageViewModel(QObject *parent)
    : QObject(parent), m_areaRows({"name", "color", "projectCount"}), m_projectRows({"name", "badge", "areaName"})
{
}

void TasksScopeManageViewModel::setAppState(AppState *state)
{
    if (state == m_state)
        return;
    // Without this the old state would go on triggering rebuild() here after the switch.
    if (m_state)
        disconnect(m_state, nullptr, this, nullptr);
    m_state = state;
    m_deletion.setAppState(state);
    if (m_state)
        connect(m_state, &AppState::dataChanged, this, &TasksScopeManageViewModel::rebuild);
    rebuild();
    Q_EMIT appStateChanged();
}

void TasksScopeManageViewModel::rebuild()
{
    const LumoraData empty;
    // With no state the rows come from an empty document, which clears both lists. It is a named
    // local because data refers to it until the end of the method.
    const LumoraData &data = m_state ? m_state->data() : empty;
    m_areas = TasksScopeRows::areaRows(data);
    m_projects = TasksScopeRows::projectRows(data);

    QList<KeyedListModel::Row> areaRows;
    for (const TasksScopeAreaRow &row : m_areas)
        areaRows.append({row.area.id, {row.area.name, row.color, row.projectCount}});
    m_areaRows.setRows(std::move(areaRows));
    QList<KeyedListModel::Row> projectRows;
    for (const TasksScopeProjectRow &row : m_projects)
        projectRows.append({row.project.id, {row.project.name, row.badge, row.areaName}});
    m_projectRows.setRows(std::move(projectRows));

    // Sent after both models are filled, so a reader of isEmpty, hasAreas or hasProjects finds
    // rows that agree with the answer.
    Q_EMIT contentChanged();
}

void TasksScopeManageViewModel::present(Mode mode)
{
    if (m_editSheet.present(std::move(mode), m_state, [this] { closeEditSheet(); }))
        Q_EMIT editSheetChanged();
}

void TasksScopeManageViewModel::newArea()
{
    present(Mode::newArea());
}

void TasksScopeManageViewModel::newProject()
{
    present(Mode::newProject());
}

void TasksScopeManageViewModel::editArea(int row)
{
    if (row >= 0 && row < m_areas.size())
        present(Mode::editArea(m_areas[row].area));
}

void TasksScopeManageViewModel::deleteArea(int row)
{
    // The state is needed besides a valid row, because the target is made from the record and the
    // current document together.
    if (m_state && row >= 0 && row < m_areas.size())
        m_deletion.setTarget(TasksScopeDeleteTarget::area(m_areas[row].area, m_state->data()));
}

void TasksScopeManageViewModel::editProject(int row)
{
    if (row >= 0 && row < m_projects.size())
        present(Mode::editProject(m_projects[row].project));
}

void TasksScopeManageViewModel::deleteProject(int row)
{
    if (m_state && row >= 0 && row < m_projects.size())
        m_deletion.setTarget(TasksScopeDeleteTarget::project(m_projects[row].project, m_state->data()));
}

void TasksScopeManageViewModel::closeEditSheet()
{
    if (m_editSheet.close())
        Q_EMIT editSheetChanged();
}

} // namespace lumora
