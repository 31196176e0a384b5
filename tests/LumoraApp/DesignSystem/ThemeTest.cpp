/*
 * Checks when the shared Theme announces changes and which palette it then holds. Each test starts
 * from System mode under a light appearance and creates its signal spies only after its
 * preparation, so they count just the step under test.
 */
#include "DesignSystem/Theme.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace lumora;

namespace {

class ThemeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        theme.setMode(ThemeMode::System);
        theme.setSystemScheme(ColorScheme::Light);
    }
    // The Theme object is shared by the whole process, so the starting state is restored for later
    // tests as well.
    void TearDown() override { SetUp(); }

    Theme &theme = Theme::shared();
};

TEST_F(ThemeTest, SystemModeFollowsTheAppearance)
{
    QSignalSpy changes(&theme, &Theme::paletteChanged);
    theme.setSystemScheme(ColorScheme::Dark);
    EXPECT_EQ(changes.size(), 1);
    // The mode is still System, yet the palette must equal the one built for a fixed Dark mode.
    EXPECT_EQ(theme.palette(), LMTheme(ThemeMode::Dark, ColorScheme::Dark));
    EXPECT_EQ(theme.background(), QColor(u"#1B1B1D"_qs));
}

TEST_F(ThemeTest, AFixedModeIgnoresTheAppearance)
{
    theme.setMode(ThemeMode::Dusk);
    QSignalSpy changes(&theme, &Theme::paletteChanged);
    theme.setSystemScheme(ColorScheme::Dark);
    EXPECT_EQ(changes.size(), 0);
    EXPECT_EQ(theme.accent(), QColor(u"#E4A7FF"_qs));
}

TEST_F(ThemeTest, ChangingTheModeRepaints)
{
    QSignalSpy modes(&theme, &Theme::modeChanged);
    QSignalSpy palettes(&theme, &Theme::paletteChanged);
    theme.setMode(ThemeMode::Aurora);
    // Setting the same mode again must stay silent, so the two calls together give one signal of
    // each kind.
    theme.setMode(ThemeMode::Aurora);
    EXPECT_EQ(modes.size(), 1);
    EXPECT_EQ(palettes.size(), 1);
    EXPECT_EQ(theme.mode(), ThemeMode::Aurora);
    EXPECT_EQ(theme.surface(), QColor(u"#161E3A"_qs));
}

TEST_F(ThemeTest, LightAndSystemUnderLightShareOnePalette)
{
    QSignalSpy palettes(&theme, &Theme::paletteChanged);
    theme.setMode(ThemeMode::Light);
    EXPECT_EQ(palettes.size(), 0); // nothing to repaint
}

} // namespace
