/*
 * Keeps the stored text, label and symbol of the modes in one table, which the lookups in both
 * directions scan.
 */
#include "DesignSystem/ThemeMode.h"

namespace lumora {

namespace {

struct ModeInfo {
    ThemeMode mode;
    QStringView raw;
    QStringView label;
    QStringView symbol;
};

// The row order is what allThemeModes() returns, and the first row is also the fallback of
// infoOf(), so System has to stay on top.
constexpr ModeInfo modeTable[] = {
    {ThemeMode::System, u"system", u"跟随系统", u"circle.lefthalf.filled"},
    {ThemeMode::Light, u"light", u"浅色", u"sun.max"},
    {ThemeMode::Dark, u"dark", u"深色", u"moon.stars"},
    {ThemeMode::Aurora, u"aurora", u"极光", u"sparkles"},
    {ThemeMode::Dusk, u"dusk", u"暮色", u"sunset"},
};

const ModeInfo &infoOf(ThemeMode mode)
{
    for (const ModeInfo &info : modeTable) {
        if (info.mode == mode)
            return info;
    }
    // Reached only by a value without a row, such as an integer cast to the enum; it then reads as
    // System.
    return modeTable[0];
}

} // namespace

const QList<ThemeMode> &allThemeModes()
{
    // Built on the first call and kept, so callers can hold the returned reference.
    static const QList<ThemeMode> modes = [] {
        QList<ThemeMode> list;
        for (const ModeInfo &info : modeTable)
            list.append(info.mode);
        return list;
    }();
    return modes;
}

QString themeModeRawValue(ThemeMode mode)
{
    return infoOf(mode).raw.toString();
}

std::optional<ThemeMode> themeModeFromRawValue(QStringView raw)
{
    for (const ModeInfo &info : modeTable) {
        if (info.raw == raw)
            return info.mode;
    }
    return std::nullopt;
}

QString themeModeLabel(ThemeMode mode)
{
    return infoOf(mode).label.toString();
}

QString themeModeSymbol(ThemeMode mode)
{
    return infoOf(mode).symbol.toString();
}

} // namespace lumora
