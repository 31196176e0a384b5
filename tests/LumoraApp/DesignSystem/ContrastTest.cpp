/*
 * Checks the colour arithmetic that keeps chip labels legible, first on fixed colours and then on
 * the shared theme. Known ratios pin down Contrast::ratio, which the later tests then use to judge
 * the results of Contrast::readable and Theme::chipText. The theme tests run once per fixed mode
 * on one shared Theme object, so the mode is set before each run and put back afterwards.
 */
#include "DesignSystem/Contrast.h"
#include "DesignSystem/Theme.h"

#include <gtest/gtest.h>

using namespace lumora;

namespace {

struct RatioCase {
    const char16_t *a;
    const char16_t *b;
    double ratio;
};

class ContrastRatio : public ::testing::TestWithParam<RatioCase> {};

TEST_P(ContrastRatio, MatchesTheKnownFigureInEitherOrder)
{
    const QColor a(QString::fromUtf16(GetParam().a));
    const QColor b(QString::fromUtf16(GetParam().b));
    // The figures are rounded to two decimals, hence the 0.01 tolerance. #767676 and #777777
    // differ by one step per channel and still have to come out apart, at 4.54 and 4.48.
    EXPECT_NEAR(Contrast::ratio(a, b), GetParam().ratio, 0.01);
    EXPECT_DOUBLE_EQ(Contrast::ratio(a, b), Contrast::ratio(b, a));
}

INSTANTIATE_TEST_SUITE_P(Figures, ContrastRatio,
                         ::testing::Values(RatioCase{u"#000000", u"#FFFFFF", 21.0},
                                           RatioCase{u"#FFFFFF", u"#FFFFFF", 1.0},
                                           RatioCase{u"#767676", u"#FFFFFF", 4.54},
                                           RatioCase{u"#777777", u"#FFFFFF", 4.48},
                                           RatioCase{u"#CBBFD9", u"#FFFFFF", 1.75}));

TEST(Contrast, ACompositeLiesBetweenItsColoursByTheOpacity)
{
    // Half of 255 is 127.5, so either way of rounding is accepted. At opacities 0 and 1 the result
    // must equal one of the inputs exactly.
    EXPECT_NEAR(Contrast::composite(QColor(u"#000000"_qs), 0.5, QColor(u"#FFFFFF"_qs)).red(), 128, 1);
    EXPECT_EQ(Contrast::composite(QColor(u"#E89B3F"_qs), 0, QColor(u"#242426"_qs)), QColor(u"#242426"_qs));
    EXPECT_EQ(Contrast::composite(QColor(u"#E89B3F"_qs), 1, QColor(u"#242426"_qs)), QColor(u"#E89B3F"_qs));
}

TEST(Contrast, AColourThatReadsIsKeptAndOneThatDoesNotMovesOnlyAsFarAsItMust)
{
    const QColor white(u"#FFFFFF"_qs);
    const QColor ink(u"#2B2A28"_qs);
    EXPECT_EQ(Contrast::readable(ink, white, QColor(u"#000000"_qs)), ink);

    const QColor pale(u"#CBBFD9"_qs);
    const QColor moved = Contrast::readable(pale, white, ink);
    EXPECT_GE(Contrast::ratio(moved, white), Contrast::readableRatio);
    // The strongest colour allowed, ink, has a ratio of about 14 on white, so a result under 6
    // shows that the search stopped early instead of jumping to the end.
    EXPECT_LT(Contrast::ratio(moved, white), 6.0) << "no darker than it needs";
    EXPECT_NE(moved, ink) << "it keeps some of its tint";

    // A ground that nothing short of the strongest colour reads on gives that colour.
    EXPECT_EQ(Contrast::readable(pale, QColor(u"#808080"_qs), QColor(u"#999999"_qs)), QColor(u"#999999"_qs));
}

// The tints chips are drawn in across the app: the checklist categories, the theme colours, the
// insurance and ledger tints.
const QStringList chipTints{u"#7B96B5"_qs, u"#E89B3F"_qs, u"#5A9B6E"_qs, u"#6EC5C9"_qs, u"#CBBFD9"_qs,
                            u"#B66B5F"_qs, u"#8E8E93"_qs, u"#F26949"_qs, u"#D89A4E"_qs, u"#9A968E"_qs,
                            u"#7CC6FF"_qs, u"#E4A7FF"_qs, u"#4ADE9B"_qs, u"#FF7A8A"_qs, u"#FFC55C"_qs};

class ChipTextInEveryTheme : public ::testing::TestWithParam<ThemeMode> {
protected:
    void SetUp() override { theme.setMode(GetParam()); }
    // Theme::shared() outlives the test, so a mode left set here would carry over into whatever
    // runs next in the process.
    void TearDown() override { theme.setMode(ThemeMode::System); }

    Theme &theme = Theme::shared();
};

TEST_P(ChipTextInEveryTheme, ReadsOnTheChipOnACardAndOnThePage)
{
    for (const QColor backdrop : {theme.surface(), theme.background()}) {
        for (const QString &text : chipTints) {
            const QColor tint(text);
            // A ratio needs an opaque ground. The chip's translucent fill is therefore flattened
            // first: the tint is laid over the backdrop at the alpha that chipFill gives it.
            const QColor fill = Contrast::composite(tint, theme.chipFill(tint).alphaF(), backdrop);
            const QColor shown = theme.chipText(tint, backdrop);
            EXPECT_GE(Contrast::ratio(shown, fill), Contrast::readableRatio)
                << text.toStdString() << " on " << backdrop.name().toStdString();
            // A tint that already reaches the threshold on its own fill must come back unchanged,
            // so chipText may not adjust colours needlessly.
            if (Contrast::ratio(tint, fill) >= Contrast::readableRatio) {
                EXPECT_EQ(shown, tint) << text.toStdString() << " reads already";
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Modes, ChipTextInEveryTheme,
                         ::testing::Values(ThemeMode::Light, ThemeMode::Dark, ThemeMode::Aurora, ThemeMode::Dusk));

} // namespace
