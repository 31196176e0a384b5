/*
 * Checks the tables that turn stored insurance codes into what the user sees: policy types with
 * label, icon and colour, and the plainer value and label pairs for relations, policy statuses and
 * payment frequencies. Two kinds of fallback are held apart. A policy type that is not in its
 * table gets the complete "other" row, while an unknown code in a pair table is shown as it is.
 * The order of every table is compared too, so moving a row fails here even when no lookup
 * changes.
 */
#include "insurance/InsuranceLabels.h"

#include <gtest/gtest.h>

using namespace lumora;

namespace {

TEST(InsuranceLabels, PolicyTypesInPickerOrderWithTheirLooks)
{
    const QList<PolicyTypeMeta> &rows = PolicyTypeMeta::all();
    // Stops the test on a wrong size, because the checks below index into the rows.
    ASSERT_EQ(rows.size(), 8);
    const QList<PolicyTypeMeta> expected = {
        {u"critical_illness"_qs, u"重疾险"_qs, QString::fromUcs4(U"\U0001F6E1\uFE0F"), u"#F26949"_qs},
        {u"medical"_qs, u"医疗险"_qs, QString::fromUcs4(U"\U0001F3E5"), u"#5A9B6E"_qs},
        {u"life"_qs, u"寿险"_qs, QString::fromUcs4(U"\U0001F480"), u"#7B96B5"_qs},
        {u"annuity"_qs, u"年金险"_qs, QString::fromUcs4(U"\U0001F3E6"), u"#CBBFD9"_qs},
        {u"savings"_qs, u"储蓄险"_qs, QString::fromUcs4(U"\U0001F4B0"), u"#E89B3F"_qs},
        {u"accident"_qs, u"意外险"_qs, QString::fromUcs4(U"\u26A1"), u"#ECC2AC"_qs},
        {u"disability"_qs, u"失能险"_qs, QString::fromUcs4(U"\u267F"), u"#B66B5F"_qs},
        {u"other"_qs, u"其他"_qs, QString::fromUcs4(U"\u00B7"), u"#8E8E93"_qs},
    };
    EXPECT_EQ(rows, expected);
    // Counts code points, not UTF-16 units. The first icon is U+1F6E1 followed by the variation
    // selector U+FE0F, so it has two. The hospital U+1F3E5 takes two UTF-16 units in a QString but
    // counts as one here.
    EXPECT_EQ(rows[0].icon.toUcs4().size(), 2);
    for (qsizetype i = 1; i < rows.size(); ++i)
        EXPECT_EQ(rows[i].icon.toUcs4().size(), 1) << i;
}

TEST(InsuranceLabels, PolicyTypeLookupFallsBackToOther)
{
    EXPECT_EQ(PolicyTypeMeta::meta(u"critical_illness"_qs), PolicyTypeMeta::all().front());
    EXPECT_EQ(PolicyTypeMeta::meta(u"disability"_qs).label, u"失能险"_qs);
    // The lookup matches the exact text: absent, null, wrongly capitalised, unknown and
    // space-prefixed values all end at the same row. "Medical" and " medical" show that neither
    // case nor surrounding space is forgiven.
    for (const std::optional<QString> &value :
         {std::optional<QString>(), std::optional<QString>(QString()), std::optional<QString>(u"Medical"_qs),
          std::optional<QString>(u"pet"_qs), std::optional<QString>(u" medical"_qs)}) {
        const PolicyTypeMeta &row = PolicyTypeMeta::meta(value);
        EXPECT_EQ(row.value, u"other"_qs);
        EXPECT_EQ(row.label, u"其他"_qs);
        EXPECT_EQ(row.icon, u"\u00B7"_qs);
        EXPECT_EQ(row.color, u"#8E8E93"_qs);
    }
}

struct LabelCase {
    // A plain function pointer lets one test body serve the label functions of three unrelated
    // types, so each of them has to stay convertible to this signature.
    QString (*label)(const std::optional<QString> &);
    std::optional<QString> value;
    // Not optional, since a label function returns some text even for an absent value.
    QString text;
};

class LabelLookup : public ::testing::TestWithParam<LabelCase> {};

TEST_P(LabelLookup, ShowsTheChineseLabelOrTheValueItself)
{
    EXPECT_EQ(GetParam().label(GetParam().value), GetParam().text);
}

// The three tables differ only for absent input: payment frequency gives "-" for both nullopt and
// an empty string, relation gives an empty string for nullopt, and status gives one for both.
// Unknown codes such as "quarterly" come back unchanged. QString() compares equal to any empty
// string, so these cases don't tell a null result from an empty one.
INSTANTIATE_TEST_SUITE_P(InsuranceLabels, LabelLookup,
                         ::testing::Values(LabelCase{RelationMeta::label, u"self"_qs, u"本人"_qs},
                                           LabelCase{RelationMeta::label, u"spouse"_qs, u"配偶"_qs},
                                           LabelCase{RelationMeta::label, u"child"_qs, u"孩子"_qs},
                                           LabelCase{RelationMeta::label, u"parent"_qs, u"父母"_qs},
                                           LabelCase{RelationMeta::label, u"other"_qs, u"其他"_qs},
                                           LabelCase{RelationMeta::label, std::nullopt, QString()},
                                           LabelCase{RelationMeta::label, u"grandparent"_qs, u"grandparent"_qs},
                                           LabelCase{PolicyStatusMeta::label, u"active"_qs, u"有效"_qs},
                                           LabelCase{PolicyStatusMeta::label, u"expired"_qs, u"已过期"_qs},
                                           LabelCase{PolicyStatusMeta::label, u"lapsed"_qs, u"失效"_qs},
                                           LabelCase{PolicyStatusMeta::label, u"surrendered"_qs, u"已退保"_qs},
                                           LabelCase{PolicyStatusMeta::label, u"claimed"_qs, u"已理赔"_qs},
                                           LabelCase{PolicyStatusMeta::label, QString(), QString()},
                                           LabelCase{PolicyStatusMeta::label, std::nullopt, QString()},
                                           LabelCase{PaymentFrequencyMeta::label, u"yearly"_qs, u"年缴"_qs},
                                           LabelCase{PaymentFrequencyMeta::label, u"monthly"_qs, u"月缴"_qs},
                                           LabelCase{PaymentFrequencyMeta::label, u"single"_qs, u"趸缴"_qs},
                                           LabelCase{PaymentFrequencyMeta::label, std::nullopt, u"-"_qs},
                                           LabelCase{PaymentFrequencyMeta::label, QString(), u"-"_qs},
                                           LabelCase{PaymentFrequencyMeta::label, u"quarterly"_qs, u"quarterly"_qs}));

TEST(InsuranceLabels, PairTablesInPickerOrder)
{
    // Reduces a table to its codes, so that the comparison is about order and completeness alone;
    // the texts are compared in the parameterised cases above.
    const auto values = [](const QList<InsuranceLabel> &table) {
        QList<QString> result;
        for (const InsuranceLabel &l : table)
            result.push_back(l.value);
        return result;
    };
    EXPECT_EQ(values(RelationMeta::all()),
              (QList<QString>{u"self"_qs, u"spouse"_qs, u"child"_qs, u"parent"_qs, u"other"_qs}));
    EXPECT_EQ(values(PolicyStatusMeta::all()),
              (QList<QString>{u"active"_qs, u"expired"_qs, u"lapsed"_qs, u"surrendered"_qs, u"claimed"_qs}));
    EXPECT_EQ(values(PaymentFrequencyMeta::all()), (QList<QString>{u"yearly"_qs, u"monthly"_qs, u"single"_qs}));
}

} // namespace
