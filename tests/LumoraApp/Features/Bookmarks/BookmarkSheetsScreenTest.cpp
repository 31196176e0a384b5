/*
 * Works the bookmark tab's sheets, swipes and select mode through the real QML items of the
 * launched shell, signed in against a local server with demo data. Items are found by object name,
 * then clicked, typed into or swiped, and the outcome is read from the texts and positions on
 * screen. Since requests and animations take time, steps that depend on them wait for a visible
 * state before going on. Refusals are injected into the server just before the click that triggers
 * them. The expected counts and names rest on the demo data.
 */
#include "BookmarksTestSupport.h"
#include "LumoraApp/Shell/ShellScreenTest.h"

#include <QQuickItem>
#include <QTest>

#include <gmock/gmock.h>

#include <cmath>

using namespace lumora;
using namespace lumora::test;

namespace {

// The "收藏" tab's sheets and select mode as the signed-in user works them, on the stand-in's demo data
// ("工作" holds "Qt 文档", "CMake 手册" and "公司周报模板").
class BookmarkSheetsScreen : public ShellScreenTest {
protected:
    // The data is seeded before the launch so that the first load after signing in finds it.
    // Waiting for a bookmark row matters because the tests look up rows straight away.
    void SetUp() override
    {
        ShellScreenTest::SetUp();
        app.server.seedDemo(QDateTime::currentDateTime());
        ASSERT_TRUE(launch());
        signIn();
        screen().click(item(u"tab.收藏"_qs));
        ASSERT_TRUE(waitUntil([&] { return !screen().findShown(u"bookmarkRow"_qs).isEmpty(); }));
    }

    // Favicon work is waited for while the shell still exists, so this must come before the base
    // class tears it down.
    void TearDown() override
    {
        EXPECT_TRUE(waitForFavicons());
        ShellScreenTest::TearDown();
    }

    // Gives null while no such title is shown, so the same call serves to wait for a row to appear
    // and for it to vanish.
    QQuickItem *rowTitled(const QString &title) { return shown(u"bookmarkTitle"_qs, title); }
    // Drags the row most of the way to its leading edge, from a point clear of its drag handle.
    void swipeAcross(QQuickItem *target) { swipeRow(target, target->width() * 0.8, 0.7); }
    // Drags the row a third of the way from its trailing side, which leaves its actions standing open.
    void swipeOpen(QQuickItem *target) { swipeRowOpen(target, target->width() * 0.8); }
    // Clicks the header button of that name ("selectMode", "export", "add").
    void header(const QString &name) { screen().click(item(u"bookmarksHeader."_qs + name)); }
};

TEST_F(BookmarkSheetsScreen, AddingABookmarkClosesTheSheetAfterTheListHasIt)
{
    header(u"add"_qs);
    ASSERT_TRUE(waitShown(u"bookmarkEditTitle"_qs));
    EXPECT_EQ(shownText(u"sheetTitle"_qs), u"添加书签");
    // The field is addressed through its ".input" child, which takes the keys; the name without
    // the suffix tells whether the form is there.
    typeInto(u"bookmarkEditTitle.input"_qs, u"新的书签"_qs);
    typeInto(u"bookmarkEditUrl.input"_qs, u"https://new.example.com"_qs);
    clickInView(shown(u"sheetTrailing"_qs));
    // The form going away signals success, since a refused save keeps it open, as the next test
    // shows.
    ASSERT_TRUE(waitGone(u"bookmarkEditTitle"_qs));
    EXPECT_TRUE(waitUntil([&] { return rowTitled(u"新的书签"_qs) != nullptr; }));
}

TEST_F(BookmarkSheetsScreen, ALinkWithAnotherSchemeShowsInTheSheet)
{
    header(u"add"_qs);
    ASSERT_TRUE(waitShown(u"bookmarkEditTitle"_qs));
    typeInto(u"bookmarkEditTitle.input"_qs, u"文件"_qs);
    typeInto(u"bookmarkEditUrl.input"_qs, u"ftp://x"_qs);
    clickInView(shown(u"sheetTrailing"_qs));
    ASSERT_TRUE(waitShown(u"bookmarkEditError"_qs));
    EXPECT_EQ(shownText(u"bookmarkEditError"_qs), u"链接必须以 http(s):// 开头");
    EXPECT_TRUE(shown(u"bookmarkEditTitle"_qs)) << "the sheet stays";
}

TEST_F(BookmarkSheetsScreen, SelectModeShowsTheBarAndTapsSelectInsteadOfOpening)
{
    EXPECT_FALSE(shown(u"bookmarksBatchBar"_qs));
    header(u"selectMode"_qs);
    ASSERT_TRUE(waitShown(u"bookmarksBatchBar"_qs));
    EXPECT_EQ(shownText(u"batchBarCount"_qs), u"已选 0 项");
    // The tap changes the count at once, without a request, so no wait is needed before reading
    // the bar.
    screen().click(rowTitled(u"CMake 手册"_qs));
    EXPECT_EQ(shownText(u"batchBarCount"_qs), u"已选 1 项");
    // Leaving select mode has to remove both the bar and the rows' selection marks. The selection
    // made before must not come back on the next turn, hence the final check for 0.
    header(u"selectMode"_qs);
    EXPECT_TRUE(waitGone(u"bookmarksBatchBar"_qs));
    EXPECT_FALSE(shown(u"bookmarkSelection"_qs));
    header(u"selectMode"_qs);
    EXPECT_EQ(shownText(u"batchBarCount"_qs), u"已选 0 项") << "turning it on again starts empty";
}

TEST_F(BookmarkSheetsScreen, BatchDeleteAsksWithTheCountThenDeletes)
{
    header(u"selectMode"_qs);
    screen().click(rowTitled(u"Qt 文档"_qs));
    screen().click(rowTitled(u"CMake 手册"_qs));
    screen().click(shown(u"batchBar.delete"_qs));
    ASSERT_TRUE(waitShown(u"confirmDialogConfirm"_qs));
    EXPECT_EQ(shownText(u"confirmDialogTitle"_qs), u"批量删除？");
    EXPECT_EQ(shownText(u"confirmDialogMessage"_qs), u"选中的 2 个书签将被永久删除。");
    screen().click(shown(u"confirmDialogConfirm"_qs));
    // The notice appears once the server has answered. The rows are waited for separately, because
    // the list may be redrawn a little later.
    ASSERT_TRUE(waitUntil([&] { return shownText(u"noticeBannerText"_qs) == u"已删除 2 项"_qs; }));
    EXPECT_TRUE(waitUntil([&] { return !rowTitled(u"Qt 文档"_qs) && !rowTitled(u"CMake 手册"_qs); }));
    // The bar still being there with 0 shows that a delete empties the selection but does not
    // leave select mode.
    EXPECT_EQ(shownText(u"batchBarCount"_qs), u"已选 0 项");
}

TEST_F(BookmarkSheetsScreen, BatchMoveClosesWithTheSelectionEmptied)
{
    header(u"selectMode"_qs);
    screen().click(rowTitled(u"Qt 文档"_qs));
    screen().click(shown(u"batchBar.move"_qs));
    ASSERT_TRUE(waitShown(u"batchMoveChoice"_qs));
    const QList<QQuickItem *> choices = screen().findShown(u"batchMoveChoice"_qs);
    // Guards the access to index 2 below. The first choice is "未分类", so the categories begin at
    // index 1.
    ASSERT_GE(choices.size(), 3);
    EXPECT_EQ(choices.first()->property("text").toString(), u"未分类");
    clickInView(choices.at(2)); // "学习"
    clickInView(shown(u"sheetTrailing"_qs));
    ASSERT_TRUE(waitGone(u"batchMoveChoice"_qs));
    EXPECT_EQ(shownText(u"batchBarCount"_qs), u"已选 0 项");
}

TEST_F(BookmarkSheetsScreen, BatchMoveRefusedKeepsTheSheetWithTheError)
{
    header(u"selectMode"_qs);
    screen().click(rowTitled(u"Qt 文档"_qs));
    screen().click(shown(u"batchBar.move"_qs));
    ASSERT_TRUE(waitShown(u"batchMoveChoice"_qs));
    // Set once the sheet is open and limited to one request on this path. No choice is clicked, so
    // the move is sent with whatever the sheet had preselected.
    app.server.failNext(1, 500, R"({"error":"数据库忙"})", u"/api/bookmarks/bookmarks/batch-category"_qs);
    clickInView(shown(u"sheetTrailing"_qs));
    ASSERT_TRUE(waitShown(u"batchMoveError"_qs));
    EXPECT_EQ(shownText(u"batchMoveError"_qs), u"/api/bookmarks/bookmarks/batch-category 请求失败：500 数据库忙");
    // The selection survives the refusal, so the move can be tried again without picking the rows
    // anew.
    EXPECT_EQ(shownText(u"batchBarCount"_qs), u"已选 1 项");
}

TEST_F(BookmarkSheetsScreen, TheCategoryManagerAddsAndShowsARefusal)
{
    screen().click(shown(u"bookmarkHeaderMenu"_qs));
    ASSERT_TRUE(waitShown(u"bookmarkHeaderMenu.categories"_qs));
    screen().click(shown(u"bookmarkHeaderMenu.categories"_qs));
    // The demo data has four categories, and waiting for that number also means that the sheet has
    // loaded. The successful add below makes it five.
    ASSERT_TRUE(waitUntil([&] { return screen().findShown(u"categoryRow"_qs).size() == 4; }));
    // With no name typed yet there is nothing to add, so the button starts disabled.
    EXPECT_FALSE(shown(u"categoryAdd"_qs)->isEnabled());

    // The blanks around the name are trimmed before it is sent, so the notice reads "已新建「工具箱」".
    typeInto(u"categoryNewName"_qs, u"  工具箱 "_qs);
    screen().click(shown(u"categoryAdd"_qs));
    ASSERT_TRUE(waitUntil([&] { return shownText(u"categoryNotice"_qs) == u"已新建「工具箱」"_qs; }));
    EXPECT_TRUE(waitUntil([&] { return screen().findShown(u"categoryRow"_qs).size() == 5; }));

    app.server.failNext(1, 400, R"({"error":"分类“工作”已存在"})", u"/api/bookmarks/categories"_qs);
    typeInto(u"categoryNewName"_qs, u"工作"_qs);
    screen().click(shown(u"categoryAdd"_qs));
    EXPECT_TRUE(waitUntil([&] {
        return shownText(u"categoryNotice"_qs) == u"/api/bookmarks/categories 请求失败：400 分类“工作”已存在"_qs;
    }));
    EXPECT_EQ(shown(u"categoryNewName"_qs)->property("text").toString(), u"工作") << "the typed name stays";
}

// A swipe across a bookmark or a category runs its first action, "删除", which only asks.
TEST_F(BookmarkSheetsScreen, AFullSwipeOnABookmarkOrACategoryAsksToDelete)
{
    swipeAcross(shown(u"bookmarkSwipe"_qs));
    ASSERT_TRUE(waitShown(u"confirmDialogCancel"_qs));
    EXPECT_EQ(shownText(u"confirmDialogTitle"_qs), u"删除书签？");
    screen().click(shown(u"confirmDialogCancel"_qs));
    ASSERT_TRUE(waitGone(u"confirmDialogCancel"_qs));

    screen().click(shown(u"bookmarkHeaderMenu"_qs));
    ASSERT_TRUE(waitShown(u"bookmarkHeaderMenu.categories"_qs));
    screen().click(shown(u"bookmarkHeaderMenu.categories"_qs));
    ASSERT_TRUE(waitUntil([&] { return screen().findShown(u"categoryRow"_qs).size() == 4; }));
    QQuickItem *category = screen().findShown(u"categoryRow"_qs).first();
    // The rows exist while the sheet is still sliding up. The swipe works with scene positions, so
    // it must wait until the row's bottom edge lies inside the window, or the drag would start
    // outside it.
    ASSERT_TRUE(waitUntil([&] {
        return category->mapToScene({0, category->height()}).y() <= screen().window().height();
    }));
    swipeAcross(category);
    ASSERT_TRUE(waitShown(u"confirmDialogCancel"_qs));
    EXPECT_EQ(shownText(u"confirmDialogTitle"_qs), u"删除分类？");
    screen().click(shown(u"confirmDialogCancel"_qs));
    ASSERT_TRUE(waitGone(u"confirmDialogCancel"_qs));
    // Both dialogs were cancelled, so the whole record of requests must be free of a DELETE.
    for (const devserver::RecordedRequest &request : app.server.requests())
        EXPECT_NE(request.method, "DELETE") << request.path.toStdString();
}

TEST_F(BookmarkSheetsScreen, ACategorysSwipeShowsDeleteAtTheTrailingEdgeAndRenameInsideIt)
{
    screen().click(shown(u"bookmarkHeaderMenu"_qs));
    ASSERT_TRUE(waitShown(u"bookmarkHeaderMenu.categories"_qs));
    screen().click(shown(u"bookmarkHeaderMenu.categories"_qs));
    ASSERT_TRUE(waitUntil([&] { return screen().findShown(u"categoryRow"_qs).size() == 4; }));
    QQuickItem *category = screen().findShown(u"categoryRow"_qs).first();
    ASSERT_TRUE(waitUntil([&] {
        return category->mapToScene({0, category->height()}).y() <= screen().window().height();
    }));
    swipeOpen(category);
    QQuickItem *remove = shown(u"swipeAction.删除"_qs);
    QQuickItem *rename = shown(u"swipeAction.重命名"_qs);
    // Both actions must be present before their positions are read, since a null item would crash
    // the mapping.
    ASSERT_TRUE(remove && rename);
    // Edges are compared in scene coordinates because the items have different parents. If the row
    // ended at 400 and "删除" were 80 wide, its right edge would be at 400 and its left at 320,
    // where "重命名" must end. Half a pixel is allowed for rounding.
    const qreal rowEnd = category->mapToScene({category->width(), 0}).x();
    EXPECT_NEAR(remove->mapToScene({remove->width(), 0}).x(), rowEnd, 0.5) << "删除 at the edge";
    EXPECT_NEAR(rename->mapToScene({rename->width(), 0}).x(), remove->mapToScene({0, 0}).x(), 0.5)
        << "重命名 just inside it";
}

TEST_F(BookmarkSheetsScreen, TheExportSheetRisesToHalfTheWindowWithTheShareSymbol)
{
    header(u"export"_qs);
    ASSERT_TRUE(waitShown(u"bookmarksExport.json"_qs));
    screen().click(shown(u"bookmarksExport.json"_qs));
    ASSERT_TRUE(waitShown(u"exportDoneTitle"_qs));
    // The grabber sits 6 below the sheet's top edge, so in a window 800 high it comes to rest at
    // 400 + 6 = 406. The check is repeated until the rising sheet gets there, to within one pixel.
    const qreal half = screen().window().height() / 2.0;
    ASSERT_TRUE(waitUntil([&] {
        QQuickItem *grabber = shown(u"sheetGrabber"_qs);
        return grabber && std::abs(grabber->mapToScene({0, 0}).y() - (half + 6)) < 1;
    }));
    QQuickItem *share = shown(u"exportSaveAs"_qs);
    ASSERT_TRUE(share);
    // The lower edge of the button must be inside the window, so half the height is enough to show
    // it whole.
    EXPECT_LE(share->mapToScene({0, share->height()}).y(), screen().window().height());
    const QList<QQuickItem *> symbols = share->findChildren<QQuickItem *>(u"primaryButtonSymbol"_qs);
    ASSERT_EQ(symbols.size(), 1);
    EXPECT_TRUE(symbols.first()->isVisible());
    EXPECT_EQ(symbols.first()->property("symbol").toString(), u"square.and.arrow.up");
}

TEST_F(BookmarkSheetsScreen, ExportOpensItsSheetAndTheSaveDialogProposesTheName)
{
    header(u"export"_qs);
    ASSERT_TRUE(waitShown(u"bookmarksExport.html"_qs));
    screen().click(shown(u"bookmarksExport.html"_qs));
    ASSERT_TRUE(waitShown(u"exportDoneTitle"_qs));
    EXPECT_EQ(shownText(u"exportFileName"_qs), u"bookmarks.html");
    clickInView(shown(u"exportSaveAs"_qs));
    // The dialog is fetched as an item that exists even while closed, so its sheetOpen property
    // can be watched through opening and closing.
    QObject *dialog = item(u"exportSaveDialog"_qs);
    ASSERT_TRUE(waitUntil([&] { return dialog->property("sheetOpen").toBool(); }));
    EXPECT_EQ(item(u"fileDialogName.input"_qs)->property("text").toString(), u"bookmarks.html");
    // Closes the dialog without saving, so the test leaves no file behind.
    screen().pressKey(Qt::Key_Escape);
    EXPECT_TRUE(waitUntil([&] { return !dialog->property("sheetOpen").toBool(); }));
}

} // namespace
