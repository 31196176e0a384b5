#pragma once

#include <QCoroTask>

namespace lumora {

class AppState;
class NotificationScheduler;

// What the app does once its window is up: read the offline snapshot (on a worker), sign in again with
// the stored password, if any, then reschedule the reminders from the document as it stands after
// that, signed in or not. Never asks for notification permission. Both must outlive it.
QCoro::Task<> startUp(AppState &state, NotificationScheduler &scheduler);

} // namespace lumora
