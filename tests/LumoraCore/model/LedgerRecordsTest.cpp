/*
 * Pins down how categories, accounts, transactions and budgets are read from JSON, written back
 * and sorted. Reading is tolerant: a missing or mistyped value leaves the field's default, and the
 * tests spell out which values count as mistyped. Round trips then show that writing loses
 * nothing. The last part runs one table of orders through both sorting functions, so that accounts
 * and categories keep to the same rule.
 */
#include "model/LedgerRecords.h"

#include "support/RecordTesting.h"

#include <gtest/gtest.h>

#include <ostream>
#include <type_traits>

using namespace lumora;
using lumora::testing::decoded;
using lumora::testing::encodedKeys;
using lumora::testing::roundTripped;

namespace {

TEST(LedgerRecords, EmptyObjectsGiveTheDefaults)
{
    const FinanceCategory category = decoded<FinanceCategory>("{}");
    EXPECT_EQ(category, FinanceCategory{});
    EXPECT_EQ(category.type, u"expense"_qs);
    const Account account = decoded<Account>("{}");
    EXPECT_EQ(account.type, u"cash"_qs);
    EXPECT_EQ(account.balance, 0.0);
    const LedgerTransaction entry = decoded<LedgerTransaction>("{}");
    EXPECT_EQ(entry.type, u"expense"_qs);
    EXPECT_TRUE(entry.date.isEmpty());
    EXPECT_EQ(entry.amount, 0.0);
    const Budget budget = decoded<Budget>("{}");
    // Zero is no valid month, so a budget without a date stays recognisable as such.
    EXPECT_EQ(budget.year, 0);
    EXPECT_EQ(budget.month, 0);
    EXPECT_FALSE(budget.categoryId);
}

struct TypeCase {
    const char *json;
    QString type;
};

class EntryType : public ::testing::TestWithParam<TypeCase> {};

// Only absence, null or a mistyped value bring in the default; a present text stays, even empty.
TEST_P(EntryType, DefaultsOnlyWhenNotAText)
{
    EXPECT_EQ(decoded<LedgerTransaction>(GetParam().json).type, GetParam().type);
    // Both records have a `type` that defaults to "expense", so one table serves them both.
    EXPECT_EQ(decoded<FinanceCategory>(GetParam().json).type, GetParam().type);
}

// An unknown spelling such as "Income" is kept as it came, neither corrected nor replaced by the
// default.
INSTANTIATE_TEST_SUITE_P(LedgerRecords, EntryType,
                         ::testing::Values(TypeCase{R"({"type":null})", u"expense"_qs},
                                           TypeCase{R"({"type":1})", u"expense"_qs},
                                           TypeCase{R"({"type":""})", QString()},
                                           TypeCase{R"({"type":"income"})", u"income"_qs},
                                           TypeCase{R"({"type":"Income"})", u"Income"_qs}));

TEST(LedgerRecords, NumbersAreNotReadFromTextAndIntegersMustBeWhole)
{
    // Both values have the wrong kind, a text for a number and a number for a text, and neither is
    // converted.
    const LedgerTransaction entry = decoded<LedgerTransaction>(R"({"amount":"12","date":20261217})");
    EXPECT_EQ(entry.amount, 0.0);
    EXPECT_TRUE(entry.date.isEmpty());
    EXPECT_EQ(decoded<LedgerTransaction>(R"({"amount":12})").amount, 12.0);
    // An order with a fraction is dropped, not rounded, while 3.0 below is whole and reads as 3.
    EXPECT_EQ(decoded<FinanceCategory>(R"({"order":2.5})").order, std::nullopt);
    EXPECT_EQ(decoded<FinanceCategory>(R"({"order":3.0})").order, 3);
    // An order of 0 is a real position and must not be confused with having none.
    EXPECT_EQ(decoded<Account>(R"({"order":0})").order, 0);
    EXPECT_EQ(decoded<Account>(R"({"name":"新账户"})").order, std::nullopt);
    EXPECT_EQ(decoded<Budget>(R"({"year":2026,"month":12.0,"amount":1e3})").month, 12);
    EXPECT_EQ(decoded<Account>(R"({"balance":-0.1})").balance, -0.1);
}

TEST(LedgerRecords, OnlyExactlyIncomeIsIncome)
{
    LedgerTransaction entry;
    entry.amount = 25.5;
    entry.type = u"income"_qs;
    EXPECT_TRUE(entry.isIncome());
    EXPECT_EQ(entry.signedAmount(), 25.5);
    entry.type = u"Income"_qs;
    EXPECT_FALSE(entry.isIncome());
    // Whatever is not exactly "income" counts as money spent, so 25.5 becomes -25.5.
    EXPECT_EQ(entry.signedAmount(), -25.5);
}

TEST(LedgerRecords, EncodingLeavesAbsentOptionalsOutAndReadsBackEqual)
{
    LedgerTransaction entry;
    entry.date = u"2026-12-17"_qs;
    entry.amount = 0.1 + 0.2; // must come back bit for bit
    // The id is written although it is empty, and the type although it is the default; only absent
    // optionals are left out.
    EXPECT_EQ(encodedKeys(entry), (QList<QString>{u"id"_qs, u"date"_qs, u"amount"_qs, u"type"_qs}));
    EXPECT_EQ(roundTripped(entry), entry);

    // The second value is the category, absent at first, so its key must be missing from the list
    // below.
    Budget budget{u"b_1"_qs, std::nullopt, 1000, 2026, 12};
    EXPECT_EQ(encodedKeys(budget), (QList<QString>{u"id"_qs, u"amount"_qs, u"year"_qs, u"month"_qs}));
    budget.categoryId = u"c_1"_qs;
    EXPECT_EQ(roundTripped(budget), budget);

    const Account account{u"a_1"_qs, u"招商银行"_qs, u"bank"_qs, u"💳"_qs, u"#5A9B6E"_qs, 1234567.89, 2, u"t"_qs};
    EXPECT_EQ(roundTripped(account), account);
    const FinanceCategory category{u"c_1"_qs, u"餐饮"_qs, u"expense"_qs, std::nullopt, u"#F26949"_qs, 1, std::nullopt};
    EXPECT_EQ(roundTripped(category), category);
    const Account unordered{.id = u"a_2"_qs, .name = u"新账户"_qs};
    // Writing 0 for the missing order would move the account from the end of the list to the front
    // on the next read.
    EXPECT_FALSE(encodedKeys(unordered).contains(u"order"_qs));
    EXPECT_EQ(roundTripped(unordered), unordered);
}

// The position of an order is also the number in the id: {2, 0, 1} makes r0 with order 2, r1 with
// 0 and r2 with 1, which sorts to r1, r2, r0.
struct ListOrderCase {
    const char *name;
    QList<std::optional<qint64>> orders; // of the records "r0", "r1", ... in document order
    QStringList expected;
};

// GoogleTest finds this through the namespace of its argument, so it has to stay beside the
// struct; without it a failure would print the case as raw bytes.
void PrintTo(const ListOrderCase &c, std::ostream *out)
{
    *out << c.name;
}

class ListOrder : public ::testing::TestWithParam<ListOrderCase> {};

// Builds one record for each order, sorts them with the function for that record type and returns
// the ids, so that both types can be held against the same expectation.
template <typename Record> QStringList idsInOrder(const QList<std::optional<qint64>> &orders)
{
    QList<Record> records;
    for (qsizetype i = 0; i < orders.size(); ++i) {
        Record record;
        record.id = u"r"_qs + QString::number(i);
        record.order = orders.at(i);
        records.append(record);
    }
    const QList<Record> ordered = [&] {
        // The branch not taken is discarded when the template is instantiated, so neither sorting
        // function is ever given a list of the other type.
        if constexpr (std::is_same_v<Record, Account>)
            return accountsInOrder(records);
        else
            return categoriesInOrder(records);
    }();
    QStringList ids;
    for (const Record &record : ordered)
        ids.append(record.id);
    return ids;
}

TEST_P(ListOrder, AccountsAndCategoriesByOrderThenTheUnorderedInDocumentOrder)
{
    EXPECT_EQ(idsInOrder<Account>(GetParam().orders), GetParam().expected);
    EXPECT_EQ(idsInOrder<FinanceCategory>(GetParam().orders), GetParam().expected);
}

const std::optional<qint64> none;

// Equal orders keep their place in the document: {1, 0, 1} gives r1, r0, r2. Records without an
// order follow all the others, so {none, 1, none, 0} gives r3, r1, r0, r2. A negative order is an
// ordinary one and sorts before 0.
INSTANTIATE_TEST_SUITE_P(
    , ListOrder,
    ::testing::Values(ListOrderCase{"empty", {}, {}},
                      ListOrderCase{"byOrder", {2, 0, 1}, {u"r1"_qs, u"r2"_qs, u"r0"_qs}},
                      ListOrderCase{"equalOrdersKeepDocumentOrder", {1, 0, 1}, {u"r1"_qs, u"r0"_qs, u"r2"_qs}},
                      // A record made without an order (the server stores none) after three with one: last,
                      // not beside the one of order 0.
                      ListOrderCase{"madeAfterThree", {0, 1, 2, none}, {u"r0"_qs, u"r1"_qs, u"r2"_qs, u"r3"_qs}},
                      ListOrderCase{
                          "unorderedFirstInTheDocument", {none, 1, none, 0}, {u"r3"_qs, u"r1"_qs, u"r0"_qs, u"r2"_qs}},
                      ListOrderCase{"negativeOrders", {none, -1, 0}, {u"r1"_qs, u"r2"_qs, u"r0"_qs}},
                      ListOrderCase{"noneOrdered", {none, none}, {u"r0"_qs, u"r1"_qs}}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace
