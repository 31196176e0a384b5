/*
 * Checks how an insurance overview decoded from snake_case JSON becomes the figures, alert rows,
 * type rows and member cards that the tab shows. Small builders put the JSON text together from
 * fragments, and the decoded result goes into update() along with the tab's own member list. The
 * two inputs are independent, so several tests let them disagree. After each update the getters
 * are read back, and one test also watches the signals of the item model behind the cards.
 */
#include "InsuranceOverviewContent.h"

#include "DesignSystem/Symbols.h"
#include "InsuranceSection.h"
#include "insurance/InsuranceLabels.h"
#include "insurance/InsuranceMaterial.h"
#include "support/RecordTesting.h"

#include <QSignalSpy>

#include <gmock/gmock.h>

using namespace lumora;
using lumora::testing::decoded;
using ::testing::ElementsAre;

namespace {

InsuranceOverview overview(const QByteArray &json)
{
    return decoded<InsuranceOverview>(json.constData(), DecoderStyle::SnakeCase);
}

// The totals are fixed so that tests can expect known figures: 3 policies, 15000 as ¥1.5万 and
// 500000 as ¥50万. byType has to be a complete JSON object, since it is pasted in unquoted before
// the closing brace.
QByteArray summary(const QByteArray &byType = "{}")
{
    return R"({"total_members":2,"total_policies":3,"active_policies":2,"total_annual_premium":15000,)"
           R"("total_sum_insured":500000,"by_type":)" +
           byType + "}";
}

// id and relation are bare text, while coverage is raw JSON. more lands inside the member object
// right after the relation's closing quote, so it must start with its own comma, as in
// ,"birth_date":"1986-04-12". The name is 成员 plus the id, so m1 becomes 成员m1.
QByteArray card(const QByteArray &id, const QByteArray &relation, const QByteArray &coverage,
                const QByteArray &more = {})
{
    return R"({"member":{"id":")" + id + R"(","name":"成员)" + id + R"(","relation":")" + relation + "\"" + more +
           R"(},"policies":[],"coverage":)" + coverage + R"(,"policy_count":2})";
}

// Every argument is raw JSON. A missing advice is therefore the word null, and an empty advice has
// to be passed as two quote characters.
QByteArray document(const QList<QByteArray> &cards, const QByteArray &alerts = "[]", const QByteArray &advice = "null",
                    const QByteArray &byType = "{}")
{
    QByteArray joined;
    // joined is empty just for the first card, so a comma goes before every later one. No cards at
    // all gives "members":[].
    for (const QByteArray &c : cards)
        joined += (joined.isEmpty() ? "" : ",") + c;
    return "{\"summary\":" + summary(byType) + ",\"members\":[" + joined + "],\"alerts\":" + alerts +
           ",\"ai_advice\":" + advice + "}";
}

// Stands for the tab's own list. The cards take their names from the overview document, so 张伟 does
// not show up on a card for m1.
const QList<InsuranceMember> someMembers{InsuranceMember{.id = u"m1"_qs, .name = u"张伟"_qs}};

// A function that returns a value cannot use ASSERT, which returns nothing, so the size is checked
// with EXPECT. value(0) then gives a default card when the list is empty instead of reading past
// its end.
InsuranceMemberCardContent onlyCard(const QByteArray &cardJson)
{
    InsuranceOverviewContent content;
    content.update(overview(document({cardJson})), someMembers);
    const QList<InsuranceMemberCardContent> cards = content.memberCardContents();
    EXPECT_EQ(cards.size(), 1);
    return cards.value(0);
}

QStringList cellTexts(const InsuranceMemberCardContent &card)
{
    QStringList texts;
    for (const InsuranceCoverageCell &cell : card.cells)
        texts.append(cell.text);
    return texts;
}

TEST(InsuranceOverviewContent, WithoutAnOverviewTheFiguresAreZeroAndTheCardsHidden)
{
    InsuranceOverviewContent content;
    // Members without an overview: the tiles stay, with zero figures, and the no-coverage notice
    // shows because there is somebody to show it for.
    content.update(std::nullopt, someMembers);
    EXPECT_EQ(content.tiles(), (QList<InsuranceOverviewTile>{{u"总保单数"_qs, u"0"_qs, u"#F26949"_qs, u"张"_qs},
                                                             {u"总年保费"_qs, u"¥0"_qs, u"#E89B3F"_qs, QString()},
                                                             {u"总保额"_qs, u"¥0"_qs, u"income"_qs, QString()},
                                                             {u"30 天续费"_qs, u"0"_qs, u"#7B96B5"_qs, u"张 ✓"_qs}}));
    EXPECT_FALSE(content.showsTypeCard());
    EXPECT_FALSE(content.showsAdviceCard());
    EXPECT_TRUE(content.hasMembers());
    EXPECT_TRUE(content.showsNoCoverage());
    EXPECT_EQ(content.memberCards()->rowCount(), 0);

    // With no members either, the notice goes too. It needs a member in the tab's list and no
    // card.
    content.update(std::nullopt, {});
    EXPECT_FALSE(content.hasMembers());
    EXPECT_FALSE(content.showsNoCoverage());
}

TEST(InsuranceOverviewContent, TheTabsEmptyMemberListHidesTheOverviewsCards)
{
    InsuranceOverviewContent content;
    // The overview has a card for m1 but the tab's list is empty, and the tab's list decides: the
    // card does not become a row.
    content.update(overview(document({card("m1", "self", "{}")})), {});
    EXPECT_FALSE(content.hasMembers());
    EXPECT_FALSE(content.showsNoCoverage());
    EXPECT_EQ(content.memberCards()->rowCount(), 0);

    // The opposite disagreement, a member in the tab's list and no card in the overview, counts as
    // no coverage.
    content.update(overview(document({})), someMembers);
    EXPECT_TRUE(content.showsNoCoverage());
}

TEST(InsuranceOverviewContent, OnlyRenewalAlertsCountAndEachAlertHasItsIcon)
{
    InsuranceOverviewContent content;
    // Four alerts, of which two have the exact type renewal. The match is case-sensitive, so
    // Renewal is not counted and gets the same warning icon as gap.
    content.update(overview(document({},
                                     R"([{"type":"renewal","title":"续费 1","policy_id":"p1"},)"
                                     R"({"type":"renewal","title":"续费 2","policy_id":"p2"},)"
                                     R"({"type":"gap","title":"缺口"},{"type":"Renewal","title":"大写"}])",
                                     "\"\"")),
                   someMembers);
    EXPECT_EQ(content.renewalAlertCount(), 2);
    EXPECT_EQ(content.tiles()[3], (InsuranceOverviewTile{u"30 天续费"_qs, u"2"_qs, u"#B66B5F"_qs, u"张 ⚠️"_qs}));
    // Amounts from ten thousand up are written in 万: 15000 / 10000 gives 1.5 and 500000 / 10000
    // gives 50.
    EXPECT_EQ(content.tiles()[1].value, u"¥1.5万"_qs);
    EXPECT_EQ(content.tiles()[2].value, u"¥50万"_qs);
    EXPECT_THAT(content.alertRows(), ElementsAre(InsuranceAlertRow{u"🔔"_qs, u"续费 1"_qs, u"p1"_qs},
                                                 InsuranceAlertRow{u"🔔"_qs, u"续费 2"_qs, u"p2"_qs},
                                                 InsuranceAlertRow{u"⚠️"_qs, u"缺口"_qs, QString()},
                                                 InsuranceAlertRow{u"⚠️"_qs, u"大写"_qs, QString()}));
}

// advice and alerts are raw JSON for document(). A null QString equals an empty one in Qt, so
// QString() as text covers both a missing and an empty advice.
struct AdviceCase {
    QByteArray advice;
    QByteArray alerts;
    bool showsCard;
    QString text;
};

class OverviewAdvice : public ::testing::TestWithParam<AdviceCase> {};

TEST_P(OverviewAdvice, TheCardNeedsAdviceAndSomethingToShow)
{
    InsuranceOverviewContent content;
    content.update(overview(document({}, GetParam().alerts, GetParam().advice)), someMembers);
    EXPECT_EQ(content.showsAdviceCard(), GetParam().showsCard);
    EXPECT_EQ(content.adviceText(), GetParam().text);
}

const QByteArray threeAlerts = R"([{"type":"renewal","title":"a"},{"type":"x","title":"b"},{"type":"y","title":"c"}])";

// A null advice hides the card even with three alerts waiting. Any other advice needs either a
// text or at least one alert, so the empty string shows the card with threeAlerts and hides it
// with none.
INSTANTIATE_TEST_SUITE_P(Cases, OverviewAdvice,
                         ::testing::Values(AdviceCase{"null", threeAlerts, false, QString()},
                                           AdviceCase{"\"\"", threeAlerts, true, QString()},
                                           AdviceCase{"\"补充意外险\"", "[]", true, u"补充意外险"_qs},
                                           AdviceCase{"\"\"", "[]", false, QString()}));

TEST(InsuranceOverviewContent, TypeRowsComeInByteOrderOfTheirKeys)
{
    InsuranceOverviewContent content;
    // The keys are given out of order on purpose, so the sorted result cannot come from the order
    // of the document.
    content.update(overview(document({}, "[]", "null",
                                     R"({"medical":{"count":1,"total_sum_insured":8000},)"
                                     R"("accident":{"count":3,"total_sum_insured":15000},)"
                                     R"("critical_illness":{"count":2,"total_sum_insured":500000},)"
                                     R"("pet":{"count":1,"total_sum_insured":0}})")),
                   someMembers);
    ASSERT_TRUE(content.showsTypeCard());
    QStringList types;
    for (const InsuranceTypeRow &row : content.typeRows())
        types.append(row.type);
    EXPECT_THAT(types, ElementsAre(u"accident"_qs, u"critical_illness"_qs, u"medical"_qs, u"pet"_qs));
    EXPECT_EQ(content.typeRows()[0],
              (InsuranceTypeRow{u"accident"_qs, u"⚡"_qs, u"意外险"_qs, u"#ECC2AC"_qs, u"3 张"_qs, u"¥1.5万"_qs}));
    // 8000 is below ten thousand, so it is written out with a thousands separator, unlike the
    // 15000 of the accident row.
    EXPECT_EQ(content.typeRows()[2].amountText, u"¥8,000"_qs);
    // pet is a key without a label of its own. Its row keeps the raw key as type but falls back to
    // the label 其他 and a grey colour.
    EXPECT_EQ(content.typeRows()[3].label, u"其他"_qs);
    EXPECT_EQ(content.typeRows()[3].color, u"#8E8E93"_qs);
}

// A card has its four cells even when the coverage map is empty, and each missing entry reads as a
// gap. The gap labels and the sentence need entries marked has_gap, so both stay empty here.
TEST(InsuranceOverviewContent, AnEmptyCoverageMapIsAllGapsWithoutASentence)
{
    const InsuranceMemberCardContent c = onlyCard(card("m1", "self", "{}"));
    EXPECT_THAT(cellTexts(c),
                ElementsAre(u"⚠️ 空白"_qs, u"⚠️ 空白"_qs, u"⚠️ 空白"_qs, u"⚠️ 空白"_qs));
    EXPECT_EQ(c.cells[0].tint, u"expense"_qs);
    EXPECT_EQ(c.cells[0].label, u"重疾险"_qs);
    EXPECT_EQ(c.cells[3].icon, u"⚡"_qs);
    EXPECT_TRUE(c.gapLabels.isEmpty());
    EXPECT_EQ(c.gapSentence, QString());
}

// relation is bare text and coverage raw JSON, as card() expects. An empty sentence means the card
// shows none.
struct GapCase {
    QByteArray relation;
    QByteArray coverage;
    QString sentence;
};

class MemberGaps : public ::testing::TestWithParam<GapCase> {};

TEST_P(MemberGaps, TheSentenceNamesTheGapsThatMatterForTheRelation)
{
    EXPECT_EQ(onlyCard(card("m1", GetParam().relation, GetParam().coverage)).gapSentence, GetParam().sentence);
}

const QByteArray bothGaps = R"({"critical_illness":{"total":0,"has_gap":true},"life":{"total":0,"has_gap":true}})";

// The same two gaps read differently by relation: self is told of both, spouse of critical illness
// alone, child of neither. The relation is compared case-sensitively, so Self is treated like
// spouse and loses the life part.
INSTANTIATE_TEST_SUITE_P(Cases, MemberGaps,
                         ::testing::Values(GapCase{"self", bothGaps, u"⚠️ 建议补充 重疾 / 身故 保障"_qs},
                                           GapCase{"spouse", bothGaps, u"⚠️ 建议补充 重疾 保障"_qs},
                                           GapCase{"child", bothGaps, QString()},
                                           GapCase{"Self", bothGaps, u"⚠️ 建议补充 重疾 保障"_qs},
                                           // A missing entry is a gap on the card's rows, not in the sentence.
                                           GapCase{"self", R"({"medical":{"total":10000,"has_gap":false}})",
                                                   QString()}));

TEST(InsuranceOverviewContent, ACoveredTypeShowsItsTotal)
{
    // has_gap outweighs the total: critical illness has 300000 and still shows as a gap. Life has
    // no gap, so its cell shows 1000000 / 10000 = 100, written ¥100万. The relation child keeps the
    // sentence empty despite the gap.
    const InsuranceMemberCardContent c = onlyCard(card("m1", "child",
                                                       R"({"critical_illness":{"total":300000,"has_gap":true},)"
                                                       R"("life":{"total":1000000,"has_gap":false}})"));
    EXPECT_THAT(cellTexts(c), ElementsAre(u"⚠️ 空白"_qs, u"⚠️ 空白"_qs, u"¥100万"_qs, u"⚠️ 空白"_qs));
    EXPECT_EQ(c.cells[2].tint, u"text"_qs);
    EXPECT_EQ(c.gapSentence, QString());
}

TEST(InsuranceOverviewContent, TheHeaderAndFactsOfAMemberCard)
{
    const InsuranceMemberCardContent plain = onlyCard(card("m1", "spouse", "{}"));
    EXPECT_EQ(plain.name, u"成员m1"_qs);
    EXPECT_EQ(plain.relationLabel, u"配偶"_qs);
    EXPECT_EQ(plain.relationColor, u"#5A9B6E"_qs);
    EXPECT_EQ(plain.birthDate, QString());
    EXPECT_EQ(plain.policyCountText, u"2 张保单"_qs);

    // A label sent by the server replaces the text derived from the relation, but the colour still
    // follows the relation code, here self.
    const InsuranceMemberCardContent labelled =
        onlyCard(card("m1", "self", "{}", R"(,"relation_label":"户主","birth_date":"1986-04-12")"));
    EXPECT_EQ(labelled.relationLabel, u"户主"_qs);
    EXPECT_EQ(labelled.relationColor, u"#F26949"_qs);
    EXPECT_EQ(labelled.birthDate, u"1986-04-12"_qs);
}

TEST(InsuranceOverviewContent, MemberCardsAreRowsKeyedByMemberId)
{
    InsuranceOverviewContent content;
    content.update(overview(document({card("m1", "self", "{}"), card("m2", "child", "{}")})), someMembers);
    // The spies are created after the first update, so they count the signals of the second alone.
    QSignalSpy reset(content.memberCards(), &QAbstractItemModel::modelReset);
    QSignalSpy moved(content.memberCards(), &QAbstractItemModel::rowsMoved);
    // The same two cards swapped must arrive as one row move. A model reset would make attached
    // views rebuild their rows and lose their place. m2 gets a row although someMembers lacks it,
    // so the cards are not filtered by that list.
    content.update(overview(document({card("m2", "child", "{}"), card("m1", "self", "{}")})), someMembers);
    EXPECT_EQ(reset.count(), 0);
    EXPECT_EQ(moved.count(), 1);
    EXPECT_EQ(content.memberCards()->rows().first().key, u"m2"_qs);
}

// Every symbol the tab's values name is one the icon table draws.
TEST(InsuranceSymbols, EveryNamedSymbolIsInTheIconTable)
{
    // These names are typed by hand, so a symbol newly used by the tab has to be added here to be
    // covered. The section symbols below are asked from the code and follow it.
    QStringList names{u"arrow.clockwise"_qs, u"arrow.right"_qs,  u"birthday.cake"_qs, u"person.2"_qs,
                      u"shield"_qs,          u"chevron.left"_qs, u"calendar"_qs};
    for (InsuranceSection section : insuranceSections())
        names.append(symbol(section));
    for (const char *kind : {"pdf", "image", "url", "text"}) {
        InsuranceMaterial material;
        material.materialType = QString::fromLatin1(kind);
        names.append(material.typeIcon());
    }
    for (const QString &name : names)
        EXPECT_TRUE(Symbols::glyph(name).has_value()) << name.toStdString();
}

} // namespace
