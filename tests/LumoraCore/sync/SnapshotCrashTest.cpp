// Kills a process while it writes snapshots in a loop: the file must always be one whole snapshot, the
// last one the writer finished or the one it was writing, never a torn or an older one.
#include "support/SnapshotWriterLoopContent.h"
#include "sync/LocalCache.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <random>

using namespace lumora;

namespace {

// The number of the newest snapshot the child reported as written.
qint64 lastReported(QByteArray &output, QProcess &child, qint64 reported)
{
    output += child.readAllStandardOutput();
    qsizetype end = output.lastIndexOf('\n');
    if (end < 0)
        return reported;
    const qsizetype start = output.lastIndexOf('\n', end - 1) + 1;
    return output.mid(start, end - start).toLongLong();
}

TEST(SnapshotCrash, KilledWriterLeavesAWholeSnapshot)
{
    QTemporaryDir dir;
    const LocalCache cache(dir.path());
    std::mt19937 random(17);
    qint64 reported = 0;
    for (int round = 0; round < 12; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        QProcess child;
        child.start(QStringLiteral(LUMORA_SNAPSHOT_WRITER_LOOP), {dir.path()});
        ASSERT_TRUE(child.waitForStarted());
        QByteArray output;
        const qint64 before = reported;
        while (reported < before + 2 && child.waitForReadyRead(5000))
            reported = lastReported(output, child, reported);
        ASSERT_GE(reported, before + 2) << "the writer does not write";
        QThread::msleep(random() % 15);
        child.kill();
        child.waitForFinished();
        reported = lastReported(output, child, reported);

        const std::optional<LumoraSnapshot> stored = cache.load();
        ASSERT_TRUE(stored);
        ASSERT_TRUE(stored->data.version);
        const qint64 number = stored->data.version->toLongLong();
        EXPECT_TRUE(number == reported || number == reported + 1) << number << " after " << reported;
        ASSERT_EQ(stored->data.tasks.size(), numberedTaskCount(number));
        EXPECT_EQ(stored->data.tasks.last().title, numberedSnapshot(number).data.tasks.last().title);
        reported = number;
    }
    EXPECT_EQ(QFile(cache.filePath()).permissions() & (QFile::ReadGroup | QFile::ReadOther), QFile::Permissions());
}

} // namespace
