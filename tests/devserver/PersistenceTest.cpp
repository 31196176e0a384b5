/*
 * Checks that the server's state reaches the data file and comes back from it. Most tests run the
 * server in a thread of this process and talk to it over HTTP, then look at the file itself or at
 * a second server started on the same path. A port of 0 is how a refused start shows. The
 * disk-full test runs the real executable in a child process instead, because the file size limit
 * it sets holds for a whole process.
 */
#include "DevServerThread.h"
#include "JsonHelpers.h"
#include "TestClient.h"

#include <QFile>
#include <QJsonArray>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>

using namespace lumora::devserver;
using namespace lumora::test;

namespace {

const QByteArray password = "secret";
const QByteArray document = R"({"version": "0.3.0", "tasks": [{"id": "t_1", "title": "留着"}],
  "accounts": [{"id": "acc_1", "name": "现金", "balance": 10.25}]})";

QByteArray readFile(const QString &path)
{
    QFile file(path);
    // A file that can't be opened reads as empty, so a caller can't tell a missing file from an
    // empty one.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    // A fatal assertion returns from this helper alone, and it compiles here because the helper
    // returns void. The calling test carries on after a failure.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

class PersistenceTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    // Built from dir, so dir has to stay declared above it.
    QString dataFile = dir.filePath(u"server-data.json"_qs);
};

TEST_F(PersistenceTest, TheStateOutlivesTheServer)
{
    {
        // The inner scope ends the first server before the second one opens the same file, so what
        // the second serves can have come from nowhere but the disk.
        DevServerThread server(QString::fromLatin1(password), dataFile);
        TestClient client(server.baseUrl(), password);
        ASSERT_EQ(client.get(u"/api/data"_qs).status, 200);
        EXPECT_FALSE(QFile::exists(dataFile)); // nothing changed, nothing written
        ASSERT_EQ(client.post(u"/api/data"_qs, document).status, 200);
        // Saved at once, not on the way out.
        EXPECT_EQ(jsonObject(readFile(dataFile)).value(u"tasks"_qs), jsonObject(document).value(u"tasks"_qs));
    }
    DevServerThread server(QString::fromLatin1(password), dataFile);
    TestClient client(server.baseUrl(), password);
    const Answer answer = client.get(u"/api/data"_qs);
    ASSERT_EQ(answer.status, 200);
    EXPECT_EQ(jsonObject(answer.body), jsonObject(server.document()));
    EXPECT_EQ(jsonObject(answer.body).value(u"accounts"_qs), jsonObject(document).value(u"accounts"_qs));
    EXPECT_EQ(jsonObject(answer.body).value(u"version"_qs).toString(), u"0.3.0"_qs);
    // This works because the document itself doesn't contain the text "secret". Test data that did
    // would make the check fail for the wrong reason.
    EXPECT_FALSE(readFile(dataFile).contains(password));
}

TEST_F(PersistenceTest, AnEmptyFileIsAnEmptyStore)
{
    // Opening for writing creates the file even with no bytes to write, so the server finds a file
    // of length zero, not a missing one.
    writeFile(dataFile, {});
    DevServerThread server(QString::fromLatin1(password), dataFile);
    ASSERT_NE(server.port(), 0);
    EXPECT_EQ(jsonObject(server.document()).value(u"tasks"_qs).toArray().size(), 0);
}

// The fixture already derives from ::testing::Test, so the parameter comes in through
// WithParamInterface. TestWithParam would bring a second Test base.
class UnreadableFileTest : public PersistenceTest, public ::testing::WithParamInterface<const char *> {};

TEST_P(UnreadableFileTest, AFileThatIsNoStateIsRefusedAndLeftAlone)
{
    writeFile(dataFile, GetParam());
    {
        DevServerThread server(QString::fromLatin1(password), dataFile);
        EXPECT_EQ(server.port(), 0);
        // The message has to name the file, so that whoever starts the server knows which one to
        // look at.
        EXPECT_TRUE(server.errorString().contains(dataFile)) << server.errorString().toStdString();
    }
    EXPECT_EQ(readFile(dataFile), GetParam());
}

// The first is no JSON at all. The other two are valid JSON, but their root is an array and a
// string where the state needs an object.
INSTANTIATE_TEST_SUITE_P(Contents, UnreadableFileTest, ::testing::Values("{ not json", "[1, 2]", "\"text\""));

// The data file holds the user's finances in the clear.
TEST_F(PersistenceTest, TheDataFileIsTheOwnersAlone)
{
    DevServerThread server(QString::fromLatin1(password), dataFile);
    TestClient client(server.baseUrl(), password);
    ASSERT_EQ(client.post(u"/api/data"_qs, document).status, 200);
    struct stat status {};
    ASSERT_EQ(::stat(QFile::encodeName(dataFile).constData(), &status), 0);
    // The mask drops the file type bits: a regular file with mode 0100600 leaves 0600, read and
    // write for the owner and nothing for group or others.
    EXPECT_EQ(status.st_mode & 0777, 0600);
}

// The stand-alone server in a child whose files may not grow past `limit` bytes, as on a full disk.
class LimitedServerProcess {
public:
    LimitedServerProcess(const QString &dataFile, rlim_t limit)
    {
        // The modifier runs in the child between fork and exec, so this test process keeps its own
        // limits. Both the ignored signal and the limit survive the exec and hold for the server.
        m_process.setChildProcessModifier([limit] {
            std::signal(SIGXFSZ, SIG_IGN); // a write past the limit then fails instead of ending the process
            const rlimit fileSize{limit, limit};
            ::setrlimit(RLIMIT_FSIZE, &fileSize);
        });
        m_process.start(
            QStringLiteral(LUMORA_DEVSERVER_EXECUTABLE),
            {u"--port"_qs, u"0"_qs, u"--password"_qs, QString::fromLatin1(password), u"--data"_qs, dataFile});
    }
    // Killing gives the server no chance to save on its way out, so the file shows what was
    // written while it ran. Waiting makes sure the process is gone before the test reads that
    // file.
    ~LimitedServerProcess()
    {
        m_process.kill();
        m_process.waitForFinished(5000);
    }
    quint16 waitForPort()
    {
        static const QRegularExpression line(u"^Listening on http://127\\.0\\.0\\.1:(\\d+)\\n"_qs);
        QString output;
        // The five seconds count for each wait, not for the whole loop. A timeout or the child's
        // exit ends it, and the caller gets 0.
        while (m_process.waitForReadyRead(5000)) {
            output += QString::fromUtf8(m_process.readAllStandardOutput());
            if (const QRegularExpressionMatch match = line.match(output); match.hasMatch())
                return quint16(match.captured(1).toUInt());
        }
        return 0;
    }

private:
    QProcess m_process;
};

// A full disk once truncated the data file while the write was answered as stored, and the server then
// refused to start on what was left.
TEST_F(PersistenceTest, AFullDiskAnswers500KeepsTheLastGoodFileAndRestartsOnIt)
{
    writeFile(dataFile, document);
    const QByteArray stored = readFile(dataFile);
    QByteArray large = R"({"version": "0.3.0", "tasks": [)";
    // The title has nine characters of three UTF-8 bytes each, so 400 titles alone take 10,800
    // bytes. That is far beyond the limit below, which is the size of the small stored file plus
    // 4096.
    for (int i = 0; i < 400; ++i)
        large += (i ? "," : "") + QByteArray(R"({"id": "t_)") + QByteArray::number(i) +
                 R"(", "title": "一条很长的任务标题"})";
    large += "]}";
    {
        LimitedServerProcess server(dataFile, rlim_t(stored.size() + 4096));
        const quint16 port = server.waitForPort();
        ASSERT_NE(port, 0);
        TestClient client(u"http://127.0.0.1:%1"_qs.arg(port), password);
        const Answer refused = client.post(u"/api/data"_qs, large);
        EXPECT_EQ(refused.status, 500);
        // A reason a person understands, not Qt's "Unknown error" for a write cut short.
        const QString reason = jsonObject(refused.body).value(u"error"_qs).toString();
        EXPECT_TRUE(reason.contains(u"磁盘空间不足"_qs)) << reason.toStdString();
        // Nothing answered 500 shows up later.
        const Answer after = client.get(u"/api/data"_qs);
        ASSERT_EQ(after.status, 200);
        // The refused document must be gone from memory too, or the server would serve tasks that
        // vanish at the next start.
        EXPECT_EQ(jsonObject(after.body).value(u"tasks"_qs), jsonObject(document).value(u"tasks"_qs));
    }
    // Compared after the child has ended, and byte for byte, so even a rewrite with the same
    // content in another layout would fail.
    EXPECT_EQ(readFile(dataFile), stored);
    DevServerThread restarted(QString::fromLatin1(password), dataFile);
    ASSERT_NE(restarted.port(), 0) << restarted.errorString().toStdString();
    EXPECT_EQ(jsonObject(restarted.document()).value(u"tasks"_qs), jsonObject(document).value(u"tasks"_qs));
}

TEST_F(PersistenceTest, AFailedSaveIsReportedNotHidden)
{
    // The temporary directory is new and has no "missing" folder in it, so the save has nowhere to
    // put the file.
    DevServerThread server(QString::fromLatin1(password), dir.filePath(u"missing/server-data.json"_qs));
    TestClient client(server.baseUrl(), password);
    const Answer answer = client.post(u"/api/data"_qs, document);
    EXPECT_EQ(answer.status, 500);
    EXPECT_FALSE(jsonObject(answer.body).value(u"error"_qs).toString().isEmpty());
}

} // namespace
