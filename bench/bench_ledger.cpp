// The ledger's hot paths. The last line sums them up:
//   flow_rows_ms=<median> dashboard_ms=<median> calendar_ms=<median> expr_per_s=<median>
// With LUMORA_BENCH_SCALE=4 the ledger holds four times the years, and so the entries.
// - BM_FlowRows: the flow list's work after a one-entry change of a five-year ledger until its list
//   model holds the day cards (every entry sorted, filtered and grouped, the newest month's cards on
//   screen), without filters and with all three; flow_rows_ms is the larger of the two medians.
// - BM_Dashboard: every figure of the dashboard for the current month after a one-entry change of the
//   same ledger, with 40 recurring bills and 5 goals in the store, until its lists hold the rows.
// - BM_CalendarMonth: one month's calendar over the same ledger (grid, day figures, the month's
//   spending, the selected day's rows).
// - BM_AmountExpression: evaluations per second of the amount field's arithmetic over typical entries.
#include "DocumentGenerator.h"
#include "Features/Finance/FinanceCalendarViewModel.h"
#include "Features/Finance/FinanceDashboardViewModel.h"
#include "Features/Finance/FinanceFlowViewModel.h"
#include "finance/FinanceAmountExpression.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QTimeZone>

#include <QString>
#include <QStringList>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <unistd.h>
#include <vector>

namespace {

using namespace lumora;

std::vector<double> expressionRates;
std::vector<double> flowMilliseconds[2];
std::vector<double> dashboardMilliseconds;
std::vector<double> calendarMilliseconds;

// A fixed "now" and a ledger of the five years before it: 50,000 entries of both types, several a day,
// some without category or account, some stored negative, some without creation time; 30 categories
// and 8 accounts. The same on every run.
const QDateTime ledgerNow(QDate(2026, 6, 15), QTime(12, 0), Qt::UTC);

LumoraData generateLedger()
{
    std::uint64_t seed = 0x4C45444745ULL;
    const auto below = [&seed](int n) {
        seed = seed * 6364136223846793005ULL + 1442695040888963407ULL;
        return int((seed >> 33) % std::uint64_t(n));
    };
    LumoraData document;
    for (int i = 0; i < 30; ++i) {
        FinanceCategory category;
        category.id = u"c"_qs + QString::number(i);
        category.name = u"分类"_qs + QString::number(i);
        category.type = i < 20 ? u"expense"_qs : u"income"_qs;
        category.icon = u"🍜"_qs;
        category.order = i;
        document.categories.append(category);
    }
    for (int i = 0; i < 8; ++i) {
        Account account;
        account.id = u"a"_qs + QString::number(i);
        account.name = u"账户"_qs + QString::number(i);
        account.order = i;
        document.accounts.append(account);
    }
    const QDate today = ledgerNow.date();
    const int days = int(today.addYears(-5 * benchScale()).daysTo(today));
    for (int i = 0; i < 50000 * benchScale(); ++i) {
        LedgerTransaction entry;
        entry.id = u"t"_qs + QString::number(i);
        const QDate day = today.addDays(-below(days));
        entry.date = day.toString(u"yyyy-MM-dd"_qs);
        const bool income = below(10) == 0;
        entry.type = income ? u"income"_qs : u"expense"_qs;
        entry.amount = (below(100000) + 1) / 100.0 * (below(20) == 0 ? -1 : 1);
        if (below(10) != 0)
            entry.categoryId = u"c"_qs + QString::number(income ? 20 + below(10) : below(20));
        if (below(8) != 0)
            entry.accountId = u"a"_qs + QString::number(below(8));
        if (below(4) != 0)
            entry.createdAt = QDateTime(day, QTime(below(24), below(60)), Qt::UTC).toString(Qt::ISODate);
        if (below(3) == 0)
            entry.note = u"午饭"_qs;
        document.transactions.append(entry);
    }
    return document;
}

double millisecondsSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

void BM_FlowRows(benchmark::State &state)
{
    const bool filtered = state.range(0) != 0;
    LumoraData document = generateLedger();
    FinanceFlowViewModel flow;
    if (filtered) {
        flow.setFilterType(u"expense"_qs);
        flow.setFilterCategory(u"c3"_qs);
        flow.setFilterAccount(u"a2"_qs);
    }
    flow.show(document);
    // The cards of the newest month are on screen.
    const QString month = ledgerNow.date().toString(u"yyyy-MM"_qs);
    for (const KeyedListModel::Row &row : flow.days()->rows()) {
        if (row.key.startsWith(month))
            flow.day(row.key)->hold();
    }
    int step = 0;
    for (auto _ : state) {
        // One entry changes, as after a booking (the document's own copy, outside the measure).
        document.transactions[step % 100].amount += 1;
        ++step;
        const auto start = std::chrono::steady_clock::now();
        flow.show(document);
        const double elapsed = millisecondsSince(start);
        state.SetIterationTime(elapsed / 1000);
        flowMilliseconds[filtered ? 1 : 0].push_back(elapsed);
    }
}

BENCHMARK(BM_FlowRows)->Arg(0)->Arg(1)->UseManualTime()->Iterations(21)->Unit(benchmark::kMillisecond);

void BM_Dashboard(benchmark::State &state)
{
    LumoraData document = generateLedger();
    QList<Recurring> bills;
    for (int i = 0; i < 40; ++i) {
        Recurring bill;
        bill.id = u"r"_qs + QString::number(i);
        bill.name = u"周期账"_qs + QString::number(i);
        bill.amount = 100 + i;
        bill.dayOfMonth = 1 + i % 28;
        bill.accountId = u"a"_qs + QString::number(i % 8);
        bills.append(bill);
    }
    QList<FinanceGoal> goals;
    for (int i = 0; i < 5; ++i) {
        FinanceGoal goal;
        goal.id = u"g"_qs + QString::number(i);
        goal.name = u"目标"_qs + QString::number(i);
        goal.targetAmount = 10000;
        goal.currentAmount = 1000 * i;
        goal.deadline = u"2026-12-31"_qs;
        goals.append(goal);
    }
    FinanceDashboardViewModel dashboard;
    dashboard.show(document, bills, goals, ledgerNow);
    int step = 0;
    for (auto _ : state) {
        document.transactions[step % 100].amount += 1;
        ++step;
        const auto start = std::chrono::steady_clock::now();
        dashboard.show(document, bills, goals, ledgerNow);
        const double elapsed = millisecondsSince(start);
        state.SetIterationTime(elapsed / 1000);
        dashboardMilliseconds.push_back(elapsed);
    }
}

BENCHMARK(BM_Dashboard)->UseManualTime()->Iterations(41)->Unit(benchmark::kMillisecond);

void BM_CalendarMonth(benchmark::State &state)
{
    const LumoraData document = generateLedger();
    FinanceCalendarViewModel calendar;
    calendar.startAt(ledgerNow);
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        calendar.show(document, ledgerNow);
        const double elapsed = millisecondsSince(start);
        state.SetIterationTime(elapsed / 1000);
        calendarMilliseconds.push_back(elapsed);
    }
}

BENCHMARK(BM_CalendarMonth)->UseManualTime()->Iterations(41)->Unit(benchmark::kMillisecond);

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
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    RateCollector reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    std::printf("flow_rows_ms=%.2f dashboard_ms=%.2f calendar_ms=%.2f expr_per_s=%.0f\n",
                std::max(median(flowMilliseconds[0]), median(flowMilliseconds[1])), median(dashboardMilliseconds),
                median(calendarMilliseconds), median(expressionRates));
    return 0;
}
