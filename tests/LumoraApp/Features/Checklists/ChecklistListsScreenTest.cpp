#include "ChecklistsTestSupport.h"
#include "Components/NoticeState.h"
#include "Features/Checklists/ChecklistsRootViewModel.h"
#include "LumoraApp/Shell/ShellScreenTest.h"

#include <QQuickItem>

#include <gmock/gmock.h>

using namespace lumora;
using namespace lumora::test;
using ::testing::ElementsAre;

namespace {

// The "我的清单" screen as the signed-in user works it, on the stand-in's demo data: the lists
// "春节回成都" (2 of 6 ticked, with a destination and both days) and "公司年会" (a start day only),
// besides the server's presets.
class ChecklistListsScreen : public ShellScreenTest {
protected:
    void SetUp() override
    {
        ShellScreenTest::SetUp();
        // The data has to be there before the launch and the sign-in, whose first load fills the
        // grid.
        app.server.seedDemo(QDateTime::currentDateTime());
        ASSERT_TRUE(launch());
        signIn();
        screen().click(item(u"tab.清单"_qs));
        // Two cards are the sign that the first load has arrived. When they do not come, the
        // failed assertion in SetUp keeps the test body from running.
        ASSERT_TRUE(waitUntil([&] { return cardNames().size() == 2; }));
    }

    // Sorted by place on the screen, so comparing the names also checks the order of the cards.
    QStringList cardNames() { return shownTexts(u"checklistCardName"_qs, Order::Reading); }
    // The text of a card's line, or "" when the line is not shown.
    static QString lineOf(QQuickItem *card, const char *objectName)
    {
        auto *line = card->findChild<QQuickItem *>(QString::fromLatin1(objectName));
        return line && line->isVisible() ? line->property("text").toString() : QString();
    }
    QQuickItem *card(const QString &name)
    {
        for (QQuickItem *found : screen().findShown(u"checklistCard"_qs)) {
            if (found->property("name").toString() == name)
                return found;
        }
        // Fails the test and returns null, so a wrong name is reported here by name.
        ADD_FAILURE() << "no card " << qPrintable(name);
        return nullptr;
    }
    ChecklistsRootViewModel *root()
    {
        return item(u"checklistsRootView"_qs)->property("viewModel").value<ChecklistsRootViewModel *>();
    }
    void openMenu(const QString &cardName)
    {
        // The sign-in's sync may still move the cards; a click aimed before it ends can land on the
        // other card.
        ASSERT_TRUE(waitUntil([&] { return !app.state().isBusy(); }));
        // Settling comes after the sync has ended, so the click is aimed at the card's last
        // position. If the wait above runs out, the assertion leaves only this helper, and the
        // calling test goes on to its own wait for the menu.
        screen().settle();
        // The menu opens on a right click.
        rightClick(card(cardName));
    }
};

TEST_F(ChecklistListsScreen, DemoListsShowAsCardsWithoutThePresets)
{
    EXPECT_FALSE(shown(u"checklistListsSpinner"_qs));
    EXPECT_FALSE(shown(u"checklistListsEmptyState"_qs));
    EXPECT_EQ(item(u"checklistListsHeader"_qs)->property("subtitle").toString(), u"共 2 个清单");
    EXPECT_THAT(cardNames(), ElementsAre(u"春节回成都", u"公司年会"));
    const QList<QQuickItem *> cards = shownInReadingOrder(u"checklistCard"_qs);
    ASSERT_EQ(cards.size(), 2);
    EXPECT_EQ(lineOf(cards[0], "checklistCardCount"), u"2/6");
    // 2 of 6 is 33.3 percent, shown without decimals.
    EXPECT_EQ(lineOf(cards[0], "checklistCardPercent"), u"33%");
    EXPECT_EQ(lineOf(cards[0], "checklistCardDestination"), u"\U0001F4CD 成都");
    // The arrow stands between two days, so it shows for the list with both and is missing below
    // for the one with a start day only.
    EXPECT_TRUE(lineOf(cards[0], "checklistCardDates").contains(u" → "));
    EXPECT_EQ(lineOf(cards[1], "checklistCardCount"), u"1/3");
    EXPECT_EQ(lineOf(cards[1], "checklistCardDestination"), u"") << "no destination, no line";
    EXPECT_TRUE(lineOf(cards[1], "checklistCardDates").startsWith(u"\U0001F4C5 "));
    EXPECT_FALSE(lineOf(cards[1], "checklistCardDates").contains(u" → "));
    // Two columns: the second card stands beside the first.
    EXPECT_EQ(cards.at(0)->mapToScene({0, 0}).y(), cards.at(1)->mapToScene({0, 0}).y());
}

// The opened list has ended its load, so none outlives the test.
bool detailLoaded(ScreenHarness &screen)
{
    // An empty result means the view is not there yet and keeps the wait going. The view model is
    // read as a plain QObject through its loading property, so its class need not be known here.
    return waitUntil([&] {
        const QList<QQuickItem *> views = screen.findShown(u"checklistDetailView"_qs);
        return !views.isEmpty() &&
               !views.first()->property("viewModel").value<QObject *>()->property("loading").toBool();
    });
}

TEST_F(ChecklistListsScreen, ACardOpensItsListAndBackReturnsToTheGrid)
{
    // Read before the click, while the card is still on screen.
    const int listId = card(u"公司年会"_qs)->property("listId").toInt();
    screen().click(card(u"公司年会"_qs));
    ASSERT_TRUE(waitShown(u"checklistDetailView"_qs));
    EXPECT_EQ(shown(u"checklistDetailView"_qs)->property("listId").toInt(), listId);
    ASSERT_TRUE(detailLoaded(screen()));
    screen().click(item(u"checklistsBack"_qs));
    EXPECT_TRUE(waitUntil([&] { return cardNames().size() == 2; }));
}

TEST_F(ChecklistListsScreen, ANewListOpensAtOnceAndBackShowsTheRefreshedGrid)
{
    screen().click(item(u"checklistListsHeader.add"_qs));
    ASSERT_TRUE(waitShown(u"checklistEditName"_qs));
    EXPECT_EQ(shownText(u"sheetTitle"_qs), u"新建清单");
    EXPECT_TRUE(shown(u"checklistEditScenario"_qs));
    // The start picker is hidden until the switch further down is tapped.
    EXPECT_FALSE(shown(u"checklistEditStart.picker"_qs));
    typeInto(u"checklistEditName.input"_qs, u"东京五日"_qs);
    clickInView(shown(u"checklistEditScenario.travel"_qs));
    clickInView(shown(u"checklistEditHasStart"_qs));
    EXPECT_TRUE(shown(u"checklistEditStart.picker"_qs));
    clickInView(shown(u"sheetTrailing"_qs));
    ASSERT_TRUE(waitShown(u"checklistDetailView"_qs));
    ASSERT_TRUE(detailLoaded(screen()));
    ASSERT_TRUE(waitGone(u"checklistEditName"_qs));
    // Exactly one list is on the path, so the save opened the new list once.
    EXPECT_EQ(root()->path().size(), 1);
    screen().click(item(u"checklistsBack"_qs));
    // Two demo cards and the new one make three, with the new one last.
    EXPECT_TRUE(waitUntil([&] { return cardNames().size() == 3; }));
    EXPECT_EQ(cardNames().last(), u"东京五日");
    EXPECT_TRUE(lineOf(card(u"东京五日"_qs), "checklistCardDates").startsWith(u"\U0001F4C5 "));
}

TEST_F(ChecklistListsScreen, ASaveRunningWhenTheSheetIsCancelledStillOpensTheNewList)
{
    screen().click(item(u"checklistListsHeader.add"_qs));
    ASSERT_TRUE(waitShown(u"checklistEditName"_qs));
    typeInto(u"checklistEditName.input"_qs, u"周末爬山"_qs);
    // Set after the sheet has opened and right before the save, so the 800 ms delay meets the
    // create request and leaves time to cancel.
    app.server.delayNext(1, 800, checklistListsPath);
    clickInView(shown(u"sheetTrailing"_qs));
    // The changed button text proves that the save is still running when the sheet is cancelled in
    // the next step.
    EXPECT_EQ(shownText(u"sheetTrailing"_qs), u"保存中…");
    screen().click(shown(u"sheetLeading"_qs));
    ASSERT_TRUE(waitGone(u"checklistEditName"_qs));
    ASSERT_TRUE(waitShown(u"checklistDetailView"_qs));
    ASSERT_TRUE(detailLoaded(screen()));
    screen().click(item(u"checklistsBack"_qs));
    EXPECT_TRUE(waitUntil([&] { return cardNames().size() == 3; }));
}

TEST_F(ChecklistListsScreen, TheMenusEditChangesTheCard)
{
    openMenu(u"公司年会"_qs);
    ASSERT_TRUE(waitShown(u"checklistCardMenu.edit"_qs));
    screen().click(shown(u"checklistCardMenu.edit"_qs));
    ASSERT_TRUE(waitShown(u"checklistEditName"_qs));
    EXPECT_EQ(shownText(u"sheetTitle"_qs), u"编辑清单");
    EXPECT_FALSE(shown(u"checklistEditScenario"_qs));
    EXPECT_EQ(shown(u"checklistEditName.input"_qs)->property("text").toString(), u"公司年会");
    EXPECT_TRUE(shown(u"checklistEditStart.picker"_qs)) << "its start day is set";
    // The field already holds the old name and the typed text is added at its end: 公司年会 and "
    // 2027" give 公司年会 2027.
    typeInto(u"checklistEditName.input"_qs, u" 2027"_qs);
    clickInView(shown(u"sheetTrailing"_qs));
    ASSERT_TRUE(waitGone(u"checklistEditName"_qs));
    // Checked without a wait, so the grid must already hold the new name when the sheet has gone.
    EXPECT_THAT(cardNames(), ElementsAre(u"春节回成都", u"公司年会 2027"));
    EXPECT_TRUE(root()->path().isEmpty()) << "an edit opens nothing";
}

TEST_F(ChecklistListsScreen, DeletingAsksFirstThenSaysSo)
{
    openMenu(u"春节回成都"_qs);
    ASSERT_TRUE(waitShown(u"checklistCardMenu.delete"_qs));
    screen().click(shown(u"checklistCardMenu.delete"_qs));
    ASSERT_TRUE(waitShown(u"confirmDialogConfirm"_qs));
    EXPECT_EQ(shownText(u"confirmDialogTitle"_qs), u"删除清单？");
    EXPECT_EQ(shownText(u"confirmDialogMessage"_qs), u"「春节回成都」以及它的全部条目都会被删除。");
    screen().click(shown(u"confirmDialogConfirm"_qs));
    // The whole list of names is compared, so the wait ends only when the deleted card is gone and
    // the other one is still there.
    ASSERT_TRUE(waitUntil([&] { return cardNames() == QStringList{u"公司年会"_qs}; }));
    EXPECT_EQ(shownText(u"noticeBannerText"_qs), u"已删除");
    EXPECT_EQ(item(u"checklistListsHeader"_qs)->property("subtitle").toString(), u"共 1 个清单");
}

// One scripted answer of the server and the banner text it must lead to. The name becomes the end
// of the test's name.
struct ScriptedFailure {
    const char *name;
    int status;
    QByteArray body;
    QString notice;
};

// Takes over the grid's setup, so in each case the two cards are loaded before the failure is set.
class ChecklistListsScreenFailures : public ChecklistListsScreen,
                                     public ::testing::WithParamInterface<ScriptedFailure> {};

TEST_P(ChecklistListsScreenFailures, ShowTheBannerForThreeSecondsOverTheOldCards)
{
    // The failure is meant for one request only, the reload that F5 starts.
    app.server.failNext(1, GetParam().status, GetParam().body, checklistListsPath);
    screen().pressKey(Qt::Key_F5);
    ASSERT_TRUE(waitShown(u"noticeBannerText"_qs));
    EXPECT_EQ(shownText(u"noticeBannerText"_qs), GetParam().notice);
    EXPECT_THAT(cardNames(), ElementsAre(u"春节回成都", u"公司年会"));
    // A failed reload must not throw the user out of the signed-in screens.
    EXPECT_TRUE(showsMainTabs());
    // The app's clock is moved by hand, so nothing really waits. One second short of the countdown
    // the banner must still stand, and the last second takes it away.
    app.state().clock().advance(NoticeState::defaultCountdown - std::chrono::milliseconds(1000));
    EXPECT_TRUE(shown(u"noticeBannerText"_qs));
    app.state().clock().advance(std::chrono::milliseconds(1000));
    ASSERT_TRUE(waitGone(u"noticeBannerText"_qs));
}

// The first case shows how the text is put together from the path, the status and the error field
// of the body. The second answers with status 200, so the body alone makes it a failure, as when a
// login page stands in for the server.
INSTANTIATE_TEST_SUITE_P(ChecklistListsScreen, ChecklistListsScreenFailures,
                         ::testing::Values(ScriptedFailure{"serverError", 500, R"({"error":"服务暂停"})",
                                                           u"/api/checklists/lists 请求失败：500 服务暂停"_qs},
                                           ScriptedFailure{"htmlPage", 200, "<!DOCTYPE html><title>Wi-Fi 登录</title>",
                                                           u"数据格式不正确：不是有效的 JSON"_qs}),
                         [](const ::testing::TestParamInfo<ScriptedFailure> &info) {
                             // GoogleTest puts this into the test's name, so the names must be
                             // distinct and hold only ASCII letters, digits or underscores.
                             return std::string(info.param.name);
                         });

TEST_F(ChecklistListsScreen, TheStackButtonSelectsTheLibrary)
{
    screen().click(item(u"checklistListsHeader.templates"_qs));
    // The button switches the segment of the root view, the same one the tab's own segment control
    // switches back below.
    EXPECT_EQ(root()->segment(), u"模板库");
    EXPECT_TRUE(shown(u"checklistTemplatesView"_qs));
    // The library loads as it shows; it is left once that load has ended.
    EXPECT_TRUE(waitUntil([&] {
        return !item(u"checklistTemplatesView"_qs)
                    ->property("viewModel")
                    .value<QObject *>()
                    ->property("loading")
                    .toBool();
    }));
    screen().click(item(u"segment.我的清单"_qs));
    EXPECT_TRUE(waitUntil([&] { return cardNames().size() == 2; }));
}

} // namespace
