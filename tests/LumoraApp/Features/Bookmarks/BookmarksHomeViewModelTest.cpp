/*
 * Runs BookmarksHomeViewModel against a test server and compares what it would show with literal
 * rows, counts and notices. Tests seed demo data or script the next answer, wait for the load
 * coroutine, then read the flat row list, the selection, the notice and the requests the server
 * recorded. Scripted answers have to be queued before the call that uses them, because each one is
 * spent on a single request. The last test needs no server: it feeds content in directly and
 * checks the rows kept up to date through random edits against rows built from scratch.
 */
#include "Features/Bookmarks/BookmarksHomeViewModel.h"
#include "BookmarksTestSupport.h"
#include "bookmarks/BookmarkEndpoints.h"
#include "support/AwaitTask.h"
#include "support/ModelFollower.h"

#include <QAbstractItemModelTester>
#include <QJsonObject>
#include <QRandomGenerator>
#include <QTest>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace lumora;
using namespace lumora::test;
using lumora::testing::awaitTask;
using ::testing::ElementsAre;

namespace {

const QString categoriesPath = u"/api/bookmarks/categories"_qs;
const QString bookmarksPath = u"/api/bookmarks/bookmarks"_qs;

class BookmarksHome : public ::testing::Test {
protected:
    // The view model gets a pointer to the fixture's state, so this has to run before any load.
    void SetUp() override { viewModel.setAppState(&fixture.state()); }

    // Blocks the test while the event loop turns, so network answers are handled and the whole
    // load is over on return.
    void load() { QCoro::waitFor(viewModel.load()); }
    void seedDemo() { fixture.app.server.seedDemo(QDateTime::currentDateTime()); }
    // Answers the next load with these bodies instead of the server's own data.
    void answerNextLoad(const QByteArray &categories, const QByteArray &bookmarks)
    {
        // Status 200 turns the failure hook into a scripted success. Each path gets one answer, so
        // a second load in the same test would see the server's own data again.
        fixture.app.server.failNext(1, 200, categories, categoriesPath);
        fixture.app.server.failNext(1, 200, bookmarks, bookmarksPath);
    }

    // The list as "key:title:count" per row.
    QStringList shownRows()
    {
        QStringList shown;
        for (const KeyedListModel::Row &row : viewModel.rows()->rows()) {
            QString text = row.key + u':' + row.values.at(1).toString();
            // Value 0 is the row kind and value 1 the title. Only headers have a count in value 2,
            // so a section reads "c1:工作:3" while a bookmark stops at "b1:Qt 文档". The search header
            // is of the same kind and gives "search:搜索结果:1 / 4".
            if (row.values.at(0) == u"header"_qs)
                text += u':' + row.values.at(2).toString();
            shown.append(text);
        }
        return shown;
    }

    // Keeps the list's order, so comparing the result checks sequence as well as membership.
    static QList<qint64> idsOf(const QList<Bookmark> &bookmarks)
    {
        QList<qint64> ids;
        for (const Bookmark &bookmark : bookmarks)
            ids.append(bookmark.id);
        return ids;
    }

    // Declared before the view model, hence destroyed after it: the state that the view model
    // points to outlives it.
    BookmarksTestApp fixture;
    BookmarksHomeViewModel viewModel;
};

TEST_F(BookmarksHome, AFirstLoadShowsEveryCategoryWithItsBookmarksThenTheUncategorised)
{
    seedDemo();
    // Loading is already true before the first load starts, so a new screen begins with the
    // spinner and not with the empty state.
    EXPECT_TRUE(viewModel.loading());
    load();
    EXPECT_FALSE(viewModel.loading());
    EXPECT_FALSE(viewModel.notice()->shown());
    // The 9 is 3 + 2 + 2 + 1 in the categories plus 1 without one. The uncategorised section is
    // not counted among the 4 categories.
    EXPECT_EQ(viewModel.subtitle(), u"共 9 条书签 · 4 个分类");
    // Keys join a prefix to the id, "c" for a category and "b" for a bookmark, so category 1 and
    // bookmark 1 stay distinct rows. The uncategorised section has the fixed key "none" and comes
    // last.
    EXPECT_THAT(shownRows(),
                ElementsAre(u"c1:工作:3", u"b1:Qt 文档", u"b2:CMake 手册", u"b3:公司周报模板", u"c2:学习:2",
                            u"b4:MDN Web 文档", u"b5:C++ 参考手册", u"c3:生活:2", u"b6:小区物业公告", u"b7:家庭菜谱",
                            u"c4:工具:1", u"b8:在线单位换算", u"none:未分类:1", u"b9:待读：时间管理文章"));
    // Both requests left before either answer was in.
    EXPECT_EQ(fixture.requestsTo("GET", categoriesPath).size(), 1);
    EXPECT_EQ(fixture.requestsTo("GET", bookmarksPath).size(), 1);
}

TEST_F(BookmarksHome, AnEmptyServerShowsTheEmptyStateAndACategoryAloneItsEmptySection)
{
    load();
    EXPECT_FALSE(viewModel.loading());
    // Being empty is not the same as having no rows: the uncategorised header is there even with
    // nothing loaded.
    EXPECT_TRUE(viewModel.isEmpty());
    EXPECT_THAT(shownRows(), ElementsAre(u"none:未分类:0"));

    // Goes straight to the API, so the view model learns of the category only through the next
    // load.
    awaitTask(createBookmarkCategory(fixture.state().api(), u"工作"_qs));
    load();
    EXPECT_FALSE(viewModel.isEmpty());
    EXPECT_EQ(shownRows().size(), 2);
    // Cuts off the key before the first colon, which leaves title and count without depending on
    // the id the server gave.
    EXPECT_EQ(shownRows().first().section(u':', 1), u"工作:0");
}

TEST_F(BookmarksHome, AFailedFirstLoadEndsTheSpinnerWithTheErrorOverTheEmptyState)
{
    seedDemo();
    // Only the categories request fails. The list still stays empty, because a load applies both
    // answers or neither.
    fixture.app.server.failNext(1, 500, R"({"error":"数据库忙"})", categoriesPath);
    load();
    EXPECT_FALSE(viewModel.loading());
    EXPECT_TRUE(viewModel.isEmpty());
    EXPECT_TRUE(viewModel.notice()->shown());
    EXPECT_TRUE(viewModel.notice()->isError());
    // The notice is built from the request path, the status and the "error" field of the server's
    // body.
    EXPECT_EQ(viewModel.notice()->text(), u"/api/bookmarks/categories 请求失败：500 数据库忙");
}

// One way for a reload to go wrong: the status and body the server answers with, and how the
// notice must then begin. The name becomes part of the test's name.
struct ReloadFailure {
    const char *name;
    int status;
    QByteArray body;
    const char16_t *notice;
};

// Joins the fixture's helpers with GetParam(), so one test body runs once per failure in the table
// below.
class BookmarksReloadFailure : public BookmarksHome, public ::testing::WithParamInterface<ReloadFailure> {};

TEST_P(BookmarksReloadFailure, KeepsTheListsAndShowsTheError)
{
    seedDemo();
    load();
    const QStringList before = shownRows();
    // Queued after the first load so that it hits the reload, when there are already lists to
    // lose.
    fixture.app.server.failNext(1, GetParam().status, GetParam().body, bookmarksPath);
    load();
    EXPECT_EQ(shownRows(), before);
    EXPECT_FALSE(viewModel.loading());
    EXPECT_TRUE(viewModel.notice()->isError());
    // Only the beginning is compared, since the decoding error goes on after the colon with the
    // parser's own wording.
    EXPECT_TRUE(viewModel.notice()->text().startsWith(QString::fromUtf16(GetParam().notice)))
        << qPrintable(viewModel.notice()->text());

    // A failed load holds nothing up: the next one applies.
    awaitTask(deleteBookmark(fixture.state().api(), 9));
    // The bookmark was deleted behind the view model's back, so 8 instead of 9 can only come from
    // a load that was applied.
    load();
    EXPECT_EQ(viewModel.bookmarks().size(), 8);
}

// A 200 with an HTML body counts as a failure just like the 401. GoogleTest requires the names
// returned by the lambda to be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Table, BookmarksReloadFailure,
                         ::testing::Values(ReloadFailure{"Unauthorized", 401, "{}", u"密码错误或未登录（401）"},
                                           ReloadFailure{"Undecodable", 200, "<html>维护中</html>",
                                                         u"/api/bookmarks/bookmarks 请求失败：响应解析失败："}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(BookmarksHome, AnUnreachableServerShowsTheTransportError)
{
    seedDemo();
    load();
    // With the server stopped there is no HTTP status to report, so the notice has to come from
    // the network error. The nine bookmarks loaded before stay.
    fixture.app.server.stop();
    load();
    EXPECT_EQ(viewModel.bookmarks().size(), 9);
    EXPECT_TRUE(viewModel.notice()->text().contains(u"网络不可达"_qs)) << qPrintable(viewModel.notice()->text());
    ASSERT_TRUE(fixture.app.server.restart());
}

TEST_F(BookmarksHome, TiesAreBrokenByIdAndUnknownCategoriesAreCountedAndFoundButInNoSection)
{
    // Categories 5 and 2 share sort_order 1, bookmarks 7 and 3 share 10, and each pair is sent
    // with the higher id first, so keeping the order of arrival would fail. Category 77 is not in
    // the list.
    answerNextLoad(R"([{"id": 5, "name": "乙", "sort_order": 1}, {"id": 2, "name": "甲", "sort_order": 1},
                       {"id": 9, "name": "丙", "sort_order": 0}])",
                   R"([{"id": 7, "category_id": 2, "title": "七", "url": "https://seven.cn", "sort_order": 10},
                       {"id": 3, "category_id": 2, "title": "三", "url": "https://three.cn", "sort_order": 10},
                       {"id": 4, "category_id": 77, "title": "无主", "url": "https://orphan.cn", "sort_order": 0},
                       {"id": 1, "category_id": null, "title": "一", "url": "https://one.cn", "sort_order": 5}])");
    load();
    // Category 9 leads with sort_order 0, then 2 comes before 5 by id, and 3 before 7 within
    // category 2. Bookmark 4 has no row here, yet the subtitle below counts it and the search
    // finds it.
    EXPECT_THAT(shownRows(),
                ElementsAre(u"c9:丙:0", u"c2:甲:2", u"b3:三", u"b7:七", u"c5:乙:0", u"none:未分类:1", u"b1:一"));
    EXPECT_EQ(viewModel.subtitle(), u"共 4 条书签 · 3 个分类");
    viewModel.setSearchText(u"无主"_qs);
    // Search rows use the prefix "s" instead of "b", so the same bookmark has a different key in
    // the results than in its section.
    EXPECT_THAT(shownRows(), ElementsAre(u"search:搜索结果:1 / 4", u"s4:无主"));
}

TEST_F(BookmarksHome, SearchIsAPlainCaseBlindSubstringInTheServersOrder)
{
    // The letters "qt" appear in the title of 5, the address of 6 and the description of 7, each
    // in different case, and nowhere in 8.
    answerNextLoad(R"([{"id": 1, "name": "甲", "sort_order": 1}, {"id": 2, "name": "乙", "sort_order": 2}])",
                   R"([{"id": 5, "category_id": 2, "title": "Qt Docs", "url": "https://doc.qt.io", "sort_order": 10},
                       {"id": 6, "category_id": 1, "title": "工具", "url": "https://QT.example", "sort_order": 10},
                       {"id": 7, "category_id": 1, "title": "a.*b <b>粗</b>", "url": "https://x.cn",
                        "description": "备注 qT", "sort_order": 20},
                       {"id": 8, "category_id": 1, "title": "其他", "url": "https://y.cn", "sort_order": 30}])");
    load();
    // Blanks are trimmed off first, so this counts as no search and the sections stay.
    viewModel.setSearchText(u"   "_qs);
    EXPECT_FALSE(viewModel.isSearching());
    EXPECT_EQ(shownRows().first(), u"c1:甲:3");

    viewModel.setSearchText(u" qt "_qs);
    EXPECT_TRUE(viewModel.isSearching());
    // Results ignore the sections: bookmark 5 comes first although its category is shown after
    // that of 6 and 7.
    EXPECT_EQ(idsOf(viewModel.filteredBookmarks()), (QList<qint64>{5, 6, 7}));
    EXPECT_THAT(shownRows(), ElementsAre(u"search:搜索结果:3 / 4", u"s5:Qt Docs", u"s6:工具", u"s7:a.*b <b>粗</b>"));

    // Read as a pattern this would match all four bookmarks. As plain text it is found only in the
    // title of 7.
    viewModel.setSearchText(u".*"_qs);
    EXPECT_EQ(idsOf(viewModel.filteredBookmarks()), QList<qint64>{7});
    viewModel.setSearchText(u"<B>"_qs);
    EXPECT_EQ(idsOf(viewModel.filteredBookmarks()), QList<qint64>{7});
    viewModel.setSearchText(u"没有"_qs);
    EXPECT_THAT(shownRows(), ElementsAre(u"search:搜索结果:0 / 4"));
    viewModel.setSearchText(QString());
    // Clearing the text brings the sections back: three headers, counting the empty uncategorised
    // one, plus four bookmarks.
    EXPECT_EQ(shownRows().size(), 7);
}

TEST_F(BookmarksHome, ADeleteLeavesTheSelectionSaysSoAndReloads)
{
    seedDemo();
    load();
    viewModel.toggleSelectMode();
    // In select mode a tap toggles the bookmark's selection instead of opening its link, which is
    // why the opener must have recorded nothing.
    viewModel.handleTap(2);
    viewModel.handleTap(3);
    ASSERT_EQ(viewModel.selectionCount(), 2);
    EXPECT_TRUE(fixture.opener->opened.isEmpty());

    // Asking only remembers the bookmark and shows the dialog. The delete itself is a separate
    // call, which takes what pendingDelete() holds.
    viewModel.askDelete(2);
    EXPECT_TRUE(viewModel.showDeleteBookmark());
    EXPECT_EQ(viewModel.deleteMessage(), u"「CMake 手册」将被永久删除。");
    QCoro::waitFor(viewModel.deleteBookmark(*viewModel.pendingDelete()));
    // Only the deleted id leaves the selection; 3 stays selected and select mode stays on.
    EXPECT_EQ(viewModel.selection(), QSet<qint64>{3});
    EXPECT_TRUE(viewModel.selectMode());
    EXPECT_EQ(viewModel.notice()->text(), u"已删除");
    EXPECT_FALSE(viewModel.notice()->isError());
    EXPECT_EQ(idsOf(viewModel.bookmarksIn(1)), (QList<qint64>{1, 3}));
    // One GET from the first load and one from the reload, which is part of the delete's own task
    // and so is over when the wait returns.
    EXPECT_EQ(fixture.requestsTo("GET", bookmarksPath).size(), 2);
}

TEST_F(BookmarksHome, AFailedDeleteKeepsTheListAndDoesNotReload)
{
    seedDemo();
    load();
    // Aimed at the address of bookmark 4, which is at index 3 of the list passed on below.
    fixture.app.server.failNext(1, 500, R"({"error":"删除失败"})", bookmarksPath + u"/4");
    QCoro::waitFor(viewModel.deleteBookmark(viewModel.bookmarks().at(3)));
    EXPECT_EQ(viewModel.bookmarks().size(), 9);
    EXPECT_EQ(viewModel.notice()->text(), u"/api/bookmarks/bookmarks/4 请求失败：500 删除失败");
    EXPECT_TRUE(viewModel.notice()->isError());
    EXPECT_EQ(fixture.requestsTo("GET", bookmarksPath).size(), 1);
}

TEST_F(BookmarksHome, TheThirdRowDraggedToTheTopRenumbersAndSendsTheWholeSection)
{
    seedDemo();
    load();
    // Rows 1 to 3 are the section of "工作"; the handle's drop from row 3 onto row 1.
    viewModel.dropBookmark(3, 1);
    // Checked before any waiting: the new order shows at once and the request follows later.
    EXPECT_EQ(idsOf(viewModel.bookmarksIn(1)), (QList<qint64>{3, 1, 2}));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !fixture.requestsTo("POST", bookmarksPath + u"/reorder").isEmpty(); }));
    const QJsonObject body =
        QJsonDocument::fromJson(fixture.requestsTo("POST", bookmarksPath + u"/reorder").first().body).object();
    // The section is numbered afresh in steps of 10 from 10, and bookmarks 1 and 2 are sent too,
    // since their positions moved as well.
    EXPECT_EQ(body, (QJsonObject{{u"items"_qs, QJsonArray{QJsonObject{{u"id"_qs, 3}, {u"sort_order"_qs, 10}},
                                                          QJsonObject{{u"id"_qs, 1}, {u"sort_order"_qs, 20}},
                                                          QJsonObject{{u"id"_qs, 2}, {u"sort_order"_qs, 30}}}}}));
    // Other sections keep their numbers.
    EXPECT_EQ(viewModel.bookmarks().at(3).sortOrder, 40);
    // Loading again replaces the local lists, so the order seen now is the one the server stored.
    load();
    EXPECT_EQ(idsOf(viewModel.bookmarksIn(1)), (QList<qint64>{3, 1, 2}));
}

TEST_F(BookmarksHome, ARefusedReorderShowsTheErrorAndBringsBackTheServersOrder)
{
    seedDemo();
    load();
    fixture.app.server.failNext(1, 500, R"({"error":"顺序冲突"})", bookmarksPath + u"/reorder");
    // Positions here count from 0 inside the section of category 1, so this is the same move as
    // dropping row 3 on row 1, where row 0 is the header.
    QCoro::waitFor(viewModel.moveBookmark(1, {2}, 0));
    EXPECT_EQ(viewModel.notice()->text(), u"/api/bookmarks/bookmarks/reorder 请求失败：500 顺序冲突");
    EXPECT_EQ(idsOf(viewModel.bookmarksIn(1)), (QList<qint64>{1, 2, 3}));
    // The second GET is the reload after the refusal; it is what puts 1, 2, 3 back.
    EXPECT_EQ(fixture.requestsTo("GET", bookmarksPath).size(), 2);
}

TEST_F(BookmarksHome, AMoveThatNoLongerFitsTheSectionChangesAndSendsNothing)
{
    seedDemo();
    load();
    const QStringList before = shownRows();
    QCoro::waitFor(viewModel.moveBookmark(4, {1}, 0)); // "工具" holds one bookmark
    // The section of category 1 has three bookmarks, so 9 is past its end.
    QCoro::waitFor(viewModel.moveBookmark(1, {0}, 9));
    viewModel.dropBookmark(3, 5); // from "工作" into "学习"
    EXPECT_EQ(shownRows(), before);
    fixture.app.server.clearRequests();
    // dropBookmark gives back no task to wait for, so the event loop runs briefly to let a request
    // go out.
    QTest::qWait(50);
    EXPECT_TRUE(fixture.requestsTo("POST", bookmarksPath + u"/reorder").isEmpty());
}

TEST_F(BookmarksHome, OnlyTheNewestOfOverlappingLoadsApplies)
{
    seedDemo();
    // The first load's categories answer comes late; its bookmarks still hold bookmark 9.
    fixture.app.server.delayNext(1, 1500, categoriesPath);
    // A QCoro task starts running when it is called, so the requests are on their way before
    // anyone waits for it.
    QCoro::Task<> first = viewModel.load();
    // The delete must come after the server has received this request. Otherwise both loads could
    // return 8 bookmarks and the test would show nothing.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !fixture.requestsTo("GET", bookmarksPath).isEmpty(); }));
    awaitTask(deleteBookmark(fixture.state().api(), 9));
    load();
    EXPECT_EQ(viewModel.bookmarks().size(), 8);
    // The older load now ends with its outdated nine bookmarks. They must be dropped, and without
    // a notice.
    QCoro::waitFor(std::move(first));
    EXPECT_EQ(viewModel.bookmarks().size(), 8);
    EXPECT_FALSE(viewModel.notice()->shown());
}

TEST_F(BookmarksHome, ATapOpensOnlyAWebLinkTrimmed)
{
    // The raw string needs its own delimiter because the text contains a parenthesis followed by a
    // quote, after "alert(1", which would end a plain one.
    answerNextLoad("[]", R"json([{"id": 1, "title": "a", "url": "  https://doc.qt.io/qt-6/ \n"},
                             {"id": 2, "title": "b", "url": "doc.qt.io"},
                             {"id": 3, "title": "c", "url": "javascript:alert(1)"},
                             {"id": 4, "title": "d", "url": "HTTPS://X"}])json");
    load();
    for (qint64 id : {1, 2, 3, 4})
        viewModel.handleTap(id);
    // Bookmark 2 has no scheme and 3 has one that is not for the web, so neither opens. The last
    // address is in lower case because QUrl normalises scheme and host.
    EXPECT_THAT(fixture.opener->opened, ElementsAre(QUrl(u"https://doc.qt.io/qt-6/"_qs), QUrl(u"https://x"_qs)));
}

TEST_F(BookmarksHome, TheSheetsAreAskedForWithWhatTheyAreHanded)
{
    seedDemo();
    load();
    viewModel.addBookmark(3);
    EXPECT_TRUE(viewModel.showEdit());
    EXPECT_EQ(viewModel.editingBookmark(), std::nullopt);
    EXPECT_EQ(viewModel.defaultCategoryId(), 3);
    viewModel.setShowEdit(false);
    viewModel.editBookmark(9);
    EXPECT_TRUE(viewModel.showEdit());
    EXPECT_EQ(viewModel.editingBookmark()->title, u"待读：时间管理文章");
    // Editing clears the category left over from the earlier add.
    EXPECT_EQ(viewModel.defaultCategoryId(), std::nullopt);
    viewModel.manageCategories();
    EXPECT_TRUE(viewModel.showCategories());
}

// Whatever the user did, the list is the one a screen handed the same bookmarks, selection and search
// text at once shows, and a view that followed the model's signals holds it too.
TEST(BookmarksHomeRows, AfterAnyEditsTheyAreWhatAFreshScreenShows)
{
    // The fixed seed makes every run take the same steps, so the step number in a failure can be
    // reproduced.
    QRandomGenerator random(61);
    const QStringList words{u"文档"_qs, u"教程"_qs, u"Tools"_qs, u"新闻"_qs};
    QList<BookmarkCategory> categories;
    QList<Bookmark> bookmarks;
    // Makes up to 3 categories and up to 39 bookmarks. Ids are drawn from 1 to 60 and may repeat,
    // sort orders often tie, and categories run from 1 to 5, so some bookmarks belong to one that
    // is not loaded.
    const auto newContent = [&] {
        categories.clear();
        bookmarks.clear();
        for (int c = 0, count = int(random.bounded(4)); c < count; ++c)
            categories.append({c + 1, u"分类 "_qs + QString::number(c), qint64(random.bounded(3)), 0});
        for (int b = 0, count = int(random.bounded(40)); b < count; ++b) {
            const int category = int(random.bounded(6)); // 0: none, beyond the loaded ones: unknown
            const QString word = words.at(random.bounded(words.size()));
            bookmarks.append(
                {qint64(random.bounded(60)) + 1, category == 0 ? std::nullopt : std::optional<qint64>(category),
                 word + u' ' + QString::number(b), u"https://site"_qs + QString::number(b % 7) + u".cn/" + word,
                 random.bounded(2) ? u"描述 "_qs + word : QString(), qint64(random.bounded(4)) * 10, std::nullopt});
        }
    };
    // Fragments that build on each other or match in one place only: "教" then "程" spells a word,
    // "t" and "O" test case, and "site3" occurs only in addresses.
    const QStringList typed{u"教"_qs, u"程"_qs, u" "_qs, u"t"_qs, u"O"_qs, u"1"_qs, u"新闻"_qs, u"site3"_qs};

    BookmarksHomeViewModel screen;
    // Aborts as soon as the model breaks Qt's rules for item models, for instance with wrong row
    // numbers in an insert.
    QAbstractItemModelTester tester(screen.rows(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    // Attached before the first content, so it has to build its copy from the signals alone.
    ModelFollower view(*screen.rows());
    newContent();
    screen.setContent(categories, bookmarks);
    for (int step = 0; step < 400; ++step) {
        // Values 5 and 6 go to the default branch, which swaps the content one time in four: about
        // 29 of the 400 steps.
        switch (random.bounded(7)) {
        case 0: // typing on
            screen.setSearchText(screen.searchText() + typed.at(random.bounded(typed.size())));
            break;
        case 1: // a key typed over
            screen.setSearchText(random.bounded(3) ? typed.at(random.bounded(typed.size())) : QString());
            break;
        case 2:
            // The minimum keeps the count at 0 for an empty text, since chopped() must not be
            // asked for more than there is.
            screen.setSearchText(screen.searchText().chopped(std::min<qsizetype>(1, screen.searchText().size())));
            break;
        case 3:
            // A tap is made only in select mode, where it toggles; elsewhere it would open a link.
            if (!screen.selectMode())
                screen.toggleSelectMode();
            else if (!bookmarks.isEmpty())
                screen.handleTap(bookmarks.at(random.bounded(bookmarks.size())).id);
            break;
        case 4:
            if (random.bounded(2))
                screen.toggleSelectMode();
            else
                screen.clearSelection();
            break;
        default:
            if (random.bounded(4) == 0) {
                newContent();
                screen.setContent(categories, bookmarks);
            }
        }
        // Rebuilds the same state in one go. Select mode has to be on before the taps, and their
        // order does not matter because the selection is a set.
        BookmarksHomeViewModel fresh;
        fresh.setContent(categories, bookmarks);
        if (screen.selectMode()) {
            fresh.toggleSelectMode();
            for (qint64 id : screen.selection())
                fresh.handleTap(id);
        }
        fresh.setSearchText(screen.searchText());
        ASSERT_EQ(screen.rows()->rows(), fresh.rows()->rows()) << "step " << step;
        ASSERT_EQ(view.rows(), screen.rows()->rows()) << "step " << step;
    }
}

} // namespace
