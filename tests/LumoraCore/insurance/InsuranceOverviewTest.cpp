/*
 * Decodes the insurance overview from JSON with snake_case keys and checks how far a malformed
 * value spreads. The fixtures hold one good summary, one good member card and one good alert, and
 * document() joins them with a constant advice text. The parameterised cases damage one of the
 * three at a time and expect only that part to become empty. The remaining tests cover a complete
 * document, an empty object, parts of the wrong JSON type and a root that is not an object.
 */
#include "insurance/InsuranceOverview.h"

#include "support/RecordTesting.h"

#include <gtest/gtest.h>

using namespace lumora;
using lumora::testing::decoded;

namespace {

InsuranceOverview overview(const QByteArray &json)
{
    return decoded<InsuranceOverview>(json.constData(), DecoderStyle::SnakeCase);
}

// The totals agree with the entries: 2 + 1 policies and 1000000 + 500000 insured. One label is a
// text and the other null, which covers both permitted forms.
const QByteArray goodSummary =
    R"({"total_members":2,"total_policies":3,"active_policies":2,"total_annual_premium":12000.5,"total_sum_insured":1500000,)"
    R"("by_type":{"critical_illness":{"count":2,"total_sum_insured":1000000,"label":"重疾险"},"medical":{"count":1,"total_sum_insured":500000,"label":null}}})";
// Leaves out the member's relation, the policy's currency and the label of "life", so that the
// defaults of the nested records are exercised along with a valid card.
const QByteArray goodCard =
    R"({"member":{"id":"m_1","name":"爸爸"},"policies":[{"id":"pol_1"}],)"
    R"("coverage":{"critical_illness":{"total":1000000,"has_gap":false,"label":"重疾险"},"life":{"total":0,"has_gap":true}},"policy_count":1})";
const QByteArray goodAlert = R"({"type":"renewal","title":"续费提醒"})";

// The advice text is the same in every document, so a test can check that it outlives damage to
// any other part. The arguments are inserted as raw JSON and must be complete values.
QByteArray document(const QByteArray &summary, const QByteArray &card, const QByteArray &alert)
{
    return "{\"summary\":" + summary + ",\"members\":[" + card + "],\"alerts\":[" + alert + "],\"ai_advice\":\"建议\"}";
}

TEST(InsuranceOverview, AWellFormedOverviewIsReadWhole)
{
    const InsuranceOverview o = overview(document(goodSummary, goodCard, goodAlert));
    EXPECT_EQ(o.summary.totalMembers, 2);
    EXPECT_EQ(o.summary.totalAnnualPremium, 12000.5);
    ASSERT_EQ(o.summary.byType.keys(), (QList<QString>{u"critical_illness"_qs, u"medical"_qs}));
    EXPECT_EQ(o.summary.byType[u"critical_illness"_qs].totalSumInsured, 1000000.0);
    // A null label is read as absent and does not count as malformed.
    EXPECT_FALSE(o.summary.byType[u"medical"_qs].label);
    ASSERT_EQ(o.members.size(), 1);
    EXPECT_EQ(o.members[0].member.name, u"爸爸"_qs);
    // The relation and, below, the currency are missing from the fixture: nested members and
    // policies fill in defaults where the card itself insists on its keys.
    EXPECT_EQ(o.members[0].member.relation, u"other"_qs);
    ASSERT_EQ(o.members[0].policies.size(), 1);
    EXPECT_EQ(o.members[0].policies[0].currency, u"CNY"_qs);
    EXPECT_TRUE(o.members[0].coverage[u"life"_qs].hasGap);
    EXPECT_EQ(o.members[0].policyCount, 1);
    ASSERT_EQ(o.alerts.size(), 1);
    EXPECT_EQ(o.alerts[0].title, u"续费提醒"_qs);
    EXPECT_FALSE(o.alerts[0].level);
    EXPECT_EQ(o.aiAdvice, u"建议"_qs);

    // Encodes and reads back with the default decoder style, not SnakeCase, so the encoder's own
    // spelling of the keys has to be readable that way. The encoded bytes are a temporary that
    // lives until the end of this statement, long enough for the pointer passed to the decoder.
    const InsuranceOverview again = decoded<InsuranceOverview>(encodeJson(o).constData());
    EXPECT_EQ(again.summary.byType.size(), 2);
    EXPECT_EQ(again.members.size(), 1);
    EXPECT_EQ(again.alerts.size(), 1);
}

struct PartCase {
    QByteArray summary;
    QByteArray card;
    QByteArray alert;
    // Whether the part survives; false means it is expected to hold its empty value.
    bool summaryKept;
    bool membersKept;
    bool alertsKept;
};

class OverviewParts : public ::testing::TestWithParam<PartCase> {};

// Each part is strict and fails alone: the other two are still read.
TEST_P(OverviewParts, AMalformedPartIsReplacedByItsEmptyValue)
{
    const PartCase &c = GetParam();
    const InsuranceOverview o = overview(document(c.summary, c.card, c.alert));
    // The good summary has 3 policies and a non-empty type map, so 0 and an empty map can only
    // come from the replacement value.
    EXPECT_EQ(o.summary.totalPolicies, c.summaryKept ? 3 : 0);
    EXPECT_EQ(o.summary.byType.isEmpty(), !c.summaryKept);
    EXPECT_EQ(o.members.size(), c.membersKept ? 1 : 0);
    EXPECT_EQ(o.alerts.size(), c.alertsKept ? 1 : 0);
    EXPECT_EQ(o.aiAdvice, u"建议"_qs);
}

// Takes the JSON by value, which leaves the shared fixtures unchanged. When the search text does
// not occur the result equals the fixture, and a case that expects the part to be dropped then
// fails instead of passing by accident.
QByteArray replaced(QByteArray json, const char *from, const char *to)
{
    return json.replace(from, to);
}

INSTANTIATE_TEST_SUITE_P(
    InsuranceOverview, OverviewParts,
    ::testing::Values(
        PartCase{goodSummary, goodCard, goodAlert, true, true, true},
        PartCase{replaced(goodSummary, "\"by_type\"", "\"types\""), goodCard, goodAlert, false, true, true},
        PartCase{replaced(goodSummary, "\"label\":\"重疾险\"", "\"label\":5"), goodCard, goodAlert, false, true, true},
        PartCase{replaced(goodSummary, "\"total_policies\":3", "\"total_policies\":3.5"), goodCard, goodAlert, false,
                 true, true},
        PartCase{replaced(goodSummary, "\"total_members\":2", "\"total_members\":null"), goodCard, goodAlert, false,
                 true, true},
        PartCase{goodSummary, replaced(goodCard, ",\"policy_count\":1", ""), goodAlert, true, false, true},
        PartCase{goodSummary, replaced(goodCard, "\"has_gap\":true", "\"has_gap\":1"), goodAlert, true, false, true},
        PartCase{goodSummary, replaced(goodCard, "[{\"id\":\"pol_1\"}]", "[\"pol_1\"]"), goodAlert, true, false, true},
        PartCase{goodSummary, replaced(goodCard, "{\"id\":\"m_1\",\"name\":\"爸爸\"}", "\"m_1\""), goodAlert, true,
                 false, true},
        PartCase{goodSummary, goodCard, R"({"type":"renewal","title":null})", true, true, false},
        PartCase{goodSummary, goodCard, R"({"type":"renewal","title":"x","level":2})", true, true, false},
        PartCase{goodSummary, goodCard, R"({"type":"gap","title":"x","level":null,"policy_id":"p","member_id":"m"})",
                 true, true, true}));

TEST(InsuranceOverview, MissingOrMistypedPartsGiveEmptyValues)
{
    const InsuranceOverview empty = overview("{}");
    EXPECT_EQ(empty.summary.totalMembers, 0);
    EXPECT_EQ(empty.summary.totalSumInsured, 0.0);
    EXPECT_TRUE(empty.summary.byType.isEmpty());
    EXPECT_TRUE(empty.members.isEmpty());
    EXPECT_TRUE(empty.alerts.isEmpty());
    EXPECT_FALSE(empty.aiAdvice);

    // Each part has the wrong JSON type here, an object for a list or an array for an object, and
    // each still falls back on its own without failing the overview.
    const InsuranceOverview odd = overview(R"({"members":{"m_1":{}},"alerts":"none","ai_advice":5,"summary":[]})");
    EXPECT_TRUE(odd.members.isEmpty());
    EXPECT_TRUE(odd.alerts.isEmpty());
    EXPECT_FALSE(odd.aiAdvice);
    // Only the root is decisive: when it is not an object there is no overview at all, not an
    // empty one.
    EXPECT_FALSE(decodeRecord<InsuranceOverview>("[]", DecoderStyle::SnakeCase));
}

} // namespace
