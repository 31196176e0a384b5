/*
 * Drags and taps a row with two hidden actions and checks which action runs, where the actions
 * appear and that the row closes again. showRow() loads the row and starts recording its
 * actionTriggered signal, so it has to come before any other helper. After that a test swipes part
 * or all of the way, reads the recorded indexes and waits for the swipe position to settle. Two
 * tests look at what is drawn around an open row and on a closed one.
 */
#include "support/ScreenTest.h"
#include "support/TestApp.h"

#include <QQuickItem>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

using namespace lumora;
using namespace lumora::test;

namespace {

// A row of two actions, "删除" first, on a red page: it sits in its card, 16 from the page's edges.
class SwipeRowTest : public ScreenTest {
protected:
    // The flag decides whether a long swipe runs the first action or only reveals both.
    QQuickItem *showRow(bool fullSwipeRunsFirst)
    {
        const QByteArray qml = R"(Rectangle {
            color: "red"
            LMSwipeRow {
                objectName: "row"
                x: 16; y: 16; width: 300
                actions: [{ text: "删除", symbol: "trash", destructive: true },
                          { text: "编辑", symbol: "pencil", destructive: false }]
                fullSwipeRunsFirst: )" +
                               QByteArray(fullSwipeRunsFirst ? "true" : "false") +
                               R"(
                background: Rectangle { color: Theme.surface }
                contentItem: Text { text: "一行"; textFormat: Text.PlainText; color: Theme.text }
            }
        })";
        if (!loadSnippet(qml))
            return nullptr;
        QQuickItem *row = item(u"row"_qs);
        // A fresh spy for each row: a test that loads a second row starts again with no recorded
        // actions.
        m_triggered = std::make_unique<QSignalSpy>(row, SIGNAL(actionTriggered(int)));
        return row;
    }

    QObject *swipe() { return item(u"row"_qs)->property("swipe").value<QObject *>(); }
    // 0 is closed and -1 is open with the trailing actions revealed; values between them occur
    // while the row moves.
    qreal position() { return swipe()->property("position").toReal(); }

    // Drags from near the row's trailing edge towards its leading edge, the given part of its width.
    void drag(qreal part)
    {
        QQuickItem *row = item(u"row"_qs);
        // The drag starts 10 inside the trailing edge. A part of 0.8 on this 300 wide row is 240.
        swipeRow(row, row->width() - 10, part);
    }

    // A part swipe, and the row standing open.
    void open()
    {
        QQuickItem *row = item(u"row"_qs);
        swipeRowOpen(row, row->width() - 10);
    }

    // The indexes in the order they were reported, so comparing with a one-item list also proves
    // that nothing ran twice.
    QList<int> triggered()
    {
        QList<int> indexes;
        for (const QList<QVariant> &call : *m_triggered)
            indexes.append(call.first().toInt());
        return indexes;
    }

    // Null until showRow() has succeeded, and triggered() reads it without a check.
    std::unique_ptr<QSignalSpy> m_triggered;
};

struct RevealedTap {
    const char *action;
    // Position in the row's actions list, which is also the signal's argument.
    int index;
};

class SwipeRowTapTest : public SwipeRowTest, public ::testing::WithParamInterface<RevealedTap> {};

TEST_P(SwipeRowTapTest, ARevealedActionRunsOnATapAndTheRowCloses)
{
    ASSERT_TRUE(showRow(true));
    open();
    const QList<QQuickItem *> shown = screen().findShown(u"swipeAction."_qs + QString::fromUtf8(GetParam().action));
    ASSERT_EQ(shown.size(), 1);
    screen().click(shown.first());
    EXPECT_EQ(triggered(), QList<int>{GetParam().index});
    EXPECT_TRUE(waitUntil([&] { return position() == 0; }));
}

INSTANTIATE_TEST_SUITE_P(Actions, SwipeRowTapTest, ::testing::Values(RevealedTap{"删除", 0}, RevealedTap{"编辑", 1}),
                         [](const ::testing::TestParamInfo<RevealedTap> &info) {
                             // Named by index because GoogleTest accepts only ASCII letters,
                             // digits and underscores here, not the actions' Chinese texts.
                             return std::to_string(info.param.index);
                         });

TEST_F(SwipeRowTest, TheFirstActionIsAtTheTrailingEdge)
{
    ASSERT_TRUE(showRow(true));
    open();
    // value(0) gives null for an empty list, where first() would be invalid; the assertion below
    // then reports the missing action.
    QQuickItem *first = screen().findShown(u"swipeAction.删除"_qs).value(0);
    QQuickItem *second = screen().findShown(u"swipeAction.编辑"_qs).value(0);
    ASSERT_TRUE(first && second);
    QQuickItem *row = item(u"row"_qs);
    EXPECT_EQ(first->mapToItem(row, QPointF(first->width(), 0)).x(), row->width());
    EXPECT_LT(second->mapToScene(QPointF(0, 0)).x(), first->mapToScene(QPointF(0, 0)).x());
}

TEST_F(SwipeRowTest, AFullSwipeRunsTheFirstActionWhereAsked)
{
    ASSERT_TRUE(showRow(true));
    drag(0.8);
    EXPECT_EQ(triggered(), QList<int>{0});
    // The row closes over time, so the position is awaited, while the action is already expected
    // right after the drag.
    EXPECT_TRUE(waitUntil([&] { return position() == 0; }));

    ASSERT_TRUE(showRow(false));
    drag(0.8);
    // The new row has its own spy, so the action run by the first row does not count here.
    EXPECT_TRUE(triggered().isEmpty());
    EXPECT_TRUE(waitUntil([&] { return position() == -1; })) << "it only reveals the actions";
}

// What slides stays within the row's own bounds, not over the page around its card.
TEST_F(SwipeRowTest, AnOpenRowStaysInsideItsCard)
{
    ASSERT_TRUE(showRow(true));
    open();
    const QImage image = screen().grab();
    const qreal ratio = screen().window().devicePixelRatio();
    // The row starts at x 16, so these three columns lie on the page to its left and must still be
    // red while the row is open.
    for (const int x : {2, 8, 14}) {
        // The grabbed image is in device pixels: at a ratio of 2, x 8 is read at pixel 16.
        const QColor pixel = image.pixelColor(QPoint(x, 30) * ratio);
        EXPECT_EQ(pixel, QColor(Qt::red)) << "at x " << x;
    }
}

// A row drawn see-through (one being dragged to a new place) shows nothing of its closed actions.
TEST_F(SwipeRowTest, AClosedRowHidesItsActions)
{
    ASSERT_TRUE(showRow(true));
    open();
    // Tapping an action closes the row, so this checks actions that have been shown once and must
    // disappear again.
    screen().click(screen().findShown(u"swipeAction.编辑"_qs).first());
    ASSERT_TRUE(waitUntil([&] { return position() == 0; }));
    item(u"row"_qs)->setOpacity(0.5);
    screen().settle();
    EXPECT_TRUE(screen().findShown(u"swipeAction.删除"_qs).isEmpty());
    EXPECT_TRUE(screen().findShown(u"swipeAction.编辑"_qs).isEmpty());
}

} // namespace
