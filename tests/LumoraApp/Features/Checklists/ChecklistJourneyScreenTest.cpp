/*
 * Drives the launched app through one long checklist scenario and checks it both in the visible
 * items and view models and in what the server returns. The single test is a chain: the preset's
 * id, the new list's id, the entry's id and the template's id are each found in one step and used
 * by later ones, so the order of the steps matters. Some steps tap and type, while others call the
 * view models directly. The work behind them is asynchronous, so the test waits for loads, writes
 * and uploads to end before it reads the result.
 */
#include "Features/Checklists/CLDecoder.h"
#include "Features/Checklists/ChecklistDetailViewModel.h"
#include "Features/Checklists/ChecklistPhotoTile.h"
#include "Features/Checklists/ChecklistPhotos.h"
#include "Features/Checklists/ChecklistTemplatesViewModel.h"
#include "Features/Checklists/ChecklistsRootViewModel.h"
#include "LumoraApp/Shell/ShellScreenTest.h"
#include "checklists/ChecklistEndpoints.h"
#include "support/AwaitTask.h"
#include "support/PhotoFixtures.h"

#include <QFile>
#include <QQuickItem>
#include <QTemporaryDir>
#include <QUrl>

#include <gtest/gtest.h>

using namespace lumora;
using namespace lumora::test;
using namespace lumora::testing;

namespace {

// The whole way of a checklist, on the stand-in seeded with the demo data: from the preset 周末露营 to
// a list of the user's with an entry and its photo, saved as a template and deleted again. After each
// step the server's records (and the list's Markdown export) show that step arrived.
class ChecklistJourneyScreen : public ShellScreenTest {
protected:
    void SetUp() override
    {
        ShellScreenTest::SetUp();
        // Seeded before the test launches the app, so the first load after the sign-in already
        // finds the demo data.
        app.server.seedDemo(QDateTime::currentDateTime());
    }

    void TearDown() override
    {
        // Uploads, photo decodes and the library's load must end before the base class tears down,
        // or they would finish into a screen that is going away. A library view that does not
        // exist counts as idle. The check is an EXPECT because an ASSERT would return here and
        // skip the base class's TearDown.
        EXPECT_TRUE(waitUntil([&] {
            return ChecklistPhotoUploader::uploadsRunning() == 0 && ChecklistPhotoTile::decodesRunning() == 0 &&
                   (!library() || !library()->loading());
        }));
        ShellScreenTest::TearDown();
    }

    ChecklistTemplatesViewModel *library()
    {
        // Null while the templates view does not exist, which lets the waits poll it from the
        // moment the segment is tapped.
        QQuickItem *view = screen().find(u"checklistTemplatesView"_qs);
        return view ? view->property("viewModel").value<ChecklistTemplatesViewModel *>() : nullptr;
    }
    ChecklistsRootViewModel *root()
    {
        // Has no null check, so the checklist tab must already have been opened when this is
        // called.
        return item(u"checklistsRootView"_qs)->property("viewModel").value<ChecklistsRootViewModel *>();
    }
    ChecklistDetailViewModel *detail()
    {
        // Looked up anew on each call and null while no detail view is shown, so callers first
        // wait for the view or use detailSettled().
        QQuickItem *view = shown(u"checklistDetailView"_qs);
        return view ? view->property("viewModel").value<ChecklistDetailViewModel *>() : nullptr;
    }
    bool detailSettled()
    {
        // An ended load is not enough: a write may still be running, and reading the server then
        // could give the record from before it. False means the wait ran out.
        return waitUntil([&] { return detail() && !detail()->loading() && detail()->writesRunning() == 0; });
    }
    QQuickItem *photoControlOf(qint64 entryId)
    {
        // Rows share one object name, so the control is told apart by its entryId property. Null
        // when that entry's control is not on screen.
        for (QQuickItem *control : screen().findShown(u"checklistPhotoControl"_qs)) {
            if (control->property("entryId").toLongLong() == entryId)
                return control;
        }
        return nullptr;
    }
    ChecklistEntry serverEntry(qint64 listId, const QString &content)
    {
        // Read as the screens read it: the server writes its flags as 0 and 1.
        const QByteArray bytes =
            awaitTask(app.state().api().rawData(u"/api/checklists/lists/"_qs + QString::number(listId)));
        for (const ChecklistEntry &entry : CLDecoder::decodeDetail(bytes).items) {
            if (entry.content == content)
                return entry;
        }
        // Marks the test as failed but lets it go on with a default entry, since ASSERT cannot be
        // used in a function that returns a value.
        ADD_FAILURE() << "no entry " << content.toStdString();
        return {};
    }
    QList<ChecklistList> serverLists()
    {
        // Templates are in this answer too, so callers look at isTemplate where it matters.
        return CLDecoder::decodeLists(awaitTask(app.state().api().rawData(u"/api/checklists/lists"_qs)));
    }
    QString markdown(qint64 listId) { return awaitTask(exportChecklistMarkdown(app.state().api(), listId)); }

    QTemporaryDir files;
};

TEST_F(ChecklistJourneyScreen, FromAPresetToAListWithAPhotoThenATemplateOfItsOwn)
{
    ASSERT_TRUE(launch());
    signIn();
    screen().click(item(u"tab.清单"_qs));
    ASSERT_TRUE(waitShown(u"segment.模板库"_qs));
    screen().click(item(u"segment.模板库"_qs));
    ASSERT_TRUE(waitUntil([&] { return library() && !library()->loading(); }));

    // 复制使用 on 周末露营, keeping the offered name, with a destination and a start day.
    qint64 presetId = 0;
    // presetId stays 0 when no preset has this name, and the assertion after the loop then ends
    // the test before anything is tapped.
    for (const ChecklistPreset &preset : library()->presets()) {
        if (preset.name == u"周末露营")
            presetId = preset.id;
    }
    ASSERT_GE(presetId, 1);
    ASSERT_TRUE(waitShown(u"useTemplate.周末露营"_qs));
    clickInView(shown(u"useTemplate.周末露营"_qs));
    ASSERT_TRUE(waitShown(u"useTemplateName"_qs));
    EXPECT_EQ(shown(u"useTemplateName"_qs)->property("text").toString(), u"周末露营 实例");
    clickInView(shown(u"useTemplateDestination.input"_qs));
    screen().typeText(u"莫干山"_qs);
    clickInView(shown(u"useTemplateHasStart"_qs));
    ASSERT_TRUE(waitShown(u"useTemplateStart"_qs));
    // The start day is whatever the sheet offers once the switch is on. Reading it here, before
    // the save, spares the test from working out a date of its own.
    const QString startDay = library()->useSheet()->startDate().toString(u"yyyy-MM-dd"_qs);
    clickInView(shown(u"sheetTrailing"_qs));
    ASSERT_TRUE(waitShown(u"checklistDetailView"_qs));
    ASSERT_TRUE(detailSettled());
    // The new list opens on top of the library: the segment stays as it was and the path grows
    // from 0 to 1, its one element being the new list's id.
    EXPECT_EQ(root()->segment(), u"模板库");
    ASSERT_EQ(root()->depth(), 1);
    const qint64 listId = root()->path().first();
    const ChecklistList made = awaitTask(checklist(app.state().api(), listId)).list;
    EXPECT_EQ(made.name, u"周末露营 实例");
    EXPECT_EQ(made.sourceTemplateId, presetId);
    EXPECT_EQ(made.destination, u"莫干山");
    EXPECT_EQ(made.startDate, startDay);
    // Only the start switch was tapped, so the list must come back without an end day.
    EXPECT_FALSE(made.endDate);

    // An entry: 装备, ◆ 重要, "2 节". The use sheet must have slid away first, or it takes the tap.
    ASSERT_TRUE(waitUntil([&] {
        QObject *useSheet = item(u"checklistTemplatesView"_qs)->property("useSheet").value<QObject *>();
        return useSheet && !useSheet->property("visible").toBool();
    }));
    clickInView(item(u"checklistDetail.add"_qs));
    ASSERT_TRUE(waitShown(u"checklistItemSheet.content"_qs));
    ChecklistItemSheetViewModel *sheet = detail()->itemSheet();
    // The fields are filled through the sheet's view model, and only the save is a real tap.
    sheet->setContent(u"登山杖"_qs);
    sheet->setCategoryValue(u"装备"_qs);
    sheet->setPriorityValue(u"important"_qs);
    sheet->setQuantity(u"2 节"_qs);
    clickInView(shown(u"sheetTrailing"_qs));
    ASSERT_TRUE(waitUntil([&] { return !shown(u"checklistItemSheet.content"_qs); }));
    ASSERT_TRUE(detailSettled());
    // The entry is read from the server also for its id, which the emoji, the tick and the photo
    // need.
    ChecklistEntry entry = serverEntry(listId, u"登山杖"_qs);
    EXPECT_EQ(entry.category, u"装备");
    EXPECT_EQ(entry.priority, u"important");
    EXPECT_EQ(entry.quantity, u"2 节");

    // Its emoji, then its tick.
    detail()->applyEmoji(u"\U0001F392"_qs, entry.id);
    // Waiting here keeps the tick from starting while the emoji's write is still running.
    ASSERT_TRUE(detailSettled());
    detail()->cycleStatus(entry.id);
    ASSERT_TRUE(detailSettled());
    entry = serverEntry(listId, u"登山杖"_qs);
    EXPECT_EQ(entry.emoji, u"\U0001F392");
    EXPECT_TRUE(entry.checked);
    EXPECT_TRUE(markdown(listId).contains(u"## 装备\n"_qs));
    EXPECT_TRUE(markdown(listId).contains(u"- [x] 登山杖（2 节）"_qs)) << markdown(listId).toStdString();

    // The sideways photo through the file dialog: its thumbnail shows and it is stored upright.
    const QString photoFile = files.filePath(u"sideways.jpg"_qs);
    {
        // The inner block closes the file, which flushes it to disk before its URL is handed to
        // the picker.
        QFile file(photoFile);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(orientedJpeg(halvesImage(QSize(1600, 1200)), 6));
    }
    QQuickItem *control = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (control = photoControlOf(entry.id)) != nullptr; }));
    QObject *picker = control->property("picker").value<QObject *>();
    ASSERT_TRUE(picker);
    // The picker's accepted is invoked by name with the file's URL, so no file dialog has to be
    // worked.
    QMetaObject::invokeMethod(picker, "accepted", Q_ARG(QUrl, QUrl::fromLocalFile(photoFile)));
    ASSERT_TRUE(waitUntil([&] { return ChecklistPhotoUploader::uploadsRunning() == 0; }));
    ASSERT_TRUE(detailSettled());
    ASSERT_TRUE(waitUntil([&] {
        // The control is found again on each poll, because the reload after the upload may have
        // replaced the earlier one. The ancestor check ties the thumbnail to this entry and not to
        // another row.
        QQuickItem *shownControl = photoControlOf(entry.id);
        if (!shownControl)
            return false;
        for (QQuickItem *thumbnail : screen().findShown(u"checklistPhotoControl.thumbnail"_qs)) {
            if (shownControl->isAncestorOf(thumbnail))
                return true;
        }
        return false;
    }));
    entry = serverEntry(listId, u"登山杖"_qs);
    ASSERT_TRUE(entry.photo);
    const std::optional<QImage> picture = CLSupport::imageFromDataURL(*entry.photo, QSize(2048, 2048));
    ASSERT_TRUE(picture);
    // The 1600 by 1200 picture turned by a quarter is 1200 by 1600, and half of that is 600 by
    // 800. Left unturned it would be wider than high.
    EXPECT_EQ(picture->size(), QSize(600, 800));
    // The point lies in the middle of the width and at 100 of 800 rows, well inside the top half.
    // The limit is 150 and not 255 because JPEG does not keep colours exactly.
    EXPECT_GT(qRed(picture->pixel(300, 100)), 150); // the stored left half, red, is the top

    // Saved as a template: the notice names it; the template's entry is unticked and has no photo.
    detail()->prepareSaveAsTemplate();
    // The name is the one offered by prepareSaveAsTemplate(), kept here to find the template on
    // the server and its card later.
    const QString templateName = detail()->templateName();
    detail()->startSaveAsTemplate();
    ASSERT_TRUE(waitUntil([&] { return detail()->notice()->text().startsWith(u"已保存为模板「"_qs); }));
    qint64 templateId = 0;
    for (const ChecklistList &list : serverLists()) {
        if (list.isTemplate && list.name == templateName)
            templateId = list.id;
    }
    ASSERT_GE(templateId, 1);
    const ChecklistEntry copied = serverEntry(templateId, u"登山杖"_qs);
    EXPECT_FALSE(copied.checked);
    EXPECT_FALSE(copied.photo);
    EXPECT_TRUE(markdown(templateId).contains(u"- [ ] 登山杖（2 节）"_qs));

    // Deleted: back on the library, which finds the template under 我的模板; the list is gone.
    detail()->startDeleteList();
    ASSERT_TRUE(waitUntil([&] { return root()->depth() == 0; }));
    EXPECT_EQ(root()->segment(), u"模板库");
    ASSERT_TRUE(waitUntil([&] {
        // Finding the template is not enough to end the wait: the library's load must be over as
        // well.
        for (const ChecklistList &own : library()->myTemplates()) {
            if (own.id == templateId)
                return !library()->loading();
        }
        return false;
    }));
    EXPECT_TRUE(waitShown(u"templateCard."_qs + templateName));
    for (const ChecklistList &list : serverLists())
        EXPECT_NE(list.id, listId);
    // Asking for the deleted list by its id must fail too, and awaitTask passes that failure on as
    // an exception.
    EXPECT_THROW(awaitTask(checklist(app.state().api(), listId)), std::exception);
}

} // namespace
