/*
 * Sends APIClient's requests over real loopback sockets and checks both what the caller gets and
 * what reached the server. A test sets up its fault first, then runs the call with awaitTask or,
 * where it must fail, awaitAPIError, and last compares the result with the recorded requests and
 * the remembered base. The client walks through its candidate addresses: a failure to get a usable
 * answer moves it on, an answer with an error status stops it, and a write that may have arrived
 * is not sent to another candidate. Two small servers stand in where raw bytes or connection
 * counts matter.
 */
#include "api/APIClient.h"

#include "LumoraCore/api/ApiTestSupport.h"
#include "api/BodyEncodingError.h"

#include "DevServerThread.h"

#include <QDate>
#include <QElapsedTimer>
#include <QTcpServer>
#include <QTcpSocket>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

using namespace lumora;
using lumora::devserver::DevServerThread;
using lumora::devserver::RecordedRequest;
using lumora::testing::awaitAPIError;
using lumora::testing::awaitTask;
using lumora::testing::SettingsFile;
using namespace std::chrono_literals;

namespace {

// The fixture's server accepts this one, and makeClient uses it unless a test passes another.
const QString password = u"loopback-secret"_qs;

// A loopback port nobody listens on any more: connecting to it is refused at once.
QString deadBase()
{
    QTcpServer probe;
    // EXPECT and not ASSERT, which would need a function that returns void.
    EXPECT_TRUE(probe.listen(QHostAddress::LocalHost));
    // Read before close(), since a server that no longer listens reports port 0.
    const quint16 port = probe.serverPort();
    probe.close();
    return u"http://127.0.0.1:" + QString::number(port);
}

// A server that answers every request with the same bytes, however wrong they are.
class ScriptedPeer {
public:
    // The sockets live in the test's own thread, so answers go out only while the test runs an
    // event loop, as it does when it awaits a task.
    explicit ScriptedPeer(const QByteArray &answer)
    {
        EXPECT_TRUE(m_server.listen(QHostAddress::LocalHost));
        // The answer is captured by value because the handler runs long after the constructor's
        // reference has ended. With the server as context object the connection ends along with
        // it.
        QObject::connect(&m_server, &QTcpServer::newConnection, &m_server, [this, answer] {
            // One signal can stand for several waiting connections, hence the loop.
            while (QTcpSocket *socket = m_server.nextPendingConnection()) {
                QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
                QObject::connect(socket, &QTcpSocket::readyRead, socket, [socket, answer] {
                    // Peeking leaves the bytes in the buffer, so a head that arrives in pieces is
                    // looked at again, whole, on the next readyRead. Only the end of the head is
                    // waited for; a request body is not.
                    if (!socket->peek(socket->bytesAvailable()).contains("\r\n\r\n"))
                        return;
                    socket->readAll();
                    socket->write(answer);
                    // Closes once the written bytes have gone out, so the answer is not cut short.
                    socket->disconnectFromHost();
                });
            }
        });
    }

    QString baseUrl() const { return u"http://127.0.0.1:" + QString::number(m_server.serverPort()); }

private:
    QTcpServer m_server;
};

// The smallest record the typed calls can decode. A missing key reads as 0, which the key style
// test relies on to see that a name was not matched.
struct Counts {
    qint64 totalItems = 0;
    static std::optional<Counts> fromJson(JsonView json, DecoderStyle style)
    {
        const JsonReader r(json, style);
        // An answer that is not an object gives no record, as opposed to a record of zeros.
        if (!r.isObject())
            return std::nullopt;
        return Counts{r.value<qint64>("totalItems", 0)};
    }
    void toJson(JsonWriter &w) const
    {
        w.startObject();
        w.field("totalItems", totalItems);
        w.endObject();
    }
};

// Goes over the wire as {"title":"买菜"}, the text the body checks compare with.
JSONValue titleBody()
{
    return JSONValue(JSONValue::Object{{u"title"_qs, JSONValue(u"买菜"_qs)}});
}

class APIClientLoopback : public ::testing::Test {
protected:
    // The first address is the configured base and the rest are its fallbacks, so the list must
    // not be empty. Clients made in one test share the settings file, which is how a later one
    // sees what an earlier one remembered.
    std::unique_ptr<APIClient> makeClient(QStringList bases, std::optional<QString> secret = password,
                                          std::chrono::milliseconds timeout = 5s)
    {
        // Taken out in a statement of its own: within the call below, the order in which the
        // arguments are evaluated is not fixed, and bases might be passed on with its first entry
        // still in it.
        const QString base = bases.takeFirst();
        return std::make_unique<APIClient>(base, bases, std::move(secret), timeout, settings.open());
    }

    DevServerThread server{password};
    SettingsFile settings;
};

TEST_F(APIClientLoopback, ADeadCandidateIsPassedAndTheWinnerRememberedAcrossClients)
{
    const QString dead = deadBase();
    const QString live = server.baseUrl();
    auto client = makeClient({dead, live});

    const QByteArray answer = awaitTask(client->rawData(u"/api/data"_qs));
    EXPECT_TRUE(JsonDocument::parse(answer).has_value());
    EXPECT_EQ(client->currentBase(), live);
    // The winner moves to the front and the dead address stays on as a fallback.
    EXPECT_EQ(client->candidates(), (QStringList{live, dead}));
    EXPECT_EQ(settings.rememberedBase(), live);

    // The next run starts with the winner.
    client.reset();
    // Given the same addresses in the same order, so the live one can be in front only because the
    // settings remembered it.
    auto restarted = makeClient({dead, live});
    EXPECT_EQ(restarted->candidates(), (QStringList{live, dead}));
    EXPECT_EQ(restarted->currentBase(), live);
    awaitTask(restarted->rawData(u"/api/data"_qs));
    // One request from each client; the dead address left no trace here.
    EXPECT_EQ(server.requests().size(), 2);
}

TEST_F(APIClientLoopback, ARequestCountsAsInFlightUntilItEndsWhicheverWayItEnds)
{
    auto client = makeClient({server.baseUrl()});
    server.failNext(1, 500, R"({"error":"boom"})");
    QCoro::Task<QByteArray> failing = client->rawData(u"/api/data"_qs);
    QCoro::Task<QByteArray> answered = client->rawData(u"/api/data"_qs);
    // Both tasks have run up to their first wait without any event loop, so they already count
    // although nothing has been answered.
    EXPECT_EQ(client->requestsInFlight(), 2);
    awaitAPIError(std::move(failing));
    awaitTask(std::move(answered));
    EXPECT_EQ(client->requestsInFlight(), 0);
    // Refused before anything is sent.
    awaitAPIError(client->rawData(u"/api/../data"_qs));
    EXPECT_EQ(client->requestsInFlight(), 0);
}

TEST_F(APIClientLoopback, ARedirectToAnotherOriginIsNotFollowedWithThePassword)
{
    // The redirect points at a server that would accept this password, and a 307 asks for the same
    // request to be repeated there. Its empty request list is the proof that the password did not
    // travel.
    ScriptedPeer peer("HTTP/1.1 307 Temporary Redirect\r\nLocation: " + server.baseUrl().toUtf8() +
                      "/api/data\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
    auto client = makeClient({peer.baseUrl()});
    const APIError error = awaitAPIError(client->rawData(u"/api/data"_qs));
    EXPECT_TRUE(error.message().endsWith(u"服务器要求转到其他地址，已拒绝")) << error.message().toStdString();
    EXPECT_TRUE(server.requests().isEmpty());
}

TEST_F(APIClientLoopback, ASuccessWhoseBodyCannotBeReadIsATransportFailure)
{
    // The body is exactly the ten bytes announced, so the transfer is complete and only the
    // unpacking fails.
    ScriptedPeer broken("HTTP/1.1 200 OK\r\nContent-Encoding: gzip\r\nContent-Length: 10\r\n\r\nnot gzip..");
    auto alone = makeClient({broken.baseUrl()});
    const APIError error = awaitAPIError(alone->rawData(u"/api/data"_qs));
    EXPECT_EQ(error.message(), u"网络不可达（已尝试：" + broken.baseUrl() + u"）：服务器的回应无法读取")
        << error.message().toStdString();

    // With another candidate to hand, a 200 that cannot be read is passed over like a dead
    // address.
    auto client = makeClient({broken.baseUrl(), server.baseUrl()});
    EXPECT_TRUE(JsonDocument::parse(awaitTask(client->rawData(u"/api/data"_qs))).has_value());
    EXPECT_EQ(client->currentBase(), server.baseUrl());
}

TEST_F(APIClientLoopback, AServerErrorStopsTheWalkAndChangesNothing)
{
    // Placed last, to show that the walk ends at the error and does not look for a better answer.
    DevServerThread untouched(password);
    const QString dead = deadBase();
    auto client = makeClient({dead, server.baseUrl(), untouched.baseUrl()});
    server.failNext(1, 500, R"({"error":"boom"})");

    const APIError error = awaitAPIError(client->rawData(u"/api/data"_qs));
    EXPECT_EQ(error.status(), 500);
    EXPECT_EQ(error.message(), u"boom"_qs);
    EXPECT_EQ(error.errorDescription(), u"/api/data 请求失败：500 boom"_qs);
    // The server did answer, but an error does not make it the winner: the order stays as given
    // and nothing is remembered.
    EXPECT_EQ(client->candidates().front(), dead);
    EXPECT_EQ(settings.rememberedBase(), QString());
    EXPECT_TRUE(untouched.requests().isEmpty());
}

TEST_F(APIClientLoopback, EveryCandidateDeadListsThemAllWithTheLastFailure)
{
    const QString first = deadBase();
    const QString second = deadBase();
    auto client = makeClient({first, second});

    // A POST may walk on here because a refused connection means that nothing was sent.
    const APIError error = awaitAPIError(client->requestVoid(HTTPMethod::Post, u"/api/tasks"_qs));
    // No server answered, so there is no status to report.
    EXPECT_EQ(error.status(), std::nullopt);
    EXPECT_EQ(error.path(), u"/api/tasks"_qs);
    EXPECT_EQ(error.message(), u"网络不可达（已尝试：" + first + u" → " + second + u"）：服务器拒绝连接");
}

TEST_F(APIClientLoopback, UnparseableAndPlainHttpCandidatesAreNeverContacted)
{
    // 0.0.0.0 is not a loopback name, though connecting to it would reach this machine's server.
    const QString plain = u"http://0.0.0.0:" + QString::number(server.port());
    // The first address has a port above 65535 and cannot be parsed, and the second is plain HTTP
    // to a host not counted as loopback. Both are skipped without failing the request.
    auto client = makeClient({u"https://h.example:99999"_qs, plain, server.baseUrl()});

    awaitTask(client->rawData(u"/api/data"_qs));
    // One request shows that the plain address was not used, for it would have reached this same
    // server.
    EXPECT_EQ(server.requests().size(), 1);
    EXPECT_EQ(settings.rememberedBase(), server.baseUrl());
}

TEST_F(APIClientLoopback, ARefusedPasswordIsUnauthorized)
{
    auto client = makeClient({server.baseUrl()}, u"wrong"_qs);
    const APIError error = awaitAPIError(client->rawData(u"/api/data"_qs));
    EXPECT_EQ(error.status(), 401);
    EXPECT_TRUE(error.isUnauthorized());
    EXPECT_EQ(error.errorDescription(), u"密码错误或未登录（401）"_qs);
}

struct PasswordCase {
    std::optional<QString> password;
    std::optional<QByteArray> header; // absent: neither header is sent
};

class APIClientPasswordHeaders : public APIClientLoopback, public ::testing::WithParamInterface<PasswordCase> {};

TEST_P(APIClientPasswordHeaders, AreSentOnlyForAPasswordThatIsNotEmpty)
{
    auto client = makeClient({server.baseUrl()}, GetParam().password);
    // Most of these cases are refused with a 401, which awaitTask throws. The server has recorded
    // the request by then.
    try {
        awaitTask(client->rawData(u"/api/data"_qs));
    } catch (const APIError &) {
        // Without the right password the server refuses; only the headers it saw matter here.
    }
    ASSERT_EQ(server.requests().size(), 1);
    // The recorded names are in lower case, so they are looked up that way.
    const QHash<QByteArray, QByteArray> headers = server.requests().front().headers;
    EXPECT_EQ(headers.value("content-type"), QByteArray("application/json"));
    EXPECT_EQ(headers.value("accept"), QByteArray("application/json"));
    for (const QByteArray &name : {QByteArray("x-todo-password"), QByteArray("x-finance-password")}) {
        if (GetParam().header) {
            // Asked separately because value() gives an empty array for an absent header as well,
            // and would not tell the blank password's empty header from none at all.
            EXPECT_TRUE(headers.contains(name)) << name.constData();
            EXPECT_EQ(headers.value(name), *GetParam().header) << name.constData();
        } else
            EXPECT_FALSE(headers.contains(name)) << name.constData();
    }
}

INSTANTIATE_TEST_SUITE_P(Api, APIClientPasswordHeaders,
                         ::testing::Values(PasswordCase{std::nullopt, std::nullopt},
                                           PasswordCase{QString(), std::nullopt},
                                           // HTTP drops the blanks around a header's value.
                                           PasswordCase{u" "_qs, QByteArray("")},
                                           PasswordCase{password, password.toUtf8()}));

// Faults of the exchange itself on the first candidate; the second one then answers.
struct TransportFaultCase {
    // Becomes part of the test's name, so it may hold only letters, digits and underscores.
    const char *name;
    std::function<void(DevServerThread &)> inject;
};

class APIClientTransportFault : public APIClientLoopback, public ::testing::WithParamInterface<TransportFaultCase> {};

TEST_P(APIClientTransportFault, MovesOnToTheNextCandidate)
{
    DevServerThread second(password);
    // A short timeout, so that the stalled case gives up after 300 ms on an answer held back for
    // 3000 ms.
    auto client = makeClient({server.baseUrl(), second.baseUrl()}, password, 300ms);
    GetParam().inject(server);

    QElapsedTimer elapsed;
    elapsed.start();
    awaitTask(client->rawData(u"/api/data"_qs));
    // Less than the 3000 ms stall, so the client cannot have waited for the late answer.
    EXPECT_LT(elapsed.elapsed(), 2500);
    EXPECT_EQ(second.requests().size(), 1);
    EXPECT_EQ(client->currentBase(), second.baseUrl());
}

// The drop has to cover every attempt the client makes at one address. With fewer, a repeat would
// succeed on the first server and the second would not be tried.
INSTANTIATE_TEST_SUITE_P(
    Api, APIClientTransportFault,
    ::testing::Values(TransportFaultCase{"stalled", [](DevServerThread &s) { s.delayNext(1, 3000); }},
                      TransportFaultCase{
                          "dropped",
                          [](DevServerThread &s) { s.dropNext(lumora::devserver::clientAttemptsPerRequest); }}),
    [](const ::testing::TestParamInfo<TransportFaultCase> &info) { return std::string(info.param.name); });

// A write that went out and got no answer: whichever way its answer was lost, it left once, went to no
// other candidate, and says that it may have arrived.
struct UnansweredWriteCase {
    const char *name;
    std::function<void(DevServerThread &)> inject;
    // A plain function pointer, so lambdas in the table must not capture anything; the client
    // comes in as the argument.
    QCoro::Task<bool> (*write)(APIClient &);
    // The closing part of the message, in brackets, which tells how the answer was lost.
    const char16_t *failure;
};

class APIClientUnansweredWrite : public APIClientLoopback, public ::testing::WithParamInterface<UnansweredWriteCase> {};

TEST_P(APIClientUnansweredWrite, LeavesOnceAndSaysItMayHaveArrived)
{
    DevServerThread second(password);
    auto client = makeClient({server.baseUrl(), second.baseUrl()}, password, 300ms);
    GetParam().inject(server);

    const APIError error = awaitAPIError(GetParam().write(*client));
    // The caller has to learn that the write may have been applied, since repeating it blindly
    // could save the record twice.
    EXPECT_TRUE(error.isOutcomeUnknown());
    EXPECT_EQ(error.sends(), 1);
    EXPECT_EQ(error.errorDescription(), u"/api/tasks 请求失败：保存结果未知，可能已保存；请刷新后再试（" +
                                            QString::fromUtf16(GetParam().failure) + u"）");
    // One request here and none at the second server: neither a repeat nor a move to the next
    // address.
    EXPECT_EQ(server.requests().size(), 1);
    EXPECT_TRUE(second.requests().isEmpty());
}

// Not a coroutine itself: it hands on the client's own task, which fits the function pointer in
// the table.
QCoro::Task<bool> postTitle(APIClient &client)
{
    return client.requestVoid(HTTPMethod::Post, u"/api/tasks"_qs, AnyEncodable(titleBody()));
}

// The cases differ in how the answer is lost. Two drops in a row would catch a repeat that is
// itself dropped, and the 1500 ms stall outlasts the 300 ms timeout. A POST without a body and a
// PATCH show that the rule depends on neither a body nor the one method.
INSTANTIATE_TEST_SUITE_P(
    Api, APIClientUnansweredWrite,
    ::testing::Values(
        UnansweredWriteCase{"droppedAfterApplying",
                            [](DevServerThread &s) { s.dropNext(1, {}, lumora::devserver::DropMoment::AfterApplying); },
                            postTitle, u"服务器关闭了连接"},
        UnansweredWriteCase{"droppedTwice",
                            [](DevServerThread &s) { s.dropNext(2, {}, lumora::devserver::DropMoment::AfterApplying); },
                            postTitle, u"服务器关闭了连接"},
        UnansweredWriteCase{"stalled", [](DevServerThread &s) { s.delayNext(1, 1500); }, postTitle, u"请求超时"},
        UnansweredWriteCase{"droppedWithoutBody", [](DevServerThread &s) { s.dropNext(1); },
                            [](APIClient &c) { return c.requestVoid(HTTPMethod::Post, u"/api/tasks"_qs); },
                            u"服务器关闭了连接"},
        UnansweredWriteCase{
            "patchDropped", [](DevServerThread &s) { s.dropNext(1); },
            [](APIClient &c) { return c.requestVoid(HTTPMethod::Patch, u"/api/tasks"_qs, AnyEncodable(titleBody())); },
            u"服务器关闭了连接"}),
    [](const ::testing::TestParamInfo<UnansweredWriteCase> &info) { return std::string(info.param.name); });

// Requests that may be sent twice still are, and so are writes whose caller counts the sends.
TEST_F(APIClientLoopback, ARepeatableRequestIsSentAgainAfterADrop)
{
    auto client = makeClient({server.baseUrl()});
    // One drop after the server has dealt with the request, so the repeat gets a normal answer and
    // two requests are recorded.
    server.dropNext(1, {}, lumora::devserver::DropMoment::AfterApplying);
    EXPECT_TRUE(JsonDocument::parse(awaitTask(client->rawData(u"/api/data"_qs))).has_value());
    EXPECT_EQ(server.requests().size(), 2);

    // Starts the count again for the second half.
    server.clearRequests();
    server.dropNext(1, {}, lumora::devserver::DropMoment::AfterApplying);
    // The same POST that requestVoid sends once. deliver() may repeat it because it reports the
    // number of sends, from which the caller can tell that the first may have been applied.
    const LumoraTransport::Delivery delivered =
        awaitTask(client->deliver(HTTPMethod::Post, u"/api/tasks"_qs, titleBody()));
    EXPECT_EQ(delivered.sends, 2);
    EXPECT_EQ(server.requests().size(), 2);
}

// A server that keeps every connection open unless the request asks to close it, counting connections.
class KeepAlivePeer {
public:
    KeepAlivePeer()
    {
        EXPECT_TRUE(m_server.listen(QHostAddress::LocalHost));
        QObject::connect(&m_server, &QTcpServer::newConnection, &m_server, [this] {
            while (QTcpSocket *socket = m_server.nextPendingConnection()) {
                // Counted when accepted and not reduced on closing, so this is the total of
                // connections ever opened.
                ++m_connections;
                QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
                QObject::connect(socket, &QTcpSocket::readyRead, socket, [socket] { answer(*socket); });
            }
        });
    }

    QString baseUrl() const { return u"http://127.0.0.1:" + QString::number(m_server.serverPort()); }
    int connections() const { return m_connections; }

private:
    // Answers each whole request in the buffer (these carry at most a small body with a stated length).
    static void answer(QTcpSocket &socket)
    {
        // One readyRead may bring several requests, or half of one, so this answers as many as are
        // complete and leaves the rest in the buffer.
        for (;;) {
            const QByteArray buffered = socket.peek(socket.bytesAvailable());
            const qsizetype headEnd = buffered.indexOf("\r\n\r\n");
            if (headEnd < 0)
                return;
            // Header names may come in either case; in lower case the two searches below find
            // them.
            const QByteArray head = buffered.left(headEnd).toLower();
            qsizetype length = 0;
            // 15 is the length of "content-length:". For "Content-Length: 18" the slice up to the
            // line's end is " 18", trimmed to 18. If this is the head's last line no line break
            // follows, the computed length turns negative and mid() takes all that remains.
            if (const qsizetype at = head.indexOf("content-length:"); at >= 0)
                length = head.mid(at + 15, head.indexOf("\r\n", at) - at - 15).trimmed().toLongLong();
            // The 4 is the blank line's \r\n\r\n. For an 18 byte body the buffer must hold the
            // head plus 22 bytes; until then the request stays unread.
            if (buffered.size() < headEnd + 4 + length)
                return;
            // Takes exactly one request, so that the next pass starts at the head of the following
            // one.
            socket.read(headEnd + 4 + length);
            socket.write("HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: 2\r\n\r\n{}");
            // Closes only on request. This is what makes a connection used for a single write
            // visible in the count.
            if (head.contains("connection: close")) {
                socket.disconnectFromHost();
                return;
            }
        }
    }

    QTcpServer m_server;
    int m_connections = 0;
};

// A connection the server has closed while it sat idle would fail a write that cannot be sent again.
TEST_F(APIClientLoopback, AWriteThatLeavesOnceGoesOnAConnectionOfItsOwn)
{
    KeepAlivePeer peer;
    auto client = makeClient({peer.baseUrl()});
    awaitTask(client->rawData(u"/api/data"_qs));
    awaitTask(client->rawData(u"/api/data"_qs));
    // Reads share a connection: the second found the first one's still open.
    EXPECT_EQ(peer.connections(), 1);
    awaitTask(client->requestVoid(HTTPMethod::Post, u"/api/tasks"_qs, AnyEncodable(titleBody())));
    awaitTask(client->requestVoid(HTTPMethod::Post, u"/api/tasks"_qs, AnyEncodable(titleBody())));
    // 1 from the reads plus 1 for each write. Neither write used the idle connection or the
    // other's.
    EXPECT_EQ(peer.connections(), 3);
    awaitTask(client->rawData(u"/api/data"_qs));
    // The read goes back to the connection kept open from the start, so the writes have not cost
    // it that.
    EXPECT_EQ(peer.connections(), 3);
}

TEST_F(APIClientLoopback, AStalledAnswerOnTheOnlyCandidateIsATimeout)
{
    auto client = makeClient({server.baseUrl()}, password, 300ms);
    // Ten times the client's timeout, so the answer cannot arrive first.
    server.delayNext(1, 3000);
    const APIError error = awaitAPIError(client->rawData(u"/api/data"_qs));
    EXPECT_EQ(error.message(), u"网络不可达（已尝试：" + server.baseUrl() + u"）：请求超时");
}

// The server was reached and answered, only too much: the text says so, and no other address is tried.
TEST_F(APIClientLoopback, AnAnswerPastTheSizeCapIsTooLargeNotUnreachable)
{
    DevServerThread second(password);
    auto client = makeClient({server.baseUrl(), second.baseUrl()});
    // Lowered to 1 MB so that the streamed answer passes it soon; the error text below names this
    // cap.
    client->setMaxAnswerBytes(1024 * 1024);
    server.streamNext(1, 8000, u"/api/data"_qs);
    const APIError error = awaitAPIError(client->rawData(u"/api/data"_qs));
    EXPECT_EQ(error.errorDescription(), u"/api/data 请求失败：服务器的回应过大（超过 1 MB），已中止"_qs);
    EXPECT_EQ(error.status(), std::nullopt);
    // Sent once: a repeat would only bring the same oversized answer again.
    EXPECT_EQ(error.sends(), 1);
    EXPECT_TRUE(second.requests().isEmpty());
}

TEST_F(APIClientLoopback, QueryValuesArriveWhole)
{
    auto client = makeClient({server.baseUrl()});
    // The values hold characters with a meaning of their own in a query. An unescaped & would
    // split y=2 off as another parameter, and an unescaped + could be read as a blank. The entry
    // with a null value is left out.
    awaitTask(client->rawData(u"/api/data"_qs, {{u"url"_qs, u"https://a.example/?x=1&y=2"_qs},
                                                {u"q"_qs, u"C++"_qs},
                                                {u"n"_qs, u"中 文"_qs},
                                                {u"skip"_qs, QString()}}));
    ASSERT_EQ(server.requests().size(), 1);
    // In key order, not the order passed above, and without skip.
    const QList<std::pair<QString, QString>> expected{
        {u"n"_qs, u"中 文"_qs}, {u"q"_qs, u"C++"_qs}, {u"url"_qs, u"https://a.example/?x=1&y=2"_qs}};
    EXPECT_EQ(server.requests().front().query, expected);
}

TEST_F(APIClientLoopback, RecordsAreReadWithTheRequestedKeyStyle)
{
    auto client = makeClient({server.baseUrl()});
    // failNext serves here to give a fixed answer; its status is 200, and both requests below get
    // the same body.
    server.failNext(2, 200, R"({"total_items":3})");
    EXPECT_EQ(awaitTask(client->get<Counts>(u"/api/x"_qs, {}, DecoderStyle::SnakeCase)).totalItems, 3);
    // Without the snake case style total_items does not match totalItems, so the field falls back
    // to 0.
    EXPECT_EQ(awaitTask(client->get<Counts>(u"/api/x"_qs)).totalItems, 0);
}

TEST_F(APIClientLoopback, AnIdThatIsADotSegmentIsNeverSent)
{
    auto client = makeClient({server.baseUrl()});
    // Dots need no escaping in a path, so the segment is still .. after pathSegment(). Resolved by
    // the usual rules the path would become /api/insurance/, and the DELETE would be aimed at
    // something else.
    const QString path = u"/api/insurance/members/"_qs + APIClient::pathSegment(u"..");
    const APIError error = awaitAPIError(client->remove(path));
    EXPECT_EQ(error.message(), u"无效的请求路径：/api/insurance/members/.."_qs);
    EXPECT_TRUE(server.requests().isEmpty());
}

TEST_F(APIClientLoopback, ABodyWithoutJsonFormIsNeverSent)
{
    auto client = makeClient({server.baseUrl()});
    // JSON has no form for NaN or infinity, so a body that holds one cannot be written.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const QVariantMap notFinite{{u"amount"_qs, nan}};

    // Each call below takes a different way in (typed, object, raw, post), and all of them must
    // notice the bad number before sending.
    EXPECT_THROW(awaitTask(client->requestJSON<Counts>(HTTPMethod::Post, u"/api/x"_qs, notFinite)), BodyEncodingError);
    EXPECT_THROW(awaitTask(client->requestJSONObject(HTTPMethod::Post, u"/api/x"_qs, notFinite)), BodyEncodingError);
    EXPECT_THROW(awaitTask(client->execute(HTTPMethod::Put, u"/api/x"_qs, JSONValue(nan))), BodyEncodingError);
    EXPECT_THROW(awaitTask(client->post<Counts>(u"/api/x"_qs, AnyEncodable(std::numeric_limits<double>::infinity()))),
                 BodyEncodingError);
    // A type without an encoding is another kind of failure: it arrives as an APIError that names
    // the type, not as a BodyEncodingError.
    const APIError unencodable = awaitAPIError(
        client->requestJSONObject(HTTPMethod::Post, u"/api/x"_qs, QVariantMap{{u"day"_qs, QDate(2026, 12, 17)}}));
    EXPECT_EQ(unencodable.message(), u"无法编码的请求体类型：QDate"_qs);

    // Checked once at the end, for all five calls together.
    EXPECT_TRUE(server.requests().isEmpty());
}

// Every kind of operation against an answer 204 with an empty body: what it gives, and what it sent.
struct NoContentCase {
    const char *name;
    // Each kind of call gives another result type, so every case turns its own into text and they
    // can share one table.
    QCoro::Task<QString> (*run)(APIClient &);
    const char *method;
    // An empty text means that the request must carry no body.
    const char *body;
    const char16_t *outcome;
};

// Turns the failure into a value the table can compare. Should the record be decoded after all,
// the text "decoded" makes the case fail; an exception other than APIError passes through.
QCoro::Task<QString> parseFailureOf(QCoro::Task<Counts> task)
{
    try {
        co_await std::move(task);
        co_return u"decoded"_qs;
    } catch (const APIError &error) {
        // The first seven characters are the fixed opening 响应解析失败： with its colon, and the detail
        // after it is cut off.
        co_return error.message().left(7);
    }
}

// Gives an object as JSON text; the overload below does the same for arrays, so a case need not
// name the type its call returns.
QString describe(const JSONValue::Object &object)
{
    return JSONValue(object).debugString();
}
QString describe(const JSONValue::Array &array)
{
    return JSONValue(array).debugString();
}

class APIClientNoContent : public APIClientLoopback, public ::testing::WithParamInterface<NoContentCase> {};

TEST_P(APIClientNoContent, GivesTheEmptyResultOfEachKind)
{
    auto client = makeClient({server.baseUrl()});
    // A 204 with no body: the call succeeds, and each kind has to decide what nothing amounts to.
    server.failNext(1, 204, {});
    EXPECT_EQ(awaitTask(GetParam().run(*client)), QString::fromUtf16(GetParam().outcome));
    ASSERT_EQ(server.requests().size(), 1);
    EXPECT_EQ(server.requests().front().method, QByteArray(GetParam().method));
    EXPECT_EQ(server.requests().front().body, QByteArray(GetParam().body));
}

// With no content, calls that report success give true, the object and array calls give {} and [],
// and the raw ones give empty bytes. The typed calls must fail, because a record cannot be made
// from nothing.
INSTANTIATE_TEST_SUITE_P(
    Api, APIClientNoContent,
    ::testing::Values(
        NoContentCase{"requestVoid",
                      [](APIClient &c) -> QCoro::Task<QString> {
                          const bool done =
                              co_await c.requestVoid(HTTPMethod::Post, u"/api/tasks"_qs, AnyEncodable(titleBody()));
                          co_return done ? u"true"_qs : u"false"_qs;
                      },
                      "POST", R"({"title":"买菜"})", u"true"},
        NoContentCase{"remove",
                      [](APIClient &c) -> QCoro::Task<QString> {
                          // The parentheses make the awaited bool the condition of the choice
                          // between the two texts.
                          co_return (co_await c.remove(u"/api/tasks/t1"_qs)) ? u"true"_qs : u"false"_qs;
                      },
                      "DELETE", "", u"true"},
        NoContentCase{"removeWithBody",
                      [](APIClient &c) -> QCoro::Task<QString> {
                          // This form of remove() takes a body, which has to arrive with the
                          // DELETE.
                          const bool done = co_await c.remove(u"/api/bookmarks/batch"_qs, AnyEncodable(titleBody()));
                          co_return done ? u"true"_qs : u"false"_qs;
                      },
                      "DELETE", R"({"title":"买菜"})", u"true"},
        NoContentCase{
            "requestJSONObject",
            [](APIClient &c) -> QCoro::Task<QString> {
                const QVariantMap body{{u"n"_qs, 2}}; // outside the co_await: GCC 12 rejects a braced list inside one
                co_return describe(co_await c.requestJSONObject(HTTPMethod::Patch, u"/api/x"_qs, body));
            },
            "PATCH", R"({"n":2})", u"{}"},
        NoContentCase{"requestJSONArray",
                      [](APIClient &c) -> QCoro::Task<QString> {
                          co_return describe(co_await c.requestJSONArray(HTTPMethod::Get, u"/api/x"_qs));
                      },
                      "GET", "", u"[]"},
        NoContentCase{
            "rawData",
            [](APIClient &c) -> QCoro::Task<QString> { co_return QString::fromUtf8(co_await c.rawData(u"/api/x"_qs)); },
            "GET", "", u""},
        NoContentCase{"execute",
                      [](APIClient &c) -> QCoro::Task<QString> {
                          // Like rawData(), this hands back the answer's bytes undecoded, so an
                          // empty answer is no error here.
                          co_return QString::fromUtf8(
                              co_await c.execute(HTTPMethod::Put, u"/api/tasks/t1"_qs, titleBody()));
                      },
                      "PUT", R"({"title":"买菜"})", u""},
        NoContentCase{"request",
                      [](APIClient &c) { return parseFailureOf(c.request<Counts>(HTTPMethod::Get, u"/api/x"_qs)); },
                      "GET", "", u"响应解析失败："},
        NoContentCase{
            "patch",
            [](APIClient &c) { return parseFailureOf(c.patch<Counts>(u"/api/x"_qs, AnyEncodable(titleBody()))); },
            "PATCH", R"({"title":"买菜"})", u"响应解析失败："}),
    [](const ::testing::TestParamInfo<NoContentCase> &info) { return std::string(info.param.name); });

} // namespace
