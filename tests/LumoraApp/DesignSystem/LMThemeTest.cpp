/*
 * Pins every colour of the four palettes and the rule that picks one from a theme mode and a
 * system appearance. colorsOf flattens an LMTheme into a list of hex strings, which each table row
 * compares with one of four expected lists. Because whole lists are compared, a failure prints all
 * eleven colours in field order.
 */
#include "DesignSystem/LMTheme.h"

#include <gtest/gtest.h>

using namespace lumora;

namespace {

// The eleven colours in field order: background, surface, surfaceAlt, text, textSecondary,
// textTertiary, separator, accent, income, expense, warning.
QStringList colorsOf(const LMTheme &t)
{
    // QColor::name gives lower-case digits, so the names are raised to upper case to match the
    // literals below. HexRgb leaves alpha out, so a change in opacity alone would not show here.
    QStringList names;
    for (const QColor &c : {t.background, t.surface, t.surfaceAlt, t.text, t.textSecondary, t.textTertiary, t.separator,
                            t.accent, t.income, t.expense, t.warning})
        names.append(c.name(QColor::HexRgb).toUpper());
    return names;
}

const QStringList light{u"#F7F5F2"_qs, u"#FFFFFF"_qs, u"#F0EDE8"_qs, u"#2B2A28"_qs, u"#6B6862"_qs, u"#9A968E"_qs,
                        u"#E4E0D9"_qs, u"#E89B3F"_qs, u"#5A9B6E"_qs, u"#F26949"_qs, u"#D89A4E"_qs};
const QStringList dark{u"#1B1B1D"_qs, u"#242426"_qs, u"#2E2E31"_qs, u"#F2F2F7"_qs, u"#B9B9C0"_qs, u"#8A8A92"_qs,
                       u"#38383C"_qs, u"#E89B3F"_qs, u"#5A9B6E"_qs, u"#F26949"_qs, u"#E0A458"_qs};
const QStringList aurora{u"#0E1428"_qs, u"#161E3A"_qs, u"#1E2947"_qs, u"#EAF0FF"_qs, u"#A8B6D8"_qs, u"#6E7FA6"_qs,
                         u"#2A3757"_qs, u"#7CC6FF"_qs, u"#4ADE9B"_qs, u"#FF7A8A"_qs, u"#FFC55C"_qs};
const QStringList dusk{u"#1C1622"_qs, u"#271F31"_qs, u"#322742"_qs, u"#F3EAFA"_qs, u"#BFAAD2"_qs, u"#8A76A0"_qs,
                       u"#3B2F4D"_qs, u"#E4A7FF"_qs, u"#7FD1A8"_qs, u"#FF8B9E"_qs, u"#FFD08A"_qs};

struct Case {
    ThemeMode mode;
    ColorScheme scheme;
    // Points at one of the lists above, which live as long as the program. Several rows can share
    // a list without copying it.
    const QStringList *expected;
};

class PaletteTable : public ::testing::TestWithParam<Case> {};

TEST_P(PaletteTable, ModeAndAppearancePickThePalette)
{
    EXPECT_EQ(colorsOf(LMTheme(GetParam().mode, GetParam().scheme)), *GetParam().expected);
}

// Only System lets the appearance decide. Each fixed mode is listed under both appearances with
// the same list, so Light under a dark system still expects the light colours. The row index
// serves as the test name, which keeps names unique and free of characters that gtest rejects.
INSTANTIATE_TEST_SUITE_P(Modes, PaletteTable,
                         ::testing::Values(Case{ThemeMode::System, ColorScheme::Light, &light},
                                           Case{ThemeMode::System, ColorScheme::Dark, &dark},
                                           Case{ThemeMode::Light, ColorScheme::Light, &light},
                                           Case{ThemeMode::Light, ColorScheme::Dark, &light},
                                           Case{ThemeMode::Dark, ColorScheme::Light, &dark},
                                           Case{ThemeMode::Dark, ColorScheme::Dark, &dark},
                                           Case{ThemeMode::Aurora, ColorScheme::Light, &aurora},
                                           Case{ThemeMode::Aurora, ColorScheme::Dark, &aurora},
                                           Case{ThemeMode::Dusk, ColorScheme::Light, &dusk},
                                           Case{ThemeMode::Dusk, ColorScheme::Dark, &dusk}),
                         [](const auto &info) { return std::to_string(info.index); });

TEST(LMTheme, DefaultIsTheLightPalette)
{
    // A default-constructed theme must already hold usable colours, without a mode or appearance
    // being given.
    EXPECT_EQ(colorsOf(LMTheme()), light);
}

} // namespace
