#include "DesignSystem/ColorHex.h"

#include <gtest/gtest.h>

using namespace lumora;

namespace {

struct Case {
    QString text;
    QRgb rgb;
};

class ColorHexTable : public ::testing::TestWithParam<Case> {};

TEST_P(ColorHexTable, ReadsTheStoredTextAsAnOpaqueColour)
{
    const QColor color = colorFromHex(GetParam().text);
    EXPECT_EQ(color.rgba(), qRgba(qRed(GetParam().rgb), qGreen(GetParam().rgb), qBlue(GetParam().rgb), 255))
        << "read " << color.name().toStdString();
}

INSTANTIATE_TEST_SUITE_P(Texts, ColorHexTable,
                         ::testing::Values(Case{u"#FFF"_qs, 0xFFFFFF},                // short form doubled
                                           Case{u" ffffff\n"_qs, 0xFFFFFF},           // blanks and line breaks
                                           Case{u"E8BCC8"_qs, 0xE8BCC8},              // no "#"
                                           Case{u"#e8bcc8"_qs, 0xE8BCC8},             // lower case
                                           Case{u"#F60"_qs, 0xFF6600},                // each digit doubled
                                           Case{u""_qs, 0x000000},                    // nothing to read
                                           Case{u"xyz"_qs, 0x000000},                 // doubled, still no digit
                                           Case{u"##FFFFFF"_qs, 0x000000},            // only one "#" is dropped
                                           Case{u"12"_qs, 0x000012},                  // short numbers are blue
                                           Case{u"#FF112233"_qs, 0x112233},           // alpha first is lost
                                           Case{u"#11223344"_qs, 0x223344},           // the last six digits count
                                           Case{u"12zz"_qs, 0x000012},                // reading stops at "z"
                                           Case{u"0x5AD8A6"_qs, 0x5AD8A6},            // "0x" accepted
                                           Case{u"0X5ad8a6"_qs, 0x5AD8A6},            // in either case
                                           Case{u"# FFF"_qs, 0x000FFF},               // four characters: no doubling
                                           Case{u"#\u00E9\u00E9\u00E9"_qs, 0x000000}, // three non-digits
                                           Case{u"FFe\u0301"_qs, 0x0FFFFE},           // "é" counts as one character
                                           Case{u"A\U0001F44DB"_qs, 0x0000AA}),       // so does an emoji
                         [](const auto &info) { return std::to_string(info.index); });

TEST(ColorHex, NeverGivesATransparentColour)
{
    EXPECT_EQ(colorFromHex(u"#00000000").alpha(), 255);
    EXPECT_EQ(colorFromHex(u"#FFFFFF00").alpha(), 255);
}

} // namespace
