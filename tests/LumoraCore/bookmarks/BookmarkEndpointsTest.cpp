#include "bookmarks/BookmarkEndpoints.h"

#include "LumoraCore/api/StandInServer.h"
#include "support/AwaitTask.h"

#include <QDate>
#include <QJsonArray>

#include <gtest/gtest.h>

using namespace lumora;
using lumora::testing::awaitAPIError;
using lumora::testing::awaitTask;
using lumora::testing::UnreadableAnswerCase;

namespace {

// gtest builds a new fixture for each test, and with it a new server, settings file and client.
// The exact list sizes below rely on starting without records from another test.
class BookmarkEndpoints : public lumora::testing::StandInServerTest {};

// Keeps the order of the list, so comparing the names also checks the sorting.
QStringList namesOf(const QList<BookmarkCategory> &categories)
{
    QStringList names;
    for (const BookmarkCategory &category : categories)
        names.append(category.name);
    return names;
}

TEST_F(BookmarkEndpoints, CategoriesAreCreatedRenamedReorderedAndDeleted)
{
    const BookmarkCategory work = awaitTask(createBookmarkCategory(api, u"工作"_qs));
    const BookmarkCategory study = awaitTask(createBookmarkCategory(api, u"学习"_qs));
    EXPECT_GT(work.id, 0);
    EXPECT_EQ(work.name, u"工作");
    EXPECT_NE(study.id, work.id);
    // The newest request is the second creation, hence 学习. The extra parentheses are needed
    // because the preprocessor does not group by braces and would split the macro's arguments at
    // the commas.
    EXPECT_EQ(lastBody(), (QJsonObject{{u"name"_qs, u"学习"_qs}}));

    EXPECT_TRUE(awaitTask(updateBookmarkCategory(api, work.id, u"工作资料"_qs)));
    EXPECT_EQ(lastRequest().method, "PUT");
    EXPECT_EQ(lastRequest().path, u"/api/bookmarks/categories/" + QString::number(work.id));

    // Puts the category created second in front, so the list read back below can only match if the
    // new order was stored.
    EXPECT_TRUE(awaitTask(reorderBookmarkCategories(api, {study.id, work.id})));
    EXPECT_EQ(lastBody(), (QJsonObject{{u"order"_qs, QJsonArray{study.id, work.id}}}));
    EXPECT_EQ(namesOf(awaitTask(bookmarkCategories(api))), (QStringList{u"学习"_qs, u"工作资料"_qs}));

    EXPECT_TRUE(awaitTask(deleteBookmarkCategory(api, study.id)));
    EXPECT_EQ(namesOf(awaitTask(bookmarkCategories(api))), QStringList{u"工作资料"_qs});
}

TEST_F(BookmarkEndpoints, BookmarksAreFiledSearchedMovedAndDeleted)
{
    const BookmarkCategory docs = awaitTask(createBookmarkCategory(api, u"文档"_qs));
    // The description is given, though empty, and so it is sent; the call for `loose` below leaves
    // category and description out, and then neither key appears in the body.
    const Bookmark qt = awaitTask(createBookmark(api, u"Qt 文档"_qs, u"https://doc.qt.io/"_qs, docs.id, u""_qs));
    EXPECT_EQ(lastBody(), (QJsonObject{{u"title"_qs, u"Qt 文档"_qs},
                                       {u"url"_qs, u"https://doc.qt.io/"_qs},
                                       {u"category_id"_qs, docs.id},
                                       {u"description"_qs, u""_qs}}));
    EXPECT_EQ(qt.categoryId, docs.id);
    EXPECT_EQ(qt.categoryName, u"文档"_qs);

    const Bookmark loose = awaitTask(createBookmark(api, u"菜谱"_qs, u"https://recipes.example/"_qs));
    EXPECT_EQ(lastBody().keys(), (QStringList{u"title"_qs, u"url"_qs}));
    EXPECT_EQ(loose.categoryId, std::nullopt);

    EXPECT_EQ(awaitTask(bookmarks(api)).size(), 2);
    EXPECT_TRUE(lastRequest().query.isEmpty());
    const QList<Bookmark> filed = awaitTask(bookmarks(api, docs.id));
    EXPECT_EQ(lastRequest().queryValue(u"category_id"_qs), QString::number(docs.id));
    ASSERT_EQ(filed.size(), 1);
    // Compares the whole record: what creation returned must equal what the filtered list gives.
    EXPECT_EQ(filed.first(), qt);

    // "QT" has to find "Qt 文档", so the search ignores case.
    const QList<Bookmark> found = awaitTask(searchBookmarks(api, u"QT"_qs, 5));
    EXPECT_EQ(lastRequest().queryValue(u"limit"_qs), u"5");
    ASSERT_EQ(found.size(), 1);
    EXPECT_EQ(found.first().id, qt.id);

    // Moves `loose` into the category as well, which is why the list below holds two bookmarks
    // where it held one before.
    EXPECT_TRUE(
        awaitTask(updateBookmark(api, loose.id, {{u"title"_qs, u"家庭菜谱"_qs}, {u"category_id"_qs, docs.id}})));
    // The lower sort_order comes first: `loose` with 10 goes ahead of `qt` with 20, although it
    // was created later.
    EXPECT_TRUE(awaitTask(reorderBookmarks(
        api, {{{u"id"_qs, loose.id}, {u"sort_order"_qs, 10}}, {{u"id"_qs, qt.id}, {u"sort_order"_qs, 20}}})));
    const QList<Bookmark> reordered = awaitTask(bookmarks(api, docs.id));
    ASSERT_EQ(reordered.size(), 2);
    EXPECT_EQ(reordered.first().title, u"家庭菜谱");

    // Without a category the bookmarks leave every category: the key is sent, as null.
    EXPECT_TRUE(awaitTask(batchMoveBookmarks(api, {qt.id, loose.id}, std::nullopt)));
    EXPECT_EQ(lastBody(),
              (QJsonObject{{u"ids"_qs, QJsonArray{qt.id, loose.id}}, {u"category_id"_qs, QJsonValue::Null}}));
    EXPECT_TRUE(awaitTask(bookmarks(api, docs.id)).isEmpty());

    EXPECT_TRUE(awaitTask(deleteBookmark(api, qt.id)));
    // 4242 is an id this test never created. The batch still succeeds, unlike deleting a single
    // missing bookmark, which ends in a 404.
    EXPECT_TRUE(awaitTask(batchDeleteBookmarks(api, {loose.id, 4242})));
    EXPECT_TRUE(awaitTask(bookmarks(api)).isEmpty());
}

TEST_F(BookmarkEndpoints, ImportCountsWhatItTookAndTheExportGivesTheServersBytes)
{
    // Stored first so that the second import entry, with the same address under another title,
    // counts as skipped. Of the two entries that leaves one imported, and 学习 as the one category
    // created.
    awaitTask(createBookmark(api, u"Qt"_qs, u"https://doc.qt.io/"_qs));
    const JSONValue::Object counts = awaitTask(importBookmarks(api, {{{u"title"_qs, u"MDN"_qs},
                                                                      {u"url"_qs, u"https://developer.mozilla.org/"_qs},
                                                                      {u"category"_qs, u"学习"_qs},
                                                                      {u"description"_qs, u""_qs}},
                                                                     {{u"title"_qs, u"Qt again"_qs},
                                                                      {u"url"_qs, u"https://doc.qt.io/"_qs},
                                                                      {u"category"_qs, u"未分类"_qs},
                                                                      {u"description"_qs, u""_qs}}}));
    EXPECT_EQ(counts.value(u"imported"_qs).toNumber(), 1);
    EXPECT_EQ(counts.value(u"skipped"_qs).toNumber(), 1);
    EXPECT_EQ(counts.value(u"categories_created"_qs).toNumber(), 1);

    const QByteArray json = awaitTask(exportBookmarks(api, u"json"_qs));
    EXPECT_EQ(lastRequest().queryValue(u"format"_qs), u"json");
    const QJsonArray groups = QJsonDocument::fromJson(json).array();
    // MDN in 学习 and the earlier Qt bookmark without a category make two groups.
    ASSERT_EQ(groups.size(), 2);
    EXPECT_EQ(groups.at(0).toObject().value(u"name"), u"学习"_qs);

    const QByteArray html = awaitTask(exportBookmarks(api, u"html"_qs));
    EXPECT_TRUE(html.startsWith("<!DOCTYPE NETSCAPE-Bookmark-file-1>")) << html.constData();
    EXPECT_TRUE(html.contains("<A HREF=\"https://developer.mozilla.org/\">MDN</A>"));
}

TEST_F(BookmarkEndpoints, AnImportBodyWithoutJsonFormIsRefusedBeforeSending)
{
    // A QDate has no JSON form, so encoding throws the error JSONValue::fromAny raises.
    const APIError error =
        awaitAPIError(importBookmarks(api, {{{u"title"_qs, u"x"_qs}, {u"url"_qs, QDate(2026, 1, 1)}}}));
    EXPECT_EQ(error.message(), u"无法编码的请求体类型：QDate");
    // Asks for the whole list because lastRequest would itself report a failure when nothing was
    // received.
    EXPECT_TRUE(server.requests().isEmpty());
}

TEST_F(BookmarkEndpoints, LocalFileNotesKeepTheirTagsAndCategories)
{
    const LocalFile report = awaitTask(createLocalFile(
        api, {.path = u"D:/工作/汇报.pptx"_qs, .alias = u"汇报"_qs, .category = u"工作"_qs, .tags = u"汇报, 季度"_qs}));
    EXPECT_EQ(lastBody().keys(), (QStringList{u"alias"_qs, u"category"_qs, u"path"_qs, u"tags"_qs}));
    // The tags travel as one string, "汇报, 季度", and tagList splits it at the comma and drops the
    // space.
    EXPECT_EQ(report.tagList(), (QList<QString>{u"汇报"_qs, u"季度"_qs}));
    // The body above carried only four keys, so the type and the creation time were filled in
    // afterwards; "pptx" matches the ending of the path.
    EXPECT_EQ(report.fileType, u"pptx"_qs);
    EXPECT_GT(report.createdAt, 0);

    EXPECT_TRUE(awaitTask(updateLocalFile(api, report.id, {{u"category"_qs, u"归档"_qs}})));
    // The list follows the categories in use: 工作 is gone once its only file has moved to 归档.
    EXPECT_EQ(awaitTask(localFileCategories(api)), QList<QString>{u"归档"_qs});
    const QList<LocalFile> files = awaitTask(localFiles(api));
    ASSERT_EQ(files.size(), 1);
    EXPECT_EQ(files.first().category, u"归档"_qs);

    EXPECT_TRUE(awaitTask(deleteLocalFile(api, report.id)));
    EXPECT_TRUE(awaitTask(localFiles(api)).isEmpty());
}

TEST_F(BookmarkEndpoints, AFaviconComesFromTheServerForAnyWebPage)
{
    // The address has its own "?" and "&". Unless it is escaped inside the query, "&y=2" would be
    // read as a separate parameter and the value compared below would be cut short.
    const QByteArray icon = awaitTask(faviconData(api, u"https://a.example/page?x=1&y=2"_qs));
    EXPECT_TRUE(icon.startsWith("\x89PNG\r\n\x1a\n"));
    EXPECT_EQ(lastRequest().queryValue(u"url"_qs), u"https://a.example/page?x=1&y=2");
}

TEST_F(BookmarkEndpoints, AMissingBookmarkSurfacesAsTheServersNotFound)
{
    const APIError error = awaitAPIError(deleteBookmark(api, 9999));
    EXPECT_EQ(error.status(), 404);
    // The description joins the path, the status and the server's own message.
    EXPECT_EQ(error.errorDescription(), u"/api/bookmarks/bookmarks/9999 请求失败：404 找不到书签：9999");
}

struct ExportNameCase {
    const char16_t *format;
    const char16_t *fileName;
};

class ExportFileName : public ::testing::TestWithParam<ExportNameCase> {};

TEST_P(ExportFileName, IsJsonOnlyForExactlyJson)
{
    EXPECT_EQ(exportFileName(QStringView(GetParam().format)), QStringView(GetParam().fileName));
}

// The comparison is case-sensitive, and html is the fallback: "JSON" in capitals gets
// bookmarks.html.
INSTANTIATE_TEST_SUITE_P(Bookmarks, ExportFileName,
                         ::testing::Values(ExportNameCase{u"json", u"bookmarks.json"},
                                           ExportNameCase{u"JSON", u"bookmarks.html"},
                                           ExportNameCase{u"html", u"bookmarks.html"},
                                           ExportNameCase{u"", u"bookmarks.html"}));

class BookmarkUnreadableAnswer : public lumora::testing::UnreadableAnswerTest {};

// expectRefused plants one answer with status 200 for the path and then lets the case's `read`
// send the request, so the error can only come from decoding.
TEST_P(BookmarkUnreadableAnswer, FailsAsAWhole)
{
    expectRefused();
}

// Two cases spoil a list with one element of the wrong kind: a bare string among categories, a
// number among names. The other two swap the outer shape, a list where one record is due and an
// object where a list is. The lambdas must stay without captures to convert to the plain function
// pointer in UnreadableAnswerCase.
INSTANTIATE_TEST_SUITE_P(
    Bookmarks, BookmarkUnreadableAnswer,
    ::testing::Values(UnreadableAnswerCase{"/api/bookmarks/categories", R"([{"id": 1, "name": "工作"}, "学习"])",
                                           [](APIClient &api) { return awaitAPIError(bookmarkCategories(api)); }},
                      UnreadableAnswerCase{
                          "/api/bookmarks/categories", R"([{"id": 1, "name": "工作"}])",
                          [](APIClient &api) { return awaitAPIError(createBookmarkCategory(api, u"工作"_qs)); }},
                      UnreadableAnswerCase{"/api/bookmarks/bookmarks", R"({"bookmarks": []})",
                                           [](APIClient &api) { return awaitAPIError(bookmarks(api)); }},
                      UnreadableAnswerCase{"/api/bookmarks/local-files/categories", R"(["工作", 2])",
                                           [](APIClient &api) { return awaitAPIError(localFileCategories(api)); }}));

// The counterpart to the refusals above: an empty list is a valid answer and must not be taken for
// a decoding error.
TEST_F(BookmarkEndpoints, NoLocalFileCategoriesAreAnEmptyList)
{
    server.failNext(1, 200, "[]", u"/api/bookmarks/local-files/categories"_qs);
    EXPECT_TRUE(awaitTask(localFileCategories(api)).isEmpty());
}

// StandInServerTest already derives from ::testing::Test, so only the parameter interface is
// added; TestWithParam would bring in a second Test base.
class BookmarkImportAnswer : public lumora::testing::StandInServerTest,
                             public ::testing::WithParamInterface<const char *> {};

// The import went through whatever its answer looks like; without an object there are only no counts.
TEST_P(BookmarkImportAnswer, WithoutAnObjectHasNoCounts)
{
    server.failNext(1, 200, GetParam(), u"/api/bookmarks/import"_qs);
    const JSONValue::Object counts = awaitTask(
        importBookmarks(api, {{{u"title"_qs, u"MDN"_qs}, {u"url"_qs, u"https://developer.mozilla.org/"_qs}}}));
    EXPECT_TRUE(counts.isEmpty());
}

// An object inside a list is not searched for: [{"imported": 1}] gives no counts either. Text that
// is not JSON at all, such as "<html>", must not turn into an error.
INSTANTIATE_TEST_SUITE_P(Bookmarks, BookmarkImportAnswer,
                         ::testing::Values(R"([{"imported": 1}])", "[]", "3", "", "<html>"));

} // namespace
