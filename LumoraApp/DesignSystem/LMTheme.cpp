/*
 * Keeps four palettes as hexadecimal texts fixed at compile time and turns the chosen one into
 * colours whenever a theme is built. The mode picks the palette through textsFor(), and the
 * constructor parses its eleven texts one by one with colorFromHex().
 */
#include "DesignSystem/LMTheme.h"

#include "DesignSystem/ColorHex.h"

namespace lumora {

namespace {

// The tables below fill these members by position, so a member added or moved here must be added
// or moved in each of them too.
struct PaletteTexts {
    QStringView background, surface, surfaceAlt, text, textSecondary, textTertiary, separator, accent, income, expense,
        warning;
};

constexpr PaletteTexts lightTexts{u"#F7F5F2", u"#FFFFFF", u"#F0EDE8", u"#2B2A28", u"#6B6862", u"#9A968E",
                                  u"#E4E0D9", u"#E89B3F", u"#5A9B6E", u"#F26949", u"#D89A4E"};
constexpr PaletteTexts darkTexts{u"#1B1B1D", u"#242426", u"#2E2E31", u"#F2F2F7", u"#B9B9C0", u"#8A8A92",
                                 u"#38383C", u"#E89B3F", u"#5A9B6E", u"#F26949", u"#E0A458"};
constexpr PaletteTexts auroraTexts{u"#0E1428", u"#161E3A", u"#1E2947", u"#EAF0FF", u"#A8B6D8", u"#6E7FA6",
                                   u"#2A3757", u"#7CC6FF", u"#4ADE9B", u"#FF7A8A", u"#FFC55C"};
constexpr PaletteTexts duskTexts{u"#1C1622", u"#271F31", u"#322742", u"#F3EAFA", u"#BFAAD2", u"#8A76A0",
                                 u"#3B2F4D", u"#E4A7FF", u"#7FD1A8", u"#FF8B9E", u"#FFD08A"};

const PaletteTexts &textsFor(ThemeMode mode, ColorScheme scheme)
{
    switch (mode) {
    case ThemeMode::Light:
        return lightTexts;
    case ThemeMode::Dark:
        return darkTexts;
    case ThemeMode::Aurora:
        return auroraTexts;
    case ThemeMode::Dusk:
        return duskTexts;
    case ThemeMode::System:
        // Leaves the choice to the scheme below. With no default label, a compiler can still warn
        // about a mode that has no case here.
        break;
    }
    return scheme == ColorScheme::Dark ? darkTexts : lightTexts;
}

} // namespace

LMTheme::LMTheme() : LMTheme(ThemeMode::Light, ColorScheme::Light)
{
}

LMTheme::LMTheme(ThemeMode mode, ColorScheme scheme)
{
    // Refers to one of the constants above, so nothing is copied. For Dusk, the accent text
    // "#E4A7FF" becomes red 228, green 167, blue 255.
    const PaletteTexts &t = textsFor(mode, scheme);
    background = colorFromHex(t.background);
    surface = colorFromHex(t.surface);
    surfaceAlt = colorFromHex(t.surfaceAlt);
    text = colorFromHex(t.text);
    textSecondary = colorFromHex(t.textSecondary);
    textTertiary = colorFromHex(t.textTertiary);
    separator = colorFromHex(t.separator);
    accent = colorFromHex(t.accent);
    income = colorFromHex(t.income);
    expense = colorFromHex(t.expense);
    warning = colorFromHex(t.warning);
}

} // namespace lumora
