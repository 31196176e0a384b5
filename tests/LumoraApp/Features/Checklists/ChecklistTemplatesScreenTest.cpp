/*
 * Walks the template library in the running shell, from signing in to clicking cards and sheet
 * buttons, and checks what is on screen against the view models behind it. Tests start with
 * openLibrary(), which returns once the first load has ended. The view models are fetched from the
 * QML items' viewModel property, so they can be reached only while their view exists. Server
 * failures are armed just before the action that should meet them.
 */
#include "DesignSystem/Contrast.h"
#include "DesignSystem/Theme.h"
#include "Features/Checklists/ChecklistTemplatesViewModel.h"
#include "Features/Checklists/ChecklistsRootViewModel.h"
#include "LumoraApp/Shell/ShellScreenTest.h"
#include "checklists/ChecklistEndpoints.h"
#include "support/AwaitTask.h"

#include <QQuickItem>

#include <gtest/gtest.h>

using namespace lumora;
using namespace lumora::test;
using lumora::testing::awaitTask;

namespace {

// The "模板库" segment of the "清单" tab as the signed-in user reaches it, on the stand-in's demo data.
class ChecklistTemplatesScreen : public ShellScreenTest {
protected:
    void SetUp() override
    {
        // The base setup comes first because the demo data goes into the app it provides.
        ShellScreenTest::SetUp();
        app.server.seedDemo(QDateTime::currentDateTime());
    }

    // library() gives null when the view is not there, as after a launch that failed, and then
    // there is no load to wait for.
    void TearDown() override
    {
        // The library reloads as it comes back into view; nothing may be left running.
        if (ChecklistTemplatesViewModel *library = this->library()) {
            EXPECT_TRUE(waitUntil([&] { return !library->loading(); }));
        }
        ShellScreenTest::TearDown();
    }

    // Returns void because gtest's fatal assertions need it. A failed one leaves this helper, not
    // the test that called it.
    void openLibrary()
    {
        ASSERT_TRUE(launch());
        signIn();
        screen().click(item(u"tab.清单"_qs));
        ASSERT_TRUE(waitShown(u"segment.模板库"_qs));
        screen().click(item(u"segment.模板库"_qs));
        ASSERT_TRUE(waitShown(u"checklistTemplatesView"_qs));
        // The view can be shown before its data is in, so the cards are not looked for until
        // loading has ended.
        ASSERT_TRUE(waitUntil([&] { return !library()->loading(); }));
    }

    // Uses find() and passes null on, which TearDown relies on; root() below assumes that its view
    // is there.
    ChecklistTemplatesViewModel *library()
    {
        QQuickItem *view = screen().find(u"checklistTemplatesView"_qs);
        return view ? view->property("viewModel").value<ChecklistTemplatesViewModel *>() : nullptr;
    }
    ChecklistsRootViewModel *root()
    {
        return item(u"checklistsRootView"_qs)->property("viewModel").value<ChecklistsRootViewModel *>();
    }
    // Needs the library view on screen, since the result of find() is used without a null check.
    bool useSheetOpen()
    {
        QObject *sheet = screen().find(u"checklistTemplatesView"_qs)->property("useSheet").value<QObject *>();
        return sheet->property("visible").toBool();
    }
};

TEST_F(ChecklistTemplatesScreen, ShowsThePresetsAndTheEmptyOwnSection)
{
    openLibrary();
    EXPECT_TRUE(shown(u"templateCard.周末露营"_qs));
    EXPECT_TRUE(shown(u"templateCard.商务出差"_qs));
    EXPECT_EQ(shownText(u"checklistTemplatesNotice"_qs), QString());
    const QString subtitle = library()->subtitle();
    EXPECT_TRUE(subtitle.endsWith(u" 个我的模板"_qs));
    // The header of the own section leads back to the other segment of the tab.
    screen().click(item(u"checklistTemplatesHeader.mine"_qs));
    EXPECT_EQ(root()->segment(), u"我的清单");
}

TEST_F(ChecklistTemplatesScreen, EveryCategoryChipReadsOnItsCardInEveryTheme)
{
    openLibrary();
    ASSERT_TRUE(waitShown(u"tagChipText"_qs));
    QStringList seen;
    for (const ThemeMode mode : {ThemeMode::Light, ThemeMode::Dark, ThemeMode::Aurora, ThemeMode::Dusk}) {
        screen().setTheme(mode);
        // The labels are looked up again for the theme just set, so their colours are the ones now
        // in use.
        for (QQuickItem *label : screen().findShown(u"tagChipText"_qs)) {
            const QColor wash = label->parentItem()->property("color").value<QColor>();
            // The chip's own colour is a translucent wash. Contrast has to be measured on what the
            // eye sees, so the wash is first laid over the card surface with its own alpha.
            const QColor chip = Contrast::composite(wash, wash.alphaF(), Theme::shared().surface());
            const QColor text = label->property("color").value<QColor>();
            const QString name = label->property("text").toString();
            EXPECT_GE(Contrast::ratio(text, chip), Contrast::readableRatio)
                << name.toStdString() << " in mode " << int(mode) << " " << text.name().toStdString() << " on "
                << chip.name().toStdString() << " wash " << wash.alphaF();
            seen.append(name);
        }
    }
    // Proves that the loops met real chips; with no label found, the contrast check would pass
    // without testing anything.
    EXPECT_TRUE(seen.contains(u"衣物"_qs));
    EXPECT_TRUE(seen.contains(u"洗漱"_qs));
}

TEST_F(ChecklistTemplatesScreen, CopyingATemplateOpensItsNewListWhileTheControlStaysOnTheLibrary)
{
    openLibrary();
    ASSERT_TRUE(waitShown(u"useTemplate.周末露营"_qs));
    clickInView(shown(u"useTemplate.周末露营"_qs));
    ASSERT_TRUE(waitShown(u"useTemplateName"_qs));
    EXPECT_EQ(shown(u"useTemplateName"_qs)->property("text").toString(), u"周末露营 实例");
    QQuickItem *create = shown(u"sheetTrailing"_qs);
    ASSERT_TRUE(create);
    clickInView(create);
    // The sheet closes after the server has answered, so the navigation is read once it is gone.
    ASSERT_TRUE(waitUntil([&] { return !useSheetOpen(); }));
    // Fatal, because path().first() below needs an entry.
    ASSERT_EQ(root()->depth(), 1);
    EXPECT_EQ(root()->segment(), u"模板库");
    const ChecklistListDetail made = awaitTask(checklist(app.state().api(), root()->path().first()));
    EXPECT_EQ(made.list.name, u"周末露营 实例");
    // The copy must bring the template's items along, not just its name.
    EXPECT_FALSE(made.items.isEmpty());
}

TEST_F(ChecklistTemplatesScreen, ARefusedCreationStaysInTheSheet)
{
    openLibrary();
    ASSERT_TRUE(waitShown(u"useTemplate.周末露营"_qs));
    clickInView(shown(u"useTemplate.周末露营"_qs));
    ASSERT_TRUE(waitShown(u"useTemplateName"_qs));
    // The path is given without the template's id, so the failure meets the request for whichever
    // template was clicked.
    app.server.failNext(1, 404, "{\"error\": \"模板不存在\"}", u"/api/checklists/lists/from-template/"_qs);
    clickInView(shown(u"sheetTrailing"_qs));
    ASSERT_TRUE(waitShown(u"useTemplateError"_qs));
    EXPECT_TRUE(shownText(u"useTemplateError"_qs).contains(u"404"_qs));
    EXPECT_TRUE(useSheetOpen());
    // Nothing was opened behind the sheet, which stays until the leading button closes it.
    EXPECT_EQ(root()->depth(), 0);
    clickInView(shown(u"sheetLeading"_qs));
    ASSERT_TRUE(waitUntil([&] { return !useSheetOpen(); }));
}

TEST_F(ChecklistTemplatesScreen, AFailedFirstLoadShowsBothEmptyTextsUnderTheBanner)
{
    // Armed before the library opens because its first load happens on the way in. The prefix
    // matches the presets path and the lists path alike.
    app.server.failNext(2, 503, "{\"error\": \"维护中\"}", u"/api/checklists/"_qs);
    openLibrary();
    ASSERT_TRUE(shown(u"checklistTemplatesNotice"_qs));
    EXPECT_FALSE(shown(u"checklistTemplatesSpinner"_qs));
    EXPECT_FALSE(shown(u"templateCard.周末露营"_qs));
    QStringList texts;
    for (const KeyedListModel::Row &row : library()->rows()->rows())
        texts.append(row.values[3].toString());
    EXPECT_TRUE(texts.contains(u"暂无预置模板"_qs));
    EXPECT_TRUE(texts.contains(u"还没有自己的模板"_qs));
    // The notice leaves after its countdown.
    app.state().clock().advance(NoticeState::defaultCountdown);
    EXPECT_TRUE(waitGone(u"checklistTemplatesNotice"_qs));
}

} // namespace
