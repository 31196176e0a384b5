#include "DevServerThread.h"
#include "JsonHelpers.h"
#include "TestClient.h"

#include <QFile>
#include <QJsonArray>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace lumora::devserver;
using namespace lumora::test;

namespace {

const QByteArray password = "secret";
const QByteArray document = R"({"version": "0.3.0", "tasks": [{"id": "t_1", "title": "留着"}],
  "accounts": [{"id": "acc_1", "name": "现金", "balance": 10.25}]})";

QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

class PersistenceTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString dataFile = dir.filePath(u"server-data.json"_qs);
};

TEST_F(PersistenceTest, TheStateOutlivesTheServer)
{
    {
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
    EXPECT_FALSE(readFile(dataFile).contains(password));
}

TEST_F(PersistenceTest, AnEmptyFileIsAnEmptyStore)
{
    writeFile(dataFile, {});
    DevServerThread server(QString::fromLatin1(password), dataFile);
    ASSERT_NE(server.port(), 0);
    EXPECT_EQ(jsonObject(server.document()).value(u"tasks"_qs).toArray().size(), 0);
}

class UnreadableFileTest : public PersistenceTest, public ::testing::WithParamInterface<const char *> {};

TEST_P(UnreadableFileTest, AFileThatIsNoStateIsRefusedAndLeftAlone)
{
    writeFile(dataFile, GetParam());
    {
        DevServerThread server(QString::fromLatin1(password), dataFile);
        EXPECT_EQ(server.port(), 0);
        EXPECT_TRUE(server.errorString().contains(dataFile)) << server.errorString().toStdString();
    }
    EXPECT_EQ(readFile(dataFile), GetParam());
}

INSTANTIATE_TEST_SUITE_P(Contents, UnreadableFileTest, ::testing::Values("{ not json", "[1, 2]", "\"text\""));

TEST_F(PersistenceTest, AFailedSaveIsReportedNotHidden)
{
    DevServerThread server(QString::fromLatin1(password), dir.filePath(u"missing/server-data.json"_qs));
    TestClient client(server.baseUrl(), password);
    const Answer answer = client.post(u"/api/data"_qs, document);
    EXPECT_EQ(answer.status, 500);
    EXPECT_FALSE(jsonObject(answer.body).value(u"error"_qs).toString().isEmpty());
}

} // namespace
