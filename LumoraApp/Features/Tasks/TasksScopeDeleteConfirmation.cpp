/*
 * Holds at most one deletion target and sends both answers through setTarget, which announces the
 * dialog's properties.
 */
#include "Features/Tasks/TasksScopeDeleteConfirmation.h"

#include "Features/Tasks/TasksScopeWriter.h"

namespace lumora {

void TasksScopeDeleteConfirmation::setTarget(std::optional<TasksScopeDeleteTarget> target)
{
    const bool wasPending = pending();
    m_target = std::move(target);
    // Replacing one target with another also notifies, because the texts change; clearing when
    // none is set stays silent.
    if (wasPending || pending())
        Q_EMIT changed();
}

QString TasksScopeDeleteConfirmation::title() const
{
    return m_target ? m_target->title() : u"确认删除？"_qs;
}

QString TasksScopeDeleteConfirmation::message() const
{
    return m_target ? m_target->message() : QString();
}

void TasksScopeDeleteConfirmation::confirm()
{
    if (m_target && m_state)
        TasksScopeWriter::deleteTarget(*m_target, m_state);
    // Runs even without a state, so the dialog closes either way.
    setTarget(std::nullopt);
}

void TasksScopeDeleteConfirmation::cancel()
{
    setTarget(std::nullopt);
}

} // namespace lumora
