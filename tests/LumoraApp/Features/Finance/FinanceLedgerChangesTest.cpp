// The flow list, the month calendar and the dashboard follow a changing ledger by refiling only what
// changed; after every change they must show exactly what one made afresh of the same document shows.
#include "Features/Finance/FinanceCalendarViewModel.h"
#include "Features/Finance/FinanceDashboardViewModel.h"
#include "Features/Finance/FinanceFlowViewModel.h"
#include "json/JsonReader.h"

#include <QHash>
#include <QPointer>

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>

using namespace lumora;

namespace {

// A small fixed-seed generator, so that a failing step can be replayed.
class Dice {
public:
    int below(int n)
    {
        m_state = m_state * 6364136223846793005ULL + 1442695040888963407ULL;
        return int((m_state >> 33) % std::uint64_t(n));
    }
    template <typename T> const T &pick(std::initializer_list<T> values)
    {
        return values.begin()[below(int(values.size()))];
    }

private:
    std::uint64_t m_state = 0x46494C494E47ULL;
};

// Days of every form the list sorts by their texts, a few creation times shared by several entries,
// entries without one, without category or account, of other types, unnumbered, stored negative.
LedgerTransaction randomEntry(Dice &dice, int serial)
{
    LedgerTransaction entry;
    entry.id = dice.below(10) == 0 ? QString() : u"x"_qs + QString::number(serial);
    entry.date = dice.below(12) == 0
                     ? dice.pick({u"5月1日"_qs, u"2024-05-1€"_qs, u"2024-05-08T10:00"_qs})
                     : u"2024-0%1-%2"_qs.arg(4 + dice.below(3)).arg(1 + dice.below(28), 2, 10, QChar(u'0'));
    entry.amount = (dice.below(2000) - 100) / 10.0;
    entry.type = dice.pick({u"expense"_qs, u"expense"_qs, u"income"_qs, u"transfer"_qs});
    if (dice.below(4) != 0)
        entry.categoryId = u"c"_qs + QString::number(dice.below(4));
    if (dice.below(4) != 0)
        entry.accountId = u"a"_qs + QString::number(dice.below(3));
    if (dice.below(4) != 0)
        entry.createdAt = u"2024-05-01T%1:00:00Z"_qs.arg(dice.below(6), 2, 10, QChar(u'0'));
    if (dice.below(3) == 0)
        entry.note = u"午饭"_qs;
    return entry;
}

LumoraData randomLedger(Dice &dice, int entries, int &serial)
{
    LumoraData document;
    for (int i = 0; i < 4; ++i) {
        FinanceCategory category;
        category.id = u"c"_qs + QString::number(i);
        category.name = u"分类"_qs + QString::number(i);
        document.categories.append(category);
    }
    for (int i = 0; i < 3; ++i) {
        Account account;
        account.id = u"a"_qs + QString::number(i);
        account.name = u"账户"_qs + QString::number(i);
        document.accounts.append(account);
    }
    for (int i = 0; i < entries; ++i)
        document.transactions.append(randomEntry(dice, serial++));
    return document;
}

// One step of what the ledger goes through: edits of every field, bookings, deletes, an entry moved to
// another day, a pull (every text read again, one entry changed), a new document altogether.
void change(LumoraData &document, Dice &dice, int &serial)
{
    QList<LedgerTransaction> &entries = document.transactions;
    const auto any = [&] { return dice.below(int(entries.size())); };
    switch (dice.below(10)) {
    case 0:
        entries[any()].amount += 1;
        break;
    case 1:
        entries[any()].date = randomEntry(dice, 0).date;
        break;
    case 2:
        entries.prepend(randomEntry(dice, serial++));
        break;
    case 3:
        entries.insert(any(), randomEntry(dice, serial++));
        break;
    case 4:
        entries.removeAt(any());
        break;
    case 5: {
        LedgerTransaction &entry = entries[any()];
        const LedgerTransaction other = randomEntry(dice, 0);
        entry.createdAt = other.createdAt;
        entry.type = other.type;
        entry.categoryId = other.categoryId;
        entry.accountId = other.accountId;
        break;
    }
    case 6:
        // Two entries far apart in one write.
        entries.first().note = u"改了"_qs;
        entries.last().date = randomEntry(dice, 0).date;
        break;
    case 7:
        document = decodeRecord<LumoraData>(encodeJson(document), DecoderStyle::Plain).value();
        document.transactions[any()].amount = 7;
        break;
    case 8:
        document.categories[dice.below(4)].name += u"·"_qs;
        break;
    default:
        if (dice.below(4) == 0)
            document = randomLedger(dice, 150, serial);
        else
            entries[any()].note = std::nullopt;
        break;
    }
}

// What a flow list shows: each card's header, and each card's entries and rows (every card is held).
struct FlowShown {
    QList<FinanceFlowDayContent> days;
    QList<QList<LedgerTransaction>> entries;
    QList<QList<KeyedListModel::Row>> rows;
    QList<FinanceOption> categoryOptions;

    bool operator==(const FlowShown &) const = default;
};

// `held`: the card of each day that is held, so that each is held once.
FlowShown shownBy(FinanceFlowViewModel &flow, QHash<QString, QPointer<FinanceFlowDay>> &held)
{
    FlowShown shown;
    for (const KeyedListModel::Row &row : flow.days()->rows()) {
        shown.days.append(row.values.at(0).value<FinanceFlowDayContent>());
        FinanceFlowDay *day = flow.day(row.key);
        if (held.value(row.key) != day) {
            day->hold();
            held.insert(row.key, day);
        }
        shown.entries.append(day->entries());
        shown.rows.append(day->rows()->rows());
    }
    shown.categoryOptions = flow.categoryOptions();
    return shown;
}

TEST(FinanceLedgerChanges, TheFlowListShowsWhatAFreshListShows)
{
    Dice dice;
    int serial = 0;
    LumoraData document = randomLedger(dice, 150, serial);
    FinanceFlowViewModel flow;
    QHash<QString, QPointer<FinanceFlowDay>> held;
    flow.show(document);
    for (int step = 0; step < 300; ++step) {
        change(document, dice, serial);
        if (step % 25 == 0) {
            flow.setFilterType(dice.pick({QString(), u"expense"_qs, u"income"_qs}));
            flow.setFilterCategory(dice.pick({QString(), QString(), u"c1"_qs}));
            flow.setFilterAccount(dice.pick({QString(), QString(), u"a2"_qs}));
        }
        flow.show(document);

        FinanceFlowViewModel fresh;
        fresh.setFilterType(flow.filterType());
        fresh.setFilterCategory(flow.filterCategory());
        fresh.setFilterAccount(flow.filterAccount());
        fresh.show(document);
        QHash<QString, QPointer<FinanceFlowDay>> freshHeld;
        ASSERT_TRUE(shownBy(flow, held) == shownBy(fresh, freshHeld)) << "step " << step;
    }
}

// What a month calendar shows: the cells, the month's spending, the selected day.
struct CalendarShown {
    QList<KeyedListModel::Row> cells;
    QString spending;
    QList<KeyedListModel::Row> dayRows;
    FinanceAmountContent income;
    FinanceAmountContent expense;

    bool operator==(const CalendarShown &) const = default;
};

CalendarShown shownBy(FinanceCalendarViewModel &calendar)
{
    return {calendar.cells()->rows(), calendar.spendingText(), calendar.dayRows()->rows(), calendar.selectedIncome(),
            calendar.selectedExpense()};
}

TEST(FinanceLedgerChanges, TheCalendarShowsWhatAFreshCalendarShows)
{
    Dice dice;
    int serial = 0;
    LumoraData document = randomLedger(dice, 150, serial);
    const QDateTime now(QDate(2024, 5, 3), QTime(12, 0));
    FinanceCalendarViewModel calendar;
    calendar.startAt(now);
    calendar.show(document, now);
    for (int step = 0; step < 300; ++step) {
        change(document, dice, serial);
        if (step % 20 == 0)
            calendar.shiftMonth(dice.pick({-1, 1}));
        if (step % 7 == 0)
            calendar.select(dice.pick({u"2024-05-08"_qs, u"2024-06-01"_qs, u"5月1日"_qs, u"2024-05-1€"_qs}));
        calendar.show(document, now);

        FinanceCalendarViewModel fresh;
        fresh.startAt(now);
        while (fresh.month() != calendar.month())
            fresh.shiftMonth(fresh.month() < calendar.month() ? 1 : -1);
        fresh.select(calendar.selectedDate());
        fresh.show(document, now);
        ASSERT_TRUE(shownBy(calendar) == shownBy(fresh)) << "step " << step;
    }
}

// What the dashboard shows: every list's rows and today's figures.
struct DashboardShown {
    QList<QList<KeyedListModel::Row>> lists;
    QStringList today;

    bool operator==(const DashboardShown &) const = default;
};

DashboardShown shownBy(FinanceDashboardViewModel &dashboard)
{
    return {
        {dashboard.tilesModel()->rows(), dashboard.assetsModel()->rows(), dashboard.trendModel()->rows(),
         dashboard.upcomingModel()->rows(), dashboard.goalsModel()->rows(), dashboard.recentModel()->rows()},
        {dashboard.todayKey(), dashboard.todayExpenseText(), dashboard.todayIncomeText(), dashboard.todayCountText()}};
}

TEST(FinanceLedgerChanges, TheDashboardShowsWhatAFreshDashboardShows)
{
    Dice dice;
    int serial = 0;
    LumoraData document = randomLedger(dice, 150, serial);
    QList<Recurring> bills;
    for (int i = 0; i < 3; ++i) {
        Recurring bill;
        bill.id = u"r"_qs + QString::number(i);
        bill.name = u"周期账"_qs + QString::number(i);
        bill.amount = 10 + i;
        bill.dayOfMonth = 5 + 10 * i;
        bills.append(bill);
    }
    FinanceGoal goal;
    goal.id = u"g"_qs;
    goal.name = u"旅行"_qs;
    goal.targetAmount = 100;
    const QList<FinanceGoal> goals = {goal};
    // Today falls in the ledger's first, middle and last month, and after its days.
    const QList<QDateTime> moments = {
        QDateTime(QDate(2024, 5, 3), QTime(12, 0)), QDateTime(QDate(2024, 4, 28), QTime(23, 0)),
        QDateTime(QDate(2024, 6, 11), QTime(8, 0)), QDateTime(QDate(2024, 7, 2), QTime(8, 0))};
    QDateTime now = moments.first();
    FinanceDashboardViewModel dashboard;
    dashboard.show(document, bills, goals, now);
    for (int step = 0; step < 300; ++step) {
        change(document, dice, serial);
        if (step % 15 == 0)
            now = moments.at(dice.below(int(moments.size())));
        dashboard.show(document, bills, goals, now);

        FinanceDashboardViewModel fresh;
        fresh.show(document, bills, goals, now);
        ASSERT_TRUE(shownBy(dashboard) == shownBy(fresh)) << "step " << step;
    }
}

} // namespace
