/*
 * Ties the five theme modes to their stored values, labels and symbols, and checks that stored
 * values convert back. The lists run parallel to allThemeModes(), so its order is part of what is
 * tested.
 */
#include "DesignSystem/ThemeMode.h"
#include "DesignSystem/Symbols.h"

#include <gtest/gtest.h>

using namespace lumora;

namespace {

TEST(ThemeMode, ListsTheFiveModesInSettingsOrderWithTheirTexts)
{
    const QList<ThemeMode> modes = allThemeModes();
    // Has to stop the test on failure, since the loop uses each mode's position as an index into
    // lists of five.
    ASSERT_EQ(modes.size(), 5);
    const QStringList raw{u"system"_qs, u"light"_qs, u"dark"_qs, u"aurora"_qs, u"dusk"_qs};
    const QStringList labels{u"跟随系统"_qs, u"浅色"_qs, u"深色"_qs, u"极光"_qs, u"暮色"_qs};
    const QStringList symbols{u"circle.lefthalf.filled"_qs, u"sun.max"_qs, u"moon.stars"_qs, u"sparkles"_qs,
                              u"sunset"_qs};
    for (qsizetype i = 0; i < modes.size(); ++i) {
        EXPECT_EQ(themeModeRawValue(modes[i]), raw[i]);
        EXPECT_EQ(themeModeLabel(modes[i]), labels[i]);
        EXPECT_EQ(themeModeSymbol(modes[i]), symbols[i]);
        EXPECT_TRUE(Symbols::glyph(symbols[i])) << symbols[i].toStdString();
        EXPECT_EQ(themeModeFromRawValue(raw[i]), modes[i]);
    }
}

TEST(ThemeMode, RawValuesMatchExactly)
{
    EXPECT_EQ(themeModeFromRawValue(u"dusk"), ThemeMode::Dusk);
    // Parsing neither folds case nor trims spaces; text that differs in any way yields no mode
    // rather than a default.
    EXPECT_EQ(themeModeFromRawValue(u"Dark"), std::nullopt);
    EXPECT_EQ(themeModeFromRawValue(u" dark"), std::nullopt);
    EXPECT_EQ(themeModeFromRawValue(u""), std::nullopt);
}

} // namespace
