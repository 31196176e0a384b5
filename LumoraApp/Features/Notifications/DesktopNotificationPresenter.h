#pragma once

#include "Features/Notifications/NotificationPresenter.h"

#include <QDBusConnection>
#include <QDBusMessage>

#include <chrono>

namespace lumora {

// Shows notifications through the desktop's notification service (org.freedesktop.Notifications on
// the session bus).
class DesktopNotificationPresenter final : public NotificationPresenter {
public:
    explicit DesktopNotificationPresenter(QDBusConnection bus = QDBusConnection::sessionBus(),
                                          std::chrono::milliseconds timeout = std::chrono::seconds(2));

    // True when a notification service answers within the timeout.
    QCoro::Task<bool> available() override;
    // Does not wait for the service: a notification that cannot be shown is dropped.
    void show(const QString &title, const QString &body) override;

    // The service may read both texts as markup, so they go out escaped: a task titled "<b>" shows
    // as typed and can load nothing.
    static QDBusMessage notifyMessage(const QString &title, const QString &body);

private:
    QDBusConnection m_bus;
    std::chrono::milliseconds m_timeout;
};

} // namespace lumora
