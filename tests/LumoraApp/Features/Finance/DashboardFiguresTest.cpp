#include "Features/Finance/DashboardFigures.h"
#include "Features/Finance/FinanceDashboardViewModel.h"
#include "LumoraCore/util/Scopes.h"
#include "util/DateUtils.h"

#include <QSet>
#include <QTimeZone>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace lumora;

namespace {

// 10:00 on Friday 3 May 2024 in Shanghai, where every day below is counted.
QDateTime at(int year, int month, int day, int hour = 10)
{
    return QDateTime(QDate(year, month, day), QTime(hour, 0), QTimeZone("Asia/Shanghai"));
}

LedgerTransaction entry(const QString &date, double amount, const QString &type = u"expense"_qs,
                        const QString &id = QString(), std::optional<QString> createdAt = std::nullopt)
{
    LedgerTransaction transaction;
    transaction.id = id;
    transaction.date = date;
    transaction.amount = amount;
    transaction.type = type;
    transaction.createdAt = std::move(createdAt);
    return transaction;
}

Account account(const QString &type, double balance)
{
    Account made;
    made.id = type + QString::number(balance);
    made.type = type;
    made.balance = balance;
    return made;
}

Recurring monthly(const QString &name, qint64 day, bool active = true)
{
    Recurring bill;
    bill.id = name;
    bill.name = name;
    bill.dayOfMonth = day;
    bill.amount = 100;
    bill.active = active;
    return bill;
}

FinanceGoal goal(double current, double target, std::optional<QString> deadline = std::nullopt)
{
    FinanceGoal made;
    made.id = u"g"_qs;
    made.name = u"旅行"_qs;
    made.currentAmount = current;
    made.targetAmount = target;
    made.deadline = std::move(deadline);
    return made;
}

class DashboardFiguresTest : public ::testing::Test {
protected:
    DashboardFigures compute(const LumoraData &document, const QDateTime &now, const QList<Recurring> &bills = {},
                             const QList<FinanceGoal> &goals = {})
    {
        return DashboardFigures::compute(document, bills, goals, now, DateUtils::currentCalendar());
    }
    QStringList tileTexts(const DashboardFigures &figures)
    {
        QStringList texts;
        for (const DashboardTile &tile : figures.tiles())
            texts.append(tile.label + u' ' + tile.value + u' ' + tile.tintRole + u' ' + tile.caption);
        return texts;
    }

    test::DeviceZoneScope shanghai{"Asia/Shanghai"};
};

TEST_F(DashboardFiguresTest, MonthAndTodayCountAbsoluteAmountsAndEveryOtherTypeAsSpending)
{
    LumoraData document;
    document.transactions = {
        entry(u"2024-05-03"_qs, -40),                // stored negative
        entry(u"2024-05-03"_qs, 10, u"transfer"_qs), // another type
        entry(u"2024-05-03"_qs, 300, u"income"_qs),
        entry(u"2024-05-03T10:00"_qs, 7),            // in the month, never today
        entry(u"2024-05-01"_qs, 20, u"Income"_qs),   // only exactly "income" is income
        entry(u"2024-04-30"_qs, 1000),               // the month before
        entry(u"2023-05-03"_qs, 1000, u"income"_qs), // the same day a year before
    };
    document.accounts = {account(u"cash"_qs, 12345)};
    const DashboardFigures figures = compute(document, at(2024, 5, 3));
    EXPECT_THAT(tileTexts(figures),
                ::testing::ElementsAre(u"本月结余 ¥223.00 income 2024-05"_qs, u"本月收入 ¥300.00 income 1 笔"_qs,
                                       u"本月支出 ¥77.00 expense 4 笔"_qs, u"总资产 ¥12,345.00 accent 1 个账户"_qs));
    EXPECT_EQ(figures.todayKey, u"2024-05-03");
    EXPECT_EQ(figures.todayExpense, 50);
    EXPECT_EQ(figures.todayIncome, 300);
    EXPECT_EQ(figures.todayCount, 3);
    EXPECT_EQ(figures.assets.at(0).amountText(), u"¥1.2w");
}

TEST_F(DashboardFiguresTest, OnlyDaysThatStartWithTheMonthKeyCountInIt)
{
    LumoraData document;
    document.transactions = {entry(u"2024-05"_qs, 1), entry(u"2024-5-03"_qs, 10), entry(u"2024-13-01"_qs, 100),
                             entry(u"２０２４-05-03"_qs, 1000), entry(u"2024-04x"_qs, 10000)};
    const DashboardFigures figures = compute(document, at(2024, 5, 3));
    EXPECT_EQ(figures.expense, 1);
    EXPECT_EQ(figures.trend.at(4).expense, 10000);
    EXPECT_EQ(figures.todayCount, 0);
    // Every entry is among the newest, whatever its day.
    EXPECT_EQ(figures.recent.size(), 5);
}

struct BalanceCase {
    double income;
    double expense;
    QString value;
    QString tint;
};

class DashboardBalanceTile : public DashboardFiguresTest, public ::testing::WithParamInterface<BalanceCase> {};

TEST_P(DashboardBalanceTile, IsTintedByItsSign)
{
    LumoraData document;
    document.transactions = {entry(u"2024-05-02"_qs, GetParam().income, u"income"_qs),
                             entry(u"2024-05-02"_qs, GetParam().expense)};
    const DashboardTile tile = compute(document, at(2024, 5, 3)).tiles().at(0);
    EXPECT_EQ(tile.value, GetParam().value);
    EXPECT_EQ(tile.tintRole, GetParam().tint);
}

INSTANTIATE_TEST_SUITE_P(Dashboard, DashboardBalanceTile,
                         ::testing::Values(BalanceCase{100, 250, u"¥-150.00"_qs, u"expense"_qs},
                                           BalanceCase{250, 250, u"¥0.00"_qs, u"income"_qs},
                                           BalanceCase{250, 100, u"¥150.00"_qs, u"income"_qs}));

TEST_F(DashboardFiguresTest, AssetsAreTheFourTypesAndTheTotalEveryAccount)
{
    LumoraData document;
    document.accounts = {account(u"cash"_qs, 100), account(u"cash"_qs, 50), account(u"credit"_qs, -2000)};
    DashboardFigures figures = compute(document, at(2024, 5, 3));
    QStringList slices;
    for (const AssetSlice &slice : figures.assets)
        slices.append(slice.key + u' ' + slice.label + u' ' + slice.amountText());
    EXPECT_THAT(slices, ::testing::ElementsAre(u"cash 现金 ¥150.00"_qs, u"bank 银行卡 ¥0.00"_qs,
                                               u"credit 信用 ¥-2000"_qs, u"other 其他 ¥0.00"_qs));
    EXPECT_EQ(figures.tiles().at(3).value, u"¥-1,850.00");
    EXPECT_EQ(figures.tiles().at(3).caption, u"3 个账户");
    EXPECT_EQ(figures.assets.at(0).tintRole, u"accent");
    EXPECT_EQ(figures.assets.at(1).tintRole, u"income");
    EXPECT_EQ(figures.assets.at(2).tintColor, QColor(u"#7B96B5"_qs));
    EXPECT_EQ(figures.assets.at(3).tintRole, u"textTertiary");

    // An account of another type is in no slice but in the total.
    document.accounts.append(account(u"investment"_qs, 5000));
    figures = compute(document, at(2024, 5, 3));
    EXPECT_EQ(figures.tiles().at(3).value, u"¥3,150.00");
    EXPECT_EQ(figures.tiles().at(3).caption, u"4 个账户");
    EXPECT_EQ(figures.assets.at(3).amountText(), u"¥0.00");
}

struct TrendCase {
    QDateTime now;
    QStringList labels;
    QStringList keys;
};

class DashboardTrend : public DashboardFiguresTest, public ::testing::WithParamInterface<TrendCase> {};

TEST_P(DashboardTrend, RunsSixCalendarMonthsToThisOne)
{
    LumoraData document;
    // One entry in each of the last twelve months, of its month number in yuan.
    for (int back = 0; back < 12; ++back) {
        const QDate day = GetParam().now.date().addMonths(-back);
        document.transactions.append(entry(day.toString(u"yyyy-MM-01"_qs), day.month()));
    }
    const DashboardFigures figures = compute(document, GetParam().now);
    QStringList labels;
    QStringList keys;
    for (const TrendMonth &month : figures.trend) {
        labels.append(month.label);
        keys.append(month.key);
        EXPECT_EQ(month.expense, month.key.right(2).toInt()) << month.key.toStdString();
        EXPECT_EQ(month.income, 0);
    }
    EXPECT_EQ(labels, GetParam().labels);
    EXPECT_EQ(keys, GetParam().keys);
}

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

TEST_F(DashboardFiguresTest, BarsFillTheChartAtTheLargestValue)
{
    DashboardFigures figures = compute({}, at(2024, 5, 3));
    EXPECT_EQ(figures.trendMax, 1);
    for (const TrendMonth &month : figures.trend) {
        EXPECT_EQ(month.incomeHeight, 0);
        EXPECT_EQ(month.expenseHeight, 0);
    }

    LumoraData document;
    document.transactions = {entry(u"2024-03-02"_qs, 500, u"income"_qs), entry(u"2024-03-09"_qs, 2000),
                             entry(u"2024-05-01"_qs, 1000)};
    figures = compute(document, at(2024, 5, 3));
    EXPECT_EQ(figures.trendMax, 2000);
    EXPECT_EQ(figures.trend.at(3).key, u"2024-03");
    EXPECT_EQ(figures.trend.at(3).expenseHeight, 68);
    EXPECT_EQ(figures.trend.at(3).incomeHeight, 17);
    EXPECT_EQ(figures.trend.at(5).expenseHeight, 34);
    EXPECT_EQ(DashboardFigures::barHeight(5, 0, 68), 0);
    EXPECT_EQ(DashboardFigures::barHeight(5, 2, 68), 68);
}

TEST_F(DashboardFiguresTest, UpcomingBillsReachExactlyThirtyDaysAhead)
{
    // Today is 3 May: the 2nd next runs on 2 June (30 days ahead), the 3rd on 3 June (31 days).
    const QList<Recurring> bills = {monthly(u"31 天"_qs, 3), monthly(u"30 天"_qs, 2), monthly(u"停用"_qs, 10, false)};
    Recurring weekly = monthly(u"每周"_qs, 10);
    weekly.frequency = u"weekly"_qs;
    const DashboardFigures figures = compute({}, at(2024, 5, 3), bills + QList<Recurring>{weekly});
    ASSERT_EQ(figures.upcoming.size(), 1);
    EXPECT_EQ(figures.upcoming.at(0).recurring.name, u"30 天");
    EXPECT_EQ(figures.upcoming.at(0).nextRun, u"2024-06-02");
}

TEST_F(DashboardFiguresTest, UpcomingKeepsTheFourEarliestAndEqualDaysInStoreOrder)
{
    const QList<Recurring> bills = {monthly(u"二十"_qs, 20), monthly(u"五甲"_qs, 5), monthly(u"十"_qs, 10),
                                    monthly(u"五乙"_qs, 5), monthly(u"四"_qs, 4)};
    const DashboardFigures figures = compute({}, at(2024, 5, 3), bills);
    QStringList names;
    for (const DashboardRecurringItem &item : figures.upcoming)
        names.append(item.recurring.name + u' ' + item.nextRun);
    EXPECT_THAT(names, ::testing::ElementsAre(u"四 2024-05-04"_qs, u"五甲 2024-05-05"_qs, u"五乙 2024-05-05"_qs,
                                              u"十 2024-05-10"_qs));
}

struct DueCase {
    QString nextRun;
    QString text;
    bool overdue;
};

class DashboardDueText : public DashboardFiguresTest, public ::testing::WithParamInterface<DueCase> {};

TEST_P(DashboardDueText, CountsCalendarDaysFromToday)
{
    const Calendar calendar = DateUtils::currentCalendar();
    // Late in the evening, which must not change the count.
    EXPECT_EQ(DashboardFigures::dueText(GetParam().nextRun, at(2024, 5, 3, 23), calendar), GetParam().text);
    EXPECT_EQ(DashboardFigures::isOverdue(GetParam().nextRun, at(2024, 5, 3, 23), calendar), GetParam().overdue);
}

INSTANTIATE_TEST_SUITE_P(
    Dashboard, DashboardDueText,
    ::testing::Values(DueCase{u"2024-05-04"_qs, u"1 天后"_qs, false}, DueCase{u"2024-05-03"_qs, u"今天"_qs, false},
                      DueCase{u"2024-04-30"_qs, u"逾期 3 天"_qs, true}, DueCase{u"2024-06-02"_qs, u"30 天后"_qs, false},
                      // Texts that are no day.
                      DueCase{u"someday"_qs, u"今天"_qs, false}, DueCase{u"2024-00-00"_qs, u"逾期 0 天"_qs, true}));

struct GoalCase {
    double current;
    double target;
    double fraction;
    QString percent;
};

class DashboardGoalRing : public DashboardFiguresTest, public ::testing::WithParamInterface<GoalCase> {};

TEST_P(DashboardGoalRing, IsClampedAndRoundedHalfAwayFromZero)
{
    const DashboardGoalContent content = FinanceDashboardViewModel::goalContent(
        goal(GetParam().current, GetParam().target), at(2024, 5, 3), DateUtils::currentCalendar());
    EXPECT_DOUBLE_EQ(content.fraction, GetParam().fraction);
    EXPECT_EQ(content.percentText, GetParam().percent);
}

INSTANTIATE_TEST_SUITE_P(Dashboard, DashboardGoalRing,
                         ::testing::Values(GoalCase{50, 0, 0, u"0%"_qs}, GoalCase{50, -10, 0, u"0%"_qs},
                                           GoalCase{150, 100, 1, u"100%"_qs}, GoalCase{-5, 100, 0, u"0%"_qs},
                                           GoalCase{12.5, 100, 0.125, u"13%"_qs}, GoalCase{10.4, 100, 0.104, u"10%"_qs},
                                           GoalCase{std::nan(""), 100, 0, u"0%"_qs}));

struct DeadlineCase {
    std::optional<QString> deadline;
    QString text;
};

class DashboardGoalDeadline : public DashboardFiguresTest, public ::testing::WithParamInterface<DeadlineCase> {};

TEST_P(DashboardGoalDeadline, ReadsTheDaysLeft)
{
    EXPECT_EQ(DashboardFigures::goalDeadlineText(goal(0, 100, GetParam().deadline), at(2024, 6, 5),
                                                 DateUtils::currentCalendar()),
              GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(Dashboard, DashboardGoalDeadline,
                         ::testing::Values(DeadlineCase{u"2024-06-05"_qs, u"今天到期"_qs},
                                           DeadlineCase{u"2024-06-03"_qs, u"已到期 2 天"_qs},
                                           DeadlineCase{u"2024-06-15"_qs, u"还剩 10 天 · 2024-06-15"_qs},
                                           DeadlineCase{std::nullopt, u"没有设期限"_qs},
                                           DeadlineCase{u""_qs, u"没有设期限"_qs},
                                           DeadlineCase{u"6月15日"_qs, u"没有设期限"_qs}));

TEST_F(DashboardFiguresTest, GoalsAreTheFirstTwoWithTheirDefaults)
{
    FinanceGoal first = goal(300, 1000);
    first.name = u"换电脑"_qs;
    FinanceGoal second = goal(0, 100);
    second.icon = u"✈️"_qs;
    second.color = u"#5A9B6E"_qs;
    const DashboardFigures figures = compute({}, at(2024, 5, 3), {}, {first, second, goal(1, 2)});
    ASSERT_EQ(figures.goals.size(), 2);
    const Calendar calendar = DateUtils::currentCalendar();
    const DashboardGoalContent plain =
        FinanceDashboardViewModel::goalContent(figures.goals.at(0), at(2024, 5, 3), calendar);
    EXPECT_EQ(plain.title, u"🎯 换电脑");
    EXPECT_EQ(plain.amountsText, u"¥300.00 / ¥1000");
    EXPECT_EQ(plain.ringColor, QColor(u"#E89B3F"_qs));
    const DashboardGoalContent own =
        FinanceDashboardViewModel::goalContent(figures.goals.at(1), at(2024, 5, 3), calendar);
    EXPECT_EQ(own.title, u"✈️ 旅行");
    EXPECT_EQ(own.ringColor, QColor(u"#5A9B6E"_qs));
}

TEST_F(DashboardFiguresTest, RecentIsTheFiveNewestByDayThenCreation)
{
    LumoraData document;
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
    for (const LedgerTransaction &shown : figures.recent)
        ids.append(shown.id + QString::number(shown.amount));
    EXPECT_THAT(ids, ::testing::ElementsAre(u"b2"_qs, u"e5"_qs, u"c3"_qs, u"a1"_qs, u"d4"_qs));
}

TEST_F(DashboardFiguresTest, TheNewestAndTheSumsMatchASortOfTheWholeLedger)
{
    // Many entries over three years, in no order, some on equal days and times, a few with days that
    // are no month key.
    LumoraData document;
    std::uint32_t seed = 7;
    const auto below = [&seed](std::uint32_t n) {
        seed = seed * 1664525u + 1013904223u;
        return (seed >> 8) % n;
    };
    const QStringList odd = {u"2024-5-1"_qs, u"2024-13-01"_qs, u"20240501"_qs, u""_qs};
    for (int i = 0; i < 3000; ++i) {
        const QDate day = QDate(2024, 5, 3).addDays(-qint64(below(1100)));
        const QString date = below(50) == 0 ? odd.at(below(4)) : day.toString(u"yyyy-MM-dd"_qs);
        std::optional<QString> created;
        if (below(3) != 0)
            created = day.toString(u"yyyy-MM-dd"_qs) + u"T0"_qs + QString::number(below(3)) + u":00:00Z"_qs;
        document.transactions.append(entry(date, double(below(1000)) - 100, below(4) == 0 ? u"income"_qs : u"x"_qs,
                                           QString::number(i), created));
    }
    const DashboardFigures figures = compute(document, at(2024, 5, 3));

    QList<LedgerTransaction> sorted = document.transactions;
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
    EXPECT_EQ(shown, expected);

    double expense = 0;
    double income = 0;
    for (const LedgerTransaction &one : sorted) {
        if (one.date.left(7) == u"2024-03")
            (one.isIncome() ? income : expense) += std::abs(one.amount);
    }
    EXPECT_DOUBLE_EQ(figures.trend.at(3).expense, expense);
    EXPECT_DOUBLE_EQ(figures.trend.at(3).income, income);
}

class FinanceDashboardRowsTest : public DashboardFiguresTest {
protected:
    QList<bool> dividers(KeyedListModel *model)
    {
        QList<bool> shown;
        for (const KeyedListModel::Row &row : model->rows())
            shown.append(row.values.at(1).toBool());
        return shown;
    }
    QStringList keys(KeyedListModel *model)
    {
        QStringList found;
        for (const KeyedListModel::Row &row : model->rows())
            found.append(row.key);
        return found;
    }

    FinanceDashboardViewModel dashboard;
};

TEST_F(FinanceDashboardRowsTest, ADividerFollowsEveryRowButTheLast)
{
    dashboard.show({}, {monthly(u"房租"_qs, 10)}, {}, at(2024, 5, 3));
    EXPECT_EQ(dividers(dashboard.upcomingModel()), QList<bool>{false});
    dashboard.show({}, {monthly(u"房租"_qs, 10), monthly(u"话费"_qs, 12), monthly(u"网费"_qs, 14)}, {}, at(2024, 5, 3));
    EXPECT_EQ(dividers(dashboard.upcomingModel()), (QList<bool>{true, true, false}));
    const auto row = dashboard.upcomingModel()->rows().at(0).values.at(0).value<DashboardUpcomingRow>();
    EXPECT_EQ(row.dayLine, u"2024-05-10 · 周五");
    EXPECT_EQ(row.dueText, u"7 天后");
    EXPECT_EQ(row.amount.text(), u"-¥100.00");
    EXPECT_FALSE(row.isOverdue);
}

TEST_F(FinanceDashboardRowsTest, RecentEntriesWithoutIdKeepTheirOwnKeysAndDividers)
{
    LumoraData document;
    for (int i = 0; i < 6; ++i)
        document.transactions.append(entry(u"2024-05-0"_qs + QString::number(i + 1), -(i + 1)));
    dashboard.show(document, {}, {}, at(2024, 5, 3));
    const QStringList recentKeys = keys(dashboard.recentModel());
    EXPECT_EQ(recentKeys.size(), 5);
    EXPECT_EQ(QSet<QString>(recentKeys.begin(), recentKeys.end()).size(), 5);
    EXPECT_EQ(dividers(dashboard.recentModel()), (QList<bool>{true, true, true, true, false}));
    const auto first = dashboard.recentModel()->rows().at(0).values.at(0).value<FinanceTransactionRowContent>();
    EXPECT_EQ(first.amount().text(), u"-¥6.00");
    EXPECT_EQ(first.subtitle(), u"2024-05-06 · —");
}

} // namespace
