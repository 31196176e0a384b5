/*
 * Pins down how to-do records read from and write to JSON, and how a task's quadrant follows from
 * its importance and urgency. The decoding cases start from a default task, apply the changes the
 * JSON should cause and compare whole records, so a stray effect on another field fails too. The
 * quadrant cases set the two axes directly, while a later test goes the other way through
 * setQuadrant. Key lists and a round trip cover encoding.
 */
#include "model/TodoRecords.h"

#include "support/RecordTesting.h"

#include <gtest/gtest.h>

#include <functional>

using namespace lumora;
using lumora::testing::decoded;
using lumora::testing::encodedKeys;
using lumora::testing::roundTripped;

namespace {

// One task object and how the decoded task differs from the default task.
struct TaskCase {
    const char *json;
    std::function<void(TodoTask &)> expect;
};

class TaskDecoding : public ::testing::TestWithParam<TaskCase> {};

TEST_P(TaskDecoding, EachFieldTakesOnlyItsOwnKindAndOtherwiseItsDefault)
{
    TodoTask expected;
    GetParam().expect(expected);
    EXPECT_EQ(decoded<TodoTask>(GetParam().json), expected) << GetParam().json;
}

// Wrong kinds fall back instead of failing the record: "3" as text leaves order at 0, 3.0 and 1e2
// read as 3 and 100, and 2.5 is ignored because it is not whole. A list is taken whole or not at
// all, so the 1 in ["a",1] discards the "a" as well, while the title beside it is kept.
INSTANTIATE_TEST_SUITE_P(
    TodoRecords, TaskDecoding,
    ::testing::Values(
        TaskCase{R"({})", [](TodoTask &) {}}, TaskCase{R"({"order":"3"})", [](TodoTask &) {}},
        TaskCase{R"({"order":3.0})", [](TodoTask &t) { t.order = 3; }}, TaskCase{R"({"order":2.5})", [](TodoTask &) {}},
        TaskCase{R"({"order":1e2})", [](TodoTask &t) { t.order = 100; }},
        TaskCase{R"({"evening":1,"someday":"true","inToday":true})", [](TodoTask &t) { t.inToday = true; }},
        TaskCase{R"({"title":5,"notes":null})", [](TodoTask &) {}}, TaskCase{R"({"Title":"x"})", [](TodoTask &) {}},
        TaskCase{R"({"projectId":7,"when":null,"deadline":""})", [](TodoTask &t) { t.deadline = QString(); }},
        TaskCase{R"({"tags":["a",1],"title":"kept"})", [](TodoTask &t) { t.title = u"kept"_qs; }},
        TaskCase{R"({"tags":"a"})", [](TodoTask &) {}}, TaskCase{R"({"tags":["a",null]})", [](TodoTask &) {}},
        TaskCase{R"({"tags":["b","a"]})",
                 [](TodoTask &t) {
                     t.tags = {u"b"_qs, u"a"_qs};
                 }},
        TaskCase{R"({"checklist":[{"id":5,"title":"x"}]})",
                 [](TodoTask &t) {
                     // A wrong kind inside an item costs only that field: the item stays, with an
                     // empty id and completed false. An element that is not an object, as in the
                     // next two cases, drops the whole list.
                     t.checklist = {ChecklistItem{QString(), u"x"_qs, false}};
                 }},
        TaskCase{R"({"checklist":[{"id":"c_1","title":"x","completed":true},null]})", [](TodoTask &) {}},
        TaskCase{R"({"checklist":["x"]})", [](TodoTask &) {}},
        TaskCase{R"({"project_id":"p_1","unknown":{"a":1}})", [](TodoTask &) {}},
        TaskCase{
            R"({"id":"t_1","title":"买菜","notes":"a\nb","projectId":"p_1","headingId":"h","when":"2026-12-17T02:30:00.000Z","deadline":"2026-12-18T02:30:00.000Z","evening":true,"someday":false,"importance":"high","urgency":"medium","inToday":true,"completedAt":"","order":-4,"createdAt":"2026-12-01T00:00:00.000Z","checklist":[],"tags":["家庭"]})",
            [](TodoTask &t) {
                // someday and checklist appear in the JSON with values equal to the defaults, so
                // they need no line here.
                t.id = u"t_1"_qs;
                t.title = u"买菜"_qs;
                t.notes = u"a\nb"_qs;
                t.projectId = u"p_1"_qs;
                t.headingId = u"h"_qs;
                t.when = u"2026-12-17T02:30:00.000Z"_qs;
                t.deadline = u"2026-12-18T02:30:00.000Z"_qs;
                t.evening = true;
                t.importance = u"high"_qs;
                t.urgency = u"medium"_qs;
                t.inToday = true;
                // An empty text is kept as present, unlike null, which leaves the field absent.
                t.completedAt = QString();
                t.order = -4;
                t.createdAt = u"2026-12-01T00:00:00.000Z"_qs;
                t.tags = {u"家庭"_qs};
            }}));

TEST(TodoRecords, EmptyObjectsGiveTheDefaults)
{
    const Area area = decoded<Area>("{}");
    EXPECT_EQ(area, Area{});
    EXPECT_TRUE(area.id.isEmpty());
    EXPECT_FALSE(area.color);
    EXPECT_EQ(area.order, 0);
    EXPECT_FALSE(area.archived);
    EXPECT_EQ(decoded<Project>("{}"), Project{});
    EXPECT_EQ(decoded<ChecklistItem>("{}"), ChecklistItem{});
}

TEST(TodoRecords, ARecordMustBeAnObject)
{
    for (const char *json : {"[]", "\"x\"", "5", "null"})
        EXPECT_FALSE(decodeRecord<TodoTask>(QByteArrayView(json), DecoderStyle::Plain)) << json;
}

TEST(TodoRecords, ATaskIsCompletedWhenCompletedAtIsPresentEvenEmpty)
{
    TodoTask task;
    EXPECT_FALSE(task.isCompleted());
    task.completedAt = QString();
    EXPECT_TRUE(task.isCompleted());
}

struct QuadrantCase {
    std::optional<QString> importance;
    std::optional<QString> urgency;
    // No quadrant is expected when either axis is absent.
    std::optional<Quadrant> quadrant;
};

class TaskQuadrant : public ::testing::TestWithParam<QuadrantCase> {};

TEST_P(TaskQuadrant, FollowsTheTwoAxes)
{
    TodoTask task;
    task.importance = GetParam().importance;
    task.urgency = GetParam().urgency;
    EXPECT_EQ(task.quadrant(), GetParam().quadrant);
}

// Exact pairs of "high" and "low" choose q1 to q3, and the other pairs here with both axes present
// fall to q4. So high with medium gives q4 and not q2, and "High" does not count as "high".
INSTANTIATE_TEST_SUITE_P(TodoRecords, TaskQuadrant,
                         ::testing::Values(QuadrantCase{u"high"_qs, u"high"_qs, Quadrant::q1},
                                           QuadrantCase{u"high"_qs, u"low"_qs, Quadrant::q2},
                                           QuadrantCase{u"low"_qs, u"high"_qs, Quadrant::q3},
                                           QuadrantCase{u"low"_qs, u"low"_qs, Quadrant::q4},
                                           QuadrantCase{u"high"_qs, u"medium"_qs, Quadrant::q4},
                                           QuadrantCase{QString(), QString(), Quadrant::q4},
                                           QuadrantCase{u"High"_qs, u"high"_qs, Quadrant::q4},
                                           QuadrantCase{u"high"_qs, std::nullopt, std::nullopt},
                                           QuadrantCase{std::nullopt, u"low"_qs, std::nullopt}));

TEST(TodoRecords, SetQuadrantWritesBothAxesAndReadsBack)
{
    for (const Quadrant quadrant : allQuadrants) {
        TodoTask task;
        task.title = u"x"_qs;
        task.setQuadrant(quadrant);
        EXPECT_EQ(task.quadrant(), quadrant);
        EXPECT_EQ(task.title, u"x"_qs);
    }
    // Reading back is not enough for q4, since high with medium reads as q4 too; the encoded text
    // shows that low and low are what is written.
    TodoTask task;
    task.setQuadrant(Quadrant::q4);
    const QByteArray text = encodeJson(task);
    EXPECT_TRUE(text.contains(R"("importance":"low")"));
    EXPECT_TRUE(text.contains(R"("urgency":"low")"));
}

TEST(TodoRecords, QuadrantAndAxisRawTextsAreExact)
{
    // The raw text is "Q3" while the enumerator is q3, so the lower-case form must be refused.
    EXPECT_EQ(quadrantFromRaw(u"Q3"), Quadrant::q3);
    EXPECT_FALSE(quadrantFromRaw(u"q1"));
    EXPECT_FALSE(quadrantFromRaw(u"Q5"));
    EXPECT_EQ(rawValue(Quadrant::q4), u"Q4"_qs);
    EXPECT_EQ(axisValueFromRaw(u"low"), AxisValue::low);
    EXPECT_FALSE(axisValueFromRaw(u"Low"));
    EXPECT_EQ(rawValue(AxisValue::high), u"high"_qs);
    EXPECT_EQ(allQuadrants[0], Quadrant::q1);
    EXPECT_EQ(allQuadrants[3], Quadrant::q4);
}

TEST(TodoRecords, EncodingWritesEveryFieldInOrderAndLeavesAbsentOptionalsOut)
{
    TodoTask task;
    // A default task writes its texts, flags, order and empty lists, but an optional that was not
    // set has no key, not even a null.
    EXPECT_EQ(encodedKeys(task), (QList<QString>{u"id"_qs, u"title"_qs, u"notes"_qs, u"evening"_qs, u"someday"_qs,
                                                 u"inToday"_qs, u"order"_qs, u"checklist"_qs, u"tags"_qs}));
    task.projectId = u"p_1"_qs;
    task.checklist = {ChecklistItem{u"c_1"_qs, u"牛奶"_qs, true}};
    task.tags = {u"a"_qs, u"b"_qs};
    EXPECT_EQ(roundTripped(task), task);

    Project project;
    EXPECT_EQ(encodedKeys(project), (QList<QString>{u"id"_qs, u"name"_qs, u"archived"_qs, u"order"_qs}));
    Area area;
    // With color present, its key takes its place between name and order. Project writes archived
    // before order, Area after it.
    area.color = u"#E8BCC8"_qs;
    EXPECT_EQ(encodedKeys(area), (QList<QString>{u"id"_qs, u"name"_qs, u"color"_qs, u"order"_qs, u"archived"_qs}));
}

TEST(TodoRecords, TasksDifferingInTagOrderAreNotEqual)
{
    TodoTask a;
    a.tags = {u"x"_qs, u"y"_qs};
    TodoTask b = a;
    EXPECT_EQ(a, b);
    b.tags = {u"y"_qs, u"x"_qs};
    EXPECT_NE(a, b);
}

} // namespace
