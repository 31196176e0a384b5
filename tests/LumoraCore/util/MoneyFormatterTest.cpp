#include "util/MoneyFormatter.h"

#include <gtest/gtest.h>

#include <limits>

using namespace lumora;

namespace {

struct AmountCase {
    double amount;
    const char *money;
    const char *shortForm;
};

class AmountTexts : public ::testing::TestWithParam<AmountCase> {};

TEST_P(AmountTexts, RoundAndGroupAsTheLedgerShowsThem)
{
    const AmountCase c = GetParam();
    EXPECT_EQ(MoneyFormatter::money(c.amount), QString::fromLatin1(c.money)) << c.amount;
    EXPECT_EQ(MoneyFormatter::shortForm(c.amount), QString::fromLatin1(c.shortForm)) << c.amount;
}

INSTANTIATE_TEST_SUITE_P(
    MoneyFormatter, AmountTexts,
    ::testing::Values(AmountCase{0, "0.00", "0.00"}, AmountCase{999.5, "999.50", "999.50"},
                      // money rounds the shortest decimal form, short the double's exact value (just above .995).
                      AmountCase{999.995, "1,000.00", "1000.00"}, AmountCase{1000, "1,000.00", "1000"},
                      AmountCase{-1234.5, "-1,234.50", "-1234"}, AmountCase{9999.99, "9,999.99", "10000"},
                      AmountCase{10000, "10,000.00", "1.0w"}, AmountCase{12345, "12,345.00", "1.2w"},
                      AmountCase{-25000, "-25,000.00", "-2.5w"}, AmountCase{99999.99, "99,999.99", "10.0w"},
                      AmountCase{1234567.891, "1,234,567.89", "123.5w"},
                      // Ties: money to the even digit of the decimal form; short to the even digit of an exact binary
                      // tie, otherwise to the nearer side of the double (2.675 lies just below the tie).
                      AmountCase{0.125, "0.12", "0.12"}, AmountCase{0.135, "0.14", "0.14"},
                      AmountCase{2.675, "2.68", "2.67"}, AmountCase{0.005, "0.00", "0.01"},
                      AmountCase{0.015, "0.02", "0.01"}, AmountCase{0.025, "0.02", "0.03"},
                      AmountCase{-0.125, "-0.12", "-0.12"}, AmountCase{99.995, "100.00", "100.00"},
                      AmountCase{-999.995, "-1,000.00", "-1000.00"}, AmountCase{1500.5, "1,500.50", "1500"},
                      AmountCase{1501.5, "1,501.50", "1502"}, AmountCase{12500, "12,500.00", "1.2w"},
                      AmountCase{13500, "13,500.00", "1.4w"}, AmountCase{-1000, "-1,000.00", "-1000"},
                      AmountCase{-9999.995, "-10,000.00", "-10000"}, AmountCase{100000, "100,000.00", "10.0w"},
                      AmountCase{123456789012345.67, "123,456,789,012,345.67", "12345678901.2w"},
                      AmountCase{1e20, "100,000,000,000,000,000,000.00", "10000000000000000.0w"},
                      AmountCase{0.1 + 0.2, "0.30", "0.30"}, AmountCase{1e-7, "0.00", "0.00"},
                      // A negative amount that rounds to zero: no sign in the grouped text, printf's in the short one.
                      AmountCase{-0.001, "0.00", "-0.00"}));

TEST(MoneyFormatter, NonFiniteAmountsShowZero)
{
    EXPECT_EQ(MoneyFormatter::money(std::numeric_limits<double>::quiet_NaN()), u"0.00"_qs);
    EXPECT_EQ(MoneyFormatter::money(std::numeric_limits<double>::infinity()), u"0.00"_qs);
    EXPECT_EQ(MoneyFormatter::money(-std::numeric_limits<double>::infinity()), u"0.00"_qs);
}

} // namespace
