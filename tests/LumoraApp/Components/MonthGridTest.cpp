#include "Components/MonthGrid.h"

#include <gtest/gtest.h>

using namespace lumora;

namespace {

struct MonthCase {
    const char *name;
    int year;
    int month;
    QDate firstCell;
    int firstIndex; // where day 1 sits
    int dayCount;
};

class MonthGridOfAMonth : public ::testing::TestWithParam<MonthCase> {};

TEST_P(MonthGridOfAMonth, StartsOnTheMondayBeforeAndHoldsEveryDayOfTheMonthInOrder)
{
    const MonthCase &c = GetParam();
    const QList<MonthGridDay> grid = monthGrid(c.year, c.month, {}, {});
    ASSERT_EQ(grid.size(), 42);
    EXPECT_EQ(grid.first().date(), c.firstCell);
    EXPECT_EQ(grid.first().date().dayOfWeek(), Qt::Monday);
    for (int i = 0; i < grid.size(); ++i) {
        const bool inMonth = i >= c.firstIndex && i < c.firstIndex + c.dayCount;
        EXPECT_EQ(grid.at(i).inMonth(), inMonth) << i;
        EXPECT_EQ(grid.at(i).date(), c.firstCell.addDays(i)) << i;
        if (inMonth) {
            EXPECT_EQ(grid.at(i).text(), QString::number(i - c.firstIndex + 1)) << i;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Months, MonthGridOfAMonth,
                         ::testing::Values(
                             // 1 March 2026 is a Sunday: the last column of the first week.
                             MonthCase{"StartingOnSunday", 2026, 3, QDate(2026, 2, 23), 6, 31},
                             // 1 February 2027 is a Monday: no day of January is shown before it.
                             MonthCase{"StartingOnMonday", 2027, 2, QDate(2027, 2, 1), 0, 28},
                             MonthCase{"FebruaryOfALeapYear", 2024, 2, QDate(2024, 1, 29), 3, 29},
                             MonthCase{"FebruaryOfACenturyThatIsNoLeapYear", 2100, 2, QDate(2100, 2, 1), 0, 28},
                             MonthCase{"FebruaryOfALeapCentury", 2000, 2, QDate(2000, 1, 31), 1, 29},
                             MonthCase{"DecemberRunsIntoTheNextYear", 2026, 12, QDate(2026, 11, 30), 1, 31}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(MonthGrid, MarksTodayAndThePickedDayWhereverTheyAreShown)
{
    const QList<MonthGridDay> grid = monthGrid(2026, 12, QDate(2026, 12, 17), QDate(2027, 1, 2));
    ASSERT_EQ(grid.size(), 42);
    for (const MonthGridDay &day : grid) {
        EXPECT_EQ(day.today(), day.date() == QDate(2026, 12, 17)) << day.date().toString().toStdString();
        EXPECT_EQ(day.picked(), day.date() == QDate(2027, 1, 2)) << day.date().toString().toStdString();
    }
    EXPECT_FALSE(grid.at(33).inMonth()); // 2 January
    EXPECT_TRUE(grid.at(33).picked());
}

TEST(MonthGrid, AMonthThatDoesNotExistHasNoGrid)
{
    EXPECT_TRUE(monthGrid(2026, 13, {}, {}).isEmpty());
    EXPECT_TRUE(monthGrid(2026, 0, {}, {}).isEmpty());
}

TEST(MonthGrid, WeeksAreHeadedMondayToSunday)
{
    EXPECT_EQ(monthGridWeekdayLabels(),
              QStringList({u"一"_qs, u"二"_qs, u"三"_qs, u"四"_qs, u"五"_qs, u"六"_qs, u"日"_qs}));
}

} // namespace
