/*
 * Checks the figures of the dashboard: month sums, the six-month trend, upcoming bills, the newest
 * entries and the texts for due days and deadlines. Most cases fill a document or a list of bills,
 * pass it to the fixture's compute with a chosen current time and read the result; the text cases
 * call DashboardFigures directly. The current time is always an argument, so the expected dates
 * can be written out. The last case compares the result with a plain sort and sum over a large
 * generated ledger.
 */
#include "LumoraCore/finance/DashboardFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace lumora;
using namespace lumora::test;

namespace {

TEST_F(DashboardFiguresTest, OnlyDaysThatStartWithTheMonthKeyCountInIt)
{
    LumoraData document;
    // The amounts are powers of ten, so a sum tells which entries went into it: 1 means that only
    // "2024-05" counted for May. "2024-04x" still counts for April, since nothing after the month
    // key is examined.
    document.transactions = {entry(u"2024-05"_qs, 1), entry(u"2024-5-03"_qs, 10), entry(u"2024-13-01"_qs, 100),
                             entry(u"２０２４-05-03"_qs, 1000), entry(u"2024-04x"_qs, 10000)};
    const DashboardFigures figures = compute(document, at(2024, 5, 3));
    EXPECT_EQ(figures.expense, 1);
    EXPECT_EQ(figures.trend.at(4).expense, 10000);
    // "2024-05" belongs to the month, but no entry carries the full text of 3 May.
    EXPECT_EQ(figures.todayCount, 0);
    // Every entry is among the newest, whatever its day.
    EXPECT_EQ(figures.recent.size(), 5);
}

// Labels and keys run from the oldest month to the current one.
struct TrendCase {
    QDateTime now;
    QStringList labels;
    QStringList keys;
};

// The fixture is already a gtest Test, so the parameter comes from WithParamInterface;
// TestWithParam would bring in a second Test base.
class DashboardTrend : public DashboardFiguresTest, public ::testing::WithParamInterface<TrendCase> {};

TEST_P(DashboardTrend, RunsSixCalendarMonthsToThisOne)
{
    LumoraData document;
    // One entry in each of the last twelve months, of its month number in yuan.
    for (int back = 0; back < 12; ++back) {
        // Twelve months are filled although the trend shows six, so the older ones have to be left
        // out. The twelve amounts all differ, which makes an entry in the wrong month visible.
        const QDate day = GetParam().now.date().addMonths(-back);
        document.transactions.append(entry(day.toString(u"yyyy-MM-01"_qs), day.month()));
    }
    const DashboardFigures figures = compute(document, GetParam().now);
    QStringList labels;
    QStringList keys;
    for (const MonthSums &month : figures.trend) {
        labels.append(month.label);
        keys.append(month.key);
        // The last two digits of the key are the month number, which is also the amount booked:
        // "2024-09" must sum to exactly 9.
        EXPECT_EQ(month.expense, month.key.right(2).toInt()) << month.key.toStdString();
        EXPECT_EQ(month.income, 0);
    }
    EXPECT_EQ(labels, GetParam().labels);
    EXPECT_EQ(keys, GetParam().keys);
}

// From February 2025 the trend reaches back to September 2024. The labels carry no year, so only
// the keys show that the turn of the year was counted correctly.
INSTANTIATE_TEST_SUITE_P(
    Dashboard, DashboardTrend,
    ::testing::Values(
        TrendCase{at(2024, 12, 15),
                  {u"7月"_qs, u"8月"_qs, u"9月"_qs, u"10月"_qs, u"11月"_qs, u"12月"_qs},
                  {u"2024-07"_qs, u"2024-08"_qs, u"2024-09"_qs, u"2024-10"_qs, u"2024-11"_qs, u"2024-12"_qs}},
        TrendCase{at(2025, 2, 10),
                  {u"9月"_qs, u"10月"_qs, u"11月"_qs, u"12月"_qs, u"1月"_qs, u"2月"_qs},
                  {u"2024-09"_qs, u"2024-10"_qs, u"2024-11"_qs, u"2024-12"_qs, u"2025-01"_qs, u"2025-02"_qs}},
        // The day is clamped: 31 March minus a month is the end of February.
        TrendCase{at(2024, 3, 31),
                  {u"10月"_qs, u"11月"_qs, u"12月"_qs, u"1月"_qs, u"2月"_qs, u"3月"_qs},
                  {u"2023-10"_qs, u"2023-11"_qs, u"2023-12"_qs, u"2024-01"_qs, u"2024-02"_qs, u"2024-03"_qs}}));

TEST_F(DashboardFiguresTest, UpcomingBillsReachExactlyThirtyDaysAhead)
{
    // Today is 3 May: the 2nd next runs on 2 June (30 days ahead), the 3rd on 3 June (31 days).
    const QList<Recurring> bills = {monthly(u"31 天"_qs, 3), monthly(u"30 天"_qs, 2), monthly(u"停用"_qs, 10, false)};
    // Also due on the 10th, so only its frequency can exclude it.
    Recurring weekly = monthly(u"每周"_qs, 10);
    weekly.frequency = u"weekly"_qs;
    const DashboardFigures figures = compute({}, at(2024, 5, 3), bills + QList<Recurring>{weekly});
    // The following lines read element 0, which must not happen on an empty list.
    ASSERT_EQ(figures.upcoming.size(), 1);
    EXPECT_EQ(figures.upcoming.at(0).recurring.name, u"30 天");
    EXPECT_EQ(figures.upcoming.at(0).nextRun, u"2024-06-02");
}

TEST_F(DashboardFiguresTest, UpcomingKeepsTheFourEarliestAndEqualDaysInStoreOrder)
{
    // All five fall within thirty days, so the limit of four drops the one on the 20th. The bill
    // stored last is the earliest and has to move to the front, while the two on the 5th keep
    // their stored order.
    const QList<Recurring> bills = {monthly(u"二十"_qs, 20), monthly(u"五甲"_qs, 5), monthly(u"十"_qs, 10),
                                    monthly(u"五乙"_qs, 5), monthly(u"四"_qs, 4)};
    const DashboardFigures figures = compute({}, at(2024, 5, 3), bills);
    QStringList names;
    for (const DashboardRecurringItem &item : figures.upcoming)
        names.append(item.recurring.name + u' ' + item.nextRun);
    EXPECT_THAT(names, ::testing::ElementsAre(u"四 2024-05-04"_qs, u"五甲 2024-05-05"_qs, u"五乙 2024-05-05"_qs,
                                              u"十 2024-05-10"_qs));
}

// A next run as text, with the wording and the overdue flag expected for it on 3 May 2024.
struct DueCase {
    QString nextRun;
    QString text;
    bool overdue;
};

class DashboardDueText : public DashboardFiguresTest, public ::testing::WithParamInterface<DueCase> {};

// Between 23:00 on 3 May and the start of 4 May lies only an hour, yet the text must say one day.
// Counting elapsed time instead of dates would fail here.
TEST_P(DashboardDueText, CountsCalendarDaysFromToday)
{
    const Calendar calendar = DateUtils::currentCalendar();
    // Late in the evening, which must not change the count.
    EXPECT_EQ(DashboardFigures::dueText(GetParam().nextRun, at(2024, 5, 3, 23), calendar), GetParam().text);
    EXPECT_EQ(DashboardFigures::isOverdue(GetParam().nextRun, at(2024, 5, 3, 23), calendar), GetParam().overdue);
}

// 30 April is three days back and overdue, while the day itself is not. "someday" reads as today
// and is not overdue.
INSTANTIATE_TEST_SUITE_P(
    Dashboard, DashboardDueText,
    ::testing::Values(DueCase{u"2024-05-04"_qs, u"1 天后"_qs, false}, DueCase{u"2024-05-03"_qs, u"今天"_qs, false},
                      DueCase{u"2024-04-30"_qs, u"逾期 3 天"_qs, true}, DueCase{u"2024-06-02"_qs, u"30 天后"_qs, false},
                      // Texts that are no day.
                      DueCase{u"someday"_qs, u"今天"_qs, false}, DueCase{u"2024-00-00"_qs, u"逾期 0 天"_qs, true}));

struct DeadlineCase {
    std::optional<QString> deadline;
    QString text;
};

class DashboardGoalDeadline : public DashboardFiguresTest, public ::testing::WithParamInterface<DeadlineCase> {};

TEST_P(DashboardGoalDeadline, ReadsTheDaysLeft)
{
    // The goal's amounts are the same in each row, so only the deadline can change the text.
    EXPECT_EQ(DashboardFigures::goalDeadlineText(goal(0, 100, GetParam().deadline), at(2024, 6, 5),
                                                 DateUtils::currentCalendar()),
              GetParam().text);
}

// From 5 June, the 15th is 10 days ahead and the 3rd 2 days past; only a deadline still ahead has
// its date appended. A missing, an empty and an unreadable deadline share one text.
INSTANTIATE_TEST_SUITE_P(Dashboard, DashboardGoalDeadline,
                         ::testing::Values(DeadlineCase{u"2024-06-05"_qs, u"今天到期"_qs},
                                           DeadlineCase{u"2024-06-03"_qs, u"已到期 2 天"_qs},
                                           DeadlineCase{u"2024-06-15"_qs, u"还剩 10 天 · 2024-06-15"_qs},
                                           DeadlineCase{std::nullopt, u"没有设期限"_qs},
                                           DeadlineCase{u""_qs, u"没有设期限"_qs},
                                           DeadlineCase{u"6月15日"_qs, u"没有设期限"_qs}));

TEST_F(DashboardFiguresTest, RecentIsTheFiveNewestByDayThenCreation)
{
    LumoraData document;
    // The newest day comes first. On 1 May the creation time decides, so c from 10:00 precedes a
    // from 09:00, and f is the sixth and drops out.
    document.transactions = {
        entry(u"2024-05-01"_qs, 1, u"expense"_qs, u"a"_qs, u"2024-05-01T09:00:00Z"_qs),
        entry(u"2024-05-02"_qs, -2, u"expense"_qs, u"b"_qs),
        entry(u"2024-05-01"_qs, 3, u"expense"_qs, u"c"_qs, u"2024-05-01T10:00:00Z"_qs),
        entry(u"2024-04-30"_qs, 4, u"expense"_qs, u"d"_qs),
        entry(u"2024-05-02"_qs, 5, u"expense"_qs, u"e"_qs), // equal to b on both keys: after it
        entry(u"2024-04-29"_qs, 6, u"expense"_qs, u"f"_qs),
    };
    const DashboardFigures figures = compute(document, at(2024, 5, 3));
    QStringList ids;
    // Joining id and amount checks both at once: b was booked with -2 and appears as b2, so the
    // recent entries show amounts without their sign.
    for (const LedgerTransaction &shown : figures.recent)
        ids.append(shown.id + QString::number(shown.amount));
    EXPECT_THAT(ids, ::testing::ElementsAre(u"b2"_qs, u"e5"_qs, u"c3"_qs, u"a1"_qs, u"d4"_qs));
}

TEST_F(DashboardFiguresTest, TheNewestAndTheSumsMatchASortOfTheWholeLedger)
{
    // Many entries over three years, in no order, some on equal days and times, a few with days that
    // are no month key.
    LumoraData document;
    // A small generator with a fixed start repeats its sequence on every run. The unsigned
    // arithmetic wraps by definition, the shift drops the low bits, which vary least in such a
    // generator, and below(n) gives 0 to n - 1, so n must not be 0.
    std::uint32_t seed = 7;
    const auto below = [&seed](std::uint32_t n) {
        seed = seed * 1664525u + 1013904223u;
        return (seed >> 8) % n;
    };
    // Days are compared as text, and there "20240501" ranks above "2024-05-03" because a digit
    // follows the hyphen. Such entries can therefore lead the newest ones without belonging to any
    // month.
    const QStringList odd = {u"2024-5-1"_qs, u"2024-13-01"_qs, u"20240501"_qs, u""_qs};
    for (int i = 0; i < 3000; ++i) {
        const QDate day = QDate(2024, 5, 3).addDays(-qint64(below(1100)));
        // About one entry in fifty gets an odd day; its creation time, if it has one, still comes
        // from the real day drawn above.
        const QString date = below(50) == 0 ? odd.at(below(4)) : day.toString(u"yyyy-MM-dd"_qs);
        std::optional<QString> created;
        // About a third have no creation time, and the rest share three hours per day, which
        // provokes ties on both keys.
        if (below(3) != 0)
            created = day.toString(u"yyyy-MM-dd"_qs) + u"T0"_qs + QString::number(below(3)) + u":00:00Z"_qs;
        // Amounts run from -100 to 899, so negative ones occur with both types.
        document.transactions.append(entry(date, double(below(1000)) - 100, below(4) == 0 ? u"income"_qs : u"x"_qs,
                                           QString::number(i), created));
    }
    const DashboardFigures figures = compute(document, at(2024, 5, 3));

    QList<LedgerTransaction> sorted = document.transactions;
    // The reference order: day, then creation time, both descending as text, with a missing time
    // last within its day. The sort has to be stable, because entries equal on both keys are
    // expected in document order.
    std::stable_sort(sorted.begin(), sorted.end(), [](const LedgerTransaction &a, const LedgerTransaction &b) {
        if (a.date != b.date)
            return a.date > b.date;
        return a.createdAt.value_or(QString()) > b.createdAt.value_or(QString());
    });
    QStringList expected;
    for (const LedgerTransaction &newest : sorted.mid(0, 5))
        expected.append(newest.id);
    QStringList shown;
    for (const LedgerTransaction &newest : figures.recent)
        shown.append(newest.id);
    // The ids are the positions in the document, so even a swap of two fully equal entries would
    // show.
    EXPECT_EQ(shown, expected);

    double expense = 0;
    double income = 0;
    // March is index 3 of a trend that runs from December to May. Absolute amounts are added, so a
    // negative expense raises the sum. The amounts are whole numbers, and adding them in sorted
    // order instead of document order changes nothing.
    for (const LedgerTransaction &one : sorted) {
        if (one.date.left(7) == u"2024-03")
            (one.isIncome() ? income : expense) += std::abs(one.amount);
    }
    EXPECT_DOUBLE_EQ(figures.trend.at(3).expense, expense);
    EXPECT_DOUBLE_EQ(figures.trend.at(3).income, income);
}

} // namespace
