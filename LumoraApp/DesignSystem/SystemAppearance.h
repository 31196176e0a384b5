#pragma once

#include "DesignSystem/LMTheme.h"

#include <QColor>
#include <QCoroTask>
#include <QObject>

#include <chrono>
#include <optional>

class QDBusVariant;

namespace lumora {

// Decides the system's appearance from the desktop portal's "color-scheme" setting (1 prefers dark,
// 2 prefers light); with no answer or no preference, from the lightness of the window colour of the
// application palette; without a usable colour, light.
ColorScheme resolveColorScheme(std::optional<uint> portalColorScheme, const QColor &windowColor);

// Follows the system's light or dark appearance. Qt 6.4 cannot tell it by itself, so this reads the
// desktop portal over the session bus and listens for its changes.
class SystemAppearance : public QObject {
    Q_OBJECT

public:
    // Starts from the application palette; refresh() asks the portal.
    explicit SystemAppearance(std::chrono::milliseconds timeout = std::chrono::seconds(2), QObject *parent = nullptr);

    ColorScheme scheme() const { return m_scheme; }

    // Reads the portal's setting once and subscribes to its changes; ends when the portal has
    // answered, refused or not answered within the timeout.
    QCoro::Task<> refresh();

Q_SIGNALS:
    void schemeChanged(lumora::ColorScheme scheme);

private Q_SLOTS:
    void onSettingChanged(const QString &group, const QString &key, const QDBusVariant &value);

private:
    void apply(std::optional<uint> portalColorScheme);

    std::chrono::milliseconds m_timeout;
    ColorScheme m_scheme;
    bool m_subscribed = false;
};

} // namespace lumora
