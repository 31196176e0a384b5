#include "DesignSystem/Theme.h"
#include "Features/Tasks/TaskRowContent.h"
#include "support/ScreenTest.h"

#include "LumoraCore/util/Scopes.h"

#include <QFont>
#include <QQuickItem>
#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace lumora;
using namespace lumora::test;

namespace {

// 2026-12-17 09:05 in Shanghai.
const QDateTime now(QDate(2026, 12, 17), QTime(1, 5), Qt::UTC);
const QString oneMinuteAgo = u"2026-12-17T01:04:00.000Z"_qs;
const QString tomorrow = u"2026-12-18T01:00:00.000Z"_qs;

// Gives the task an id, so that it counts as synced; a test of the unsynced state has to clear it.
TodoTask task(const QString &title)
{
    TodoTask t;
    t.id = u"t1"_qs;
    t.title = title;
    return t;
}

class TaskRowTest : public ScreenTest {
protected:
    // The properties are pasted into the QML source as they are, so they must be valid bindings,
    // such as height: 60. Returns null when the snippet does not load, hence the ASSERT_TRUE
    // around the calls: the tests go on to use the row's parts.
    QQuickItem *showRow(const TodoTask &task, const QByteArray &properties = {})
    {
        if (!loadSnippet("import Lumora.Tasks\nItem { LMTaskRow { objectName: \"row\"; width: 360; " + properties +
                         " } }"))
            return nullptr;
        QQuickItem *row = item(u"row"_qs);
        showContent(task);
        return row;
    }
    void showContent(const TodoTask &task)
    {
        // The content is computed here, once, from the fixed now and the current zone. Settling
        // afterwards lets bindings and layout catch up before a test reads sizes or colours.
        item(u"row"_qs)->setProperty("content", QVariant::fromValue(TaskRowContent(task, now)));
        screen().settle();
    }
    QColor colorOf(const QString &name) { return item(name)->property("color").value<QColor>(); }
    // One line of 1.5 to 2 px in the tertiary colour through each line of the title, as long as the
    // line's text and across its middle.
    void expectStruckThrough(int lines)
    {
        QQuickItem *title = item(u"taskRowTitle"_qs);
        const QList<QQuickItem *> strikes = screen().findShown(u"strikeLine"_qs);
        // A failed ASSERT leaves this helper only, not the test that called it. Here it also keeps
        // the loop below from reaching past the end of the list.
        ASSERT_EQ(strikes.size(), lines);
        // Takes the lines as equally high; the count must be above zero, as it divides.
        const qreal lineHeight = title->property("contentHeight").toReal() / lines;
        for (int i = 0; i < lines; ++i) {
            QQuickItem *strike = strikes.at(i);
            EXPECT_GE(strike->height(), 1.5);
            EXPECT_LE(strike->height(), 2);
            EXPECT_EQ(strike->property("color").value<QColor>(), Theme::shared().textTertiary());
            EXPECT_GT(strike->width(), 0);
            EXPECT_LE(strike->width(), title->property("contentWidth").toReal());
            const qreal middle = strike->y() + strike->height() / 2 - i * lineHeight;
            EXPECT_GT(middle, lineHeight * 0.35);
            EXPECT_LT(middle, lineHeight * 0.7);
        }
    }

    DeviceZoneScope shanghai{"Asia/Shanghai"};
};

TEST_F(TaskRowTest, AnOverdueOpenTaskShowsItsDateInTheExpenseColour)
{
    TodoTask bill = task(u"交电费"_qs);
    bill.when = oneMinuteAgo;
    ASSERT_TRUE(showRow(bill));
    EXPECT_TRUE(shown(u"taskRowDate"_qs));
    EXPECT_EQ(item(u"taskRowDate"_qs)->property("text").toString(), u"今天"_qs);
    EXPECT_EQ(colorOf(u"taskRowDate"_qs), Theme::shared().expense());
    EXPECT_EQ(item(u"taskRowToggle"_qs)->property("symbol").toString(), u"circle"_qs);
    EXPECT_EQ(colorOf(u"taskRowToggle"_qs), Theme::shared().textTertiary());
    // Being late colours the date alone; title and circle look like those of any open task.
    EXPECT_EQ(colorOf(u"taskRowTitle"_qs), Theme::shared().text());
}

TEST_F(TaskRowTest, AnOpenTaskOnTimeShowsItsDateQuietly)
{
    TodoTask report = task(u"写周报"_qs);
    report.when = tomorrow;
    ASSERT_TRUE(showRow(report));
    EXPECT_EQ(item(u"taskRowDate"_qs)->property("text").toString(), u"明天"_qs);
    EXPECT_EQ(colorOf(u"taskRowDate"_qs), Theme::shared().textTertiary());
}

TEST_F(TaskRowTest, AFinishedTaskIsStruckThroughWithoutDate)
{
    TodoTask groceries = task(u"买菜"_qs);
    // The same planned time that makes an open task overdue, so the missing date comes from the
    // completion.
    groceries.when = oneMinuteAgo;
    groceries.completedAt = u"2026-12-17T01:04:30.000Z"_qs;
    ASSERT_TRUE(showRow(groceries));
    EXPECT_FALSE(shown(u"taskRowDate"_qs));
    EXPECT_EQ(item(u"taskRowToggle"_qs)->property("symbol").toString(), u"checkmark.circle.fill"_qs);
    EXPECT_EQ(colorOf(u"taskRowToggle"_qs), Theme::shared().income());
    expectStruckThrough(1);
    EXPECT_EQ(colorOf(u"taskRowTitle"_qs), Theme::shared().textTertiary());
}

TEST_F(TaskRowTest, ANewContentRedrawsTheRow)
{
    TodoTask bill = task(u"交电费"_qs);
    bill.when = oneMinuteAgo;
    ASSERT_TRUE(showRow(bill));
    bill.title = u"交水费"_qs;
    bill.completedAt = u"2026-12-17T01:04:30.000Z"_qs;
    showContent(bill);
    EXPECT_EQ(item(u"taskRowTitle"_qs)->property("text").toString(), u"交水费"_qs);
    expectStruckThrough(1);
    EXPECT_FALSE(shown(u"taskRowDate"_qs));
}

TEST_F(TaskRowTest, EachLineOfALongFinishedTitleIsStruckThroughAndAnOpenTaskIsNot)
{
    // Long enough to wrap at the row's width of 360. It is shown open first, so the strikes found
    // later can only come from the second content.
    TodoTask report = task(u"整理上半年的报销单据并交给财务，顺便核对每一笔差旅费用的发票是否齐全"_qs);
    ASSERT_TRUE(showRow(report));
    EXPECT_TRUE(screen().findShown(u"strikeLine"_qs).isEmpty());
    report.completedAt = u"2026-12-17T01:04:30.000Z"_qs;
    showContent(report);
    // Asserted before the strikes are measured, since a title that wrapped differently would make
    // the line height wrong.
    ASSERT_EQ(item(u"taskRowTitle"_qs)->property("lineCount").toInt(), 2);
    expectStruckThrough(2);
}

TEST_F(TaskRowTest, OnlyTheFirstThreeTagsShow)
{
    TodoTask tagged = task(u"t"_qs);
    tagged.tags = {u"a"_qs, u"b"_qs, u"c"_qs, u"d"_qs, u"e"_qs};
    ASSERT_TRUE(showRow(tagged));
    QStringList texts;
    for (QQuickItem *chip : screen().findShown(u"taskRowTag"_qs))
        texts.append(chip->property("text").toString());
    EXPECT_EQ(texts, (QStringList{u"a"_qs, u"b"_qs, u"c"_qs}));
}

TEST_F(TaskRowTest, NoProjectNoQuadrantShowNothing)
{
    TodoTask plain = task(u"t"_qs);
    plain.importance = u"high"_qs; // one axis alone gives no quadrant
    ASSERT_TRUE(showRow(plain));
    EXPECT_FALSE(shown(u"taskRowProject"_qs));
    EXPECT_FALSE(shown(u"taskRowQuadrant"_qs));
    EXPECT_FALSE(shown(u"taskRowDate"_qs));
    EXPECT_FALSE(shown(u"taskRowTag"_qs));
}

TEST_F(TaskRowTest, TheQuadrantDotHasTheQuadrantsColour)
{
    TodoTask urgent = task(u"t"_qs);
    urgent.setQuadrant(Quadrant::q1);
    // The project's name reaches the row as a property of its own; the task sets no project here.
    ASSERT_TRUE(showRow(urgent, R"(projectName: "工作")"));
    EXPECT_TRUE(shown(u"taskRowQuadrant"_qs));
    EXPECT_EQ(colorOf(u"taskRowQuadrant"_qs), QColor(u"#F26949"_qs));
    EXPECT_EQ(item(u"taskRowQuadrant"_qs)->width(), 7);
    EXPECT_TRUE(shown(u"taskRowProject"_qs));
}

TEST_F(TaskRowTest, MarkupInTheTitleIsShownAsIs)
{
    ASSERT_TRUE(showRow(task(u"<img src='x.png'><b>粗</b>"_qs)));
    EXPECT_EQ(item(u"taskRowTitle"_qs)->property("text").toString(), u"<img src='x.png'><b>粗</b>"_qs);
    EXPECT_EQ(item(u"taskRowTitle"_qs)->property("lineCount").toInt(), 1);
}

TEST_F(TaskRowTest, AnUnsyncedTaskSaysSoAndItsCircleTakesTapsWithoutAsking)
{
    TodoTask created = task(u"新任务"_qs);
    created.id.clear();
    created.when = tomorrow;
    // The extra height leaves room in the row around its parts for the clicks.
    QQuickItem *row = showRow(created, "height: 60");
    ASSERT_TRUE(row);
    EXPECT_TRUE(shown(u"taskRowUnsynced"_qs));
    EXPECT_EQ(item(u"taskRowUnsynced"_qs)->property("text").toString(), u"未同步"_qs);
    EXPECT_TRUE(shown(u"taskRowDate"_qs));
    EXPECT_LT(item(u"taskRowToggle"_qs)->opacity(), 1);
    // A spy counts from its creation on and is not reset, so the sizes below are running totals.
    QSignalSpy toggles(row, SIGNAL(toggleRequested()));
    QSignalSpy taps(row, SIGNAL(tapped()));

    // The circle of an unsynced task swallows the tap: no toggle is requested, and the tap does
    // not fall through to open the row either.
    screen().click(item(u"taskRowToggle"_qs));
    EXPECT_EQ(toggles.size(), 0);
    EXPECT_EQ(taps.size(), 0);
    screen().click(item(u"taskRowTitle"_qs));
    EXPECT_EQ(taps.size(), 1);

    // Once the server has numbered it, the row is like any other.
    created.id = u"t9"_qs;
    // The same row and spies go on, so the one toggle counted at the end belongs to the click
    // after the id arrived.
    showContent(created);
    EXPECT_FALSE(shown(u"taskRowUnsynced"_qs));
    EXPECT_EQ(item(u"taskRowToggle"_qs)->opacity(), 1);
    screen().click(item(u"taskRowToggle"_qs));
    EXPECT_EQ(toggles.size(), 1);
}

TEST_F(TaskRowTest, TheCircleTogglesAndTheRestOfTheRowOpens)
{
    QQuickItem *row = showRow(task(u"t"_qs), "height: 60");
    ASSERT_TRUE(row);
    QSignalSpy toggles(row, SIGNAL(toggleRequested()));
    QSignalSpy taps(row, SIGNAL(tapped()));

    screen().click(item(u"taskRowToggle"_qs));
    EXPECT_EQ(toggles.size(), 1);
    EXPECT_EQ(taps.size(), 0);

    // Five pixels in from the bottom right, away from title and circle, to show that empty space
    // opens the row too. With the click on the title that makes two taps, while the toggles stay
    // at one.
    screen().click(row, QPointF(row->width() - 5, row->height() - 5)); // the empty corner
    screen().click(item(u"taskRowTitle"_qs));
    EXPECT_EQ(toggles.size(), 1);
    EXPECT_EQ(taps.size(), 2);
}

} // namespace
