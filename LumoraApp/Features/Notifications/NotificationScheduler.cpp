/*
 * Turns the task list into notification requests for the centre. rescheduleAll() adds the
 * reminders first, replacing earlier ones for the same tasks, then starts the removal of those no
 * longer wanted and puts in the two daily summaries. The removal waits for the centre's list and
 * may finish after the summaries are added; it spares them because their identifiers lack the
 * reminder prefix. With no centre set, the public operations do nothing or report an empty answer.
 */
#include "Features/Notifications/NotificationScheduler.h"

#include "DesignSystem/QuadrantStyle.h"
#include "util/DateUtils.h"

#include <QSet>

namespace lumora {

namespace {

// An open task's planned time, when it has one that can be read.
std::optional<QDateTime> plannedTime(const TodoTask &task)
{
    return DateUtils::parseISO(task.when);
}

// The identifier is built from the task's id, so a task has at most one pending reminder and a
// later run replaces it. Seconds are dropped: a task planned for 09:30:45 is set for 09:30.
NotificationRequest reminder(const TodoTask &task, const QDateTime &time)
{
    const Calendar calendar = DateUtils::currentCalendar();
    const QTime clock = calendar.clockTime(time);
    return {NotificationScheduler::prefix + task.id, task.title, NotificationScheduler::body(task),
            NotificationTrigger::once(calendar.day(time), clock.hour(), clock.minute())};
}

} // namespace

NotificationScheduler &NotificationScheduler::shared()
{
    static NotificationScheduler scheduler;
    return scheduler;
}

QCoro::Task<bool> NotificationScheduler::requestAuthorization()
{
    if (!m_center)
        co_return false;
    co_return co_await m_center->requestAuthorization();
}

QCoro::Task<NotificationAuthorization> NotificationScheduler::authorizationStatus()
{
    if (!m_center)
        co_return NotificationAuthorization::NotDetermined;
    co_return co_await m_center->authorizationStatus();
}

QCoro::Task<int> NotificationScheduler::pendingCount()
{
    if (!m_center)
        co_return 0;
    const QList<NotificationRequest> pending = co_await m_center->pendingRequests();
    co_return int(pending.size());
}

void NotificationScheduler::rescheduleAll(const QList<TodoTask> &tasks, const QDateTime &now)
{
    if (!m_center)
        return;
    QStringList keep;
    for (const TodoTask &task : tasks) {
        if (task.isCompleted())
            continue;
        const std::optional<QDateTime> time = plannedTime(task);
        // A task planned for exactly now gets no reminder, and neither does one without a readable
        // time.
        if (!time || *time <= now)
            continue;
        NotificationRequest request = reminder(task, *time);
        keep.append(request.identifier);
        m_center->add(std::move(request));
    }
    // Not awaited: it runs on by itself, which is why it takes the list by value.
    removeStaleReminders(std::move(keep));
    scheduleDailySummaries(tasks, now);
}

QCoro::Task<> NotificationScheduler::removeStaleReminders(QStringList keep)
{
    // A copy, so a setCenter() during the wait does not send the removal to another centre; it
    // turns null if this centre is destroyed meanwhile.
    const QPointer<NotificationCenter> center = m_center;
    const QList<NotificationRequest> pending = co_await center->pendingRequests();
    if (!center)
        co_return;
    const QSet<QString> kept(keep.cbegin(), keep.cend());
    QStringList stale;
    for (const NotificationRequest &request : pending) {
        // With "lm.task.a" kept and "lm.task.a", "lm.task.b" and "lm.daily.summary" pending, only
        // "lm.task.b" goes.
        if (request.identifier.startsWith(prefix) && !kept.contains(request.identifier))
            stale.append(request.identifier);
    }
    if (!stale.isEmpty())
        center->remove(stale);
}

void NotificationScheduler::scheduleDailySummaries(const QList<TodoTask> &tasks, const QDateTime &now)
{
    int today = 0;
    int overdue = 0;
    for (const TodoTask &task : tasks) {
        if (task.isCompleted())
            continue;
        const std::optional<QDateTime> time = plannedTime(task);
        // The counts can overlap: at 09:00 an open task planned for 07:00 today counts both as
        // today's and as overdue.
        if (task.inToday || (time && DateUtils::dayKey(*time) == DateUtils::dayKey(now)))
            ++today;
        if (time && *time < now)
            ++overdue;
    }
    // The number is written into the text now, so the summary repeats it daily until the next
    // rescheduleAll().
    m_center->add({dailySummaryID, u"今天有 "_qs + QString::number(today) + u" 个待办"_qs,
                   today > 0 ? u"打开溪岚看看"_qs : u"今天没有安排，休息一下"_qs,
                   NotificationTrigger::daily(dailyHour, 0)});
    m_center->add({overdueSummaryID, u"有 "_qs + QString::number(overdue) + u" 个待办逾期了"_qs,
                   overdue > 0 ? u"打开溪岚处理一下"_qs : u"没有逾期，很好"_qs,
                   NotificationTrigger::daily(overdueHour, 0)});
}

void NotificationScheduler::cancelAll()
{
    // Clears everything the centre holds, not only requests made here.
    if (m_center)
        m_center->removeAll();
}

QString NotificationScheduler::body(const TodoTask &task)
{
    QStringList parts;
    if (const std::optional<Quadrant> quadrant = task.quadrant())
        parts.append(QuadrantStyle::label(rawValue(*quadrant)));
    if (!task.notes.isEmpty())
        parts.append(task.notes);
    if (!task.tags.isEmpty()) {
        QStringList tags;
        for (const QString &tag : task.tags)
            tags.append(u'#' + tag);
        parts.append(tags.join(u' '));
    }
    // Missing parts leave no separator: no quadrant, notes "Call" and tags "home" and "work" give
    // "Call · #home #work".
    return parts.isEmpty() ? u"待办提醒"_qs : parts.join(u" · "_qs);
}

} // namespace lumora
