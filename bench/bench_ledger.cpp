// The ledger's hot paths. The last line sums them up:
//   expr_per_s=<median>
// - BM_AmountExpression: evaluations per second of the amount field's arithmetic over typical entries.
#include "finance/FinanceAmountExpression.h"

#include <QString>
#include <QStringList>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <unistd.h>
#include <vector>

namespace {

std::vector<double> expressionRates;

void BM_AmountExpression(benchmark::State &state)
{
    const QStringList inputs = {u"12.5+3*2"_qs,    u"35+10"_qs, u"100/3"_qs,   u"2*(3+4)"_qs,
                                u"(1+2)*(3+4)"_qs, u"-5+2"_qs,  u"0.1+0.2"_qs, u"88.8-8.8*2"_qs};
    for (auto _ : state) {
        for (const QString &input : inputs)
            benchmark::DoNotOptimize(lumora::FinanceAmountExpression::evaluate(input));
    }
    state.SetItemsProcessed(state.iterations() * inputs.size());
}

BENCHMARK(BM_AmountExpression)->Repetitions(9)->ReportAggregatesOnly(false);

// Reads the items-per-second counter of every repetition.
class RateCollector : public benchmark::ConsoleReporter {
public:
    // Colours only on a terminal, so that the summary line stays plain for the scripts that read it.
    RateCollector() : ConsoleReporter(isatty(fileno(stdout)) ? OO_Defaults : OO_Tabular) {}

    void ReportRuns(const std::vector<Run> &runs) override
    {
        for (const Run &run : runs) {
            if (run.run_type != Run::RT_Iteration)
                continue;
            const auto rate = run.counters.find("items_per_second");
            if (rate != run.counters.end())
                expressionRates.push_back(rate->second.value);
        }
        ConsoleReporter::ReportRuns(runs);
    }
};

double median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

} // namespace

int main(int argc, char **argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    RateCollector reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    std::printf("expr_per_s=%.0f\n", median(expressionRates));
    return 0;
}
