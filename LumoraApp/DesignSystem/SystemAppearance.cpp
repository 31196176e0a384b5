/*
 * Decides whether the system looks dark or light, first from the application's palette and then
 * from the desktop portal on the session bus. The constructor gives an answer without waiting.
 * refresh() subscribes to changes and reads the current value, and later changes arrive in
 * onSettingChanged(). Both lead to apply(), which stores and announces a scheme that differs from
 * the last.
 */
#include "DesignSystem/SystemAppearance.h"

#include <QCoroDBusPendingCall>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCall>
#include <QDBusVariant>
#include <QGuiApplication>
#include <QPalette>
#include <QPointer>

namespace lumora {

namespace {

const auto portalService = u"org.freedesktop.portal.Desktop"_qs;
const auto portalPath = u"/org/freedesktop/portal/desktop"_qs;
const auto settingsInterface = u"org.freedesktop.portal.Settings"_qs;
const auto appearanceGroup = u"org.freedesktop.appearance"_qs;
const auto colorSchemeKey = u"color-scheme"_qs;

// The portal wraps the value in one variant, or in two with the older Read method.
std::optional<uint> unsignedValue(QVariant value)
{
    while (value.metaType() == QMetaType::fromType<QDBusVariant>())
        value = qvariant_cast<QDBusVariant>(value).variant();
    bool ok = false;
    const uint number = value.toUInt(&ok);
    if (!ok)
        return std::nullopt;
    return number;
}

QColor applicationWindowColor()
{
    // The palette belongs to a QGuiApplication. Without one the colour is invalid, and
    // resolveColorScheme() then settles on Light.
    if (!qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        return {};
    return QGuiApplication::palette().color(QPalette::Window);
}

} // namespace

ColorScheme resolveColorScheme(std::optional<uint> portalColorScheme, const QColor &windowColor)
{
    if (portalColorScheme == 1u)
        return ColorScheme::Dark;
    if (portalColorScheme == 2u)
        return ColorScheme::Light;
    // Reached with no portal value or one other than 1 and 2, such as 0. A window colour of
    // #1B1B1D has a lightness of about 28, so it counts as dark.
    if (windowColor.isValid())
        return windowColor.lightness() < 128 ? ColorScheme::Dark : ColorScheme::Light;
    return ColorScheme::Light;
}

SystemAppearance::SystemAppearance(std::chrono::milliseconds timeout, QObject *parent)
    : QObject(parent), m_timeout(timeout), m_scheme(resolveColorScheme(std::nullopt, applicationWindowColor()))
{
}

QCoro::Task<> SystemAppearance::refresh()
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        co_return;
    // Subscribing before the read leaves no gap in which a change is missed. The flag keeps
    // repeated calls from connecting twice, and a failed attempt is made again next time.
    if (!m_subscribed) {
        m_subscribed = bus.connect(portalService, portalPath, settingsInterface, u"SettingChanged"_qs, this,
                                   SLOT(onSettingChanged(QString, QString, QDBusVariant)));
    }

    QDBusMessage call = QDBusMessage::createMethodCall(portalService, portalPath, settingsInterface, u"Read"_qs);
    call << appearanceGroup << colorSchemeKey;
    // This object may be destroyed while the coroutine waits, so the pointer is checked before any
    // member is used again.
    const QPointer<SystemAppearance> self(this);
    const QDBusPendingCall pending = bus.asyncCall(call, int(m_timeout.count()));
    const QDBusMessage reply = co_await pending;
    if (!self)
        co_return;
    // An error, which includes a timeout, leaves the decision to the window colour.
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) {
        apply(std::nullopt);
        co_return;
    }
    apply(unsignedValue(reply.arguments().constFirst()));
}

void SystemAppearance::onSettingChanged(const QString &group, const QString &key, const QDBusVariant &value)
{
    if (group == appearanceGroup && key == colorSchemeKey)
        apply(unsignedValue(value.variant()));
}

void SystemAppearance::apply(std::optional<uint> portalColorScheme)
{
    const ColorScheme scheme = resolveColorScheme(portalColorScheme, applicationWindowColor());
    if (scheme == m_scheme)
        return;
    // Stored before the signal, so that a receiver reading the scheme finds the new one.
    m_scheme = scheme;
    Q_EMIT schemeChanged(scheme);
}

} // namespace lumora
