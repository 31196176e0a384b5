/*
 * Tests the whole document: how its seven lists, version and meta are read, written, looked up and
 * filtered. Damage is meant to stay local, so a bad list or a bad meta is dropped while the rest
 * is kept, and a dropped list sets `rejectedList`. Further tests cover the update stamp, the
 * lookups by id and the filtered views. The last one sends a large document through decoding,
 * encoding and decoding again and expects nothing known to be lost.
 */
#include "model/LumoraData.h"

#include "support/RecordTesting.h"

#include <QTimeZone>

#include <gtest/gtest.h>

using namespace lumora;
using lumora::testing::decoded;
using lumora::testing::encodedKeys;

namespace {

// Compares list by list, so that a failure names the list at fault. Version, meta and
// `rejectedList` are left out; callers that care check them on their own.
void expectSameLists(const LumoraData &a, const LumoraData &b)
{
    EXPECT_EQ(a.areas, b.areas);
    EXPECT_EQ(a.projects, b.projects);
    EXPECT_EQ(a.tasks, b.tasks);
    EXPECT_EQ(a.categories, b.categories);
    EXPECT_EQ(a.accounts, b.accounts);
    EXPECT_EQ(a.transactions, b.transactions);
    EXPECT_EQ(a.budgets, b.budgets);
}

// Listed in the order in which they are written, since the comparison with the encoded keys is
// ordered.
const QList<QString> listKeys = {u"areas"_qs,    u"projects"_qs,     u"tasks"_qs,  u"categories"_qs,
                                 u"accounts"_qs, u"transactions"_qs, u"budgets"_qs};

TEST(LumoraData, EmptyObjectIsTheEmptyDocumentWhichWritesOnlyTheSevenLists)
{
    const LumoraData data = decoded<LumoraData>("{}");
    expectSameLists(data, LumoraData::empty());
    EXPECT_FALSE(data.version);
    EXPECT_FALSE(data.meta);
    EXPECT_FALSE(data.rejectedList);
    // Version and meta are absent and so leave no key, whereas an empty list is still written as
    // [].
    EXPECT_EQ(encodedKeys(LumoraData::empty()), listKeys);
    EXPECT_EQ(encodeJson(LumoraData::empty()),
              R"({"areas":[],"projects":[],"tasks":[],"categories":[],"accounts":[],"transactions":[],"budgets":[]})");
}

TEST(LumoraData, OnlyANonObjectFailsTheWholeDecode)
{
    // All four are valid JSON, so it is the kind of the root that is refused here and not the
    // syntax.
    for (const char *json : {"[]", "\"x\"", "null", "1"})
        EXPECT_FALSE(decodeRecord<LumoraData>(QByteArrayView(json), DecoderStyle::Plain)) << json;
}

// The two sizes are the entries expected after decoding, tasks first and then areas, whichever
// comes first in the JSON.
struct ListCase {
    const char *json;
    qsizetype tasks;
    qsizetype areas;
    bool rejected;
};

class DocumentLists : public ::testing::TestWithParam<ListCase> {};

// A list is taken whole or not at all; the document notes when it dropped one, so that a later
// whole-document push cannot overwrite the server's list with the empty one.
TEST_P(DocumentLists, AreTakenWholeOrDroppedAndADropIsNoted)
{
    const LumoraData data = decoded<LumoraData>(GetParam().json);
    EXPECT_EQ(data.tasks.size(), GetParam().tasks);
    EXPECT_EQ(data.areas.size(), GetParam().areas);
    EXPECT_EQ(data.rejectedList, GetParam().rejected);
    // The note concerns this copy in memory only and must not travel with the document.
    EXPECT_FALSE(encodeJson(data).contains("rejected"));
}

// One entry that is no object empties its list: [{"id":"t"},5] leaves 0 tasks, while the area
// beside it stays. A list that is null counts as absent and is not noted. A bad list inside a task
// keeps the task but is noted all the same. In the last case the first of two "tasks" keys
// decides, so the good one after it does not clear the note.
INSTANTIATE_TEST_SUITE_P(LumoraData, DocumentLists,
                         ::testing::Values(ListCase{R"({"tasks":[{"id":"t"}],"areas":[{"id":"a"}]})", 1, 1, false},
                                           ListCase{R"({"tasks":[{"id":"t"},5],"areas":[{"id":"a"}]})", 0, 1, true},
                                           ListCase{R"({"tasks":[null],"areas":[{"id":"a"}]})", 0, 1, true},
                                           ListCase{R"({"areas":{"id":"a"}})", 0, 0, true},
                                           ListCase{R"({"areas":[1,{"id":"a"}],"tasks":[{}]})", 1, 0, true},
                                           ListCase{R"({"budgets":"none"})", 0, 0, true},
                                           ListCase{R"({"areas":[],"tasks":null})", 0, 0, false},
                                           ListCase{R"({"tasks":[{"tags":["a",1]}]})", 1, 0, true},
                                           ListCase{R"({"tasks":[{"checklist":{}}]})", 1, 0, true},
                                           ListCase{R"({"tasks":[{"checklist":[],"tags":null}]})", 1, 0, false},
                                           ListCase{R"({"tasks":[{"id":"t"},5],"areas":[],"tasks":[]})", 0, 0, true}));

TEST(LumoraData, OneBadListLeavesTheOthersAlone)
{
    // Only the 5 among the tasks is wrong. Lists both before and after it in the text have to come
    // through, so reading must carry on past the bad one.
    const LumoraData data = decoded<LumoraData>(
        R"({"version":"0.3.0","tasks":[{"id":"t1"},5],"areas":[{"id":"a1"}],"projects":[{"id":"p1"}],)"
        R"("transactions":[{"id":"x1","amount":3}],"budgets":[{"id":"b1","month":2}]})");
    EXPECT_TRUE(data.tasks.isEmpty());
    EXPECT_EQ(data.version, u"0.3.0"_qs);
    // ASSERT rather than EXPECT wherever an entry is read afterwards: the test stops here instead
    // of indexing into an empty list.
    ASSERT_EQ(data.areas.size(), 1);
    ASSERT_EQ(data.projects.size(), 1);
    ASSERT_EQ(data.transactions.size(), 1);
    EXPECT_EQ(data.transactions[0].amount, 3.0);
    ASSERT_EQ(data.budgets.size(), 1);
    EXPECT_EQ(data.budgets[0].month, 2);
}

// A server that writes its numbers as doubles sends 1e20 as 100000000000000000000.
TEST(LumoraData, AnIntegerBeyond64BitsIsAnAmountButNoOrder)
{
    const LumoraData data = decoded<LumoraData>(
        R"({"tasks":[{"id":"t1","title":"a","order":100000000000000000000}],"areas":[{"id":"a1","order":2}],)"
        R"("transactions":[{"id":"x1","amount":100000000000000000000,"type":"income"}]})");
    ASSERT_EQ(data.tasks.size(), 1);
    EXPECT_EQ(data.tasks[0].title, u"a"_qs);
    // The number does not fit the integer, so the task keeps its default order; the same digits
    // are accepted as an amount below, because that is a double.
    EXPECT_EQ(data.tasks[0].order, 0);
    ASSERT_EQ(data.areas.size(), 1);
    EXPECT_EQ(data.areas[0].order, 2);
    ASSERT_EQ(data.transactions.size(), 1);
    EXPECT_EQ(data.transactions[0].amount, 1e20);
    EXPECT_EQ(data.transactions[0].type, u"income"_qs);
    // A single field falling back to its default is not a dropped list.
    EXPECT_FALSE(data.rejectedList);
}

// `updatedAt` matters only where `present` is true. Every case also carries one area, to show that
// a bad meta costs nothing else.
struct MetaCase {
    const char *json;
    bool present;
    std::optional<QString> updatedAt;
};

class DocumentMeta : public ::testing::TestWithParam<MetaCase> {};

// The meta is read strictly: any key of the wrong kind makes the whole meta absent.
TEST_P(DocumentMeta, IsStrictAndFailsAlone)
{
    const LumoraData data = decoded<LumoraData>(GetParam().json);
    EXPECT_EQ(data.meta.has_value(), GetParam().present) << GetParam().json;
    if (data.meta) {
        EXPECT_EQ(data.meta->updatedAt, GetParam().updatedAt);
    }
    EXPECT_EQ(data.areas.size(), 1);
}

// In the second case `updatedAt` is fine, but the mistyped encryption takes it down too. An empty
// object is a present meta with nothing in it, and null or unknown keys do no harm.
INSTANTIATE_TEST_SUITE_P(
    LumoraData, DocumentMeta,
    ::testing::Values(MetaCase{R"({"meta":{"updatedAt":5},"areas":[{}]})", false, std::nullopt},
                      MetaCase{R"({"meta":{"updatedAt":"t","encryption":true},"areas":[{}]})", false, std::nullopt},
                      MetaCase{R"({"meta":"x","areas":[{}]})", false, std::nullopt},
                      MetaCase{R"({"meta":[],"areas":[{}]})", false, std::nullopt},
                      MetaCase{R"({"meta":{},"areas":[{}]})", true, std::nullopt},
                      MetaCase{R"({"meta":{"createdAt":null,"updatedAt":"t","other":1},"areas":[{}]})", true,
                               u"t"_qs}));

TEST(LumoraData, AVersionThatIsNoTextIsAbsent)
{
    EXPECT_FALSE(decoded<LumoraData>(R"({"version":3})").version);
    // An empty version is still a text, so it is present and differs from the absent one above.
    EXPECT_EQ(decoded<LumoraData>(R"({"version":""})").version, QString());
}

TEST(LumoraData, TouchStampsTheUpdateTimeInUtcWithMilliseconds)
{
    // Shanghai is eight hours ahead of UTC, so 10:30 here has to come out as 02:30. A time already
    // in UTC would not show whether a conversion took place.
    const QDateTime local(QDate(2026, 12, 17), QTime(10, 30), QTimeZone("Asia/Shanghai"));
    LumoraData data;
    data.touch(local);
    ASSERT_TRUE(data.meta);
    EXPECT_EQ(data.meta->updatedAt, u"2026-12-17T02:30:00.000Z"_qs);
    // Touching a document without a meta creates one, but fills in nothing except the update time.
    EXPECT_FALSE(data.meta->createdAt);
    EXPECT_FALSE(data.meta->encryption);
    // The meta is written ahead of the lists, and its absent fields leave no keys.
    EXPECT_TRUE(encodeJson(data).startsWith(R"({"meta":{"updatedAt":"2026-12-17T02:30:00.000Z"},"areas")"));

    LumoraData again = decoded<LumoraData>(R"({"meta":{"createdAt":"c","updatedAt":"u","encryption":"e"}})");
    // Here a meta exists already: "u" is replaced, while the other two values must survive the
    // stamp.
    again.touch(local.addMSecs(7));
    EXPECT_EQ(again.meta->createdAt, u"c"_qs);
    EXPECT_EQ(again.meta->encryption, u"e"_qs);
    EXPECT_EQ(again.meta->updatedAt, u"2026-12-17T02:30:00.007Z"_qs);
}

TEST(LumoraData, LookupsFindTheFirstExactIdAndNothingForAnAbsentId)
{
    LumoraData data;
    // Its id is left empty, and so is that of `later`; two records with the same empty id show
    // which one a lookup picks.
    TodoTask unsynced;
    unsynced.title = u"new"_qs;
    TodoTask later;
    later.title = u"later"_qs;
    TodoTask known;
    known.id = u"t_1"_qs;
    data.tasks = {unsynced, later, known};
    // No id at all finds nothing, although an empty id, tried next, matches the first record that
    // has one.
    EXPECT_FALSE(data.task(std::nullopt));
    ASSERT_TRUE(data.task(QString()));
    EXPECT_EQ(data.task(QString())->title, u"new"_qs);
    EXPECT_EQ(data.task(u"t_1"_qs), known);
    // Ids are compared with case, so "T_1" is not "t_1".
    EXPECT_FALSE(data.task(u"T_1"_qs));

    data.areas = {Area{.id = u"a"_qs, .name = u"first"_qs}, Area{.id = u"a"_qs, .name = u"second"_qs}};
    EXPECT_EQ(data.area(u"a"_qs)->name, u"first"_qs);
    data.projects = {Project{.id = u"p"_qs, .name = u"P"_qs}};
    EXPECT_EQ(data.project(u"p"_qs)->name, u"P"_qs);
    data.categories = {FinanceCategory{.id = u"c"_qs, .name = u"C"_qs}};
    EXPECT_EQ(data.category(u"c"_qs)->name, u"C"_qs);
    data.accounts = {Account{.id = u"x"_qs, .name = u"X"_qs}};
    EXPECT_EQ(data.account(u"x"_qs)->name, u"X"_qs);
    // "c" exists, but as a category: each lookup searches its own list only.
    EXPECT_FALSE(data.account(u"c"_qs));
}

TEST(LumoraData, ViewsKeepStoredOrder)
{
    // The order fields contradict the stored sequence on purpose: p1 has 9 and p4 has 1, t1 has 5
    // and t3 has 1. A view that sorted would swap them.
    const LumoraData data = decoded<LumoraData>(R"({
        "areas":[{"id":"a1","archived":true},{"id":"a2"},{"id":"a3"}],
        "projects":[{"id":"p1","areaId":"a2","order":9},{"id":"p2","areaId":"a2","archived":true},
                    {"id":"p3"},{"id":"p4","areaId":"a2","order":1},{"id":"p5","areaId":"a3"}],
        "tasks":[{"id":"t1","projectId":"p1","order":5},{"id":"t2"},{"id":"t3","projectId":"p1","completedAt":"x","order":1},
                 {"id":"t4","projectId":"p2"}]})");
    const auto ids = [](const auto &records) {
        QList<QString> result;
        for (const auto &r : records)
            result.push_back(r.id);
        return result;
    };
    EXPECT_EQ(ids(data.activeAreas()), (QList<QString>{u"a2"_qs, u"a3"_qs}));
    // p3 belongs to no area and is still active; only the archived p2 is left out.
    EXPECT_EQ(ids(data.activeProjects()), (QList<QString>{u"p1"_qs, u"p3"_qs, u"p4"_qs, u"p5"_qs}));
    // The archived p2 lies in this area too and is skipped here as well.
    EXPECT_EQ(ids(data.projectsInArea(u"a2"_qs)), (QList<QString>{u"p1"_qs, u"p4"_qs}));
    // An empty id does not stand for "no area", so p3 is not returned.
    EXPECT_TRUE(data.projectsInArea(QString()).isEmpty());
    // The completed t3 stays in the list; leaving out finished tasks is up to the caller.
    EXPECT_EQ(ids(data.tasksInProject(u"p1"_qs)), (QList<QString>{u"t1"_qs, u"t3"_qs}));
    // p2 is archived, yet its tasks can still be reached through it.
    EXPECT_EQ(ids(data.tasksInProject(u"p2"_qs)), QList<QString>{u"t4"_qs});
}

// What a server keeps after years of use: every optional field somewhere, texts in Chinese and with
// escapes, amounts that are not exact in binary, keys in an order of its own, and keys we do not know.
const char *const realisticDocument = R"({
  "version": "0.3.0",
  "meta": {"createdAt": "2024-01-02T03:04:05.006Z", "updatedAt": "2026-12-17T02:30:00.000Z", "encryption": "none"},
  "areas": [
    {"id": "a_1F2E3D4C", "name": "工作", "color": "#E8BCC8", "order": 0, "archived": false, "createdAt": "2024-01-02T03:04:05.006Z"},
    {"archived": true, "order": 1, "name": "旧的 \"区域\"", "id": "a_00000002"}
  ],
  "projects": [
    {"id": "p_AAAA0001", "name": "年度报告", "areaId": "a_1F2E3D4C", "kind": "sequential", "color": "#7B96B5",
     "archived": false, "order": 3, "due": "2026-12-31", "notes": "第一行\n第二行\t缩进 \\ 反斜杠", "owner": "server-only"},
    {"id": "p_AAAA0002", "name": "Inbox zero", "kind": "parallel", "archived": true, "order": 4}
  ],
  "tasks": [
    {"id": "t_1", "title": "买菜 🥬", "notes": "", "projectId": "p_AAAA0001", "headingId": "h_1",
     "when": "2026-12-17T01:00:00.000Z", "deadline": "2026-12-18T15:59:59.999Z", "evening": true, "someday": false,
     "importance": "high", "urgency": "low", "inToday": true, "order": 2, "createdAt": "2026-12-01T00:00:00.000Z",
     "checklist": [{"id": "c_1", "title": "牛奶", "completed": true}, {"id": "c_2", "title": "鸡蛋", "completed": false}],
     "tags": ["家庭", "errand"]},
    {"id": "", "title": "刚建的任务", "notes": "离线创建\u0001", "evening": false, "someday": true, "inToday": false,
     "completedAt": "2026-12-16T08:00:00.000Z", "order": -1, "checklist": [], "tags": [], "importance": "medium"}
  ],
  "categories": [
    {"id": "c_FOOD", "name": "餐饮", "type": "expense", "icon": "🍜", "color": "#F26949", "order": 0, "createdAt": "2024-01-02T03:04:05.006Z"},
    {"id": "c_PAY", "name": "工资", "type": "income", "order": 1}
  ],
  "accounts": [
    {"id": "a_BANK", "name": "招商银行", "type": "bank", "icon": "💳", "color": "#5A9B6E", "balance": 12345.67, "order": 0, "createdAt": "2024-01-02T03:04:05.006Z"},
    {"id": "a_CASH", "name": "现金", "type": "cash", "balance": -0.1, "order": 1}
  ],
  "transactions": [
    {"id": "x_1", "date": "2026-12-17", "amount": 0.30000000000000004, "type": "expense", "categoryId": "c_FOOD",
     "accountId": "a_BANK", "note": "午饭", "createdAt": "2026-12-17T04:00:00.000Z"},
    {"id": "", "date": "2026-12-17", "amount": 8000, "type": "income", "categoryId": "c_PAY"},
    {"id": "x_3", "date": "2026-12-16", "amount": 1e-7, "type": "Income", "accountId": "a_CASH"}
  ],
  "budgets": [
    {"id": "b_1", "categoryId": "c_FOOD", "amount": 1500, "year": 2026, "month": 12},
    {"id": "b_2", "amount": 99.99, "year": 2026, "month": 1}
  ],
  "settings": {"theme": "dusk"}
})";

TEST(LumoraData, ARealisticDocumentSurvivesDecodeEncodeDecode)
{
    const LumoraData first = decoded<LumoraData>(realisticDocument);
    // The sizes come first and stop the test on a mismatch, since the checks further down index
    // into these lists.
    ASSERT_EQ(first.areas.size(), 2);
    ASSERT_EQ(first.projects.size(), 2);
    ASSERT_EQ(first.tasks.size(), 2);
    ASSERT_EQ(first.categories.size(), 2);
    ASSERT_EQ(first.accounts.size(), 2);
    ASSERT_EQ(first.transactions.size(), 3);
    ASSERT_EQ(first.budgets.size(), 2);
    EXPECT_FALSE(first.rejectedList);
    EXPECT_EQ(first.areas[1].name, u"旧的 \"区域\""_qs);
    // The expected text is an ordinary literal, so it holds a real line break and tab: the JSON
    // escapes must have been decoded by now.
    EXPECT_EQ(first.projects[0].notes, u"第一行\n第二行\t缩进 \\ 反斜杠"_qs);
    EXPECT_EQ(first.tasks[0].title, u"买菜 🥬"_qs);
    EXPECT_EQ(first.tasks[0].checklist.size(), 2);
    EXPECT_EQ(first.tasks[1].notes, u"离线创建\u0001"_qs);
    // This value needs all 17 digits; cut to 15 it would read as 0.3, a different double.
    EXPECT_EQ(first.transactions[0].amount, 0.30000000000000004);
    EXPECT_EQ(first.transactions[2].amount, 1e-7);

    const QByteArray encoded = encodeJson(first);
    // Keys the records do not know are not carried along, so what is written back is smaller than
    // what came in.
    EXPECT_FALSE(encoded.contains("owner"));
    EXPECT_FALSE(encoded.contains("settings"));
    const LumoraData second = decoded<LumoraData>(encoded.constData());
    expectSameLists(first, second);
    // From here on come the parts that `expectSameLists` does not compare.
    EXPECT_EQ(second.version, first.version);
    ASSERT_TRUE(second.meta);
    EXPECT_EQ(second.meta->createdAt, first.meta->createdAt);
    EXPECT_EQ(second.meta->updatedAt, first.meta->updatedAt);
    EXPECT_EQ(second.meta->encryption, first.meta->encryption);
    // Comparing the bytes also catches what the field checks could miss, such as a changed key
    // order or another spelling of a number. One pass settles the form, and a second must not
    // alter it.
    EXPECT_EQ(encodeJson(second), encoded);
}

} // namespace
