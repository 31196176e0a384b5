/*
 * Runs the view model behind the bookmark import sheet against a local test server, without any
 * QML. Text set on the sheet is parsed after a pause into preview rows, and an import posts the
 * parsed entries, reloads the home screen and turns the answer into a result or error line. Most
 * tests take the sheet from the home actions, while one builds its own to watch the callback.
 * Coroutines are driven with QCoro::waitFor, and the debounced preview is awaited through its
 * previewChanged signal. The server records requests, so a test can check what was sent as well as
 * what is shown.
 */
#include "BookmarksTestSupport.h"
#include "Features/Bookmarks/BookmarkHomeActions.h"
#include "bookmarks/BookmarkEndpoints.h"
#include "support/AwaitTask.h"
#include "support/BrowserExportGenerator.h"

#include <QCoroTimer>
#include <QJsonArray>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

using namespace lumora;
using namespace lumora::test;
using lumora::testing::awaitTask;

namespace {

const QString importPath = u"/api/bookmarks/import"_qs;

// n JSON bookmarks, each in "导入组".
QString jsonBookmarks(int count)
{
    QJsonArray list;
    for (int i = 1; i <= count; ++i) {
        list.append(QJsonObject{{u"category"_qs, u"导入组"_qs},
                                {u"title"_qs, QString(u"书签 " + QString::number(i))},
                                {u"url"_qs, QString(u"https://n" + QString::number(i) + u".example/")}});
    }
    return QString::fromUtf8(QJsonDocument(list).toJson());
}

// Two links in one folder, with two traps for the parser: "&amp;" has to come out as "甲 & 乙", and
// the DD note "说明" is expected to be dropped, as the import test wants an empty description for
// both entries.
const QString browserFile = u"<!DOCTYPE NETSCAPE-Bookmark-file-1>\n<DL><p>\n<DT><H3>书签栏</H3>\n<DL><p>\n"
                            "<DT><A HREF=\"https://a.example/\" ADD_DATE=\"1\">甲 &amp; 乙</A>\n"
                            "<DD>说明\n<DT><A HREF=\"https://b.example/\">乙</A>\n</DL><p>\n</DL><p>\n"_qs;

// The import sheet of the home screen against the stand-in, presented as the screen presents it.
class ImportSheet : public ::testing::Test {
protected:
    // The home screen needs its state before it can load, and the sheet is presented from that
    // loaded screen. Clearing the recorded requests comes last so that the setup's own traffic
    // does not count in a test.
    void SetUp() override
    {
        home.setAppState(&fixture.state());
        actions.setHome(&home);
        QCoro::waitFor(home.load());
        actions.presentImport();
        fixture.app.server.clearRequests();
    }
    void TearDown() override { EXPECT_TRUE(waitForFavicons()); }

    BookmarkImportSheetViewModel &sheet() { return *actions.importSheet(); }
    // The text as it is previewed after its pause.
    void previewText(const QString &text)
    {
        // The spy has to exist before the text is set, otherwise an early signal would be missed.
        // The helper returns void because a gtest ASSERT can only be used in a void function.
        QSignalSpy previewed(&sheet(), &BookmarkImportSheetViewModel::previewChanged);
        sheet().setText(text);
        ASSERT_TRUE(waitUntil([&] { return previewed.count() > 0; }));
    }
    QStringList rowTitles()
    {
        QStringList titles;
        // The first value of a row is its title; the last one is the line with category and link.
        for (const KeyedListModel::Row &row : sheet().previewRows()->rows())
            titles.append(row.values.first().toString());
        return titles;
    }

    // Declared first and so destroyed last: the home screen and the actions are set up with this
    // fixture's state and must not outlive it.
    BookmarksTestApp fixture;
    BookmarksHomeViewModel home;
    BookmarkHomeActions actions;
};

struct PreviewCase {
    // The three values belong together: rows is the smaller of entries and 8, and more names the
    // remainder. With 20 entries, 8 rows show and 20 - 8 = 12 are left for "…还有 12 条"; with 8 or
    // fewer the text is empty.
    int entries;
    int rows;
    const char16_t *more;
};

class ImportPreview : public ImportSheet, public ::testing::WithParamInterface<PreviewCase> {};

TEST_P(ImportPreview, ShowsTheFirstEightEntriesAndCountsTheRest)
{
    previewText(jsonBookmarks(GetParam().entries));
    // The count covers the whole parse and not just the visible rows, so 9 entries read "解析到 9 条"
    // above 8 rows.
    EXPECT_EQ(sheet().countText(), u"解析到 " + QString::number(GetParam().entries) + u" 条");
    EXPECT_EQ(sheet().previewRows()->rows().size(), GetParam().rows);
    EXPECT_EQ(rowTitles().first(), u"书签 1");
    EXPECT_EQ(sheet().previewRows()->rows().first().values.last().toString(), u"「导入组」 · https://n1.example/"_qs);
    EXPECT_EQ(sheet().moreText(), QString::fromUtf16(GetParam().more));
    EXPECT_TRUE(sheet().canImport());
}

INSTANTIATE_TEST_SUITE_P(Table, ImportPreview,
                         ::testing::Values(PreviewCase{1, 1, u""}, PreviewCase{8, 8, u""},
                                           PreviewCase{9, 8, u"…还有 1 条"}, PreviewCase{20, 8, u"…还有 12 条"}));

TEST_F(ImportSheet, StartsEmptyWithTheHintAndNothingToImport)
{
    EXPECT_EQ(sheet().modeTitles(), (QStringList{u"自动识别"_qs, u"JSON"_qs, u"Netscape HTML"_qs}));
    EXPECT_EQ(sheet().mode(), 0);
    EXPECT_FALSE(sheet().hasText());
    EXPECT_FALSE(sheet().canImport());
    EXPECT_EQ(sheet().actionText(), u"导入");
    // Blank text still goes through the pause and signals a preview, which is why the helper can
    // wait for it, but it does not count as text.
    previewText(u"  \n "_qs);
    EXPECT_FALSE(sheet().hasText()) << "blank text keeps the hint";
    EXPECT_TRUE(sheet().preview().isEmpty());
}

TEST_F(ImportSheet, ContinuousTypingParsesOnceAfterThePause)
{
    // Types the JSON in at most ten growing pieces, 30 ms apart. The step is a tenth of the length
    // plus one: 400 characters would give steps of 41 and pieces of 1, 42, up to 370. The preview
    // pause must be longer than 30 ms, or a parse would slip in between two pieces.
    QSignalSpy previewed(&sheet(), &BookmarkImportSheetViewModel::previewChanged);
    const QString json = jsonBookmarks(3);
    for (qsizetype typed = 1; typed <= json.size(); typed += json.size() / 10 + 1) {
        sheet().setText(json.left(typed));
        QTest::qWait(30);
    }
    sheet().setText(json);
    EXPECT_EQ(previewed.count(), 0) << "nothing is parsed while the typing goes on";
    ASSERT_TRUE(waitUntil([&] { return previewed.count() > 0; }));
    // Waits past another full pause, so that a second parse queued by the typing would have shown
    // up in the count.
    QTest::qWait(int(BookmarkImportSheetViewModel::previewPause.count()) + 200);
    EXPECT_EQ(previewed.count(), 1);
    EXPECT_EQ(sheet().preview().size(), 3);
}

TEST_F(ImportSheet, SwitchingTheModeParsesTheSameTextAgain)
{
    previewText(browserFile);
    EXPECT_EQ(rowTitles(), (QStringList{u"甲 & 乙"_qs, u"乙"_qs}));
    // Created after the first preview, so the counts 1 and 2 below belong to the two mode
    // switches. The modes are indexes into modeTitles: 1 is JSON and 2 is Netscape HTML.
    QSignalSpy previewed(&sheet(), &BookmarkImportSheetViewModel::previewChanged);
    sheet().setMode(1);
    ASSERT_TRUE(waitUntil([&] { return previewed.count() == 1; }));
    EXPECT_EQ(sheet().countText(), u"解析到 0 条") << "browser HTML is no JSON";
    EXPECT_FALSE(sheet().canImport());
    sheet().setMode(2);
    ASSERT_TRUE(waitUntil([&] { return previewed.count() == 2; }));
    EXPECT_EQ(sheet().preview().size(), 2);
}

TEST_F(ImportSheet, AnOlderParseThatEndsLaterNeverReplacesTheNewer)
{
    // A QCoro task starts running when it is called, so the 4 MiB parse is under way before the
    // two-entry parse begins. Awaiting the quick one first and the slow one second lets the stale
    // result arrive last, and the rows must still be those of the newer text.
    sheet().setText(browserExport(4 * 1024 * 1024));
    QCoro::Task<> slow = sheet().refreshPreview();
    sheet().setText(jsonBookmarks(2));
    QCoro::Task<> quick = sheet().refreshPreview();
    QCoro::waitFor(std::move(quick));
    QCoro::waitFor(std::move(slow));
    EXPECT_EQ(rowTitles(), (QStringList{u"书签 1"_qs, u"书签 2"_qs}));
}

TEST_F(ImportSheet, SendsFourStringKeysPerEntryAndShowsTheCountsAfterTheReload)
{
    sheet().setText(browserFile);
    // The import runs right after the text is set, without waiting for the preview, so it must not
    // depend on the pause having passed.
    QCoro::waitFor(sheet().runImport());

    const QList<devserver::RecordedRequest> sent = fixture.requestsTo("POST", importPath);
    ASSERT_EQ(sent.size(), 1);
    const QJsonObject body = QJsonDocument::fromJson(sent.first().body).object();
    const QJsonArray expected{QJsonObject{{u"title"_qs, u"甲 & 乙"_qs},
                                          {u"url"_qs, u"https://a.example/"_qs},
                                          {u"category"_qs, u"书签栏"_qs},
                                          {u"description"_qs, u""_qs}},
                              QJsonObject{{u"title"_qs, u"乙"_qs},
                                          {u"url"_qs, u"https://b.example/"_qs},
                                          {u"category"_qs, u"书签栏"_qs},
                                          {u"description"_qs, u""_qs}}};
    EXPECT_EQ(body, (QJsonObject{{u"items"_qs, expected}}));
    EXPECT_EQ(sheet().resultText(), u"✅ 导入 2 条，跳过 0 条，新建分类 1 个");
    EXPECT_EQ(sheet().errorText(), u"");
    EXPECT_FALSE(sheet().busy());
    EXPECT_EQ(home.bookmarks().size(), 2) << "the home screen reloaded before the import ended";
    EXPECT_EQ(home.categories().first().name, u"书签栏");
    EXPECT_EQ(sheet().text(), browserFile) << "the sheet stays as it was";

    // The same text again: both links are on the server by now, so they count as skipped and no
    // category is created.
    QCoro::waitFor(sheet().runImport());
    EXPECT_EQ(sheet().resultText(), u"✅ 导入 0 条，跳过 2 条，新建分类 0 个");
}

TEST_F(ImportSheet, NothingUnderstoodSendsNothing)
{
    // Neither the single-quoted href nor the bare javascript: text yields an entry, so the sheet
    // stops with an error before it sends a request.
    sheet().setText(u"<a href='https://single.example/'>单引号</a> javascript:alert(1)"_qs);
    QCoro::waitFor(sheet().runImport());
    EXPECT_EQ(sheet().errorText(), u"没有解析出可导入的条目");
    EXPECT_FALSE(sheet().busy());
    EXPECT_TRUE(fixture.requestsTo("POST", importPath).isEmpty());
}

struct AnswerCase {
    const char *name;
    const char *answer;
    const char16_t *result;
};

class ImportAnswer : public ImportSheet, public ::testing::WithParamInterface<AnswerCase> {};

// A count is taken when its JSON value is a whole number and is 0 otherwise: 4.0 gives 4, while
// 2.5, "3" and true give 0. An answer that is no object, or no JSON, still reads as a success with
// three zeros.
TEST_P(ImportAnswer, CountsOnlyWholeNumbers)
{
    sheet().setText(jsonBookmarks(1));
    // With status 200 the failure hook simply replaces the body of the next answer.
    fixture.app.server.failNext(1, 200, GetParam().answer, importPath);
    QCoro::waitFor(sheet().runImport());
    EXPECT_EQ(sheet().resultText(), QString::fromUtf16(GetParam().result));
}

INSTANTIATE_TEST_SUITE_P(
    Table, ImportAnswer,
    ::testing::Values(AnswerCase{"Empty", "{}", u"✅ 导入 0 条，跳过 0 条，新建分类 0 个"},
                      AnswerCase{"NoObject", "[3, 4]", u"✅ 导入 0 条，跳过 0 条，新建分类 0 个"},
                      AnswerCase{"NotJson", "ok", u"✅ 导入 0 条，跳过 0 条，新建分类 0 个"},
                      AnswerCase{"Mixed", R"({"imported": 2.5, "skipped": "3", "categories_created": 4.0})",
                                 u"✅ 导入 0 条，跳过 0 条，新建分类 4 个"},
                      AnswerCase{"Whole", R"({"imported": 12, "skipped": 0, "categories_created": true})",
                                 u"✅ 导入 12 条，跳过 0 条，新建分类 0 个"}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(ImportSheet, ARefusalShowsAsTheErrorAndTheEarlierResultStays)
{
    sheet().setText(jsonBookmarks(1));
    QCoro::waitFor(sheet().runImport());
    const QString earlier = sheet().resultText();
    ASSERT_FALSE(earlier.isEmpty());

    // Covers one request, so the repeated import at the end of the test reaches the real handler
    // and succeeds.
    fixture.app.server.failNext(1, 500, R"({"error": "导入失败了"})", importPath);
    sheet().setText(jsonBookmarks(2));
    QCoro::waitFor(sheet().runImport());
    EXPECT_EQ(sheet().errorText(), u"/api/bookmarks/import 请求失败：500 导入失败了");
    EXPECT_EQ(sheet().resultText(), earlier);
    EXPECT_FALSE(sheet().busy());
    EXPECT_EQ(sheet().actionText(), u"导入");

    QCoro::waitFor(sheet().runImport());
    EXPECT_EQ(sheet().errorText(), u"") << "a later success clears the error";
}

TEST_F(ImportSheet, TheCallbackEndsBeforeTheButtonIsFreeAgainAndASecondTapIsIgnored)
{
    BookmarkImportSheetViewModel own;
    QStringList seen;
    // The callback pauses for 150 ms in the middle of the import. Reading the button text before
    // and busy() after the pause shows that the sheet stays locked until the callback has
    // finished.
    own.present(&fixture.state(), [&]() -> QCoro::Task<> {
        seen.append(own.actionText());
        co_await QCoro::sleepFor(std::chrono::milliseconds(150));
        seen.append(own.busy() ? u"busy"_qs : u"idle"_qs);
    });
    own.setText(jsonBookmarks(2));
    QCoro::Task<> first = own.runImport();
    // Called while the first import is running, so it ends without a request of its own; the
    // single POST counted below proves it.
    QCoro::Task<> second = own.runImport();
    QCoro::waitFor(std::move(second));
    QCoro::waitFor(std::move(first));
    EXPECT_EQ(seen, (QStringList{u"导入中…"_qs, u"busy"_qs}));
    EXPECT_FALSE(own.busy());
    EXPECT_EQ(fixture.requestsTo("POST", importPath).size(), 1);
}

// A sheet shown anew starts afresh, while the import sent from the last showing still reloads the
// home screen.
TEST_F(ImportSheet, AnImportOfAnEarlierShowingReloadsButShowsNothingInTheNewOne)
{
    sheet().setText(jsonBookmarks(1));
    // The 300 ms delay keeps the import unanswered while the sheet is presented again; without it
    // the import could end before the new showing begins.
    fixture.app.server.delayNext(1, 300, importPath);
    QCoro::Task<> running = sheet().runImport();
    ASSERT_TRUE(waitUntil([&] { return sheet().busy(); }));
    actions.presentImport();
    EXPECT_FALSE(sheet().busy());
    EXPECT_EQ(sheet().text(), u"");
    // The old import now ends. It must leave the new showing's result and busy state alone, yet
    // its bookmark still reaches the home screen.
    QCoro::waitFor(std::move(running));
    EXPECT_EQ(sheet().resultText(), u"");
    EXPECT_FALSE(sheet().busy());
    EXPECT_EQ(home.bookmarks().size(), 1);
}

} // namespace
