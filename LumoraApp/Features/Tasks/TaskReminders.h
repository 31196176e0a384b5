#pragma once

#include <QDateTime>

namespace lumora {

class AppState;
class NotificationScheduler;

// The reminders and the daily summaries follow the tasks of the document the state shows, and are
// rebuilt from them here only: at start-up, after each task write and when the settings ask. The
// callers say when; what the reminders are made of is decided once.
namespace TaskReminders {

// As of `now`, which the callers take from the state's clock.
void reschedule(NotificationScheduler &scheduler, const AppState &state, const QDateTime &now);

} // namespace TaskReminders

} // namespace lumora
