/*
 * Tests the insurance policy list from the bottom up: the filter function, the option lists
 * offered for filtering, the content of a single card, and last the view model, where filters,
 * cards and the empty state meet. The filter cases and the view model test share one fixed set of
 * five policies, so a change to that set shifts the expected ids and row counts in both. Filters
 * and cards are table driven: a struct holds input and expectation, and one parameterised body
 * checks each row.
 */
#include "InsurancePolicyList.h"

#include <gmock/gmock.h>

using namespace lumora;
using ::testing::ElementsAre;

namespace {

// Sets just the four values that filtering works on. The remaining fields keep their defaults, and
// the card cases below rely on those defaults showing up as fallbacks.
InsurancePolicy policy(const QString &id, const QString &memberId, const QString &type, const QString &status)
{
    InsurancePolicy p;
    p.id = id;
    p.memberId = memberId;
    p.policyType = type;
    p.status = status;
    return p;
}

// Comparing ids in sequence checks which policies were kept and their order in one go, and a
// failure prints a short list.
QStringList ids(const QList<InsurancePolicy> &policies)
{
    QStringList list;
    for (const InsurancePolicy &p : policies)
        list.append(p.id);
    return list;
}

// Joins value and label with an equals sign, so an option whose value is empty starts with the
// sign, as in "=全部成员".
QStringList labels(const QList<InsuranceOption> &options)
{
    QStringList list;
    for (const InsuranceOption &option : options)
        list.append(option.value + u'=' + option.label);
    return list;
}

// p5 equals p1 except for the capital M in its member id, which is what exposes a comparison that
// ignores case.
const QList<InsurancePolicy> library{
    policy(u"p1"_qs, u"m1"_qs, u"medical"_qs, u"active"_qs),
    policy(u"p2"_qs, u"m2"_qs, u"critical_illness"_qs, u"expired"_qs),
    policy(u"p3"_qs, u"m1"_qs, u"pet"_qs, u"frozen"_qs), // a type and a status outside the tables
    policy(u"p4"_qs, u"m1"_qs, u"other"_qs, u"active"_qs),
    policy(u"p5"_qs, u"M1"_qs, u"medical"_qs, u"active"_qs),
};

struct FilterCase {
    const char *name;
    // Both nullopt and an empty string mean no member filter. Type and status have only the empty
    // string for that.
    std::optional<QString> member;
    QString type;
    QString status;
    QStringList kept;
};

class PolicyFilters : public ::testing::TestWithParam<FilterCase> {};

TEST_P(PolicyFilters, KeepTheRootsOrderAndCompareExactly)
{
    const FilterCase &c = GetParam();
    EXPECT_EQ(ids(filteredInsurancePolicies(library, c.member, c.type, c.status)), c.kept) << c.name;
}

// The filters combine with "and". In the last case m1 leaves p1, p3 and p4, medical leaves p1, and
// active keeps it. A member id found on no policy yields an empty list, not the full one.
// Filtering by other skips p3, even though a card labels its pet type 其他 too. Tests are named by
// index because gtest does not accept the spaces and punctuation of the case names.
INSTANTIATE_TEST_SUITE_P(
    Cases, PolicyFilters,
    ::testing::Values(
        FilterCase{"none", std::nullopt, {}, {}, {u"p1"_qs, u"p2"_qs, u"p3"_qs, u"p4"_qs, u"p5"_qs}},
        FilterCase{"empty member", QString(), {}, {}, {u"p1"_qs, u"p2"_qs, u"p3"_qs, u"p4"_qs, u"p5"_qs}},
        FilterCase{"member, no case folding", u"m1"_qs, {}, {}, {u"p1"_qs, u"p3"_qs, u"p4"_qs}},
        FilterCase{"a member no longer listed", u"m9"_qs, {}, {}, {}},
        FilterCase{"其他 is the stored other only", std::nullopt, u"other"_qs, {}, {u"p4"_qs}},
        FilterCase{
            "an unknown status matches no option", std::nullopt, {}, u"active"_qs, {u"p1"_qs, u"p4"_qs, u"p5"_qs}},
        FilterCase{"all three", u"m1"_qs, u"medical"_qs, u"active"_qs, {u"p1"_qs}}),
    [](const auto &info) { return std::to_string(info.index); });

// The first option of each list has an empty value, the same value the filter function takes as
// "no filter". ElementsAre also fixes the order and the number of options.
TEST(PolicyFilterOptions, AllFirstThenTheTablesInOrder)
{
    EXPECT_THAT(labels(insuranceMemberOptions({{.id = u"m1"_qs, .name = u"张伟"_qs}})),
                ElementsAre(u"=全部成员"_qs, u"m1=张伟"_qs));
    EXPECT_THAT(labels(insuranceTypeOptions()),
                ElementsAre(u"=全部险种"_qs, u"critical_illness=🛡️ 重疾险"_qs, u"medical=🏥 医疗险"_qs,
                            u"life=💀 寿险"_qs, u"annuity=🏦 年金险"_qs, u"savings=💰 储蓄险"_qs, u"accident=⚡ 意外险"_qs,
                            u"disability=♿ 失能险"_qs, u"other=· 其他"_qs));
    // No option carries frozen, so a policy with that status is listed only while no status is
    // chosen.
    EXPECT_THAT(labels(insuranceStatusOptions()),
                ElementsAre(u"=全部状态"_qs, u"active=有效"_qs, u"expired=已过期"_qs, u"lapsed=失效"_qs,
                            u"surrendered=已退保"_qs, u"claimed=已理赔"_qs));
}

// Each entry in cells is "label value tint" in display order. An empty frequency stands for a card
// without that chip.
struct CardCase {
    const char *name;
    InsurancePolicy policy;
    QString title;
    QString subtitle;
    QStringList cells;
    QString frequency;
};

class PolicyCards : public ::testing::TestWithParam<CardCase> {};

TEST_P(PolicyCards, ShowEachFieldOrItsFallback)
{
    const CardCase &c = GetParam();
    const InsurancePolicyCardContent card = InsurancePolicyCardContent::make(c.policy);
    EXPECT_EQ(card.title, c.title) << c.name;
    EXPECT_EQ(card.subtitle, c.subtitle) << c.name;
    QStringList cells;
    // Flattening a cell into one string lets a single comparison cover the order, wording and tint
    // of the whole row.
    for (const InsuranceMetaCell &cell : card.cells)
        cells.append(cell.label + u' ' + cell.value + u' ' + cell.tint);
    EXPECT_EQ(cells, c.cells) << c.name;
    EXPECT_EQ(card.frequencyText, c.frequency) << c.name;
}

// Gives every part of the card a real value, including amounts that show both number styles:
// 500000 becomes ¥50万, while 1234.5 becomes ¥1,234.5.
InsurancePolicy full()
{
    InsurancePolicy p = policy(u"p1"_qs, u"m1"_qs, u"medical"_qs, u"active"_qs);
    p.productName = u"华盛百万医疗险"_qs;
    p.policyNumber = u"A1"_qs;
    p.insurerNameZh = u"华盛保险"_qs;
    p.memberName = u"张伟"_qs;
    p.sumInsured = 500000;
    p.annualPremium = 1234.5;
    p.nextRenewalDate = u"2027-01-15"_qs;
    p.paymentFrequency = u"monthly"_qs;
    return p;
}

// The frequency is optional so that a case can pass either nullopt or an empty string. Both are
// expected to give an empty frequency text.
InsurancePolicy bare(const QString &type, const QString &status, std::optional<QString> frequency)
{
    InsurancePolicy p = policy(u"p"_qs, u"m"_qs, type, status);
    p.paymentFrequency = std::move(frequency);
    return p;
}

// Separates a missing product name from an empty one: nullopt makes the title fall back to A1,
// while an empty string is kept and leaves the title empty.
InsurancePolicy numbered(std::optional<QString> product)
{
    InsurancePolicy p = bare(u"life"_qs, u"lapsed"_qs, std::nullopt);
    p.productName = std::move(product);
    p.policyNumber = u"A1"_qs;
    return p;
}

// Unknown values are not all treated alike: the type pet falls back to the label and tint of
// other, but the status frozen and the frequency weekly appear as stored. The title takes the
// product name, then the policy number, then 未命名保单. In the subtitle a dash replaces a missing
// insurer or number, each on its own.
INSTANTIATE_TEST_SUITE_P(Cases, PolicyCards,
                         ::testing::Values(CardCase{"every field",
                                                    full(),
                                                    u"华盛百万医疗险"_qs,
                                                    u"华盛保险 · A1"_qs,
                                                    {u"险种 医疗险 #5A9B6E"_qs, u"被保人 张伟 text"_qs,
                                                     u"保额 ¥50万 text"_qs, u"年缴 ¥1,234.5 text"_qs,
                                                     u"续费日 2027-01-15 text"_qs, u"状态 有效 text"_qs},
                                                    u"月缴"_qs},
                                           CardCase{"nothing but unknown values",
                                                    bare(u"pet"_qs, u"frozen"_qs, u"weekly"_qs),
                                                    u"未命名保单"_qs,
                                                    u"- · -"_qs,
                                                    {u"险种 其他 #8E8E93"_qs, u"被保人 - text"_qs, u"保额 ¥— text"_qs,
                                                     u"年缴 ¥— text"_qs, u"续费日 - text"_qs, u"状态 frozen text"_qs},
                                                    u"weekly"_qs},
                                           CardCase{"an empty frequency has no chip",
                                                    bare(u"other"_qs, u"active"_qs, QString()),
                                                    u"未命名保单"_qs,
                                                    u"- · -"_qs,
                                                    {u"险种 其他 #8E8E93"_qs, u"被保人 - text"_qs, u"保额 ¥— text"_qs,
                                                     u"年缴 ¥— text"_qs, u"续费日 - text"_qs, u"状态 有效 text"_qs},
                                                    QString()},
                                           CardCase{"the number stands in for the product",
                                                    numbered(std::nullopt),
                                                    u"A1"_qs,
                                                    u"- · A1"_qs,
                                                    {u"险种 寿险 #7B96B5"_qs, u"被保人 - text"_qs, u"保额 ¥— text"_qs,
                                                     u"年缴 ¥— text"_qs, u"续费日 - text"_qs, u"状态 失效 text"_qs},
                                                    QString()},
                                           CardCase{"an empty product name counts as present",
                                                    numbered(QString()),
                                                    QString(),
                                                    u"- · A1"_qs,
                                                    {u"险种 寿险 #7B96B5"_qs, u"被保人 - text"_qs, u"保额 ¥— text"_qs,
                                                     u"年缴 ¥— text"_qs, u"续费日 - text"_qs, u"状态 失效 text"_qs},
                                                    QString()}),
                         [](const auto &info) { return std::to_string(info.index); });

// The library without a tab: its member filter is kept here.
TEST(PolicyListViewModel, FiltersClearAndTheEmptyCardIsJudgedAtTheTap)
{
    InsurancePolicyListViewModel vm;
    vm.update(library, {{.id = u"m1"_qs, .name = u"张伟"_qs}}, QString());
    EXPECT_FALSE(vm.hasFilter());
    EXPECT_EQ(vm.cards()->rowCount(), 5);
    // Member m1 leaves p1, p3 and p4, and the type medical then leaves p1 alone.
    vm.chooseMember(u"m1"_qs);
    vm.chooseType(u"medical"_qs);
    EXPECT_TRUE(vm.hasFilter());
    EXPECT_EQ(ids(vm.filtered()), QStringList{u"p1"_qs});
    EXPECT_EQ(vm.cardContents().value(0).policyId, u"p1"_qs);
    // The only expired policy is p2, which belongs to m2, so adding this status to the other two
    // filters leaves nothing. The library itself still has policies, hence the wording about
    // filters.
    vm.chooseStatus(u"expired"_qs);
    EXPECT_TRUE(vm.showsEmpty());
    EXPECT_EQ(vm.emptyTitle(), u"没有匹配的保单"_qs);
    EXPECT_EQ(vm.emptyMessage(), u"换个筛选条件试试"_qs);
    EXPECT_EQ(vm.emptyButton(), u"清除筛选"_qs);
    // With filters set, the button clears all of them at once, and the five rows return without
    // another update call.
    vm.emptyButtonTapped();
    EXPECT_FALSE(vm.hasFilter());
    EXPECT_EQ(vm.memberBinding(), QString());
    EXPECT_EQ(vm.cards()->rowCount(), 5);

    // The type filter survives the update to an empty library. The texts still switch to the "no
    // policies yet" version, so an empty library takes precedence over a filter that is set.
    vm.chooseType(u"medical"_qs);
    vm.update({}, {}, std::nullopt);
    EXPECT_EQ(vm.emptyTitle(), u"还没有保单"_qs);
    EXPECT_EQ(vm.emptyMessage(), u"把家人的保单录入进来，就能看到缺口和续费提醒"_qs);
    EXPECT_EQ(vm.emptyButton(), u"+ 添加第一张保单"_qs);
    vm.emptyButtonTapped();
    EXPECT_EQ(vm.typeFilter(), u"medical"_qs); // adding changes no filter
}

} // namespace
