#include "DevServerThread.h"
#include "JsonHelpers.h"
#include "TestClient.h"

#include <QJsonArray>
#include <QLoggingCategory>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <optional>

using namespace lumora::devserver;
using namespace lumora::test;

namespace {

const QByteArray password = "secret";

// Compared after parsing, so neither the order of the keys nor the spacing matters.
const QByteArray emptyDocument =
    R"({"accounts":[],"areas":[],"budgets":[],"categories":[],"projects":[],"tasks":[],"transactions":[]})";

// A document as a client pushes it and the server answers it: integers and fractions, nested lists, texts
// beyond ASCII.
const QByteArray sampleDocument = R"({
  "version": "0.3.0",
  "meta": {"createdAt": "2026-01-02T03:04:05.000Z", "encryption": "none"},
  "areas": [{"id": "a_1", "name": "工作", "color": "#E8BCC8", "order": 3, "archived": false}],
  "projects": [{"id": "p_1", "name": "汇报", "areaId": "a_1", "archived": true, "order": 0}],
  "tasks": [{"id": "t_1", "title": "写周报 ✍️", "notes": "", "evening": false, "someday": false, "inToday": true,
             "order": 9007199254740993, "checklist": [{"id": "c_1", "title": "提纲", "completed": true}],
             "tags": ["工作", "周报"]}],
  "categories": [{"id": "c_1", "name": "餐饮", "type": "expense", "order": 1}],
  "accounts": [{"id": "acc_1", "name": "现金", "type": "cash", "balance": -12.5, "order": 0}],
  "transactions": [{"id": "tx_1", "date": "2026-01-02", "amount": 0.1, "type": "expense"}],
  "budgets": [{"id": "b_1", "categoryId": "c_1", "amount": 2000, "year": 2026, "month": 1}]
})";

class DevServerTest : public ::testing::Test {
protected:
    // Declared before the client because members are built in this order and the client needs the
    // server's base URL. Destruction runs the other way, so the client goes first.
    DevServerThread server{QString::fromLatin1(password)};
    TestClient client{server.baseUrl(), password};
};

struct PasswordCase {
    std::optional<QByteArray> todo;
    std::optional<QByteArray> finance;
    int status;
};

// Names the case in a failure message. "(none)" keeps a header that is not sent apart from one
// sent empty, which prints as nothing.
void PrintTo(const PasswordCase &c, std::ostream *out)
{
    *out << "todo=" << (c.todo ? c.todo->toStdString() : "(none)")
         << " finance=" << (c.finance ? c.finance->toStdString() : "(none)");
}

class PasswordTest : public DevServerTest, public ::testing::WithParamInterface<PasswordCase> {};

TEST_P(PasswordTest, BothHeadersMustCarryThePassword)
{
    const PasswordCase &c = GetParam();
    // An empty optional leaves its header out of the request; an empty value still sends it.
    const Answer answer = client.finish(client.startWith("GET", u"/api/data"_qs, {}, c.todo, c.finance));
    EXPECT_EQ(answer.status, c.status);
    if (c.status == 401) {
        EXPECT_EQ(answer.contentType, "application/json");
        EXPECT_FALSE(jsonObject(answer.body).value(u"error"_qs).toString().isEmpty()) << answer.body.constData();
    }
}

// A single good header is not enough, whichever of the two it is. "secretx" begins with the
// password and "SECRET" differs only in case, so a comparison by prefix or without regard to case
// would let them in.
INSTANTIATE_TEST_SUITE_P(
    Headers, PasswordTest,
    ::testing::Values(PasswordCase{password, password, 200}, PasswordCase{std::nullopt, std::nullopt, 401},
                      PasswordCase{"wrong", "wrong", 401}, PasswordCase{password, std::nullopt, 401},
                      PasswordCase{std::nullopt, password, 401}, PasswordCase{password, "wrong", 401},
                      PasswordCase{"wrong", password, 401}, PasswordCase{"", "", 401},
                      PasswordCase{"secretx", "secretx", 401}, PasswordCase{"SECRET", "SECRET", 401}));

TEST_F(DevServerTest, ARefusedWriteChangesNothing)
{
    // The document itself is one the server accepts elsewhere in these tests, so the passwords are
    // the only reason to refuse it.
    const Answer answer = client.finish(client.startWith("POST", u"/api/data"_qs, sampleDocument, "wrong", "wrong"));
    EXPECT_EQ(answer.status, 401);
    EXPECT_EQ(jsonObject(server.document()), jsonObject(emptyDocument));
}

TEST_F(DevServerTest, AFreshServerAnswersTheEmptyDocument)
{
    const Answer answer = client.get(u"/api/data"_qs);
    ASSERT_EQ(answer.status, 200);
    EXPECT_EQ(answer.contentType, "application/json");
    EXPECT_EQ(jsonObject(answer.body), jsonObject(emptyDocument));
}

TEST_F(DevServerTest, TheDocumentRoundTripsThroughPostAndGet)
{
    const Answer posted = client.post(u"/api/data"_qs, sampleDocument);
    ASSERT_EQ(posted.status, 200);
    EXPECT_TRUE(QJsonDocument::fromJson(posted.body).isObject()) << posted.body.constData();

    const Answer fetched = client.get(u"/api/data"_qs);
    ASSERT_EQ(fetched.status, 200);
    EXPECT_EQ(jsonObject(fetched.body), jsonObject(sampleDocument));
    EXPECT_EQ(jsonObject(server.document()), jsonObject(sampleDocument));
    // Integers stay integers, exactly, and fractions stay fractions.
    EXPECT_TRUE(fetched.body.contains(R"("order":9007199254740993)")) << fetched.body.constData();
    // The bytes are searched because comparing parsed objects does not show how a number was
    // written. The order value is 2^53 + 1, which a double would round to 9007199254740992, and
    // the comma after 2000 rules out a form such as 2000.0. The searches also rely on the server
    // writing no space after a colon.
    EXPECT_TRUE(fetched.body.contains(R"("amount":0.1)")) << fetched.body.constData();
    EXPECT_TRUE(fetched.body.contains(R"("amount":2000,)")) << fetched.body.constData();
}

TEST_F(DevServerTest, APushIsStoredAsTheServerKeepsIt)
{
    // Brings together what the server changes on the way in: a top-level field it does not keep,
    // fields set to null, and records with an empty id.
    const QByteArray pushed = R"({
      "version": "0.3.0", "extra": 1,
      "areas": [{"id": "a_1", "name": "生活", "color": null, "order": 0, "archived": false, "createdAt": null}],
      "tasks": [{"id": "", "title": "新任务", "projectId": null}, {"id": "", "title": "另一个"}],
      "transactions": [{"id": "", "date": "2026-01-02", "amount": 5, "type": "expense", "note": null}]
    })";
    ASSERT_EQ(client.post(u"/api/data"_qs, pushed).status, 200);

    const QJsonObject document = jsonObject(client.get(u"/api/data"_qs).body);
    EXPECT_FALSE(document.contains(u"extra"_qs));
    // No meta was pushed, and the server does not make one up.
    EXPECT_FALSE(document.contains(u"meta"_qs));
    // The null color and createdAt are gone, while 0 and false stay: only null counts as absent.
    EXPECT_EQ(document.value(u"areas"_qs).toArray().first().toObject(),
              jsonObject(R"({"id": "a_1", "name": "生活", "order": 0, "archived": false})"));
    EXPECT_EQ(document.value(u"categories"_qs).toArray(), QJsonArray());

    const QJsonArray tasks = document.value(u"tasks"_qs).toArray();
    ASSERT_EQ(tasks.size(), 2);
    // An empty id is replaced by the list's own prefix, an underscore and eight upper-case hex
    // digits.
    const QRegularExpression taskId(u"^t_[0-9A-F]{8}$"_qs);
    EXPECT_TRUE(taskId.match(tasks.at(0)[u"id"_qs].toString()).hasMatch());
    EXPECT_TRUE(taskId.match(tasks.at(1)[u"id"_qs].toString()).hasMatch());
    // Two records pushed together with empty ids must not end up sharing one.
    EXPECT_NE(tasks.at(0)[u"id"_qs], tasks.at(1)[u"id"_qs]);
    EXPECT_FALSE(tasks.at(0).toObject().contains(u"projectId"_qs));
    const QJsonObject entry = document.value(u"transactions"_qs).toArray().first().toObject();
    EXPECT_TRUE(QRegularExpression(u"^tx_[0-9A-F]{8}$"_qs).match(entry[u"id"_qs].toString()).hasMatch());
    EXPECT_FALSE(entry.contains(u"note"_qs));
}

class RefusedPushTest : public DevServerTest, public ::testing::WithParamInterface<const char *> {};

TEST_P(RefusedPushTest, AMalformedPushIsRefusedAndChangesNothing)
{
    // Starting from a filled document makes it visible if a refused push clears or partly replaces
    // what is stored.
    server.setDocument(sampleDocument);
    const Answer answer = client.post(u"/api/data"_qs, GetParam());
    EXPECT_EQ(answer.status, 400);
    EXPECT_FALSE(jsonObject(answer.body).value(u"error"_qs).toString().isEmpty()) << answer.body.constData();
    EXPECT_EQ(jsonObject(server.document()), jsonObject(sampleDocument));
}

// The bodies go from text that is not JSON, through JSON that is not an object, to lists of the
// wrong type. The last one puts a proper record before a bad element, so storing records as they
// are read would leave a half-applied push.
INSTANTIATE_TEST_SUITE_P(Bodies, RefusedPushTest,
                         ::testing::Values("", "not json", "[]", "5", R"({"tasks": 5})", R"({"tasks": [5]})",
                                           R"({"areas": {}})", R"({"tasks": [{"id": "t"}, "x"]})"));

TEST_F(DevServerTest, UnknownRoutesAndMethodsAreRefused)
{
    // An unknown path gives 404, while a known path with a method it does not serve gives 405.
    EXPECT_EQ(client.get(u"/api/nothing"_qs).status, 404);
    EXPECT_EQ(client.send("DELETE", u"/api/data"_qs).status, 405);
    // The password is checked before anything else is revealed.
    EXPECT_EQ(client.finish(client.startWith("GET", u"/api/nothing"_qs, {}, std::nullopt, std::nullopt)).status, 401);
}

TEST_F(DevServerTest, AKeptAliveConnectionServesRequestAfterRequest)
{
    // Bodies larger than one read of the socket, alternating with reads, over the client's pooled
    // connection.
    for (int round = 0; round < 6; ++round) {
        QJsonArray tasks;
        // Round 0 pushes an empty list and round 5 pushes 2500 tasks.
        for (int i = 0; i < 500 * round; ++i)
            tasks.append(QJsonObject{{u"id"_qs, u"t_%1"_qs.arg(i)}, {u"title"_qs, u"任务 %1"_qs.arg(i)}});
        const QJsonObject document{{u"version"_qs, QString::number(round)}, {u"tasks"_qs, tasks}};
        ASSERT_EQ(client.post(u"/api/data"_qs, jsonBytes(document)).status, 200);
        const QJsonObject fetched = jsonObject(client.get(u"/api/data"_qs).body);
        // The round number is the version, so an answer left over from an earlier round would be
        // noticed.
        EXPECT_EQ(fetched.value(u"version"_qs).toString(), QString::number(round));
        EXPECT_EQ(fetched.value(u"tasks"_qs).toArray(), tasks);
    }
}

TEST_F(DevServerTest, TheLogRecordsEachRequestDecoded)
{
    // The query has to be split before it is decoded: %26 and %3D belong to the value of q and
    // would otherwise start a new pair. A bare plus means a space, so 1+2 is read as "1 2", while
    // %2B stays a plus.
    client.get(u"/api/tasks/a%2Fb?q=a%26b%3Dc%20%E4%B8%AD%2B&flag&x=1+2"_qs);
    // Sent without a password, to show that a refused request is logged too, with its body.
    client.finish(client.startWith("POST", u"/api/data"_qs, sampleDocument, std::nullopt, std::nullopt));

    const QList<RecordedRequest> requests = server.requests();
    ASSERT_EQ(requests.size(), 2);
    const RecordedRequest &get = requests.at(0);
    EXPECT_EQ(get.method, "GET");
    EXPECT_EQ(get.path, u"/api/tasks/a/b"_qs);
    // A list of pairs keeps the order of the query, and flag, which has no equals sign, is kept
    // with an empty value.
    const QList<std::pair<QString, QString>> query{
        {u"q"_qs, u"a&b=c 中+"_qs}, {u"flag"_qs, QString()}, {u"x"_qs, u"1 2"_qs}};
    EXPECT_EQ(get.query, query);
    EXPECT_EQ(get.queryValue(u"x"_qs), u"1 2"_qs);
    // Header names are looked up in lower case.
    EXPECT_EQ(get.headers.value("x-todo-password"), password);
    EXPECT_EQ(get.headers.value("x-finance-password"), password);
    EXPECT_EQ(get.headers.value("accept"), "application/json");
    EXPECT_TRUE(get.body.isEmpty());

    const RecordedRequest &post = requests.at(1);
    EXPECT_EQ(post.method, "POST");
    EXPECT_EQ(post.path, u"/api/data"_qs);
    EXPECT_TRUE(post.query.isEmpty());
    EXPECT_FALSE(post.headers.contains("x-todo-password"));
    EXPECT_EQ(post.headers.value("content-type"), "application/json");
    EXPECT_EQ(post.body, sampleDocument);

    server.clearRequests();
    EXPECT_TRUE(server.requests().isEmpty());
    // Clearing empties the log but does not stop it: the next request is recorded as the first.
    client.get(u"/api/data"_qs);
    EXPECT_EQ(server.requests().size(), 1);
}

// Lives outside the test because Qt takes the message handler as a plain function pointer, and a
// lambda that captures a local variable cannot become one.
QStringList capturedMessages;

TEST_F(DevServerTest, NoLogOutputShowsThePassword)
{
    // Debug output of every category turned on, as a developer hunting a fault might.
    QLoggingCategory::setFilterRules(u"*.debug=true"_qs);
    const QtMessageHandler previous = qInstallMessageHandler(
        [](QtMsgType, const QMessageLogContext &, const QString &message) { capturedMessages.append(message); });
    client.get(u"/api/data"_qs);
    // One accepted and one refused request, since either path could print the headers.
    client.finish(client.startWith("GET", u"/api/data"_qs, {}, "wrong", "wrong"));
    // The handler and the rules hold for the whole process, so both are put back before the checks
    // and before other tests run.
    qInstallMessageHandler(previous);
    QLoggingCategory::setFilterRules({});

    for (const QString &message : std::as_const(capturedMessages))
        EXPECT_FALSE(message.contains(QString::fromLatin1(password))) << message.toStdString();
}

TEST_F(DevServerTest, StopTurnsEveryoneAwayAndRestartServesTheSameState)
{
    server.setDocument(sampleDocument);
    ASSERT_EQ(client.get(u"/api/data"_qs).status, 200); // leaves a kept-alive connection behind
    // The client keeps the base URL it was built with, so it can reach the restarted server only
    // if the port stays the same.
    const quint16 port = server.port();

    server.stop();
    // Stopping has to cut the kept-alive connection as well as the listening socket, or this
    // request would still be answered over the old one.
    const Answer refused = client.get(u"/api/data"_qs);
    EXPECT_NE(refused.error, QNetworkReply::NoError);
    // Status 0 stands for no HTTP answer at all, as opposed to an error status.
    EXPECT_EQ(refused.status, 0);

    ASSERT_TRUE(server.restart());
    EXPECT_EQ(server.port(), port);
    const Answer answer = client.get(u"/api/data"_qs);
    EXPECT_EQ(answer.status, 200);
    EXPECT_EQ(jsonObject(answer.body), jsonObject(sampleDocument));
}

} // namespace
