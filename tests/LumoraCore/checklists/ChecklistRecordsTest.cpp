/*
 * Checks how checklist records are read from JSON and written back, and how status, priority, sort
 * order and open counts follow from their fields. Most cases push a short JSON text through the
 * snake-case decoder and compare single fields of the result; the encoding cases start from a
 * record instead. The status and priority suites are driven by value tables, one row per run.
 * Expected values cover missing, null, empty and wrongly typed input, so the defaults are fixed
 * here as firmly as the normal readings.
 */
#include "checklists/ChecklistRecords.h"

#include "support/RecordTesting.h"

#include <gtest/gtest.h>

using namespace lumora;
using lumora::testing::decoded;
using lumora::testing::encodedKeys;
using lumora::testing::roundTripped;

namespace {

// Fixes the snake-case style, so a key such as list_id reaches listId. A case that needs the plain
// style has to call decoded itself.
ChecklistEntry entry(const char *json)
{
    return decoded<ChecklistEntry>(json, DecoderStyle::SnakeCase);
}

TEST(ChecklistRecords, SnakeCaseAnswersReachTheFields)
{
    const ChecklistList list = decoded<ChecklistList>(
        R"({"id":3,"name":"东京","is_template":true,"source_template_id":9,"start_date":"2026-05-01",)"
        R"("end_date":"2026-05-07","total_items":10,"done_items":4,"progress":40})",
        DecoderStyle::SnakeCase);
    EXPECT_EQ(list.id, 3);
    EXPECT_TRUE(list.isTemplate);
    EXPECT_EQ(list.sourceTemplateId, 9);
    EXPECT_EQ(list.startDate, u"2026-05-01"_qs);
    EXPECT_EQ(list.endDate, u"2026-05-07"_qs);
    EXPECT_EQ(list.totalItems, 10);
    EXPECT_EQ(list.doneItems, 4);
    EXPECT_EQ(list.progress, 40);

    const ChecklistEntry item = entry(R"({"id":1,"list_id":3,"sort_order":2,"checked_at":1700000000.5})");
    EXPECT_EQ(item.listId, 3);
    EXPECT_EQ(item.sortOrder, 2);
    EXPECT_EQ(item.checkedAt, 1700000000.5);
    EXPECT_EQ(decoded<ChecklistPreset>(R"({"item_count":12})", DecoderStyle::SnakeCase).itemCount, 12);
    // The plain style takes the keys as they stand.
    EXPECT_FALSE(decoded<ChecklistList>(R"({"is_template":true})").isTemplate);
}

// One JSON text with the two flags it should give and the status that should follow from them.
struct EntryCase {
    const char *json;
    bool checked;
    bool na;
    ChecklistItemStatus status;
};

class EntryStatus : public ::testing::TestWithParam<EntryCase> {};

// The server stores the flags as 0/1; only JSON booleans count here.
TEST_P(EntryStatus, ComesFromTheTwoFlagsWithNotNeededFirst)
{
    const ChecklistEntry item = entry(GetParam().json);
    EXPECT_EQ(item.checked, GetParam().checked);
    EXPECT_EQ(item.na, GetParam().na);
    // The derived status is compared after both raw flags, so a failure shows whether the decoding
    // or the derivation changed.
    EXPECT_EQ(item.status(), GetParam().status);
}

// In the first row the number 1 is no boolean, so checked stays false and the status is unchecked.
// The third row sets both flags and expects na, which fixes the precedence.
INSTANTIATE_TEST_SUITE_P(
    ChecklistRecords, EntryStatus,
    ::testing::Values(EntryCase{R"({"checked":1,"na":0})", false, false, ChecklistItemStatus::unchecked},
                      EntryCase{R"({"checked":true})", true, false, ChecklistItemStatus::checked},
                      EntryCase{R"({"checked":true,"na":true})", true, true, ChecklistItemStatus::na},
                      EntryCase{R"({"na":true})", false, true, ChecklistItemStatus::na}));

// The kept text and the value read from it are separate expectations, because "Essential" stays in
// priority as written while priorityValue() gives normal.
struct PriorityCase {
    const char *json;
    QString priority;
    ChecklistPriority value;
};

class EntryPriority : public ::testing::TestWithParam<PriorityCase> {};

TEST_P(EntryPriority, KeepsAnyTextAndReadsUnknownAsNormal)
{
    const ChecklistEntry item = entry(GetParam().json);
    EXPECT_EQ(item.priority, GetParam().priority);
    EXPECT_EQ(item.priorityValue(), GetParam().value);
}

// A missing key, null and the number 3 all give the default text "normal". An empty string is a
// string and is kept, so there only the value falls back. The match is case-sensitive.
INSTANTIATE_TEST_SUITE_P(
    ChecklistRecords, EntryPriority,
    ::testing::Values(PriorityCase{R"({})", u"normal"_qs, ChecklistPriority::normal},
                      PriorityCase{R"({"priority":null})", u"normal"_qs, ChecklistPriority::normal},
                      PriorityCase{R"({"priority":""})", QString(), ChecklistPriority::normal},
                      PriorityCase{R"({"priority":"Essential"})", u"Essential"_qs, ChecklistPriority::normal},
                      PriorityCase{R"({"priority":"essential"})", u"essential"_qs, ChecklistPriority::essential},
                      PriorityCase{R"({"priority":3})", u"normal"_qs, ChecklistPriority::normal}));

TEST(ChecklistRecords, MistypedValuesGiveDefaults)
{
    // A number is not turned into text: quantity stays without a value.
    EXPECT_FALSE(entry(R"({"quantity":2})").quantity);
    EXPECT_EQ(entry(R"({"quantity":"2 双"})").quantity, u"2 双"_qs);
    // A whole JSON number is accepted for a double field, but the same digits in quotes are not
    // parsed and leave checkedAt unset.
    EXPECT_EQ(entry(R"({"checked_at":1700000000})").checkedAt, 1700000000.0);
    EXPECT_FALSE(entry(R"({"checked_at":"1700000000"})").checkedAt);
    // A fraction is neither rounded nor cut to 66 for this integer field; the default 0 takes its
    // place.
    EXPECT_EQ(decoded<ChecklistList>(R"({"progress":66.7})", DecoderStyle::SnakeCase).progress, 0);
    EXPECT_EQ(decoded<ChecklistPreset>("{}", DecoderStyle::SnakeCase).scenario, u"custom"_qs);
    // One element that is not a string empties the whole list, including the valid name before it.
    EXPECT_TRUE(decoded<ChecklistPreset>(R"({"categories":["衣物",1]})", DecoderStyle::SnakeCase).categories.isEmpty());
    EXPECT_EQ(decoded<ChecklistCategory>(R"({"name":"证件"})", DecoderStyle::SnakeCase).color, u"#8E8E93"_qs);
    // The default colour stands in only for a missing key; an empty string that was sent is kept.
    EXPECT_EQ(decoded<ChecklistCategory>(R"({"color":""})", DecoderStyle::SnakeCase).color, QString());
}

TEST(ChecklistRecords, EntriesDifferingOnlyInPhotoDiffer)
{
    ChecklistEntry a = entry(R"({"id":1,"content":"护照"})");
    ChecklistEntry b = a;
    // b is a copy of a, so the photo is the only difference and has to take part in the
    // comparison. The round trip then shows that the photo is encoded as well.
    b.photo = u"data:image/jpeg;base64,AAAA"_qs;
    EXPECT_NE(a, b);
    EXPECT_EQ(roundTripped(b), b);
}

TEST(ChecklistRecords, EncodingUsesCamelCaseKeys)
{
    ChecklistList list;
    list.sourceTemplateId = 2;
    // startDate and endDate are unset and give no key, while the untouched counts and isTemplate
    // are still written. The list comparison is ordered, so the sequence of keys counts too.
    EXPECT_EQ(encodedKeys(list), (QList<QString>{u"id"_qs, u"name"_qs, u"isTemplate"_qs, u"sourceTemplateId"_qs,
                                                 u"totalItems"_qs, u"doneItems"_qs, u"progress"_qs}));
    EXPECT_EQ(roundTripped(list), list);
    // The values are matched by position, so a change in the order of the preset's fields has to
    // be followed here.
    const ChecklistPreset preset{7, u"出差"_qs, u"business"_qs, u"说明"_qs, 12, {u"证件"_qs, u"电子"_qs}};
    EXPECT_EQ(roundTripped(preset), preset);
}

TEST(ChecklistRecords, PrioritiesCycleAndCarryTheirLabels)
{
    // Four steps lead from essential through important, normal and optional back to essential.
    EXPECT_EQ(next(ChecklistPriority::essential), ChecklistPriority::important);
    EXPECT_EQ(next(ChecklistPriority::important), ChecklistPriority::normal);
    EXPECT_EQ(next(ChecklistPriority::normal), ChecklistPriority::optional);
    EXPECT_EQ(next(ChecklistPriority::optional), ChecklistPriority::essential);
    const QList<QString> labels = {u"必备"_qs, u"重要"_qs, u"普通"_qs, u"可选"_qs};
    // The index ties three things together: the position in allChecklistPriorities, the label and
    // the sort weight, from 0 for essential to 3 for optional. Reordering the array breaks both
    // the labels and the weights.
    for (size_t i = 0; i < allChecklistPriorities.size(); ++i) {
        EXPECT_EQ(label(allChecklistPriorities[i]), labels[qsizetype(i)]);
        EXPECT_EQ(sortWeight(allChecklistPriorities[i]), int(i));
        EXPECT_EQ(checklistPriorityFromRaw(rawValue(allChecklistPriorities[i])), allChecklistPriorities[i]);
    }
    EXPECT_FALSE(checklistPriorityFromRaw(u"Normal"));
    EXPECT_EQ(checklistItemStatusFromRaw(u"na"), ChecklistItemStatus::na);
    EXPECT_FALSE(checklistItemStatusFromRaw(u"NA"));
    EXPECT_EQ(rawValue(ChecklistItemStatus::unchecked), u"unchecked"_qs);
}

TEST(ChecklistRecords, HeatmapCountsWhatIsLeft)
{
    // 10 - 4 - 1 leaves 5 pending.
    const ChecklistHeatmap heatmap(10, 4, 1);
    EXPECT_EQ(heatmap.pending, 5);
    EXPECT_EQ(ChecklistHeatmap().pending, 0);
}

} // namespace
