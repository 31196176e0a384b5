/*
 * Tests the view models behind the bookmark tab's sheets: editing, categories, batch delete, batch
 * move and export. The fixture fills a local server through the API, loads the home screen and
 * then lets the home actions present the sheets. A test sets a sheet's fields, awaits its task and
 * compares three things: what the sheet shows, which request was sent and what the home screen or
 * the server holds afterwards. Setup requests are cleared first, so an empty record means that
 * nothing was sent. Presenting reads what the home screen was last told to edit or select, so that
 * call has to come first.
 */
#include "BookmarksTestSupport.h"
#include "Features/Bookmarks/BookmarkHomeActions.h"
#include "bookmarks/BookmarkEndpoints.h"
#include "support/AwaitTask.h"

#include <QFile>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace lumora;
using namespace lumora::test;
using lumora::testing::awaitTask;
using ::testing::UnorderedElementsAre;

namespace {

const QString bookmarksPath = u"/api/bookmarks/bookmarks"_qs;
const QString categoriesPath = u"/api/bookmarks/categories"_qs;

// The home screen against the stand-in holding two categories ("工作", "阅读") and three bookmarks, two
// of them in "工作"; the sheets come from the screen's actions, as the screen presents them.
class BookmarkSheets : public ::testing::Test {
protected:
    // The order matters: the records must be on the server before the home screen loads them, and
    // the requests are cleared last. The bookmark "third" is created without a category, which
    // gives the tests an uncategorised one. The export folder is a path inside the temporary
    // directory that nothing here creates.
    void SetUp() override
    {
        APIClient &api = fixture.state().api();
        work = awaitTask(createBookmarkCategory(api, u"工作"_qs)).id;
        reading = awaitTask(createBookmarkCategory(api, u"阅读"_qs)).id;
        first = awaitTask(createBookmark(api, u"文档"_qs, u"https://docs.example.com"_qs, work)).id;
        second = awaitTask(createBookmark(api, u"看板"_qs, u"https://board.example.com"_qs, work)).id;
        third = awaitTask(createBookmark(api, u"博客"_qs, u"https://blog.example.com"_qs)).id;
        home.setAppState(&fixture.state());
        actions.setHome(&home);
        actions.setExportFolder(exportDir.filePath(u"exports"_qs));
        QCoro::waitFor(home.load());
        fixture.app.server.clearRequests();
    }

    QList<devserver::RecordedRequest> requests(const QByteArray &method, const QString &path) const
    {
        return fixture.requestsTo(method, path);
    }
    QJsonObject lastBody(const QByteArray &method, const QString &path) const
    {
        // Looks at the latest matching request. Without one it gives an empty object, so the
        // comparisons in the tests fail instead of the access crashing.
        const QList<devserver::RecordedRequest> found = requests(method, path);
        return found.isEmpty() ? QJsonObject() : QJsonDocument::fromJson(found.last().body).object();
    }
    Bookmark serverBookmark(qint64 id)
    {
        // Asks the server again on each call, so it sees the stored state and not the home
        // screen's copy. An unknown id records a failure and returns an empty bookmark, letting
        // the test run on.
        for (const Bookmark &bookmark : awaitTask(bookmarks(fixture.state().api())))
            if (bookmark.id == id)
                return bookmark;
        ADD_FAILURE() << "no bookmark " << id;
        return {};
    }
    void select(std::initializer_list<qint64> ids)
    {
        // The switch is a toggle, so calling it while select mode is on would turn the mode off.
        // An empty list therefore just enters the mode, and further calls add to the selection.
        if (!home.selectMode())
            home.toggleSelectMode();
        for (qint64 id : ids)
            home.handleTap(id);
    }

    // Members are destroyed in reverse order, so the fixture outlives the home screen and the
    // actions that use its state.
    BookmarksTestApp fixture;
    BookmarksHomeViewModel home;
    BookmarkHomeActions actions;
    // Removes its directory with everything in it when the test ends.
    QTemporaryDir exportDir;
    qint64 work = 0, reading = 0, first = 0, second = 0, third = 0;
};

// --- the edit sheet ---

struct EditCase {
    const char *name;
    // True edits the bookmark "first" and expects a PUT to its own path; false creates one and
    // expects a POST to the collection.
    bool editing;
    QString title, url, description, category; // category: "work" or "" for 未分类
    QString error;                             // empty: the save goes through
    // Must be listed in alphabetical order, because the keys found in the body are sorted before
    // the comparison.
    QStringList sentKeys;
    // The link without its surrounding blanks but with its letters unchanged.
    QString sentUrl;
};

class EditSheetSaves : public BookmarkSheets, public ::testing::WithParamInterface<EditCase> {};

TEST_P(EditSheetSaves, ChecksTheInputAndSendsTheBodyOfItsKind)
{
    const EditCase &c = GetParam();
    if (c.editing)
        home.editBookmark(first);
    else
        home.addBookmark();
    actions.presentEdit();
    BookmarkEditSheetViewModel &sheet = *actions.editSheet();
    sheet.setTitle(c.title);
    sheet.setUrl(c.url);
    sheet.setDescription(c.description);
    // An empty string stands for no category; otherwise the sheet takes the id as text.
    sheet.setCategoryValue(c.category == u"work"_qs ? QString::number(work) : QString());
    // Connected before the save, so that a close request sent during it is counted.
    QSignalSpy closed(sheet.form(), &FormSheetState::closeRequested);

    QCoro::waitFor(sheet.save());

    const QByteArray method = c.editing ? "PUT" : "POST";
    const QString path = c.editing ? bookmarksPath + u'/' + QString::number(first) : bookmarksPath;
    EXPECT_EQ(sheet.form()->errorText(), c.error);
    // For an input error the save must stop before the server: no request, no close, and the title
    // exactly as typed, including blanks such as "   ".
    if (!c.error.isEmpty()) {
        EXPECT_TRUE(requests(method, path).isEmpty());
        EXPECT_EQ(closed.count(), 0);
        EXPECT_EQ(sheet.title(), c.title) << "the form keeps what was typed";
        return;
    }
    EXPECT_EQ(closed.count(), 1);
    const QJsonObject body = lastBody(method, path);
    QStringList keys = body.keys();
    keys.sort();
    // The exact set of keys is compared, since the two kinds of body differ. A create leaves out a
    // blank description and a missing category, while an edit sends four keys in any case, so that
    // a cleared value is really cleared on the server.
    EXPECT_EQ(keys, c.sentKeys);
    EXPECT_EQ(body.value(u"url"_qs).toString(), c.sentUrl);
    if (c.editing) {
        EXPECT_EQ(body.value(u"description"_qs), QJsonValue(c.description.trimmed()));
        // isNull() is true for an explicit JSON null but not for an absent key, so this also
        // proves that category_id was sent.
        if (c.category.isEmpty()) {
            EXPECT_TRUE(body.value(u"category_id"_qs).isNull());
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, EditSheetSaves,
    ::testing::Values(
        EditCase{"CreateUncategorisedBlankNote",
                 false,
                 u"新书签"_qs,
                 u"https://x.example"_qs,
                 u"   "_qs,
                 {},
                 {},
                 {u"title"_qs, u"url"_qs},
                 u"https://x.example"_qs},
        EditCase{"CreateInACategoryWithANote",
                 false,
                 u"新书签"_qs,
                 u"https://x.example"_qs,
                 u" 备注 "_qs,
                 u"work"_qs,
                 {},
                 {u"category_id"_qs, u"description"_qs, u"title"_qs, u"url"_qs},
                 u"https://x.example"_qs},
        EditCase{"EditSendsFourKeysWithANullCategory",
                 true,
                 u"文档"_qs,
                 u"https://docs.example.com"_qs,
                 u"  "_qs,
                 {},
                 {},
                 {u"category_id"_qs, u"description"_qs, u"title"_qs, u"url"_qs},
                 u"https://docs.example.com"_qs},
        EditCase{"CapitalSchemeSentAsTyped",
                 false,
                 u"大写"_qs,
                 u"  HTTPS://X  "_qs,
                 {},
                 {},
                 {},
                 {u"title"_qs, u"url"_qs},
                 u"HTTPS://X"_qs},
        EditCase{"BlankTitle", false, u"   "_qs, u"https://x.example"_qs, {}, {}, u"标题和链接必填"_qs, {}, {}},
        EditCase{"BlankLink", true, u"文档"_qs, u" \n "_qs, {}, {}, u"标题和链接必填"_qs, {}, {}},
        EditCase{"OtherScheme", false, u"文件"_qs, u"ftp://x"_qs, {}, {}, u"链接必须以 http(s):// 开头"_qs, {}, {}},
        EditCase{"NoScheme", false, u"文件"_qs, u"example.com"_qs, {}, {}, u"链接必须以 http(s):// 开头"_qs, {}, {}}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(BookmarkSheets, EditSheetFillsFromWhatItWasOpenedFor)
{
    // Adding from within a category hands over its id, which the form must preselect.
    home.addBookmark(QVariant(work));
    actions.presentEdit();
    EXPECT_EQ(actions.editSheet()->sheetTitle(), u"添加书签"_qs);
    EXPECT_EQ(actions.editSheet()->categoryValue(), QString::number(work));
    // "未分类" plus the two categories of the fixture.
    EXPECT_EQ(actions.editSheet()->categoryOptions().size(), 3);
    EXPECT_EQ(actions.editSheet()->categoryOptions().first().toMap().value(u"label"_qs), u"未分类"_qs);

    // Presenting again must replace what the form held before: the category of the first showing
    // may not linger for a bookmark that has none.
    home.editBookmark(third);
    actions.presentEdit();
    EXPECT_EQ(actions.editSheet()->sheetTitle(), u"编辑书签"_qs);
    EXPECT_EQ(actions.editSheet()->title(), u"博客"_qs);
    EXPECT_EQ(actions.editSheet()->categoryValue(), QString());
}

TEST_F(BookmarkSheets, EditSheetKeepsACategoryDeletedElsewhereAndSendsItUnchanged)
{
    home.editBookmark(first);
    actions.presentEdit();
    // Deleted straight through the API after the sheet was filled, so the home screen and the
    // sheet still know the category while the server does not.
    awaitTask(deleteBookmarkCategory(fixture.state().api(), reading));
    actions.editSheet()->setCategoryValue(QString::number(reading));
    QCoro::waitFor(actions.editSheet()->save());
    EXPECT_EQ(actions.editSheet()->categoryValue(), QString::number(reading));
    // The id goes out as it was chosen rather than being turned into null, and so the refusal
    // reaches the user.
    EXPECT_EQ(lastBody("PUT", bookmarksPath + u'/' + QString::number(first)).value(u"category_id"_qs).toInteger(),
              reading);
    EXPECT_FALSE(actions.editSheet()->form()->errorText().isEmpty()) << "the stand-in refuses the vanished category";
}

TEST_F(BookmarkSheets, EditSheetErrorStaysThroughTheNextAttemptAndTheSheetClosesAfterTheCallback)
{
    home.addBookmark();
    actions.presentEdit();
    BookmarkEditSheetViewModel &sheet = *actions.editSheet();
    sheet.setTitle(u"新书签"_qs);
    sheet.setUrl(u"ftp://x"_qs);
    // Leaves an error on the form on purpose; the second attempt below is watched for when that
    // error goes away.
    QCoro::waitFor(sheet.save());
    ASSERT_EQ(sheet.form()->errorText(), u"链接必须以 http(s):// 开头"_qs);

    sheet.setUrl(u"https://x.example"_qs);
    // While the home screen reloads after the save, the sheet is still busy with its old error.
    std::optional<QString> duringCallback;
    QSignalSpy closed(sheet.form(), &FormSheetState::closeRequested);
    // The home screen emits this signal while it reloads, which happens inside the sheet's save.
    // Just the first emission is noted: button text, error and number of close requests joined by
    // "|". The expected value says that the sheet is still saving, still shows the old error and
    // has not closed.
    QObject::connect(&home, &BookmarksHomeViewModel::contentChanged, &home, [&] {
        if (!duringCallback)
            duringCallback =
                sheet.form()->actionText() + u'|' + sheet.form()->errorText() + u'|' + QString::number(closed.count());
    });
    QCoro::waitFor(sheet.save());
    // An optional that was never set differs from this string, so the check also fails if the home
    // screen did not reload.
    EXPECT_EQ(duringCallback, u"保存中…|链接必须以 http(s):// 开头|0"_qs);
    EXPECT_EQ(closed.count(), 1);
    EXPECT_FALSE(sheet.form()->busy());
    EXPECT_EQ(sheet.form()->actionText(), u"保存"_qs);
}

TEST_F(BookmarkSheets, EditSheetShowsTheServersRefusalAndKeepsTheForm)
{
    home.editBookmark(first);
    actions.presentEdit();
    actions.editSheet()->setTitle(u"改过的"_qs);
    // The path is given without the id, yet the refusal reaches the PUT to the bookmark's own
    // path, as the error text below shows.
    fixture.app.server.failNext(1, 500, R"({"error":"数据库忙"})", bookmarksPath);
    QCoro::waitFor(actions.editSheet()->save());
    EXPECT_EQ(actions.editSheet()->form()->errorText(),
              bookmarksPath + u'/' + QString::number(first) + u" 请求失败：500 数据库忙"_qs);
    EXPECT_EQ(actions.editSheet()->title(), u"改过的"_qs);
    EXPECT_FALSE(actions.editSheet()->form()->busy());
}

// --- the category manager ---

class CategoryManager : public BookmarkSheets {
protected:
    void SetUp() override
    {
        // The base setup loads the home screen before the counter is connected, and presenting the
        // sheet starts a load of its own. The test waits for both categories, then clears the
        // requests and the counter, so each test starts from zero.
        BookmarkSheets::SetUp();
        QObject::connect(&home, &BookmarksHomeViewModel::contentChanged, &home, [this] { ++homeReloads; });
        actions.presentCategories();
        QTRY_COMPARE(manager().categories().size(), 2);
        fixture.app.server.clearRequests();
        homeReloads = 0;
    }
    BookmarkCategoryManagerViewModel &manager() { return *actions.categoryManager(); }
    // The names in the order the sheet shows them, which the reorder tests depend on.
    QStringList names()
    {
        QStringList shown;
        for (const BookmarkCategory &category : manager().categories())
            shown.append(category.name);
        return shown;
    }
    // Counts the home screen's contentChanged signals, which stand for its reloads.
    int homeReloads = 0;
};

TEST_F(CategoryManager, CreatesTheTrimmedNameThenReloadsAndTellsThePresenter)
{
    // A name of blanks disables the button, and calling the create directly sends nothing either.
    manager().setNewName(u"   "_qs);
    EXPECT_FALSE(manager().canAdd());
    QCoro::waitFor(manager().createCategory());
    EXPECT_TRUE(requests("POST", categoriesPath).isEmpty());

    manager().setNewName(u"  AI 工具 \n"_qs);
    QCoro::waitFor(manager().createCategory());
    EXPECT_EQ(lastBody("POST", categoriesPath).value(u"name"_qs).toString(), u"AI 工具"_qs);
    EXPECT_EQ(manager().notice()->text(), u"已新建「AI 工具」"_qs);
    EXPECT_FALSE(manager().notice()->isError());
    // The field is emptied after a success; after a refusal the name stays, as the next test
    // checks.
    EXPECT_EQ(manager().newName(), QString());
    EXPECT_EQ(names(), (QStringList{u"工作"_qs, u"阅读"_qs, u"AI 工具"_qs}));
    EXPECT_EQ(homeReloads, 1);
}

TEST_F(CategoryManager, ARefusedNameShowsInTheBannerAndStaysTyped)
{
    manager().setNewName(u"工作"_qs);
    fixture.app.server.failNext(1, 400, R"({"error":"分类“工作”已存在"})", categoriesPath);
    QCoro::waitFor(manager().createCategory());
    EXPECT_EQ(manager().notice()->text(), u"/api/bookmarks/categories 请求失败：400 分类“工作”已存在"_qs);
    EXPECT_TRUE(manager().notice()->isError());
    EXPECT_EQ(manager().newName(), u"工作"_qs);
    // Nothing changed on the server, so the home screen is not told to reload.
    EXPECT_EQ(homeReloads, 0);
}

TEST_F(CategoryManager, ARenameHidesItsSection)
{
    // Starting a rename fills the field with the current name. Saving trims it, so " 稍后读 " is
    // stored as "稍后读", and ends the renaming.
    manager().startRename(reading);
    EXPECT_TRUE(manager().isRenaming());
    EXPECT_EQ(manager().renameTitle(), u"重命名「阅读」"_qs);
    EXPECT_EQ(manager().editingName(), u"阅读"_qs);
    manager().setEditingName(u" 稍后读 "_qs);
    QCoro::waitFor(manager().saveRename());
    EXPECT_FALSE(manager().isRenaming());
    EXPECT_EQ(manager().notice()->text(), u"已保存"_qs);
    EXPECT_EQ(names(), (QStringList{u"工作"_qs, u"稍后读"_qs}));
    EXPECT_EQ(homeReloads, 1);
}

TEST_F(CategoryManager, ADeleteAsksFirstAndLeavesItsBookmarksInNoCategory)
{
    manager().askDelete(work);
    EXPECT_EQ(manager().deleteMessage(), u"「工作」会被删除，该分类下的书签会移到「未分类」。"_qs);
    // Asking just prepares the message; no request may leave before the confirmation.
    EXPECT_TRUE(requests("DELETE", categoriesPath + u'/' + QString::number(work)).isEmpty());
    manager().confirmDelete();
    // confirmDelete() is not awaited here, so the test waits for the home screen's reload, which
    // follows the delete.
    QTRY_COMPARE(homeReloads, 1);
    EXPECT_EQ(manager().notice()->text(), u"已删除"_qs);
    EXPECT_EQ(names(), QStringList{u"阅读"_qs});
    // Read from the server: the bookmarks outlive their category and now have none.
    EXPECT_EQ(serverBookmark(first).categoryId, std::nullopt);
    EXPECT_EQ(serverBookmark(second).categoryId, std::nullopt);
}

TEST_F(CategoryManager, ADragShowsAtOnceAndSendsEveryId)
{
    // Moves the second row to the top. The names are checked before the event loop runs again, so
    // the new order must be in place without waiting for the server.
    manager().dropCategory(1, 0);
    EXPECT_EQ(names(), (QStringList{u"阅读"_qs, u"工作"_qs}));
    QTRY_COMPARE(homeReloads, 1);
    // The body carries the complete new order, here both ids with "阅读" first, and not just the row
    // that moved.
    EXPECT_EQ(lastBody("POST", categoriesPath + u"/reorder"_qs).value(u"order"_qs).toArray(),
              (QJsonArray{reading, work}));
    EXPECT_FALSE(manager().notice()->shown());
    EXPECT_EQ(requests("GET", categoriesPath).size(), 1) << "only the home screen reloads, the sheet does not";
}

TEST_F(CategoryManager, ARefusedReorderShowsAndBringsBackTheServersOrder)
{
    fixture.app.server.failNext(1, 500, R"({"error":"顺序冲突"})", categoriesPath + u"/reorder"_qs);
    // With two categories, 2 is the position behind the last row and a valid target: the request
    // is sent and then refused. Afterwards the names are back in the order the server holds.
    QCoro::waitFor(manager().moveCategories({0}, 2));
    EXPECT_EQ(manager().notice()->text(), u"/api/bookmarks/categories/reorder 请求失败：500 顺序冲突"_qs);
    EXPECT_EQ(names(), (QStringList{u"工作"_qs, u"阅读"_qs}));
    EXPECT_EQ(homeReloads, 0);
}

TEST_F(CategoryManager, AMoveThatNoLongerFitsSendsNothing)
{
    // There is no row 5 in a list of two, as may happen when the list shrinks during a drag, so
    // the move is dropped without a change or a request.
    QCoro::waitFor(manager().moveCategories({5}, 0));
    EXPECT_EQ(names(), (QStringList{u"工作"_qs, u"阅读"_qs}));
    EXPECT_TRUE(requests("POST", categoriesPath + u"/reorder"_qs).isEmpty());
}

TEST_F(CategoryManager, TheNoticeNeverClearsByItself)
{
    manager().setNewName(u"新的"_qs);
    QCoro::waitFor(manager().createCategory());
    // Moves the state's own clock half a second past the default countdown, so a notice with a
    // countdown would have gone by now.
    fixture.state().clock().advance(NoticeState::defaultCountdown + std::chrono::milliseconds(500));
    EXPECT_TRUE(manager().notice()->shown());
    QCoro::waitFor(manager().load());
    EXPECT_TRUE(manager().notice()->shown()) << "a load leaves the notice";
}

// --- batch delete ---

TEST_F(BookmarkSheets, BatchDeleteWithoutASelectionSendsNothing)
{
    // Enters select mode with nothing selected. The texts still have to read properly with 0, and
    // the delete ends without a request or a notice.
    select({});
    EXPECT_EQ(actions.batchDeleteConfirmText(), u"删除 0 项"_qs);
    EXPECT_EQ(actions.batchDeleteMessage(), u"选中的 0 个书签将被永久删除。"_qs);
    QCoro::waitFor(actions.batchDelete());
    EXPECT_TRUE(requests("POST", bookmarksPath + u"/batch-delete"_qs).isEmpty());
    EXPECT_FALSE(home.notice()->shown());
}

TEST_F(BookmarkSheets, BatchDeleteTakesIdsHiddenBySearchAndCountsThem)
{
    select({first, third});
    // The selection is kept by id and not by visible row, so a search that hides the chosen
    // bookmarks neither shrinks the count nor spares them from the delete.
    home.setSearchText(u"看板"_qs); // hides both selected rows
    EXPECT_EQ(actions.selectionText(), u"已选 2 项"_qs);
    QCoro::waitFor(actions.batchDelete());
    const QJsonArray sent = lastBody("POST", bookmarksPath + u"/batch-delete"_qs).value(u"ids"_qs).toArray();
    // Compared without regard to order, since the order of the ids makes no difference to a
    // delete.
    EXPECT_THAT(sent.toVariantList(), UnorderedElementsAre(QVariant(first), QVariant(third)));
    EXPECT_EQ(home.notice()->text(), u"已删除 2 项"_qs);
    EXPECT_EQ(home.selectionCount(), 0);
    EXPECT_TRUE(home.selectMode());
    // Three bookmarks less the two deleted leaves "看板".
    EXPECT_EQ(home.bookmarks().size(), 1);
}

TEST_F(BookmarkSheets, AFailedBatchDeleteKeepsTheSelection)
{
    select({first});
    fixture.app.server.failNext(1, 500, R"({"error":"删除失败"})", bookmarksPath + u"/batch-delete"_qs);
    // The error goes to the home screen's notice, and the selection remains so that the delete can
    // be repeated.
    QCoro::waitFor(actions.batchDelete());
    EXPECT_EQ(home.notice()->text(), u"/api/bookmarks/bookmarks/batch-delete 请求失败：500 删除失败"_qs);
    EXPECT_TRUE(home.notice()->isError());
    EXPECT_EQ(home.selectionCount(), 1);
}

// --- batch move ---

struct MoveCase {
    const char *name;
    // True moves into "工作", false moves to no category, which has to be sent as null.
    bool intoWork;
};

class BatchMoveTargets : public BookmarkSheets, public ::testing::WithParamInterface<MoveCase> {};

TEST_P(BatchMoveTargets, SendsNullOrTheIntegerIdAndClearsTheSelectionBeforeClosing)
{
    // One bookmark from "工作" and one without a category, so in either case one of the two really
    // changes its category.
    select({first, third});
    home.setShowBatchMove(true);
    actions.presentBatchMove();
    BookmarkBatchMoveViewModel &sheet = *actions.batchMove();
    EXPECT_EQ(sheet.header(), u"把选中的 2 个书签移动到"_qs);
    sheet.setCategoryValue(GetParam().intoWork ? QString::number(work) : QString());
    // Stays empty if the sheet never asks to close. Comparing it with 0 therefore checks two
    // things at once: that the sheet closed, and that the selection was already cleared at that
    // moment.
    std::optional<int> selectionWhenClosed;
    QObject::connect(sheet.form(), &FormSheetState::closeRequested, &home,
                     [&] { selectionWhenClosed = home.selectionCount(); });
    QCoro::waitFor(sheet.move());

    const QJsonObject body = lastBody("POST", bookmarksPath + u"/batch-category"_qs);
    // The id must be a JSON number: toInteger() gives 0 for a string, which would not match. In
    // the other case an absent key would fail too, as isNull() needs an explicit null.
    if (GetParam().intoWork)
        EXPECT_EQ(body.value(u"category_id"_qs).toInteger(), work);
    else
        EXPECT_TRUE(body.value(u"category_id"_qs).isNull());
    EXPECT_EQ(selectionWhenClosed, 0);
    EXPECT_TRUE(home.selectMode());
    const std::optional<qint64> target = GetParam().intoWork ? std::optional<qint64>(work) : std::nullopt;
    EXPECT_EQ(serverBookmark(first).categoryId, target);
    EXPECT_EQ(serverBookmark(third).categoryId, target);
}

INSTANTIATE_TEST_SUITE_P(Cases, BatchMoveTargets,
                         ::testing::Values(MoveCase{"Uncategorised", false}, MoveCase{"IntoACategory", true}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(BookmarkSheets, BatchMoveWithoutCategoriesOffersOnlyUncategorised)
{
    BookmarkBatchMoveViewModel sheet;
    // A sheet of its own, presented with one bookmark and no categories. "未分类" remains as the
    // single choice, and that is enough to allow a move.
    sheet.present(&fixture.state(), {first}, {}, {});
    ASSERT_EQ(sheet.categoryOptions().size(), 1);
    EXPECT_EQ(sheet.categoryOptions().first().toMap().value(u"label"_qs), u"未分类"_qs);
    EXPECT_TRUE(sheet.canMove());

    // Presented again without bookmarks, the same sheet refuses to move, and a direct call to
    // move() sends nothing.
    sheet.present(&fixture.state(), {}, {}, {});
    EXPECT_FALSE(sheet.canMove());
    QCoro::waitFor(sheet.move());
    EXPECT_TRUE(requests("POST", bookmarksPath + u"/batch-category"_qs).isEmpty());
}

TEST_F(BookmarkSheets, AFailedBatchMoveKeepsTheSheetItsChoiceAndTheSelection)
{
    select({first});
    actions.presentBatchMove();
    actions.batchMove()->setCategoryValue(QString::number(reading));
    QSignalSpy closed(actions.batchMove()->form(), &FormSheetState::closeRequested);
    // The category exists, but the server is told to deny it. The sheet stays open with its
    // choice, so a second attempt needs no new input.
    fixture.app.server.failNext(1, 404, R"({"error":"找不到分类：9"})", bookmarksPath + u"/batch-category"_qs);
    QCoro::waitFor(actions.batchMove()->move());
    EXPECT_EQ(actions.batchMove()->form()->errorText(),
              u"/api/bookmarks/bookmarks/batch-category 请求失败：404 找不到分类：9"_qs);
    EXPECT_EQ(actions.batchMove()->categoryValue(), QString::number(reading));
    EXPECT_EQ(closed.count(), 0);
    EXPECT_EQ(home.selectionCount(), 1);
}

// --- export ---

QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    // A file that cannot be opened reads as empty, so an expected text is then simply not found.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

TEST_F(BookmarkSheets, ExportingTwiceReplacesTheFileWithANewId)
{
    QCoro::waitFor(actions.runExport(u"html"_qs));
    ASSERT_TRUE(actions.exportFile());
    // A copy, because the next export replaces what exportFile() returns.
    const BookmarkHomeActions::ExportFile firstExport = *actions.exportFile();
    EXPECT_EQ(actions.exportFileName(), u"bookmarks.html"_qs);
    EXPECT_TRUE(fileBytes(firstExport.path).contains("docs.example.com"));

    // Changes the content between the two exports, so that the missing link proves the file was
    // rewritten and not left as it was.
    awaitTask(deleteBookmark(fixture.state().api(), first));
    QCoro::waitFor(actions.runExport(u"html"_qs));
    // The path stays the same for the same format, so the new id is what tells one export from the
    // next.
    EXPECT_NE(actions.exportFile()->id, firstExport.id);
    EXPECT_EQ(actions.exportFile()->path, firstExport.path);
    EXPECT_FALSE(fileBytes(firstExport.path).contains("docs.example.com"));
    // The folder holds the user's bookmarks, so neither the group nor others may have read
    // permission.
    EXPECT_EQ(QFile::permissions(actions.exportFolder()) & (QFile::ReadOther | QFile::ReadGroup), 0);

    QCoro::waitFor(actions.runExport(u"json"_qs));
    EXPECT_EQ(actions.exportFileName(), u"bookmarks.json"_qs);
}

TEST_F(BookmarkSheets, AFailedExportKeepsTheEarlierFile)
{
    QCoro::waitFor(actions.runExport(u"json"_qs));
    const QString path = actions.exportFile()->path;
    const QByteArray before = fileBytes(path);
    // Closing forgets the export but leaves the file on disk, so its path can still be read after
    // the failed attempt below.
    actions.closeExport();

    fixture.app.server.failNext(1, 500, R"({"error":"导出失败"})", u"/api/bookmarks/export"_qs);
    QCoro::waitFor(actions.runExport(u"json"_qs));
    // The refusal goes to the home screen's notice, no export is offered, and the earlier file
    // keeps its bytes.
    EXPECT_FALSE(actions.exportFile());
    EXPECT_EQ(home.notice()->text(), u"/api/bookmarks/export 请求失败：500 导出失败"_qs);
    EXPECT_EQ(fileBytes(path), before);
}

TEST_F(BookmarkSheets, AFailedWriteShowsInTheHomeBanner)
{
    QFile blocker(exportDir.filePath(u"blocked"_qs));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly)); // a file where the folder should be
    blocker.close();
    // A folder cannot be created where a regular file already stands, so the download succeeds and
    // the write fails.
    actions.setExportFolder(blocker.fileName());
    QCoro::waitFor(actions.runExport(u"html"_qs));
    EXPECT_FALSE(actions.exportFile());
    EXPECT_TRUE(home.notice()->text().startsWith(u"写入文件失败："_qs));
}

TEST_F(BookmarkSheets, SaveAsCopiesTheExactBytesAndAFailedCopyKeepsTheExport)
{
    QCoro::waitFor(actions.runExport(u"json"_qs));
    const QString target = exportDir.filePath(u"copy.json"_qs);
    // The copy is compared byte by byte with the export, so no re-encoding may happen on the way.
    EXPECT_TRUE(actions.saveExportAs(QUrl::fromLocalFile(target)));
    EXPECT_EQ(fileBytes(target), fileBytes(actions.exportFile()->path));
    EXPECT_TRUE(actions.exportSaveError().isEmpty());

    // The parent folders do not exist and are not created for the user, so the copy fails. The
    // message is kept for the sheet, and the exported file is still there for another try.
    EXPECT_FALSE(actions.saveExportAs(QUrl::fromLocalFile(exportDir.filePath(u"missing/folder/copy.json"_qs))));
    EXPECT_TRUE(actions.exportSaveError().startsWith(u"保存失败："_qs));
    EXPECT_TRUE(QFile::exists(actions.exportFile()->path));
}

} // namespace
