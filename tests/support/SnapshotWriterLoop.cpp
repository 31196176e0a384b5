// Writes snapshots through the sync engine's writer, one after the other, until it is killed; prints
// the number of each snapshot once it is on disk. The snapshot crash test kills it at random moments.
#include "SnapshotWriterLoopContent.h"

#include "sync/SnapshotWriter.h"

#include <QCoreApplication>

#include <cstdio>

using namespace lumora;

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    if (argc != 2)
        return 2;
    const LocalCache cache(QString::fromLocal8Bit(argv[1]));
    qint64 number = 0;
    if (const std::optional<LumoraSnapshot> stored = cache.load(); stored && stored->data.version)
        number = stored->data.version->toLongLong();
    SnapshotWriter writer(cache);
    const auto writeForever = [&]() -> QCoro::Task<> {
        for (;;) {
            ++number;
            writer.schedule(numberedSnapshot(number));
            co_await writer.flushed();
            std::printf("%lld\n", number);
            std::fflush(stdout);
        }
    };
    QCoro::Task<> writing = writeForever();
    return app.exec();
}
