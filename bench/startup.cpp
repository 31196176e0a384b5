// How long the app takes from its start to the first frame on screen, how long its main thread stalls
// after that until the offline snapshot is in (the longest time without getting to its event loop),
// and how much memory it then holds: once with no snapshot, once with the snapshot of a user with
// years of data (bench_document's document, about 12 MB; LUMORA_BENCH_SCALE=4: four times as much).
// Each is started five times offscreen, in a home of its own and against no server, and quits once
// the snapshot is in. Prints one line with the medians:
//   first_frame_ms_empty=<median> first_frame_ms_large=<median> after_frame_stall_ms_large=<median>
//   rss_mb_empty=<median> rss_mb_large=<median>

#include "DocumentGenerator.h"

#include "sync/LocalCache.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <optional>
#include <vector>

namespace {

constexpr int runs = 5;

// A home folder with the app's data and settings inside, and optionally a snapshot.
struct Home {
    QTemporaryDir folder;
    QString data() const { return QDir(folder.path()).filePath(QStringLiteral("data")); }
    QString config() const { return QDir(folder.path()).filePath(QStringLiteral("config")); }
};

bool writeSnapshot(const Home &home, lumora::LumoraData document)
{
    lumora::LumoraSnapshot snapshot;
    snapshot.data = std::move(document);
    snapshot.savedAt = QDateTime::currentDateTimeUtc();
    return lumora::LocalCache(QDir(home.data()).filePath(QStringLiteral("Lumora"))).save(snapshot);
}

// One start: milliseconds from the start of the process to its report of the first frame, the longest
// stall it reported after it, and its resident memory once ready.
struct Start {
    qint64 firstFrameMs = 0;
    qint64 stallMs = 0;
    qint64 residentKb = 0;
};

std::optional<Start> start(const Home &home)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("HOME"), home.folder.path());
    environment.insert(QStringLiteral("XDG_DATA_HOME"), home.data());
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home.config());
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), home.folder.path()); // private to the user, as required
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("QT_LOGGING_RULES"), QStringLiteral("qt.qpa.*=false"));
    // No session bus: the user's own keyring and desktop stay out of the measurement.
    environment.remove(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"));

    QProcess app;
    app.setProcessEnvironment(environment);
    app.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QElapsedTimer clock;
    clock.start();
    app.start(QStringLiteral(LUMORA_APP), {QStringLiteral("--exit-when-ready"), QStringLiteral("--server-url"),
                                           QStringLiteral("http://127.0.0.1:9")});
    std::optional<qint64> firstFrame;
    std::optional<Start> ready;
    while (!ready && app.waitForReadyRead(30000)) {
        while (app.canReadLine()) {
            const QByteArray line = app.readLine().trimmed();
            if (line == "first-frame") {
                firstFrame = clock.elapsed();
            } else if (line.startsWith("ready ") && firstFrame) {
                // "ready stall_ms=<ms> rss_kb=<kB>"
                const QList<QByteArray> fields = line.split(' ');
                if (fields.size() == 3)
                    ready = Start{*firstFrame, fields[1].mid(9).toLongLong(), fields[2].mid(7).toLongLong()};
            }
        }
    }
    if (!app.waitForFinished(30000))
        app.kill();
    return ready;
}

qint64 medianOf(std::vector<qint64> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// The medians of the three figures over the runs.
std::optional<Start> median(const Home &home)
{
    std::vector<qint64> firstFrames;
    std::vector<qint64> stalls;
    std::vector<qint64> resident;
    for (int i = 0; i < runs; ++i) {
        const std::optional<Start> run = start(home);
        if (!run)
            return std::nullopt;
        firstFrames.push_back(run->firstFrameMs);
        stalls.push_back(run->stallMs);
        resident.push_back(run->residentKb);
    }
    return Start{medianOf(firstFrames), medianOf(stalls), medianOf(resident)};
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    const Home empty;
    const Home large;
    if (!writeSnapshot(large,
                       lumora::bench::generateDocument(lumora::bench::DocumentSize{}.scaled(lumora::benchScale())))) {
        std::fprintf(stderr, "cannot write the large snapshot\n");
        return 1;
    }
    const std::optional<Start> emptyStart = median(empty);
    const std::optional<Start> largeStart = median(large);
    if (!emptyStart || !largeStart) {
        std::fprintf(stderr, "the app did not report its first frame and its snapshot\n");
        return 1;
    }
    std::printf("first_frame_ms_empty=%lld first_frame_ms_large=%lld after_frame_stall_ms_large=%lld "
                "rss_mb_empty=%lld rss_mb_large=%lld\n",
                static_cast<long long>(emptyStart->firstFrameMs), static_cast<long long>(largeStart->firstFrameMs),
                static_cast<long long>(largeStart->stallMs), static_cast<long long>(emptyStart->residentKb / 1024),
                static_cast<long long>(largeStart->residentKb / 1024));
    return 0;
}
