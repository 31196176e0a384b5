// The sync engine on the document of a user with years of data (that of bench_document, about 12 MB),
// against the stand-in server on loopback:
// - BM_LocalEdit: the main thread's time from the start of one task edit until `syncing` is reported,
//   the moment the screen can redraw with the change;
// - BM_Refresh: a whole refresh (pull, adoption, snapshot written), with the longest stall of the main
//   thread while it ran (a timer ticking every millisecond measures the gaps).
// The last line sums both up: edit_main_thread_ms=<median> refresh_max_stall_ms=<max>.

#include "DocumentGenerator.h"

#include "DevServerThread.h"
#include "api/APIClient.h"
#include "sync/Repository.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSettings>
#include <QTemporaryDir>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

using namespace lumora;

// One device in sync with the server, both holding the large document.
struct Device {
    Device()
        : client(server.baseUrl(), {}, u"secret"_qs, APIClient::defaultTimeout,
                 std::make_unique<QSettings>(dir.filePath(u"settings.ini"_qs), QSettings::IniFormat)),
          repository(client, LocalCache(dir.filePath(u"snapshot"_qs)))
    {
        server.setDocument(encodeJson(bench::generateDocument()));
        QCoro::waitFor(repository.refresh());
        if (repository.data().tasks.isEmpty()) {
            std::fprintf(stderr, "the device did not get the document\n");
            std::abort();
        }
    }

    QTemporaryDir dir;
    devserver::DevServerThread server{u"secret"_qs};
    APIClient client;
    Repository repository;
};

Device *theDevice = nullptr; // made in main, inside the application's lifetime

Device &device()
{
    return *theDevice;
}

// The longest time the main thread did not come back to its event loop while it was watched.
class StallWatch {
public:
    StallWatch()
    {
        m_ticks.setTimerType(Qt::PreciseTimer);
        m_ticks.setInterval(1);
        QObject::connect(&m_ticks, &QTimer::timeout, [this] {
            m_longest = std::max(m_longest, m_sinceTick.nsecsElapsed() / 1e6);
            m_sinceTick.restart();
        });
        m_sinceTick.start();
        m_ticks.start();
    }
    double longestMs()
    {
        m_longest = std::max(m_longest, m_sinceTick.nsecsElapsed() / 1e6);
        return m_longest;
    }

private:
    QTimer m_ticks;
    QElapsedTimer m_sinceTick;
    double m_longest = 0;
};

std::vector<double> editTimes;
double longestRefreshStall = 0;

void BM_LocalEdit(benchmark::State &state)
{
    Repository &repository = device().repository;
    QElapsedTimer sinceStart;
    double untilSyncing = 0;
    repository.onStateChange = [&](const Repository::SyncState &reported) {
        if (reported.kind == Repository::SyncState::Kind::Syncing)
            untilSyncing = sinceStart.nsecsElapsed() / 1e6;
    };
    int n = 0;
    for (auto _ : state) {
        const QList<TodoTask> &tasks = repository.data().tasks;
        const QString id = tasks.at((n * 7919) % tasks.size()).id;
        const JSONValue::Object patch{{u"title"_qs, JSONValue(u"改过的标题 "_qs + QString::number(n++))}};
        sinceStart.start();
        QCoro::Task<> edit = repository.updateTask(id, patch);
        state.SetIterationTime(untilSyncing / 1e3);
        editTimes.push_back(untilSyncing);
        QCoro::waitFor(std::move(edit));
    }
    repository.onStateChange = nullptr;
}

void BM_Refresh(benchmark::State &state)
{
    Repository &repository = device().repository;
    for (auto _ : state) {
        StallWatch watch;
        QElapsedTimer wall;
        wall.start();
        QCoro::waitFor(repository.refresh());
        state.SetIterationTime(wall.nsecsElapsed() / 1e9);
        longestRefreshStall = std::max(longestRefreshStall, watch.longestMs());
    }
    state.counters["max_stall_ms"] = longestRefreshStall;
}

BENCHMARK(BM_LocalEdit)->UseManualTime()->Iterations(40)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Refresh)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    Device made; // the document is made and pulled once, outside every measurement
    theDevice = &made;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::sort(editTimes.begin(), editTimes.end());
    const double median = editTimes.empty() ? 0 : editTimes[editTimes.size() / 2];
    std::printf("edit_main_thread_ms=%.2f refresh_max_stall_ms=%.2f\n", median, longestRefreshStall);
    return 0;
}
