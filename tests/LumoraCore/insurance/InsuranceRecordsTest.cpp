/*
 * Checks how members, insurers and policies are read from JSON and written back, and how
 * AnyCodable carries values of no fixed shape. The snake() helper decodes with the snake_case
 * style; the round trips then encode a record and expect an equal one back. Single fields are
 * lenient, falling back to a default or to absence when the type is wrong, whereas a list fails as
 * a whole if one element is not an object. The AnyCodable tests pin its kinds, its rendering, and
 * the equality and hash that agree with that rendering.
 */
#include "insurance/InsuranceRecords.h"

#include "support/RecordTesting.h"

#include <gtest/gtest.h>

using namespace lumora;
using lumora::testing::decoded;
using lumora::testing::encodedKeys;
using lumora::testing::roundTripped;

namespace {

// T appears only in the return type and cannot be deduced, so callers name the record.
template <typename T> T snake(const char *json)
{
    return decoded<T>(json, DecoderStyle::SnakeCase);
}

struct RelationCase {
    const char *json;
    QString relation;
    QString name;
};

class MemberRelation : public ::testing::TestWithParam<RelationCase> {};

TEST_P(MemberRelation, DefaultsToOtherOnlyWhenNotAText)
{
    const InsuranceMember member = snake<InsuranceMember>(GetParam().json);
    EXPECT_EQ(member.relation, GetParam().relation);
    EXPECT_EQ(member.name, GetParam().name);
}

// Only a missing, null or non-text relation becomes "other". An empty text is a text and stays
// empty, which the fourth case keeps apart from the default. A name of the wrong type simply ends
// up empty.
INSTANTIATE_TEST_SUITE_P(InsuranceRecords, MemberRelation,
                         ::testing::Values(RelationCase{R"({})", u"other"_qs, QString()},
                                           RelationCase{R"({"relation":null,"name":null})", u"other"_qs, QString()},
                                           RelationCase{R"({"relation":3,"name":3})", u"other"_qs, QString()},
                                           RelationCase{R"({"relation":"","name":"妈妈"})", QString(), u"妈妈"_qs},
                                           RelationCase{R"({"relation":"spouse"})", u"spouse"_qs, QString()}));

TEST(InsuranceRecords, BirthDateArrivesInEitherSpellingAndTheCamelCaseOneWins)
{
    EXPECT_EQ(snake<InsuranceMember>(R"({"birth_date":"1990-01-02"})").birthDate, u"1990-01-02"_qs);
    EXPECT_EQ(snake<InsuranceMember>(R"({"birthDate":"1990-01-02"})").birthDate, u"1990-01-02"_qs);
    // The same two keys are given in both orders, here and in the next check, so the result
    // depends on the spelling and not on which key comes last in the object.
    EXPECT_EQ(snake<InsuranceMember>(R"({"birthDate":"1990-01-02","birth_date":"2000-01-01"})").birthDate,
              u"1990-01-02"_qs);
    EXPECT_EQ(snake<InsuranceMember>(R"({"birth_date":"2000-01-01","birthDate":"1990-01-02"})").birthDate,
              u"1990-01-02"_qs);
    EXPECT_EQ(snake<InsuranceMember>(R"({"relation_label":"本人"})").relationLabel, u"本人"_qs);
    EXPECT_EQ(snake<Insurer>(R"({"name_zh":"平安","logo_url":"https://x/y.png"})").logoUrl, u"https://x/y.png"_qs);
}

TEST(InsuranceRecords, AnEmptyPolicyTakesTheDefaultsAndWritesOnlyTheRequiredKeys)
{
    const InsurancePolicy policy = snake<InsurancePolicy>("{}");
    // The defaults seen when decoding must equal the member initialisers of a fresh policy; the
    // checks below spell out the ones that are not empty.
    EXPECT_EQ(policy, InsurancePolicy{});
    EXPECT_EQ(policy.policyType, u"other"_qs);
    EXPECT_EQ(policy.currency, u"CNY"_qs);
    EXPECT_EQ(policy.status, u"active"_qs);
    EXPECT_EQ(policy.source, u"manual"_qs);
    EXPECT_FALSE(policy.coverageDetailsParsed);
    // Absent optional fields are left out instead of being written as null, and the keys are
    // written in camelCase although the input style was snake_case.
    EXPECT_EQ(encodedKeys(policy),
              (QList<QString>{u"id"_qs, u"memberId"_qs, u"policyType"_qs, u"currency"_qs, u"status"_qs, u"source"_qs}));
}

TEST(InsuranceRecords, PolicyNumbersKeepTheirKinds)
{
    // Mixes numbers and numeric texts on purpose. "10" and "8000" are not parsed as numbers: those
    // two fields become absent while the rest of the policy is still read.
    const InsurancePolicy policy = snake<InsurancePolicy>(
        R"({"id":"pol_1","member_id":"m_1","payment_period_years":"10","policy_duration_years":30,)"
        R"("sum_insured":500000,"annual_premium":"8000","total_premium":80000.5,"beneficiary_parsed":["张三","李四"],)"
        R"("ai_risk_flags_parsed":["等待期"],"member_name":"爸爸","type_label":"重疾险"})");
    EXPECT_EQ(policy.memberId, u"m_1"_qs);
    EXPECT_FALSE(policy.paymentPeriodYears);
    EXPECT_EQ(policy.policyDurationYears, 30);
    EXPECT_EQ(policy.sumInsured, 500000.0);
    EXPECT_FALSE(policy.annualPremium);
    EXPECT_EQ(policy.totalPremium, 80000.5);
    EXPECT_EQ(policy.beneficiaryParsed, (QList<QString>{u"张三"_qs, u"李四"_qs}));
    EXPECT_EQ(policy.aiRiskFlagsParsed, QList<QString>{u"等待期"_qs});
    EXPECT_EQ(policy.memberName, u"爸爸"_qs);
    EXPECT_EQ(policy.typeLabel, u"重疾险"_qs);
    EXPECT_EQ(roundTripped(policy), policy);
}

TEST(InsuranceRecords, CoverageDetailsKeepTheServersKeysAndKinds)
{
    // The nested keys belong to the data, not to the record, so the snake_case style must not
    // rename them: "sum_insured" stays as it is.
    const InsurancePolicy policy = snake<InsurancePolicy>(
        R"({"coverage_details_parsed":{"critical_illness":{"sum_insured":300000,"rate":0.5},"items":[{"name":"住院"},null]}})");
    ASSERT_TRUE(policy.coverageDetailsParsed);
    const auto &details = *policy.coverageDetailsParsed;
    ASSERT_EQ(details.keys(), (QList<QString>{u"critical_illness"_qs, u"items"_qs}));
    // Holds the value in a local because the reference taken from it below points into this
    // object; taking it from the temporary returned by value() would leave it dangling.
    const AnyCodable illness = details.value(u"critical_illness"_qs);
    const auto &inner = std::get<AnyCodable::Map>(illness.value);
    // Keys come back sorted, not in document order: "sum_insured" precedes "rate" in the JSON.
    EXPECT_EQ(inner.keys(), (QList<QString>{u"rate"_qs, u"sum_insured"_qs}));
    // std::get throws when another alternative is held, so this also proves the kind. Comparing
    // two AnyCodable values would not, since they are equal whenever they render alike.
    EXPECT_EQ(std::get<qint64>(inner[u"sum_insured"_qs].value), 300000);
    EXPECT_EQ(std::get<double>(inner[u"rate"_qs].value), 0.5);
    const AnyCodable itemsValue = details.value(u"items"_qs);
    const auto &items = std::get<AnyCodable::List>(itemsValue.value);
    ASSERT_EQ(items.size(), 2);
    // A null inside a list keeps its place as an element of its own.
    EXPECT_TRUE(std::holds_alternative<std::nullptr_t>(items[1].value));
    EXPECT_EQ(roundTripped(policy, DecoderStyle::SnakeCase), policy);
}

TEST(InsuranceRecords, AListWithOneNonObjectFailsWhole)
{
    const std::optional<JsonDocument> document = JsonDocument::parse(R"([{"id":"m_1"},"m_2"])");
    // The text is valid JSON, so the failure below comes from decoding the string element and not
    // from parsing.
    ASSERT_TRUE(document);
    EXPECT_FALSE(JsonCodec<QList<InsuranceMember>>::decode(document->root(), DecoderStyle::SnakeCase));
}

struct AnyCase {
    const char *json;
    int kind; // index of the held alternative
    // Rendering also decides equality, so a change to its format changes which values count as
    // equal.
    QString rendering;
};

class AnyCodableDecoding : public ::testing::TestWithParam<AnyCase> {};

TEST_P(AnyCodableDecoding, KeepsTheKindAndRendersIt)
{
    const std::optional<JsonDocument> document = JsonDocument::parse(QByteArrayView(GetParam().json));
    ASSERT_TRUE(document);
    const std::optional<AnyCodable> value = AnyCodable::fromJson(document->root(), DecoderStyle::SnakeCase);
    ASSERT_TRUE(value);
    EXPECT_EQ(int(value->value.index()), GetParam().kind);
    EXPECT_EQ(value->rendering(), GetParam().rendering);
}

// The kind follows the numeric value, not the spelling: 2.0 is whole and becomes an integer
// rendered "2", while 1e300 is beyond 64 bits and stays a double. Container items are prefixed
// with their length, so [1,"a"] gives "1:1" and then "1:a", joined to [1:11:a]. In the object the
// key "b_c" has length 3, giving 3:b_c followed by 1:1, and it keeps its underscore.
INSTANTIATE_TEST_SUITE_P(InsuranceRecords, AnyCodableDecoding,
                         ::testing::Values(AnyCase{"null", 0, u"<null>"_qs}, AnyCase{"true", 1, u"true"_qs},
                                           AnyCase{"1", 2, u"1"_qs}, AnyCase{"2.0", 2, u"2"_qs},
                                           AnyCase{"-7", 2, u"-7"_qs}, AnyCase{"1.5", 3, u"1.5"_qs},
                                           AnyCase{"1e300", 3, u"1e+300"_qs}, AnyCase{"\"1\"", 4, u"1"_qs},
                                           AnyCase{"[1,\"a\"]", 5, u"[1:11:a]"_qs},
                                           AnyCase{"{\"b_c\":1}", 6, u"{3:b_c1:1}"_qs}));

TEST(InsuranceRecords, AnyCodableComparesByRendering)
{
    const AnyCodable one(qint64(1));
    const AnyCodable oneText(u"1"_qs);
    EXPECT_EQ(one, oneText);
    // Equal values need equal hashes, so the hash has to follow the rendering as well and not the
    // held alternative.
    EXPECT_EQ(qHash(one), qHash(oneText));
    EXPECT_EQ(AnyCodable(true), AnyCodable(u"true"_qs));
    // A double built in code keeps its kind and renders "2.0", unlike the JSON text 2.0, which
    // decodes to an integer. The two therefore differ although the numbers are equal.
    EXPECT_NE(AnyCodable(qint64(2)), AnyCodable(2.0));
    EXPECT_EQ(AnyCodable(2.0).rendering(), u"2.0"_qs);
    EXPECT_EQ(AnyCodable(), AnyCodable(u"<null>"_qs));
    // Different contents never render alike.
    EXPECT_NE(AnyCodable(AnyCodable::List{AnyCodable(u"a,b"_qs)}),
              AnyCodable(AnyCodable::List{AnyCodable(u"a"_qs), AnyCodable(u"b"_qs)}));
    // Equality by rendering reaches into containers: both lists render as [1:1].
    EXPECT_EQ(AnyCodable(AnyCodable::List{AnyCodable(qint64(1))}), AnyCodable(AnyCodable::List{AnyCodable(u"1"_qs)}));
}

} // namespace
