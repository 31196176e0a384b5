/*
 * Checks the repayment schedule of a loan, row by row, and the summary derived for it. A table
 * runs the repayment methods over a loan of 600, whose figures can be followed by hand, including
 * rates of zero or next to it. Other tests cover loans that can't have a schedule, the marking of
 * paid months, and terms so long that the listed rows are capped. The schedule and the summary are
 * computed by separate calls, so both are checked for the same loan.
 */
#include "finance/LoanMath.h"

#include <cmath>
#include <limits>

#include <gtest/gtest.h>

using namespace lumora;

namespace {

// Sets just the fields the calculation is tested with. The rate is in percent a year, so 6 means
// 0.5 percent a month.
Loan loanOf(double amount, double yearlyRate, qint64 months, const QString &method, qint64 paid = 0,
            double monthlyPayment = 0)
{
    Loan loan;
    loan.totalAmount = amount;
    loan.interestRate = yearlyRate;
    loan.totalMonths = months;
    loan.repaymentType = method;
    loan.paidMonths = paid;
    loan.monthlyPayment = monthlyPayment;
    return loan;
}

struct Money {
    double principal;
    double interest;
};

// A repayment method with its terms, the expected first and last rows, and the expected summary.
// Rows between them are checked by rules, not by value.
struct PlanCase {
    const char16_t *method;
    double yearlyRate;
    qint64 months;
    Money first;
    Money last;
    LoanSummary summary;
};

class RepaymentPlan : public ::testing::TestWithParam<PlanCase> {};

// 600 borrowed; the stored monthly payment 55 is what a fallback summary shows.
TEST_P(RepaymentPlan, FirstAndLastRowsTotalsAndSummary)
{
    const PlanCase c = GetParam();
    const Loan loan = loanOf(600, c.yearlyRate, c.months, QString::fromUtf16(c.method), 0, 55);
    const LoanSchedule schedule = LoanMath::loanSchedule(loan);

    // Has to stop the test on failure, since first() and last() need a list that isn't empty.
    ASSERT_EQ(schedule.rows.size(), c.months);
    EXPECT_FALSE(schedule.isCapped());
    const LoanScheduleRow &first = schedule.rows.first();
    const LoanScheduleRow &last = schedule.rows.last();
    EXPECT_NEAR(first.principal, c.first.principal, 1e-9);
    EXPECT_NEAR(first.interest, c.first.interest, 1e-9);
    EXPECT_NEAR(last.principal, c.last.principal, 1e-9);
    EXPECT_NEAR(last.interest, c.last.interest, 1e-9);
    // Exactly zero, without a tolerance: the last row has to clear whatever rounding the earlier
    // rows left over.
    EXPECT_EQ(last.balanceAfter, 0);
    EXPECT_TRUE(last.isLast);

    double repaid = 0;
    for (qsizetype i = 0; i < schedule.rows.size(); ++i) {
        const LoanScheduleRow &row = schedule.rows[i];
        EXPECT_EQ(row.index, i + 1);
        EXPECT_EQ(row.total, row.principal + row.interest);
        EXPECT_EQ(row.isLast, i + 1 == c.months);
        repaid += row.principal;
    }
    // Whatever the method, the principal parts add up to the amount borrowed.
    EXPECT_NEAR(repaid, 600, 1e-9);

    const LoanSummary summary = LoanMath::loanSummary(loan);
    EXPECT_NEAR(summary.firstMonth, c.summary.firstMonth, 1e-9);
    EXPECT_NEAR(summary.lastMonth, c.summary.lastMonth, 1e-9);
    EXPECT_NEAR(summary.totalInterest, c.summary.totalInterest, 1e-9);
    EXPECT_EQ(summary.label, c.summary.label);
}

// The fixed payment P * r * q / (q - 1) with P = 600, r = 6 / 100 / 12 = 0.005 and q = 1.005^12,
// about 1.06168. Twelve payments less 600 give the total interest of 19.678.
const double annuity600 = 51.63985782424942;

// The first month's interest is 600 * 0.005 = 3 for each method at 6 percent. With equal principal
// the debt falls by 50 a month, so the last interest is 50 * 0.005 = 0.25 and the total 12 * (3 +
// 0.25) / 2 = 19.5. With interest first it is 12 * 3 = 36, and the last month pays 600 + 3. An
// empty method counts as equal-payment, but the match is case-sensitive.
INSTANTIATE_TEST_SUITE_P(
    LoanMath, RepaymentPlan,
    ::testing::Values(PlanCase{u"equal-payment",
                               6,
                               12,
                               {48.63985782424942, 3},
                               {51.38294310869326, 0.2569147155434663},
                               {annuity600, annuity600, 19.678293890993018, u"等额本息"_qs}},
                      PlanCase{u"",
                               6,
                               12,
                               {48.63985782424942, 3},
                               {51.38294310869326, 0.2569147155434663},
                               {annuity600, annuity600, 19.678293890993018, u"等额本息"_qs}},
                      PlanCase{u"equal-principal", 6, 12, {50, 3}, {50, 0.25}, {53, 50.25, 19.5, u"等额本金"_qs}},
                      PlanCase{u"interest-first", 6, 12, {0, 3}, {600, 3}, {3, 603, 36, u"先息后本"_qs}},
                      // A method outside the three: interest-only rows, the stored payment in the summary.
                      PlanCase{u"balloon", 6, 12, {0, 3}, {600, 3}, {55, 55, 0, u"等额本息"_qs}},
                      PlanCase{u"Equal-Payment", 6, 12, {0, 3}, {600, 3}, {55, 55, 0, u"等额本息"_qs}},
                      // Interest-free loans repay P / n a month and summarise with the stored payment.
                      PlanCase{u"equal-payment", 0, 12, {50, 0}, {50, 0}, {55, 55, 0, u"等额本息"_qs}},
                      PlanCase{u"equal-principal", 0, 12, {50, 0}, {50, 0}, {55, 55, 0, u"等额本息"_qs}},
                      // So small a rate that 1 + r == 1: interest-free, not a division by zero.
                      PlanCase{u"equal-payment", 1e-15, 12, {50, 0}, {50, 0}, {55, 55, 0, u"等额本息"_qs}},
                      // Just above that: nearly interest-free, never a negative interest.
                      PlanCase{u"equal-payment", 1e-11, 12, {50, 0}, {50, 0}, {50, 50, 0, u"等额本息"_qs}},
                      PlanCase{u"equal-payment", 6, 1, {600, 3}, {600, 3}, {603, 603, 3, u"等额本息"_qs}},
                      PlanCase{u"equal-principal", 6, 1, {600, 3}, {600, 3}, {603, 603, 3, u"等额本金"_qs}}));

// Terms for which no schedule can be worked out.
struct Unusable {
    double amount;
    double yearlyRate;
    qint64 months;
};

class UnusableLoan : public ::testing::TestWithParam<Unusable> {};

TEST_P(UnusableLoan, HasNoSchedule)
{
    const Unusable c = GetParam();
    // The result must equal a default schedule, so the count of omitted months is covered as well
    // as the empty rows.
    EXPECT_EQ(LoanMath::loanSchedule(loanOf(c.amount, c.yearlyRate, c.months, u"equal-payment"_qs)), LoanSchedule());
}

// NaN needs its own cases: it compares false with every number, so a plain check for "zero or
// less" would let it through. A rate of 0 is not listed, because an interest-free loan does have a
// schedule.
INSTANTIATE_TEST_SUITE_P(LoanMath, UnusableLoan,
                         ::testing::Values(Unusable{0, 6, 12}, Unusable{-600, 6, 12}, Unusable{600, 6, 0},
                                           Unusable{600, 6, -3}, Unusable{600, -1, 12},
                                           Unusable{std::numeric_limits<double>::quiet_NaN(), 6, 12},
                                           Unusable{600, std::numeric_limits<double>::quiet_NaN(), 12}));

TEST(LoanMath, PaidMonthsMarkTheFirstRows)
{
    // Counts the marked rows wherever they stand; the checks of rows[2] and rows[3] below add that
    // the marks sit at the start.
    const auto paidRows = [](qint64 paid) {
        QList<bool> marks;
        for (const LoanScheduleRow &row : LoanMath::loanSchedule(loanOf(600, 6, 12, u"equal-payment"_qs, paid)).rows)
            marks.append(row.isPaid);
        return marks.count(true);
    };
    EXPECT_EQ(paidRows(3), 3);
    EXPECT_TRUE(LoanMath::loanSchedule(loanOf(600, 6, 12, u"equal-payment"_qs, 3)).rows[2].isPaid);
    EXPECT_FALSE(LoanMath::loanSchedule(loanOf(600, 6, 12, u"equal-payment"_qs, 3)).rows[3].isPaid);
    EXPECT_EQ(paidRows(0), 0);
    // A negative count marks nothing, and 40 paid months of 12 mark just the 12 rows there are.
    EXPECT_EQ(paidRows(-2), 0);
    EXPECT_EQ(paidRows(40), 12);
}

TEST(LoanMath, SummaryOfNothingBorrowedIsZero)
{
    // With nothing borrowed the stored payment of 55 is not used as a fallback; the figures are
    // zero.
    EXPECT_EQ(LoanMath::loanSummary(loanOf(0, 6, 12, u"equal-payment"_qs, 0, 55)),
              (LoanSummary{0, 0, 0, u"等额本息"_qs}));
}

TEST(LoanMath, AMistypedTermListsAHundredYearsAndSaysHowManyMonthsAreLeftOut)
{
    const Loan loan = loanOf(1'000'000, 4.9, 100'000'000, u"equal-payment"_qs);
    const LoanSchedule schedule = LoanMath::loanSchedule(loan);
    // The rows are capped so that a mistyped term can't build a list of a hundred million entries.
    ASSERT_EQ(schedule.rows.size(), LoanMath::maxScheduleRows);
    EXPECT_TRUE(schedule.isCapped());
    EXPECT_EQ(schedule.omittedMonths, 100'000'000 - LoanMath::maxScheduleRows);
    EXPECT_EQ(schedule.rows.last().index, LoanMath::maxScheduleRows);
    // The last listed row is not the loan's last month, so it must neither be marked as such nor
    // clear the balance.
    EXPECT_FALSE(schedule.rows.last().isLast);

    // (1 + r)^n overflows here; the payment is then the month's interest on the whole principal.
    const double r = 4.9 / 100 / 12;
    // The summary still counts the whole term and not just the listed rows: the interest is the
    // payment times 100,000,000 months, less the principal.
    const LoanSummary summary = LoanMath::loanSummary(loan);
    EXPECT_DOUBLE_EQ(summary.firstMonth, 1'000'000 * r);
    EXPECT_DOUBLE_EQ(summary.totalInterest, 1'000'000 * r * 100'000'000 - 1'000'000);
    for (const LoanScheduleRow &row : schedule.rows) {
        ASSERT_TRUE(std::isfinite(row.principal) && std::isfinite(row.interest) && std::isfinite(row.balanceAfter));
        // The payment, about 4083.33, just covers the month's interest, so nothing is repaid and
        // the balance stays at the full amount in the listed rows. An overflow handled badly would
        // show up here as infinity or NaN.
        EXPECT_DOUBLE_EQ(row.balanceAfter, 1'000'000);
    }
}

TEST(LoanMath, AHundredYearTermIsListedWhole)
{
    // The cap is inclusive: a term of exactly maxScheduleRows keeps its final row, which repays
    // the 600, and one month more leaves out exactly one.
    const LoanSchedule exact = LoanMath::loanSchedule(loanOf(600, 6, LoanMath::maxScheduleRows, u"interest-first"_qs));
    EXPECT_FALSE(exact.isCapped());
    EXPECT_TRUE(exact.rows.last().isLast);
    EXPECT_EQ(exact.rows.last().principal, 600);

    const LoanSchedule longer =
        LoanMath::loanSchedule(loanOf(600, 6, LoanMath::maxScheduleRows + 1, u"interest-first"_qs));
    EXPECT_EQ(longer.rows.size(), LoanMath::maxScheduleRows);
    EXPECT_EQ(longer.omittedMonths, 1);
}

} // namespace
