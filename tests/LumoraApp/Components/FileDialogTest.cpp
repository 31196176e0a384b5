/*
 * Exercises a file dialog drawn by the app, for saving and for opening, against a home folder set
 * up for each test. A test first creates the home and its files, then loads the dialog and opens
 * it with or without a proposed file. The helpers wait for the sheet to open and for the listing
 * to fill before rows are read or clicked. The chosen file comes back through the dialog's
 * `accepted` signal as a local file URL.
 */
#include "support/HomeScope.h"
#include "support/ScreenTest.h"
#include "support/TestApp.h"

#include <QFile>
#include <QQuickItem>
#include <QSignalSpy>

#include <gmock/gmock.h>

using namespace lumora;
using namespace lumora::test;

namespace {

// The app's own file dialog, as it shows where the desktop offers none (as offscreen).
class FileDialogTest : public ScreenTest {
protected:
    // `properties` is pasted into the dialog's QML as it stands, so it must be valid property
    // syntax, with several separated by semicolons.
    void show(bool saving, const QByteArray &properties = {})
    {
        QQuickItem *root = loadSnippet("Item { property alias dialog: dialog\n"
                                       "  LMFileDialog { id: dialog; title: \"导出\"; saving: " +
                                       QByteArray(saving ? "true" : "false") + "; " + properties + " } }");
        ASSERT_TRUE(root);
        dialog = root->property("dialog").value<QObject *>();
        // The spy needs a live dialog to attach to, which is why it sits in an optional and is
        // filled only here.
        accepted.emplace(dialog, SIGNAL(accepted(QUrl)));
    }
    // An empty URL is passed as an invalid variant, so the dialog sees no proposal at all instead
    // of an empty one. The dialog pointer must be set before this is called.
    void open(const QUrl &proposal = {})
    {
        QMetaObject::invokeMethod(dialog, "open",
                                  Q_ARG(QVariant, proposal.isEmpty() ? QVariant() : QVariant(proposal)));
        ASSERT_TRUE(waitUntil([&] { return dialog->property("sheetOpen").toBool(); }));
        screen().settle();
    }
    QString folderShown() { return item(u"fileDialogFolder"_qs)->property("text").toString(); }
    // The rows of the listing once it has read the folder.
    QStringList entries(qsizetype expected)
    {
        // The result of the wait is ignored on purpose: on a timeout the names found so far are
        // returned, and the caller's matcher reports the difference.
        waitUntil([&] { return screen().findShown(u"fileDialogEntry"_qs).size() == expected; });
        QStringList names;
        for (QQuickItem *row : screen().findShown(u"fileDialogEntry"_qs))
            names.append(row->property("fileName").toString());
        return names;
    }
    QQuickItem *entry(const QString &name)
    {
        for (QQuickItem *row : screen().findShown(u"fileDialogEntry"_qs)) {
            if (row->property("fileName").toString() == name)
                return row;
        }
        // Records the failure without ending the test, and the caller then gets null.
        ADD_FAILURE() << "no row " << name.toStdString();
        return nullptr;
    }
    QQuickItem *nameInput() { return item(u"fileDialogName.input"_qs); }
    void retype(const QString &name) { typeInto(u"fileDialogName.input"_qs, name, Typing::Replace); }
    static void touch(const QString &path)
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }

    QObject *dialog = nullptr;
    std::optional<QSignalSpy> accepted;
};

TEST_F(FileDialogTest, SavingOpensInAFolderThatExistsAndReturnTakesATypedNameInAnyFolder)
{
    HomeScope home({u"notes"_qs});
    show(true, R"qml(nameFilters: ["Markdown (*.md)"])qml");
    // The proposal's folder, the documents folder, is missing on this desktop.
    open(QUrl::fromLocalFile(home.filePath(u"Documents/todo-export.md"_qs)));
    // The dialog falls back to the home folder but keeps the proposed file name.
    EXPECT_EQ(folderShown(), u"~"_qs);
    EXPECT_EQ(nameInput()->property("text").toString(), u"todo-export.md"_qs);
    EXPECT_EQ(item(u"sheetTrailing"_qs)->property("text").toString(), u"保存"_qs);
    EXPECT_THAT(entries(1), ::testing::ElementsAre(u"notes"_qs));

    screen().click(entry(u"notes"_qs));
    EXPECT_EQ(folderShown(), u"~/notes"_qs);
    retype(u"本周 周报"_qs);
    screen().pressKey(Qt::Key_Return);
    ASSERT_EQ(accepted->size(), 1);
    // The name was typed without an extension, so `.md` comes from the name filter. The folder is
    // the one entered by the click, not the proposal's.
    EXPECT_EQ(accepted->first().first().toUrl(), QUrl::fromLocalFile(home.filePath(u"notes/本周 周报.md"_qs)));
    EXPECT_TRUE(waitUntil([&] { return !dialog->property("sheetOpen").toBool(); }));
}

TEST_F(FileDialogTest, AnEmptyNameCannotBeSaved)
{
    HomeScope home;
    show(true);
    open(QUrl::fromLocalFile(home.filePath(u"a.md"_qs)));
    // A lone space counts as no name. Both ways to save are tried, the button and Return, and the
    // sheet has to stay open.
    retype(u" "_qs);
    EXPECT_FALSE(item(u"sheetTrailing"_qs)->property("enabled").toBool());
    screen().pressKey(Qt::Key_Return);
    EXPECT_EQ(accepted->size(), 0);
    EXPECT_TRUE(dialog->property("sheetOpen").toBool());
}

TEST_F(FileDialogTest, OpenedFromASheetItsListingTurnsWithTheWheel)
{
    QStringList folders;
    // Forty rows, so that the listing is taller than its view and has something to scroll.
    for (int i = 0; i < 40; ++i)
        folders.append(u"文件夹"_qs + QString::number(i));
    HomeScope home(folders);
    QQuickItem *root = loadSnippet("Item { property alias sheet: sheet; property alias dialog: dialog\n"
                                   "  LMSheet { id: sheet; title: \"设置\"; leadingText: \"完成\" }\n"
                                   "  LMFileDialog { id: dialog; title: \"导出\"; saving: true } }");
    ASSERT_TRUE(root);
    QObject *settings = root->property("sheet").value<QObject *>();
    QMetaObject::invokeMethod(settings, "open");
    ASSERT_TRUE(waitUntil([&] { return settings->property("opened").toBool(); }));
    // Set by hand because this test loads its own snippet and skips `show()`. The spy therefore
    // stays empty and must not be used here.
    dialog = root->property("dialog").value<QObject *>();
    open(QUrl::fromLocalFile(home.filePath(u"a.md"_qs)));
    QQuickItem *list = item(u"fileDialogList"_qs);
    ASSERT_TRUE(list);
    // Turning the wheel before the folder has been read would act on an empty list.
    ASSERT_TRUE(waitUntil([&] { return list->property("count").toInt() == 40; }));

    screen().wheel(list, -3);
    EXPECT_TRUE(waitUntil([&] { return list->property("contentY").toReal() > 0; }));
}

// `shown` is both the expected folder label and the switch that tells the test where to put its
// files.
struct StartCase {
    const char *name;
    QStringList folders;
    QString shown;
};

class FileDialogStart : public FileDialogTest, public ::testing::WithParamInterface<StartCase> {};

TEST_P(FileDialogStart, PicturesOpenInThePicturesFolderEachTimeAndFitAPhone)
{
    HomeScope home(GetParam().folders);
    // The files go where the dialog is expected to open: into the home itself when `shown` is `~`,
    // otherwise into its Pictures folder.
    const QString pictures = home.filePath(GetParam().shown == u"~"_qs ? QString() : u"Pictures"_qs);
    touch(QDir(pictures).filePath(u"海边.jpg"_qs));
    // This file must stay out of the listing, as its ending matches neither pattern of the filter.
    touch(QDir(pictures).filePath(u"清单.txt"_qs));
    show(false, R"qml(startPlace: FileDialogModel.Pictures; nameFilters: ["图片 (*.jpg *.png)"])qml");
    open();
    EXPECT_EQ(folderShown(), GetParam().shown);
    EXPECT_EQ(item(u"sheetTrailing"_qs)->property("text").toString(), u"打开"_qs);
    EXPECT_TRUE(screen().findShown(u"fileDialogName"_qs).isEmpty());
    // Just the picture is left after filtering, in both cases.
    const qsizetype rows = 1;
    EXPECT_THAT(entries(rows), ::testing::Contains(u"海边.jpg"_qs));
    EXPECT_THAT(entries(rows), ::testing::Not(::testing::Contains(u"清单.txt"_qs)));
    for (QQuickItem *row : screen().findShown(u"fileDialogEntry"_qs)) {
        const QRectF inWindow = row->mapRectToScene(QRectF(0, 0, row->width(), row->height()));
        EXPECT_GE(inWindow.left(), 0);
        EXPECT_LE(inWindow.right(), screen().window().width());
    }

    // Elsewhere, then closed: the next opening is back where pictures are.
    screen().click(item(u"fileDialogUp"_qs));
    // Confirms that the dialog really moved, or the check after reopening would pass without
    // proving anything.
    EXPECT_NE(folderShown(), GetParam().shown);
    screen().pressKey(Qt::Key_Escape);
    ASSERT_TRUE(waitUntil([&] { return !dialog->property("sheetOpen").toBool(); }));
    open();
    EXPECT_EQ(folderShown(), GetParam().shown);

    // The first click only selects the file, and the button then accepts it.
    screen().click(entry(u"海边.jpg"_qs));
    screen().click(item(u"sheetTrailing"_qs));
    ASSERT_EQ(accepted->size(), 1);
    EXPECT_EQ(accepted->first().first().toUrl(), QUrl::fromLocalFile(QDir(pictures).filePath(u"海边.jpg"_qs)));
}

// The case names become part of the test names, so they must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(Homes, FileDialogStart,
                         ::testing::Values(StartCase{"WithPictures", {u"Pictures"_qs}, u"~/Pictures"_qs},
                                           StartCase{"WithoutPictures", {}, u"~"_qs}),
                         [](const auto &info) { return std::string(info.param.name); });

} // namespace
