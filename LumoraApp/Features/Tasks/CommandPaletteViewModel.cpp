/*
 * Builds the search sheet's list anew as a whole whenever something it depends on changes. A new
 * state or a changed document first renews the search index and then the list, while typing and
 * clock ticks renew the list alone. A rebuild gathers the entries, derives one display row from
 * each, and stores both in the same order. That shared order is what lets select() turn a row
 * number back into a route.
 */
#include "Features/Tasks/CommandPaletteViewModel.h"

#include "Services/Clock.h"
#include "tasks/TasksFilter.h"
#include "tasks/TasksViewKind.h"
#include "util/DateUtils.h"

namespace lumora {

CommandPaletteViewModel::CommandPaletteViewModel(QObject *parent) : QObject(parent)
{
}

void CommandPaletteViewModel::setAppState(AppState *state)
{
    if (state == m_appState)
        return;
    if (m_appState)
        disconnect(m_appState, nullptr, this, nullptr);
    m_appState = state;
    if (state) {
        // The search keeps its own copies of the records, so it has to be renewed before the list
        // is built from it. A tick skips that step: time moves the counts and day labels, not the
        // texts.
        connect(state, &AppState::dataChanged, this, [this] {
            rebuildSearch();
            rebuild();
        });
        connect(&state->clock(), &Clock::ticked, this, &CommandPaletteViewModel::rebuild);
    }
    Q_EMIT appStateChanged();
    rebuildSearch();
    rebuild();
}

void CommandPaletteViewModel::setQuery(const QString &query)
{
    if (query == m_query)
        return;
    m_query = query;
    Q_EMIT queryChanged();
    rebuild();
}

QString CommandPaletteViewModel::taskSubtitle(const TodoTask &task, const QDateTime &now) const
{
    QStringList parts;
    if (m_appState) {
        if (const std::optional<Project> project = m_appState->data().project(task.projectId);
            project && !project->name.isEmpty())
            parts.append(project->name);
    }
    // A planned time that does not read gives no label, and no part.
    if (const QString day = DateUtils::fmtDateShort(task.when, now); !day.isEmpty())
        parts.append(day);
    return parts.join(u" · "_qs);
}

QString CommandPaletteViewModel::areaName(const Project &project) const
{
    if (m_appState) {
        if (const std::optional<Area> area = m_appState->data().area(project.areaId); area && !area->name.isEmpty())
            return area->name;
    }
    return u"无 Area"_qs;
}

void CommandPaletteViewModel::select(int row)
{
    // A row outside the list, such as -1 for no selection, is ignored.
    if (row >= 0 && row < m_entries.size())
        Q_EMIT picked(m_entries.at(row).route);
}

void CommandPaletteViewModel::rebuildSearch()
{
    m_search = m_appState ? CommandPaletteSearch(m_appState->data()) : CommandPaletteSearch();
}

void CommandPaletteViewModel::rebuild()
{
    QList<Entry> entries;
    if (m_appState) {
        const LumoraData &data = m_appState->data();
        const QDateTime now = m_appState->clock().now();
        // Only a truly empty query brings the smart lists. Three spaces are not empty here, yet
        // find() trims them to nothing, so the list then has neither smart lists nor matches.
        if (m_query.isEmpty()) {
            const auto counts = TasksFilter::counts(TaskFactsList(data), now);
            for (std::size_t i = 0; i < allTasksViewKinds.size(); ++i) {
                const TasksViewKind kind = allTasksViewKinds[i];
                entries.append({u"view:"_qs + rawValue(kind), u"视图"_qs, symbol(kind), title(kind),
                                QString::number(counts[i]) + u" 个任务"_qs, false, TasksRoute::view(kind)});
            }
        }
        const CommandPaletteSearch::Matches matches = m_search.find(m_query);
        for (const TodoTask &task : matches.tasks) {
            // The route takes the whole task rather than its id, because a task without a number
            // can only be recognised by what it holds.
            entries.append({u"task:"_qs + task.id, u"任务"_qs,
                            task.isCompleted() ? u"checkmark.circle.fill"_qs : u"circle"_qs,
                            task.title.isEmpty() ? u"(无标题)"_qs : task.title, taskSubtitle(task, now),
                            task.id.isEmpty(), TasksRoute::task(task)});
        }
        for (const Project &project : matches.projects) {
            entries.append({u"project:"_qs + project.id, u"项目"_qs, u"folder"_qs, project.name, areaName(project),
                            false, TasksRoute::project(project.id)});
        }
        for (const Area &area : matches.areas) {
            const QString count = QString::number(data.projectsInArea(area.id).size());
            entries.append({u"area:"_qs + area.id, u"Area"_qs, u"square.stack.3d.up"_qs, area.name,
                            count + u" 个项目"_qs, false, TasksRoute::area(area.id)});
        }
    }

    // The first entry of each section carries the section's header.
    QList<KeyedListModel::Row> rows;
    rows.reserve(entries.size());
    // Comparing with the entry before is enough because the loops above append one section after
    // another. Two tasks and a project get the headers "任务", empty, "项目".
    for (qsizetype i = 0; i < entries.size(); ++i) {
        const Entry &entry = entries.at(i);
        const bool first = i == 0 || entries.at(i - 1).section != entry.section;
        rows.append({entry.key,
                     {entry.section, first ? entry.section : QString(), entry.symbol, entry.title, entry.subtitle,
                      entry.unsynced}});
    }
    // Moved only now, since the loop above still read the entries. They are in place before the
    // model and the signal tell anyone, so a row picked in response finds its entry.
    m_entries = std::move(entries);
    m_entryRows.setRows(std::move(rows));
    Q_EMIT entriesChanged();
}

} // namespace lumora
