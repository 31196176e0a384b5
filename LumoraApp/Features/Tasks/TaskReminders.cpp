/*
 * Hands the scheduler all of the state's tasks, finished ones included, and leaves the choice
 * among them to it.
 */
#include "Features/Tasks/TaskReminders.h"

#include "Features/Notifications/NotificationScheduler.h"
#include "State/AppState.h"

namespace lumora::TaskReminders {

void reschedule(NotificationScheduler &scheduler, const AppState &state, const QDateTime &now)
{
    scheduler.rescheduleAll(state.data().tasks, now);
}

} // namespace lumora::TaskReminders
