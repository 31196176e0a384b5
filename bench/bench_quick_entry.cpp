#include "tasks/QuickEntryParser.h"
#include "tasks/conformance/QuickEntryConformance.h"

#include <benchmark/benchmark.h>

using namespace lumora;

// One item is one parsed line: the built-in case lines, parsed in a loop at their reference time.
static void BM_QuickEntryParse(benchmark::State &state)
{
    QStringList lines;
    for (const QuickEntryConformance::Case &c : QuickEntryConformance::cases())
        lines.append(c.input);
    const QDateTime now = QuickEntryConformance::now();
    const Calendar calendar = QuickEntryConformance::calendar();

    for (auto _ : state) {
        for (const QString &line : lines)
            benchmark::DoNotOptimize(QuickEntryParser::parse(line, now, calendar));
    }
    state.SetItemsProcessed(state.iterations() * lines.size());
}
BENCHMARK(BM_QuickEntryParse);

BENCHMARK_MAIN();
