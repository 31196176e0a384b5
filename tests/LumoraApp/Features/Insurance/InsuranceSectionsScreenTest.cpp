/*
 * Exercises the renewal, report, materials and add sections inside the loaded insurance tab,
 * through clicks, typing and the wheel. The fixture swaps in a clipboard that records copies and
 * reaches a section's view model through the loader that holds it. Tests compare the shown items
 * with that model, and where it matters with the server's record, the saved file or the laid-out
 * text documents. Sections prepare their content after being chosen, so the report and materials
 * tests wait on the model before reading the screen.
 */
#include "InsuranceMaterialImage.h"
#include "InsuranceMaterialsViewModel.h"
#include "InsuranceReportViewModel.h"
#include "InsuranceRootViewModel.h"
#include "InsuranceScreenTest.h"

#include "DesignSystem/Theme.h"
#include "insurance/InsuranceEndpoints.h"
#include "support/AwaitTask.h"
#include "support/HomeScope.h"
#include "support/RecordingClipboard.h"
#include "support/TestApp.h"

#include <QDir>
#include <QFile>
#include <QGlyphRun>
#include <QQuickItem>
#include <QQuickTextDocument>
#include <QRawFont>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QTextTable>

#include <gmock/gmock.h>

using namespace lumora;
using namespace lumora::test;
using lumora::testing::awaitTask;

namespace {

// Gathers the visible text edits, parents before children. A hidden item hides its whole subtree
// from the result.
void collectTextEdits(QQuickItem *item, QList<QQuickItem *> &edits)
{
    if (!item->isVisible())
        return;
    if (item->inherits("QQuickTextEdit"))
        edits.append(item);
    for (QQuickItem *child : item->childItems())
        collectTextEdits(child, edits);
}

// The renewal, report and materials sections in the tab, on the demo family's register.
class InsuranceSectionsScreenTest : public InsuranceScreenTest {
protected:
    void SetUp() override
    {
        // Creates the state, so it has to run before the clipboard is replaced.
        InsuranceScreenTest::SetUp();
        auto recording = std::make_unique<RecordingClipboard>();
        // The state takes ownership in the next step. This raw pointer is kept for reading the
        // copies and is valid until the base TearDown frees the state.
        clipboard = recording.get();
        state->setClipboard(std::move(recording));
    }

    void TearDown() override
    {
        // Image fetches must have ended before the base class takes down the view and the state.
        EXPECT_TRUE(waitUntil([] { return InsuranceMaterialImage::fetchesRunning() == 0; }));
        InsuranceScreenTest::TearDown();
    }

    QObject *sectionModel(const QString &loader)
    {
        // The loader's item property is null until its section is loaded, and then the result is
        // nullptr.
        auto *section = item(loader)->property("item").value<QQuickItem *>();
        return section ? section->property("model").value<QObject *>() : nullptr;
    }

    int requestsTo(const QString &path)
    {
        int count = 0;
        // Compares the whole path; a match adds true, which counts as 1.
        for (const devserver::RecordedRequest &request : demo.server().requests())
            count += request.path == path;
        return count;
    }

    InsuranceReportViewModel *showReport()
    {
        InsuranceRootViewModel *vm = showLoaded();
        if (!vm)
            return nullptr;
        choose(vm, u"report"_qs);
        auto *report = qobject_cast<InsuranceReportViewModel *>(sectionModel(u"insuranceReportSection"_qs));
        // Not preparing is not enough by itself, as that may also hold before the preview has any
        // blocks.
        if (!report || !waitUntil([&] { return !report->isPreparing() && !report->previewBlocks().isEmpty(); }))
            return nullptr;
        screen().settle();
        return report;
    }

    // The documents of the rendered report's pieces, as the screen lays them out.
    QList<QTextDocument *> previewDocuments()
    {
        QList<QQuickItem *> edits;
        collectTextEdits(item(u"reportContent"_qs), edits);
        QList<QTextDocument *> documents;
        // Reads the document the edit really lays out, so tests see the formats after Markdown or
        // HTML has been turned into blocks and tables.
        for (QQuickItem *edit : edits)
            documents.append(edit->property("textDocument").value<QQuickTextDocument *>()->textDocument());
        return documents;
    }

    RecordingClipboard *clipboard = nullptr;
};

TEST_F(InsuranceSectionsScreenTest, TheRenewalCalendarShowsThePlanAndOpensAPolicy)
{
    InsuranceRootViewModel *vm = showLoaded();
    ASSERT_NE(vm, nullptr);
    choose(vm, u"renewal"_qs);
    EXPECT_EQ(screen().findShown(u"renewalTile"_qs).size(), 4);
    EXPECT_TRUE(item(u"renewalYearGrid"_qs)->isVisible());
    EXPECT_FALSE(item(u"renewalEmpty"_qs)->isVisible());
    const QList<QQuickItem *> rows = screen().findShown(u"renewalRow"_qs);
    ASSERT_FALSE(rows.isEmpty());
    screen().click(rows.first());
    EXPECT_EQ(vm->routePath().size(), 1);
}

TEST_F(InsuranceSectionsScreenTest, TheReportCopiesTogglesAndLoadsNothingForTheServersTexts)
{
    // The image addresses point at the demo server itself, so a fetch would turn up in its
    // recorded requests.
    const QString origin = demo.server().baseUrl();
    // One member's name is an HTML image and the other's a Markdown image. Both are created before
    // the tab loads, so the report includes them: 4 demo members and these 2 make the 6 counted
    // below.
    awaitTask(createInsuranceMember(state->api(),
                                    {.name = u"<img src=\""_qs + origin + u"/x.png\">"_qs, .relation = u"child"_qs}));
    awaitTask(
        createInsuranceMember(state->api(), {.name = u"![x]("_qs + origin + u"/y.png)"_qs, .relation = u"child"_qs}));
    InsuranceRootViewModel *vm = showLoaded();
    ASSERT_NE(vm, nullptr);
    choose(vm, u"report"_qs);
    auto *report = qobject_cast<InsuranceReportViewModel *>(sectionModel(u"insuranceReportSection"_qs));
    ASSERT_NE(report, nullptr);
    ASSERT_TRUE(waitUntil([&] { return !report->isPreparing() && !report->previewBlocks().isEmpty(); }));
    screen().settle();
    EXPECT_TRUE(item(u"reportCounts"_qs)->property("text").toString().endsWith(u"保单 9 张 · 成员 6 人"_qs));
    // The toggle names the mode it leads to: the source while the preview shows, and the preview
    // while the source shows.
    EXPECT_THAT(textsInWindow(), ::testing::Contains(u"原文"_qs));

    screen().click(item(u"reportToggle"_qs));
    screen().settle();
    EXPECT_TRUE(report->showSource());
    EXPECT_THAT(textsInWindow(), ::testing::Contains(u"预览"_qs));
    screen().click(item(u"reportCopy"_qs));
    screen().settle();
    // Comparing the whole list also proves that one click copies exactly once, and that the copy
    // is the report's source text.
    EXPECT_EQ(clipboard->copies, QStringList{report->reportText()});
    EXPECT_EQ(item(u"reportNotice"_qs)->property("text").toString(), u"✅ Markdown 已复制到剪贴板"_qs);
    // Back to the preview, as that is the mode in which an image could be asked for.
    screen().click(item(u"reportToggle"_qs));
    screen().settle();
    // Some time for any image the preview would have asked for.
    waitUntil([] { return false; }, std::chrono::milliseconds(300));
    EXPECT_EQ(requestsTo(u"/x.png"_qs), 0);
    EXPECT_EQ(requestsTo(u"/y.png"_qs), 0);
}

TEST_F(InsuranceSectionsScreenTest, TheReportIsSharedUnderANameTheUserTypesInAFolderThatExists)
{
    // This local hides the fixture's member of the same name, so the saved file is looked up in
    // this home. With no documents folder in it, the dialog starts at the home folder, shown as ~.
    const HomeScope home; // no documents folder
    InsuranceRootViewModel *vm = showLoaded();
    ASSERT_NE(vm, nullptr);
    choose(vm, u"report"_qs);
    auto *report = qobject_cast<InsuranceReportViewModel *>(sectionModel(u"insuranceReportSection"_qs));
    ASSERT_NE(report, nullptr);
    screen().click(item(u"reportShare"_qs));
    QObject *dialog = item(u"reportShareDialog"_qs);
    ASSERT_TRUE(dialog);
    ASSERT_TRUE(waitUntil([&] { return dialog->property("sheetOpen").toBool(); }));
    screen().settle();
    EXPECT_EQ(item(u"fileDialogFolder"_qs)->property("text").toString(), u"~"_qs);
    QQuickItem *name = item(u"fileDialogName.input"_qs);
    EXPECT_EQ(name->property("text").toString(), report->fileName());
    screen().click(name);
    // Selects the suggested name, so that the typed text replaces it instead of being added to it.
    screen().pressKey(Qt::Key_A, Qt::ControlModifier);
    screen().typeText(u"给家里看的报告"_qs);
    screen().pressKey(Qt::Key_Return);
    EXPECT_TRUE(waitUntil([&] { return !dialog->property("sheetOpen").toBool(); }));
    // The name was typed without an ending; the .md is added on saving.
    QFile saved(home.filePath(u"给家里看的报告.md"_qs));
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(saved.readAll()), report->reportText());
    EXPECT_EQ(report->notice(), u"📥 已保存：给家里看的报告.md"_qs);
}

TEST_F(InsuranceSectionsScreenTest, EverySectionChosenStartsAtItsTop)
{
    InsuranceRootViewModel *vm = showLoaded();
    ASSERT_NE(vm, nullptr);
    QQuickItem *page = item(u"insuranceScroller"_qs);
    for (const QString &section : {u"policies"_qs, u"add"_qs, u"members"_qs, u"policies"_qs, u"report"_qs}) {
        // Scrolls to the end before each choice, as a page already at 0 would pass without any
        // reset. The difference is negative when the content is shorter than the page: content of
        // 500 in a page of 800 gives -300, which becomes 0.
        const qreal bottom = page->property("contentHeight").toReal() - page->height();
        page->setProperty("contentY", std::max<qreal>(0, bottom));
        choose(vm, section);
        EXPECT_EQ(page->property("contentY").toReal(), 0) << section.toStdString();
    }
    // A draft from the materials brings the add form, at its top, with the member picker in view.
    page->setProperty("contentY", std::max<qreal>(0, page->property("contentHeight").toReal() - page->height()));
    vm->enterManuallyFromText(u"保单号：A-1"_qs);
    screen().settle();
    EXPECT_EQ(vm->sectionId(), u"add"_qs);
    EXPECT_EQ(page->property("contentY").toReal(), 0);
    QQuickItem *picker = item(u"policyMember"_qs);
    // Maps the picker's lower edge into the page's own coordinates, where a value below the page's
    // height means it is not cut off at the bottom.
    EXPECT_LT(picker->mapToItem(page, QPointF(0, picker->height())).y(), page->height());
    // A save there brings the library, at its top.
    page->setProperty("contentY", std::max<qreal>(0, page->property("contentHeight").toReal() - page->height()));
    vm->addSectionSaved();
    screen().settle();
    EXPECT_EQ(vm->sectionId(), u"policies"_qs);
    EXPECT_EQ(page->property("contentY").toReal(), 0);
    // Lets a load that is still running after the save finish before the test is torn down.
    EXPECT_TRUE(waitUntil([vm] { return !vm->isLoading(); }));
}

TEST_F(InsuranceSectionsScreenTest, TheSectionBarScrollsWithTheVerticalWheelToItsLastSection)
{
    InsuranceRootViewModel *vm = showLoaded();
    ASSERT_NE(vm, nullptr);
    QQuickItem *bar = item(u"insuranceSectionBar"_qs);
    QQuickItem *last = item(u"insuranceSection.add"_qs);
    // Takes the chip's rectangle in the bar's coordinates, so it changes as the bar scrolls. Both
    // edges must lie inside the bar; a half-visible chip does not count.
    const auto lastInView = [&] {
        const QRectF chip = last->mapRectToItem(bar, QRectF(0, 0, last->width(), last->height()));
        return chip.left() >= 0 && chip.right() <= bar->width();
    };
    // If the last chip were in view from the start, the loop below would not turn the wheel at all
    // and the test would prove nothing.
    ASSERT_FALSE(lastInView()) << "the bar is wider than a phone";
    QQuickItem *page = item(u"insuranceScroller"_qs);
    const qreal pageY = page->property("contentY").toReal();
    // Stops at the first notch that brings the chip into view, and gives up after ten so that a
    // bar that does not scroll fails instead of hanging.
    for (int notch = 0; notch < 10 && !lastInView(); ++notch)
        screen().wheel(bar, -1);
    EXPECT_TRUE(lastInView());
    EXPECT_EQ(page->property("contentY").toReal(), pageY) << "the wheel over the bar leaves the page";
    screen().click(last);
    EXPECT_EQ(vm->sectionId(), u"add"_qs);
}

TEST_F(InsuranceSectionsScreenTest, TheRenderedReportHasSingleRulesPaddedCellsALineAndItalics)
{
    ASSERT_NE(showReport(), nullptr);
    // These three gather findings over all pieces of the report, since one piece need not hold a
    // table, a line and italics together.
    int tables = 0;
    bool line = false;
    bool italics = false;
    for (QTextDocument *document : previewDocuments()) {
        // A Markdown rule left as plain text would appear as a block of three dashes.
        EXPECT_NE(document->toPlainText().trimmed(), u"---"_qs);
        for (QTextFrame *frame : document->rootFrame()->childFrames()) {
            // Qt keeps a table as a child frame of the document, so other kinds of frame give null
            // here and are skipped.
            auto *table = qobject_cast<QTextTable *>(frame);
            if (!table)
                continue;
            ++tables;
            const QTextTableFormat format = table->format();
            // Cells that touch share one rule; a gap between them shows two.
            EXPECT_EQ(format.cellSpacing(), 0);
            EXPECT_GE(format.cellPadding(), 4);
            EXPECT_GT(format.border(), 0);
            EXPECT_NE(format.borderBrush().style(), Qt::NoBrush);
        }
        for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
            // Qt marks a horizontal rule by this property on its block, not by any text.
            line = line || block.blockFormat().hasProperty(QTextFormat::BlockTrailingHorizontalRulerWidth);
            for (auto it = block.begin(); !it.atEnd(); ++it) {
                const QTextCharFormat format = it.fragment().charFormat();
                EXPECT_FALSE(format.fontUnderline()) << it.fragment().text().toStdString();
                // The italics have to be on the fragment with these words; italics elsewhere do
                // not count.
                italics = italics || (format.fontItalic() && it.fragment().text().contains(u"自动生成"_qs));
            }
        }
    }
    // Also guards the checks in the loop, which would pass unnoticed if no table were found.
    EXPECT_GE(tables, 3);
    EXPECT_TRUE(line);
    EXPECT_TRUE(italics);
}

TEST_F(InsuranceSectionsScreenTest, AFailedSaveShowsInTheDangerColourAndASuccessInTheIncomeColour)
{
    InsuranceReportViewModel *report = showReport();
    ASSERT_NE(report, nullptr);
    // A file where the documents folder should be: the folder cannot be made.
    const QString blocked = QDir(home.path()).filePath(u"文档"_qs);
    // Opening for writing creates the empty file. A folder beneath that path cannot be made, which
    // makes the save fail.
    QFile file(blocked);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    report->setDocumentsFolder(blocked + u"/报告"_qs);
    // Looks the notice up anew at each call, so it gives the colour after the latest click.
    const auto noticeColor = [&] { return item(u"reportNotice"_qs)->property("color").value<QColor>(); };

    screen().click(item(u"reportSave"_qs));
    screen().settle();
    EXPECT_TRUE(item(u"reportNotice"_qs)->property("text").toString().startsWith(u"保存失败："_qs));
    EXPECT_EQ(noticeColor(), Theme::shared().expense());

    // A path with nothing in its way, so the same button now succeeds and the colour must change
    // from the failure's.
    report->setDocumentsFolder(QDir(home.path()).filePath(u"报告"_qs));
    screen().click(item(u"reportSave"_qs));
    screen().settle();
    EXPECT_TRUE(item(u"reportNotice"_qs)->property("text").toString().startsWith(u"📥 已保存："_qs));
    EXPECT_EQ(noticeColor(), Theme::shared().income());
    // A copy replaces the save's notice, and its own success must have the same colour.
    screen().click(item(u"reportCopy"_qs));
    screen().settle();
    EXPECT_EQ(noticeColor(), Theme::shared().income());
}

// As the guide's Texts draw them: their text in their font.
TEST_F(InsuranceSectionsScreenTest, TheGuidesKeycapsAreDrawnAsOneEmojiEach)
{
    InsuranceRootViewModel *vm = showLoaded();
    ASSERT_NE(vm, nullptr);
    choose(vm, u"materials"_qs);
    const QList<QQuickItem *> numbers = screen().findShown(u"materialsGuideNumber"_qs);
    ASSERT_EQ(numbers.size(), 3);
    for (QQuickItem *number : numbers) {
        // Lays the text out again outside the scene, with the item's own font, because the glyph
        // runs can be read from a QTextLayout.
        QTextLayout layout(number->property("text").toString(), number->property("font").value<QFont>());
        layout.beginLayout();
        layout.createLine();
        layout.endLayout();
        const QList<QGlyphRun> runs = layout.glyphRuns();
        // A keycap emoji is a digit followed by combining characters. Drawn properly it is one
        // glyph in one run; a digit taken from another font would split it into more runs or
        // glyphs.
        ASSERT_EQ(runs.size(), 1) << qPrintable(number->property("text").toString());
        EXPECT_EQ(runs.first().rawFont().familyName(), u"Noto Color Emoji"_qs);
        EXPECT_EQ(runs.first().glyphIndexes().size(), 1);
    }
}

TEST_F(InsuranceSectionsScreenTest, AMaterialIsSubmittedFromTheCardAndDeletedAfterTheDialog)
{
    InsuranceRootViewModel *vm = showLoaded();
    ASSERT_NE(vm, nullptr);
    choose(vm, u"materials"_qs);
    auto *materials = qobject_cast<InsuranceMaterialsViewModel *>(sectionModel(u"insuranceMaterialsSection"_qs));
    ASSERT_NE(materials, nullptr);
    ASSERT_TRUE(waitUntil([&] { return materials->hasMaterials() && !materials->isLoading(); }));
    screen().settle();
    EXPECT_THAT(textsInWindow(), ::testing::Contains(u"✅ 已入库 (1)"_qs));
    EXPECT_THAT(textsInWindow(), ::testing::Contains(u"🖼 材料缩略图 (3)"_qs));

    screen().click(item(u"materialsGuideToggle"_qs));
    screen().settle();
    // Nothing has been typed yet, so there is nothing to submit. The button must become enabled
    // once the name and the text are filled in.
    EXPECT_FALSE(item(u"materialsSubmitButton"_qs)->isEnabled());
    screen().click(item(u"materialFilename"_qs));
    screen().typeText(u"新保单.txt"_qs);
    screen().click(item(u"materialRawText"_qs));
    screen().typeText(u"保单号：P20240001"_qs);
    screen().settle();
    ASSERT_TRUE(item(u"materialsSubmitButton"_qs)->isEnabled());
    screen().click(item(u"materialsSubmitButton"_qs));
    // The demo has 3 materials, so the new one makes 4. Waiting for submitting to clear as well
    // means the form has finished its own work.
    ASSERT_TRUE(waitUntil([&] { return materials->materials().size() == 4 && !materials->submitting(); }));
    screen().settle();
    // Asks the server separately, so a list changed just in the model would not pass. The same is
    // done after the delete.
    EXPECT_EQ(awaitTask(insuranceMaterials(state->api())).size(), 4);
    EXPECT_FALSE(item(u"materialsSubmit"_qs)->isVisible());
    // The new material joins the demo's one waiting to be parsed, which makes 2.
    EXPECT_THAT(textsInWindow(), ::testing::Contains(u"⏳ 待解析 (2)"_qs));

    const QList<QQuickItem *> deletes = screen().findShown(u"materialDelete"_qs);
    ASSERT_EQ(deletes.size(), 4);
    screen().click(deletes.at(1)); // the pending ones come first, the new one after the demo's scan
    // The delete button just opens the dialog; the material goes after the confirming click, which
    // brings the list from 4 back to 3.
    ASSERT_TRUE(waitUntil([&] { return !screen().findShown(u"confirmDialogConfirm"_qs).isEmpty(); }));
    EXPECT_THAT(textsInWindow(), ::testing::Contains(u"确定删除材料「新保单.txt」？"_qs));
    screen().click(screen().findShown(u"confirmDialogConfirm"_qs).value(0));
    ASSERT_TRUE(waitUntil([&] { return materials->materials().size() == 3 && !materials->isLoading(); }));
    EXPECT_EQ(awaitTask(insuranceMaterials(state->api())).size(), 3);
}

} // namespace
