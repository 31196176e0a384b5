#include "checklists/ChecklistEndpoints.h"

#include "LumoraCore/api/StandInServer.h"
#include "support/AwaitTask.h"

#include <QJsonArray>

#include <gtest/gtest.h>

#include <algorithm>

using namespace lumora;
using lumora::testing::awaitAPIError;
using lumora::testing::awaitTask;

namespace {

class ChecklistEndpoints : public lumora::testing::StandInServerTest {
protected:
    // The id the server gave in an object answer, read under `key`.
    static qint64 idIn(const JSONValue::Object &answer, const QString &key = u"id"_qs)
    {
        return qint64(answer.value(key).toNumber().value_or(0));
    }

    // The server's flags are the numbers 0 and 1, which the records read as false (the screens turn them
    // into booleans first), so a status is checked on the raw answer.
    QJsonObject rawItem(qint64 listId, qint64 itemId)
    {
        const QByteArray answer = awaitTask(api.rawData(u"/api/checklists/lists/" + QString::number(listId)));
        for (const QJsonValue &item : QJsonDocument::fromJson(answer).object().value(u"items").toArray()) {
            if (item.toObject().value(u"id").toInteger() == itemId)
                return item.toObject();
        }
        ADD_FAILURE() << "no item " << itemId;
        return {};
    }
};

TEST_F(ChecklistEndpoints, PresetsAndCategoriesComeFromTheServer)
{
    const QList<ChecklistPreset> presets = awaitTask(checklistPresets(api));
    ASSERT_FALSE(presets.isEmpty());
    EXPECT_GT(presets.first().itemCount, 0);
    EXPECT_FALSE(presets.first().categories.isEmpty());
    EXPECT_NE(presets.first().scenario, u"custom");

    const QList<ChecklistCategory> categories = awaitTask(checklistCategories(api));
    ASSERT_FALSE(categories.isEmpty());
    EXPECT_TRUE(categories.first().color.startsWith(u'#'));
}

TEST_F(ChecklistEndpoints, AListIsMadeFilledTickedReorderedAndExported)
{
    const qint64 listId = idIn(awaitTask(createChecklist(api, {.name = u"春节回家"_qs,
                                                               .scenario = u"travel"_qs,
                                                               .destination = u"成都"_qs,
                                                               .startDate = u"2027-02-01"_qs,
                                                               .notes = u""_qs})));
    EXPECT_EQ(lastBody(), (QJsonObject{{u"name"_qs, u"春节回家"_qs},
                                       {u"isTemplate"_qs, false},
                                       {u"scenario"_qs, u"travel"_qs},
                                       {u"destination"_qs, u"成都"_qs},
                                       {u"startDate"_qs, u"2027-02-01"_qs},
                                       {u"notes"_qs, u""_qs}}));
    ASSERT_GT(listId, 0);

    const qint64 passport = idIn(awaitTask(
        addChecklistItem(api, listId, {.content = u"身份证"_qs, .priority = u"essential"_qs, .category = u"证件"_qs})));
    EXPECT_EQ(lastBody().keys(), (QStringList{u"category"_qs, u"content"_qs, u"priority"_qs}));
    const qint64 charger = idIn(awaitTask(addChecklistItem(
        api, listId, {.content = u"充电器"_qs, .priority = u"normal"_qs, .quantity = u"2 个"_qs, .emoji = u"🔌"_qs})));

    EXPECT_TRUE(awaitTask(updateChecklistItem(api, listId, passport, {{u"status"_qs, u"checked"_qs}})));
    EXPECT_EQ(rawItem(listId, passport).value(u"checked"), 1);
    EXPECT_TRUE(awaitTask(updateChecklistItem(api, listId, charger, {{u"photo"_qs, QVariant()}})));
    EXPECT_EQ(lastBody(), (QJsonObject{{u"photo"_qs, QJsonValue::Null}}));
    EXPECT_TRUE(awaitTask(reorderChecklistItems(
        api, listId,
        {{{u"id"_qs, charger}, {u"category"_qs, u"电子"_qs}}, {{u"id"_qs, passport}, {u"category"_qs, u"证件"_qs}}})));
    EXPECT_TRUE(awaitTask(updateChecklist(api, listId, {{u"name"_qs, u"春节回成都"_qs}, {u"endDate"_qs, u""_qs}})));

    const ChecklistListDetail detail = awaitTask(checklist(api, listId));
    EXPECT_EQ(detail.list.name, u"春节回成都");
    EXPECT_EQ(detail.list.destination, u"成都"_qs);
    EXPECT_EQ(detail.list.totalItems, 2);
    EXPECT_EQ(detail.list.doneItems, 1);
    EXPECT_EQ(detail.list.progress, 50);
    ASSERT_EQ(detail.items.size(), 2);
    EXPECT_EQ(detail.items.at(0).content, u"充电器");
    EXPECT_EQ(detail.items.at(0).category, u"电子"_qs);
    EXPECT_EQ(detail.items.at(0).quantity, u"2 个"_qs);
    EXPECT_EQ(detail.items.at(1).priority, u"essential");

    const QString markdown = awaitTask(exportChecklistMarkdown(api, listId));
    EXPECT_EQ(lastRequest().queryValue(u"format"_qs), u"md");
    EXPECT_TRUE(markdown.startsWith(u"# 春节回成都\n")) << qPrintable(markdown);
    EXPECT_TRUE(markdown.contains(u"- [x] 身份证"));

    EXPECT_TRUE(awaitTask(deleteChecklistItem(api, listId, charger)));
    EXPECT_EQ(awaitTask(checklist(api, listId)).items.size(), 1);
    EXPECT_TRUE(awaitTask(deleteChecklist(api, listId)));
    const QList<ChecklistList> left = awaitTask(checklists(api));
    EXPECT_TRUE(std::none_of(left.begin(), left.end(), [&](const ChecklistList &l) { return l.id == listId; }));
}

TEST_F(ChecklistEndpoints, TemplatesMakeListsAndListsMakeTemplates)
{
    const ChecklistPreset preset = awaitTask(checklistPresets(api)).first();
    const JSONValue::Object made = awaitTask(checklistFromTemplate(api, preset.id));
    EXPECT_EQ(lastRequest().body, "{}");
    const qint64 listId = idIn(made, u"listId"_qs);
    const ChecklistListDetail copy = awaitTask(checklist(api, listId));
    EXPECT_EQ(copy.list.name, preset.name);
    EXPECT_EQ(copy.list.sourceTemplateId, preset.id);
    EXPECT_EQ(copy.items.size(), preset.itemCount);

    const JSONValue::Object saved = awaitTask(saveChecklistAsTemplate(api, listId));
    EXPECT_EQ(lastRequest().body, "{}");
    EXPECT_FALSE(saved.value(u"name"_qs).toString().value_or(QString()).isEmpty());
    const JSONValue::Object named = awaitTask(saveChecklistAsTemplate(api, listId, u"我的出行模板"_qs));
    EXPECT_EQ(named.value(u"name"_qs).toString(), u"我的出行模板"_qs);

    const QList<ChecklistList> templates = awaitTask(checklists(api, u"template"_qs));
    EXPECT_EQ(lastRequest().queryValue(u"type"_qs), u"template");
    EXPECT_TRUE(
        std::any_of(templates.begin(), templates.end(), [&](const ChecklistList &l) { return l.id == idIn(named); }));
    awaitTask(checklists(api, u""_qs));
    EXPECT_TRUE(lastRequest().query.isEmpty());
}

TEST_F(ChecklistEndpoints, AMissingListSurfacesAsTheServersNotFound)
{
    const APIError error = awaitAPIError(checklist(api, 777));
    EXPECT_EQ(error.status(), 404);
    EXPECT_EQ(error.errorDescription(), u"/api/checklists/lists/777 请求失败：404 找不到清单：777");
}

TEST_F(ChecklistEndpoints, ADetailWithoutItsListCannotBeRead)
{
    server.failNext(1, 200, R"({"items": []})");
    const APIError error = awaitAPIError(checklist(api, 5));
    EXPECT_EQ(error.status(), std::nullopt);
    EXPECT_EQ(error.path(), u"/api/checklists/lists/5");
    EXPECT_TRUE(error.message().startsWith(u"响应解析失败：")) << qPrintable(error.message());
}

struct DetailCase {
    const char *answer;
    qsizetype items;
};

class ChecklistDetailAnswer : public lumora::testing::StandInServerTest,
                              public ::testing::WithParamInterface<DetailCase> {};

// The list alone is enough to show the screen; entries that cannot all be read show as none rather
// than failing the whole list.
TEST_P(ChecklistDetailAnswer, KeepsTheListWhateverTheItemsHold)
{
    server.failNext(1, 200, GetParam().answer, u"/api/checklists/lists/5"_qs);
    const ChecklistListDetail detail = awaitTask(checklist(api, 5));
    EXPECT_EQ(detail.list.id, 5);
    EXPECT_EQ(detail.list.name, u"出差");
    EXPECT_EQ(detail.items.size(), GetParam().items);
}

INSTANTIATE_TEST_SUITE_P(
    Checklists, ChecklistDetailAnswer,
    ::testing::Values(
        DetailCase{R"({"list": {"id": 5, "name": "出差"}})", 0},
        DetailCase{R"({"list": {"id": 5, "name": "出差"}, "items": null})", 0},
        DetailCase{R"({"list": {"id": 5, "name": "出差"}, "items": [null]})", 0},
        DetailCase{R"({"list": {"id": 5, "name": "出差"}, "items": [{"id": 1, "content": "护照"}, 3]})", 0},
        DetailCase{R"({"list": {"id": 5, "name": "出差"}, "items": [{"id": 1, "content": "护照"}]})", 1}));

struct ExportCase {
    const char *answer;
    const char16_t *text;
};

class ChecklistExportAnswer : public lumora::testing::StandInServerTest,
                              public ::testing::WithParamInterface<ExportCase> {};

// Bytes that are not UTF-8 are no Markdown at all; showing them decoded in part would mislead.
TEST_P(ChecklistExportAnswer, IsTheTextOnlyWhenItIsUtf8)
{
    server.failNext(1, 200, GetParam().answer, u"/api/checklists/lists/5/export"_qs);
    EXPECT_EQ(awaitTask(exportChecklistMarkdown(api, 5)), QStringView(GetParam().text));
}

INSTANTIATE_TEST_SUITE_P(Checklists, ChecklistExportAnswer,
                         ::testing::Values(ExportCase{"# 出差\n- [ ] 护照\n", u"# 出差\n- [ ] 护照\n"},
                                           ExportCase{"\xff\xfe", u""}, ExportCase{"# \xe5\x87", u""},
                                           ExportCase{"", u""}));

} // namespace
