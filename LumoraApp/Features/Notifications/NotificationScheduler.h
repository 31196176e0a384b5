#pragma once

#include "Features/Notifications/NotificationCenter.h"
#include "model/TodoRecords.h"

#include <QDateTime>
#include <QPointer>

namespace lumora {

// Keeps the pending local notifications in line with the tasks: a reminder for each open task at its
// planned minute, and two daily summaries, today's tasks at 08:00 and the overdue ones at 20:00. It keeps
// no list of its own; the truth is the centre's pending requests.
class NotificationScheduler {
public:
    static inline const QString prefix = QStringLiteral("lm.task.");
    static inline const QString dailySummaryID = QStringLiteral("lm.daily.summary");
    static inline const QString overdueSummaryID = QStringLiteral("lm.overdue.summary");
    static constexpr int dailyHour = 8;
    static constexpr int overdueHour = 20;

    // The one scheduler of the process. It works through the centre given to setCenter(): the desktop's
    // in the app, a recording one in tests; with none, nothing is scheduled and nothing is pending.
    static NotificationScheduler &shared();

    NotificationScheduler() = default;
    explicit NotificationScheduler(NotificationCenter *center) : m_center(center) {}

    NotificationCenter *center() const { return m_center; }
    void setCenter(NotificationCenter *center) { m_center = center; }

    QCoro::Task<bool> requestAuthorization();
    QCoro::Task<NotificationAuthorization> authorizationStatus();
    QCoro::Task<int> pendingCount();

    // Rebuilds the reminders and both summaries from the tasks, as of `now`. The reminders kept are
    // exactly those scheduled here (open tasks planned later than now); every other task reminder goes,
    // once the centre has listed what is pending.
    void rescheduleAll(const QList<TodoTask> &tasks, const QDateTime &now = QDateTime::currentDateTime());
    void cancelAll();

    // The text of a task's reminder: its quadrant's label, its notes and its tags, or "待办提醒".
    static QString body(const TodoTask &task);

private:
    QCoro::Task<> removeStaleReminders(QStringList keep);
    void scheduleDailySummaries(const QList<TodoTask> &tasks, const QDateTime &now);

    QPointer<NotificationCenter> m_center;
};

} // namespace lumora
