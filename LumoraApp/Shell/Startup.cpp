/*
 * Runs the start-up steps strictly in sequence, each waiting for the one before.
 */
#include "Shell/Startup.h"

#include "Features/Notifications/NotificationScheduler.h"
#include "Features/Tasks/TaskReminders.h"
#include "State/AppState.h"

namespace lumora {

QCoro::Task<> startUp(AppState &state, NotificationScheduler &scheduler)
{
    co_await state.loadSnapshot();
    // Comes second because a sign-in needs the repository, which would otherwise read the snapshot
    // on the main thread.
    co_await state.restoreSession();
    TaskReminders::reschedule(scheduler, state, state.clock().now());
}

} // namespace lumora
