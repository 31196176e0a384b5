// The bookmark home screen's list while the user types, on a large collection: 20,000 bookmarks in
// 100 categories (times LUMORA_BENCH_SCALE, as is the import's file). Each round sets a two-character search text, then
// clears it again, timing each from setting the text to the row model holding its rows (the filter, the row contents
// and the model's update): the search list of the matches, then the whole grouped list back. The import's parse in the
// automatic mode on a browser export of about 10 MB (nested folders, ADD_DATE and ICON attributes, entities, Chinese
// titles), in MB (10^6 bytes of the file's UTF-8) per second. Then two garbled pastes of 1 MB each, which a
// backtracking scan takes minutes over: unclosed links, and unclosed quotes ended by one ">"; the program fails when
// either takes over a second. The last line gives the medians: list_filter_ms=<median> import_mb_per_s=<median>.

#include "BenchScale.h"
#include "Features/Bookmarks/BookmarksHomeViewModel.h"
#include "bookmarks/BookmarkImport.h"
#include "support/BrowserExportGenerator.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

namespace {

using namespace lumora;

std::vector<double> slowerStepTimes;
std::vector<double> importRates;

void fill(BookmarksHomeViewModel &viewModel)
{
    const int scale = benchScale();
    QList<BookmarkCategory> categories;
    for (int i = 0; i < 100 * scale; ++i)
        categories.append({i + 1, u"分类 "_qs + QString::number(i + 1), i + 1, 200});
    const QStringList topics{u"文档"_qs, u"教程"_qs, u"工具"_qs, u"新闻"_qs, u"博客"_qs};
    QList<Bookmark> bookmarks;
    for (int i = 0; i < 20000 * scale; ++i) {
        const QString topic = topics.at(i % topics.size());
        bookmarks.append(
            {i + 1, (i % (100 * scale)) + 1, u"第 "_qs + QString::number(i) + u" 个书签：" + topic,
             u"https://www.site"_qs + QString::number(i % 700) + u".example.com/page/" + QString::number(i),
             i % 3 == 0 ? u"常用的" + topic + u"，周末整理" : QString(), (i / 100) * 10, std::nullopt});
    }
    viewModel.setContent(std::move(categories), std::move(bookmarks));
}

double timed(BookmarksHomeViewModel &viewModel, const QString &text)
{
    const auto start = std::chrono::steady_clock::now();
    viewModel.setSearchText(text);
    const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
    return took.count();
}

void BM_SearchThenClear(benchmark::State &state)
{
    BookmarksHomeViewModel viewModel;
    fill(viewModel);
    for (auto _ : state) {
        const double search = timed(viewModel, u"教程"_qs);
        const double clear = timed(viewModel, QString());
        state.SetIterationTime((search + clear) / 1000);
        slowerStepTimes.push_back(std::max(search, clear));
    }
}

BENCHMARK(BM_SearchThenClear)->UseManualTime()->Iterations(50)->Unit(benchmark::kMillisecond);

void BM_ImportBrowserExport(benchmark::State &state)
{
    const QString html = test::browserExport(10'000'000 * benchScale());
    const double megabytes = double(html.toUtf8().size()) / 1e6;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        const QList<bm::BMImportItem> items = bm::support::parseItems(bm::BMImportMode::automatic, html);
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        benchmark::DoNotOptimize(items.size());
        state.SetIterationTime(took.count());
        importRates.push_back(megabytes / took.count());
    }
}

BENCHMARK(BM_ImportBrowserExport)->UseManualTime()->Iterations(10)->Unit(benchmark::kMillisecond);

// Seconds to parse `piece` repeated to 1 MB, then `ending`.
double garbledSeconds(const QString &piece, const QString &ending)
{
    QString text;
    while (text.size() < 1'000'000)
        text += piece;
    text += ending;
    const auto start = std::chrono::steady_clock::now();
    benchmark::DoNotOptimize(bm::support::parseItems(bm::BMImportMode::automatic, text).size());
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    return took.count();
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    const double unclosedLinks = garbledSeconds(u"<a href=\"http://x/\">t"_qs, {});
    const double unclosedQuotes = garbledSeconds(u"<a href=\"x/"_qs, u">"_qs);
    std::printf("garbled_unclosed_links_s=%.3f garbled_unclosed_quotes_s=%.3f\n", unclosedLinks, unclosedQuotes);
    std::sort(slowerStepTimes.begin(), slowerStepTimes.end());
    const double median = slowerStepTimes.empty() ? 0 : slowerStepTimes[slowerStepTimes.size() / 2];
    std::sort(importRates.begin(), importRates.end());
    const double rate = importRates.empty() ? 0 : importRates[importRates.size() / 2];
    std::printf("list_filter_ms=%.3f import_mb_per_s=%.1f\n", median, rate);
    return unclosedLinks > 1.0 || unclosedQuotes > 1.0 ? 1 : 0;
}
