/*
 * Keeps the tab's path and sheet flags and announces their changes to QML. Calls from QML bring a
 * variant, which routeOf unwraps before the typed methods push, replaceWithOne and openQuickEntry
 * do the work. A path change updates m_path first, then emits pathChanged, then the signal that
 * tells how it changed, so a listener to either signal reads the new path.
 */
#include "Features/Tasks/TasksNavigator.h"

#include "Features/Tasks/TaskDetailViewModel.h"

namespace lumora {

namespace {

std::optional<TasksRoute> routeOf(const QVariant &value)
{
    // The type must match exactly and no conversion is tried, so an invalid variant gives nullopt.
    // The cast below needs this check, since constData() carries no type.
    if (value.metaType() != QMetaType::fromType<TasksRoute>())
        return std::nullopt;
    return *static_cast<const TasksRoute *>(value.constData());
}

} // namespace

QVariantList TasksNavigator::pathList() const
{
    QVariantList routes;
    routes.reserve(m_path.size());
    for (const TasksRoute &route : m_path)
        routes.append(QVariant::fromValue(route));
    return routes;
}

void TasksNavigator::push(const TasksRoute &route)
{
    m_path.append(route);
    Q_EMIT pathChanged();
    Q_EMIT pushed(QVariant::fromValue(route));
}

void TasksNavigator::pop()
{
    if (m_path.isEmpty())
        return;
    m_path.removeLast();
    Q_EMIT pathChanged();
    Q_EMIT popped();
}

void TasksNavigator::replaceWithOne(const TasksRoute &route)
{
    m_path = {route};
    Q_EMIT pathChanged();
    Q_EMIT replaced(QVariant::fromValue(route));
}

void TasksNavigator::setShowingQuickEntry(bool showing)
{
    if (showing == m_showingQuickEntry)
        return;
    m_showingQuickEntry = showing;
    Q_EMIT showingQuickEntryChanged();
}

void TasksNavigator::setShowingCommandPalette(bool showing)
{
    if (showing == m_showingCommandPalette)
        return;
    m_showingCommandPalette = showing;
    Q_EMIT showingCommandPaletteChanged();
}

void TasksNavigator::openQuickEntry(std::optional<QString> projectId, const QString &prefill)
{
    m_quickEntryProjectId = std::move(projectId);
    m_quickEntryPrefill = prefill;
    // Both values are announced before the flag goes up, so a sheet opened by the flag finds them
    // in place. If it is already showing, the setter stays silent and this signal alone reports
    // the new values.
    Q_EMIT quickEntryChanged();
    setShowingQuickEntry(true);
}

TasksDestination TasksNavigator::destinationFor(const QVariant &route) const
{
    const std::optional<TasksRoute> found = routeOf(route);
    return found ? destinationFor(*found) : TasksDestination();
}

void TasksNavigator::open(const QVariant &route)
{
    if (const std::optional<TasksRoute> found = routeOf(route))
        push(*found);
}

void TasksNavigator::quickEntry(const QVariant &route)
{
    const std::optional<TasksRoute> found = routeOf(route);
    openQuickEntry(found ? destinationFor(*found).quickEntryProjectId() : std::nullopt, QString());
}

void TasksNavigator::search()
{
    setShowingCommandPalette(true);
}

void TasksNavigator::pick(const QVariant &route)
{
    const std::optional<TasksRoute> found = routeOf(route);
    // Checked before anything changes: without a route the palette stays open and the path stays
    // as it was.
    if (!found)
        return;
    setShowingCommandPalette(false);
    replaceWithOne(*found);
}

void TasksNavigator::showTask(TaskDetailViewModel *editor, const QVariant &route) const
{
    const std::optional<TasksRoute> found = routeOf(route);
    if (editor && found && found->kind() == TasksRoute::Kind::task)
        editor->setRoute(*found);
}

} // namespace lumora
