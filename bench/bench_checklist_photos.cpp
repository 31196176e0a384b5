// A photo attached to a checklist entry: the detail screen's view-model uploads a 6000 × 4000 JPEG to
// the stand-in and reloads the list, ten times. Each round is timed from the file chosen to the reload
// applied, while a 1 ms timer measures the longest time the main thread stayed away from its loop.
// The last line sums them up: photo_upload_ms=<median> photo_max_stall_ms=<max>.

#include "DevServerThread.h"
#include "Features/Checklists/ChecklistDetailViewModel.h"
#include "Features/Checklists/ChecklistSupport.h"
#include "Services/InMemorySecureStore.h"
#include "State/AppState.h"
#include "checklists/ChecklistEndpoints.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QCoroTask>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QImageWriter>
#include <QPainter>
#include <QTemporaryDir>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

using namespace lumora;

const QString password = u"secret"_qs;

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

// A camera's photo: 6000 × 4000 with gradients, so the JPEG is of a real photo's size.
QString writePhoto(const QString &path)
{
    QImage image(6000, 4000, QImage::Format_RGB32);
    QPainter painter(&image);
    QLinearGradient gradient(0, 0, 6000, 4000);
    gradient.setColorAt(0, QColor(40, 90, 160));
    gradient.setColorAt(1, QColor(220, 160, 60));
    painter.fillRect(image.rect(), gradient);
    for (int i = 0; i < 400; ++i)
        painter.fillRect((i * 7919) % 5900, (i * 104729) % 3900, 100, 100, QColor::fromHsv((i * 37) % 360, 200, 200));
    painter.end();
    QImageWriter writer(path, "jpeg");
    writer.setQuality(90);
    writer.write(image);
    return path;
}

struct Bench {
    Bench() : state(server.baseUrl(), {}, store, {folder.filePath(u"snapshot"_qs), folder.filePath(u"settings.ini"_qs)})
    {
        state.api().setPassword(password);
        ChecklistCreate create;
        create.name = u"周末露营"_qs;
        listId = CLSupport::integerMember(QCoro::waitFor(createChecklist(state.api(), create)), u"id"_qs).value_or(0);
        ChecklistItemCreate item;
        item.content = u"帐篷"_qs;
        item.priority = u"normal"_qs;
        QCoro::waitFor(addChecklistItem(state.api(), listId, item));
        detail.setAppState(&state);
        detail.setListId(listId);
        QCoro::waitFor(detail.load());
        if (detail.items().isEmpty()) {
            std::fprintf(stderr, "the list did not load\n");
            std::abort();
        }
        entryId = detail.items().first().id;
        photo = writePhoto(folder.filePath(u"camera.jpg"_qs));
    }

    QTemporaryDir folder;
    devserver::DevServerThread server{password};
    InMemorySecureStore store;
    AppState state;
    ChecklistDetailViewModel detail;
    qint64 listId = 0;
    qint64 entryId = 0;
    QString photo;
};

Bench *theBench = nullptr; // made in main, inside the application's lifetime

std::vector<double> uploadTimes;
double longestStall = 0;

void BM_PhotoUpload(benchmark::State &benchState)
{
    Bench &bench = *theBench;
    for (auto _ : benchState) {
        StallWatch watch;
        QElapsedTimer wall;
        wall.start();
        QCoro::waitFor(bench.detail.photoUploads()->upload(bench.listId, bench.entryId, bench.photo));
        const double ms = wall.nsecsElapsed() / 1e6;
        benchState.SetIterationTime(ms / 1e3);
        uploadTimes.push_back(ms);
        longestStall = std::max(longestStall, watch.longestMs());
        if (!bench.detail.items().first().photo) {
            benchState.SkipWithError("the photo did not arrive");
            break;
        }
    }
    benchState.counters["max_stall_ms"] = longestStall;
}

BENCHMARK(BM_PhotoUpload)->UseManualTime()->Iterations(10)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    Bench made; // the list and the camera file are made once, outside every measurement
    theBench = &made;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::sort(uploadTimes.begin(), uploadTimes.end());
    const double median = uploadTimes.empty() ? 0 : uploadTimes[uploadTimes.size() / 2];
    std::printf("photo_upload_ms=%.2f photo_max_stall_ms=%.2f\n", median, longestStall);
    return 0;
}
