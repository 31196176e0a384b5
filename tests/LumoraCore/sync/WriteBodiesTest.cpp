#include "SyncTestSupport.h"

#include "sync/WriteBodies.h"

using namespace lumora;
using namespace lumora::testing;

namespace {

QString text(const JSONValue &body)
{
    return jsonText(body);
}

TEST(WriteBodies, BareTaskSendsOnlyTheSixKeys)
{
    TodoTask task = taskTitled(u"买菜"_qs);
    task.order = 4;
    task.createdAt = u"2026-12-17T02:30:00.000Z"_qs;
    task.headingId = u"h"_qs;
    task.completedAt = u"x"_qs;
    EXPECT_EQ(text(taskCreateBody(task)),
              uR"({"id":"","importance":null,"notes":"","tags":[],"title":"买菜","urgency":null})");
}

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
    EXPECT_EQ(text(transactionCreateBody(entry)), uR"({"amount":12.5,"date":"2026-12-17","id":"","type":"expense"})");
    entry.note = u"午饭"_qs;
    entry.createdAt = u"x"_qs;
    EXPECT_EQ(text(transactionCreateBody(entry)),
              uR"({"amount":12.5,"date":"2026-12-17","id":"","note":"午饭","type":"expense"})");

    FinanceCategory category = withId<FinanceCategory>(u"c_1"_qs);
    category.name = u"餐饮"_qs;
    category.color = u"#F26949"_qs;
    category.order = 3;
    EXPECT_EQ(text(categoryCreateBody(category)), uR"({"color":"#F26949","id":"c_1","name":"餐饮","type":"expense"})");
    Account account = withId<Account>(u"a_1"_qs);
    account.name = u"钱包"_qs;
    account.icon = u"👛"_qs;
    account.balance = 10;
    account.order = 2;
    EXPECT_EQ(text(accountCreateBody(account)), uR"({"balance":10,"icon":"👛","id":"a_1","name":"钱包","type":"cash"})");
}

TEST(WriteBodies, WholeDocumentSendsEveryFieldAndNoMeta)
{
    LumoraData data;
    data.touch(QDateTime::currentDateTimeUtc());
    data.areas = {withId<Area>(u"a_1"_qs), Area{u"a_2"_qs, u"家"_qs, u"#E8BCC8"_qs, 1, true, u"c"_qs}};
    data.areas[0].name = u"工作"_qs;
    EXPECT_EQ(text(wholeDocumentBody(data)),
              uR"({"accounts":[],"areas":[{"archived":false,"color":null,"createdAt":null,"id":"a_1","name":"工作",)"
              uR"("order":0},{"archived":true,"color":"#E8BCC8","createdAt":"c","id":"a_2","name":"家","order":1}],)"
              uR"("budgets":[],"categories":[],"projects":[],"tasks":[],"transactions":[],"version":"0.3.0"})");

    data.version = u"1.2"_qs;
    data.tasks = {taskTitled(u"x"_qs)};
    data.budgets = {Budget{u"b_1"_qs, std::nullopt, 500, 2026, 12}};
    const JSONValue body = wholeDocumentBody(data);
    const JSONValue::Object &fields = *body.object();
    EXPECT_EQ(fields.value(u"version"_qs).toString(), u"1.2");
    EXPECT_EQ(text(fields.value(u"tasks"_qs)),
              uR"([{"checklist":[],"completedAt":null,"createdAt":null,"deadline":null,"evening":false,)"
              uR"("headingId":null,"id":"","importance":null,"inToday":false,"notes":"","order":0,)"
              uR"("projectId":null,"someday":false,"tags":[],"title":"x","urgency":null,"when":null}])");
    EXPECT_EQ(text(fields.value(u"budgets"_qs)),
              uR"([{"amount":500,"categoryId":null,"id":"b_1","month":12,"year":2026}])");
}

TEST(WriteBodies, RecordPathKeepsTheIdOneSegment)
{
    EXPECT_EQ(recordPath(u"/api/tasks"_qs, u"t_1-A"_qs), u"/api/tasks/t_1-A");
    EXPECT_EQ(recordPath(u"/api/tasks"_qs, u"../a?b"_qs), u"/api/tasks/..%2Fa%3Fb");
    EXPECT_EQ(recordPath(u"/api/tasks"_qs, QString()), u"/api/tasks/");
}

} // namespace
