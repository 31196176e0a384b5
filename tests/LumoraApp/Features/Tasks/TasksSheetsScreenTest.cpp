/*
 * Drives the quick entry and command palette sheets on real QML, from typed text and key presses
 * to the task the server stores or the route the page receives. One QML page holds both sheets;
 * the fixture signs in first, because the page needs the state when it loads, and then opens each
 * sheet by its alias. Quick entry tests compare the coloured copy and the preview with the line,
 * then the stored task. Palette tests read the shown entries and take the pick from the page's
 * properties. Opening, closing and syncing take time, so the tests wait for a condition before
 * they check.
 */
#include "DesignSystem/Theme.h"
#include "Features/Tasks/CommandPaletteViewModel.h"
#include "Features/Tasks/TasksRoute.h"
#include "QuickEntryTestSupport.h"
#include "support/ScreenTest.h"

#include <QJsonArray>
#include <QQuickItem>
#include <QQuickTextDocument>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

#include <gmock/gmock.h>

using namespace lumora;
using namespace lumora::test;

namespace {

using ::testing::ElementsAre;

// Quick entry and the palette in their sheets, as the tasks tab shows them: the sheet closes when the
// screen asks, and the palette's pick is kept for the test.
const QByteArray sheetsScreen = R"(import Lumora.State
import Lumora.Tasks
Item {
    id: page
    required property AppState appState
    property var pickedRoute
    property int picks: 0
    property alias quickEntry: quickEntry
    property alias search: search

    LMSheet {
        id: quickEntry
        title: "快速录入"
        leadingText: "取消"
        content: Component {
            QuickEntryScreen {
                appState: page.appState
                defaultProjectId: "p2"
                onCloseRequested: quickEntry.close()
            }
        }
    }

    LMSheet {
        id: search
        title: "搜索"
        leadingText: "取消"
        scrolls: false
        content: Component {
            CommandPaletteScreen {
                appState: page.appState
                onPicked: route => {
                    page.pickedRoute = route
                    page.picks += 1
                    search.close()
                }
            }
        }
    }
}
)";

// The sheets are reached through the page's aliases, so the names passed to sheet, open and closes
// must be "quickEntry" or "search".
class TasksSheetsScreenTest : public QuickEntryFixtureOn<ScreenTest> {
protected:
    void SetUp() override
    {
        QuickEntryFixtureOn<ScreenTest>::SetUp();
        signIn();
        // appState is a required property of the page, so it has to be handed over as the page is
        // created, after signIn.
        root = loadSnippet(sheetsScreen, {{u"appState"_qs, QVariant::fromValue(state)}});
        ASSERT_TRUE(root);
    }

    QObject *sheet(const char *name) { return root->property(name).value<QObject *>(); }
    void open(const char *name)
    {
        // Waits for "opened" and not just "visible", which already holds while the sheet is
        // moving. Input sent before that could miss its target.
        QMetaObject::invokeMethod(sheet(name), "open");
        ASSERT_TRUE(waitUntil([&] { return sheet(name)->property("opened").toBool(); }));
        screen().settle();
    }
    bool closes(const char *name)
    {
        // A sheet stays visible while it slides out, so this turns true only once it is gone. It
        // returns the result and leaves the check to the caller.
        return waitUntil([&] { return !sheet(name)->property("visible").toBool(); });
    }

    void typeLine(const QString &line) { typeInto(u"quickEntryLine.input"_qs, line); }

    // The colour of each character of the coloured copy that has one, as "character:colour".
    QStringList colouredCharacters()
    {
        // The colours are read from the layout's format ranges, not from the text's own character
        // formats. Only the first block is read, as the entry is a single line. A range over "#家"
        // becomes "#家:" followed by the colour's hex name; text without a range, such as the
        // title, does not appear.
        QTextDocument *document =
            item(u"quickEntryColouredLine"_qs)->property("textDocument").value<QQuickTextDocument *>()->textDocument();
        const QTextBlock block = document->firstBlock();
        QStringList coloured;
        for (const QTextLayout::FormatRange &range : block.layout()->formats())
            coloured.append(block.text().mid(range.start, range.length) + u':' +
                            range.format.foreground().color().name());
        return coloured;
    }

    std::optional<TasksRoute> pickedRoute()
    {
        // Before a pick the property holds no route, and the type check then gives nullopt. The
        // cast below is valid only because the type has been compared first.
        const QVariant route = root->property("pickedRoute");
        if (route.metaType() != QMetaType::fromType<TasksRoute>())
            return std::nullopt;
        return *static_cast<const TasksRoute *>(route.constData());
    }

    // Null until SetUp has loaded the page.
    QQuickItem *root = nullptr;
};

QJsonObject lastServerTask(const devserver::DevServerThread &server)
{
    // New tasks are appended, so the last one is the task just added, provided the caller has
    // waited for it to arrive.
    return serverTasks(server).last().toObject();
}

} // namespace

// Follows one line through all its stages: colours, preview, stored task. The date, the tag and
// the quadrant are each coloured and taken out of the title, which leaves "交房租".
TEST_F(TasksSheetsScreenTest, ALineIsColouredPreviewedAndAddedOnReturn)
{
    open("quickEntry");
    // With an empty line there is nothing to colour, to preview or to add.
    EXPECT_FALSE(item(u"quickEntryColouredLine"_qs)->isVisible());
    EXPECT_THAT(shownTexts(u"quickEntryPreviewMessage"_qs), ElementsAre(u"实时解析预览将在这里显示"_qs));
    EXPECT_FALSE(item(u"quickEntryAdd"_qs)->isEnabled());

    typeLine(u"明天下午3点 交房租 #家 !Q2"_qs);
    const LMTheme &theme = Theme::shared().palette();
    EXPECT_THAT(colouredCharacters(), ElementsAre(u"明天下午3点:"_qs + theme.text.name(),
                                                  u"#家:"_qs + theme.income.name(), u"!Q2:"_qs + theme.accent.name()));
    EXPECT_THAT(shownTexts(u"quickEntryPreviewValue"_qs),
                ElementsAre(u"交房租"_qs, u"12/18 15:00"_qs, u"Q2 · 计划做"_qs, u"#家"_qs));
    EXPECT_TRUE(item(u"quickEntryAdd"_qs)->isEnabled());

    // Counted before the key press, so that the wait below can tell the new task from those
    // already there.
    const qsizetype before = serverTasks(app.server).size();
    screen().pressKey(Qt::Key_Return);
    EXPECT_TRUE(closes("quickEntry"));
    ASSERT_TRUE(createdAndNumbered(before + 1));
    const QJsonObject task = lastServerTask(app.server);
    EXPECT_EQ(task.value(u"title"_qs).toString(), u"交房租"_qs);
    // 15:00 in the preview is stored as 07:00 UTC, so the test's local time is eight hours ahead.
    // "明天" gives 18 December, so its clock stands on the 17th.
    EXPECT_EQ(task.value(u"when"_qs).toString(), u"2026-12-18T07:00:00.000Z"_qs);
    EXPECT_EQ(task.value(u"tags"_qs).toArray(), QJsonArray{u"家"_qs});
    // "!Q2" is stored as two fields: important but not urgent.
    EXPECT_EQ(task.value(u"importance"_qs).toString(), u"high"_qs);
    EXPECT_EQ(task.value(u"urgency"_qs).toString(), u"low"_qs);
    EXPECT_EQ(task.value(u"projectId"_qs).toString(), u"p2"_qs); // the preset project
}

// A quadrant alone is understood and previewed, but it leaves no title, so neither the button nor
// Return may add anything.
TEST_F(TasksSheetsScreenTest, WithoutATitleReturnDoesNothing)
{
    open("quickEntry");
    typeLine(u"!Q1"_qs);
    EXPECT_THAT(shownTexts(u"quickEntryPreviewValue"_qs), ElementsAre(u"Q1 · 立刻做"_qs));
    EXPECT_FALSE(item(u"quickEntryAdd"_qs)->isEnabled());
    const qsizetype before = state->data().tasks.size();
    screen().pressKey(Qt::Key_Return);
    // Gives a wrongly started creation the chance to show up before the count is compared.
    processEvents();
    EXPECT_TRUE(sheet("quickEntry")->property("visible").toBool());
    EXPECT_EQ(state->data().tasks.size(), before);
}

// The sheet is opened with p2 as its default project. Choosing the inbox must count as a choice of
// no project and not fall back to that default.
TEST_F(TasksSheetsScreenTest, ThePickedInboxWinsOverThePreset)
{
    open("quickEntry");
    typeLine(u"买灯泡"_qs);
    screen().click(item(u"quickEntryProject.picker"_qs));
    const QList<QQuickItem *> options = screen().findShown(u"pickerOption"_qs);
    // Guards the access to index 1 below.
    ASSERT_GE(options.size(), 2);
    screen().click(options.at(1)); // 收件箱
    EXPECT_EQ(item(u"pickerSelection"_qs)->property("text").toString(), u"收件箱"_qs);
    const qsizetype before = serverTasks(app.server).size();
    screen().click(item(u"quickEntryAdd"_qs));
    EXPECT_TRUE(closes("quickEntry"));
    ASSERT_TRUE(createdAndNumbered(before + 1));
    const QJsonValue projectId = lastServerTask(app.server).value(u"projectId"_qs);
    // A task without project may come back with the key missing or with null; both mean the inbox.
    EXPECT_TRUE(projectId.isUndefined() || projectId.isNull());
}

TEST_F(TasksSheetsScreenTest, AddedOfflineTheTaskIsUnsyncedUntilASyncBringsItToTheServer)
{
    // The server is stopped after signing in, so the state already holds its data and only the new
    // task has to wait.
    app.server.stop();
    open("quickEntry");
    typeLine(u"今晚 跑步 #健康"_qs);
    screen().pressKey(Qt::Key_Return);
    EXPECT_TRUE(closes("quickEntry"));
    // The fixture's document has five tasks, so the sixth is the new one.
    ASSERT_TRUE(waitUntil([&] { return state->data().tasks.size() == 6; }));
    const TodoTask added = state->data().tasks.last();
    EXPECT_EQ(added.title, u"跑步"_qs);
    // The id is given by the server, so an empty one marks a task that has not been synced yet.
    EXPECT_TRUE(added.id.isEmpty());
    EXPECT_TRUE(added.evening);

    // The palette finds it and says it is not synced.
    open("search");
    screen().click(item(u"paletteQuery"_qs));
    screen().typeText(u"跑步"_qs);
    EXPECT_THAT(shownTexts(u"paletteEntryTitle"_qs), ElementsAre(u"跑步"_qs));
    EXPECT_EQ(screen().findShown(u"paletteEntryUnsynced"_qs).size(), 1);

    // The palette stays open with its query during the sync, so the checks at the end show that an
    // entry already on screen loses its mark.
    ASSERT_TRUE(app.server.restart());
    QCoro::waitFor(state->refresh());
    processEvents();
    const QJsonObject onServer = lastServerTask(app.server);
    EXPECT_EQ(onServer.value(u"title"_qs).toString(), u"跑步"_qs);
    EXPECT_EQ(onServer.value(u"tags"_qs).toArray(), QJsonArray{u"健康"_qs});
    EXPECT_FALSE(state->data().tasks.last().id.isEmpty());
    screen().settle();
    EXPECT_TRUE(screen().findShown(u"paletteEntryUnsynced"_qs).isEmpty());
}

// Without a query the palette lists eight entries, all under the views section. Typing a name
// replaces them with the matching project, with its area as subtitle.
TEST_F(TasksSheetsScreenTest, ThePaletteFindsAProjectByNameAndReportsItsRoute)
{
    open("search");
    EXPECT_EQ(shownTexts(u"paletteSection"_qs), QStringList{u"视图"_qs});
    EXPECT_EQ(screen().findShown(u"paletteEntry"_qs).size(), 8);
    EXPECT_FALSE(item(u"paletteClear"_qs)->isVisible());

    screen().click(item(u"paletteQuery"_qs));
    screen().typeText(u"装修"_qs);
    EXPECT_EQ(shownTexts(u"paletteSection"_qs), QStringList{u"项目"_qs});
    EXPECT_THAT(shownTexts(u"paletteEntrySubtitle"_qs), ElementsAre(u"家里"_qs));
    const QList<QQuickItem *> entries = screen().findShown(u"paletteEntry"_qs);
    ASSERT_EQ(entries.size(), 1);
    screen().click(entries.first());
    // The count shows that one click reports one pick, which the route alone could not tell.
    EXPECT_EQ(root->property("picks").toInt(), 1);
    // pickedRoute gives nullopt when nothing was picked, and that is never equal to a route.
    EXPECT_EQ(pickedRoute(), TasksRoute::project(u"p2"_qs));
    EXPECT_TRUE(closes("search"));
}

TEST_F(TasksSheetsScreenTest, ThePaletteSaysWhenNothingMatchesAndClears)
{
    open("search");
    screen().click(item(u"paletteQuery"_qs));
    // The text typed is *(\d, which is not a valid regular expression. It has to be handled as a
    // plain query that matches nothing.
    screen().typeText(u"*(\\d"_qs);
    EXPECT_TRUE(item(u"paletteNoMatch"_qs)->isVisible());
    EXPECT_TRUE(screen().findShown(u"paletteEntry"_qs).isEmpty());
    screen().click(item(u"paletteClear"_qs));
    EXPECT_EQ(item(u"paletteQuery"_qs)->property("text").toString(), QString());
    EXPECT_FALSE(item(u"paletteNoMatch"_qs)->isVisible());
    // Clearing brings back the same eight entries as on opening.
    EXPECT_EQ(screen().findShown(u"paletteEntry"_qs).size(), 8);
    EXPECT_EQ(root->property("picks").toInt(), 0);
}
