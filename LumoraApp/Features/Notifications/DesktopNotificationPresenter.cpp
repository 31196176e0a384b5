/*
 * Reaches the desktop's notification service over D-Bus: a small method call tells whether it
 * answers, and a one-way send hands over a notification. Both check the connection first and use
 * the same service name, path and interface. The check suspends its coroutine until a reply, an
 * error or the timeout arrives, while showing returns without waiting.
 */
#include "Features/Notifications/DesktopNotificationPresenter.h"

#include <QCoroDBusPendingCall>
#include <QDBusPendingCall>
#include <QStringList>
#include <QVariantMap>

namespace lumora {

namespace {

const auto service = u"org.freedesktop.Notifications"_qs;
const auto path = u"/org/freedesktop/Notifications"_qs;
const auto interface = u"org.freedesktop.Notifications"_qs;

} // namespace

DesktopNotificationPresenter::DesktopNotificationPresenter(QDBusConnection bus, std::chrono::milliseconds timeout)
    : m_bus(std::move(bus)), m_timeout(timeout)
{
}

QCoro::Task<bool> DesktopNotificationPresenter::available()
{
    if (!m_bus.isConnected())
        co_return false;
    const QDBusMessage call = QDBusMessage::createMethodCall(service, path, interface, u"GetCapabilities"_qs);
    // A missing service or a timeout also ends the wait, but as an error message, so the type
    // decides. The capabilities listed in the reply are not read.
    const QDBusMessage reply = co_await m_bus.asyncCall(call, int(m_timeout.count()));
    co_return reply.type() == QDBusMessage::ReplyMessage;
}

void DesktopNotificationPresenter::show(const QString &title, const QString &body)
{
    if (m_bus.isConnected())
        m_bus.send(notifyMessage(title, body));
}

QDBusMessage DesktopNotificationPresenter::notifyMessage(const QString &title, const QString &body)
{
    QDBusMessage message = QDBusMessage::createMethodCall(service, path, interface, u"Notify"_qs);
    // Order and exact types form the call's D-Bus signature, susssasa{sv}i: a plain 0 here would
    // go out as a signed integer.
    message << u"Lumora"_qs // app_name
            << uint(0)      // replaces_id: always a notification of its own
            << QString()    // app_icon
            << title.toHtmlEscaped() << body.toHtmlEscaped() << QStringList() // actions
            << QVariantMap()                                                  // hints
            << int(-1);                                                       // expire_timeout: the service's default
    return message;
}

} // namespace lumora
