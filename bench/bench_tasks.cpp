// The tasks tab's rules on a user with years of tasks: 10,000 tasks, 8,000 of them finished, the open
// ones over 50 areas and 200 projects, planned from last month to next (LUMORA_BENCH_SCALE=4: four times
// as many of each).
// - BM_CountsAndRows: what the sidebar and the largest list do at each write, which changes one task
//   (a finished one renamed, an open one finished, that one reopened, in turn): the sidebar view-model
//   (the eight smart lists' counts, the areas with their projects' open-task counts) and the logbook
//   screen's view-model (its content, its group headers and 8,000 task rows in its list model), both
//   following the state's document;
// - BM_DiffAfterOneChange: that view-model's list model's diff of those rows after one task's title
//   changed, the model as the view-model fills it from the state's document;
// - BM_PaletteSearch: the command palette's search at a keystroke, a 2-character query that matches
//   fewer than 8 tasks, so every title is read (BM_PaletteIndex: lower-casing the document's texts,
//   once per document).
// The last line sums them up: counts_and_rows_ms=<median> diff_ms=<median> palette_ms=<median>.

#include "Components/KeyedListModel.h"
#include "DocumentGenerator.h"
#include "Features/Tasks/CommandPaletteSearch.h"
#include "Features/Tasks/TaskListViewModel.h"
#include "Features/Tasks/TasksSidebarViewModel.h"
#include "Services/InMemorySecureStore.h"
#include "State/AppState.h"
#include "tasks/TasksFilter.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

namespace {

using namespace lumora;
using Row = KeyedListModel::Row;

const QDateTime now(QDate(2026, 3, 14), QTime(12, 0), QTimeZone::utc());

LumoraData document()
{
    bench::DocumentSize size;
    size.finishedTasks = 8000;
    size.transactions = 0;
    size.budgets = 0;
    LumoraData data = bench::generateDocument(size.scaled(benchScale()));
    // Open tasks are planned around the present: from a month ago to a month ahead, one in ten not at all.
    constexpr qint64 month = 30 * 86400;
    for (qsizetype i = 0; i < data.tasks.size(); ++i) {
        TodoTask &task = data.tasks[i];
        if (task.isCompleted())
            continue;
        task.when =
            i % 10 == 0 ? std::nullopt : std::optional(DateUtils::toISO(now.addSecs((i * 7919) % (2 * month) - month)));
    }
    return data;
}

// The app's state, talking to no server, its clock standing at `now`, with the sidebar's view-model and
// the logbook screen's on it.
struct Screens {
    Screens()
    {
        state.clock().setNow(now);
        sidebar.setAppState(&state);
        logbook.setMode(TaskListMode::kind(TasksViewKind::logbook));
        logbook.setAppState(&state);
    }

    qsizetype counted() const
    {
        qsizetype total = 0;
        for (const TasksSidebarContent::ViewRow &row : sidebar.content().views)
            total += row.count;
        return total;
    }

    QTemporaryDir folder;
    InMemorySecureStore secureStore;
    AppState state{
        u"http://127.0.0.1:9"_qs, QStringList{}, secureStore,
        AppStateStorage{QDir(folder.path()).filePath(u"Lumora"_qs), QDir(folder.path()).filePath(u"settings.ini"_qs)}};
    TasksSidebarViewModel sidebar;
    TaskListViewModel logbook;
};

std::vector<double> countsAndRowsTimes;
std::vector<double> diffTimes;
std::vector<double> paletteTimes;

double millisecondsSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

void BM_CountsAndRows(benchmark::State &state)
{
    LumoraData data = document();
    Screens screens;
    screens.state.setData(data);
    const QList<TodoTask> logbook = TasksFilter::tasks(TasksViewKind::logbook, data, now);
    const QString renamedId = logbook[logbook.size() / 2].id;
    const auto openTask = std::find_if(data.tasks.cbegin(), data.tasks.cend(),
                                       [](const TodoTask &task) { return !task.isCompleted() && !task.id.isEmpty(); });
    const QString finishedId = openTask->id;
    int step = 0;
    for (auto _ : state) {
        // The write's own copy changes, outside the measure, as the repository's does.
        for (TodoTask &task : data.tasks) {
            if (step % 3 == 0 && task.id == renamedId)
                task.title = step % 2 ? u"整理报销单据"_qs : u"整理报销单据（已改）"_qs;
            if (step % 3 == 1 && task.id == finishedId)
                task.completedAt = DateUtils::toISO(now);
            if (step % 3 == 2 && task.id == finishedId)
                task.completedAt.reset();
        }
        ++step;
        const auto start = std::chrono::steady_clock::now();
        // The write publishes the document: the sidebar counts, the list makes its rows.
        screens.state.setData(data);
        const double took = millisecondsSince(start);
        state.SetIterationTime(took / 1000);
        countsAndRowsTimes.push_back(took);
    }
    state.counters["rows_and_counts"] = double(screens.counted() + screens.logbook.rowModel()->rowCount());
}

void BM_DiffAfterOneChange(benchmark::State &state)
{
    LumoraData data = document();
    Screens screen;
    KeyedListModel &model = *screen.logbook.rowModel();
    screen.state.setData(data);
    const QList<Row> before = model.rows();
    const QList<TodoTask> logbook = TasksFilter::tasks(TasksViewKind::logbook, data, now);
    const QString changedId = logbook[logbook.size() / 2].id;
    for (TodoTask &task : data.tasks) {
        if (task.id == changedId)
            task.title = u"整理报销单据（已改）"_qs;
    }
    screen.state.setData(data);
    const QList<Row> after = model.rows();
    bool toAfter = false;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        model.setRows(toAfter ? after : before);
        const double took = millisecondsSince(start);
        state.SetIterationTime(took / 1000);
        diffTimes.push_back(took);
        toAfter = !toAfter;
    }
}

// The generated titles never say 周报; three tasks here do, spread over the document.
LumoraData paletteDocument()
{
    LumoraData data = document();
    for (qsizetype i : {qsizetype(10), data.tasks.size() / 2, data.tasks.size() - 10})
        data.tasks[i].title = u"写周报 "_qs + QString::number(i);
    return data;
}

void BM_PaletteIndex(benchmark::State &state)
{
    const LumoraData data = paletteDocument();
    for (auto _ : state)
        benchmark::DoNotOptimize(CommandPaletteSearch(data));
}

void BM_PaletteSearch(benchmark::State &state)
{
    const CommandPaletteSearch search(paletteDocument());
    qsizetype matched = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        const CommandPaletteSearch::Matches matches = search.find(u"周报"_qs);
        const double took = millisecondsSince(start);
        matched = matches.tasks.size();
        state.SetIterationTime(took / 1000);
        paletteTimes.push_back(took);
    }
    state.counters["matched_tasks"] = double(matched);
}

BENCHMARK(BM_CountsAndRows)->UseManualTime()->Iterations(50)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DiffAfterOneChange)->UseManualTime()->Iterations(200)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PaletteIndex)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PaletteSearch)->UseManualTime()->Iterations(200)->Unit(benchmark::kMillisecond);

double median(std::vector<double> times)
{
    if (times.empty())
        return 0;
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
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
    std::printf("counts_and_rows_ms=%.3f diff_ms=%.3f palette_ms=%.3f\n", median(countsAndRowsTimes), median(diffTimes),
                median(paletteTimes));
    return 0;
}
