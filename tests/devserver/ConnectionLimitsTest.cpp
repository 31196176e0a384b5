// The stand-in against clients that misbehave at the connection level: bodies too large to buffer or
// without one length, heads larger than Qt's HTTP server reads, connections left idle or heads left
// unfinished.
#include "DevServerThread.h"

#include <QElapsedTimer>
#include <QTcpSocket>

#include <gtest/gtest.h>

#include <ostream>

using namespace lumora::devserver;
using namespace std::chrono_literals;

namespace {

class ConnectionLimitsTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_NE(server.port(), 0) << qPrintable(server.errorString()); }

    // Connects and sends `bytes`; gives what arrives until the server closes the connection or
    // `wait` passes, and whether it closed.
    std::pair<QByteArray, bool> exchange(const QByteArray &bytes, std::chrono::milliseconds wait = 3000ms)
    {
        QTcpSocket socket;
        socket.connectToHost(QHostAddress::LocalHost, server.port());
        EXPECT_TRUE(socket.waitForConnected(3000));
        qint64 written = 0;
        QElapsedTimer elapsed;
        elapsed.start();
        QByteArray received;
        while (elapsed.elapsed() < wait.count()) {
            // Large sends go out piece by piece; a server that closes early cuts them short.
            if (written < bytes.size() && socket.state() == QAbstractSocket::ConnectedState)
                written += std::max<qint64>(0, socket.write(bytes.mid(written, 256 * 1024)));
            socket.waitForBytesWritten(50);
            if (socket.waitForReadyRead(50))
                received += socket.readAll();
            if (socket.state() == QAbstractSocket::UnconnectedState)
                return {received + socket.readAll(), true};
        }
        return {received, false};
    }

    static QByteArray head(const QByteArray &requestLine, const QByteArray &extra = {})
    {
        return requestLine + "\r\nHost: 127.0.0.1\r\n" + extra +
               "X-Todo-Password: secret\r\nX-Finance-Password: secret\r\n\r\n";
    }

    DevServerThread server{u"secret"_qs};
};

TEST_F(ConnectionLimitsTest, ABodyDeclaredOver256MBIsRefusedBeforeItIsBuffered)
{
    const auto [answer, closed] =
        exchange(head("POST /api/data HTTP/1.1", "Content-Type: application/json\r\nContent-Length: 300000000\r\n") +
                 QByteArray(1024 * 1024, ' '));
    EXPECT_TRUE(answer.startsWith("HTTP/1.1 413")) << answer.left(80).constData();
    EXPECT_TRUE(closed);
}

struct HeadCase {
    const char *name;
    int fields;
    int fieldBytes;
};

class OversizedHeads : public ConnectionLimitsTest, public ::testing::WithParamInterface<HeadCase> {};

// Past what Qt reads, its server ignored every header, the password included, and read the rest as a
// second request; such a head is refused whole.
TEST_P(OversizedHeads, Get431AndAClosedConnection)
{
    QByteArray padding;
    for (int i = 0; i < GetParam().fields; ++i)
        padding += "X-Pad-" + QByteArray::number(i) + ": " + QByteArray(GetParam().fieldBytes, 'v') + "\r\n";
    const auto [answer, closed] = exchange(head("GET /api/data HTTP/1.1", padding));
    EXPECT_TRUE(answer.startsWith("HTTP/1.1 431")) << answer.left(80).constData();
    EXPECT_TRUE(answer.contains("\"error\""));
    EXPECT_TRUE(closed);
    EXPECT_TRUE(server.requests().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(, OversizedHeads,
                         ::testing::Values(HeadCase{"manyFields", 120, 8}, HeadCase{"largeField", 1, 200 * 1024}),
                         [](const auto &info) { return std::string(info.param.name); });

struct FramingCase {
    const char *name;
    QByteArray fields;
};

void PrintTo(const FramingCase &c, std::ostream *out)
{
    *out << c.name;
}

class AmbiguousBodies : public ConnectionLimitsTest, public ::testing::WithParamInterface<FramingCase> {};

// Where the body ends decides where the next request starts: with two answers to that, the rest of a body
// could pass for a request of its own.
TEST_P(AmbiguousBodies, Get400AndAClosedConnection)
{
    const QByteArray smuggled = head("DELETE /api/finance/accounts/A HTTP/1.1");
    const auto [answer, closed] = exchange(
        head("POST /api/data HTTP/1.1", "Content-Type: application/json\r\n" + GetParam().fields) + "{}" + smuggled);
    EXPECT_TRUE(answer.startsWith("HTTP/1.1 400")) << answer.left(80).constData();
    EXPECT_TRUE(answer.contains("\"error\""));
    EXPECT_TRUE(closed);
    EXPECT_TRUE(server.requests().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    , AmbiguousBodies,
    ::testing::Values(FramingCase{"twoLengths", "Content-Length: 2\r\nContent-Length: 60\r\n"},
                      FramingCase{"aListOfLengths", "Content-Length: 2, 60\r\n"},
                      FramingCase{"lengthAndChunked", "Content-Length: 2\r\nTransfer-Encoding: chunked\r\n"},
                      FramingCase{"chunkedAndLength", "Transfer-Encoding: chunked\r\nContent-Length: 2\r\n"}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(ConnectionLimitsTest, AHeadWithinTheLimitsIsServedOnAKeptAliveConnection)
{
    QByteArray padding;
    for (int i = 0; i < 90; ++i)
        padding += "X-Pad-" + QByteArray::number(i) + ": v\r\n";
    const QByteArray one = head("GET /api/data HTTP/1.1", padding);
    const auto [answer, closed] = exchange(one + one, 1000ms);
    EXPECT_EQ(answer.count("HTTP/1.1 200"), 2) << answer.left(200).constData();
    EXPECT_FALSE(closed);
}

TEST_F(ConnectionLimitsTest, AnIdleConnectionIsClosed)
{
    ConnectionLimits limits;
    limits.idle = 300ms;
    server.setConnectionLimits(limits);
    QElapsedTimer elapsed;
    elapsed.start();
    const auto [answer, closed] = exchange({}, 5000ms);
    EXPECT_TRUE(closed);
    EXPECT_LT(elapsed.elapsed(), 4000);
}

TEST_F(ConnectionLimitsTest, AHeadNotInByTheDeadlineIsDropped)
{
    ConnectionLimits limits;
    limits.headersDue = 300ms;
    server.setConnectionLimits(limits);
    QElapsedTimer elapsed;
    elapsed.start();
    const auto [answer, closed] = exchange("GET /api/data HTTP/1.1\r\nHost: 127.0.0.1\r\n", 5000ms);
    EXPECT_TRUE(closed);
    EXPECT_TRUE(answer.isEmpty());
    EXPECT_LT(elapsed.elapsed(), 4000);
}

} // namespace
