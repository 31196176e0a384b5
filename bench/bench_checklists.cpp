// The checklist screens decode their answers on the main thread. A large list: 2,000 entries in 30
// categories with their flags written as 0 and 1, 40 of them with a photo of about 150 KB as a data URL
// (about 6.4 MB in all); LUMORA_BENCH_SCALE multiplies the entries, categories and photos. Each round decodes the whole
// detail answer from its bytes (detail_decode_ms); hands the decoded detail to the detail screen's view-model until its
// rows, heatmap cells, counts, subtitle and tabs are ready (detail_rows_ms); and cycles the status of one entry of a
// middle group until the row model has emitted its changes, without waiting for the request (status_cycle_ms). The last
// line gives the medians: detail_decode_ms=<median> detail_rows_ms=<median> status_cycle_ms=<median>.

#include "BenchScale.h"
#include "Features/Checklists/CLDecoder.h"
#include "Features/Checklists/ChecklistDetailViewModel.h"

#include <QByteArray>
#include <QCoreApplication>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

namespace {

using namespace lumora;

std::vector<double> decodeTimes;
std::vector<double> rowsTimes;
std::vector<double> cycleTimes;

double median(std::vector<double> times)
{
    std::sort(times.begin(), times.end());
    return times.empty() ? 0 : times[times.size() / 2];
}

QByteArray detailAnswer()
{
    // Random-looking Base64, as a JPEG's would be.
    QByteArray photo = "data:image/jpeg;base64,";
    const QByteArray alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    quint32 seed = 7;
    while (photo.size() < 150 * 1024) {
        seed = seed * 1664525u + 1013904223u;
        photo.append(alphabet.at(int(seed >> 26)));
    }
    const int entries = 2000 * benchScale();
    const int categories = 30 * benchScale();
    QByteArray json = R"({"list":{"id":1,"name":"欧洲三国 14 日游","is_template":0,"scenario":"travel",)"
                      R"("destination":"巴黎","start_date":"2026-05-01","end_date":"2026-05-14","total_items":)" +
                      QByteArray::number(entries) + R"(,"done_items":700,"progress":35},"items":[)";
    for (int i = 0; i < entries; ++i) {
        if (i > 0)
            json.append(',');
        json.append(R"({"id":)" + QByteArray::number(i + 1) + R"(,"list_id":1,"content":"第 )" + QByteArray::number(i) +
                    R"( 件要带的东西","category":"分类 )" + QByteArray::number(i % categories) +
                    R"(","quantity":"2 件","sort_order":)" + QByteArray::number(i * 10) + R"(,"checked":)" +
                    (i % 3 == 0 ? "1" : "0") + R"(,"na":)" + (i % 7 == 0 ? "1" : "0") +
                    R"(,"checked_at":1767225600.5,"notes":"出发前一晚再检查一遍","emoji":null,"priority":"normal")");
        if (i % 50 == 0)
            json.append(R"(,"photo":")" + photo + '"');
        json.append('}');
    }
    json.append("]}");
    return json;
}

void BM_DecodeDetail(benchmark::State &state)
{
    const QByteArray answer = detailAnswer();
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        ChecklistListDetail detail = CLDecoder::decodeDetail(answer);
        const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
        benchmark::DoNotOptimize(detail);
        state.SetIterationTime(took.count() / 1000);
        decodeTimes.push_back(took.count());
    }
    state.counters["bytes"] = double(answer.size());
}

BENCHMARK(BM_DecodeDetail)->UseManualTime()->Iterations(30)->Unit(benchmark::kMillisecond);

void BM_DetailRows(benchmark::State &state)
{
    const ChecklistListDetail detail = CLDecoder::decodeDetail(detailAnswer());
    for (auto _ : state) {
        // A fresh screen each round, as opening the list makes one.
        ChecklistDetailViewModel viewModel;
        ChecklistListDetail copy = detail;
        const auto start = std::chrono::steady_clock::now();
        viewModel.setContent(std::move(copy), {});
        benchmark::DoNotOptimize(viewModel.subtitleText());
        const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
        state.SetIterationTime(took.count() / 1000);
        rowsTimes.push_back(took.count());
    }
}

BENCHMARK(BM_DetailRows)->UseManualTime()->Iterations(30)->Unit(benchmark::kMillisecond);

void BM_StatusCycle(benchmark::State &state)
{
    ChecklistDetailViewModel viewModel; // no server: the change is shown, nothing is sent
    viewModel.setContent(CLDecoder::decodeDetail(detailAnswer()), {});
    // An entry of the group in the middle of the order.
    const ChecklistGroup &middle = viewModel.groups().at(viewModel.groups().size() / 2);
    const qint64 entryId = middle.items.at(middle.items.size() / 2).id;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        viewModel.cycleStatus(entryId);
        benchmark::DoNotOptimize(viewModel.subtitleText());
        const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
        state.SetIterationTime(took.count() / 1000);
        cycleTimes.push_back(took.count());
    }
}

BENCHMARK(BM_StatusCycle)->UseManualTime()->Iterations(60)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::printf("detail_decode_ms=%.3f detail_rows_ms=%.3f status_cycle_ms=%.3f\n", median(decodeTimes),
                median(rowsTimes), median(cycleTimes));
    return 0;
}
