/*
 * Checks the arithmetic for scrolling a view: how far to move so that a span becomes visible, and
 * how an offset is kept within the content. The first part is a table on a view 500 long with a
 * margin of 16; the second calls the clamping directly.
 */
#include "Components/ViewReveal.h"

#include <gtest/gtest.h>

using namespace lumora;

namespace {

struct ShiftCase {
    const char *name;
    qreal top;
    qreal bottom;
    // Positive moves towards the end, negative towards the start, and 0 means the span already
    // fits inside the margins.
    qreal shift;
};

// A view 500 long with 16 to spare at either end.
class ViewRevealShift : public ::testing::TestWithParam<ShiftCase> {};

TEST_P(ViewRevealShift, MovesAsLittleAsItTakes)
{
    EXPECT_DOUBLE_EQ(ViewReveal::shiftToShow(500, GetParam().top, GetParam().bottom, 16), GetParam().shift);
}

// Below the fold the span's end decides: 720 + 16 - 500 = 236. Above the top its start does: -300
// - 16 = -316. A span longer than the view cannot fit, so its start wins: 100 - 16 = 84.
INSTANTIATE_TEST_SUITE_P(Cases, ViewRevealShift,
                         ::testing::Values(ShiftCase{"inView", 100, 200, 0},
                                           ShiftCase{"justInsideTheMargins", 16, 484, 0},
                                           ShiftCase{"belowTheFold", 700, 720, 236},
                                           ShiftCase{"aboveTheTop", -300, -280, -316},
                                           ShiftCase{"longerThanTheViewShowsItsTop", 100, 900, 84}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(ViewReveal, AnOffsetStaysWhereTheContentReaches)
{
    EXPECT_DOUBLE_EQ(ViewReveal::clampedOffset(300, 0, 1000, 500), 300);
    // The largest offset is content minus view: 1000 - 500 = 500.
    EXPECT_DOUBLE_EQ(ViewReveal::clampedOffset(800, 0, 1000, 500), 500);
    EXPECT_DOUBLE_EQ(ViewReveal::clampedOffset(-40, 0, 1000, 500), 0);
    // The lower limit is the second argument, not always 0, so -40 stops at -20 here.
    EXPECT_DOUBLE_EQ(ViewReveal::clampedOffset(-40, -20, 1000, 500), -20);
    EXPECT_DOUBLE_EQ(ViewReveal::clampedOffset(120, 0, 300, 500), 0) << "content shorter than the view";
}

} // namespace
