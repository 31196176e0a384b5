/*
 * Pins the fixed colour and label tables for quadrants and areas. The quadrant checks walk
 * parallel lists by index, while the area checks compare the whole table and then probe positions
 * outside it.
 */
#include "DesignSystem/AreaPalette.h"
#include "DesignSystem/QuadrantStyle.h"

#include <gtest/gtest.h>

using namespace lumora;

namespace {

TEST(QuadrantStyle, EachQuadrantHasItsColourAndLabel)
{
    // The last entry is a null string, standing for an item without a quadrant. It shares the
    // fourth quadrant's colour but has its own label.
    const QStringList quadrants{u"Q1"_qs, u"Q2"_qs, u"Q3"_qs, u"Q4"_qs, QString()};
    const QStringList colors{u"#F26949"_qs, u"#E89B3F"_qs, u"#7B96B5"_qs, u"#9A968E"_qs, u"#9A968E"_qs};
    const QStringList labels{u"重要且紧急"_qs, u"重要不紧急"_qs, u"不重要但紧急"_qs, u"不重要不紧急"_qs, u"未分类"_qs};
    for (qsizetype i = 0; i < quadrants.size(); ++i) {
        EXPECT_EQ(QuadrantStyle::colorText(quadrants[i]), colors[i]);
        EXPECT_EQ(QuadrantStyle::color(quadrants[i]), QColor(colors[i]));
        EXPECT_EQ(QuadrantStyle::label(quadrants[i]), labels[i]);
    }
}

TEST(QuadrantStyle, NoQuadrantLooksLikeTheFourthButIsUnsorted)
{
    EXPECT_EQ(QuadrantStyle::color(u""), QuadrantStyle::color(u"Q4"));
    EXPECT_EQ(QuadrantStyle::label(u"q1"), u"未分类"_qs); // raw values are exact
}

TEST(AreaPalette, HoldsEightColoursInOrder)
{
    EXPECT_EQ(AreaPalette::colors(), (QStringList{u"#E8BCC8"_qs, u"#B6D2DE"_qs, u"#BFDDC2"_qs, u"#EBCDA8"_qs,
                                                  u"#CBBFD9"_qs, u"#EBD8AB"_qs, u"#B4CCBE"_qs, u"#ECC2AC"_qs}));
}

TEST(AreaPalette, RepeatsEveryEightPositions)
{
    EXPECT_EQ(AreaPalette::color(8), AreaPalette::color(0));
    // Position 13 wraps to 13 - 8 = 5, the sixth colour. Position -1 wraps to 7, the last one,
    // where a plain C++ remainder would give -1.
    EXPECT_EQ(AreaPalette::color(13), QColor(u"#EBD8AB"_qs));
    EXPECT_EQ(AreaPalette::color(-1), QColor(u"#ECC2AC"_qs));
}

} // namespace
