#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace lumora {

namespace ThemeModes {
Q_NAMESPACE
QML_NAMED_ELEMENT(ThemeMode)

// The appearance the user picks; the order is that of the settings list.
enum ThemeMode { System, Light, Dark, Aurora, Dusk };
Q_ENUM_NS(ThemeMode)
} // namespace ThemeModes

using ThemeModes::ThemeMode;

// Every mode, in the order of the settings list.
const QList<ThemeMode> &allThemeModes();

// The stored form ("system", "light", "dark", "aurora", "dusk"); anything else, a different letter
// case included, names no mode.
QString themeModeRawValue(ThemeMode mode);
std::optional<ThemeMode> themeModeFromRawValue(QStringView raw);

QString themeModeLabel(ThemeMode mode);
QString themeModeSymbol(ThemeMode mode);

} // namespace lumora
