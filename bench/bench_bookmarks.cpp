// The bookmark home screen's list while the user types, on a large collection: 20,000 bookmarks in
// 100 categories. Each round sets a two-character search text, then clears it again, timing each from
// setting the text to the row model holding its rows (the filter, the row contents and the model's
// update): the search list of the matches, then the whole grouped list back.
// The last line gives the median of each round's slower step: list_filter_ms=<median>.

#include "Features/Bookmarks/BookmarksHomeViewModel.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

namespace {

using namespace lumora;

std::vector<double> slowerStepTimes;

void fill(BookmarksHomeViewModel &viewModel)
{
    QList<BookmarkCategory> categories;
    for (int i = 0; i < 100; ++i)
        categories.append({i + 1, u"分类 "_qs + QString::number(i + 1), i + 1, 200});
    const QStringList topics{u"文档"_qs, u"教程"_qs, u"工具"_qs, u"新闻"_qs, u"博客"_qs};
    QList<Bookmark> bookmarks;
    for (int i = 0; i < 20000; ++i) {
        const QString topic = topics.at(i % topics.size());
        bookmarks.append(
            {i + 1, (i % 100) + 1, u"第 "_qs + QString::number(i) + u" 个书签：" + topic,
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

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::sort(slowerStepTimes.begin(), slowerStepTimes.end());
    const double median = slowerStepTimes.empty() ? 0 : slowerStepTimes[slowerStepTimes.size() / 2];
    std::printf("list_filter_ms=%.3f\n", median);
    return 0;
}
