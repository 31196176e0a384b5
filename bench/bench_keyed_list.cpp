// The diff of KeyedListModel on the largest list of the app, the logbook of a user with years of data:
// 8,000 task rows (row content, project name, id), given again after a write.
// - BM_OneChangedRow: one task's title edited;
// - BM_OneMovedRow: one task moved from near the top to the bottom (its completion time changed);
// - BM_NothingChanged: the same rows again, as after a write elsewhere or a minute's tick.
// The last line sums up the first: keyed_list_diff_ms=<median>.

#include "Components/KeyedListModel.h"
#include "Features/Tasks/TaskRowContent.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

namespace {

using namespace lumora;
using Row = KeyedListModel::Row;

const QList<QByteArray> roles = {"content", "projectName", "taskId"};
const QDateTime now(QDate(2026, 3, 14), QTime(12, 0), Qt::UTC);

Row rowOf(const TodoTask &task, const QString &projectName)
{
    return {task.id, {QVariant::fromValue(TaskRowContent(task, now)), projectName, task.id}};
}

QList<TodoTask> logbook()
{
    QList<TodoTask> tasks;
    for (int i = 0; i < 8000; ++i) {
        TodoTask task;
        task.id = u"t_"_qs + QString::number(100000 + i);
        task.title = u"整理第 "_qs + QString::number(i) + u" 周的报销单据"_qs;
        task.when = now.addSecs(-3600 * i).toString(Qt::ISODateWithMs);
        task.completedAt = now.addSecs(-3600 * i + 600).toString(Qt::ISODateWithMs);
        task.tags = {u"报销"_qs, u"财务"_qs};
        task.setQuadrant(Quadrant(i % 4));
        tasks.append(task);
    }
    return tasks;
}

QList<Row> rowsOf(const QList<TodoTask> &tasks)
{
    QList<Row> rows;
    rows.reserve(tasks.size());
    for (qsizetype i = 0; i < tasks.size(); ++i)
        rows.append(rowOf(tasks[i], u"项目 "_qs + QString::number(i % 200)));
    return rows;
}

std::vector<double> changedRowTimes;

// Flips the model between two lists, timing each setRows().
void flipBetween(benchmark::State &state, const QList<Row> &a, const QList<Row> &b, std::vector<double> *times)
{
    KeyedListModel model(roles);
    model.setRows(a);
    bool toB = true;
    for (auto _ : state) {
        const QList<Row> &next = toB ? b : a;
        const auto start = std::chrono::steady_clock::now();
        model.setRows(next);
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        state.SetIterationTime(took.count());
        if (times)
            times->push_back(took.count() * 1000);
        toB = !toB;
    }
}

void BM_OneChangedRow(benchmark::State &state)
{
    QList<TodoTask> tasks = logbook();
    const QList<Row> before = rowsOf(tasks);
    tasks[4321].title = u"整理报销单据（已改）"_qs;
    flipBetween(state, before, rowsOf(tasks), &changedRowTimes);
}

void BM_OneMovedRow(benchmark::State &state)
{
    QList<TodoTask> tasks = logbook();
    const QList<Row> before = rowsOf(tasks);
    tasks.move(10, tasks.size() - 1);
    flipBetween(state, before, rowsOf(tasks), nullptr);
}

void BM_NothingChanged(benchmark::State &state)
{
    const QList<TodoTask> tasks = logbook();
    flipBetween(state, rowsOf(tasks), rowsOf(tasks), nullptr);
}

BENCHMARK(BM_OneChangedRow)->UseManualTime()->Iterations(200)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OneMovedRow)->UseManualTime()->Iterations(200)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NothingChanged)->UseManualTime()->Iterations(200)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::sort(changedRowTimes.begin(), changedRowTimes.end());
    const double median = changedRowTimes.empty() ? 0 : changedRowTimes[changedRowTimes.size() / 2];
    std::printf("keyed_list_diff_ms=%.3f\n", median);
    return 0;
}
