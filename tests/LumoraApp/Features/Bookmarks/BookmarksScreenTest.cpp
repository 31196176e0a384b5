/*
 * Drives the bookmarks tab through a real window: signs in, clicks, types, swipes and drags, then
 * checks the texts on show, the links opened and the requests the server received. SetUp leaves
 * each test on the tab with its rows loaded. Items are looked up by name, and a test waits
 * wherever the result depends on the server or an animation. Where it checks without waiting, the
 * change has to be immediate.
 */
#include "BookmarksTestSupport.h"
#include "LumoraApp/Shell/ShellScreenTest.h"
#include "bookmarks/BookmarkEndpoints.h"

#include <QQuickItem>
#include <QTest>

#include <gmock/gmock.h>

using namespace lumora;
using namespace lumora::test;
using ::testing::ElementsAre;

namespace {

// The "收藏" tab as the signed-in user sees it, on the stand-in's demo data.
class BookmarksScreen : public ShellScreenTest {
protected:
    // The data is seeded before the app starts, and the recording opener is in place before any
    // row can be tapped. The rows arrive asynchronously after the tab is clicked, so the last line
    // waits for them.
    void SetUp() override
    {
        ShellScreenTest::SetUp();
        app.server.seedDemo(QDateTime::currentDateTime());
        ASSERT_TRUE(launch());
        auto recorder = std::make_unique<RecordingUrlOpener>();
        // The raw pointer has to be taken before the move, which leaves the unique_ptr empty.
        opener = recorder.get();
        app.state().setUrlOpener(std::move(recorder));
        signIn();
        screen().click(item(u"tab.收藏"_qs));
        ASSERT_TRUE(waitUntil([&] { return !screen().findShown(u"bookmarkRow"_qs).isEmpty(); }));
    }

    void TearDown() override
    {
        // Waited for while the app is still up, since the base class's TearDown comes next.
        EXPECT_TRUE(waitForFavicons());
        ShellScreenTest::TearDown();
    }

    // Returns the title item inside the row, which is enough for a click. A missing title fails
    // the test but still returns null, so a caller that dereferences the result has to check it
    // first.
    QQuickItem *rowTitled(const QString &title)
    {
        QQuickItem *row = shown(u"bookmarkTitle"_qs, title);
        EXPECT_TRUE(row) << "no row " << qPrintable(title);
        return row;
    }

    void search(const QString &text)
    {
        // The click gives the field the focus; without it the typed keys would go elsewhere.
        screen().click(item(u"bookmarksSearchField"_qs));
        screen().typeText(text);
    }

    // Owned by the app state, so it is valid only while the state keeps this opener.
    RecordingUrlOpener *opener = nullptr;
};

TEST_F(BookmarksScreen, ShowsTheCountsAndTheSectionsInOrder)
{
    EXPECT_TRUE(screen().findShown(u"bookmarksSpinner"_qs).isEmpty());
    EXPECT_EQ(item(u"bookmarksHeader"_qs)->property("subtitle").toString(), u"共 9 条书签 · 4 个分类");
    // Only the top of the list is compared, so the result does not depend on how many rows fit in
    // the window.
    EXPECT_THAT(shownTexts(u"bookmarkHeaderTitle"_qs, Order::Reading).mid(0, 2), ElementsAre(u"工作", u"学习"));
    EXPECT_THAT(shownTexts(u"bookmarkHeaderCount"_qs, Order::Reading).mid(0, 2), ElementsAre(u"3", u"2"));
    EXPECT_THAT(shownTexts(u"bookmarkTitle"_qs, Order::Reading).mid(0, 3),
                ElementsAre(u"Qt 文档", u"CMake 手册", u"公司周报模板"));
    EXPECT_THAT(shownTexts(u"bookmarkHost"_qs, Order::Reading).mid(0, 2), ElementsAre(u"doc.qt.io", u"cmake.org"));
}

TEST_F(BookmarksScreen, TypingFiltersAtOnceIntoTheSearchResults)
{
    // The title "Qt 文档" has no such letters; the hit comes from the address doc.qt.io, in another
    // case.
    search(u"DOC"_qs);
    EXPECT_THAT(shownTexts(u"bookmarkHeaderTitle"_qs, Order::Reading), ElementsAre(u"搜索结果"));
    EXPECT_THAT(shownTexts(u"bookmarkHeaderCount"_qs, Order::Reading), ElementsAre(u"1 / 9"));
    EXPECT_THAT(shownTexts(u"bookmarkTitle"_qs, Order::Reading), ElementsAre(u"Qt 文档"));
    screen().click(item(u"bookmarksSearchClear"_qs));
    EXPECT_EQ(shownTexts(u"bookmarkHeaderTitle"_qs, Order::Reading).first(), u"工作");
}

TEST_F(BookmarksScreen, ATapOpensTheLinkInTheBrowser)
{
    screen().click(rowTitled(u"CMake 手册"_qs));
    EXPECT_THAT(opener->opened, ElementsAre(QUrl(u"https://cmake.org/cmake/help/latest/"_qs)));
}

TEST_F(BookmarksScreen, ASwipedDeleteAsksThenDeletesAndSaysSo)
{
    QQuickItem *title = rowTitled(u"CMake 手册"_qs);
    ASSERT_TRUE(title);
    // The swipe starts 10 pixels inside the title's right edge, to leave room for moving left.
    const QPoint start = title->mapToScene({title->width() - 10, title->height() / 2}).toPoint();
    QTest::mousePress(&screen().window(), Qt::LeftButton, Qt::NoModifier, start);
    // Twelve moves of 15 pixels add up to 180, the point where the button is released, so the
    // gesture ends without a jump. The 10 ms between moves make it a drag spread over time.
    for (int step = 1; step <= 12; ++step)
        QTest::mouseMove(&screen().window(), start - QPoint(step * 15, 0), 10);
    QTest::mouseRelease(&screen().window(), Qt::LeftButton, Qt::NoModifier, start - QPoint(180, 0));
    screen().settle();
    ASSERT_TRUE(waitUntil([&] { return !screen().findShown(u"swipeAction.删除"_qs).isEmpty(); }));
    QTest::qWait(300); // the swipe settles open
    QQuickItem *deleteAction = screen().findShown(u"swipeAction.删除"_qs).first();
    screen().click(deleteAction);
    ASSERT_TRUE(waitUntil([&] { return !screen().findShown(u"confirmDialogConfirm"_qs).isEmpty(); }));
    EXPECT_EQ(shownText(u"confirmDialogTitle"_qs), u"删除书签？");
    EXPECT_EQ(shownText(u"confirmDialogMessage"_qs), u"「CMake 手册」将被永久删除。");
    screen().click(screen().findShown(u"confirmDialogConfirm"_qs).first());
    // Covers the delete request and the reload behind it; the row of bookmark 2 is gone when the
    // third title has moved up to second place.
    ASSERT_TRUE(waitUntil([&] {
        return shownTexts(u"bookmarkTitle"_qs, Order::Reading).mid(0, 2) ==
               QStringList{u"Qt 文档"_qs, u"公司周报模板"_qs};
    }));
    EXPECT_EQ(shownText(u"noticeBannerText"_qs), u"已删除");
}

TEST_F(BookmarksScreen, TheHandleDragsARowToTheTopOfItsSection)
{
    const QList<QQuickItem *> handles = shownInReadingOrder(u"bookmarkDragHandle"_qs);
    ASSERT_GE(handles.size(), 3);
    const QPoint from = handles.at(2)->mapToScene({handles.at(2)->width() / 2, handles.at(2)->height() / 2}).toPoint();
    // Aims at the top edge of the first handle, not its middle, so that the drop lands in first
    // place.
    const QPoint to = handles.at(0)->mapToScene({handles.at(0)->width() / 2, 0}).toPoint();
    QTest::mousePress(&screen().window(), Qt::LeftButton, Qt::NoModifier, from);
    // Multiplying before dividing matters: step / 10 alone would be 0 for integers until the last
    // step. At step 10 the pointer is exactly at the target.
    for (int step = 1; step <= 10; ++step)
        QTest::mouseMove(&screen().window(), from + (to - from) * step / 10, 10);
    QTest::mouseRelease(&screen().window(), Qt::LeftButton, Qt::NoModifier, to);
    screen().settle();
    // Checked before waiting for the request, since the rows change places without the server's
    // answer.
    EXPECT_THAT(shownTexts(u"bookmarkTitle"_qs, Order::Reading).mid(0, 3),
                ElementsAre(u"公司周报模板", u"Qt 文档", u"CMake 手册"));
    ASSERT_TRUE(waitUntil([&] {
        const QList<devserver::RecordedRequest> all = app.server.requests();
        return std::any_of(all.cbegin(), all.cend(), [](const devserver::RecordedRequest &request) {
            return request.path == u"/api/bookmarks/bookmarks/reorder";
        });
    }));
    // The stand-in answers in turn: once a later request is answered, so is the reorder, and no
    // request is left waiting when the test ends.
    QCoro::waitFor(bookmarkCategories(app.state().api()));
}

TEST_F(BookmarksScreen, SwitchingSegmentsDropsTheSearchAndLoadsAgain)
{
    search(u"菜谱"_qs);
    EXPECT_THAT(shownTexts(u"bookmarkTitle"_qs, Order::Reading), ElementsAre(u"家庭菜谱"));
    // A baseline for the last check, which asks only for more requests than this, because the log
    // holds every request and not just those for bookmarks.
    const qsizetype loads = app.server.requests().size();
    screen().click(item(u"segment.文档 / 资料"_qs));
    EXPECT_TRUE(screen().findShown(u"bookmarkRow"_qs).isEmpty());
    screen().click(item(u"segment.书签"_qs));
    ASSERT_TRUE(waitUntil([&] { return !screen().findShown(u"bookmarkRow"_qs).isEmpty(); }));
    // Neither the old text nor its filter may survive the switch: the field is empty and the first
    // header is a category again.
    EXPECT_EQ(item(u"bookmarksSearchField"_qs)->property("text").toString(), QString());
    EXPECT_EQ(shownTexts(u"bookmarkHeaderTitle"_qs, Order::Reading).first(), u"工作");
    EXPECT_GT(app.server.requests().size(), loads);
}

} // namespace
