#pragma once

#include "Features/Notifications/NotificationCenter.h"

#include <QMap>

namespace lumora::test {

// A notification centre that only keeps what it is asked to: the pending requests by identifier (a
// new one replaces an old one of the same identifier), and the permission a test gives it.
class RecordingNotificationCenter final : public NotificationCenter {
    Q_OBJECT

public:
    using NotificationCenter::NotificationCenter;

    QCoro::Task<bool> requestAuthorization() override;
    QCoro::Task<NotificationAuthorization> authorizationStatus() override;
    QCoro::Task<QList<NotificationRequest>> pendingRequests() override;
    void add(NotificationRequest request) override;
    void remove(const QStringList &identifiers) override;
    void removeAll() override;

    const QMap<QString, NotificationRequest> &pending() const { return m_pending; }
    std::optional<NotificationRequest> request(const QString &identifier) const;
    // The identifiers of the pending task reminders, sorted.
    QStringList reminderIdentifiers() const;

    NotificationAuthorization status = NotificationAuthorization::NotDetermined;
    // What the user answers when asked.
    bool grants = true;
    int authorizationRequests = 0;

private:
    QMap<QString, NotificationRequest> m_pending;
};

} // namespace lumora::test
