/*
 * Exercises LocalCache on a real file, mostly in a temporary folder: where the file lies, what
 * save writes and what load makes of it. Tests either save a snapshot and load it back, or write
 * raw JSON into the cache's file and look at the result. The line they draw is that an unreadable
 * time, flag or data part falls back to its default, while a malformed pending queue or a text
 * that is not an object makes load return nothing.
 */
#include "SyncTestSupport.h"

#include "sync/LocalCache.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>

using namespace lumora;
using namespace lumora::testing;

namespace {

class LocalCacheTest : public ::testing::Test {
protected:
    // Declared before cache because cache is built from its path; it is therefore also destroyed
    // after cache.
    QTemporaryDir dir;
    LocalCache cache{dir.path()};

    // Replaces the whole cache file with the text, bypassing save, then loads it. EXPECT is used
    // because a failed ASSERT returns without a value, which does not compile in a function that
    // returns one.
    std::optional<LumoraSnapshot> loadText(const QByteArray &text)
    {
        QFile file(cache.filePath());
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
        file.close();
        return cache.load();
    }

    // Allows five seconds either way, since the times compared are taken from the clock during the
    // test.
    static bool nearNow(const QDateTime &time) { return qAbs(time.secsTo(QDateTime::currentDateTimeUtc())) <= 5; }
};

LumoraSnapshot sample()
{
    LumoraSnapshot snapshot;
    snapshot.data.tasks.append(taskTitled(u"买菜"_qs, u"t1"_qs));
    snapshot.dirty = true;
    // Whole seconds, because a time with a fraction does not read back; see EachKeyIsReadOnItsOwn.
    snapshot.savedAt = QDateTime::fromString(u"2026-03-01T08:30:00Z"_qs, Qt::ISODate);
    snapshot.lastError = u"/api/tasks 请求失败：500 boom"_qs;
    snapshot.pending.enqueue(PendingOperation::make(HTTPMethod::Delete, u"/api/tasks/t2"_qs, std::nullopt));
    return snapshot;
}

TEST_F(LocalCacheTest, GivenFolderHoldsTheFileDirectly)
{
    EXPECT_EQ(cache.filePath(), QDir(dir.path()).filePath(u"lumora-snapshot.json"_qs));
    const LocalCache named(dir.path(), u"other.json"_qs);
    EXPECT_EQ(named.filePath(), QDir(dir.path()).filePath(u"other.json"_qs));
}

TEST_F(LocalCacheTest, DefaultFolderIsLumoraUnderTheUsersDataFolder)
{
    const LocalCache standard;
    const QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    EXPECT_EQ(standard.filePath(), data + u"/Lumora/lumora-snapshot.json"_qs);
    EXPECT_TRUE(QDir(data + u"/Lumora"_qs).exists());
}

TEST_F(LocalCacheTest, SavesAndLoadsEveryField)
{
    const LumoraSnapshot snapshot = sample();
    ASSERT_TRUE(cache.save(snapshot));
    const std::optional<LumoraSnapshot> loaded = cache.load();
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->data.tasks, snapshot.data.tasks);
    EXPECT_TRUE(loaded->dirty);
    EXPECT_EQ(loaded->savedAt, snapshot.savedAt);
    EXPECT_EQ(loaded->lastError, snapshot.lastError);
    ASSERT_EQ(loaded->pending.count(), 1);
    EXPECT_EQ(loaded->pending.operations()[0].id, snapshot.pending.operations()[0].id);

    QFile file(cache.filePath());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray text = file.readAll();
    EXPECT_TRUE(text.contains(R"("savedAt":"2026-03-01T08:30:00Z")"));
    // Strips the owner's read and write bits; anything left would mean access for the group or
    // others, or an execute bit.
    EXPECT_EQ(file.permissions() & ~(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser),
              QFile::Permissions());
}

TEST_F(LocalCacheTest, LastErrorIsWrittenOnlyWhenPresent)
{
    LumoraSnapshot snapshot;
    cache.save(snapshot);
    QFile file(cache.filePath());
    file.open(QIODevice::ReadOnly);
    EXPECT_FALSE(file.readAll().contains("lastError"));
    file.close();
    // A present but empty error is not the same as none: the key must be written and must load as
    // present.
    snapshot.lastError = QString();
    cache.save(snapshot);
    file.open(QIODevice::ReadOnly);
    EXPECT_TRUE(file.readAll().contains(R"("lastError":"")"));
    EXPECT_EQ(cache.load()->lastError, QString());
}

TEST_F(LocalCacheTest, EmptyObjectLoadsTheEmptyState)
{
    const std::optional<LumoraSnapshot> loaded = loadText("{}");
    ASSERT_TRUE(loaded);
    EXPECT_TRUE(loaded->data.tasks.isEmpty());
    EXPECT_FALSE(loaded->data.version);
    EXPECT_FALSE(loaded->dirty);
    EXPECT_TRUE(nearNow(loaded->savedAt));
    EXPECT_FALSE(loaded->lastError);
    EXPECT_TRUE(loaded->pending.isEmpty());
}

TEST_F(LocalCacheTest, EachKeyIsReadOnItsOwn)
{
    // The fraction in savedAt makes it unreadable, so the time of loading stands in, yet the keys
    // beside it still read.
    const std::optional<LumoraSnapshot> fraction = loadText(
        R"({"savedAt":"2026-03-01T08:30:00.250Z","dirty":true,"lastError":"x","data":{"tasks":[{"id":"t1"}]}})");
    ASSERT_TRUE(fraction);
    EXPECT_TRUE(nearNow(fraction->savedAt));
    EXPECT_TRUE(fraction->dirty);
    EXPECT_EQ(fraction->data.tasks.size(), 1);

    // An array in place of data gives empty data, but must not cost the queued operation.
    const std::optional<LumoraSnapshot> arrayData = loadText(
        R"({"data":[1],"dirty":true,"lastError":"x","pending":{"operations":[{"method":"PUT","path":"/a"}]}})");
    ASSERT_TRUE(arrayData);
    EXPECT_TRUE(arrayData->data.tasks.isEmpty());
    EXPECT_TRUE(arrayData->dirty);
    EXPECT_EQ(arrayData->lastError, u"x");
    EXPECT_EQ(arrayData->pending.count(), 1);

    // A null pending counts as no queue, unlike the malformed ones in the next test, which refuse
    // the snapshot.
    const std::optional<LumoraSnapshot> mistyped = loadText(R"({"dirty":1,"lastError":5,"pending":null})");
    ASSERT_TRUE(mistyped);
    EXPECT_FALSE(mistyped->dirty);
    EXPECT_FALSE(mistyped->lastError);
    EXPECT_TRUE(mistyped->pending.isEmpty());
}

// The queued edits exist nowhere else: a pending part that does not read whole makes the snapshot
// unreadable (and so kept aside), never an empty queue that the next save would write over them.
TEST_F(LocalCacheTest, APendingPartThatDoesNotReadWholeMakesTheSnapshotUnreadable)
{
    // The cases cover a wrong shape, a missing list, a bad element beside a good one, a lower-case
    // method, a missing method, paths that are not text, are empty or lack the leading slash, and
    // bodies that are not objects.
    for (const char *pending :
         {R"("x")", R"([])", R"({})", R"({"operations":5})", R"({"operations":[{"method":"PUT","path":"/a"},5]})",
          R"({"operations":[{"method":"put","path":"/api/tasks/t1"}]})", R"({"operations":[{"path":"/api/tasks"}]})",
          R"({"operations":[{"method":"PUT","path":5}]})", R"({"operations":[{"method":"PUT","path":""}]})",
          R"({"operations":[{"method":"PUT","path":"api/tasks/t1"}]})",
          R"({"operations":[{"method":"PUT","path":"/api/tasks/t1","body":[1]}]})",
          R"({"operations":[{"method":"PUT","path":"/api/tasks/t1","body":"x"}]})"}) {
        SCOPED_TRACE(pending);
        EXPECT_FALSE(loadText(R"({"dirty":true,"pending":)" + QByteArray(pending) + "}"));
    }
    const std::optional<LumoraSnapshot> sound = loadText(
        R"({"pending":{"operations":[{"method":"DELETE","path":"/api/tasks/t1","body":null},
                                     {"method":"PUT","path":"/api/tasks/t2","body":{"title":"a"}}]}})");
    ASSERT_TRUE(sound);
    EXPECT_EQ(sound->pending.count(), 2);
}

TEST_F(LocalCacheTest, NotAnObjectLoadsNothing)
{
    EXPECT_FALSE(loadText("[]"));
    EXPECT_FALSE(loadText(""));
    EXPECT_FALSE(loadText("{\"data\":"));
    cache.clear();
    EXPECT_FALSE(cache.load());
}

TEST_F(LocalCacheTest, SecondSaveReplacesTheFirstAndAFailedOneLeavesIt)
{
    LumoraSnapshot first = sample();
    ASSERT_TRUE(cache.save(first));
    LumoraSnapshot second = sample();
    // Clearing lastError marks which save is on disk: the first and the unwritable snapshot carry
    // one, the second does not.
    second.lastError.reset();
    ASSERT_TRUE(cache.save(second));
    EXPECT_FALSE(cache.load()->lastError);

    LumoraSnapshot unwritable = sample();
    unwritable.data.accounts.append(Account{});
    // JSON has no number for infinity, so encoding fails, and save must report that and leave the
    // second snapshot in place.
    unwritable.data.accounts[0].balance = std::numeric_limits<double>::infinity();
    QString error;
    EXPECT_FALSE(cache.save(unwritable, &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_FALSE(cache.load()->lastError);
    EXPECT_TRUE(cache.load()->data.accounts.isEmpty());
}

TEST_F(LocalCacheTest, RemembersThatTheServersCopyWasReadIncompletely)
{
    LumoraSnapshot snapshot;
    snapshot.data.rejectedList = true;
    cache.save(snapshot);
    EXPECT_TRUE(cache.load()->data.rejectedList);
    snapshot.data.rejectedList = false;
    cache.save(snapshot);
    EXPECT_FALSE(cache.load()->data.rejectedList);
}

} // namespace
