/*
 * Opens a sheet inside a test screen and checks its layout, its keyboard focus, the ways to close
 * it and the lifetime of its body. The fixture loads a page with one sheet, and the helpers reach
 * that sheet through the page's root item. Opening and closing are awaited by polling the sheet's
 * properties, so a test calls open() before it looks for anything inside. Tests that need another
 * sheet load their own page and point root at it first.
 */
#include "support/ScreenTest.h"
#include "support/TestApp.h"

#include <QQuickItem>
#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace lumora;
using namespace lumora::test;

namespace {

// A sheet whose body counts its makings and holds a field to type into.
const QByteArray sheetScreen = R"(
Item {
    id: page
    property int made: 0
    property alias sheet: sheet

    LMSheet {
        id: sheet
        objectName: "sheet"
        title: "编辑"
        leadingText: "取消"
        trailingText: "保存"
        content: Component {
            LMField {
                objectName: "field"
                Component.onCompleted: page.made += 1
            }
        }
    }
}
)";

class SheetTest : public ScreenTest {
protected:
    void SetUp() override
    {
        root = loadSnippet(sheetScreen);
        ASSERT_TRUE(root);
    }
    // Reads the alias from the current root each time, so the other helpers follow when a test
    // replaces the page.
    QObject *sheet() { return root->property("sheet").value<QObject *>(); }
    bool opened() { return sheet()->property("opened").toBool(); }
    // The sheet is a QML object, so its method is called by name. A failed assertion here leaves
    // only this helper, not the test that called it.
    void open()
    {
        QMetaObject::invokeMethod(sheet(), "open");
        ASSERT_TRUE(waitUntil([&] { return opened(); }));
    }
    // Does not close anything itself: it waits for an earlier key press or click to take effect,
    // and gives false if the sheet stays visible.
    bool closes()
    {
        return waitUntil([&] { return !sheet()->property("visible").toBool(); });
    }

    // Must belong to the page now loaded. A test that loads another snippet sets it again before
    // calling open().
    QQuickItem *root = nullptr;
};

TEST_F(SheetTest, ShowsItsTitleAndButtonsOverTheWholeWidth)
{
    open();
    EXPECT_EQ(item(u"sheetTitle"_qs)->property("text").toString(), u"编辑"_qs);
    EXPECT_EQ(item(u"sheetLeading"_qs)->property("text").toString(), u"取消"_qs);
    EXPECT_EQ(item(u"sheetTrailing"_qs)->property("text").toString(), u"保存"_qs);
    EXPECT_EQ(sheet()->property("width").toReal(), screen().window().width());
    EXPECT_GT(sheet()->property("height").toReal(), screen().window().height() * 0.9);
}

TEST_F(SheetTest, TabMarksEachHeaderButtonItReachesAndNoneBefore)
{
    open();
    QQuickItem *cancel = item(u"sheetLeading"_qs);
    QQuickItem *save = item(u"sheetTrailing"_qs);
    const auto marked = [](QQuickItem *button) {
        // A button without any ring counts as unmarked, so the positive checks below also prove
        // that the ring exists.
        QQuickItem *ring = button->findChild<QQuickItem *>(u"focusRing"_qs);
        return ring && ring->isVisible();
    };
    EXPECT_FALSE(marked(cancel));
    EXPECT_FALSE(marked(save));
    // The number of Tab presses needed is left open, but four is the limit, so a button that never
    // gets the focus fails the test instead of looping forever.
    for (int press = 0; press < 4 && !cancel->hasActiveFocus(); ++press)
        screen().pressKey(Qt::Key_Tab);
    ASSERT_TRUE(cancel->hasActiveFocus());
    EXPECT_TRUE(marked(cancel));
    EXPECT_FALSE(marked(save));
    for (int press = 0; press < 4 && !save->hasActiveFocus(); ++press)
        screen().pressKey(Qt::Key_Tab);
    ASSERT_TRUE(save->hasActiveFocus());
    EXPECT_TRUE(marked(save));
    EXPECT_FALSE(marked(cancel));
}

TEST_F(SheetTest, EscapeClosesIt)
{
    open();
    screen().pressKey(Qt::Key_Escape);
    EXPECT_TRUE(closes());
}

TEST_F(SheetTest, APressOnTheDimmedStripAboveClosesIt)
{
    open();
    // The click is 8 below the window's top edge, in the strip that the sheet leaves free.
    screen().click(screen().root(), QPointF(screen().window().width() / 2.0, 8));
    EXPECT_TRUE(closes());
}

TEST_F(SheetTest, TheLeadingButtonClosesItAndTheTrailingOneOnlyReports)
{
    open();
    QSignalSpy trailing(sheet(), SIGNAL(trailingClicked()));
    screen().click(item(u"sheetTrailing"_qs));
    EXPECT_EQ(trailing.size(), 1);
    // Saving is left to the caller: the sheet sends the signal and stays open until something else
    // closes it.
    EXPECT_TRUE(opened());
    screen().click(item(u"sheetLeading"_qs));
    EXPECT_TRUE(closes());
}

TEST_F(SheetTest, ACallersTrailingItemTakesThePlaceOfTheTextButton)
{
    root = loadSnippet(R"(
Item {
    property alias sheet: sheet
    LMSheet {
        id: sheet
        title: "项目"
        trailingText: "保存"
        trailing: LMSymbol { objectName: "menuButton"; symbol: "ellipsis.circle"; size: 22 }
    }
})");
    ASSERT_TRUE(root);
    open();
    // trailingText is still set in this snippet, so this proves that the item wins over the text.
    EXPECT_TRUE(screen().findShown(u"sheetTrailing"_qs).isEmpty());
    ASSERT_EQ(screen().findShown(u"menuButton"_qs).size(), 1);
    QQuickItem *title = item(u"sheetTitle"_qs);
    // The 22 by 22 rectangle matches the symbol's size in the snippet; scene coordinates make it
    // comparable with the title and the window.
    const QRectF menu = item(u"menuButton"_qs)->mapRectToScene(QRectF(0, 0, 22, 22));
    EXPECT_LT(title->mapToScene(QPointF(title->width(), 0)).x(), menu.left());
    EXPECT_GT(menu.right(), screen().window().width() - 20);
}

TEST_F(SheetTest, EachOpeningMakesItsContentAfresh)
{
    open();
    screen().click(item(u"field.input"_qs));
    screen().typeText(u"草稿"_qs);
    EXPECT_EQ(item(u"field.input"_qs)->property("text").toString(), u"草稿"_qs);
    screen().pressKey(Qt::Key_Escape);
    ASSERT_TRUE(closes());
    // The field is gone once the sheet has closed, not merely hidden, which is why the typed draft
    // cannot come back.
    EXPECT_TRUE(screen().findAll(u"field"_qs).isEmpty());

    open();
    EXPECT_EQ(item(u"field.input"_qs)->property("text").toString(), QString());
    // One making for each of the two openings. A body made along with the page or kept between
    // openings would give another count.
    EXPECT_EQ(root->property("made").toInt(), 2);
}

TEST_F(SheetTest, ALongBodyScrollsWithAVisibleBarAndStaysInACentredColumn)
{
    // Wider than the column's 600, so that centring can be seen: (1280 - 600) / 2 leaves 340 on
    // the left.
    screen().window().resize(1280, 800);
    ASSERT_TRUE(loadSnippet(R"(
Item {
    property alias sheet: sheet
    LMSheet {
        id: sheet
        title: "长表单"
        content: Component { Rectangle { objectName: "body"; implicitHeight: 3000; color: "red" } }
    }
})"));
    root = screen().root();
    open();
    QQuickItem *body = item(u"body"_qs);
    EXPECT_EQ(body->width(), 600);
    EXPECT_EQ(body->mapToScene({0, 0}).x(), (1280 - 600) / 2);
    EXPECT_TRUE(item(u"sheetScrollBar"_qs)->isVisible());
    // The body keeps its full implicit height and is scrolled, not squeezed into the 800 high
    // window.
    EXPECT_EQ(item(u"sheetScroller"_qs)->property("contentHeight").toReal(), 3000);
}

} // namespace
