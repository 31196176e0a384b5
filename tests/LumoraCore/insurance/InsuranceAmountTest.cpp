/*
 * Pins down which texts count as an amount of money and which number each one gives. Tables of
 * text and expected value go through InsuranceAmount::read, where an empty optional means the text
 * is refused. Two further tests look at the parts: plain numbers must read exactly as parseDecimal
 * reads them, and tenThousandsInYuan is called directly on bare digits, where it answers with text
 * and not with a double.
 */
#include "insurance/InsuranceAmount.h"
#include "finance/ParseDecimal.h"

#include <gtest/gtest.h>

#include <QList>

#include <ostream>
#include <utility>

using namespace lumora;

namespace {

struct AmountCase {
    const char16_t *text;
    // std::nullopt means refused, which callers can tell apart from an amount of 0.
    std::optional<double> expected;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// AmountCase. Without it a failing row would be printed as raw bytes.
void PrintTo(const AmountCase &c, std::ostream *out)
{
    *out << QString::fromUtf16(c.text).toStdString();
}

class InsuranceAmountRead : public ::testing::TestWithParam<AmountCase> {};

TEST_P(InsuranceAmountRead, ReadsWhatPeopleWriteAndNothingElse)
{
    EXPECT_EQ(InsuranceAmount::read(QString::fromUtf16(GetParam().text)), GetParam().expected);
}

// 万 multiplies by 10000, so 1.5万 is 15000. Blanks around the units and full-width digits are
// accepted. A unit needs a number before it, 万 may occur once and 元 may only follow it. A sign or
// an exponent, fine in a plain number, is refused together with 万.
INSTANTIATE_TEST_SUITE_P(Units, InsuranceAmountRead,
                         ::testing::Values(AmountCase{u"50万元", 500000}, AmountCase{u"1.5万", 15000},
                                           AmountCase{u"12万", 120000}, AmountCase{u"1,000万", 10000000},
                                           AmountCase{u"0.00005万", 0.5}, AmountCase{u" 1.5 万 元 ", 15000},
                                           AmountCase{u"100 元", 100}, AmountCase{u"８６００元", 8600},
                                           AmountCase{u"万", std::nullopt}, AmountCase{u"元", std::nullopt},
                                           AmountCase{u"1万万", std::nullopt}, AmountCase{u"5元万", std::nullopt},
                                           AmountCase{u"-1万", std::nullopt}, AmountCase{u"1e3万", std::nullopt},
                                           AmountCase{u"1.2.3万", std::nullopt},
                                           AmountCase{u"50万美元", std::nullopt}));

// Commas are dropped wherever they stand, so 1,2,3 reads as 123, but a text of commas and blanks
// leaves no number. Blanks are accepted at the ends and not between digits. Values beyond the
// range of a double, 1e400 and 1e-400, are refused instead of becoming infinity or 0.
INSTANTIATE_TEST_SUITE_P(Numbers, InsuranceAmountRead,
                         ::testing::Values(AmountCase{u"12,000", 12000}, AmountCase{u"1,000,000", 1000000},
                                           AmountCase{u"5,000.50", 5000.5}, AmountCase{u"1，000", 1000},
                                           AmountCase{u"1,2,3", 123}, AmountCase{u" 12 ", 12},
                                           AmountCase{u"\u300012\t", 12}, AmountCase{u"-3.5", -3.5},
                                           AmountCase{u"+7", 7}, AmountCase{u"1e3", 1000}, AmountCase{u".5", 0.5},
                                           AmountCase{u"5.", 5}, AmountCase{u"１２", 12},
                                           AmountCase{u"abc12", std::nullopt}, AmountCase{u"1.000.000", std::nullopt},
                                           AmountCase{u"12abc", std::nullopt}, AmountCase{u"1 2", std::nullopt},
                                           AmountCase{u"1e400", std::nullopt}, AmountCase{u"1e-400", std::nullopt},
                                           AmountCase{u"inf", std::nullopt}, AmountCase{u"nan", std::nullopt},
                                           AmountCase{u"0x10", std::nullopt}, AmountCase{u"1e", std::nullopt},
                                           AmountCase{u".", std::nullopt}, AmountCase{u"-", std::nullopt},
                                           AmountCase{u"", std::nullopt}, AmountCase{u" , ", std::nullopt}));

// Without separators and units the reader is parseDecimal: one grammar for every amount typed.
TEST(InsuranceAmountRead, APlainNumberReadsAsParseDecimalReadsIt)
{
    for (const char16_t *text : {u"12.5", u" 35 ", u"+4", u"-1850", u"2.5E-1", u"1e999", u"e5", u"+-1", u"35+10"}) {
        const QString plain = QString::fromUtf16(text);
        // Compares the optionals, so the two must also agree on what they refuse.
        EXPECT_EQ(InsuranceAmount::read(plain), parseDecimal(plain)) << plain.toStdString();
    }
}

// The digits of a sum in 万 take the number grammar without sign and exponent.
TEST(InsuranceAmountTenThousands, MovesThePointOnDigitsWithAtMostOnePoint)
{
    // The result is text with the point moved four places to the right: 1.5 becomes 15000 and
    // 0.00005 becomes 0.5, with needless zeros gone. Commas are accepted here, but blanks,
    // full-width digits and the unit are not, so a caller has to clean those away first.
    const QList<std::pair<const char16_t *, std::optional<QString>>> cases = {
        {u"1.5", u"15000"_qs},      {u"0.00005", u"0.5"_qs}, {u".5", u"5000"_qs},   {u"5.", u"50000"_qs},
        {u"1,000", u"10000000"_qs}, {u"007", u"70000"_qs},   {u"+1", std::nullopt}, {u"-1", std::nullopt},
        {u"1e3", std::nullopt},     {u".", std::nullopt},    {u"", std::nullopt},   {u"1.2.3", std::nullopt},
        {u" 1", std::nullopt},      {u"１", std::nullopt},   {u"1万", std::nullopt}};
    for (const auto &[text, yuan] : cases)
        EXPECT_EQ(InsuranceAmount::tenThousandsInYuan(QString::fromUtf16(text)), yuan)
            << QString::fromUtf16(text).toStdString();
}

} // namespace
