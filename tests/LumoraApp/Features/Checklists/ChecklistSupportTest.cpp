/*
 * Pins the pure helpers behind the checklist screens: how entries are grouped and ordered, the
 * colour and emoji of a category, the scenario labels and icons, the emoji palette, and the
 * reading of integer members from JSON. The tests are tables of inputs with exact expected values
 * and share no state. Emoji are spelled as code points through codePoints(), so that a difference
 * invisible in an editor still fails.
 */
#include "Features/Checklists/ChecklistSupport.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <vector>

using namespace lumora;
using ::testing::ElementsAre;

namespace {

// The text made of exactly these code points.
QString codePoints(std::initializer_list<char32_t> points)
{
    const std::vector<char32_t> all(points);
    return QString::fromUcs4(all.data(), qsizetype(all.size()));
}

// Sets just the members that grouping is tested on; the two flags default to an open entry that is
// needed.
ChecklistEntry entry(qint64 id, std::optional<QString> category, bool checked = false, bool na = false)
{
    ChecklistEntry made;
    made.id = id;
    made.category = std::move(category);
    made.checked = checked;
    made.na = na;
    return made;
}

// The two expected lists run in parallel: entryIds[i] holds the ids of the group named
// categories[i], in the order of the entries.
struct GroupCase {
    const char *name;
    QList<ChecklistEntry> entries;
    QStringList categories;        // in the order of the groups
    QList<QList<qint64>> entryIds; // of each group
};

class Groups : public ::testing::TestWithParam<GroupCase> {};

// Splits the groups into names and ids and compares both with the case. Groups are ordered by
// their count of ticked entries, highest first, and a tie goes to the group whose first entry
// comes earlier.
TEST_P(Groups, ComeMostTickedFirstThenByTheirFirstEntry)
{
    const QList<CLItemGroup> groups = CLSupport::groups(GetParam().entries);
    QStringList categories;
    QList<QList<qint64>> ids;
    for (const CLItemGroup &group : groups) {
        categories.append(group.category);
        QList<qint64> groupIds;
        for (const ChecklistEntry &item : group.items)
            groupIds.append(item.id);
        ids.append(groupIds);
    }
    EXPECT_EQ(categories, GetParam().categories);
    EXPECT_EQ(ids, GetParam().entryIds);
}

// In mostTickedFirst the groups have 2, 1 and 0 ticks, so 衣物 drops to the end although its entry
// is first. In equalTicksKeepTheFirstEntrysOrder 电子 and 证件 both have 2, and 电子 leads because entry
// 1 is its own. In notNeededDoesNotCount two entries marked na count 0 against one tick, but an
// entry that is both ticked and na counts 1. In the last case the missing category joins 其他 with
// ids 1 and 3, while the empty text keeps a group of its own.
INSTANTIATE_TEST_SUITE_P(
    CLSupport, Groups,
    ::testing::Values(
        GroupCase{"none", {}, {}, {}},
        GroupCase{"noTickInFirstEntryOrder",
                  {entry(1, u"衣物"_qs), entry(2, u"证件"_qs), entry(3, u"衣物"_qs), entry(4, u"电子"_qs)},
                  {u"衣物"_qs, u"证件"_qs, u"电子"_qs},
                  {{1, 3}, {2}, {4}}},
        GroupCase{
            "mostTickedFirst",
            {entry(1, u"衣物"_qs), entry(2, u"证件"_qs, true), entry(3, u"证件"_qs, true), entry(4, u"电子"_qs, true)},
            {u"证件"_qs, u"电子"_qs, u"衣物"_qs},
            {{2, 3}, {4}, {1}}},
        GroupCase{"equalTicksKeepTheFirstEntrysOrder",
                  {entry(1, u"电子"_qs, true), entry(2, u"证件"_qs, true), entry(3, u"证件"_qs, true),
                   entry(4, u"电子"_qs, true), entry(5, u"衣物"_qs, true)},
                  {u"电子"_qs, u"证件"_qs, u"衣物"_qs},
                  {{1, 4}, {2, 3}, {5}}},
        GroupCase{"notNeededDoesNotCount",
                  {entry(1, u"衣物"_qs, false, true), entry(2, u"衣物"_qs, false, true), entry(3, u"证件"_qs, true)},
                  {u"证件"_qs, u"衣物"_qs},
                  {{3}, {1, 2}}},
        GroupCase{"tickedAndNotNeededCountsAsTicked",
                  {entry(1, u"衣物"_qs), entry(2, u"证件"_qs, true, true)},
                  {u"证件"_qs, u"衣物"_qs},
                  {{2}, {1}}},
        GroupCase{"noCategoryIsOtherButEmptyIsItsOwn",
                  {entry(1, std::nullopt), entry(2, u""_qs), entry(3, u"其他"_qs)},
                  {u"其他"_qs, u""_qs},
                  {{1, 3}, {2}}}),
    [](const ::testing::TestParamInfo<GroupCase> &info) { return std::string(info.param.name); });

// One category with its expected colour, as text, and its emoji; nullopt is an entry without a
// category.
struct CategoryCase {
    std::optional<QString> category;
    const char *color;
    QString emoji;
};

// The lookup wants the exact text: 证件 followed by a space gets the same grey and pushpin as 其他, an
// empty text or no category at all.
TEST(CLSupport, CategoriesHaveTheirColourAndEmoji)
{
    const QList<CategoryCase> cases{
        {u"证件"_qs, "#7B96B5", codePoints({0x1F6C2})},  {u"资金"_qs, "#E89B3F", codePoints({0x1F4B3})},
        {u"电子"_qs, "#5A9B6E", codePoints({0x1F50C})},  {u"洗漱"_qs, "#6EC5C9", codePoints({0x1F9F4})},
        {u"衣物"_qs, "#CBBFD9", codePoints({0x1F455})},  {u"药品"_qs, "#B66B5F", codePoints({0x1F48A})},
        {u"工作"_qs, "#8E8E93", codePoints({0x1F4BC})},  {u"露营"_qs, "#7B96B5", codePoints({0x26FA})},
        {u"炊具"_qs, "#E89B3F", codePoints({0x1F373})},  {u"装备"_qs, "#5A9B6E", codePoints({0x1F392})},
        {u"食物"_qs, "#F26949", codePoints({0x1F35E})},  {u"应急"_qs, "#B66B5F", codePoints({0x1F6A8})},
        {u"打包"_qs, "#E89B3F", codePoints({0x1F4E6})},  {u"杂项"_qs, "#8E8E93", codePoints({0x1F527})},
        {u"证件 "_qs, "#8E8E93", codePoints({0x1F4CC})}, {u"其他"_qs, "#8E8E93", codePoints({0x1F4CC})},
        {u""_qs, "#8E8E93", codePoints({0x1F4CC})},      {std::nullopt, "#8E8E93", codePoints({0x1F4CC})},
    };
    for (const CategoryCase &check : cases) {
        // Used in failure messages, where "(none)" tells a missing category from an empty one.
        const QString name = check.category.value_or(u"(none)"_qs);
        EXPECT_EQ(CLSupport::categoryColorText(check.category), QString::fromLatin1(check.color)) << qPrintable(name);
        // The colour value must agree with the colour text, since the two come from separate
        // calls.
        EXPECT_EQ(CLSupport::categoryColor(check.category), QColor(QString::fromLatin1(check.color)))
            << qPrintable(name);
        EXPECT_EQ(CLSupport::defaultEmoji(check.category), check.emoji) << qPrintable(name);
    }
}

TEST(CLSupport, ScenariosAreStoredWithTheirExactLabels)
{
    // ElementsAre fixes the order and the count as well as the labels. The travel label carries
    // 0xFE0F after its emoji and the other three do not.
    EXPECT_THAT(CLSupport::scenarioOptions(),
                ElementsAre(CLScenarioOption{u"custom"_qs, codePoints({0x2728, ' ', 0x81EA, 0x5B9A, 0x4E49})},
                            CLScenarioOption{u"travel"_qs, codePoints({0x2708, 0xFE0F, ' ', 0x65C5, 0x884C})},
                            CLScenarioOption{u"business"_qs, codePoints({0x1F4BC, ' ', 0x51FA, 0x5DEE})},
                            CLScenarioOption{u"event"_qs, codePoints({0x1F389, ' ', 0x6D3B, 0x52A8})}));
}

TEST(CLSupport, ScenarioIconsFallBackToSparkles)
{
    // Matching is case-sensitive, so "Travel" falls back to the sparkles 0x2728, as do an empty
    // and a missing scenario. That is also the icon of "custom" itself.
    const QList<std::pair<std::optional<QString>, QString>> cases{
        {u"travel"_qs, codePoints({0x2708, 0xFE0F})}, {u"business"_qs, codePoints({0x1F4BC})},
        {u"event"_qs, codePoints({0x1F389})},         {u"custom"_qs, codePoints({0x2728})},
        {u"Travel"_qs, codePoints({0x2728})},         {u""_qs, codePoints({0x2728})},
        {std::nullopt, codePoints({0x2728})},
    };
    for (const auto &[scenario, icon] : cases)
        EXPECT_EQ(CLSupport::scenarioIcon(scenario), icon) << qPrintable(scenario.value_or(u"(none)"_qs));
}

TEST(CLSupport, ThePaletteHoldsTheThirtyEmojiExactly)
{
    const QList<QString> expected{
        codePoints({0x1F4CC}), codePoints({0x2B50}),  codePoints({0x1F525}),        codePoints({0x1F48E}),
        codePoints({0x1F3AF}), codePoints({0x1F680}), codePoints({0x2728}),         codePoints({0x1F31F}),
        codePoints({0x1F4A1}), codePoints({0x1F392}), codePoints({0x1F6E1}),        codePoints({0x1F511}),
        codePoints({0x1F4F1}), codePoints({0x1F4BB}), codePoints({0x1F3AB}),        codePoints({0x1F4DD}),
        codePoints({0x1F516}), codePoints({0x1F4BC}), codePoints({0x2602, 0xFE0F}), codePoints({0x1F9F3}),
        codePoints({0x1F6C2}), codePoints({0x1F4B3}), codePoints({0x1F48A}),        codePoints({0x1F455}),
        codePoints({0x1F45F}), codePoints({0x1F9F4}), codePoints({0x1F35E}),        codePoints({0x1F4A7}),
        codePoints({0x1F50B}), codePoints({0x1F3A7}),
    };
    const QList<QString> &palette = CLSupport::commonEmojis();
    // Stops the test on a different size, as the loop below indexes the palette by the length of
    // the expected list.
    ASSERT_EQ(palette.size(), 30);
    for (qsizetype i = 0; i < expected.size(); ++i) {
        // Compared as UTF-16 code units, so a variation selector too many or too few shows.
        EXPECT_EQ(QList<char16_t>(palette[i].utf16(), palette[i].utf16() + palette[i].size()),
                  QList<char16_t>(expected[i].utf16(), expected[i].utf16() + expected[i].size()))
            << "emoji " << i;
    }
}

TEST(CLSupport, OnlyWholeNumbersAreIntegerMembers)
{
    // A number counts when it has no fraction and fits qint64. 1e19 is whole but above the limit
    // of about 9.22e18, and infinity has no integer value, so both give nullopt instead of a cast
    // whose result C++ leaves undefined. The text "5" and true are not converted.
    const QList<std::pair<JSONValue, std::optional<qint64>>> cases{
        {JSONValue(5.0), 5},
        {JSONValue(-3.0), -3},
        {JSONValue(0.0), 0},
        {JSONValue(5.5), std::nullopt},
        {JSONValue(u"5"_qs), std::nullopt},
        {JSONValue(true), std::nullopt},
        {JSONValue(), std::nullopt},
        {JSONValue(1e19), std::nullopt},
        {JSONValue(std::numeric_limits<double>::infinity()), std::nullopt},
    };
    for (const auto &[value, expected] : cases)
        EXPECT_EQ(CLSupport::integerMember({{u"id"_qs, value}}, u"id"_qs), expected) << qPrintable(value.debugString());
    // A member that is absent reads like one of the wrong type.
    EXPECT_EQ(CLSupport::integerMember({}, u"id"_qs), std::nullopt);
}

} // namespace
