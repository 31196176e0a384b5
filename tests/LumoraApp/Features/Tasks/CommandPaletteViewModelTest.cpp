/*
 * Checks what the command palette lists for a query and what it reports when a row is picked. The
 * fixture launches the app with a fixed document on a Thursday morning in Shanghai and connects
 * the model to that state. Tests set a query, compare the entries as plain values, and call
 * select(), whose route arrives through the picked signal in picks. With an empty query the
 * palette shows the smart lists; otherwise it shows tasks, then projects, then areas. Some tests
 * replace the document first to get titles or numbers the shared one lacks.
 */
#include "Features/Tasks/CommandPaletteViewModel.h"
#include "QuickEntryTestSupport.h"

#include <gmock/gmock.h>

using namespace lumora;
using namespace lumora::test;

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// An entry as section, symbol, title and subtitle.
struct Shown {
    QString section;
    QString symbol;
    QString title;
    QString subtitle;
    bool operator==(const Shown &) const = default;
};

// GoogleTest finds this by the argument's type and uses it in failure messages, which then show
// the texts and not raw bytes.
void PrintTo(const Shown &shown, std::ostream *out)
{
    *out << "{" << shown.section.toStdString() << ", " << shown.symbol.toStdString() << ", "
         << shown.title.toStdString() << ", " << shown.subtitle.toStdString() << "}";
}

class CommandPaletteViewModelTest : public QuickEntryFixture {
protected:
    void SetUp() override
    {
        // The base has to come first, as it launches the app and sets the state pointer handed to
        // the model.
        QuickEntryFixture::SetUp();
        model.setAppState(state);
        QObject::connect(&model, &CommandPaletteViewModel::picked, &model,
                         [this](const TasksRoute &route) { picks.append(route); });
    }

    QList<Shown> shown() const
    {
        QList<Shown> entries;
        for (const CommandPaletteViewModel::Entry &entry : model.entryList())
            entries.append({entry.section, entry.symbol, entry.title, entry.subtitle});
        return entries;
    }

    // A shorter form for tests where symbol and subtitle don't matter; the section stays in front,
    // since a project and an area may share a name.
    QStringList titles() const
    {
        QStringList found;
        for (const CommandPaletteViewModel::Entry &entry : model.entryList())
            found.append(entry.section + u':' + entry.title);
        return found;
    }

    CommandPaletteViewModel model;
    QList<TasksRoute> picks;
};

TodoTask task(const QString &id, const QString &title)
{
    TodoTask made;
    made.id = id;
    made.title = title;
    return made;
}

} // namespace

// The counts follow from the document: four tasks are open, two of these have no project, and the
// only finished one is in the log.
TEST_F(CommandPaletteViewModelTest, OpensOnTheSmartListsWithTheirCounts)
{
    EXPECT_THAT(shown(), ElementsAre(Shown{u"视图"_qs, u"square.grid.2x2"_qs, u"四象限"_qs, u"4 个任务"_qs},
                                     Shown{u"视图"_qs, u"tray"_qs, u"收件箱"_qs, u"2 个任务"_qs},
                                     Shown{u"视图"_qs, u"sun.max"_qs, u"今天"_qs, u"0 个任务"_qs},
                                     Shown{u"视图"_qs, u"moon.stars"_qs, u"今晚"_qs, u"0 个任务"_qs},
                                     Shown{u"视图"_qs, u"calendar"_qs, u"即将"_qs, u"0 个任务"_qs},
                                     Shown{u"视图"_qs, u"clock"_qs, u"随时"_qs, u"3 个任务"_qs},
                                     Shown{u"视图"_qs, u"sparkles"_qs, u"日后"_qs, u"0 个任务"_qs},
                                     Shown{u"视图"_qs, u"book.closed"_qs, u"日志"_qs, u"1 个任务"_qs}));
    EXPECT_FALSE(model.showsNoMatch());
    EXPECT_EQ(model.entries()->rowCount(), 8);
    // Rows are picked by their position in the list above, where 1 is the inbox.
    model.select(1);
    EXPECT_THAT(picks, ElementsAre(TasksRoute::view(TasksViewKind::inbox)));
}

TEST_F(CommandPaletteViewModelTest, TheCountsFollowTheClock)
{
    // From 10:30 on Thursday 14 hours lead to 00:30 on Friday, and t1 is set for 09:00 that day.
    // The entry at 2 is the list for today, which has to change with no new query.
    state->clock().setNow(thursdayMorning().addSecs(14 * 3600)); // past midnight: t1 is due today
    EXPECT_EQ(model.entryList().at(2).subtitle, u"1 个任务"_qs);
}

TEST_F(CommandPaletteViewModelTest, FindsTasksProjectsAndAreasBySubstring)
{
    model.setQuery(u"周报"_qs);
    // The task of an archived project matches, with that project's name; the archived project does not.
    EXPECT_THAT(shown(), ElementsAre(Shown{u"任务"_qs, u"circle"_qs, u"写周报"_qs, u"周报 · 明天"_qs},
                                     Shown{u"任务"_qs, u"circle"_qs, u"整理旧周报"_qs, u"旧周报"_qs},
                                     Shown{u"项目"_qs, u"folder"_qs, u"周报"_qs, u"工作"_qs}));
    EXPECT_FALSE(model.showsNoMatch());
    model.select(2);
    model.select(0);
    // There are three entries, so 3 is just past the end and -1 before the start; neither may emit
    // a route, which leaves two picks.
    model.select(3);
    model.select(-1);
    EXPECT_THAT(picks, ElementsAre(TasksRoute::project(u"p1"_qs), TasksRoute::task(state->data().tasks.at(0))));
}

TEST_F(CommandPaletteViewModelTest, BlanksAloneFindNothingAndHideTheLists)
{
    // Two blanks and an ideographic space. Nothing is left after trimming, but this isn't treated
    // as an empty query: the smart lists stay away until the text itself is empty.
    model.setQuery(u"  \u3000"_qs);
    EXPECT_THAT(shown(), IsEmpty());
    EXPECT_TRUE(model.showsNoMatch());
    model.setQuery(u"没有这个"_qs);
    EXPECT_TRUE(model.showsNoMatch());
    model.setQuery(QString());
    EXPECT_FALSE(model.showsNoMatch());
    EXPECT_EQ(model.entryList().size(), 8);
}

TEST_F(CommandPaletteViewModelTest, CaseDoesNotMatterAndBlanksAroundAreDropped)
{
    // Only the outer blanks are dropped; the one inside has to match the blank in "Work Stuff".
    // That area's single project is archived, so it counts 0.
    model.setQuery(u" WORK s "_qs);
    EXPECT_THAT(shown(), ElementsAre(Shown{u"Area"_qs, u"square.stack.3d.up"_qs, u"Work Stuff"_qs, u"0 个项目"_qs}));
    // This project names area a9, which the document doesn't hold. It reads the same as the next
    // one, which names no area at all.
    model.setQuery(u"kitchen"_qs);
    EXPECT_THAT(shown(), ElementsAre(Shown{u"项目"_qs, u"folder"_qs, u"Kitchen"_qs, u"无 Area"_qs}));
    model.setQuery(u"杂"_qs);
    EXPECT_THAT(shown(), ElementsAre(Shown{u"项目"_qs, u"folder"_qs, u"杂项"_qs, u"无 Area"_qs}));
}

TEST_F(CommandPaletteViewModelTest, AFinishedTaskMatchesWithItsCheckMark)
{
    model.setQuery(u"电费"_qs);
    // The subtitle is empty because this task has neither a project nor a time.
    EXPECT_THAT(shown(), ElementsAre(Shown{u"任务"_qs, u"checkmark.circle.fill"_qs, u"交电费"_qs, u""_qs}));
}

TEST_F(CommandPaletteViewModelTest, TakesTheFirstEightTasksAndFiveProjectsAndAreas)
{
    LumoraData data;
    // Ten tasks, six projects and six areas all match "plan", more than each section takes, so the
    // limits of 8, 5 and 5 come into play.
    for (int i = 0; i < 10; ++i)
        data.tasks.append(task(u"t"_qs + QString::number(i), u"Plan "_qs + QString::number(i)));
    for (int i = 0; i < 6; ++i) {
        Area area;
        area.id = u"a"_qs + QString::number(i);
        area.name = u"plan area "_qs + QString::number(i);
        data.areas.append(area);
        Project project;
        project.id = u"p"_qs + QString::number(i);
        project.name = u"PLAN "_qs + QString::number(i);
        project.areaId = area.id;
        data.projects.append(project);
    }
    state->setData(data);
    model.setQuery(u"plan"_qs);
    EXPECT_THAT(titles(), ElementsAre(u"任务:Plan 0"_qs, u"任务:Plan 1"_qs, u"任务:Plan 2"_qs, u"任务:Plan 3"_qs,
                                      u"任务:Plan 4"_qs, u"任务:Plan 5"_qs, u"任务:Plan 6"_qs, u"任务:Plan 7"_qs,
                                      u"项目:PLAN 0"_qs, u"项目:PLAN 1"_qs, u"项目:PLAN 2"_qs, u"项目:PLAN 3"_qs,
                                      u"项目:PLAN 4"_qs, u"Area:plan area 0"_qs, u"Area:plan area 1"_qs,
                                      u"Area:plan area 2"_qs, u"Area:plan area 3"_qs, u"Area:plan area 4"_qs));
    // Eight tasks come first, so 8 is the first project and, five further on, 13 the first area.
    EXPECT_EQ(model.entryList().at(8).subtitle, u"plan area 0"_qs);
    EXPECT_EQ(model.entryList().at(13).subtitle, u"1 个项目"_qs);
}

TEST_F(CommandPaletteViewModelTest, TheQueryIsTextNotAPattern)
{
    LumoraData data = state->data();
    data.tasks.append(task(u"t6"_qs, u"C++ (草稿) \\d"_qs));
    state->setData(data);
    // The title has a blank between "+" and "(", so this text isn't in it.
    model.setQuery(u"*("_qs);
    EXPECT_TRUE(model.showsNoMatch());
    model.setQuery(u"+ ("_qs);
    EXPECT_THAT(titles(), ElementsAre(u"任务:C++ (草稿) \\d"_qs));
    // The text \D finds \d because case is ignored. Read as a pattern it would mean any character
    // but a digit and match other titles too.
    model.setQuery(u"\\D"_qs);
    EXPECT_THAT(titles(), ElementsAre(u"任务:C++ (草稿) \\d"_qs));
    // As a pattern a dot would match any title with text in it; as text it occurs in none.
    model.setQuery(u"."_qs);
    EXPECT_TRUE(model.showsNoMatch());
}

TEST_F(CommandPaletteViewModelTest, AQueryMatchesWithinOneTitleNeverAcrossTwo)
{
    LumoraData data;
    // The order matters: "写周", an empty title and "报告" would contain "周报" if the titles were
    // searched as one joined text, and "报告" before "月报" would contain "告月".
    for (const QString &title : {u"写周"_qs, QString(), u"报告"_qs, u"月报"_qs, u"周报"_qs})
        data.tasks.append(task(u"t"_qs + QString::number(data.tasks.size()), title));
    state->setData(data);
    model.setQuery(u"周报"_qs);
    EXPECT_THAT(titles(), ElementsAre(u"任务:周报"_qs));
    model.setQuery(u"告月"_qs);
    EXPECT_TRUE(model.showsNoMatch());
    model.setQuery(u"周报告"_qs);
    EXPECT_TRUE(model.showsNoMatch());
    model.setQuery(u"报"_qs);
    EXPECT_THAT(titles(), ElementsAre(u"任务:报告"_qs, u"任务:月报"_qs, u"任务:周报"_qs));
}

TEST_F(CommandPaletteViewModelTest, AnUnsyncedTaskSaysSoAndIsPickedByRecord)
{
    LumoraData data = state->data();
    // Both tasks lack an id, so a pick can't tell them apart by it; the route has to carry the
    // record itself.
    TodoTask first = task(QString(), u"新任务一"_qs);
    TodoTask second = task(QString(), u"新任务二"_qs);
    second.projectId = u"p2"_qs;
    data.tasks.append(first);
    data.tasks.append(second);
    state->setData(data);
    model.setQuery(u"新任务"_qs);
    ASSERT_EQ(model.entryList().size(), 2);
    EXPECT_TRUE(model.entryList().at(0).unsynced);
    EXPECT_EQ(model.entryList().at(1).subtitle, u"装修"_qs);
    // Reads the second row through the list model by role number, so this line depends on how the
    // roles are numbered.
    EXPECT_EQ(model.entries()->data(model.entries()->index(1), Qt::UserRole + 5).toBool(), true);
    model.select(1);
    ASSERT_EQ(picks.size(), 1);
    EXPECT_EQ(picks.at(0), TasksRoute::task(second));
    // Guards against a route that treats two tasks as equal because both ids are empty.
    EXPECT_NE(picks.at(0), TasksRoute::task(first));
}

TEST_F(CommandPaletteViewModelTest, ANewDocumentIsSearchedAtOnce)
{
    model.setQuery(u"体检"_qs);
    EXPECT_TRUE(model.showsNoMatch());
    LumoraData data = state->data();
    data.tasks.append(task(u"t9"_qs, u"年度体检"_qs));
    // The query stays as it was; replacing the document alone has to bring the new match.
    state->setData(data);
    EXPECT_THAT(titles(), ElementsAre(u"任务:年度体检"_qs));
}
