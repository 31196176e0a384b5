/*
 * Checks how the finance records are read from JSON and written back. Decoding is lenient: an
 * absent or mistyped field falls back to its default instead of failing the record, while a
 * present value of the right kind is kept even if it is empty or out of range. The tests decode
 * small literals, compare the fields, and then encode and decode filled records to see that
 * nothing is lost.
 */
#include "finance/FinanceRecords.h"

#include "support/RecordTesting.h"

#include <gtest/gtest.h>

using namespace lumora;
using lumora::testing::decoded;
using lumora::testing::encodedKeys;
using lumora::testing::roundTripped;

namespace {

TEST(FinanceRecords, EmptyObjectsGiveTheDefaults)
{
    const Loan loan = decoded<Loan>("{}");
    // The defaults of decoding and those of a freshly made record must agree, or a record would
    // change just by being read from an empty object.
    EXPECT_EQ(loan, Loan{});
    EXPECT_EQ(loan.type, u"other"_qs);
    EXPECT_EQ(loan.repaymentType, u"equal-payment"_qs);
    EXPECT_EQ(decoded<LoanPayment>("{}"), LoanPayment{});
    const Planned planned = decoded<Planned>("{}");
    EXPECT_EQ(planned.type, u"expense"_qs);
    EXPECT_EQ(planned.status, u"pending"_qs);
    const Recurring bill = decoded<Recurring>("{}");
    EXPECT_TRUE(bill.active);
    EXPECT_EQ(bill.frequency, u"monthly"_qs);
    EXPECT_EQ(bill.type, u"expense"_qs);
    EXPECT_EQ(bill.dayOfMonth, 1);
    EXPECT_TRUE(bill.name.isEmpty());
    EXPECT_TRUE(bill.startDate.isEmpty());
    EXPECT_FALSE(bill.lastRun);
    const FinanceTemplate entryTemplate = decoded<FinanceTemplate>("{}");
    EXPECT_EQ(entryTemplate.type, u"expense"_qs);
    EXPECT_EQ(entryTemplate.useCount, 0);
}

// A JSON object and the two fields expected from it; a field missing from the object is expected
// at its default, true or 1.
struct RecurringCase {
    const char *json;
    bool active;
    qint64 dayOfMonth;
};

class RecurringDecoding : public ::testing::TestWithParam<RecurringCase> {};

// Numbers are no flags: only JSON false switches a bill off; a day outside 1..28 stays as sent.
TEST_P(RecurringDecoding, TakesOnlyItsOwnKinds)
{
    const Recurring bill = decoded<Recurring>(GetParam().json);
    EXPECT_EQ(bill.active, GetParam().active) << GetParam().json;
    EXPECT_EQ(bill.dayOfMonth, GetParam().dayOfMonth) << GetParam().json;
}

// A value of the wrong kind counts as absent: "5" and 5.5 are not whole numbers, so the day
// becomes 1, and 0 or "false" leaves the bill active. The days 0 and 31 are whole numbers and
// stay, so code using the day has to expect values outside 1..28.
INSTANTIATE_TEST_SUITE_P(FinanceRecords, RecurringDecoding,
                         ::testing::Values(RecurringCase{R"({"active":0})", true, 1},
                                           RecurringCase{R"({"active":"false"})", true, 1},
                                           RecurringCase{R"({"active":false})", false, 1},
                                           RecurringCase{R"({"active":null,"dayOfMonth":null})", true, 1},
                                           RecurringCase{R"({"dayOfMonth":0})", true, 0},
                                           RecurringCase{R"({"dayOfMonth":31})", true, 31},
                                           RecurringCase{R"({"dayOfMonth":"5"})", true, 1},
                                           RecurringCase{R"({"dayOfMonth":5.5})", true, 1}));

TEST(FinanceRecords, PresentTextsStayAndMistypedNumbersGiveZero)
{
    // An empty text that is present doesn't turn into the default "equal-payment"; only an absent
    // field does.
    EXPECT_TRUE(decoded<Loan>(R"({"repaymentType":""})").repaymentType.isEmpty());
    EXPECT_EQ(decoded<FinanceTemplate>(R"({"useCount":"3"})").useCount, 0);
    EXPECT_EQ(decoded<Loan>(R"({"interestRate":4.9,"totalMonths":360})").interestRate, 4.9);
    EXPECT_EQ(decoded<Planned>(R"({"status":"realized"})").status, u"realized"_qs);
}

TEST(FinanceRecords, ALoanWithoutMonthlyRateStillWritesIt)
{
    // interestRateMonthly is a plain number and not an optional, so an absent rate reads as 0 and
    // is then written out as 0.
    const Loan loan = decoded<Loan>(R"({"id":"l_1","name":"房贷","totalAmount":1000000})");
    EXPECT_EQ(loan.interestRateMonthly, 0.0);
    EXPECT_TRUE(encodeJson(loan).contains(R"("interestRateMonthly":0)"));
    EXPECT_EQ(encodedKeys(loan).size(), 12); // the four absent optionals are left out
    EXPECT_EQ(roundTripped(loan), loan);
}

TEST(FinanceRecords, EveryRecordReadsBackEqual)
{
    Recurring bill;
    bill.id = u"r_1"_qs;
    bill.name = u"房租"_qs;
    bill.amount = 4500;
    bill.note = u"每月 5 号"_qs;
    // Fields are set to values other than their defaults, here false instead of true, because a
    // field lost on the way would otherwise come back equal by accident.
    bill.active = false;
    bill.lastRun = u"2026-12-05"_qs;
    EXPECT_EQ(roundTripped(bill), bill);

    FinanceTemplate entryTemplate;
    entryTemplate.name = u"早餐"_qs;
    entryTemplate.type = u"income"_qs;
    entryTemplate.useCount = 7;
    EXPECT_TRUE(entryTemplate.isIncome());
    EXPECT_EQ(roundTripped(entryTemplate), entryTemplate);

    // The values are given by position, so reordering the members of LoanPayment would silently
    // change this record. The amount 51.64 is the principal 48.64 plus the interest 3.
    const LoanPayment payment{u"lp_1"_qs, u"l_1"_qs, u"2026-12-01"_qs, 51.64, 48.64, 3, std::nullopt};
    EXPECT_EQ(roundTripped(payment), payment);
    Planned planned;
    planned.expectedDate = u"2027-01-01"_qs;
    planned.categoryId = u"c_1"_qs;
    EXPECT_EQ(roundTripped(planned), planned);
}

} // namespace
