/*
 * Checks the family insurance report: its counts line, the preview made from its Markdown, and the
 * ways to copy, save and share it. The free functions are tested on fixed texts. The view model is
 * tested on a signed-in app with a demo server, where a root view model loads the lists and the
 * report follows them. A change on the server therefore reaches the report only after the root has
 * reloaded. The preview is prepared in the background, so tests wait for isPreparing to turn false
 * before they read it or let the view model go.
 */
#include "InsuranceReportViewModel.h"

#include "insurance/InsuranceEndpoints.h"
#include "support/AwaitTask.h"
#include "support/InsuranceDemoServer.h"
#include "support/RecordingClipboard.h"
#include "support/TestApp.h"
#include "util/DateUtils.h"
#include "util/Graphemes.h"

#include <QDir>
#include <QFile>

#include <gmock/gmock.h>

using namespace lumora;
using namespace lumora::test;
using lumora::testing::awaitTask;

namespace {

// The expected number is in characters as a reader sees them, not in UTF-16 units.
struct CountsCase {
    const char16_t *report;
    qsizetype characters;
};

class ReportCountsLine : public ::testing::TestWithParam<CountsCase> {};

TEST_P(ReportCountsLine, CountsCharactersAsRead)
{
    EXPECT_EQ(insuranceReportCountsLine(QString::fromUtf16(GetParam().report), u"2026-12-19"_qs, 3, 2),
              u"生成于 2026-12-19 · "_qs + QString::number(GetParam().characters) + u" 字 · 保单 3 张 · 成员 2 人"_qs);
}

// Spaces and line breaks count too: "# 家庭" is 4 and "a\nb\n" is 4. The flag is made of two code
// points but counts once, so with the space and the letter the last case gives 3.
INSTANTIATE_TEST_SUITE_P(Cases, ReportCountsLine,
                         ::testing::Values(CountsCase{u"", 0}, CountsCase{u"# 家庭", 4},
                                           CountsCase{u"👨\u200D👩\u200D👧", 1}, // one family joined by ZWJ
                                           CountsCase{u"a\nb\n", 4}, CountsCase{u"🇨🇳 é", 3}));

// The text splits into five blocks: heading, table, raw image tag, Markdown image and bold text.
// Images hide in table cells as well as in blocks of their own, so both places are covered.
TEST(ReportPreview, DropsImagesAndRawHtmlFromTheServersTexts)
{
    const QString markdown =
        u"# 报告\n\n| 成员 | 关系 |\n|---|---|\n| <img src=\"http://127.0.0.1:9/a.png\"> | 本人 |\n"
        "| ![x](http://127.0.0.1:9/b.png) | 配偶 |\n\n<img src=http://127.0.0.1:9/c.png>\n\n"
        "![only](http://127.0.0.1:9/d.png)\n\n**粗体** 文字"_qs;
    const QList<InsuranceReportBlock> blocks = insuranceReportPreview(markdown);
    ASSERT_EQ(blocks.size(), 5);
    for (const InsuranceReportBlock &block : blocks) {
        // Only rich blocks are searched for the tag, since a plain block may show it as ordinary
        // text.
        if (block.rich) {
            EXPECT_FALSE(block.text.contains(u"<img"_qs, Qt::CaseInsensitive)) << block.text.toStdString();
        }
    }
    EXPECT_TRUE(blocks[1].rich);
    EXPECT_TRUE(blocks[1].text.contains(u"<table"_qs));
    EXPECT_TRUE(blocks[1].text.contains(u"&lt;img"_qs)); // shown as the text it is
    // A block that gives nothing to show falls back to its plain text.
    EXPECT_FALSE(blocks[3].rich);
    EXPECT_EQ(blocks[3].text, u"![only](http://127.0.0.1:9/d.png)"_qs);
    EXPECT_TRUE(blocks[4].text.contains(u"粗体"_qs));
}

// Blank lines separate chunks, and several in a row make one cut without an empty chunk. The blank
// line between x and y is inside a fence, so it must not cut.
TEST(ReportPreview, ChunksKeepCodeFencesWhole)
{
    EXPECT_EQ(insuranceReportChunks(u"a\nb\n\n\n```\nx\n\ny\n```\n\nc"_qs),
              (QStringList{u"a\nb"_qs, u"```\nx\n\ny\n```"_qs, u"c"_qs}));
}

// Against the stand-in server with the demo family.
class InsuranceReportSection : public ::testing::Test {
protected:
    // The root has finished its load before the view model gets it, so each test starts with the
    // demo family already in the report. The clipboard moves into the app state; the raw pointer
    // taken before the move lets tests read what was copied.
    void SetUp() override
    {
        ASSERT_NE(demo->server().port(), 0);
        state = home.signIn(*demo);
        auto recording = std::make_unique<RecordingClipboard>();
        clipboard = recording.get();
        state->setClipboard(std::move(recording));
        root.setAppState(state.get());
        QCoro::waitFor(root.reloadNow());
        vm.setDocumentsFolder(documents());
        vm.setRoot(&root);
    }
    // Lets running preparation end before the fixture's members are destroyed.
    void TearDown() override
    {
        ASSERT_TRUE(waitUntil([&] { return !vm.isPreparing(); }));
    }

    // Two nested levels below the test's own home folder. SetUp does not create them, so tests can
    // decide whether the folder exists.
    QString documents() const { return QDir(home.path()).filePath(u"文档/报告"_qs); }

    // Members are destroyed from the bottom up: the view model goes before the root it reads, the
    // root before the app state, and the state before the server it talks to.
    std::unique_ptr<InsuranceDemoServer> demo = std::make_unique<InsuranceDemoServer>();
    InsuranceDemoHome home;
    std::unique_ptr<AppState> state;
    // Owned by the app state; valid only as long as the state keeps this clipboard.
    RecordingClipboard *clipboard = nullptr;
    InsuranceRootViewModel root;
    InsuranceReportViewModel vm;
};

TEST_F(InsuranceReportSection, TheCountsLineFollowsTheTabsLists)
{
    const QString report = vm.reportText();
    EXPECT_EQ(vm.countsLine(),
              insuranceReportCountsLine(report, DateUtils::todayKey(), root.policies().size(), root.members().size()));
    EXPECT_TRUE(vm.countsLine().endsWith(u" 字 · 保单 9 张 · 成员 4 人"_qs)) << vm.countsLine().toStdString();
    // The source blocks are cut at blank lines, and joining them cannot restore how many there
    // were. Both sides are compared without line breaks, so the check is that no other text gets
    // lost.
    EXPECT_EQ(vm.sourceBlocks().join(u"\n\n"_qs).remove(u'\n'), QString(report).remove(u'\n'));

    // The member is created behind the view model's back, directly through the API, so the reload
    // below is what brings it into the report.
    awaitTask(createInsuranceMember(state->api(), {.name = u"新成员"_qs, .relation = u"child"_qs}));
    QCoro::waitFor(root.reloadNow());
    EXPECT_TRUE(vm.countsLine().endsWith(u"成员 5 人"_qs));
    // The counts line is right at once after the reload, but the preview follows later.
    ASSERT_TRUE(waitUntil([&] { return !vm.isPreparing(); }));
    EXPECT_FALSE(vm.previewBlocks().isEmpty());
    EXPECT_TRUE(std::any_of(vm.previewBlocks().begin(), vm.previewBlocks().end(),
                            [](const InsuranceReportBlock &b) { return b.text.contains(u"新成员"_qs); }));
}

// No root is set here, so the lists count as empty instead of the report failing.
TEST_F(InsuranceReportSection, WithoutDataTheReportStillCounts)
{
    InsuranceReportViewModel alone;
    EXPECT_TRUE(alone.countsLine().endsWith(u"保单 0 张 · 成员 0 人"_qs)) << alone.countsLine().toStdString();
    EXPECT_TRUE(waitUntil([&] { return !alone.isPreparing(); }));
}

// Without the setting the footer shows the server's host, without its port. The setting is picked
// up by the next reportText call, with no reload between.
TEST_F(InsuranceReportSection, TheFooterNamesTheSettingOrTheServersHost)
{
    EXPECT_TRUE(vm.reportText().contains(u"_本报告由 127.0.0.1 保险管理模块自动生成_"_qs));
    state->settings().setValue(u"reportHostName"_qs, u"nas.lan"_qs);
    EXPECT_TRUE(vm.reportText().contains(u"_本报告由 nas.lan 保险管理模块自动生成_"_qs));
}

// The toggle's title names the view it would switch to, not the one on show. Copying twice must
// write twice, even though the text is the same, and must leave the chosen view alone.
TEST_F(InsuranceReportSection, CopyPutsTheReportOnTheClipboardEachTime)
{
    EXPECT_EQ(vm.notice(), QString());
    EXPECT_EQ(vm.toggleTitle(), u"原文"_qs);
    vm.toggleSource();
    EXPECT_TRUE(vm.showSource());
    EXPECT_EQ(vm.toggleTitle(), u"预览"_qs);
    vm.copy();
    vm.copy();
    EXPECT_EQ(clipboard->copies, (QStringList{vm.reportText(), vm.reportText()}));
    EXPECT_EQ(vm.notice(), u"✅ Markdown 已复制到剪贴板"_qs);
    EXPECT_TRUE(vm.showSource());
}

TEST_F(InsuranceReportSection, SavingTwiceADayReplacesOneFileInTheFolderItMakes)
{
    const QString name = u"家庭保障报告-"_qs + DateUtils::todayKey() + u".md"_qs;
    EXPECT_EQ(vm.fileName(), name);
    // The share dialog opens in a folder that is there: home until the documents folder exists.
    EXPECT_EQ(vm.shareProposal(), QUrl::fromLocalFile(QDir::home().filePath(name)));
    ASSERT_TRUE(QDir().mkpath(documents()));
    EXPECT_EQ(vm.shareProposal(), QUrl::fromLocalFile(QDir(documents()).filePath(name)));
    // A report of another day, which saving today's must neither replace nor remove.
    QFile other(QDir(documents()).filePath(u"家庭保障报告-2020-01-01.md"_qs));
    ASSERT_TRUE(other.open(QIODevice::WriteOnly));
    other.write("old");
    other.close();

    vm.save();
    EXPECT_EQ(vm.notice(), u"📥 已保存："_qs + name);
    // Changes the report between the two saves, so the final comparison proves that the second
    // save replaced the content and did not just keep the first file.
    awaitTask(createInsuranceMember(state->api(), {.name = u"第二次"_qs, .relation = u"child"_qs}));
    QCoro::waitFor(root.reloadNow());
    vm.save();
    EXPECT_EQ(vm.notice(), u"📥 已保存："_qs + name);
    EXPECT_EQ(QDir(documents()).entryList(QDir::Files, QDir::Name),
              (QStringList{u"家庭保障报告-2020-01-01.md"_qs, name}));
    QFile saved(QDir(documents()).filePath(name));
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(saved.readAll()), vm.reportText());
    EXPECT_TRUE(vm.reportText().contains(u"第二次"_qs));

    vm.copy();
    EXPECT_EQ(vm.notice(), u"✅ Markdown 已复制到剪贴板"_qs);
}

// The chosen folder does not exist beforehand, so sharing has to create it. The notice gives only
// the file name, not the path. An address that is not a local file ends in the failure notice.
TEST_F(InsuranceReportSection, TheShareDialogsChoiceIsWrittenAsASave)
{
    const QString target = QDir(home.path()).filePath(u"别处/给家人.md"_qs);
    vm.shareTo(QUrl::fromLocalFile(target));
    EXPECT_EQ(vm.notice(), u"📥 已保存：给家人.md"_qs);
    QFile saved(target);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(saved.readAll()), vm.reportText());
    vm.shareTo(QUrl(u"https://example.com/a.md"_qs));
    EXPECT_TRUE(vm.notice().startsWith(u"保存失败："_qs));
}

// Two obstacles are tried: a file where a parent folder is needed, and a folder where the file
// itself should go. In the second case no partial file may stay beside it, and the save must not
// switch to the temporary folder.
TEST_F(InsuranceReportSection, ASaveThatCannotWriteSaysSoAndWritesNothingElsewhere)
{
    const QDir dir(home.path());
    // The folder's path is a file.
    QFile blocker(dir.filePath(u"文档"_qs));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    vm.save();
    EXPECT_TRUE(vm.notice().startsWith(u"保存失败："_qs)) << vm.notice().toStdString();

    // The file's name is taken by a folder.
    const QString elsewhere = dir.filePath(u"另一处"_qs);
    ASSERT_TRUE(QDir().mkpath(QDir(elsewhere).filePath(vm.fileName())));
    vm.setDocumentsFolder(elsewhere);
    vm.save();
    EXPECT_TRUE(vm.notice().startsWith(u"保存失败："_qs)) << vm.notice().toStdString();
    EXPECT_EQ(QDir(elsewhere).entryList(QDir::Files), QStringList());
    EXPECT_FALSE(QFile::exists(QDir(QDir::tempPath()).filePath(vm.fileName())));
}

// A named folder is returned as given, even if it does not exist; only the missing name leads to
// the temporary folder.
TEST(InsuranceReportFolder, TheTemporaryFolderOnlyWhenNoneIsNamed)
{
    InsuranceReportViewModel vm;
    vm.setDocumentsFolder(std::nullopt);
    EXPECT_EQ(vm.saveFolder(), QDir::tempPath());
    vm.setDocumentsFolder(u"/somewhere/docs"_qs);
    EXPECT_EQ(vm.saveFolder(), u"/somewhere/docs"_qs);
    EXPECT_TRUE(waitUntil([&] { return !vm.isPreparing(); }));
}

} // namespace
