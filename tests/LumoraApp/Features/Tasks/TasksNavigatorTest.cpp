/*
 * Tests the navigator alone, with no screens: which routes are on its path after open, push, pick
 * and pop, which signals it emits and in what order, and which destination a route leads to. An
 * empty path stands for the sidebar. A Recorder attached to a navigator writes its signals down as
 * text, so tests create it after the setup steps whose signals they don't want to see. Routes
 * mostly go in wrapped in a QVariant, which is also how values that are no route can be tried.
 */
#include "Features/Tasks/TasksNavigator.h"

#include <gmock/gmock.h>

using namespace lumora;

namespace {

using ::testing::ElementsAre;

// An empty id is allowed and gives a task the server has not numbered yet. Calls with the same id
// give equal tasks, so routes built from separate calls can be compared.
TodoTask numberedTask(const QString &id)
{
    TodoTask task;
    task.id = id;
    task.title = u"写周报"_qs;
    return task;
}

QVariant variant(const TasksRoute &route)
{
    return QVariant::fromValue(route);
}

// What the navigator tells the stack and the sheets, in order.
struct Recorder {
    // The lambdas hold this and the connections name no context object, so they last as long as
    // the navigator. The recorder must stay at its address and outlive every signal; the tests
    // declare it after the navigator and emit nothing once it is gone.
    explicit Recorder(TasksNavigator &navigator)
    {
        QObject::connect(&navigator, &TasksNavigator::pushed, [this] { events.append(u"pushed"_qs); });
        QObject::connect(&navigator, &TasksNavigator::popped, [this] { events.append(u"popped"_qs); });
        QObject::connect(&navigator, &TasksNavigator::replaced, [this] { events.append(u"replaced"_qs); });
        QObject::connect(&navigator, &TasksNavigator::showingCommandPaletteChanged, [this, &navigator] {
            events.append(navigator.showingCommandPalette() ? u"palette shown"_qs : u"palette closed"_qs);
        });
        QObject::connect(&navigator, &TasksNavigator::showingQuickEntryChanged, [this, &navigator] {
            // Project and text are read while the signal is being delivered, so the entry shows
            // what a listener would see at that moment. Opening for project p1 with no text is
            // logged as: quick entry shown for p1 with "".
            events.append(navigator.showingQuickEntry()
                              ? u"quick entry shown for "_qs + navigator.quickEntryProjectId().value_or(u"none"_qs) +
                                    u" with \""_qs + navigator.quickEntryPrefill() + u'"'
                              : u"quick entry closed"_qs);
        });
    }

    QStringList events;
};

TEST(TasksNavigatorTest, StartsAtTheSidebarWithBothSheetsClosed)
{
    TasksNavigator navigator;
    EXPECT_EQ(navigator.depth(), 0);
    EXPECT_FALSE(navigator.showingQuickEntry());
    EXPECT_FALSE(navigator.showingCommandPalette());
    EXPECT_EQ(navigator.quickEntryProjectId(), std::nullopt);
    EXPECT_EQ(navigator.quickEntryPrefill(), u"");
}

TEST(TasksNavigatorTest, APalettePickOverTwoScreensLeavesOneRouteAndBackReturnsToTheSidebar)
{
    TasksNavigator navigator;
    // Both screens are opened before the recorder exists, so the event lists below start at the
    // search.
    navigator.open(variant(TasksRoute::view(TasksViewKind::today)));
    navigator.open(variant(TasksRoute::task(numberedTask(u"t1"_qs))));
    Recorder recorder(navigator);

    navigator.search();
    navigator.pick(variant(TasksRoute::area(u"a1"_qs)));
    EXPECT_THAT(navigator.path(), ElementsAre(TasksRoute::area(u"a1"_qs)));
    // The palette closes first, and the stack is replaced in one step rather than popped and pushed.
    EXPECT_THAT(recorder.events, ElementsAre(u"palette shown", u"palette closed", u"replaced"));

    navigator.pop();
    EXPECT_TRUE(navigator.path().isEmpty());
    // On an empty path pop() does nothing and emits nothing, which is why the list below holds a
    // single popped.
    navigator.pop(); // at the sidebar already
    EXPECT_THAT(recorder.events, ElementsAre(u"palette shown", u"palette closed", u"replaced", u"popped"));
}

TEST(TasksNavigatorTest, APickOfThePlaceAlreadyShownStillLeavesOnlyThatPlace)
{
    TasksNavigator navigator;
    // push() does not look for duplicates, so the path holds p1 twice here. The pick has to clear
    // both and put back one, even though the place on top is already the one picked.
    navigator.push(TasksRoute::project(u"p1"_qs));
    navigator.push(TasksRoute::project(u"p1"_qs));
    navigator.pick(variant(TasksRoute::project(u"p1"_qs)));
    EXPECT_THAT(navigator.path(), ElementsAre(TasksRoute::project(u"p1"_qs)));
}

TEST(TasksNavigatorTest, OpeningATaskFromAListAppendsItAndBackReturnsToThatList)
{
    TasksNavigator navigator;
    navigator.open(variant(TasksRoute::project(u"p1"_qs)));
    navigator.open(variant(TasksRoute::task(numberedTask(u"t1"_qs))));
    EXPECT_THAT(navigator.path(), ElementsAre(TasksRoute::project(u"p1"_qs), TasksRoute::task(numberedTask(u"t1"_qs))));

    // Without looking at the stack: the same task opened again is on it twice.
    navigator.open(variant(TasksRoute::task(numberedTask(u"t1"_qs))));
    // The path is now p1, t1, t1. Each pop removes one entry, so it takes two to get back to the
    // project's list.
    EXPECT_EQ(navigator.depth(), 3);

    navigator.pop();
    navigator.pop();
    EXPECT_THAT(navigator.path(), ElementsAre(TasksRoute::project(u"p1"_qs)));
}

TEST(TasksNavigatorTest, ATaskWithoutAnIdIsOpenedWithItsRecord)
{
    TasksNavigator navigator;
    TodoTask unnumbered = numberedTask(QString());
    unnumbered.title = u"交房租"_qs;
    navigator.open(variant(TasksRoute::task(unnumbered)));
    ASSERT_EQ(navigator.depth(), 1);
    // Without an id the task cannot be looked up again later, so the route has to carry the record
    // itself; its title proves the record came along unchanged.
    ASSERT_TRUE(navigator.path().last().unnumberedTask());
    EXPECT_EQ(navigator.path().last().unnumberedTask()->title, u"交房租");
}

TEST(TasksNavigatorTest, WhatIsNotARouteIsIgnored)
{
    TasksNavigator navigator;
    Recorder recorder(navigator);
    // A string is not converted to a route even when it reads like one, and an empty variant is
    // refused as well. Neither changes the path or emits a signal.
    navigator.open(QVariant(u"project"_qs));
    navigator.pick(QVariant());
    EXPECT_EQ(navigator.depth(), 0);
    EXPECT_TRUE(recorder.events.isEmpty());
    // A value that is no route still gets an answer: the default destination.
    EXPECT_EQ(navigator.destinationFor(QVariant(42)), TasksDestination());
}

// The quick-entry button of the sidebar (no route) and of each screen on the stack.
struct QuickEntryCase {
    const char *from;
    std::optional<TasksRoute> route;
    std::optional<QString> preselected;
};

class TasksNavigatorQuickEntryTest : public ::testing::TestWithParam<QuickEntryCase> {};

TEST_P(TasksNavigatorQuickEntryTest, PreselectsAProjectOnlyFromThatProjectsList)
{
    TasksNavigator navigator;
    // Leaves a project and a text behind from an earlier opening. Without them a navigator that
    // failed to reset the two values would pass, since they start out empty.
    navigator.openQuickEntry(u"p9"_qs, u"上次的文字"_qs);
    navigator.setShowingQuickEntry(false);
    Recorder recorder(navigator);

    const QuickEntryCase &row = GetParam();
    // An empty variant is what the sidebar passes, having no route of its own.
    navigator.quickEntry(row.route ? variant(*row.route) : QVariant());
    // The project and the text are in place when the sheet is asked for.
    EXPECT_THAT(recorder.events,
                ElementsAre(u"quick entry shown for "_qs + row.preselected.value_or(u"none"_qs) + u" with \"\""_qs));
    EXPECT_EQ(navigator.quickEntryProjectId(), row.preselected);
    EXPECT_EQ(navigator.quickEntryPrefill(), u"");
}

// The project that is gone is still preselected: the navigator takes the id from the route and has
// no document here to check it against.
INSTANTIATE_TEST_SUITE_P(
    Screens, TasksNavigatorQuickEntryTest,
    ::testing::Values(QuickEntryCase{"sidebar", std::nullopt, std::nullopt},
                      QuickEntryCase{"smart list", TasksRoute::view(TasksViewKind::today), std::nullopt},
                      QuickEntryCase{"quadrant list", TasksRoute::view(TasksViewKind::quadrant), std::nullopt},
                      QuickEntryCase{"project list", TasksRoute::project(u"p1"_qs), u"p1"_qs},
                      QuickEntryCase{"list of a project that is gone", TasksRoute::project(u"gone"_qs), u"gone"_qs},
                      QuickEntryCase{"area list", TasksRoute::area(u"a1"_qs), std::nullopt},
                      QuickEntryCase{"editor", TasksRoute::task(numberedTask(u"t1"_qs)), std::nullopt}),
    [](const ::testing::TestParamInfo<QuickEntryCase> &info) {
        // GoogleTest accepts only letters, digits and underscores in these names, so "smart list"
        // becomes smart_list. The cast is needed because isalnum is undefined for negative char
        // values.
        std::string name;
        for (const char *c = info.param.from; *c; ++c)
            name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
        return name;
    });

TEST(TasksNavigatorTest, QuickEntryKeepsItsValuesWhenTheSheetClosesUntilTheNextOpening)
{
    TasksNavigator navigator;
    navigator.openQuickEntry(u"p1"_qs, u"买菜"_qs);
    EXPECT_TRUE(navigator.showingQuickEntry());
    // Closing changes only the shown flag. Both values stay readable until the next opening
    // overwrites them, here with no project and an empty text.
    navigator.setShowingQuickEntry(false);
    EXPECT_EQ(navigator.quickEntryProjectId(), u"p1");
    EXPECT_EQ(navigator.quickEntryPrefill(), u"买菜");

    navigator.openQuickEntry(std::nullopt, QString());
    EXPECT_EQ(navigator.quickEntryProjectId(), std::nullopt);
    EXPECT_EQ(navigator.quickEntryPrefill(), u"");
}

TEST(TasksNavigatorTest, EveryRouteOpensItsScreenWhateverTheDocumentHolds)
{
    TodoTask unnumbered;
    unnumbered.title = u"交房租"_qs;
    // The ids named gone and the empty area id match no record. They must still give a list with
    // the same id, because the lookup is left to the screen.
    const QList<std::pair<TasksRoute, TaskListMode>> lists = {
        {TasksRoute::view(TasksViewKind::logbook), TaskListMode::kind(TasksViewKind::logbook)},
        {TasksRoute::view(TasksViewKind::quadrant), TaskListMode::kind(TasksViewKind::quadrant)},
        {TasksRoute::project(u"gone"_qs), TaskListMode::project(u"gone"_qs)},
        {TasksRoute::area(u"gone"_qs), TaskListMode::area(u"gone"_qs)},
        {TasksRoute::area(QString()), TaskListMode::area(QString())},
    };
    for (const auto &[route, mode] : lists) {
        // Called on the class, not on a navigator, so the result rests on the route alone and not
        // on any path.
        const TasksDestination destination = TasksNavigator::destinationFor(route);
        EXPECT_EQ(destination.screen(), TasksDestination::Screen::list);
        EXPECT_EQ(destination.listMode(), mode);
        EXPECT_TRUE(destination.opensTasks());
    }
    // Covers a task whose id matches no record and a task with no id at all. Both lead to the
    // editor, which unlike the lists opens no further tasks and preselects no project.
    for (const TasksRoute &route : {TasksRoute::task(numberedTask(u"gone"_qs)), TasksRoute::task(unnumbered)}) {
        const TasksDestination destination = TasksNavigator::destinationFor(route);
        EXPECT_EQ(destination.screen(), TasksDestination::Screen::editor);
        EXPECT_FALSE(destination.opensTasks());
        EXPECT_EQ(destination.quickEntryProjectId(), std::nullopt);
    }
}

} // namespace
