/*
 * Checks the figures of the finance dashboard and the texts, tints and sizes made from them. Most
 * tests build a small document, have the fixture compute its figures for a fixed day, 3 May 2024,
 * and pass these to the view model's static functions for tiles, asset slices, trend bars and goal
 * rings. The last tests go through a whole view model instead: show() fills its keyed row models,
 * and the tests read the rows back.
 */
#include "Features/Finance/FinanceDashboardViewModel.h"
#include "LumoraCore/finance/DashboardFixture.h"

#include <QSet>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace lumora;
using namespace lumora::test;

namespace {

// The id joins type and balance, so two accounts of one type differ as long as their balances do.
Account account(const QString &type, double balance)
{
    Account made;
    made.id = type + QString::number(balance);
    made.type = type;
    made.balance = balance;
    return made;
}

// Joins each tile into one line of label, value, tint and caption, so a single comparison covers
// all the fields and the order of the tiles.
QStringList tileTexts(const DashboardFigures &figures)
{
    QStringList texts;
    for (const DashboardTile &tile : FinanceDashboardViewModel::tiles(figures))
        texts.append(tile.label + u' ' + tile.value + u' ' + tile.tintRole + u' ' + tile.caption);
    return texts;
}

TEST_F(DashboardFiguresTest, MonthAndTodayCountAbsoluteAmountsAndEveryOtherTypeAsSpending)
{
    LumoraData document;
    // Spending in May is 40 + 10 + 7 + 20 = 77 over 4 entries, and income is 300 in one entry,
    // which leaves 223. April 2024 and May 2023 stay out, so the year counts as well as the month.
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
    // Today is matched on the whole date text, so the entry with a time is left out: 40 + 10 = 50
    // is spent, and with the income that makes 3 entries.
    EXPECT_EQ(figures.todayExpense, 50);
    EXPECT_EQ(figures.todayIncome, 300);
    EXPECT_EQ(figures.todayCount, 3);
    // Slices use a shorter amount than the tiles: 12345 becomes 1.2w here and ¥12,345.00 in the
    // total tile.
    EXPECT_EQ(FinanceDashboardViewModel::assetSlices(figures).at(0).amountText(), u"¥1.2w");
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
    // The balance is the first tile. Its minus sign stands after the currency sign, as in
    // ¥-150.00.
    const DashboardTile tile = FinanceDashboardViewModel::tiles(compute(document, at(2024, 5, 3))).at(0);
    EXPECT_EQ(tile.value, GetParam().value);
    EXPECT_EQ(tile.tintRole, GetParam().tint);
}

// The middle case is the edge: a balance of exactly zero is tinted as income.
INSTANTIATE_TEST_SUITE_P(Dashboard, DashboardBalanceTile,
                         ::testing::Values(BalanceCase{100, 250, u"¥-150.00"_qs, u"expense"_qs},
                                           BalanceCase{250, 250, u"¥0.00"_qs, u"income"_qs},
                                           BalanceCase{250, 100, u"¥150.00"_qs, u"income"_qs}));

TEST_F(DashboardFiguresTest, AssetsAreTheFourTypesAndTheTotalEveryAccount)
{
    LumoraData document;
    // The two cash accounts add up to 150 in one slice, and bank and other keep their slices at
    // zero. The total is 100 + 50 - 2000 = -1850.
    document.accounts = {account(u"cash"_qs, 100), account(u"cash"_qs, 50), account(u"credit"_qs, -2000)};
    DashboardFigures figures = compute(document, at(2024, 5, 3));
    QStringList slices;
    QList<AssetSlice> assets = FinanceDashboardViewModel::assetSlices(figures);
    for (const AssetSlice &slice : assets)
        slices.append(slice.key + u' ' + slice.label + u' ' + slice.amountText());
    EXPECT_THAT(slices, ::testing::ElementsAre(u"cash 现金 ¥150.00"_qs, u"bank 银行卡 ¥0.00"_qs,
                                               u"credit 信用 ¥-2000"_qs, u"other 其他 ¥0.00"_qs));
    EXPECT_EQ(FinanceDashboardViewModel::tiles(figures).at(3).value, u"¥-1,850.00");
    EXPECT_EQ(FinanceDashboardViewModel::tiles(figures).at(3).caption, u"3 个账户");
    EXPECT_EQ(assets.at(0).tintRole, u"accent");
    EXPECT_EQ(assets.at(1).tintRole, u"income");
    EXPECT_EQ(assets.at(2).tintColor, QColor(u"#7B96B5"_qs));
    EXPECT_EQ(assets.at(3).tintRole, u"textTertiary");

    // An account of another type is in no slice but in the total.
    document.accounts.append(account(u"investment"_qs, 5000));
    // The figures are a result computed from the document, so they must be computed again after
    // the change. The total becomes -1850 + 5000 = 3150, while the "other" slice stays at zero: it
    // does not collect unknown types.
    figures = compute(document, at(2024, 5, 3));
    EXPECT_EQ(FinanceDashboardViewModel::tiles(figures).at(3).value, u"¥3,150.00");
    EXPECT_EQ(FinanceDashboardViewModel::tiles(figures).at(3).caption, u"4 个账户");
    EXPECT_EQ(FinanceDashboardViewModel::assetSlices(figures).at(3).amountText(), u"¥0.00");
}

TEST_F(DashboardFiguresTest, BarsFillTheChartAtTheLargestValue)
{
    DashboardFigures figures = compute({}, at(2024, 5, 3));
    // Without entries the maximum is 1 rather than 0, which leaves a usable divisor for the bar
    // heights.
    EXPECT_EQ(figures.trendMax, 1);
    for (const TrendMonth &month : FinanceDashboardViewModel::trendMonths(figures)) {
        EXPECT_EQ(month.incomeHeight, 0);
        EXPECT_EQ(month.expenseHeight, 0);
    }

    LumoraData document;
    document.transactions = {entry(u"2024-03-02"_qs, 500, u"income"_qs), entry(u"2024-03-09"_qs, 2000),
                             entry(u"2024-05-01"_qs, 1000)};
    figures = compute(document, at(2024, 5, 3));
    EXPECT_EQ(figures.trendMax, 2000);
    const QList<TrendMonth> trend = FinanceDashboardViewModel::trendMonths(figures);
    // The months run from old to new: index 3 is March and index 5 is May, the current month.
    EXPECT_EQ(trend.at(3).key, u"2024-03");
    // Income and spending share one scale of 68 for the largest value, 2000. So 500 gives 500 /
    // 2000 * 68 = 17, and May's 1000 gives 34.
    EXPECT_EQ(trend.at(3).expenseHeight, 68);
    EXPECT_EQ(trend.at(3).incomeHeight, 17);
    EXPECT_EQ(trend.at(5).expenseHeight, 34);
    // A maximum of 0 gives no bar instead of a division by zero, and a value above the maximum is
    // cut to the full height.
    EXPECT_EQ(DashboardFigures::barHeight(5, 0, 68), 0);
    EXPECT_EQ(DashboardFigures::barHeight(5, 2, 68), 68);
}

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

// A target of zero or less and a current value that is not a number both give an empty ring. The
// fraction is clamped to 0 to 1 but not rounded: 12.5 of 100 keeps 0.125 while its text says 13%.
// Rounding half to even would give 12% there.
INSTANTIATE_TEST_SUITE_P(Dashboard, DashboardGoalRing,
                         ::testing::Values(GoalCase{50, 0, 0, u"0%"_qs}, GoalCase{50, -10, 0, u"0%"_qs},
                                           GoalCase{150, 100, 1, u"100%"_qs}, GoalCase{-5, 100, 0, u"0%"_qs},
                                           GoalCase{12.5, 100, 0.125, u"13%"_qs}, GoalCase{10.4, 100, 0.104, u"10%"_qs},
                                           GoalCase{std::nan(""), 100, 0, u"0%"_qs}));

TEST_F(DashboardFiguresTest, GoalsAreTheFirstTwoWithTheirDefaults)
{
    FinanceGoal first = goal(300, 1000);
    first.name = u"换电脑"_qs;
    FinanceGoal second = goal(0, 100);
    second.icon = u"✈️"_qs;
    second.color = u"#5A9B6E"_qs;
    // Three goals go in and the third is dropped. The first has no icon or colour of its own and
    // shows the defaults; the second shows its own.
    const DashboardFigures figures = compute({}, at(2024, 5, 3), {}, {first, second, goal(1, 2)});
    ASSERT_EQ(figures.goals.size(), 2);
    const Calendar calendar = DateUtils::currentCalendar();
    const DashboardGoalContent plain =
        FinanceDashboardViewModel::goalContent(figures.goals.at(0), at(2024, 5, 3), calendar);
    EXPECT_EQ(plain.title, u"🎯 换电脑");
    // The two amounts are formatted differently: the saved one has decimals, the target of 1000
    // has none.
    EXPECT_EQ(plain.amountsText, u"¥300.00 / ¥1000");
    EXPECT_EQ(plain.ringColor, QColor(u"#E89B3F"_qs));
    const DashboardGoalContent own =
        FinanceDashboardViewModel::goalContent(figures.goals.at(1), at(2024, 5, 3), calendar);
    EXPECT_EQ(own.title, u"✈️ 旅行");
    EXPECT_EQ(own.ringColor, QColor(u"#5A9B6E"_qs));
}

// Reads the row models as a view would get them: value 0 of a row is its content and value 1 tells
// whether a divider follows it.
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
    // The second show() replaces the rows of the first. The row for 房租 had no divider as the
    // single row and gains one now that others follow.
    dashboard.show({}, {monthly(u"房租"_qs, 10), monthly(u"话费"_qs, 12), monthly(u"网费"_qs, 14)}, {}, at(2024, 5, 3));
    EXPECT_EQ(dividers(dashboard.upcomingModel()), (QList<bool>{true, true, false}));
    const auto row = dashboard.upcomingModel()->rows().at(0).values.at(0).value<DashboardUpcomingRow>();
    // From 3 May the next due day, the 10th, is 7 days away and a Friday.
    EXPECT_EQ(row.dayLine, u"2024-05-10 · 周五");
    EXPECT_EQ(row.dueText, u"7 天后");
    EXPECT_EQ(row.amount.text(), u"-¥100.00");
    EXPECT_FALSE(row.isOverdue);
}

TEST_F(FinanceDashboardRowsTest, RecentEntriesWithoutIdKeepTheirOwnKeysAndDividers)
{
    LumoraData document;
    // Six entries on 1 to 6 May with amounts -1 to -6, one more than the list shows.
    for (int i = 0; i < 6; ++i)
        document.transactions.append(entry(u"2024-05-0"_qs + QString::number(i + 1), -(i + 1)));
    dashboard.show(document, {}, {}, at(2024, 5, 3));
    const QStringList recentKeys = keys(dashboard.recentModel());
    EXPECT_EQ(recentKeys.size(), 5);
    // A set drops duplicates, so a size of 5 proves that the keys differ although the entries have
    // no ids to tell them apart.
    EXPECT_EQ(QSet<QString>(recentKeys.begin(), recentKeys.end()).size(), 5);
    EXPECT_EQ(dividers(dashboard.recentModel()), (QList<bool>{true, true, true, true, false}));
    const auto first = dashboard.recentModel()->rows().at(0).values.at(0).value<FinanceTransactionRowContent>();
    // The newest entry comes first, even though 6 May lies after the day shown. Its stored -6
    // appears with a single minus, before the currency sign.
    EXPECT_EQ(first.amount().text(), u"-¥6.00");
    EXPECT_EQ(first.subtitle(), u"2024-05-06 · —");
}

} // namespace
