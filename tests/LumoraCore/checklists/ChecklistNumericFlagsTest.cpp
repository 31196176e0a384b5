#include "checklists/ChecklistEndpoints.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace lumora;

namespace {

JsonDocument parsed(const QByteArray &bytes)
{
    std::optional<JsonDocument> document = JsonDocument::parse(bytes);
    if (!document)
        throw std::runtime_error("not JSON");
    return std::move(*document);
}

QList<ChecklistList> readLists(const QByteArray &bytes)
{
    return checklistRecordsFromJson<ChecklistList>(parsed(bytes).root(), DecoderStyle::SnakeCase,
                                                   ChecklistFlags::NumbersToo)
        .value();
}

ChecklistListDetail readDetail(const QByteArray &bytes)
{
    return ChecklistListDetail::fromJson(parsed(bytes).root(), DecoderStyle::SnakeCase, ChecklistFlags::NumbersToo)
        .value();
}

struct ListFlagCase {
    const char *name;
    const char *object; // one list object
    bool isTemplate;
};

// One list read both at the top of a lists answer and as the list of a detail answer.
class ListFlags : public ::testing::TestWithParam<ListFlagCase> {};

TEST_P(ListFlags, ReadTheSameAtEveryDepth)
{
    const QByteArray object(GetParam().object);
    const QList<ChecklistList> lists = readLists(QByteArray("[" + object + "," + object + "]"));
    ASSERT_EQ(lists.size(), 2);
    EXPECT_EQ(lists[0].isTemplate, GetParam().isTemplate);
    EXPECT_EQ(lists[1].isTemplate, GetParam().isTemplate);
    EXPECT_EQ(readDetail(QByteArray(R"({"list":)" + object + R"(,"items":[]})")).list.isTemplate,
              GetParam().isTemplate);
}

INSTANTIATE_TEST_SUITE_P(
    NumbersToo, ListFlags,
    ::testing::Values(ListFlagCase{"one", R"({"id":1,"is_template":1})", true},
                      ListFlagCase{"zero", R"({"id":1,"is_template":0})", false},
                      ListFlagCase{"anyOtherNumber", R"({"id":1,"is_template":2.5})", true},
                      ListFlagCase{"negative", R"({"id":1,"is_template":-1})", true},
                      ListFlagCase{"zeroWithFraction", R"({"id":1,"is_template":0.0})", false},
                      ListFlagCase{"true", R"({"id":1,"is_template":true})", true},
                      ListFlagCase{"false", R"({"id":1,"is_template":false})", false},
                      ListFlagCase{"text", R"({"id":1,"is_template":"1"})", false},
                      ListFlagCase{"null", R"({"id":1,"is_template":null})", false},
                      ListFlagCase{"absent", R"({"id":1})", false},
                      ListFlagCase{"camelCaseNumber", R"({"id":1,"isTemplate":1})", false},
                      ListFlagCase{"camelCaseWinsOverConverted", R"({"is_template":1,"isTemplate":false})", false},
                      ListFlagCase{"camelCaseFlagStays", R"({"isTemplate":true,"is_template":0})", true},
                      ListFlagCase{"otherSpellingNotConverted", R"({"is_Template":1})", false},
                      ListFlagCase{"firstOfTwiceSent", R"({"is_template":1,"is_template":0})", true}),
    [](const ::testing::TestParamInfo<ListFlagCase> &info) { return std::string(info.param.name); });

struct EntryFlagCase {
    const char *name;
    const char *flags; // the members written into one entry
    bool checked;
    bool na;
};

class EntryFlags : public ::testing::TestWithParam<EntryFlagCase> {};

TEST_P(EntryFlags, AreReadFromNumbersOnlyUnderTheirOwnKeys)
{
    const QByteArray detail(R"({"list":{"id":4},"items":[{"id":1,"content":"a"},{"id":2,)" +
                            QByteArray(GetParam().flags) + "}]}");
    const ChecklistListDetail decoded = readDetail(detail);
    ASSERT_EQ(decoded.items.size(), 2);
    EXPECT_FALSE(decoded.items[0].checked);
    EXPECT_FALSE(decoded.items[0].na);
    EXPECT_EQ(decoded.items[1].checked, GetParam().checked);
    EXPECT_EQ(decoded.items[1].na, GetParam().na);
}

INSTANTIATE_TEST_SUITE_P(
    NumbersToo, EntryFlags,
    ::testing::Values(EntryFlagCase{"numbers", R"("checked":1,"na":0)", true, false},
                      EntryFlagCase{"notNeeded", R"("checked":0,"na":1)", false, true},
                      EntryFlagCase{"both", R"("checked":1,"na":1)", true, true},
                      EntryFlagCase{"booleans", R"("checked":true,"na":false)", true, false},
                      EntryFlagCase{"texts", R"("checked":"1","na":"true")", false, false},
                      EntryFlagCase{"nulls", R"("checked":null,"na":null)", false, false},
                      EntryFlagCase{"upperCaseKeys", R"("Checked":1,"NA":1)", false, false},
                      EntryFlagCase{"firstOfTwiceSent", R"("checked":0,"checked":1)", false, false}),
    [](const ::testing::TestParamInfo<EntryFlagCase> &info) { return std::string(info.param.name); });

TEST(ChecklistNumericFlags, ADetailWithNumbersDecodesAsOneWithBooleans)
{
    const ChecklistListDetail numbers = readDetail(
        R"({"list":{"id":7,"name":"露营","is_template":1,"total_items":1,"done_items":1,"progress":100},)"
        R"("items":[{"id":3,"list_id":7,"content":"帐篷","sort_order":20,"checked":1,"na":0,"checked_at":1700000000.5}]})");
    const ChecklistListDetail booleans = readDetail(
        R"({"list":{"id":7,"name":"露营","is_template":true,"total_items":1,"done_items":1,"progress":100},)"
        R"("items":[{"id":3,"list_id":7,"content":"帐篷","sort_order":20,"checked":true,"na":false,"checked_at":1700000000.5}]})");
    EXPECT_TRUE(numbers.list.isTemplate);
    ASSERT_EQ(numbers.items.size(), 1);
    EXPECT_TRUE(numbers.items[0].checked);
    EXPECT_FALSE(numbers.items[0].na);
    EXPECT_EQ(numbers.list, booleans.list);
    EXPECT_EQ(numbers.items, booleans.items);
}

TEST(ChecklistNumericFlags, NumbersUnderOtherKeysKeepTheirValues)
{
    const ChecklistListDetail detail = readDetail(
        R"({"list":{"id":7,"source_template_id":1,"total_items":3,"done_items":0,"progress":0,"is_template":0},)"
        R"("items":[{"id":1,"list_id":7,"sort_order":0,"checked_at":0,"checked":1}]})");
    EXPECT_EQ(detail.list.id, 7);
    EXPECT_EQ(detail.list.sourceTemplateId, 1);
    EXPECT_EQ(detail.list.totalItems, 3);
    EXPECT_EQ(detail.list.doneItems, 0);
    ASSERT_EQ(detail.items.size(), 1);
    EXPECT_EQ(detail.items[0].id, 1);
    EXPECT_EQ(detail.items[0].sortOrder, 0);
    EXPECT_EQ(detail.items[0].checkedAt, 0.0);
    EXPECT_TRUE(detail.items[0].checked);
}

} // namespace
