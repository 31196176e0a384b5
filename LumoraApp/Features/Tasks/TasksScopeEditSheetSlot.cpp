/*
 * Holds the current sheet's view-model and builds another only when the requested mode has a
 * different id, retiring the old one first.
 */
#include "Features/Tasks/TasksScopeEditSheetSlot.h"

#include <QQmlEngine>

namespace lumora {

bool TasksScopeEditSheetSlot::present(TasksScopeEditSheet::Mode mode, AppState *state, std::function<void()> closed)
{
    if (m_current && m_current->modeId() == mode.id())
        return false;
    close();
    m_current = std::make_unique<TasksScopeEditViewModel>(std::move(mode), state);
    // Reached by QML through a property of its presenter, which keeps it.
    QQmlEngine::setObjectOwnership(m_current.get(), QQmlEngine::CppOwnership);
    QObject::connect(m_current.get(), &TasksScopeEditViewModel::closeRequested, m_current.get(), std::move(closed));
    return true;
}

bool TasksScopeEditSheetSlot::close()
{
    if (!m_current)
        return false;
    // Moving instead of deleting lets a view-model be closed from its own closeRequested handler.
    // The one retired before it is destroyed here.
    m_closed = std::move(m_current);
    return true;
}

} // namespace lumora
