/*
 * Keeps notification requests in a map in memory, which adding and removing change at once and the
 * queries read back. The coroutines await nothing, so their answers are ready without an event
 * loop turning.
 */
#include "support/RecordingNotificationCenter.h"

#include "Features/Notifications/NotificationScheduler.h"

namespace lumora::test {

QCoro::Task<bool> RecordingNotificationCenter::requestAuthorization()
{
    ++authorizationRequests;
    // The status follows the answer, so authorizationStatus() agrees with it afterwards.
    status = grants ? NotificationAuthorization::Authorized : NotificationAuthorization::Denied;
    co_return grants;
}

QCoro::Task<NotificationAuthorization> RecordingNotificationCenter::authorizationStatus()
{
    co_return status;
}

QCoro::Task<QList<NotificationRequest>> RecordingNotificationCenter::pendingRequests()
{
    co_return m_pending.values();
}

void RecordingNotificationCenter::add(NotificationRequest request)
{
    // Copied out first, so the key does not depend on a request being moved from.
    const QString identifier = request.identifier;
    m_pending.insert(identifier, std::move(request));
}

void RecordingNotificationCenter::remove(const QStringList &identifiers)
{
    for (const QString &identifier : identifiers)
        m_pending.remove(identifier);
}

void RecordingNotificationCenter::removeAll()
{
    m_pending.clear();
}

std::optional<NotificationRequest> RecordingNotificationCenter::request(const QString &identifier) const
{
    const auto found = m_pending.constFind(identifier);
    if (found == m_pending.cend())
        return std::nullopt;
    return *found;
}

QStringList RecordingNotificationCenter::reminderIdentifiers() const
{
    QStringList identifiers;
    // QMap gives its keys in ascending order, which is what sorts the result.
    for (const QString &identifier : m_pending.keys()) {
        if (identifier.startsWith(NotificationScheduler::prefix))
            identifiers.append(identifier);
    }
    return identifiers;
}

} // namespace lumora::test
