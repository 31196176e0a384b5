/*
 * Runs the stand-alone server as a child process and checks from outside how it handles its
 * command line, its port and its data file. A test starts a ServerProcess, waits for the port it
 * prints, and only then can point a TestClient at it. The process is killed at the end of its
 * scope, so anything expected on disk must be stored by the time a request is answered.
 */
#include "JsonHelpers.h"
#include "TestClient.h"

#include <QFile>
#include <QJsonArray>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace lumora::test;

namespace {

const QString executable = QStringLiteral(LUMORA_DEVSERVER_EXECUTABLE);
const QByteArray password = "demo-pass";

// One run of the stand-alone server, ended when the test is done with it.
class ServerProcess {
public:
    explicit ServerProcess(const QStringList &arguments)
    {
        m_process.start(executable, arguments);
        // A failed start is only remembered here; waitForPort then returns 0 and the test fails on
        // that.
        m_started = m_process.waitForStarted(5000);
    }
    ~ServerProcess()
    {
        m_process.kill();
        // Waits until the process is gone, so it no longer uses the data file when the next server
        // starts or the directory is removed.
        m_process.waitForFinished(5000);
    }

    // The port from the line the server prints once it listens; 0 when no such line comes.
    quint16 waitForPort()
    {
        // The closing newline is part of the pattern because output can arrive in pieces: after
        // "...:51" the rest "234" may still be on its way, and 51 would be taken for the port.
        static const QRegularExpression line(u"^Listening on http://127\\.0\\.0\\.1:(\\d+)\\n"_qs);
        // The five seconds apply to each wait, not to the whole loop, which ends when output stops
        // or the process exits.
        while (m_started && m_process.waitForReadyRead(5000)) {
            m_output += QString::fromUtf8(m_process.readAllStandardOutput());
            if (const QRegularExpressionMatch match = line.match(m_output); match.hasMatch())
                return quint16(match.captured(1).toUInt());
        }
        return 0;
    }

private:
    QProcess m_process;
    bool m_started = false;
    QString m_output;
};

QByteArray readFile(const QString &path)
{
    QFile file(path);
    // A file that cannot be opened reads as empty, so the comparison in the test fails instead of
    // the helper.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class RefusedCommandLineTest : public ::testing::TestWithParam<QStringList> {};

TEST_P(RefusedCommandLineTest, RefusesToStart)
{
    QProcess process;
    process.start(executable, GetParam());
    // A server that accepted the arguments would keep running, so this wait would time out and
    // fail the test.
    ASSERT_TRUE(process.waitForFinished(5000));
    EXPECT_NE(process.exitCode(), 0);
    EXPECT_FALSE(process.readAllStandardError().isEmpty());
    EXPECT_FALSE(process.readAllStandardOutput().contains("Listening"));
}

// In order: no password, an empty password, a port above 65535 and a port that is not a number.
INSTANTIATE_TEST_SUITE_P(Arguments, RefusedCommandLineTest,
                         ::testing::Values(QStringList{u"--port"_qs, u"0"_qs}, QStringList{u"--password"_qs, u""_qs},
                                           QStringList{u"--password"_qs, u"pw"_qs, u"--port"_qs, u"70000"_qs},
                                           QStringList{u"--password"_qs, u"pw"_qs, u"--port"_qs, u"x"_qs}));

TEST(CommandLineTest, ServesDemoDataAndReportsItsPort)
{
    // Declared before the server, so it is destroyed after it and the directory outlives the
    // process using it.
    QTemporaryDir dir;
    const QString dataFile = dir.filePath(u"data.json"_qs);
    const QString portFile = dir.filePath(u"port"_qs);
    // Port 0 lets the system pick a free port, which is why the test has to learn the number from
    // the output.
    ServerProcess server({u"--port"_qs, u"0"_qs, u"--password"_qs, QString::fromLatin1(password), u"--demo"_qs,
                          u"--data"_qs, dataFile, u"--port-file"_qs, portFile});
    const quint16 port = server.waitForPort();
    ASSERT_NE(port, 0);
    EXPECT_EQ(readFile(portFile).trimmed(), QByteArray::number(port));

    TestClient client(u"http://127.0.0.1:%1"_qs.arg(port), password);
    const Answer answer = client.get(u"/api/data"_qs);
    ASSERT_EQ(answer.status, 200);
    const QJsonObject document = jsonObject(answer.body);
    for (const char *list : {"areas", "projects", "tasks", "categories", "accounts", "transactions", "budgets"})
        EXPECT_FALSE(document.value(QString::fromLatin1(list)).toArray().isEmpty()) << list;
    // The demo data is also written to the data file, with the same tasks as those served.
    EXPECT_EQ(jsonObject(readFile(dataFile)).value(u"tasks"_qs), document.value(u"tasks"_qs));
    EXPECT_FALSE(readFile(dataFile).contains(password));
}

TEST(CommandLineTest, DemoDataNeverReplacesAStoredDocument)
{
    QTemporaryDir dir;
    const QString dataFile = dir.filePath(u"data.json"_qs);
    // Both runs get the same arguments, --demo included, so only the stored file can make the
    // second one differ.
    const QStringList arguments{u"--password"_qs, QString::fromLatin1(password), u"--demo"_qs, u"--data"_qs, dataFile};
    {
        ServerProcess server(arguments);
        const quint16 port = server.waitForPort();
        ASSERT_NE(port, 0);
        TestClient client(u"http://127.0.0.1:%1"_qs.arg(port), password);
        // An empty task list is stored because the demo data has tasks: if the second run loaded
        // it again, the list would no longer be empty.
        ASSERT_EQ(client.post(u"/api/data"_qs, R"({"tasks": []})").status, 200);
    }
    ServerProcess server(arguments);
    const quint16 port = server.waitForPort();
    ASSERT_NE(port, 0);
    TestClient client(u"http://127.0.0.1:%1"_qs.arg(port), password);
    EXPECT_EQ(jsonObject(client.get(u"/api/data"_qs).body).value(u"tasks"_qs).toArray(), QJsonArray());
}

} // namespace
