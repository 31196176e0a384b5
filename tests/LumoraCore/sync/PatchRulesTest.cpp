/*
 * Shows what a partial JSON update may do to each kind of record. The first tests apply
 * hand-picked patches and compare the outcome with expected records or fields. The FieldPatch
 * cases then work systematically: a filled record is patched with one JSON value (null, a text, a
 * number or false) under every key it writes, and the result must equal the same record changed by
 * hand. What the expected changes leave out matters as much as what they contain, since those
 * fields must ignore the patch.
 */
#include "SyncTestSupport.h"

#include "sync/PatchRules.h"

using namespace lumora;
using namespace lumora::testing;

namespace {

// urgency, projectId and completedAt stay absent, so patches can both clear fields that are set
// and set ones that are not.
TodoTask fullTask()
{
    TodoTask task = taskTitled(u"买菜"_qs, u"t1"_qs);
    task.notes = u"两斤"_qs;
    task.when = u"2026-12-17T02:30:00.000Z"_qs;
    task.deadline = u"2026-12-18T02:30:00.000Z"_qs;
    task.importance = u"high"_qs;
    task.tags = {u"家"_qs};
    task.checklist = {{u"c_1"_qs, u"葱"_qs, false}};
    return task;
}

struct TaskPatchCase {
    const char *patch;
    std::function<void(TodoTask &)> expect; // turns the task into what the patch must make of it
};

class TaskPatch : public ::testing::TestWithParam<TaskPatchCase> {};

TEST_P(TaskPatch, ChangesOnlyWhatTheRulesAllow)
{
    // Two separate copies: one goes through the patch, the other through expect, so a field
    // changed beyond the expected ones fails the comparison.
    TodoTask task = fullTask();
    TodoTask expected = fullTask();
    GetParam().expect(expected);
    applyTaskPatch(task, object(GetParam().patch));
    EXPECT_EQ(task, expected) << GetParam().patch;
}

// An optional is cleared by null and also by a wrong kind, so 5 under deadline resets it, while
// title and notes keep their old values. Flags take only true or false: "true" and 1 are ignored.
// headingId, order, createdAt and id are not open to patches at all.
INSTANTIATE_TEST_SUITE_P(
    , TaskPatch,
    ::testing::Values(
        TaskPatchCase{R"({"when":null})", [](TodoTask &t) { t.when.reset(); }},
        TaskPatchCase{R"({"title":null})", [](TodoTask &) {}},
        TaskPatchCase{R"({"title":"买肉","notes":5})", [](TodoTask &t) { t.title = u"买肉"_qs; }},
        TaskPatchCase{R"({"deadline":5})", [](TodoTask &t) { t.deadline.reset(); }},
        TaskPatchCase{R"({"importance":"low","urgency":"high"})",
                      [](TodoTask &t) {
                          t.importance = u"low"_qs;
                          t.urgency = u"high"_qs;
                      }},
        TaskPatchCase{R"({"completedAt":"2026-12-17T02:30:00.000Z","projectId":null})",
                      [](TodoTask &t) { t.completedAt = u"2026-12-17T02:30:00.000Z"_qs; }},
        TaskPatchCase{R"({"evening":true,"someday":"true","inToday":1})", [](TodoTask &t) { t.evening = true; }},
        TaskPatchCase{R"({"tags":["a","b"]})",
                      [](TodoTask &t) {
                          // A new list replaces the old one rather than adding to it; the next
                          // case shows that one element of a wrong kind leaves the old tags
                          // untouched.
                          t.tags = {u"a"_qs, u"b"_qs};
                      }},
        TaskPatchCase{R"({"tags":["a",1]})", [](TodoTask &) {}},
        TaskPatchCase{R"({"checklist":[{"id":"c1","title":"x","completed":true},{"id":"c2"},{"id":"c3","title":"z"}]})",
                      [](TodoTask &t) {
                          // The item c2 has no title and is dropped, while c3 merely lacks
                          // completed and gets false. In the next case an element that is not an
                          // object makes the patch leave the old checklist as it was.
                          t.checklist = {{u"c1"_qs, u"x"_qs, true}, {u"c3"_qs, u"z"_qs, false}};
                      }},
        TaskPatchCase{R"({"checklist":[{"id":"c1","title":"x"},"c2"]})", [](TodoTask &) {}},
        TaskPatchCase{R"({"checklist":[]})", [](TodoTask &t) { t.checklist.clear(); }},
        TaskPatchCase{R"({"headingId":"h","order":3,"createdAt":"x","id":"t9"})", [](TodoTask &) {}}));

TEST(AreaPatch, ClearsTheColourOnNullOnly)
{
    Area area = withId<Area>(u"a_1"_qs);
    area.name = u"工作"_qs;
    area.color = u"#E8BCC8"_qs;
    // Unlike a task's optionals, an area's colour survives a value of the wrong kind: 5 is
    // ignored, and only the null in the second patch clears it.
    applyAreaPatch(area, object(R"({"color":5,"archived":"yes","name":null})"));
    EXPECT_EQ(area.color, u"#E8BCC8");
    EXPECT_FALSE(area.archived);
    EXPECT_EQ(area.name, u"工作");
    applyAreaPatch(area, object(R"({"color":null,"archived":true,"name":"家"})"));
    EXPECT_FALSE(area.color);
    EXPECT_TRUE(area.archived);
    EXPECT_EQ(area.name, u"家");
}

TEST(ProjectPatch, ClearsOptionalFieldsButNeverTheDueDate)
{
    Project project;
    project.name = u"装修"_qs;
    project.areaId = u"a_1"_qs;
    project.kind = u"sequential"_qs;
    project.color = u"#5AD8A6"_qs;
    project.notes = u"备注"_qs;
    project.due = u"2026-12-31"_qs;
    applyProjectPatch(project, object(R"({"areaId":7,"name":null,"due":null})"));
    EXPECT_FALSE(project.areaId);
    EXPECT_EQ(project.name, u"装修");
    EXPECT_EQ(project.due, u"2026-12-31");
    // due holds even against a well-formed date, so a patch can neither clear it nor move it.
    applyProjectPatch(project, object(R"({"kind":null,"color":null,"notes":null,"due":"2027-01-01"})"));
    EXPECT_FALSE(project.kind);
    EXPECT_FALSE(project.color);
    EXPECT_FALSE(project.notes);
    EXPECT_EQ(project.due, u"2026-12-31");
}

TEST(LedgerPatch, TransactionTakesOnlyValuesOfItsKinds)
{
    LedgerTransaction entry;
    entry.amount = 12;
    entry.note = u"午饭"_qs;
    entry.categoryId = u"c_1"_qs;
    // "30" is a text and so does not reach amount, which stays 12, and type keeps its default
    // "expense". The optional note, in contrast, is cleared by null.
    applyTransactionPatch(entry, object(R"({"note":null,"amount":"30","type":5,"date":"2026-12-17"})"));
    EXPECT_FALSE(entry.note);
    EXPECT_EQ(entry.amount, 12);
    EXPECT_EQ(entry.type, u"expense");
    EXPECT_EQ(entry.date, u"2026-12-17");
    EXPECT_EQ(entry.categoryId, u"c_1");
    applyTransactionPatch(entry, object(R"({"amount":30.5,"categoryId":false})"));
    EXPECT_EQ(entry.amount, 30.5);
    EXPECT_FALSE(entry.categoryId);
}

TEST(LedgerPatch, CategoryAndAccountClearIconAndColourOnNull)
{
    FinanceCategory category = withId<FinanceCategory>(u"c_1"_qs);
    category.icon = u"🍜"_qs;
    category.color = u"#F26949"_qs;
    // A category's optionals follow the area's rule, not the transaction's: null clears icon, but
    // the number under color is ignored.
    applyCategoryPatch(category, object(R"({"icon":null,"color":3,"type":"income"})"));
    EXPECT_FALSE(category.icon);
    EXPECT_EQ(category.color, u"#F26949");
    EXPECT_EQ(category.type, u"income");

    Account account = withId<Account>(u"a_1"_qs);
    account.name = u"钱包"_qs;
    account.icon = u"👛"_qs;
    account.color = u"#000000"_qs;
    applyAccountPatch(account, object(R"({"color":null,"balance":99.5,"name":1})"));
    EXPECT_FALSE(account.color);
    EXPECT_EQ(account.icon, u"👛");
    EXPECT_EQ(account.balance, 99.5);
    EXPECT_EQ(account.name, u"钱包");
}

// The same JSON under every key the record writes, "id" and the fields a patch never changes included.
template <typename Record> JSONValue::Object everyKey(const Record &record, const char *value)
{
    JSONValue::Object patch;
    // The keys come from the encoded record, and absent optionals are not encoded, so a field left
    // unset would get no patch and go untested. The value is wrapped so that object() can parse
    // it: 7 becomes {"v":7}, from which the 7 is taken out again.
    for (const QString &key : object(encodeJson(record).constData()).keys())
        patch.insert(key, object((std::string(R"({"v":)") + value + "}").c_str()).value(u"v"_qs));
    return patch;
}

struct FieldPatchCase {
    // Becomes part of the test's name through the generator at the end of the suite, so it must be
    // unique among the cases and hold only letters, digits or underscores.
    std::string name;
    std::function<void()> check;
};

// GoogleTest finds this overload when it prints a parameter; without it, a failure would show the
// raw bytes of the struct.
void PrintTo(const FieldPatchCase &patchCase, std::ostream *out)
{
    *out << patchCase.name;
}

// The record with every field set, patched with `value` under every key, must be what `expect` makes
// of it.
template <typename Record>
FieldPatchCase fieldPatch(std::string name, const char *value, Record (*full)(),
                          void (*apply)(Record &, const JSONValue::Object &), std::function<void(Record &)> expect)
{
    // The lambda copies value as a pointer and runs later, so the text must live as long as the
    // program, as literals do. full() is called twice to give both records the same start.
    return {std::move(name), [=] {
                Record patched = full();
                apply(patched, everyKey(patched, value));
                Record expected = full();
                expect(expected);
                EXPECT_EQ(encodeJson(patched), encodeJson(expected)) << "patch value " << value;
            }};
}

class FieldPatch : public ::testing::TestWithParam<FieldPatchCase> {};

TEST_P(FieldPatch, EveryFieldFollowsItsRule)
{
    GetParam().check();
}

const char *const text = R"("v")";

INSTANTIATE_TEST_SUITE_P(
    PatchRules, FieldPatch,
    ::testing::Values(
        fieldPatch<TodoTask>("TaskNull", "null", taskWithEveryField, applyTaskPatch,
                             [](TodoTask &t) {
                                 // These six are the optionals a task patch may clear. headingId
                                 // receives the null too but must keep its value, as must title,
                                 // notes, the flags and the lists.
                                 t.when.reset();
                                 t.deadline.reset();
                                 t.importance.reset();
                                 t.urgency.reset();
                                 t.completedAt.reset();
                                 t.projectId.reset();
                             }),
        fieldPatch<TodoTask>("TaskText", text, taskWithEveryField, applyTaskPatch,
                             [](TodoTask &t) {
                                 t.title = t.notes = u"v"_qs;
                                 // Any text is taken as it stands: "v" is neither a date nor a
                                 // known axis value, yet it is stored in when and importance.
                                 t.when = t.deadline = t.importance = t.urgency = t.completedAt = t.projectId = u"v"_qs;
                             }),
        fieldPatch<TodoTask>("TaskNumber", "7", taskWithEveryField, applyTaskPatch,
                             [](TodoTask &t) {
                                 t.when = t.deadline = t.importance = t.urgency = t.completedAt = t.projectId =
                                     std::nullopt;
                             }),
        fieldPatch<TodoTask>("TaskFlag", "false", taskWithEveryField, applyTaskPatch,
                             [](TodoTask &t) {
                                 t.when = t.deadline = t.importance = t.urgency = t.completedAt = t.projectId =
                                     std::nullopt;
                                 // false is the right kind for the flags and a wrong one for the
                                 // optionals, so one patch sets the former and clears the latter.
                                 t.evening = t.someday = t.inToday = false;
                             }),
        fieldPatch<Area>("AreaNull", "null", areaWithEveryField, applyAreaPatch, [](Area &a) { a.color.reset(); }),
        fieldPatch<Area>("AreaText", text, areaWithEveryField, applyAreaPatch,
                         [](Area &a) {
                             a.name = u"v"_qs;
                             a.color = u"v"_qs;
                         }),
        fieldPatch<Area>("AreaNumber", "7", areaWithEveryField, applyAreaPatch, [](Area &) {}),
        fieldPatch<Area>("AreaFlag", "false", areaWithEveryField, applyAreaPatch, [](Area &a) { a.archived = false; }),
        fieldPatch<Project>("ProjectNull", "null", projectWithEveryField, applyProjectPatch,
                            [](Project &p) { p.kind = p.color = p.notes = p.areaId = std::nullopt; }),
        fieldPatch<Project>("ProjectText", text, projectWithEveryField, applyProjectPatch,
                            [](Project &p) {
                                // due is missing here because it must keep its value even when
                                // given a text.
                                p.name = u"v"_qs;
                                p.kind = p.color = p.notes = p.areaId = u"v"_qs;
                            }),
        fieldPatch<Project>("ProjectNumber", "7", projectWithEveryField, applyProjectPatch,
                            [](Project &p) { p.areaId.reset(); }),
        fieldPatch<Project>("ProjectFlag", "false", projectWithEveryField, applyProjectPatch,
                            [](Project &p) {
                                // Of the project's optionals only areaId is cleared by a wrong
                                // kind; kind, color and notes are cleared by null alone.
                                p.areaId.reset();
                                p.archived = false;
                            }),
        fieldPatch<LedgerTransaction>("TransactionNull", "null", transactionWithEveryField, applyTransactionPatch,
                                      [](LedgerTransaction &t) { t.categoryId = t.accountId = t.note = std::nullopt; }),
        fieldPatch<LedgerTransaction>("TransactionText", text, transactionWithEveryField, applyTransactionPatch,
                                      [](LedgerTransaction &t) {
                                          t.date = t.type = u"v"_qs;
                                          t.categoryId = t.accountId = t.note = u"v"_qs;
                                      }),
        fieldPatch<LedgerTransaction>("TransactionNumber", "7", transactionWithEveryField, applyTransactionPatch,
                                      [](LedgerTransaction &t) {
                                          // The number is the right kind for amount and a wrong
                                          // one for the three optionals, which it clears.
                                          t.amount = 7;
                                          t.categoryId = t.accountId = t.note = std::nullopt;
                                      }),
        fieldPatch<LedgerTransaction>("TransactionFlag", "false", transactionWithEveryField, applyTransactionPatch,
                                      [](LedgerTransaction &t) { t.categoryId = t.accountId = t.note = std::nullopt; }),
        fieldPatch<FinanceCategory>("CategoryNull", "null", categoryWithEveryField, applyCategoryPatch,
                                    [](FinanceCategory &c) { c.icon = c.color = std::nullopt; }),
        fieldPatch<FinanceCategory>("CategoryText", text, categoryWithEveryField, applyCategoryPatch,
                                    [](FinanceCategory &c) {
                                        c.name = c.type = u"v"_qs;
                                        c.icon = c.color = u"v"_qs;
                                    }),
        fieldPatch<FinanceCategory>("CategoryNumber", "7", categoryWithEveryField, applyCategoryPatch,
                                    [](FinanceCategory &) {}),
        fieldPatch<FinanceCategory>("CategoryFlag", "false", categoryWithEveryField, applyCategoryPatch,
                                    [](FinanceCategory &) {}),
        fieldPatch<Account>("AccountNull", "null", accountWithEveryField, applyAccountPatch,
                            [](Account &a) { a.icon = a.color = std::nullopt; }),
        fieldPatch<Account>("AccountText", text, accountWithEveryField, applyAccountPatch,
                            [](Account &a) {
                                // balance is not a text, so "v" leaves it alone. The number case
                                // below sets it to 7 and leaves icon and color as they were.
                                a.name = a.type = u"v"_qs;
                                a.icon = a.color = u"v"_qs;
                            }),
        fieldPatch<Account>("AccountNumber", "7", accountWithEveryField, applyAccountPatch,
                            [](Account &a) { a.balance = 7; }),
        fieldPatch<Account>("AccountFlag", "false", accountWithEveryField, applyAccountPatch, [](Account &) {})),
    [](const ::testing::TestParamInfo<FieldPatchCase> &info) { return info.param.name; });

} // namespace
