/*
 * Exercises the notes screen in two ways. The filter and row tests hand lists straight to
 * LocalFilesViewModel with setContent and need no server. The LocalFiles fixture creates notes
 * through the endpoints, loads them, and then checks copying, deleting, reloading and saving by
 * what the view model shows and what the server recorded. Saving goes through the edit sheet,
 * which is opened with addFile or editFile followed by presentEdit. Coroutines are waited for with
 * QCoro::waitFor, while actions that return at once are followed by polling.
 */
#include "BookmarksTestSupport.h"
#include "Features/Bookmarks/LocalFilesViewModel.h"
#include "bookmarks/BookmarkEndpoints.h"
#include "support/AwaitTask.h"
#include "support/RecordingClipboard.h"

#include <QJsonObject>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

using namespace lumora;
using namespace lumora::test;
using lumora::testing::awaitTask;

namespace {

// Also the prefix of longer paths: a single note adds its id, and the category list adds
// "/categories".
const QString filesPath = u"/api/bookmarks/local-files"_qs;

// The last three fields are optional because a missing value and an empty string are different
// inputs, and the lists below use both.
LocalFile note(qint64 id, QString alias, QString path, std::optional<QString> description,
               std::optional<QString> category, std::optional<QString> tags)
{
    LocalFile file;
    file.id = id;
    file.alias = std::move(alias);
    file.path = std::move(path);
    file.description = std::move(description);
    file.category = std::move(category);
    file.tags = std::move(tags);
    return file;
}

// Five notes as the server would list them: two of "工作", one of "work" (another case), two without
// a category.
QList<LocalFile> fiveNotes()
{
    // Note 1 has tags with a blank after each comma and note 4 has none, which the tag searches
    // rely on. Note 4 also has an empty description where notes 2 and 5 have no description at
    // all.
    return {note(1, u"年终总结"_qs, u"/Users/me/Documents/Report.PDF"_qs, u"给老板看的"_qs, u"工作"_qs,
                 u"PDF, 总结, 2024"_qs),
            note(2, u"合同扫描"_qs, u"D:\\扫描\\合同.png"_qs, std::nullopt, u"工作"_qs, std::nullopt),
            note(3, u"Budget"_qs, u"/srv/share/budget.xlsx"_qs, u"Quarterly NUMBERS"_qs, u"work"_qs, u"财务"_qs),
            note(4, u"照片备份"_qs, u"/Volumes/NAS/photos"_qs, u""_qs, std::nullopt, u"家庭,照片"_qs),
            note(5, u"旧电脑"_qs, u"C:\\old"_qs, std::nullopt, std::nullopt, std::nullopt)};
}

// An empty search or category means that this filter is off. The ids in shown are compared in
// order, not as a set.
struct FilterCase {
    const char *name;
    QString search;
    QString category;
    QList<qint64> shown;
};

class LocalFilesFilter : public ::testing::TestWithParam<FilterCase> {};

TEST_P(LocalFilesFilter, KeepsTheServersOrder)
{
    // No app state is set, so filtering works on the given lists alone.
    LocalFilesViewModel files;
    files.setContent(fiveNotes(), {u"工作"_qs, u"work"_qs});
    files.setSearchText(GetParam().search);
    files.setFilterCategory(GetParam().category);
    QList<qint64> shown;
    for (const LocalFile &file : files.filteredFiles())
        shown.append(file.id);
    EXPECT_EQ(shown, GetParam().shown);
    EXPECT_EQ(files.rows()->rows().size(), shown.size());
    EXPECT_EQ(files.subtitle(), u"共 5 条 · 记录文件位置备注") << "the subtitle counts every note";
    // With no filter set the list is full and noMatch must be false, so the flag follows the
    // filtered result in both directions.
    EXPECT_EQ(files.noMatch(), shown.isEmpty());
}

// The search is trimmed and ignores case: " report.pdf " finds "Report.PDF", and a search of
// blanks filters nothing. Tags are searched as the stored text, so "pdf,总结" misses "PDF, 总结, 2024"
// because of the blank after the comma. A category must match exactly, so "Work" finds neither
// "work" nor "工作", and one that no note has leaves an empty list. The pattern ".*" is taken
// literally.
INSTANTIATE_TEST_SUITE_P(Table, LocalFilesFilter,
                         ::testing::Values(FilterCase{"Nothing", {}, {}, {1, 2, 3, 4, 5}},
                                           FilterCase{"BlankSearch", u"  \n"_qs, {}, {1, 2, 3, 4, 5}},
                                           FilterCase{"AliasAnyCase", u"BUDGET"_qs, {}, {3}},
                                           FilterCase{"PathLowerCased", u" report.pdf "_qs, {}, {1}},
                                           FilterCase{"Description", u"numbers"_qs, {}, {3}},
                                           FilterCase{"TagsAsStoredWithTheirComma", u"家庭,照片"_qs, {}, {4}},
                                           FilterCase{"TagsNotAsList", u"pdf,总结"_qs, {}, {}},
                                           FilterCase{"CategoryExact", {}, u"工作"_qs, {1, 2}},
                                           FilterCase{"CategoryCaseSensitive", {}, u"Work"_qs, {}},
                                           FilterCase{"CategoryAndSearch", u"合同"_qs, u"工作"_qs, {2}},
                                           FilterCase{"CategoryGoneAfterReload", {}, u"已删除的分类"_qs, {}},
                                           FilterCase{"NoPattern", u".*"_qs, {}, {}}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(LocalFilesRows, ShowTheRowsTexts)
{
    LocalFilesViewModel files;
    QList<LocalFile> list = fiveNotes();
    list[0].fileType = u"pdf"_qs;
    list[0].accessCount = 3;
    // Two hours before the pinned clock set below, so the relative text does not depend on when
    // the test runs: 2 × 3600 seconds reads as "2 小时前".
    list[0].updatedAt = 1'800'000'000 - 2 * 3600;
    files.setFixedNow(QDateTime::fromSecsSinceEpoch(1'800'000'000, Qt::UTC));
    files.setContent(list, {});
    // The values are read by position, so a change to their order in the row model must be
    // repeated in these indexes.
    const QVariantList first = files.rows()->rows().first().values;
    EXPECT_EQ(first.at(0).toLongLong(), 1);
    EXPECT_EQ(first.at(1).toString(), u"doc.richtext.fill");
    EXPECT_EQ(first.at(2).toString(), u"年终总结");
    EXPECT_EQ(first.at(3).toString(), u"/Users/me/Documents/Report.PDF");
    EXPECT_EQ(first.at(4).toString(), u"给老板看的");
    EXPECT_EQ(first.at(5).toString(), u"工作");
    // Here the stored tag text is split at its commas and trimmed, unlike in the search, which
    // uses it as it stands.
    EXPECT_EQ(first.at(6).toStringList(), (QStringList{u"PDF"_qs, u"总结"_qs, u"2024"_qs}));
    EXPECT_EQ(first.at(7).toString(), u"3 次引用");
    EXPECT_EQ(first.at(8).toString(), u"更新于 2 小时前");
    // The note with no category, tags or update time: missing texts become empty or a dash, so the
    // row has a value at each index read here.
    const QVariantList last = files.rows()->rows().last().values;
    EXPECT_EQ(last.at(1).toString(), u"doc.fill");
    EXPECT_EQ(last.at(5).toString(), u"");
    EXPECT_TRUE(last.at(6).toStringList().isEmpty());
    EXPECT_EQ(last.at(8).toString(), u"更新于 —") << "a note never updated";
}

// The second argument is a number of columns, and the ellipsis takes one of them. For 21 that
// leaves 20, ten on each side: "/Users/som" and "-final.pdf". For 11 it leaves five on each side,
// where two wide characters fill four and the fifth column stays unused, so the result is nine
// columns wide.
TEST(LocalFilesRows, LongPathsLoseTheirMiddle)
{
    const QString shortPath = u"/Users/me/a.pdf"_qs;
    EXPECT_EQ(LocalFilesViewModel::shortenedPath(shortPath, 20), shortPath);
    const QString ascii = u"/Users/someone/Documents/Projects/2024/report-final.pdf"_qs;
    const QString cut = LocalFilesViewModel::shortenedPath(ascii, 21);
    EXPECT_EQ(cut, u"/Users/som…-final.pdf");
    // A wide character takes two columns and is never split.
    EXPECT_EQ(LocalFilesViewModel::shortenedPath(u"资料资料资料资料资料资料"_qs, 11), u"资料…资料");
}

// The screen against the stand-in holding three notes, its copies recorded.
class LocalFiles : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The raw pointer is taken before ownership moves to the app state. It stays usable as
        // long as the state keeps this clipboard.
        auto recorder = std::make_unique<RecordingClipboard>();
        clipboard = recorder.get();
        fixture.state().setClipboard(std::move(recorder));
        APIClient &api = fixture.state().api();
        // The notes are created through the endpoint, not the view model, so the server holds them
        // before the first load and their ids are known to the tests.
        report = awaitTask(createLocalFile(
            api, {u"/Users/me/年终总结.pdf"_qs, u"年终总结"_qs, u"给老板"_qs, u"工作"_qs, u"PDF, 总结"_qs}));
        photos = awaitTask(createLocalFile(api, {u"/Volumes/NAS/photos"_qs, u"照片"_qs, {}, u"家庭"_qs, {}}));
        files.setAppState(&fixture.state());
        QCoro::waitFor(files.load());
        // Drops the requests made by the setup. Without this, its own POSTs would break the cases
        // that expect no request to have been sent.
        fixture.app.server.clearRequests();
    }

    // Returns an empty object when there was no such request, so comparing with a non-empty body
    // also fails if nothing was sent.
    QJsonObject lastBody(const QByteArray &method, const QString &path) const
    {
        const QList<devserver::RecordedRequest> found = fixture.requestsTo(method, path);
        return found.isEmpty() ? QJsonObject() : QJsonDocument::fromJson(found.last().body).object();
    }

    // Declared before the view model, so it is destroyed after it and the app state outlives its
    // user.
    BookmarksTestApp fixture;
    RecordingClipboard *clipboard = nullptr;
    LocalFilesViewModel files;
    LocalFile report, photos;
};

TEST_F(LocalFiles, LoadsNotesAndCategoriesOnce)
{
    EXPECT_FALSE(files.loading());
    EXPECT_EQ(files.files().size(), 2);
    // One category from each of the two notes. Only membership is checked, so the order of the
    // names is left open.
    EXPECT_EQ(files.categoryNames().size(), 2);
    EXPECT_TRUE(files.categoryNames().contains(u"工作"_qs));
}

TEST_F(LocalFiles, CopiesTheWholePathAndSaysSo)
{
    // The clipboard gets the stored path itself, not the shortened form a row may show.
    files.copyFilePath(report.id);
    EXPECT_EQ(clipboard->copies, QStringList{u"/Users/me/年终总结.pdf"_qs});
    EXPECT_TRUE(files.notice()->shown());
    EXPECT_EQ(files.notice()->text(), u"已复制路径");
    EXPECT_FALSE(files.notice()->isError());
    EXPECT_TRUE(fixture.opener->opened.isEmpty()) << "a path is never opened";
}

TEST_F(LocalFiles, DeletesAfterAskingAndReloads)
{
    // Only opens the question. The note is still on the server until confirmDelete runs.
    files.askDelete(photos.id);
    EXPECT_TRUE(files.showDelete());
    EXPECT_EQ(files.deleteMessage(), u"「照片」将被永久删除。");
    files.confirmDelete();
    // confirmDelete is not awaited, so the test polls until the reloaded list has lost the note.
    ASSERT_TRUE(waitUntil([&] { return files.files().size() == 1; }));
    EXPECT_EQ(files.notice()->text(), u"已删除");
    EXPECT_FALSE(files.notice()->isError());
    // Asks the server directly, which shows that the note is gone there and not merely hidden from
    // the view.
    EXPECT_EQ(awaitTask(localFiles(fixture.state().api())).size(), 1);
}

TEST_F(LocalFiles, AFailedDeleteShowsTheErrorAndKeepsTheList)
{
    // Queued for the plain path, yet expected to meet the DELETE whose path goes on with the
    // note's id.
    fixture.app.server.failNext(1, 500, R"({"error": "删不掉"})", filesPath);
    // Calls the deletion itself, without the question, so that it can be awaited. The notice joins
    // the request path, the status and the server's own error text.
    QCoro::waitFor(files.deleteFile(photos));
    EXPECT_TRUE(files.notice()->isError());
    EXPECT_EQ(files.notice()->text(),
              u"/api/bookmarks/local-files/" + QString::number(photos.id) + u" 请求失败：500 删不掉");
    EXPECT_EQ(files.files().size(), 2);
}

TEST_F(LocalFiles, AFailedReloadKeepsTheListsAndShowsItsError)
{
    // Only the category request fails. The notes already on screen must survive even though half
    // of the load was refused.
    fixture.app.server.failNext(1, 503, R"({"error": "维护中"})", filesPath + u"/categories");
    QCoro::waitFor(files.load());
    EXPECT_EQ(files.files().size(), 2);
    EXPECT_EQ(files.notice()->text(), u"/api/bookmarks/local-files/categories 请求失败：503 维护中");
}

// One input for the sheet and its expected outcome. With an error text set, no request may be sent
// and the body is not looked at.
struct SaveCase {
    const char *name;
    bool editing;
    QString path, alias, description, category, tags;
    QString error; // empty: the save goes through
    QJsonObject body;
};

class LocalFileSaves : public LocalFiles, public ::testing::WithParamInterface<SaveCase> {};

TEST_P(LocalFileSaves, SendsTheBodyOfItsKind)
{
    // Adding or editing only raises showEdit. presentEdit then has to run before the sheet is
    // read, as it gives the sheet its title and starting values.
    const SaveCase &c = GetParam();
    if (c.editing)
        files.editFile(report.id);
    else
        files.addFile();
    ASSERT_TRUE(files.showEdit());
    files.presentEdit();
    LocalFileEditSheetViewModel &sheet = *files.editSheet();
    EXPECT_EQ(sheet.sheetTitle(), c.editing ? u"编辑引用" : u"新增引用");
    EXPECT_EQ(sheet.path(), c.editing ? report.path : QString()) << "filled from the note";
    sheet.setPath(c.path);
    sheet.setAlias(c.alias);
    sheet.setDescription(c.description);
    sheet.setCategory(c.category);
    sheet.setTags(c.tags);
    // Connected before saving, since a spy does not see signals sent earlier.
    QSignalSpy closed(sheet.form(), &FormSheetState::closeRequested);

    // Returns when the whole save has finished, so the request, the reload and the closing can be
    // checked without polling.
    QCoro::waitFor(sheet.save());

    const QByteArray method = c.editing ? "PUT" : "POST";
    const QString path = c.editing ? filesPath + u'/' + QString::number(report.id) : filesPath;
    EXPECT_EQ(sheet.form()->errorText(), c.error);
    // Blank required fields are caught before anything is sent: the server sees no request and the
    // sheet stays open.
    if (!c.error.isEmpty()) {
        EXPECT_TRUE(fixture.requestsTo(method, path).isEmpty());
        EXPECT_EQ(closed.count(), 0);
        EXPECT_EQ(sheet.path(), c.path) << "the form keeps what was typed";
        return;
    }
    // Whole objects are compared, so an additional key fails the test just as a missing one does.
    EXPECT_EQ(lastBody(method, path), c.body);
    EXPECT_EQ(closed.count(), 1);
    EXPECT_EQ(sheet.alias(), c.alias) << "the inputs keep their blanks";
    // The setup leaves two notes. An edit keeps that number and a creation makes it three.
    EXPECT_EQ(files.files().size(), c.editing ? 2 : 3) << "the list reloaded before the sheet closed";
}

// Values are trimmed before they are sent, so " /a/b.txt " arrives as "/a/b.txt". A creation
// leaves out optional fields that are blank, while an edit sends all five keys, with empty strings
// for cleared ones. A path of " \n " or an alias of a single tab counts as missing.
INSTANTIATE_TEST_SUITE_P(
    Table, LocalFileSaves,
    ::testing::Values(SaveCase{"CreateOnlyPathAndAlias",
                               false,
                               u" /a/b.txt "_qs,
                               u" 笔记 "_qs,
                               u" "_qs,
                               {},
                               u"  "_qs,
                               {},
                               QJsonObject{{u"path"_qs, u"/a/b.txt"_qs}, {u"alias"_qs, u"笔记"_qs}}},
                      SaveCase{"CreateEverything",
                               false,
                               u"/a/b.txt"_qs,
                               u"笔记"_qs,
                               u"备注\n"_qs,
                               u" 工作 "_qs,
                               u" PDF, 总结 "_qs,
                               {},
                               QJsonObject{{u"path"_qs, u"/a/b.txt"_qs},
                                           {u"alias"_qs, u"笔记"_qs},
                                           {u"description"_qs, u"备注"_qs},
                                           {u"category"_qs, u"工作"_qs},
                                           {u"tags"_qs, u"PDF, 总结"_qs}}},
                      SaveCase{"EditSendsAllFiveEmptyAsEmpty",
                               true,
                               u"/new/path"_qs,
                               u"新别名"_qs,
                               {},
                               {},
                               {},
                               {},
                               QJsonObject{{u"path"_qs, u"/new/path"_qs},
                                           {u"alias"_qs, u"新别名"_qs},
                                           {u"description"_qs, u""_qs},
                                           {u"category"_qs, u""_qs},
                                           {u"tags"_qs, u""_qs}}},
                      SaveCase{"BlankPath", false, u" \n "_qs, u"别名"_qs, {}, {}, {}, u"路径和别名必填"_qs, {}},
                      SaveCase{"BlankAlias", true, u"/a"_qs, u"\t"_qs, {}, {}, {}, u"路径和别名必填"_qs, {}}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(LocalFiles, ARefusedSaveStaysOpenWithTheServersText)
{
    files.addFile();
    files.presentEdit();
    LocalFileEditSheetViewModel &sheet = *files.editSheet();
    EXPECT_EQ(sheet.categories(), files.categoryNames());
    sheet.setCategory(u"x"_qs);
    sheet.setCategory(files.categoryNames().first()); // a suggestion replaces what was typed
    sheet.setPath(u"/a"_qs);
    sheet.setAlias(u"甲"_qs);
    // Set just before saving, so the one refusal falls on the POST.
    fixture.app.server.failNext(1, 400, R"({"error": "路径太长"})", filesPath);
    QSignalSpy closed(sheet.form(), &FormSheetState::closeRequested);
    QCoro::waitFor(sheet.save());
    EXPECT_EQ(sheet.form()->errorText(), u"/api/bookmarks/local-files 请求失败：400 路径太长");
    // The busy state has to end after a refusal too, or the open sheet would still look as if it
    // were saving.
    EXPECT_FALSE(sheet.form()->busy());
    EXPECT_EQ(closed.count(), 0);
    EXPECT_EQ(sheet.path(), u"/a");
}

} // namespace
