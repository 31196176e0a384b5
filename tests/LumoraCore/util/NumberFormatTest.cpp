/*
 * Fixes how the two number writers round and lay out their text. printfFixed rounds the double's
 * exact binary value to a fixed number of decimals, while groupedDecimal adds thousands commas and
 * trims trailing zeros down to a minimum number of decimals.
 */
#include "util/NumberFormat.h"

#include <gtest/gtest.h>

#include <limits>

using namespace lumora;

namespace {

TEST(PrintfFixed, RoundsTheExactBinaryValueWithTiesToEven)
{
    // 12.5 and 13.5 are exact in binary, so both are true ties and go to the even neighbours 12
    // and 14.
    EXPECT_EQ(NumberFormat::printfFixed(12.5, 0), u"12"_qs);
    EXPECT_EQ(NumberFormat::printfFixed(13.5, 0), u"14"_qs);
    EXPECT_EQ(NumberFormat::printfFixed(-12.5, 0), u"-12"_qs);
    EXPECT_EQ(NumberFormat::printfFixed(0.125, 2), u"0.12"_qs);
    // Not a tie: the stored double lies just below 2.675. The one for 1.35 lies just above, hence
    // 1.4 further down.
    EXPECT_EQ(NumberFormat::printfFixed(2.675, 2), u"2.67"_qs);
    EXPECT_EQ(NumberFormat::printfFixed(1.25, 1), u"1.2"_qs);
    EXPECT_EQ(NumberFormat::printfFixed(1.35, 1), u"1.4"_qs);
    EXPECT_EQ(NumberFormat::printfFixed(1234567.0, 0), u"1234567"_qs);
    EXPECT_EQ(NumberFormat::printfFixed(-0.0, 2), u"-0.00"_qs);
    EXPECT_EQ(NumberFormat::printfFixed(5, 3), u"5.000"_qs);
    // 1 followed by 300 zeros, so long results must not be cut short.
    EXPECT_EQ(NumberFormat::printfFixed(1e300, 0).size(), 301);
    EXPECT_EQ(NumberFormat::printfFixed(std::numeric_limits<double>::infinity(), 2), u"inf"_qs);
}

TEST(GroupedDecimal, TrimsZerosBetweenTheFractionBounds)
{
    EXPECT_EQ(NumberFormat::groupedDecimal(1234.5, 0, 2), u"1,234.5"_qs);
    EXPECT_EQ(NumberFormat::groupedDecimal(9999.5, 0, 2), u"9,999.5"_qs);
    EXPECT_EQ(NumberFormat::groupedDecimal(0, 0, 2), u"0"_qs);
    EXPECT_EQ(NumberFormat::groupedDecimal(100, 0, 2), u"100"_qs);
    EXPECT_EQ(NumberFormat::groupedDecimal(1.10, 0, 2), u"1.1"_qs);
    EXPECT_EQ(NumberFormat::groupedDecimal(1234.567, 0, 2), u"1,234.57"_qs);
    // Rounding comes before trimming: 1.996 becomes 2.00, then "2".
    EXPECT_EQ(NumberFormat::groupedDecimal(1.996, 0, 2), u"2"_qs);
    EXPECT_EQ(NumberFormat::groupedDecimal(2500, 0, 2), u"2,500"_qs);
    EXPECT_EQ(NumberFormat::groupedDecimal(-2500, 0, 2), u"-2,500"_qs);
    EXPECT_EQ(NumberFormat::groupedDecimal(999999.5, 0, 0), u"1,000,000"_qs);
    EXPECT_EQ(NumberFormat::groupedDecimal(2.5, 0, 0), u"2"_qs);
    EXPECT_EQ(NumberFormat::groupedDecimal(3.5, 0, 0), u"4"_qs);
    // The minimum of one decimal keeps a single zero.
    EXPECT_EQ(NumberFormat::groupedDecimal(123, 1, 3), u"123.0"_qs);
    EXPECT_EQ(NumberFormat::groupedDecimal(std::numeric_limits<double>::quiet_NaN(), 0, 2), QString());
}

} // namespace
