#include "Shell/Startup.h"

#include "Features/Notifications/NotificationScheduler.h"
#include "State/AppState.h"

namespace lumora {

QCoro::Task<> startUp(AppState &state, NotificationScheduler &scheduler)
{
    co_await state.loadSnapshot();
    co_await state.restoreSession();
    scheduler.rescheduleAll(state.data().tasks);
}

} // namespace lumora
