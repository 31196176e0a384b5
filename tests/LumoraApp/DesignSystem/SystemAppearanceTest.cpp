/*
 * Tests how the light or dark appearance is chosen from two sources, the desktop portal's answer
 * and the window colour. A portal value of 1 or 2 settles it; otherwise the brightness of the
 * window colour decides, and light is the last resort.
 */
#include "DesignSystem/SystemAppearance.h"

#include <gtest/gtest.h>

using namespace lumora;

namespace {

struct Case {
    // Empty when the portal gave no answer at all, which must lead to the same result as 0 or an
    // unknown value such as 7.
    std::optional<uint> portal;
    // A default-constructed QColor is invalid and stands for a palette that tells nothing, so
    // those rows expect Light.
    QColor window;
    ColorScheme expected;
};

class ColorSchemeTable : public ::testing::TestWithParam<Case> {};

TEST_P(ColorSchemeTable, PortalFirstThenPaletteThenLight)
{
    EXPECT_EQ(resolveColorScheme(GetParam().portal, GetParam().window), GetParam().expected);
}

const QColor darkWindow(0x20, 0x20, 0x22);
const QColor lightWindow(0xEF, 0xEF, 0xEF);

INSTANTIATE_TEST_SUITE_P(Answers, ColorSchemeTable,
                         ::testing::Values(Case{1u, lightWindow, ColorScheme::Dark}, // the portal wins
                                           Case{2u, darkWindow, ColorScheme::Light},
                                           Case{0u, darkWindow, ColorScheme::Dark}, // no preference
                                           Case{0u, lightWindow, ColorScheme::Light},
                                           Case{7u, darkWindow, ColorScheme::Dark}, // unknown value
                                           Case{std::nullopt, darkWindow, ColorScheme::Dark},
                                           Case{std::nullopt, lightWindow, ColorScheme::Light},
                                           Case{std::nullopt, QColor(), ColorScheme::Light},
                                           Case{0u, QColor(), ColorScheme::Light}),
                         [](const auto &info) { return std::to_string(info.index); });

} // namespace
