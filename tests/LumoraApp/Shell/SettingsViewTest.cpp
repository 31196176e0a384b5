/*
 * The settings sheet is tested at two levels. One fixture logs in directly on the app state and
 * calls the view model without showing a screen; the other starts the app, signs in and clicks
 * through the real sheet. Both use the server and the recording notification centre of their base
 * fixture, whose document supplies the expected counts. The view model's exports go into a
 * temporary folder.
 */
#include "DesignSystem/Theme.h"
#include "Shell/SettingsViewModel.h"
#include "ShellScreenTest.h"
#include "support/HomeScope.h"
#include "tasks/TaskMarkdownExporter.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <gmock/gmock.h>

using namespace lumora;
using namespace lumora::test;

namespace {

// A file that cannot be opened gives the same empty array as an empty file, so the tests also
// check that the save succeeded, that the file exists or that it holds a known text.
QByteArray contentOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The sheet's rules, on a signed-in state.
class SettingsViewModelTest : public ShellScreenTest {
protected:
    // Logs in on the state itself, blocking until the coroutine is done, so no login screen is
    // involved. The model is attached after that and sees the loaded document from the start.
    void SetUp() override
    {
        ShellScreenTest::SetUp();
        AppState &state = app.launch();
        ASSERT_TRUE(QCoro::waitFor(state.login(TestApp::password)));
        processEvents();
        model.setAppState(&state);
        // A subfolder keeps the exports apart from the other files these tests put into the
        // temporary folder, so its listing holds nothing but exports.
        model.setExportFolder(QDir(exports.path()).filePath(u"exports"_qs));
    }

    QString today() const { return TaskMarkdownExporter::suggestedFilename(QDateTime::currentDateTime()); }

    // Declared before the model and so destroyed after it: the folder outlives the object that
    // writes into it.
    QTemporaryDir exports;
    SettingsViewModel model;
};

// Permission is granted and reminders are scheduled before the sheet opens, yet the model still
// shows its defaults: it learns both only through open(). None of the document's tasks carries a
// when, so the two pending requests are not task reminders.
TEST_F(SettingsViewModelTest, StartsUnknownUntilTheCentreAnswers)
{
    notifications.status = NotificationAuthorization::Authorized;
    NotificationScheduler::shared().rescheduleAll(app.state().data().tasks);
    EXPECT_EQ(model.notificationStatus(), u"未知"_qs);
    EXPECT_EQ(model.pendingCountText(), u"0 条"_qs);
    model.open();
    EXPECT_TRUE(waitUntil([&] { return model.pendingCount() == 2; }));
    EXPECT_EQ(model.notificationStatus(), u"已开启"_qs);
    EXPECT_EQ(model.pendingCountText(), u"2 条"_qs);
}

// The labels come from a static function, so neither an app nor a fixture is needed. No answer yet
// and never asked are different labels, while provisional and ephemeral share one.
TEST(SettingsStatusLabels, NameEveryPermission)
{
    EXPECT_EQ(SettingsViewModel::statusLabel(std::nullopt), u"未知"_qs);
    EXPECT_EQ(SettingsViewModel::statusLabel(NotificationAuthorization::NotDetermined), u"未询问"_qs);
    EXPECT_EQ(SettingsViewModel::statusLabel(NotificationAuthorization::Denied), u"已拒绝"_qs);
    EXPECT_EQ(SettingsViewModel::statusLabel(NotificationAuthorization::Authorized), u"已开启"_qs);
    EXPECT_EQ(SettingsViewModel::statusLabel(NotificationAuthorization::Provisional), u"临时开启"_qs);
    EXPECT_EQ(SettingsViewModel::statusLabel(NotificationAuthorization::Ephemeral), u"临时开启"_qs);
}

// The three tasks include the completed one. Replacing the whole document has to announce the
// counts exactly once, however many of them change.
TEST_F(SettingsViewModelTest, CountsTheDocumentsRecords)
{
    EXPECT_EQ(model.taskCountText(), u"3 条"_qs);
    EXPECT_EQ(model.projectCountText(), u"1 个"_qs);
    EXPECT_EQ(model.areaCountText(), u"2 个"_qs);
    EXPECT_EQ(model.transactionCountText(), u"1 笔"_qs);
    QSignalSpy counts(&model, &SettingsViewModel::countsChanged);
    app.state().setData(LumoraData::empty());
    EXPECT_EQ(counts.size(), 1);
    EXPECT_EQ(model.taskCountText(), u"0 条"_qs);
    EXPECT_EQ(model.transactionCountText(), u"0 笔"_qs);
}

TEST_F(SettingsViewModelTest, ThemeRowsMarkTheCurrentModeAndAPickIsStored)
{
    app.state().setThemeMode(ThemeMode::Dark);
    // Each row is a map with a label and a selected flag; collecting the flagged labels proves
    // both that the current mode is marked and that no other is.
    const QVariantList rows = model.themeRows();
    QStringList labels;
    QStringList selected;
    for (const QVariant &row : rows) {
        const QVariantMap map = row.toMap();
        labels.append(map.value(u"label"_qs).toString());
        if (map.value(u"selected"_qs).toBool())
            selected.append(map.value(u"label"_qs).toString());
    }
    EXPECT_THAT(labels, ::testing::ElementsAre(u"跟随系统"_qs, u"浅色"_qs, u"深色"_qs, u"极光"_qs, u"暮色"_qs));
    EXPECT_THAT(selected, ::testing::ElementsAre(u"深色"_qs));
    model.selectTheme(ThemeMode::Dusk);
    EXPECT_EQ(app.state().themeMode(), ThemeMode::Dusk);
    // A new launch reads the same folder, so the picked mode can only have come from storage.
    EXPECT_EQ(app.launch().themeMode(), ThemeMode::Dusk);
}

TEST_F(SettingsViewModelTest, TheExportIsWrittenAndOfferedWithItsNotice)
{
    model.prepareExport();
    ASSERT_TRUE(model.hasExport());
    const QString path = model.exportUrl().toLocalFile();
    EXPECT_EQ(QFileInfo(path).fileName(), today());
    EXPECT_EQ(model.shareTitle(), u"分享 "_qs + today());
    EXPECT_EQ(model.exportNotice(), u"已生成 "_qs + today() + u"（3 条任务），点「分享」保存到「文件」或发出去。"_qs);
    const LumoraData &data = app.state().data();
    // The expected text comes from the exporter itself, so what is tested here is that the file
    // holds it unchanged, not how the Markdown looks.
    const QString expected =
        TaskMarkdownExporter::exportMarkdown(data.tasks, data.projects, data.areas, QDateTime::currentDateTime());
    EXPECT_EQ(QString::fromUtf8(contentOf(path)), expected);
    // Only the read bits of the group and of others are masked out and must be unset; the owner's
    // bits are not looked at.
    EXPECT_EQ(QFile::permissions(model.exportFolder()) & (QFile::ReadOther | QFile::ReadGroup), QFile::Permissions());
}

TEST_F(SettingsViewModelTest, ASecondExportOfTheDayReplacesTheFirst)
{
    model.prepareExport();
    // The document is emptied between the two exports, so the notice tells them apart: 0 tasks can
    // only come from the second. Both have the same file name, hence a single file in the folder.
    app.state().setData(LumoraData::empty());
    model.prepareExport();
    EXPECT_THAT(QDir(model.exportFolder()).entryList(QDir::Files), ::testing::ElementsAre(today()));
    EXPECT_EQ(model.exportNotice(), u"已生成 "_qs + today() + u"（0 条任务），点「分享」保存到「文件」或发出去。"_qs);
}

TEST_F(SettingsViewModelTest, AnExportThatCannotBeWrittenSaysWhyAndOffersNothing)
{
    // The first export succeeds, so there is an offered file that the failing one has to withdraw.
    model.prepareExport();
    QFile blocker(QDir(exports.path()).filePath(u"blocker"_qs));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    // The new folder would lie beneath a regular file. No file system can create that, so the
    // export fails without any change to permissions.
    model.setExportFolder(QDir(blocker.fileName()).filePath(u"exports"_qs));
    model.prepareExport();
    EXPECT_FALSE(model.hasExport());
    EXPECT_TRUE(model.exportNotice().startsWith(u"导出失败："_qs)) << model.exportNotice().toStdString();
}

TEST_F(SettingsViewModelTest, TheExportCanBeSavedWhereTheUserChooses)
{
    model.prepareExport();
    const QString target = QDir(exports.path()).filePath(u"copy.md"_qs);
    EXPECT_TRUE(model.saveExportAs(QUrl::fromLocalFile(target)));
    EXPECT_EQ(contentOf(target), contentOf(model.exportUrl().toLocalFile()));
    EXPECT_EQ(model.suggestedSaveUrl().fileName(), today());
}

TEST_F(SettingsViewModelTest, SyncNowPullsTheDocument)
{
    // One task in place of the three loaded at login, so the count can change only by fetching
    // this document.
    app.server.setDocument(R"({"tasks": [{"id": "n", "title": "新"}]})");
    model.syncNow();
    ASSERT_TRUE(waitUntil([&] { return model.taskCountText() == u"1 条"_qs; }));
}

TEST_F(SettingsViewModelTest, AskingForPermissionAlsoSyncsAndReschedules)
{
    // The date lies far ahead, so that the task is still due for a reminder.
    app.server.setDocument(R"({"tasks": [{"id": "n", "title": "新", "when": "2099-01-01T09:00:00.000Z"}]})");
    model.requestNotificationPermission();
    // The reminder for n needs the new document first and the rescheduling after it, so its
    // arrival shows that the whole chain has run and the lines below need no waiting.
    ASSERT_TRUE(waitUntil([&] { return notifications.request(u"lm.task.n"_qs).has_value(); }));
    EXPECT_EQ(notifications.authorizationRequests, 1);
    EXPECT_EQ(model.notificationStatus(), u"已开启"_qs);
    EXPECT_EQ(model.taskCountText(), u"1 条"_qs);
}

TEST_F(SettingsViewModelTest, ReschedulingShowsTheNewCount)
{
    model.rescheduleReminders();
    ASSERT_TRUE(waitUntil([&] { return model.pendingCountText() == u"2 条"_qs; }));
    // The summary counts 0 although t1 and t2 are open; neither carries a when.
    EXPECT_EQ(notifications.request(NotificationScheduler::dailySummaryID)->title, u"今天有 0 个待办"_qs);
}

// The password has to leave the secure store as well, or the next start would sign in again by
// itself. The document stays: the task count is still 3 after the logout.
TEST_F(SettingsViewModelTest, LogoutSignsOutRemovesEveryNotificationAndCloses)
{
    model.rescheduleReminders();
    QSignalSpy closed(&model, &SettingsViewModel::closeRequested);
    model.logout();
    EXPECT_EQ(closed.size(), 1);
    EXPECT_FALSE(app.state().isAuthenticated());
    EXPECT_FALSE(QCoro::waitFor(app.secureStore.load()).has_value());
    EXPECT_TRUE(notifications.pending().isEmpty());
    EXPECT_EQ(model.taskCountText(), u"3 条"_qs);
}

// The sheet as the user sees it.
class SettingsViewTest : public ShellScreenTest {
protected:
    void openSheet()
    {
        ASSERT_TRUE(launch());
        signIn();
        openSettings();
    }
    // A missing row gives an empty string, so the expectation fails with a readable difference
    // instead of a null pointer being followed.
    QString rowValue(const QString &row)
    {
        QQuickItem *found = item(row);
        if (!found)
            return {};
        return found->property("value").toString();
    }
};

TEST_F(SettingsViewTest, ShowsTheCountsAndThePermission)
{
    // Set before the sheet opens, because that is when the status is asked for.
    notifications.status = NotificationAuthorization::Denied;
    openSheet();
    EXPECT_EQ(rowValue(u"taskCountRow"_qs), u"3 条"_qs);
    EXPECT_EQ(rowValue(u"areaCountRow"_qs), u"2 个"_qs);
    EXPECT_EQ(rowValue(u"notificationStatusRow"_qs), u"已拒绝"_qs);
}

TEST_F(SettingsViewTest, TappingAThemeRowRecoloursTheApp)
{
    openSheet();
    screen().click(item(u"themeRow.极光"_qs));
    EXPECT_EQ(app.state().themeMode(), ThemeMode::Aurora);
    EXPECT_EQ(Theme::shared().mode(), ThemeMode::Aurora);
    QStringList checked;
    // The checkmark sits two levels below its row, and the row's name tells the theme. A single
    // entry means that the mark has moved and not been added.
    for (QQuickItem *mark : screen().findShown(u"themeCheckmark"_qs))
        checked.append(mark->parentItem()->parentItem()->objectName());
    EXPECT_THAT(checked, ::testing::ElementsAre(u"themeRow.极光"_qs));
}

TEST_F(SettingsViewTest, TheExportButtonOffersTheFile)
{
    openSheet();
    EXPECT_TRUE(screen().findShown(u"shareExport"_qs).isEmpty());
    screen().click(item(u"exportTasks"_qs));
    ASSERT_FALSE(screen().findShown(u"shareExport"_qs).isEmpty());
    // Only the fixed start of the name is compared, so the day of the run does not matter.
    EXPECT_TRUE(shownText(u"shareExport"_qs).startsWith(u"分享 todo-export-"_qs));
    EXPECT_TRUE(shownText(u"exportNotice"_qs).startsWith(u"已生成 todo-export-"_qs));
}

TEST_F(SettingsViewTest, SharingSavesACopyUnderATypedNameFromAFolderThatExists)
{
    // A desktop without a documents folder: the dialog opens at home, not in a folder that is missing.
    const HomeScope home({u"备份"_qs});
    openSheet();
    screen().click(item(u"exportTasks"_qs));
    screen().click(item(u"shareExport"_qs));
    QObject *dialog = item(u"taskExportSaveDialog"_qs);
    ASSERT_TRUE(dialog);
    // The dialog opens with a delay, and a click before it is open would miss its fields.
    ASSERT_TRUE(waitUntil([&] { return dialog->property("sheetOpen").toBool(); }));
    screen().settle();
    EXPECT_EQ(shownText(u"fileDialogFolder"_qs), u"~"_qs);
    QQuickItem *name = item(u"fileDialogName.input"_qs);
    // The button reads "分享 " and then the file name; mid(3) drops the two characters and the
    // space, leaving the name the dialog must propose.
    EXPECT_EQ(name->property("text").toString(), QFileInfo(shownText(u"shareExport"_qs).mid(3)).fileName());

    // The folder's entries arrive later than the dialog itself. 备份 is the one folder set up in
    // this home, so the first entry is the one to open.
    ASSERT_TRUE(waitUntil([&] { return !screen().findShown(u"fileDialogEntry"_qs).isEmpty(); }));
    screen().click(screen().findShown(u"fileDialogEntry"_qs).first());
    screen().click(name);
    // Selects the proposed name, so that typing replaces it. The new name is typed without an
    // ending, yet the saved file must end in .md.
    screen().pressKey(Qt::Key_A, Qt::ControlModifier);
    screen().typeText(u"我的任务"_qs);
    screen().pressKey(Qt::Key_Return);
    EXPECT_TRUE(waitUntil([&] { return !dialog->property("sheetOpen").toBool(); }));
    const QString saved = home.filePath(u"备份/我的任务.md"_qs);
    EXPECT_TRUE(QFileInfo::exists(saved));
    EXPECT_THAT(QString::fromUtf8(contentOf(saved)).toStdString(), ::testing::HasSubstr("写周报"));
    EXPECT_TRUE(shownText(u"exportNotice"_qs).startsWith(u"已生成 "_qs)) << shownText(u"exportNotice"_qs).toStdString();
}

} // namespace
