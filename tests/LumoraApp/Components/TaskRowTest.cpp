/*
 * Builds task rows from QML properties and checks what they show: date, title, toggle symbol,
 * tags, project and quadrant dot. The colours are compared with the theme, apart from the
 * quadrant's. A last test clicks different places in one row to see which of its two signals is
 * sent. Helpers load the row and read its parts by object name, so each test starts with
 * showRow().
 */
#include "DesignSystem/Theme.h"
#include "support/ScreenTest.h"

#include <QFont>
#include <QQuickItem>
#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace lumora;
using namespace lumora::test;

namespace {

class TaskRowTest : public ScreenTest {
protected:
    // Takes QML source to paste into a row 360 wide. Returns the row itself, on which the signals
    // are watched, or null if loading fails.
    QQuickItem *showRow(const QByteArray &properties)
    {
        QQuickItem *root = loadSnippet("Item { LMTaskRow { objectName: \"row\"; width: 360; " + properties + " } }");
        return root ? item(u"row"_qs) : nullptr;
    }
    QColor colorOf(const QString &name) { return item(name)->property("color").value<QColor>(); }
    // True only for a visible item, so it also answers for parts that exist but are hidden.
    bool shown(const QString &name) { return !screen().findShown(name).isEmpty(); }
};

TEST_F(TaskRowTest, AnOverdueOpenTaskShowsItsDateInTheExpenseColour)
{
    ASSERT_TRUE(showRow(R"(title: "交电费"; dateLabel: "今天"; overdue: true)"));
    EXPECT_TRUE(shown(u"taskRowDate"_qs));
    EXPECT_EQ(item(u"taskRowDate"_qs)->property("text").toString(), u"今天"_qs);
    // Being overdue colours only the date; the toggle and title keep the look of an open task.
    EXPECT_EQ(colorOf(u"taskRowDate"_qs), Theme::shared().expense());
    EXPECT_EQ(item(u"taskRowToggle"_qs)->property("symbol").toString(), u"circle"_qs);
    EXPECT_EQ(colorOf(u"taskRowToggle"_qs), Theme::shared().textTertiary());
    EXPECT_EQ(colorOf(u"taskRowTitle"_qs), Theme::shared().text());
}

TEST_F(TaskRowTest, AnOpenTaskOnTimeShowsItsDateQuietly)
{
    ASSERT_TRUE(showRow(R"(title: "写周报"; dateLabel: "明天")"));
    EXPECT_EQ(colorOf(u"taskRowDate"_qs), Theme::shared().textTertiary());
}

TEST_F(TaskRowTest, AFinishedTaskIsStruckThroughWithoutDate)
{
    ASSERT_TRUE(showRow(R"(title: "买菜"; done: true; dateLabel: "今天"; overdue: true)"));
    // Being done wins over the rest: the row has a date and is marked overdue, yet shows neither.
    EXPECT_FALSE(shown(u"taskRowDate"_qs));
    EXPECT_EQ(item(u"taskRowToggle"_qs)->property("symbol").toString(), u"checkmark.circle.fill"_qs);
    EXPECT_EQ(colorOf(u"taskRowToggle"_qs), Theme::shared().income());
    EXPECT_TRUE(item(u"taskRowTitle"_qs)->property("font").value<QFont>().strikeOut());
    EXPECT_EQ(colorOf(u"taskRowTitle"_qs), Theme::shared().textTertiary());
}

TEST_F(TaskRowTest, OnlyTheFirstThreeTagsShow)
{
    ASSERT_TRUE(showRow(R"(title: "t"; tags: ["a", "b", "c", "d", "e"])"));
    QStringList texts;
    for (QQuickItem *chip : screen().findShown(u"taskRowTag"_qs))
        texts.append(chip->property("text").toString());
    // Five tags are given, and the three shown must be the first ones in their given order.
    EXPECT_EQ(texts, (QStringList{u"a"_qs, u"b"_qs, u"c"_qs}));
}

TEST_F(TaskRowTest, NoProjectNoQuadrantShowNothing)
{
    ASSERT_TRUE(showRow(R"(title: "t")"));
    // Parts with no value are hidden, not drawn empty.
    EXPECT_FALSE(shown(u"taskRowProject"_qs));
    EXPECT_FALSE(shown(u"taskRowQuadrant"_qs));
    EXPECT_FALSE(shown(u"taskRowDate"_qs));
}

TEST_F(TaskRowTest, TheQuadrantDotHasTheQuadrantsColour)
{
    ASSERT_TRUE(showRow(R"(title: "t"; quadrant: "Q1"; projectName: "工作")"));
    EXPECT_TRUE(shown(u"taskRowQuadrant"_qs));
    // Written out as a fixed value, so a change to this quadrant's colour has to be made here too.
    EXPECT_EQ(colorOf(u"taskRowQuadrant"_qs), QColor(u"#F26949"_qs));
    EXPECT_EQ(item(u"taskRowQuadrant"_qs)->width(), 7);
    EXPECT_TRUE(shown(u"taskRowProject"_qs));
}

TEST_F(TaskRowTest, MarkupInTheTitleIsShownAsIs)
{
    ASSERT_TRUE(showRow(R"(title: "<img src='x.png'><b>粗</b>")"));
    EXPECT_EQ(item(u"taskRowTitle"_qs)->property("text").toString(), u"<img src='x.png'><b>粗</b>"_qs);
    // The title must stay on one line, whatever characters it holds.
    EXPECT_EQ(item(u"taskRowTitle"_qs)->property("lineCount").toInt(), 1);
}

TEST_F(TaskRowTest, TheCircleTogglesAndTheRestOfTheRowOpens)
{
    // The fixed height of 60 gives the test a known row size to aim at when it clicks near the
    // lower right corner.
    QQuickItem *row = showRow(R"(title: "t"; height: 60)");
    ASSERT_TRUE(row);
    QSignalSpy toggles(row, SIGNAL(toggleRequested()));
    QSignalSpy taps(row, SIGNAL(tapped()));

    screen().click(item(u"taskRowToggle"_qs));
    EXPECT_EQ(toggles.size(), 1);
    // One click must not do both: a toggle that also opened the task would show up here.
    EXPECT_EQ(taps.size(), 0);

    screen().click(row, QPointF(row->width() - 5, row->height() - 5)); // the empty corner
    screen().click(item(u"taskRowTitle"_qs));
    EXPECT_EQ(toggles.size(), 1);
    // One tap from the empty corner and one from the title, with no further toggle from either.
    EXPECT_EQ(taps.size(), 2);
}

} // namespace
