/*
 * Drives the sidebar model through its public calls and reads its two row models back as columns
 * of strings. Tests start from one decoded document at a fixed time; those that need other data
 * change a copy and publish it with setData(), and the model has to follow without being told.
 * Rows to open, edit or delete are given by their present position, so opening an area shifts the
 * numbers of the rows below it. Signal spies record the routes and sheet changes that come out.
 */
#include "Features/Tasks/TasksSidebarViewModel.h"
#include "DesignSystem/AreaPalette.h"
#include "Features/Tasks/TasksRoute.h"
#include "TasksScopeTestSupport.h"
#include "util/DateUtils.h"

#include <QSignalSpy>

using namespace lumora;
using namespace lumora::test;

namespace {

class TasksSidebarViewModelTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        AppState &state = app.launch();
        // The clock and the data are in place before the model is attached, so its first rows
        // already come from the fixed time and the decoded document.
        state.clock().setNow(now);
        state.setData(*decodeRecord<LumoraData>(scopeDocument, DecoderStyle::Plain));
        model.setAppState(&state);
    }

    AppState &state() { return app.state(); }
    LumoraData data() { return state().data(); }

    static QStringList column(KeyedListModel *rows, const QByteArray &role)
    {
        // Looks the role number up by its name. An unknown name gives 0, which is Qt::DisplayRole,
        // so a misspelt role shows up as wrong values and not as an error.
        const int index = rows->roleNames().key(role);
        QStringList values;
        for (int row = 0; row < rows->rowCount(); ++row)
            values.append(rows->data(rows->index(row), index).toString());
        return values;
    }
    QStringList rowNames() { return column(model.areaRowModel(), "name"); }

    static TodoTask plannedAt(const QString &title, const QDateTime &when)
    {
        TodoTask task;
        task.id = title;
        task.title = title;
        task.when = DateUtils::toISO(when);
        return task;
    }

    const QDateTime now = DateUtils::date(2026, 6, 15, 10, 0);
    TestApp app;
    // Declared after app and so destroyed before it, while the state it was given still exists.
    TasksSidebarViewModel model;
};

TEST_F(TasksSidebarViewModelTest, ShowsTheEightListsWithTheirCounts)
{
    LumoraData changed = data();
    // One task an hour overdue, one two days ahead and one marked for the evening: the last two
    // are what the evening and upcoming rows can be checked by.
    changed.tasks.append(plannedAt(u"逾期"_qs, now.addSecs(-3600)));
    changed.tasks.append(plannedAt(u"后天"_qs, now.addDays(2)));
    changed.tasks.append(TodoTask{.id = u"e"_qs, .evening = true});
    state().setData(changed);
    EXPECT_EQ(column(model.viewRowModel(), "kind"),
              (QStringList{u"quadrant"_qs, u"inbox"_qs, u"today"_qs, u"evening"_qs, u"upcoming"_qs, u"anytime"_qs,
                           u"someday"_qs, u"logbook"_qs}));
    EXPECT_EQ(column(model.viewRowModel(), "title"), (QStringList{u"四象限"_qs, u"收件箱"_qs, u"今天"_qs, u"今晚"_qs,
                                                                  u"即将"_qs, u"随时"_qs, u"日后"_qs, u"日志"_qs}));
    EXPECT_EQ(column(model.viewRowModel(), "symbol").first(), u"square.grid.2x2");
    EXPECT_EQ(column(model.viewRowModel(), "count"),
              (QStringList{u"5"_qs, u"4"_qs, u"1"_qs, u"1"_qs, u"1"_qs, u"3"_qs, u"1"_qs, u"1"_qs}));
}

TEST_F(TasksSidebarViewModelTest, CountsFollowTheClock)
{
    LumoraData changed = data();
    // Planned 24 h 30 min ahead, this counts as upcoming (row 4). An hour later it is 23 h 30 min
    // ahead and drops out, though the data was not published again, so the counts must also be
    // renewed when the clock moves.
    changed.tasks.append(plannedAt(u"明天"_qs, now.addSecs(86400 + 1800)));
    state().setData(changed);
    EXPECT_EQ(column(model.viewRowModel(), "count")[4], u"1");
    state().clock().advance(std::chrono::hours(1));
    EXPECT_EQ(column(model.viewRowModel(), "count")[4], u"0") << "less than a day ahead is not upcoming";
}

TEST_F(TasksSidebarViewModelTest, AnEmptyDocumentCountsNothingAndHasNoAreas)
{
    state().setData(LumoraData::empty());
    // The eight lists keep their rows at a count of 0; the area model has no rows at all.
    EXPECT_EQ(column(model.viewRowModel(), "count"), QStringList(8, u"0"_qs));
    EXPECT_FALSE(model.hasAreas());
    EXPECT_EQ(model.areaRowModel()->rowCount(), 0);
}

TEST_F(TasksSidebarViewModelTest, AreasStartClosedWithTheirColourAndActiveProjectCount)
{
    EXPECT_TRUE(model.hasAreas());
    EXPECT_EQ(rowNames(), (QStringList{u"工作"_qs, u"家里"_qs, u"空的"_qs}));
    EXPECT_EQ(column(model.areaRowModel(), "count"), (QStringList{u"2"_qs, u"1"_qs, u"0"_qs}));
    EXPECT_EQ(column(model.areaRowModel(), "color"), (QStringList{u"#B6D2DE"_qs, u"#B6D2DE"_qs, u"#BFDDC2"_qs}))
        << "no colour and the empty colour take the palette entry at the area's position";
    EXPECT_EQ(column(model.areaRowModel(), "expanded"), (QStringList{u"false"_qs, u"false"_qs, u"false"_qs}));
}

TEST_F(TasksSidebarViewModelTest, ThePaletteRepeatsEveryEightAreas)
{
    LumoraData changed;
    for (int i = 0; i < 10; ++i)
        changed.areas.append({.id = u"a"_qs + QString::number(i), .name = QString::number(i)});
    // With a3 archived, nine rows remain and a4 moves up to row 3, where it takes palette entry 3
    // and not 4. Row 8 is a9, which wraps round to entry 0 (8 modulo 8).
    changed.areas[3].archived = true;
    state().setData(changed);
    const QStringList colors = column(model.areaRowModel(), "color");
    ASSERT_EQ(colors.size(), 9);
    EXPECT_EQ(colors[3], AreaPalette::colors()[3]) << "counted among the active areas only";
    EXPECT_EQ(colors[8], AreaPalette::colors()[0]);
}

TEST_F(TasksSidebarViewModelTest, AnOpenAreaShowsAllTasksAndItsActiveProjectsWithOpenTaskCounts)
{
    model.toggleArea(0);
    EXPECT_EQ(rowNames(),
              (QStringList{u"工作"_qs, u"全部任务"_qs, u"周报"_qs, u"季度计划"_qs, u"家里"_qs, u"空的"_qs}));
    EXPECT_EQ(column(model.areaRowModel(), "rowType"),
              (QStringList{u"area"_qs, u"allTasks"_qs, u"project"_qs, u"project"_qs, u"area"_qs, u"area"_qs}));
    EXPECT_EQ(column(model.areaRowModel(), "badge")[2], u"顺");
    EXPECT_EQ(column(model.areaRowModel(), "badge")[3], u"并") << "no kind";
    EXPECT_EQ(column(model.areaRowModel(), "count")[2], u"2") << "open tasks, someday ones included";
    EXPECT_EQ(column(model.areaRowModel(), "count")[3], u"0");
    // The second toggle of the same row closes the area and takes its three inner rows away.
    model.toggleArea(0);
    EXPECT_EQ(rowNames(), (QStringList{u"工作"_qs, u"家里"_qs, u"空的"_qs}));
}

TEST_F(TasksSidebarViewModelTest, AnAreaStaysOpenAcrossWrites)
{
    model.toggleArea(1);
    LumoraData changed = data();
    // The open area moves from second to first place and changes its name but keeps its id. Had
    // the open state been kept by position or name, it would be lost here or pass to 工作.
    changed.areas.move(1, 0);
    changed.areas[0].name = u"家"_qs;
    changed.tasks.append(TodoTask{.id = u"t9"_qs, .projectId = u"p3"_qs});
    state().setData(changed);
    EXPECT_EQ(rowNames(), (QStringList{u"家"_qs, u"全部任务"_qs, u"装修"_qs, u"工作"_qs, u"空的"_qs}));
    EXPECT_EQ(column(model.areaRowModel(), "count")[2], u"1");
}

TEST_F(TasksSidebarViewModelTest, ProjectsOutsideActiveAreasAreNotShown)
{
    model.toggleArea(0);
    // Opening 工作 put three rows under it, the one for all tasks and two projects, which moved 家里
    // from row 1 to row 4.
    model.toggleArea(4);
    model.toggleArea(6);
    const QStringList names = rowNames();
    EXPECT_FALSE(names.contains(u"搬家"_qs)) << "its area is archived";
    EXPECT_FALSE(names.contains(u"杂事"_qs)) << "it has no area";
    EXPECT_FALSE(names.contains(u"旧项目"_qs)) << "archived";
}

// The route a row asked for (a route has no empty value, so it is read in place).
TasksRoute routeIn(const QVariant &variant)
{
    EXPECT_EQ(variant.metaType(), QMetaType::fromType<TasksRoute>());
    return *static_cast<const TasksRoute *>(variant.constData());
}

TEST_F(TasksSidebarViewModelTest, RowsAskForTheirRoutes)
{
    QSignalSpy routes(&model, &TasksSidebarViewModel::routeRequested);
    // With the first area open, row 0 is the area, row 1 its row for all tasks and row 2 the
    // project p1. openView() counts in the other model, where 2 is today.
    model.toggleArea(0);
    model.openView(2);
    model.openRow(1);
    model.openRow(2);
    model.openRow(0);
    ASSERT_EQ(routes.size(), 3) << "an area's own row only opens and closes";
    EXPECT_EQ(routeIn(routes[0][0]), TasksRoute::view(TasksViewKind::today));
    EXPECT_EQ(routeIn(routes[1][0]), TasksRoute::area(u"a1"_qs));
    EXPECT_EQ(routeIn(routes[2][0]), TasksRoute::project(u"p1"_qs));
}

TEST_F(TasksSidebarViewModelTest, EditAndDeleteActionsPresentTheSheetOrAsk)
{
    model.toggleArea(0);
    model.editRow(0);
    ASSERT_TRUE(model.editSheet());
    EXPECT_EQ(model.editSheet()->modeId(), u"area-a1");
    // A second edit replaces the sheet that is still open; no closeSheet() is needed in between.
    model.editRow(2);
    EXPECT_EQ(model.editSheet()->modeId(), u"project-p1");
    model.closeSheet();
    EXPECT_FALSE(model.editSheet());

    model.deleteRow(0);
    // The question names 3 projects where the area's row counts 2, and below it 3 tasks where the
    // project's row counts 2. The figures shown in the sidebar can't be reused for these messages.
    EXPECT_EQ(model.deletion()->message(), u"「工作」下的 3 个项目会变成「无区域」，项目本身不会被删。");
    model.deleteRow(2);
    EXPECT_EQ(model.deletion()->title(), u"删除项目「周报」？");
    EXPECT_EQ(model.deletion()->message(), u"「周报」下挂的 3 个任务会移回收件箱，任务本身保留。");
    model.deletion()->cancel();
    EXPECT_FALSE(model.deletion()->pending());
}

TEST_F(TasksSidebarViewModelTest, TheManagementButtonsPresentTheirSheets)
{
    QSignalSpy sheets(&model, &TasksSidebarViewModel::sheetChanged);
    model.newArea();
    EXPECT_EQ(model.editSheet()->modeId(), u"new-area");
    model.newProject();
    EXPECT_EQ(model.editSheet()->modeId(), u"new-project-");
    EXPECT_FALSE(model.showingManage());
    model.manage();
    EXPECT_TRUE(model.showingManage());
    EXPECT_FALSE(model.editSheet());
    model.closeSheet();
    EXPECT_FALSE(model.showingManage());
    // Four calls change what is shown: newArea(), newProject(), manage() and closeSheet(). The
    // bound is a lower one, so replacing one sheet by another may signal more than once.
    EXPECT_GE(sheets.size(), 4);
}

} // namespace
