/*
 * Pins the exact JSON that writes send to the server, by comparing whole texts with sorted keys,
 * so a key too many fails a test just as a missing one does. Records are turned into a create body
 * or into an entry of the whole document, and the two differ in what they leave out. The last
 * tests tie the create bodies to the keys a waiting create may absorb, and check how an id is put
 * into a path.
 */
#include "SyncTestSupport.h"

#include "sync/WriteBodies.h"

using namespace lumora;
using namespace lumora::testing;

namespace {

// The argument counts as a present body, so the "(none)" of jsonText cannot come up here.
QString text(const JSONValue &body)
{
    return jsonText(body);
}

// The id goes out even when empty, and importance and urgency go out as null, while unset fields
// such as the deadline and false flags are left out altogether.
TEST(WriteBodies, BareTaskSendsOnlyTheSixKeys)
{
    TodoTask task = taskTitled(u"买菜"_qs);
    // These four fields are set and still must not show up in the body: a create has no key for
    // them, whatever they hold.
    task.order = 4;
    task.createdAt = u"2026-12-17T02:30:00.000Z"_qs;
    task.headingId = u"h"_qs;
    task.completedAt = u"x"_qs;
    EXPECT_EQ(text(taskCreateBody(task)),
              uR"({"id":"","importance":null,"notes":"","tags":[],"title":"买菜","urgency":null})");
}

// The flag evening stays false here and so has no key, while someday and inToday appear as true.
// Urgency is unset but is still sent as null, unlike projectId, when and deadline, which need a
// value to appear.
TEST(WriteBodies, TaskSendsFlagsOnlyWhenSetAndItsOptionalFieldsWhenPresent)
{
    TodoTask task = taskTitled(u"x"_qs, u"t1"_qs);
    task.someday = true;
    task.projectId = u"p_1"_qs;
    task.when = u"w"_qs;
    task.deadline = u"d"_qs;
    task.importance = u"high"_qs;
    task.inToday = true;
    task.tags = {u"a"_qs};
    task.checklist = {{u"c_1"_qs, u"葱"_qs, true}};
    EXPECT_EQ(text(taskCreateBody(task)),
              uR"({"checklist":[{"completed":true,"id":"c_1","title":"葱"}],"deadline":"d","id":"t1",)"
              uR"("importance":"high","inToday":true,"notes":"","projectId":"p_1","someday":true,"tags":["a"],)"
              uR"("title":"x","urgency":null,"when":"w"})");
}

TEST(WriteBodies, LedgerCreatesSendTheirOptionalFieldsOnlyWhenPresent)
{
    LedgerTransaction entry;
    entry.date = u"2026-12-17"_qs;
    entry.amount = 12.5;
    // Account, category and note are unset and leave no key, not a null; "expense" is the type a
    // new entry starts with.
    EXPECT_EQ(text(transactionCreateBody(entry)), uR"({"amount":12.5,"date":"2026-12-17","id":"","type":"expense"})");
    entry.note = u"午饭"_qs;
    // Setting createdAt changes nothing in the text: only the note is added to the earlier body.
    entry.createdAt = u"x"_qs;
    EXPECT_EQ(text(transactionCreateBody(entry)),
              uR"({"amount":12.5,"date":"2026-12-17","id":"","note":"午饭","type":"expense"})");

    FinanceCategory category = withId<FinanceCategory>(u"c_1"_qs);
    category.name = u"餐饮"_qs;
    category.color = u"#F26949"_qs;
    category.order = 3;
    // The order of 3 is not sent, although it is set. The icon is missing for another reason: it
    // has no value, and the account below, which has one, sends it.
    EXPECT_EQ(text(categoryCreateBody(category)), uR"({"color":"#F26949","id":"c_1","name":"餐饮","type":"expense"})");
    Account account = withId<Account>(u"a_1"_qs);
    account.name = u"钱包"_qs;
    account.icon = u"👛"_qs;
    account.balance = 10;
    account.order = 2;
    EXPECT_EQ(text(accountCreateBody(account)), uR"({"balance":10,"icon":"👛","id":"a_1","name":"钱包","type":"cash"})");
}

// A document entry writes out what a create would omit: unset fields become null and false flags
// are spelled out, as the first area shows beside the second.
TEST(WriteBodies, WholeDocumentSendsEveryFieldAndNoMeta)
{
    LumoraData data;
    // Called before encoding, so that the exact text below proves that nothing but the version and
    // the seven lists is sent.
    data.touch(QDateTime::currentDateTimeUtc());
    data.areas = {withId<Area>(u"a_1"_qs), Area{u"a_2"_qs, u"家"_qs, u"#E8BCC8"_qs, 1, true, u"c"_qs}};
    data.areas[0].name = u"工作"_qs;
    EXPECT_EQ(text(wholeDocumentBody(data)),
              uR"({"accounts":[],"areas":[{"archived":false,"color":null,"createdAt":null,"id":"a_1","name":"工作",)"
              uR"("order":0},{"archived":true,"color":"#E8BCC8","createdAt":"c","id":"a_2","name":"家","order":1}],)"
              uR"("budgets":[],"categories":[],"projects":[],"tasks":[],"transactions":[],"version":"0.3.0"})");

    // A version other than the default shows that the body takes it from the data instead of
    // writing a fixed one.
    data.version = u"1.2"_qs;
    data.tasks = {taskTitled(u"x"_qs)};
    data.budgets = {Budget{u"b_1"_qs, std::nullopt, 500, 2026, 12}};
    const JSONValue body = wholeDocumentBody(data);
    const JSONValue::Object &fields = *body.object();
    EXPECT_EQ(fields.value(u"version"_qs).toString(), u"1.2");
    // A task with only a title has all seventeen keys here, against six in its create body.
    EXPECT_EQ(text(fields.value(u"tasks"_qs)),
              uR"([{"checklist":[],"completedAt":null,"createdAt":null,"deadline":null,"evening":false,)"
              uR"("headingId":null,"id":"","importance":null,"inToday":false,"notes":"","order":0,)"
              uR"("projectId":null,"someday":false,"tags":[],"title":"x","urgency":null,"when":null}])");
    // A budget without a category keeps the key, with null as its value.
    EXPECT_EQ(text(fields.value(u"budgets"_qs)),
              uR"([{"amount":500,"categoryId":null,"id":"b_1","month":12,"year":2026}])");
}

// The one entry the document's list under `key` holds.
template <typename Record> JSONValue documentEntry(QList<Record> LumoraData::*list, const QString &key, Record record)
{
    // The member pointer chooses the list that gets the record and the key chooses the list that
    // is read back, so both must name the same one. The other lists stay empty, which puts the
    // record at index 0.
    LumoraData data;
    (data.*list).append(std::move(record));
    return wholeDocumentBody(data).object()->value(key).array()->value(0);
}

// One row of the table below: a way to build a body and the text it must give. The body is a
// function, so it is built while its own test runs and not while the table is being set up.
struct BodyCase {
    // Ends up in the test's name, so GoogleTest needs it to be unique and made of ASCII letters,
    // digits or underscores.
    const char *name;
    std::function<JSONValue()> body;
    // Compact JSON with its keys in sorted order, since the comparison is on text; a key put
    // elsewhere fails the test.
    const char16_t *expected;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// BodyCase. Failures then show the case's name in place of its raw bytes.
void PrintTo(const BodyCase &bodyCase, std::ostream *out)
{
    *out << bodyCase.name;
}

class RecordBody : public ::testing::TestWithParam<BodyCase> {};

TEST_P(RecordBody, SendsExactlyTheFieldsOfItsKind)
{
    EXPECT_EQ(text(GetParam().body()), QString::fromUtf16(GetParam().expected));
}

// Bare rows hold just an id and show which unset fields are left out or sent as null; full rows
// show which set fields a create still drops. The rule differs by kind: a bare area or project
// create sends a null color, a bare category or account create has no color key. The full project
// create drops due, notes, archived and order, and its document entry has them all. A new field of
// a record needs its value in the sample record and its key in the rows that send it.
INSTANTIATE_TEST_SUITE_P(
    WriteBodies, RecordBody,
    ::testing::Values(
        BodyCase{"AreaCreateBare", [] { return areaCreateBody(withId<Area>(u"a_1"_qs)); },
                 uR"({"color":null,"id":"a_1","name":""})"},
        BodyCase{"AreaCreateFull", [] { return areaCreateBody(areaWithEveryField()); },
                 uR"({"color":"#E8BCC8","id":"a_1","name":"工作"})"},
        BodyCase{"AreaInDocument", [] { return documentEntry(&LumoraData::areas, u"areas"_qs, areaWithEveryField()); },
                 uR"({"archived":true,"color":"#E8BCC8","createdAt":"c","id":"a_1","name":"工作","order":2})"},
        BodyCase{"ProjectCreateBare", [] { return projectCreateBody(withId<Project>(u"p_1"_qs)); },
                 uR"({"color":null,"id":"p_1","kind":null,"name":""})"},
        BodyCase{"ProjectCreateFull", [] { return projectCreateBody(projectWithEveryField()); },
                 uR"({"areaId":"a_1","color":"#5AD8A6","id":"p_1","kind":"sequential","name":"装修"})"},
        BodyCase{"ProjectInDocumentBare",
                 [] { return documentEntry(&LumoraData::projects, u"projects"_qs, withId<Project>(u"p_1"_qs)); },
                 uR"({"archived":false,"areaId":null,"color":null,"due":null,"id":"p_1","kind":null,"name":"",)"
                 uR"("notes":null,"order":0})"},
        BodyCase{"ProjectInDocument",
                 [] { return documentEntry(&LumoraData::projects, u"projects"_qs, projectWithEveryField()); },
                 uR"({"archived":true,"areaId":"a_1","color":"#5AD8A6","due":"2026-12-31","id":"p_1",)"
                 uR"("kind":"sequential","name":"装修","notes":"备注","order":3})"},
        BodyCase{"TaskCreateFull", [] { return taskCreateBody(taskWithEveryField()); },
                 uR"({"checklist":[{"completed":true,"id":"c_1","title":"葱"}],"deadline":"d","evening":true,)"
                 uR"("id":"t1","importance":"high","inToday":true,"notes":"两斤","projectId":"p_1","someday":true,)"
                 uR"("tags":["家"],"title":"买菜","urgency":"low","when":"w"})"},
        BodyCase{"TaskInDocument", [] { return documentEntry(&LumoraData::tasks, u"tasks"_qs, taskWithEveryField()); },
                 uR"({"checklist":[{"completed":true,"id":"c_1","title":"葱"}],"completedAt":"x","createdAt":"c",)"
                 uR"("deadline":"d","evening":true,"headingId":"h_1","id":"t1","importance":"high","inToday":true,)"
                 uR"("notes":"两斤","order":4,"projectId":"p_1","someday":true,"tags":["家"],"title":"买菜",)"
                 uR"("urgency":"low","when":"w"})"},
        BodyCase{"TransactionCreateBare", [] { return transactionCreateBody(withId<LedgerTransaction>(u"e_1"_qs)); },
                 uR"({"amount":0,"date":"","id":"e_1","type":"expense"})"},
        BodyCase{"TransactionCreateFull", [] { return transactionCreateBody(transactionWithEveryField()); },
                 uR"({"accountId":"a_1","amount":12.5,"categoryId":"c_1","date":"2026-12-17","id":"e_1",)"
                 uR"("note":"午饭","type":"income"})"},
        BodyCase{"TransactionInDocumentBare",
                 [] {
                     // The bare create of the same entry has four keys; here accountId,
                     // categoryId, createdAt and note join them as null.
                     return documentEntry(&LumoraData::transactions, u"transactions"_qs,
                                          withId<LedgerTransaction>(u"e_1"_qs));
                 },
                 uR"({"accountId":null,"amount":0,"categoryId":null,"createdAt":null,"date":"","id":"e_1",)"
                 uR"("note":null,"type":"expense"})"},
        BodyCase{
            "TransactionInDocument",
            [] { return documentEntry(&LumoraData::transactions, u"transactions"_qs, transactionWithEveryField()); },
            uR"({"accountId":"a_1","amount":12.5,"categoryId":"c_1","createdAt":"c","date":"2026-12-17",)"
            uR"("id":"e_1","note":"午饭","type":"income"})"},
        BodyCase{"CategoryCreateBare", [] { return categoryCreateBody(withId<FinanceCategory>(u"c_1"_qs)); },
                 uR"({"id":"c_1","name":"","type":"expense"})"},
        BodyCase{"CategoryCreateFull", [] { return categoryCreateBody(categoryWithEveryField()); },
                 uR"({"color":"#F26949","icon":"🍜","id":"c_1","name":"餐饮","type":"income"})"},
        BodyCase{
            "CategoryInDocumentBare",
            [] { return documentEntry(&LumoraData::categories, u"categories"_qs, withId<FinanceCategory>(u"c_1"_qs)); },
            uR"({"color":null,"createdAt":null,"icon":null,"id":"c_1","name":"","order":null,"type":"expense"})"},
        BodyCase{
            "CategoryInDocument",
            [] { return documentEntry(&LumoraData::categories, u"categories"_qs, categoryWithEveryField()); },
            uR"({"color":"#F26949","createdAt":"c","icon":"🍜","id":"c_1","name":"餐饮","order":3,"type":"income"})"},
        BodyCase{"AccountCreateBare", [] { return accountCreateBody(withId<Account>(u"a_1"_qs)); },
                 uR"({"balance":0,"id":"a_1","name":"","type":"cash"})"},
        BodyCase{"AccountCreateFull", [] { return accountCreateBody(accountWithEveryField()); },
                 uR"({"balance":10.25,"color":"#000000","icon":"👛","id":"a_1","name":"钱包","type":"bank"})"},
        BodyCase{"AccountInDocumentBare",
                 [] { return documentEntry(&LumoraData::accounts, u"accounts"_qs, withId<Account>(u"a_1"_qs)); },
                 uR"({"balance":0,"color":null,"createdAt":null,"icon":null,"id":"a_1","name":"","order":null,)"
                 uR"("type":"cash"})"},
        BodyCase{"AccountInDocument",
                 [] { return documentEntry(&LumoraData::accounts, u"accounts"_qs, accountWithEveryField()); },
                 uR"({"balance":10.25,"color":"#000000","createdAt":"c","icon":"👛","id":"a_1","name":"钱包",)"
                 uR"("order":2,"type":"bank"})"},
        BodyCase{"BudgetInDocument",
                 [] { return documentEntry(&LumoraData::budgets, u"budgets"_qs, budgetWithEveryField()); },
                 uR"({"amount":500.5,"categoryId":"c_1","id":"b_1","month":12,"year":2026})"}),
    [](const ::testing::TestParamInfo<BodyCase> &info) { return std::string(info.param.name); });

// The keys a create can send are the ones a change may ride in while the create waits.
TEST(WriteBodies, CreateCarriesTheKeysItsBodySends)
{
    // The keys come from a task with every field set, because a bare one would leave the optional
    // keys unchecked. A change of the title, for example, may be merged into the waiting create,
    // but the id may not, although the body sends it.
    for (const QString &key : taskCreateBody(taskWithEveryField()).object()->keys())
        EXPECT_EQ(createCarries(u"/api/tasks"_qs, key), key != u"id") << key.toStdString();
    // The same rule for ledger entries: of the seven keys sent, six can be carried and the id
    // cannot.
    for (const QString &key : transactionCreateBody(transactionWithEveryField()).object()->keys())
        EXPECT_EQ(createCarries(u"/api/finance/transactions"_qs, key), key != u"id") << key.toStdString();
    // Apart from the id, these are task fields the create body has no key for. A change of
    // completedAt merged into the create would never reach the server, so it has to be a write of
    // its own.
    for (const char *key : {"completedAt", "headingId", "order", "createdAt", "id"})
        EXPECT_FALSE(createCarries(u"/api/tasks"_qs, QString::fromLatin1(key))) << key;
    EXPECT_FALSE(createCarries(u"/api/finance/transactions"_qs, u"createdAt"_qs));
    // Being sent is not enough for these two paths: both create bodies contain a name, yet a
    // change of it is not carried.
    EXPECT_FALSE(createCarries(u"/api/areas"_qs, u"name"_qs));
    EXPECT_FALSE(createCarries(u"/api/finance/categories"_qs, u"name"_qs));
}

// Letters, digits, underscore, hyphen and dot pass unchanged, while a slash becomes %2F and a
// question mark %3F. Left as they are, "../a?b" would add path segments and start a query, and the
// request would address something other than the record. An empty id leaves the path ending in a
// slash.
TEST(WriteBodies, RecordPathKeepsTheIdOneSegment)
{
    EXPECT_EQ(recordPath(u"/api/tasks"_qs, u"t_1-A"_qs), u"/api/tasks/t_1-A");
    EXPECT_EQ(recordPath(u"/api/tasks"_qs, u"../a?b"_qs), u"/api/tasks/..%2Fa%3Fb");
    EXPECT_EQ(recordPath(u"/api/tasks"_qs, QString()), u"/api/tasks/");
}

} // namespace
