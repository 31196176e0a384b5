// How long the app takes from its start to the first frame on screen: once with no snapshot, once
// with the offline snapshot of a user with years of data (bench_document's document, about 12 MB).
// Each is started five times offscreen, in a home of its own and against no server, and quits as soon
// as the first frame is drawn. Prints one line with the medians:
//   first_frame_ms_empty=<median> first_frame_ms_large=<median>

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

// Milliseconds from the start of the process to its report of the first frame.
std::optional<qint64> firstFrame(const Home &home)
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
    app.start(QStringLiteral(LUMORA_APP), {QStringLiteral("--exit-after-first-frame"), QStringLiteral("--server-url"),
                                           QStringLiteral("http://127.0.0.1:9")});
    std::optional<qint64> elapsed;
    while (!elapsed && app.waitForReadyRead(30000)) {
        while (app.canReadLine()) {
            if (app.readLine().trimmed() == "first-frame")
                elapsed = clock.elapsed();
        }
    }
    if (!app.waitForFinished(30000))
        app.kill();
    return elapsed;
}

std::optional<qint64> median(const Home &home)
{
    std::vector<qint64> times;
    for (int i = 0; i < runs; ++i) {
        const std::optional<qint64> time = firstFrame(home);
        if (!time)
            return std::nullopt;
        times.push_back(*time);
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    const Home empty;
    const Home large;
    if (!writeSnapshot(large, lumora::bench::generateDocument())) {
        std::fprintf(stderr, "cannot write the large snapshot\n");
        return 1;
    }
    const std::optional<qint64> emptyStart = median(empty);
    const std::optional<qint64> largeStart = median(large);
    if (!emptyStart || !largeStart) {
        std::fprintf(stderr, "the app did not report its first frame\n");
        return 1;
    }
    std::printf("first_frame_ms_empty=%lld first_frame_ms_large=%lld\n", static_cast<long long>(*emptyStart),
                static_cast<long long>(*largeStart));
    return 0;
}
