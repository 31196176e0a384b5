/*
 * Checks the two readers of typed amounts: FinanceAmountExpression::evaluate, which works out a
 * sum and rounds it to cents, and parseDecimal, which reads one plain number. Two tables pair a
 * text with its expected value, or with an empty optional where the text must be refused. Separate
 * tests cover the length limit, overflow and the helpers tokenize and formatNumber. The last test
 * feeds random texts to both readers and checks properties of the results instead of listed
 * values.
 */
#include "finance/FinanceAmountExpression.h"
#include "finance/ParseDecimal.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <locale.h>
#include <random>
#include <string>

using namespace lumora;

namespace {

// One text and its expected value; an empty optional, written {} in the table, means that the text
// must be refused.
struct ExpressionCase {
    const char16_t *input;
    std::optional<double> result;
};

// GoogleTest finds this overload through the argument's type and prints the text of a failing case
// instead of the raw bytes of the struct.
void PrintTo(const ExpressionCase &c, std::ostream *out)
{
    *out << QString::fromUtf16(c.input).toStdString();
}

class Expression : public ::testing::TestWithParam<ExpressionCase> {};

TEST_P(Expression, EvaluatesToCentsOrNothing)
{
    // The comparison is exact, which works because results are rounded to cents: 100/3 has to
    // equal the literal 33.33.
    EXPECT_EQ(FinanceAmountExpression::evaluate(QString::fromUtf16(GetParam().input)), GetParam().result);
}

// A number without an operation, such as 35 or (35), gives nothing. Halves round away from zero,
// so 0.125 becomes 0.13 and -0.125 becomes -0.13. A minus in front of a bracket is accepted when
// the bracket is positive, as in 10+-(4-1) = 7, and refused when it is negative, as in 10+-(1-4).
// The case (1/100000)*100000 has the inner value 0.00001, which formatNumber writes as 1e-05, and
// a text containing an e is refused.
INSTANTIATE_TEST_SUITE_P(
    Table, Expression,
    ::testing::Values(ExpressionCase{u"35+10", 45}, ExpressionCase{u"100/3", 33.33}, ExpressionCase{u"10-2*3", 4},
                      ExpressionCase{u"2*(3+4)", 14}, ExpressionCase{u"((1+2)*(3+4))", 21},
                      ExpressionCase{u"  12.5 * 2  ", 25}, ExpressionCase{u"35", {}}, ExpressionCase{u"(35)", {}},
                      ExpressionCase{u"-5+2", -3}, ExpressionCase{u"5*-2", -10}, ExpressionCase{u"5--2", 7},
                      ExpressionCase{u"--5+0", -5}, ExpressionCase{u"8/0", {}}, ExpressionCase{u"8/(2-2)", {}},
                      ExpressionCase{u"0.125+0", 0.13}, ExpressionCase{u"-0.125+0", -0.13},
                      ExpressionCase{u"0.1+0.2", 0.3}, ExpressionCase{u"3+", {}}, ExpressionCase{u"*3+1", {}},
                      ExpressionCase{u"2*(3", {}}, ExpressionCase{u"3)+1", {}}, ExpressionCase{u"()+1", {}},
                      ExpressionCase{u"1.2.3+1", {}}, ExpressionCase{u"1,000+1", {}}, ExpressionCase{u"1 2+3", {}},
                      ExpressionCase{u"(1/100000)*100000", {}}, ExpressionCase{u" \n\t \r\n", {}},
                      // A value put in next to a number, a pair or a sign would change
                      // what the text says.
                      ExpressionCase{u"2(3+4)", {}}, ExpressionCase{u"(1+2)(3+4)", {}}, ExpressionCase{u"(1.5)5+1", {}},
                      ExpressionCase{u"10+-(1-4)", {}}, ExpressionCase{u"10+- (1-4)", {}},
                      ExpressionCase{u"-(1-4)+1", {}}, ExpressionCase{u"(3+4)2", {}}, ExpressionCase{u"2.(3+4)", {}},
                      ExpressionCase{u"10-(1-4)", 13}, ExpressionCase{u"2*(1-4)", -6}, ExpressionCase{u"10+-(4-1)", 7},
                      ExpressionCase{u"(1-4)*2", -6},
                      // Foreign characters inside the text, and a tab inside.
                      ExpressionCase{u"1+１", {}}, ExpressionCase{u"1e5+1", {}}, ExpressionCase{u"1\t+1", {}},
                      ExpressionCase{u"1+2 ", 3}));

// The nested text has 498 + 3 + 498 = 999 characters and must fit the limit; the long sum has 1 +
// 2 * 500 = 1001 and must not.
TEST(ExpressionLimits, DeepNestingIsEvaluatedWithoutRecursionAndOverlongTextIsRefused)
{
    const QString nested = QString(u'(').repeated(498) + u"1+1" + QString(u')').repeated(498);
    ASSERT_LE(nested.size(), FinanceAmountExpression::maxLength);
    EXPECT_EQ(FinanceAmountExpression::evaluate(nested), 2);
    const QString overlong = u"1"_qs + QString(u"+1"_qs).repeated(500);
    EXPECT_EQ(overlong.size(), 1001);
    EXPECT_EQ(FinanceAmountExpression::evaluate(overlong), std::nullopt);
    // Blanks at the ends don't count towards the limit: 999 characters and six spaces make 1005,
    // yet the text is accepted. It holds a 1 and 499 times "+1", hence 500.
    EXPECT_EQ(FinanceAmountExpression::evaluate(QString(u"   "_qs + overlong.left(999) + u"   "_qs)), 500);
}

TEST(ExpressionLimits, AValueThatOverflowsOnlyInTheRoundingToCentsIsRefused)
{
    // 308 nines are just under 1e308 and still fit a double, so the product with 1 is finite and
    // overflows only when it is multiplied by 100 for the rounding. With *10 the product itself is
    // already infinite. Both must be refused, while 1e20 passes unchanged.
    const QString huge = QString(u'9').repeated(308);
    EXPECT_EQ(FinanceAmountExpression::evaluate(QString(huge + u"*1")), std::nullopt);
    EXPECT_EQ(FinanceAmountExpression::evaluate(QString(huge + u"*10")), std::nullopt);
    EXPECT_EQ(FinanceAmountExpression::evaluate(QString(u"1"_qs + QString(u'0').repeated(20) + u"+0")), 1e20);
}

TEST(ExpressionSteps, FormatNumberWritesIntegersPlainAndSmallValuesWithAnExponent)
{
    using FinanceAmountExpression::formatNumber;
    EXPECT_EQ(formatNumber(7), u"7");
    EXPECT_EQ(formatNumber(-3), u"-3");
    // Negative zero loses its sign, so no "-0" is ever written.
    EXPECT_EQ(formatNumber(-0.0), u"0");
    EXPECT_EQ(formatNumber(0.3), u"0.3");
    EXPECT_EQ(formatNumber(1.0 / 3), u"0.3333333333333333");
    // The switch to an exponent lies between these two: 0.0001 is still plain, 0.00001 is not.
    EXPECT_EQ(formatNumber(0.0001), u"0.0001");
    EXPECT_EQ(formatNumber(0.00001), u"1e-05");
    EXPECT_EQ(formatNumber(1e16), u"1e+16");
}

TEST(ExpressionSteps, TokenizeCarriesSignsIntoNumbers)
{
    using FinanceAmountExpression::Token;
    // The first minus follows a number and is an operator; the second follows an operator and
    // becomes the sign of the 2. The number .5 needs no leading zero.
    const std::optional<QList<Token>> tokens = FinanceAmountExpression::tokenize(u"5 - -2*.5"_qs);
    ASSERT_TRUE(tokens);
    EXPECT_EQ(*tokens, (QList<Token>{Token::makeNumber(5), Token::makeOp(u'-'), Token::makeNumber(-2),
                                     Token::makeOp(u'*'), Token::makeNumber(0.5)}));
    // A text that ends in an operator, holds no token or has a dot without digits gives no list at
    // all, not a partial one.
    EXPECT_EQ(FinanceAmountExpression::tokenize(u"5 - "_qs), std::nullopt);
    EXPECT_EQ(FinanceAmountExpression::tokenize(u""_qs), std::nullopt);
    EXPECT_EQ(FinanceAmountExpression::tokenize(u"."_qs), std::nullopt);
}

// The same pairing for parseDecimal, where an empty value again means refusal.
struct DecimalCase {
    const char16_t *input;
    std::optional<double> value;
};

void PrintTo(const DecimalCase &c, std::ostream *out)
{
    *out << QString::fromUtf16(c.input).toStdString();
}

class Decimal : public ::testing::TestWithParam<DecimalCase> {};

TEST_P(Decimal, ReadsOnlyFinitePlainNumbers)
{
    EXPECT_EQ(parseDecimal(QString::fromUtf16(GetParam().input)), GetParam().value);
}

// Unlike evaluate, parseDecimal takes a number standing alone, a leading plus and an exponent. It
// refuses names such as nan and inf, hexadecimal, grouping, full-width digits, and 1e999, which
// doesn't fit a double.
INSTANTIATE_TEST_SUITE_P(
    Table, Decimal,
    ::testing::Values(DecimalCase{u"12.5", 12.5}, DecimalCase{u"  35 ", 35}, DecimalCase{u"+4", 4},
                      DecimalCase{u"-1850", -1850}, DecimalCase{u"5.", 5}, DecimalCase{u".25", 0.25},
                      DecimalCase{u"1e3", 1000}, DecimalCase{u"2.5E-1", 0.25}, DecimalCase{u"1e+2", 100},
                      DecimalCase{u"0.1", 0.1}, DecimalCase{u"nan", {}}, DecimalCase{u"inf", {}},
                      DecimalCase{u"-infinity", {}}, DecimalCase{u"0x10", {}}, DecimalCase{u"1e999", {}},
                      DecimalCase{u"1,5", {}}, DecimalCase{u"", {}}, DecimalCase{u"  ", {}}, DecimalCase{u".", {}},
                      DecimalCase{u"-", {}}, DecimalCase{u"1e", {}}, DecimalCase{u"e5", {}}, DecimalCase{u"+-1", {}},
                      DecimalCase{u"1 000", {}}, DecimalCase{u"１２", {}}, DecimalCase{u"12元", {}},
                      DecimalCase{u"35+10", {}}, DecimalCase{u"1.2.3", {}}));

// Random texts over the alphabet and a few foreign characters: nothing crashes, every result is finite and
// already in cents, and an accepted plain number is the C library's reading.
TEST(ExpressionGenerated, ResultsAreFiniteCentsAndPlainNumbersAgreeWithTheCLibrary)
{
    const QString alphabet = u"0123456789+-*/(). .e,x１\n"_qs;
    // The fixed seed makes a failing round come back on the next run.
    std::mt19937 random(20261226);
    std::uniform_int_distribution<qsizetype> length(0, 24);
    std::uniform_int_distribution<qsizetype> pick(0, alphabet.size() - 1);
    // strtod follows the locale's decimal sign, so the comparison runs in an explicit C locale
    // where that sign is a dot.
    const locale_t cLocale = newlocale(LC_ALL_MASK, "C", locale_t(nullptr));
    int accepted = 0;
    for (int round = 0; round < 20000; ++round) {
        QString text;
        for (qsizetype n = length(random); n > 0; --n)
            text.append(alphabet[pick(random)]);
        if (const std::optional<double> value = FinanceAmountExpression::evaluate(text)) {
            ++accepted;
            ASSERT_TRUE(std::isfinite(*value)) << qPrintable(text);
            // Below 1e12 neighbouring doubles lie far closer together than a cent, so rounding
            // again must give back the same value; larger results are only checked for being
            // finite.
            if (std::abs(*value) < 1e12) {
                ASSERT_EQ(*value, std::round(*value * 100) / 100) << qPrintable(text);
            }
        }
        if (const std::optional<double> plain = parseDecimal(text)) {
            // parseDecimal ignores blanks at the ends, so they are cut here as well before the C
            // library reads the text.
            const std::string ascii = text.trimmed().toStdString();
            ASSERT_EQ(*plain, strtod_l(ascii.c_str(), nullptr, cLocale)) << ascii;
        }
    }
    freelocale(cLocale);
    // Guards against a test that checks nothing: if evaluate refused nearly every text, the
    // assertions in the loop would hardly run.
    EXPECT_GT(accepted, 100);
}

} // namespace
