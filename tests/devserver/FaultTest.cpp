#include "DevServerThread.h"
#include "JsonHelpers.h"
#include "TestClient.h"

#include <QCoreApplication>
#include <QDeadlineTimer>

#include <gtest/gtest.h>

using namespace lumora::devserver;
using namespace lumora::test;

namespace {

const QByteArray password = "secret";
const QByteArray before = R"({"version": "before", "tasks": [{"id": "t_1", "title": "旧"}]})";
const QByteArray after = R"({"version": "after", "tasks": [{"id": "t_2", "title": "新"}]})";

// Runs the event loop until `condition` holds, for at most a second.
template <typename Condition> bool waitUntil(Condition condition)
{
    QDeadlineTimer deadline(1000);
    while (!condition()) {
        if (deadline.hasExpired())
            return false;
        // The reply started in this thread moves on only while its events are handled, so a plain
        // sleep would not do here.
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    return true;
}

class FaultTest : public ::testing::Test {
protected:
    void SetUp() override { server.setDocument(before); }

    // Asks the server object directly, which sends no request and so uses up no fault.
    QString storedVersion() const { return jsonObject(server.document()).value(u"version"_qs).toString(); }

    DevServerThread server{QString::fromLatin1(password)};
    TestClient client{server.baseUrl(), password};
};

TEST_F(FaultTest, FailNextAnswersTheGivenStatusAndBodyForCountRequests)
{
    const QByteArray body = R"({"error":"维护中"})";
    server.failNext(2, 503, body);
    for (int i = 0; i < 2; ++i) {
        const Answer answer = client.get(u"/api/data"_qs);
        EXPECT_EQ(answer.status, 503);
        EXPECT_EQ(answer.body, body);
        EXPECT_EQ(answer.contentType, "application/json");
    }
    // The third request shows that the fault ends after its count of two.
    EXPECT_EQ(client.get(u"/api/data"_qs).status, 200);
}

TEST_F(FaultTest, AScriptedAnswerReplacesTheServersOwn)
{
    // Not applied, and given whatever the password: a 2xx that is not JSON, for tests of bad answers.
    server.failNext(1, 200, "not json");
    const Answer answer = client.finish(client.startWith("POST", u"/api/data"_qs, after, std::nullopt, "wrong"));
    EXPECT_EQ(answer.status, 200);
    EXPECT_EQ(answer.body, "not json");
    // The type goes with the body: the JSON error in the test above is sent as application/json,
    // and this text, which does not parse, as plain text.
    EXPECT_EQ(answer.contentType, "text/plain; charset=utf-8");
    EXPECT_EQ(storedVersion(), u"before"_qs);
}

TEST_F(FaultTest, ANoContentAnswerSendsNoBodyToSpillIntoTheNextAnswer)
{
    // A 204 ends with its headers, so the client would take these seven bytes for the start of the
    // next answer on the same connection.
    server.failNext(1, 204, "ignored");
    const Answer noContent = client.get(u"/api/data"_qs);
    EXPECT_EQ(noContent.status, 204);
    EXPECT_TRUE(noContent.body.isEmpty());
    const Answer next = client.get(u"/api/data"_qs);
    EXPECT_EQ(next.status, 200);
    EXPECT_EQ(jsonObject(next.body).value(u"version"_qs).toString(), u"before"_qs);
}

TEST_F(FaultTest, APathPrefixLimitsAFaultToMatchingRequests)
{
    // A fault whose path does not match neither blocks the one queued behind it nor loses its
    // count; it waits for the first request under /api/tasks.
    server.failNext(1, 501, {}, u"/api/tasks"_qs);
    server.failNext(1, 502, {});
    EXPECT_EQ(client.get(u"/api/data"_qs).status, 502); // the first fault does not match
    EXPECT_EQ(client.get(u"/api/data"_qs).status, 200); // the second is used up
    EXPECT_EQ(client.get(u"/api/tasks/t_1"_qs).status, 501);
    EXPECT_EQ(client.get(u"/api/tasks/t_1"_qs).status, 405); // the server's own answer: a task is not read alone
}

TEST_F(FaultTest, ADelayHoldsTheRequestWithoutHoldingOthers)
{
    // Wide margins: a loaded machine running sanitized builds can take a few hundred ms per request.
    server.delayNext(1, 1500, u"/api/data"_qs);
    // Only starts the request, so that another can be sent while this one is held.
    QNetworkReply *delayed = client.start("POST", u"/api/data"_qs, after);
    // Requests on different connections may arrive in any order; the delay must hit the write.
    ASSERT_TRUE(waitUntil([&] { return server.requests().size() == 1; }));
    // A request is logged on arrival, not when its delay ends, which is why a wait of at most one
    // second could see the write that is held for 1500 ms.
    const Answer meanwhile = client.get(u"/api/data"_qs);
    EXPECT_FALSE(delayed->isFinished());
    EXPECT_LT(meanwhile.elapsedMs, 1000);
    // The delayed write is handled when its time is up, not when it arrived.
    EXPECT_EQ(jsonObject(meanwhile.body).value(u"version"_qs).toString(), u"before"_qs);

    const Answer answer = client.finish(delayed);
    EXPECT_EQ(answer.status, 200);
    EXPECT_GE(answer.elapsedMs, 1500);
    EXPECT_EQ(storedVersion(), u"after"_qs);
    // The delay had a count of one, and the write has used it.
    EXPECT_LT(client.get(u"/api/data"_qs).elapsedMs, 1000);
}

TEST_F(FaultTest, ADelayCombinesWithAScriptedAnswer)
{
    // The two faults are of different kinds, so one request takes both: it is held first and then
    // given the scripted answer.
    server.delayNext(1, 200);
    server.failNext(1, 500, R"({"error":"boom"})");
    const Answer answer = client.get(u"/api/data"_qs);
    EXPECT_EQ(answer.status, 500);
    EXPECT_GE(answer.elapsedMs, 200);
}

TEST_F(FaultTest, OneDropIsHiddenByTheClientsResend)
{
    server.dropNext(1);
    // The client sends the request again when the connection closes before an answer, so the call
    // succeeds and only the log shows two attempts.
    const Answer answer = client.get(u"/api/data"_qs);
    EXPECT_EQ(answer.status, 200);
    EXPECT_EQ(server.requests().size(), 2);
}

struct DropCase {
    DropMoment moment;
    const char *storedVersion;
};

class DropTest : public FaultTest, public ::testing::WithParamInterface<DropCase> {};

TEST_P(DropTest, ADroppedWriteFailsTheCallWithNoAnswer)
{
    server.clearRequests();
    // Every attempt the client makes has to be dropped; with one drop fewer, the last resend would
    // be answered and the call would succeed.
    server.dropNext(clientAttemptsPerRequest, {}, GetParam().moment);
    const Answer answer = client.post(u"/api/data"_qs, after);
    EXPECT_EQ(answer.error, QNetworkReply::RemoteHostClosedError);
    EXPECT_EQ(answer.status, 0);
    EXPECT_EQ(server.requests().size(), clientAttemptsPerRequest);
    EXPECT_EQ(storedVersion(), QString::fromLatin1(GetParam().storedVersion));

    EXPECT_EQ(client.get(u"/api/data"_qs).status, 200);
}

// The caller sees the same failure in both cases. Dropped after applying, the write has taken
// effect all the same, so a missing answer does not prove that nothing was stored.
INSTANTIATE_TEST_SUITE_P(Moments, DropTest,
                         ::testing::Values(DropCase{DropMoment::BeforeApplying, "before"},
                                           DropCase{DropMoment::AfterApplying, "after"}));

TEST_F(FaultTest, ADropOnlyHitsMatchingPathsAndCombinesWithADelay)
{
    server.dropNext(clientAttemptsPerRequest, u"/api/tasks"_qs);
    // This path does not match, so all the drops are still there for the request below.
    EXPECT_EQ(client.get(u"/api/data"_qs).status, 200);

    server.delayNext(1, 200, u"/api/tasks"_qs);
    const Answer answer = client.get(u"/api/tasks/t_1"_qs);
    EXPECT_EQ(answer.error, QNetworkReply::RemoteHostClosedError);
    // The single delay holds the first attempt for 200 ms, and the drops then take that attempt
    // and its resends.
    EXPECT_GE(answer.elapsedMs, 200);
}

TEST_F(FaultTest, APathLimitedFaultCoversThatPathAndWhatIsBelowIt)
{
    server.failNext(2, 502, {}, u"/api/tasks"_qs);
    // "/api/tasksx" begins with the same text but is a different path, so it gets the server's own
    // 404 and leaves both counts to the two requests below.
    EXPECT_EQ(client.get(u"/api/tasksx"_qs).status, 404);
    EXPECT_EQ(client.get(u"/api/tasks/t_1"_qs).status, 502);
    EXPECT_EQ(client.get(u"/api/tasks"_qs).status, 502);
}

TEST_F(FaultTest, ClearFaultsForgetsWhatWasScripted)
{
    server.failNext(5, 500, {});
    server.delayNext(5, 5000);
    server.dropNext(5);
    server.clearFaults();
    const Answer answer = client.get(u"/api/data"_qs);
    EXPECT_EQ(answer.status, 200);
    // A leftover delay would hold the answer for 5000 ms, well past this bound, just as a leftover
    // failure would show in the status.
    EXPECT_LT(answer.elapsedMs, 2500);
}

} // namespace
