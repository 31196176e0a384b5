/*
 * Works the bookmarks tab through its real screens: the import sheet, the notes on local files,
 * and one run through the whole tab. The fixture seeds a test server, launches the app, swaps in
 * recorders for clipboard and links, signs in and opens the tab. Tests then click and type as a
 * user would, wait for the screen to catch up, and often ask the server through the API whether
 * the change arrived. Since screen updates are asynchronous, nearly every step waits for a visible
 * result before the next one begins.
 */
#include "BookmarksTestSupport.h"
#include "LumoraApp/Shell/ShellScreenTest.h"
#include "bookmarks/BookmarkEndpoints.h"
#include "support/AwaitTask.h"
#include "support/RecordingClipboard.h"

#include <QQuickItem>
#include <QTest>

#include <gtest/gtest.h>

using namespace lumora;
using namespace lumora::test;
using lumora::testing::awaitTask;

namespace {

// Three links in one folder, of which two count as bookmarks: the javascript: entry is dropped.
// The titles hold HTML entities, so they show whether decoding happens once and whether the
// decoded <b> is then treated as text and not as markup.
const QString pastedExport =
    u"<!DOCTYPE NETSCAPE-Bookmark-file-1>\n<TITLE>Bookmarks</TITLE>\n<H1>Bookmarks</H1>\n"
    "<DL><p>\n    <DT><H3 PERSONAL_TOOLBAR_FOLDER=\"true\">浏览器收藏</H3>\n    <DL><p>\n"
    "        <DT><A HREF=\"https://news.example.com/\" ADD_DATE=\"1\">新闻 &amp; 资讯</A>\n"
    "        <DT><A HREF=\"javascript:void(0)\">小书签</A>\n"
    "        <DT><A HREF=\"https://maps.example.com/\">&lt;b&gt;地图</A>\n    </DL><p>\n</DL><p>\n"_qs;

// The "收藏" tab's import sheet and "文档 / 资料" segment as the signed-in user works them, on the
// stand-in's demo data (three notes on local files among them); copies go to a recorder.
class BookmarkImportScreen : public ShellScreenTest {
protected:
    // The order matters. The demo data must be on the server before the app loads it, and the
    // recorders go into the app state that launch() has made ready, before any click could reach
    // the clipboard or open a link.
    void SetUp() override
    {
        ShellScreenTest::SetUp();
        app.server.seedDemo(QDateTime::currentDateTime());
        ASSERT_TRUE(launch());
        auto recorder = std::make_unique<RecordingClipboard>();
        // The app state takes ownership in the move below; the raw pointer is kept only to read
        // what was recorded and is valid as long as the state holds the recorder.
        clipboard = recorder.get();
        app.state().setClipboard(std::move(recorder));
        auto links = std::make_unique<RecordingUrlOpener>();
        opener = links.get();
        app.state().setUrlOpener(std::move(links));
        signIn();
        screen().click(item(u"tab.收藏"_qs));
        // Rows appear once the bookmarks have loaded, so no test starts on an empty tab.
        ASSERT_TRUE(waitUntil([&] { return !screen().findShown(u"bookmarkRow"_qs).isEmpty(); }));
    }

    void TearDown() override
    {
        // The favicon wait runs before the base class tears down, while the app and server are
        // still there, and a timeout fails the test.
        EXPECT_TRUE(waitForFavicons());
        ShellScreenTest::TearDown();
    }

    bool waitText(const QString &objectName, const QString &text)
    {
        // The item is looked up afresh on each poll, because it may not exist yet or may be
        // replaced while the screen updates.
        return waitUntil([&] { return shown(objectName) && shown(objectName)->property("text").toString() == text; });
    }
    QQuickItem *rowTitled(const QString &title) { return shown(u"bookmarkTitle"_qs, title); }
    // What a paste puts into the import sheet's editor.
    void paste(const QString &text)
    {
        // A failed ASSERT in a helper leaves only the helper; the calling test goes on, with the
        // failure recorded.
        ASSERT_TRUE(waitShown(u"bookmarkImportText"_qs));
        shown(u"bookmarkImportText"_qs)->setProperty("text", text);
    }
    void openImport()
    {
        screen().click(item(u"bookmarksHeader.import"_qs));
        ASSERT_TRUE(waitShown(u"bookmarkImportHint"_qs));
    }
    void openNotes()
    {
        screen().click(item(u"segment.文档 / 资料"_qs));
        // The header click only starts the switch. Waiting for exactly one row with id 1 shows
        // that the notes have loaded and that the row is not doubled.
        ASSERT_TRUE(waitUntil([&] { return screen().findShown(u"localFileRow.1"_qs).size() == 1; }));
    }
    // Asks the server through the app's API client, so the answer does not depend on what the
    // screen shows.
    QList<Bookmark> serverBookmarks() { return awaitTask(bookmarks(app.state().api())); }
    // Returns the first bookmark with exactly this title, or nothing. Tests that look up their own
    // entries therefore use distinct titles.
    std::optional<Bookmark> serverBookmark(const QString &title)
    {
        for (const Bookmark &bookmark : serverBookmarks()) {
            if (bookmark.title == title)
                return bookmark;
        }
        return std::nullopt;
    }
    qint64 categoryId(const QString &name)
    {
        for (const BookmarkCategory &category : awaitTask(bookmarkCategories(app.state().api()))) {
            if (category.name == name)
                return category.id;
        }
        // No category matched. An expected id of -1 makes the comparison in the caller fail
        // instead of passing by accident.
        return -1;
    }

    RecordingClipboard *clipboard = nullptr;
    RecordingUrlOpener *opener = nullptr;
};

TEST_F(BookmarkImportScreen, APastedExportPreviewsThenImportsAndTheSheetStays)
{
    openImport();
    EXPECT_EQ(shownText(u"sheetTitle"_qs), u"导入书签");
    // Import stays disabled until the pasted text has been parsed into entries, which is why the
    // tests wait for the button before clicking it.
    EXPECT_FALSE(shown(u"sheetTrailing"_qs)->isEnabled()) << "nothing to import yet";
    paste(pastedExport);
    ASSERT_TRUE(waitText(u"bookmarkImportCount"_qs, u"解析到 2 条"_qs));
    EXPECT_FALSE(shown(u"bookmarkImportHint"_qs));
    ASSERT_TRUE(waitUntil([&] { return shown(u"sheetTrailing"_qs)->isEnabled(); }));
    // Reading order makes the comparison independent of the order in which the items were created.
    const QStringList shownRows = shownTexts(u"bookmarkImportRowTitle"_qs, Order::Reading);
    EXPECT_EQ(shownRows, (QStringList{u"新闻 & 资讯"_qs, u"<b>地图"_qs})) << "titles show as plain text";

    clickInView(shown(u"sheetTrailing"_qs));
    ASSERT_TRUE(waitText(u"bookmarkImportResult"_qs, u"✅ 导入 2 条，跳过 0 条，新建分类 1 个"_qs));
    EXPECT_TRUE(shown(u"bookmarkImportText"_qs)) << "the sheet stays open";
    const std::optional<Bookmark> news = serverBookmark(u"新闻 & 资讯"_qs);
    ASSERT_TRUE(news);
    // The folder heading of the pasted file became a category, and the bookmark was filed under
    // it.
    EXPECT_EQ(news->categoryId, categoryId(u"浏览器收藏"_qs));

    // Closing the sheet must reveal the new category in the list behind it, without a manual
    // reload.
    clickInView(shown(u"sheetLeading"_qs));
    ASSERT_TRUE(waitGone(u"bookmarkImportText"_qs));
    EXPECT_TRUE(
        waitUntil([&] { return shownTexts(u"bookmarkHeaderTitle"_qs, Order::Reading).contains(u"浏览器收藏"_qs); }));
}

TEST_F(BookmarkImportScreen, TheResultBelowAFullPreviewIsScrolledIntoView)
{
    openImport();
    // Eight entries, one of them a link the demo data holds already, in four new categories.
    QString json = u"[{\"category\": \"甲\", \"title\": \"重复\", \"url\": \"https://doc.qt.io/qt-6/\"}"_qs;
    const QStringList categories{u"甲"_qs, u"乙"_qs, u"丙"_qs, u"丁"_qs};
    // i runs from 1 to 7 and i % 4 picks 乙, 丙, 丁, 甲, 乙, 丙, 丁. With the first entry in 甲, each
    // category gets two of the eight entries, and 甲 is still created although its first entry is
    // skipped as a duplicate.
    for (int i = 1; i < 8; ++i)
        json += u", {\"category\": \"%1\", \"title\": \"条目 %2\", \"url\": \"https://%2.example.com/\"}"_qs.arg(
            categories.at(i % 4), QString::number(i));
    paste(json + u"]");
    ASSERT_TRUE(waitText(u"bookmarkImportCount"_qs, u"解析到 8 条"_qs));
    ASSERT_TRUE(waitUntil([&] { return shown(u"sheetTrailing"_qs)->isEnabled(); }));
    QQuickItem *scroller = nullptr;
    // Keeps the last match when several scrollers are shown.
    for (QQuickItem *candidate : screen().findShown(u"sheetScroller"_qs))
        scroller = candidate;
    ASSERT_TRUE(scroller);

    clickInView(shown(u"sheetTrailing"_qs));
    ASSERT_TRUE(waitText(u"bookmarkImportResult"_qs, u"✅ 导入 7 条，跳过 1 条，新建分类 4 个"_qs));
    QQuickItem *result = shown(u"bookmarkImportResult"_qs);
    // Maps the result line into the scroller's coordinates. It is a lambda because the position
    // changes while the sheet scrolls, so each use has to measure again.
    const auto place = [&] { return result->mapRectToItem(scroller, QRectF(0, 0, result->width(), result->height())); };
    screen().settle();
    // Adding contentY undoes the scrolling and gives the line's place in the full content. If that
    // fitted the viewport anyway, the check below would pass without any scrolling.
    ASSERT_GT(place().bottom() + scroller->property("contentY").toReal(), scroller->height())
        << "the result lies below the fold of the unscrolled sheet";
    EXPECT_TRUE(waitUntil([&] { return place().top() >= 0 && place().bottom() <= scroller->height(); }))
        << "the result line is in view";
}

TEST_F(BookmarkImportScreen, ARefusedImportShowsTheErrorUnderTheSheet)
{
    openImport();
    paste(u"[{\"title\": \"甲\", \"url\": \"https://a.example/\"}]"_qs);
    ASSERT_TRUE(waitText(u"bookmarkImportCount"_qs, u"解析到 1 条"_qs));
    // Only the next request to the import path fails, so parsing the text and filling the preview
    // are unaffected. The message expected below joins the path, the status code and the server's
    // own error text.
    app.server.failNext(1, 500, R"({"error":"导入太多"})", u"/api/bookmarks/import"_qs);
    clickInView(shown(u"sheetTrailing"_qs));
    ASSERT_TRUE(waitText(u"bookmarkImportError"_qs, u"/api/bookmarks/import 请求失败：500 导入太多"_qs));
    EXPECT_FALSE(shown(u"bookmarkImportResult"_qs));
    // The button must return to its normal label, which shows that the sheet has left its busy
    // state.
    EXPECT_EQ(shownText(u"sheetTrailing"_qs), u"导入");
}

TEST_F(BookmarkImportScreen, NotesFilterByChipCopyAndDelete)
{
    openNotes();
    EXPECT_EQ(item(u"localFilesHeader"_qs)->property("subtitle").toString(), u"共 3 条 · 记录文件位置备注");
    screen().click(shown(u"localFilesChip.工作"_qs));
    // Note 2 has another category than 工作, so its disappearance proves that the filter took
    // effect; only then does checking note 1 mean anything.
    ASSERT_TRUE(waitGone(u"localFileRow.2"_qs));
    EXPECT_TRUE(shown(u"localFileRow.1"_qs));
    screen().click(shown(u"localFilesChip.全部分类"_qs));
    ASSERT_TRUE(waitShown(u"localFileRow.2"_qs));

    screen().click(shown(u"localFileCopy.1"_qs));
    // Comparing the whole list also proves that the path was copied exactly once.
    EXPECT_EQ(clipboard->copies, QStringList{u"D:/工作/季度汇报/2026Q4.pptx"_qs});
    EXPECT_TRUE(waitText(u"noticeBannerText"_qs, u"已复制路径"_qs));

    screen().click(shown(u"localFileDelete.3"_qs));
    ASSERT_TRUE(waitShown(u"confirmDialogConfirm"_qs));
    EXPECT_EQ(shownText(u"confirmDialogTitle"_qs), u"删除这条引用？");
    EXPECT_EQ(shownText(u"confirmDialogMessage"_qs), u"「春节照片（NAS）」将被永久删除。");
    screen().click(shown(u"confirmDialogConfirm"_qs));
    ASSERT_TRUE(waitGone(u"localFileRow.3"_qs));
    EXPECT_TRUE(waitText(u"noticeBannerText"_qs, u"已删除"_qs));
    // The demo data has three notes, so two must be left on the server, not merely on the screen.
    EXPECT_EQ(awaitTask(localFiles(app.state().api())).size(), 2);
}

TEST_F(BookmarkImportScreen, ASearchWithoutMatchesSaysSo)
{
    openNotes();
    typeInto(u"localFilesSearchField"_qs, u"没有这个"_qs);
    // The message for no matches is awaited first, so the absence of the row is checked after the
    // filter has run.
    ASSERT_TRUE(waitShown(u"localFilesNoMatch"_qs));
    EXPECT_FALSE(shown(u"localFileRow.1"_qs));
    screen().click(shown(u"localFilesSearchClear"_qs));
    EXPECT_TRUE(waitShown(u"localFileRow.1"_qs));
}

TEST_F(BookmarkImportScreen, TheNoteSheetRefusesABlankAliasThenSaves)
{
    openNotes();
    screen().click(item(u"localFilesHeader.add"_qs));
    ASSERT_TRUE(waitShown(u"localFileEditPath"_qs));
    EXPECT_EQ(shownText(u"sheetTitle"_qs), u"新增引用");
    typeInto(u"localFileEditPath.input"_qs, u"/home/me/合同.pdf"_qs);
    // Only the path is filled in. The save must be refused with the sheet still open, so that the
    // alias can be added and the save repeated.
    clickInView(shown(u"sheetTrailing"_qs));
    ASSERT_TRUE(waitText(u"localFileEditError"_qs, u"路径和别名必填"_qs));
    typeInto(u"localFileEditAlias.input"_qs, u"租房合同"_qs);
    // The suggestion fills in the category without typing, which the saved note confirms below.
    clickInView(shown(u"localFileSuggestion.家庭"_qs));
    clickInView(shown(u"sheetTrailing"_qs));
    ASSERT_TRUE(waitGone(u"localFileEditPath"_qs));
    ASSERT_TRUE(waitShown(u"localFileRow.4"_qs));
    const QList<LocalFile> notes = awaitTask(localFiles(app.state().api()));
    // The demo notes take ids 1 to 3, so the first one added gets 4.
    const auto added = std::find_if(notes.cbegin(), notes.cend(), [](const LocalFile &f) { return f.id == 4; });
    ASSERT_NE(added, notes.cend());
    EXPECT_EQ(added->alias, u"租房合同");
    EXPECT_EQ(added->category, u"家庭"_qs);
    // A tags field left blank is stored as no value, not as an empty string.
    EXPECT_EQ(added->tags, std::nullopt);
}

// The whole tab in one sitting, each step checked on the stand-in's data.
TEST_F(BookmarkImportScreen, EndToEnd)
{
    // Add a bookmark.
    screen().click(item(u"bookmarksHeader.add"_qs));
    ASSERT_TRUE(waitShown(u"bookmarkEditTitle"_qs));
    typeInto(u"bookmarkEditTitle.input"_qs, u"端到端"_qs);
    typeInto(u"bookmarkEditUrl.input"_qs, u"https://e2e.example.com/"_qs);
    clickInView(shown(u"sheetTrailing"_qs));
    ASSERT_TRUE(waitGone(u"bookmarkEditTitle"_qs));
    // Stops the test if the bookmark is absent, since the next line dereferences the optional.
    ASSERT_TRUE(serverBookmark(u"端到端"_qs));
    EXPECT_EQ(serverBookmark(u"端到端"_qs)->categoryId, std::nullopt);

    // Edit it through its row's menu, opened by a long press.
    ASSERT_TRUE(waitUntil([&] { return rowTitled(u"端到端"_qs) != nullptr; }));
    // The predicate tells longPress when the menu has opened. The press must not also count as a
    // click on the row, which would open the link; the opener check below covers that.
    longPress(rowTitled(u"端到端"_qs), [&] { return shown(u"bookmarkMenu.edit"_qs) != nullptr; });
    ASSERT_TRUE(waitShown(u"bookmarkMenu.edit"_qs));
    screen().click(shown(u"bookmarkMenu.edit"_qs));
    ASSERT_TRUE(waitShown(u"bookmarkEditTitle"_qs));
    // The field already holds 端到端 and typing adds to it, so the saved title becomes 端到端（改）.
    typeInto(u"bookmarkEditTitle.input"_qs, u"（改）"_qs);
    clickInView(shown(u"sheetTrailing"_qs));
    ASSERT_TRUE(waitGone(u"bookmarkEditTitle"_qs));
    EXPECT_TRUE(serverBookmark(u"端到端（改）"_qs));
    EXPECT_TRUE(opener->opened.isEmpty()) << "the long press opened no link";

    // Move two bookmarks of "工作" to "学习" in select mode.
    screen().click(item(u"bookmarksHeader.selectMode"_qs));
    // The row may lie outside the visible part of the list, where a click would not reach it.
    screen().scrollIntoView(rowTitled(u"Qt 文档"_qs));
    screen().click(rowTitled(u"Qt 文档"_qs));
    screen().click(rowTitled(u"CMake 手册"_qs));
    screen().click(shown(u"batchBar.move"_qs));
    ASSERT_TRUE(waitShown(u"batchMoveChoice"_qs));
    clickInView(screen().findShown(u"batchMoveChoice"_qs).at(2)); // "学习"
    clickInView(shown(u"sheetTrailing"_qs));
    ASSERT_TRUE(waitGone(u"batchMoveChoice"_qs));
    EXPECT_EQ(serverBookmark(u"Qt 文档"_qs)->categoryId, categoryId(u"学习"_qs));
    EXPECT_EQ(serverBookmark(u"CMake 手册"_qs)->categoryId, categoryId(u"学习"_qs));
    // Leaves select mode again; while it is on, a click on a row selects it.
    screen().click(item(u"bookmarksHeader.selectMode"_qs));

    // Import a pasted browser file.
    openImport();
    paste(pastedExport);
    ASSERT_TRUE(waitText(u"bookmarkImportCount"_qs, u"解析到 2 条"_qs));
    ASSERT_TRUE(waitUntil([&] { return shown(u"sheetTrailing"_qs)->isEnabled(); }));
    clickInView(shown(u"sheetTrailing"_qs));
    // The counts match those of the separate import test: nothing added earlier in this run
    // collides with the pasted links or their category.
    ASSERT_TRUE(waitText(u"bookmarkImportResult"_qs, u"✅ 导入 2 条，跳过 0 条，新建分类 1 个"_qs));
    EXPECT_TRUE(serverBookmark(u"<b>地图"_qs));
    // The sheet stays open after an import, so it has to be closed before the segment behind it
    // can be clicked.
    clickInView(shown(u"sheetLeading"_qs));
    ASSERT_TRUE(waitGone(u"bookmarkImportText"_qs));

    // Add a note in "文档 / 资料".
    openNotes();
    screen().click(item(u"localFilesHeader.add"_qs));
    ASSERT_TRUE(waitShown(u"localFileEditPath"_qs));
    typeInto(u"localFileEditPath.input"_qs, u"/srv/e2e.txt"_qs);
    typeInto(u"localFileEditAlias.input"_qs, u"端到端笔记"_qs);
    typeInto(u"localFileEditTags.input"_qs, u"测试, 端到端"_qs);
    clickInView(shown(u"sheetTrailing"_qs));
    ASSERT_TRUE(waitGone(u"localFileEditPath"_qs));
    const QList<LocalFile> notes = awaitTask(localFiles(app.state().api()));
    const auto added =
        std::find_if(notes.cbegin(), notes.cend(), [](const LocalFile &f) { return f.alias == u"端到端笔记"; });
    ASSERT_NE(added, notes.cend());
    EXPECT_EQ(added->path, u"/srv/e2e.txt");
    // The tags are typed as one text; tagList splits it at the comma and drops the space after it.
    EXPECT_EQ(added->tagList(), (QList<QString>{u"测试"_qs, u"端到端"_qs}));
    // Row names end in the note's id, so the id is taken from the server's answer instead of being
    // assumed.
    EXPECT_TRUE(waitShown(u"localFileRow."_qs + QString::number(added->id)));
}

} // namespace
