/*
 * Checks how a task document, a list mode and a moment in time become the texts, layout, rows and
 * quadrant cells of a task list, and what opening, deleting and tapping then emit or send. The
 * fixtures are JSON strings; a test either hands the decoded record straight to TaskListContent or
 * the matrix, or puts it into the app state with show() and reads a view model attached to that
 * state. Tests built on TaskListViewModelTest start at the fixed time noon. The last fixture
 * instead logs in to a test server, so that a tap can be followed into the request body.
 */
#include "Features/Tasks/TaskListViewModel.h"
#include "Features/Tasks/TaskListContent.h"
#include "Features/Tasks/TaskListRow.h"
#include "Features/Tasks/TaskRowContent.h"
#include "Features/Tasks/TasksQuadrantMatrixModel.h"
#include "LumoraApp/Features/Tasks/TaskDetailTestSupport.h"
#include "support/TestApp.h"
#include "util/DateUtils.h"
#include "json/JsonReader.h"

#include <QJsonDocument>
#include <QSignalSpy>

#include <gmock/gmock.h>

using namespace lumora;
using namespace lumora::test;
using ::testing::ElementsAre;

namespace {

// Takes the decoded record with value() and no check of its own, so a fixture passed here has to
// decode as a whole LumoraData.
LumoraData documentOf(const QByteArray &json)
{
    return decodeRecord<LumoraData>(json, DecoderStyle::Plain).value();
}

// TasksRoute has no default value, so a QVariant cannot hand out a copy.
const TasksRoute &routeOf(const QVariant &route)
{
    // The type is compared first because the cast below does not check it. This is EXPECT and not
    // ASSERT since a function that returns a value cannot contain a fatal assertion.
    EXPECT_EQ(route.metaType(), QMetaType::fromType<TasksRoute>());
    // The reference points into the QVariant's own storage, so it may be used only while the
    // signal spy still holds that argument.
    return *static_cast<const TasksRoute *>(route.constData());
}

// The fixtures write planned times without an offset, and the tests compare them with this moment:
// on the same day 09:00 is already overdue, while 12:01 and 18:00 are not.
const QDateTime noon(QDate(2026, 3, 14), QTime(12, 0), DateUtils::deviceTimeZone());

// The state without a server: the tests set its document and its clock.
class TaskListViewModelTest : public ::testing::Test {
protected:
    // The clock belongs to what launch() returns, so the app has to be launched before the time
    // can be set. A derived fixture with its own SetUp must call this one first.
    void SetUp() override { app.launch().clock().setNow(noon); }

    AppState &state() { return app.state(); }
    // Replaces the whole document, not parts of it. Called while a view model is attached, it
    // doubles as the change of data that the view model has to follow.
    void show(const QByteArray &json) { state().setData(documentOf(json)); }
    // Each row as "group:<title>" or "task:<title>".
    static QStringList rowsOf(const KeyedListModel &model)
    {
        QStringList rows;
        for (const KeyedListModel::Row &row : model.rows()) {
            const TaskListRow shown = row.values[0].value<TaskListRow>();
            // A header keeps its title in the row itself, a task in the row's content, so the flag
            // decides which of the two is read.
            rows.append((shown.isGroup ? u"group:"_qs + shown.title : u"task:"_qs + shown.content.title()));
        }
        return rows;
    }
    // Goes through data() and the role named "row", as a view would, where rowsOf() reads the
    // stored values directly. Between them both ways into the model are covered.
    static TaskListRow rowAt(const KeyedListModel &model, int row)
    {
        return model.data(model.index(row), model.roleNames().key("row")).value<TaskListRow>();
    }

    // Being a fixture member, the app outlives view models that are local to a test or belong to a
    // derived fixture, so the state they point to is still there when they are destroyed.
    TestApp app;
};

// One mode with the four texts expected for it. The name becomes the suffix of the test's name, so
// it must be unique and made of letters and digits.
struct TextsCase {
    const char *name;
    TaskListMode mode;
    QString title;
    QString subtitle;
    QString emptySymbol;
    QString emptyMessage;
};

// Covers the fallbacks: a2 and p4 have empty names, p2 has no kind, and p3 is archived with a
// capitalised "Sequential" that must not count as "sequential".
const QByteArray scopes = R"({
  "areas": [{"id": "a1", "name": "工作"}, {"id": "a2", "name": ""}],
  "projects": [{"id": "p1", "name": "周报", "kind": "sequential"}, {"id": "p2", "name": "装修"},
               {"id": "p3", "name": "旧账", "kind": "Sequential", "archived": true}, {"id": "p4", "name": ""}],
  "tasks": []
})";

class EachModeTexts : public TaskListViewModelTest, public ::testing::WithParamInterface<TextsCase> {};

TEST_P(EachModeTexts, FollowTheModeAndTheDocument)
{
    const TextsCase &entry = GetParam();
    // The texts come from the mode, the document and the time alone, so no view model is attached
    // here.
    const TaskListContent content = TaskListContent::of(entry.mode, documentOf(scopes), noon);
    EXPECT_EQ(content.title, entry.title);
    EXPECT_EQ(content.subtitle, entry.subtitle);
    EXPECT_EQ(content.emptySymbol, entry.emptySymbol);
    EXPECT_EQ(content.emptyMessage, entry.emptyMessage);
}

using K = TasksViewKind;
using M = TaskListMode;

// An empty name and an unknown id give the same fallback title, 项目 or Area. Subtitles differ: an
// unknown project has none, as there is no project to describe, while an unknown area keeps the
// fixed area text. A project found in the document reads 顺序项目 only for the exact kind
// "sequential"; p2 without a kind and p3 with "Sequential" both read 并行项目.
INSTANTIATE_TEST_SUITE_P(
    Modes, EachModeTexts,
    ::testing::Values(
        TextsCase{"Quadrant", M::kind(K::quadrant), u"四象限"_qs, u"按重要 / 紧急 排序"_qs, u"square.grid.2x2"_qs,
                  u"暂无未完成任务，用快速录入加一个"_qs},
        TextsCase{"Inbox", M::kind(K::inbox), u"收件箱"_qs, u"未归项目 · 按时间从近到远排序"_qs, u"tray"_qs,
                  u"收件箱是空的"_qs},
        TextsCase{"Today", M::kind(K::today), u"今天"_qs, u"今日要做"_qs, u"sun.max"_qs, u"今天没有安排"_qs},
        TextsCase{"Evening", M::kind(K::evening), u"今晚"_qs, u"晚上处理"_qs, u"moon.stars"_qs, u"今晚没有安排"_qs},
        TextsCase{"Upcoming", M::kind(K::upcoming), u"即将"_qs, u"未来 30 天"_qs, u"calendar"_qs,
                  u"未来 30 天没有安排"_qs},
        TextsCase{"Anytime", M::kind(K::anytime), u"随时"_qs, u"无具体日期"_qs, u"clock"_qs, u"没有无日期的任务"_qs},
        TextsCase{"Someday", M::kind(K::someday), u"日后"_qs, u"暂不做"_qs, u"sparkles"_qs, u"暂时没有搁置的任务"_qs},
        TextsCase{"Logbook", M::kind(K::logbook), u"日志"_qs, u"已完成"_qs, u"book.closed"_qs,
                  u"还没有已完成的任务"_qs},
        TextsCase{"SequentialProject", M::project(u"p1"_qs), u"周报"_qs, u"顺序项目"_qs, u"folder"_qs,
                  u"这个项目下还没有任务"_qs},
        TextsCase{"ProjectWithoutKind", M::project(u"p2"_qs), u"装修"_qs, u"并行项目"_qs, u"folder"_qs,
                  u"这个项目下还没有任务"_qs},
        TextsCase{"ArchivedProjectOfAnotherKindText", M::project(u"p3"_qs), u"旧账"_qs, u"并行项目"_qs, u"folder"_qs,
                  u"这个项目下还没有任务"_qs},
        TextsCase{"ProjectWithoutName", M::project(u"p4"_qs), u"项目"_qs, u"并行项目"_qs, u"folder"_qs,
                  u"这个项目下还没有任务"_qs},
        TextsCase{"UnknownProject", M::project(u"p_gone"_qs), u"项目"_qs, QString(), u"folder"_qs,
                  u"这个项目下还没有任务"_qs},
        TextsCase{"Area", M::area(u"a1"_qs), u"工作"_qs, u"该 Area 下的所有任务"_qs, u"square.stack.3d.up"_qs,
                  u"这个 Area 下还没有任务"_qs},
        TextsCase{"AreaWithoutName", M::area(u"a2"_qs), u"Area"_qs, u"该 Area 下的所有任务"_qs,
                  u"square.stack.3d.up"_qs, u"这个 Area 下还没有任务"_qs},
        TextsCase{"UnknownArea", M::area(u"a_gone"_qs), u"Area"_qs, u"该 Area 下的所有任务"_qs,
                  u"square.stack.3d.up"_qs, u"这个 Area 下还没有任务"_qs}),
    [](const auto &info) { return std::string(info.param.name); });

// Two modes are equal only if both the case and the id or kind agree: project "x" and area "x" are
// different lists, and their hashes are expected to differ as well, so the case has to be part of
// the hash.
TEST(TaskListMode, EqualsAndHashesByCaseAndPayload)
{
    EXPECT_EQ(M::project(u"x"_qs), M::project(u"x"_qs));
    EXPECT_NE(M::project(u"x"_qs), M::area(u"x"_qs));
    EXPECT_NE(M::kind(K::today), M::kind(K::inbox));
    EXPECT_EQ(qHash(M::area(u"x"_qs)), qHash(M::area(u"x"_qs)));
    EXPECT_NE(qHash(M::project(u"x"_qs)), qHash(M::area(u"x"_qs)));
    EXPECT_EQ(M::of(TasksRoute::view(K::someday)), M::kind(K::someday));
    EXPECT_EQ(M::of(TasksRoute::area(u"a1"_qs)), M::area(u"a1"_qs));
    // A route to a single task names no list, so the conversion returns an empty optional that the
    // caller has to handle.
    EXPECT_EQ(M::of(TasksRoute::task(TodoTask{u"t1"_qs})), std::nullopt);
}

struct LayoutCase {
    const char *name;
    TaskListMode mode;
    TaskListViewModel::Layout layout;
};

// Chosen so that one document reaches all four layouts: t1 fills Today and p1, t2 has no project
// and lands in the inbox, p2 has no tasks, and nothing is completed, which leaves the logbook
// empty.
const QByteArray fewTasks = R"({
  "areas": [], "projects": [{"id": "p1", "name": "周报"}, {"id": "p2", "name": "空的"}],
  "tasks": [{"id": "t1", "title": "写周报", "projectId": "p1", "inToday": true}, {"id": "t2", "title": "买菜"},
            {"id": "t3", "title": "晒被子", "someday": true}]
})";

class EachLayout : public TaskListViewModelTest, public ::testing::WithParamInterface<LayoutCase> {};

TEST_P(EachLayout, TheFirstMatchWins)
{
    show(fewTasks);
    TaskListViewModel viewModel;
    viewModel.setAppState(&state());
    viewModel.setMode(GetParam().mode);
    // An empty list is tested against the same modes as a full one: p1 gives groups and p2 the
    // empty layout, though both are project modes.
    EXPECT_EQ(viewModel.layout(), GetParam().layout);
    // Only the layouts of cards have rows.
    const bool cards =
        GetParam().layout == TaskListViewModel::InboxLayout || GetParam().layout == TaskListViewModel::GroupsLayout;
    // Comparing two booleans checks both directions: a matrix or empty layout that fills the row
    // model fails, and so does a card layout that leaves it without rows.
    EXPECT_EQ(viewModel.rowModel()->rowCount() > 0, cards);
}

INSTANTIATE_TEST_SUITE_P(
    Modes, EachLayout,
    ::testing::Values(LayoutCase{"Quadrant", M::kind(K::quadrant), TaskListViewModel::MatrixLayout},
                      LayoutCase{"Inbox", M::kind(K::inbox), TaskListViewModel::InboxLayout},
                      LayoutCase{"Today", M::kind(K::today), TaskListViewModel::GroupsLayout},
                      LayoutCase{"Project", M::project(u"p1"_qs), TaskListViewModel::GroupsLayout},
                      LayoutCase{"EmptyProject", M::project(u"p2"_qs), TaskListViewModel::EmptyLayout},
                      LayoutCase{"EmptyLogbook", M::kind(K::logbook), TaskListViewModel::EmptyLayout}),
    [](const auto &info) { return std::string(info.param.name); });

// The only task is set aside for someday, which the quadrant list leaves out, so emptiness has to
// be decided before the matrix is chosen. No mode is set, so this runs in the mode a new view
// model starts with.
TEST_F(TaskListViewModelTest, AnEmptyQuadrantListShowsTheEmptyStateNotTheMatrix)
{
    show(R"({"areas": [], "projects": [], "tasks": [{"id": "t1", "title": "晒被子", "someday": true}]})");
    TaskListViewModel viewModel;
    viewModel.setAppState(&state());
    EXPECT_EQ(viewModel.layout(), TaskListViewModel::EmptyLayout);
    EXPECT_EQ(viewModel.matrix()->noQuadrantCell()->count(), 0);
}

// Projects in stored order p1 (area with a colour), p2 (area with an empty colour), p3 (area not in the
// document), p4 (archived); the tasks come in another order, with one of a project the document lacks.
const QByteArray groupedToday = R"({
  "areas": [{"id": "a1", "name": "工作", "color": "#5B8DEF"}, {"id": "a2", "name": "家", "color": ""}],
  "projects": [{"id": "p1", "name": "周报", "kind": "sequential", "areaId": "a1"},
               {"id": "p2", "name": "装修", "areaId": "a2"},
               {"id": "p3", "name": "搬家", "kind": "whatever", "areaId": "a_gone"},
               {"id": "p4", "name": "去年的展会", "kind": "parallel", "archived": true}],
  "tasks": [{"id": "t1", "title": "买菜", "inToday": true},
            {"id": "t2", "title": "归档合同", "projectId": "p4", "inToday": true},
            {"id": "t3", "title": "挑瓷砖", "projectId": "p2", "inToday": true},
            {"id": "t4", "title": "打电话", "projectId": "p_gone", "inToday": true},
            {"id": "t5", "title": "写周报", "projectId": "p1", "inToday": true},
            {"id": "t6", "title": "订车", "projectId": "p3", "inToday": true},
            {"id": "t7", "title": "改周报", "projectId": "p1", "inToday": true},
            {"id": "t8", "title": "早就做完", "projectId": "p1", "completedAt": "2026-03-01T00:00:00.000Z"}]
})";

// Groups follow the stored order of the projects, not the order in which tasks turn up: t1 is
// first in the document, yet its inbox group comes last. Tasks of a project the document lacks
// share a group just before it. The sizes 2+1+1+1+1+1 add up to the seven tasks marked for today;
// the completed t8 is not among them.
TEST_F(TaskListViewModelTest, GroupsShowEveryListedTaskOnceInTheOrderOfTheProjects)
{
    const TaskListContent content = TaskListContent::of(M::kind(K::today), documentOf(groupedToday), noon);
    QStringList ids;
    qsizetype shown = 0;
    for (const TaskListGroup &group : content.groups) {
        ids.append(group.id);
        shown += group.tasks.size();
    }
    EXPECT_THAT(ids, ElementsAre(u"p1", u"p2", u"p3", u"p4", TaskListGroup::unknownProjectId, TaskListGroup::inboxId));
    // Comparing the sum with the flat list catches a task that falls into no group as well as one
    // counted in two.
    EXPECT_EQ(shown, content.tasks.size());
    EXPECT_EQ(content.groups[4].title, u"项目");
    EXPECT_EQ(content.groups[5].title, u"收件箱");
    EXPECT_EQ(content.groups[3].title, u"去年的展会");

    TaskListViewModel viewModel;
    show(groupedToday);
    viewModel.setAppState(&state());
    viewModel.setMode(M::kind(K::today));
    // The groups are flattened into one model, each header followed by its tasks: 6 headers and 7
    // tasks make 13 rows. Later tests with this document address rows by these positions, with the
    // headers at 0, 3, 5, 7, 9 and 11.
    EXPECT_THAT(rowsOf(*viewModel.rowModel()),
                ElementsAre(u"group:周报", u"task:写周报", u"task:改周报", u"group:装修", u"task:挑瓷砖", u"group:搬家",
                            u"task:订车", u"group:去年的展会", u"task:归档合同", u"group:项目", u"task:打电话",
                            u"group:收件箱", u"task:买菜"));
}

// The chip separates a missing kind from an unknown one: "sequential" gives 顺, other kind text
// such as "whatever" gives 并, and no kind gives no chip. The subtitle of a project list is coarser
// and calls a project without a kind parallel. The dot needs an area that exists and has a colour
// that is not empty.
TEST_F(TaskListViewModelTest, GroupHeadersShowTheChipOnlyForAKindAndTheDotOnlyForAColour)
{
    show(groupedToday);
    TaskListViewModel viewModel;
    viewModel.setAppState(&state());
    viewModel.setMode(M::kind(K::today));
    const KeyedListModel &rows = *viewModel.rowModel();
    struct Header {
        int row;
        const char16_t *chip;
        const char16_t *areaColor;
        int count;
    };
    // 周报: sequential, coloured area; 装修: no kind, empty colour; 搬家: another kind, missing area;
    // the archived project's group as any other; the two groups without a project neither.
    for (const Header &header : {Header{0, u"顺", u"#5B8DEF", 2}, Header{3, u"", u"", 1}, Header{5, u"并", u"", 1},
                                 Header{7, u"并", u"", 1}, Header{9, u"", u"", 1}, Header{11, u"", u"", 1}}) {
        // An empty literal matches a null string as well as an empty one, so the test leaves open
        // which of the two a row holds.
        EXPECT_EQ(rowAt(rows, header.row).chip, QStringView(header.chip)) << header.row;
        EXPECT_EQ(rowAt(rows, header.row).areaColor, QStringView(header.areaColor)) << header.row;
        EXPECT_EQ(rowAt(rows, header.row).count, header.count) << header.row;
    }
}

// A group is drawn as one card, header included: the header at row 0 is its top and the last task
// at row 2 its bottom.
TEST_F(TaskListViewModelTest, RowsKnowTheirPlaceInTheirCardAndTheirProjectsName)
{
    show(groupedToday);
    TaskListViewModel viewModel;
    viewModel.setAppState(&state());
    viewModel.setMode(M::kind(K::today));
    const KeyedListModel &rows = *viewModel.rowModel();
    // The three flags are compared as one tuple, so a failure shows the whole state of the row.
    const auto flags = [&](int row) {
        return std::tuple(rowAt(rows, row).cardTop, rowAt(rows, row).cardBottom, rowAt(rows, row).divider);
    };
    EXPECT_EQ(flags(0), std::tuple(true, false, false));
    // Row 1 has another task below it and still no divider; in grouped cards the flag stays off,
    // while the inbox sets it between tasks.
    EXPECT_EQ(flags(1), std::tuple(false, false, false));
    EXPECT_EQ(flags(2), std::tuple(false, true, false));
    EXPECT_EQ(rowAt(rows, 2).projectName, u"周报");
    EXPECT_EQ(rowAt(rows, 8).projectName, u"去年的展会");
    // The project of this task is missing from the document, so its name stays empty even though
    // the group's header falls back to 项目.
    EXPECT_EQ(rowAt(rows, 10).projectName, QString());
    // Header rows take up positions too but stand for no task, so callers of task() must expect
    // null. The first task, t5, is therefore at row 1.
    EXPECT_EQ(viewModel.task(0), nullptr);
    ASSERT_NE(viewModel.task(1), nullptr);
    EXPECT_EQ(viewModel.task(1)->id, u"t5");
}

// The archived p1 is stored before p2 but listed after it, so an area does not simply keep the
// stored order. Tasks of p3, which has no area, and tasks without a project are left out.
TEST_F(TaskListViewModelTest, AnAreaListsItsArchivedProjectsAfterTheActiveOnesAndNoInbox)
{
    show(R"({"areas": [{"id": "a1", "name": "家"}],
             "projects": [{"id": "p1", "name": "旧房", "areaId": "a1", "archived": true},
                          {"id": "p2", "name": "装修", "areaId": "a1"}, {"id": "p3", "name": "别处"}],
             "tasks": [{"id": "t1", "title": "签租约", "projectId": "p1"}, {"id": "t2", "title": "量窗帘", "projectId": "p2"},
                       {"id": "t3", "title": "别的", "projectId": "p3"}, {"id": "t4", "title": "收件箱里的"}]})");
    TaskListViewModel viewModel;
    viewModel.setAppState(&state());
    viewModel.setMode(M::area(u"a1"_qs));
    EXPECT_THAT(rowsOf(*viewModel.rowModel()),
                ElementsAre(u"group:装修", u"task:量窗帘", u"group:旧房", u"task:签租约"));
}

// 甲 and 丙 both have the empty id. If the last row were recognised by its id, row 0 would pass for
// the last one as well and lose its divider; only the position tells them apart.
TEST_F(TaskListViewModelTest, InboxDividersGoByPositionEvenWhenTasksShareTheEmptyId)
{
    show(R"({"areas": [], "projects": [],
             "tasks": [{"id": "", "title": "甲"}, {"id": "t1", "title": "乙"}, {"id": "", "title": "丙"}]})");
    TaskListViewModel viewModel;
    viewModel.setAppState(&state());
    viewModel.setMode(M::kind(K::inbox));
    const KeyedListModel &rows = *viewModel.rowModel();
    ASSERT_EQ(rows.rowCount(), 3);
    for (int row = 0; row < 3; ++row) {
        EXPECT_EQ(rowAt(rows, row).divider, row < 2) << row;
        EXPECT_EQ(rowAt(rows, row).cardTop, row == 0) << row;
        EXPECT_EQ(rowAt(rows, row).cardBottom, row == 2) << row;
    }
    // An empty id is what marks a task as not yet synced.
    EXPECT_TRUE(rowAt(rows, 2).content.unsynced());

    // t1 stays in the list but turns from the middle row into the only one. Its row has to be
    // updated although the task itself is unchanged, or it would keep its old divider.
    show(R"({"areas": [], "projects": [], "tasks": [{"id": "t1", "title": "乙"}]})");
    ASSERT_EQ(rows.rowCount(), 1);
    EXPECT_FALSE(rowAt(rows, 0).divider);
}

TEST_F(TaskListViewModelTest, FollowsEachChangeOfTheDataOnceAndEachTickOfTheClock)
{
    show(R"({"areas": [], "projects": [],
             "tasks": [{"id": "t1", "title": "开会", "when": "2026-03-14T12:01:00.000000", "inToday": true}]})");
    TaskListViewModel viewModel;
    viewModel.setAppState(&state());
    viewModel.setMode(M::kind(K::today));
    const KeyedListModel &rows = *viewModel.rowModel();
    // The spy is created after the state and the mode are set, so the signals of the set-up are
    // not counted.
    QSignalSpy rebuilt(&viewModel, &TaskListViewModel::contentChanged);
    EXPECT_FALSE(rowAt(rows, 1).content.overdue());

    // Two minutes take the clock from 12:00 to 12:02, past the planned 12:01, so the task becomes
    // overdue with no change to the document. The jump as a whole causes a single rebuild.
    state().clock().advance(std::chrono::minutes(2));
    EXPECT_EQ(rebuilt.size(), 1);
    EXPECT_TRUE(rowAt(rows, 1).content.overdue());

    show(R"({"areas": [], "projects": [], "tasks": [{"id": "t1", "title": "开会（改）", "inToday": true}]})");
    // The count goes from 1 to 2: one replaced document means one rebuild, not one per changed
    // task or field.
    EXPECT_EQ(rebuilt.size(), 2);
    EXPECT_EQ(rowAt(rows, 1).content.title(), u"开会（改）");
}

// The signal fires only when the pending state really changes. Request and cancel make two
// changes; confirming with nothing pending and asking for row 7, which does not exist, add none,
// so the count stays at 2.
TEST_F(TaskListViewModelTest, APendingDeletionIsAnsweredOnceAndCancelledByAnyOtherDismissal)
{
    show(fewTasks);
    TaskListViewModel viewModel;
    viewModel.setAppState(&state());
    viewModel.setMode(M::kind(K::inbox));
    QSignalSpy changes(&viewModel, &TaskListViewModel::pendingDeleteChanged);
    viewModel.requestDelete(0);
    EXPECT_TRUE(viewModel.hasPendingDelete());
    EXPECT_EQ(viewModel.pendingDeleteTitle(), u"买菜");
    viewModel.cancelDelete();
    EXPECT_FALSE(viewModel.hasPendingDelete());
    EXPECT_EQ(viewModel.pendingDeleteTitle(), QString());
    // Answering a dialog with nothing pending only closes it.
    viewModel.confirmDelete();
    viewModel.requestDelete(7);
    EXPECT_FALSE(viewModel.hasPendingDelete());
    EXPECT_EQ(changes.size(), 2);
}

// A route normally needs only the task's id. With an empty id there is nothing to look the task up
// by, so the route carries the task itself, and unnumberedTask() gives it back.
TEST_F(TaskListViewModelTest, OpeningAskesForTheTasksRouteAnUnnumberedOneWithTheTask)
{
    show(R"({"areas": [], "projects": [], "tasks": [{"id": "", "title": "甲"}, {"id": "t1", "title": "乙"}]})");
    TaskListViewModel viewModel;
    viewModel.setAppState(&state());
    viewModel.setMode(M::kind(K::inbox));
    QSignalSpy routes(&viewModel, &TaskListViewModel::routeRequested);
    viewModel.open(0);
    viewModel.open(1);
    ASSERT_EQ(routes.size(), 2);
    EXPECT_EQ(routeOf(routes[0][0]), TasksRoute::task(*viewModel.task(0)));
    ASSERT_TRUE(routeOf(routes[0][0]).unnumberedTask());
    EXPECT_EQ(routeOf(routes[1][0]).id(), u"t1");
}

// The matrix.

const QByteArray quadrants = R"({
  "areas": [], "projects": [],
  "tasks": [{"id": "t1", "title": "晚些", "importance": "high", "urgency": "high", "when": "2026-03-14T18:00:00.000000"},
            {"id": "t2", "title": "", "importance": "low", "urgency": "high"},
            {"id": "t3", "title": "早些", "importance": "high", "urgency": "high", "when": "2026-03-14T09:00:00.000000"},
            {"id": "t4", "title": "怪轴", "importance": "medium", "urgency": "high", "when": "不是日期"},
            {"id": "t5", "title": "一根轴", "importance": "high"},
            {"id": "t6", "title": "做完了", "importance": "low", "urgency": "low",
             "when": "2026-03-13T09:00:00.000000", "completedAt": "2026-03-13T10:00:00.000Z"},
            {"id": "", "title": "没编号"},
            {"id": "t7", "title": "搁置", "someday": true}]
})";

// Keeps one view model in quadrant mode over the quadrants document. It is a member of the derived
// class and so is destroyed before the app in the base class.
class MatrixTest : public TaskListViewModelTest {
protected:
    // The base SetUp launches the app and sets the clock, so it has to run before the state is
    // filled and attached.
    void SetUp() override
    {
        TaskListViewModelTest::SetUp();
        show(quadrants);
        viewModel.setAppState(&state());
        viewModel.setMode(M::kind(K::quadrant));
    }
    TasksQuadrantMatrixModel &matrix() { return *viewModel.matrix(); }
    // Matrix cells store plain values instead of a TaskListRow: finished, title, date label,
    // overdue and unsynced, in that order. Index 1 is the title as displayed.
    static QStringList titles(TasksQuadrantMatrixCell *cell)
    {
        QStringList found;
        for (const KeyedListModel::Row &row : cell->rowModel()->rows())
            found.append(row.values[1].toString());
        return found;
    }

    TaskListViewModel viewModel;
};

// A task needs both axes to get a quadrant: 一根轴 has only an importance and stays unclassified. An
// odd value still counts as set, so "medium" with "high" lands in Q4. Within Q1 the 18:00 task
// stays ahead of the 09:00 one because the matrix keeps the order it is given and does not sort by
// time.
TEST_F(MatrixTest, EveryTaskShowsOnceInTheCellOfItsQuadrantInTheOrderGiven)
{
    EXPECT_THAT(titles(matrix().q1Cell()), ElementsAre(u"晚些", u"早些"));
    EXPECT_THAT(titles(matrix().q2Cell()), ElementsAre());
    EXPECT_THAT(titles(matrix().q3Cell()), ElementsAre(u"(无标题)"));
    EXPECT_THAT(titles(matrix().q4Cell()), ElementsAre(u"怪轴"));
    EXPECT_THAT(titles(matrix().noQuadrantCell()), ElementsAre(u"一根轴", u"没编号"));
    int total = 0;
    for (TasksQuadrantMatrixCell *cell :
         {matrix().q1Cell(), matrix().q2Cell(), matrix().q3Cell(), matrix().q4Cell(), matrix().noQuadrantCell()})
        total += cell->count();
    // The cells hold 2+0+1+1+2 = 6 tasks, as many as the list. The finished and the set-aside task
    // are dropped by the list before the matrix sees them.
    EXPECT_EQ(total, int(viewModel.content().tasks.size()));
    EXPECT_EQ(matrix().q2Cell()->count(), 0);
    EXPECT_EQ(matrix().q1Cell()->title(), u"Q1 · 立刻做");
    EXPECT_EQ(matrix().q1Cell()->subtitle(), u"紧急 + 重要");
    EXPECT_EQ(matrix().noQuadrantCell()->title(), u"未分类");
    EXPECT_EQ(matrix().noQuadrantCell()->quadrantText(), QString());
}

// The matrix is filled directly, without a view model, so the list's filter does not apply and the
// finished t6 follows t4 in Q4. Overdue looks at the planned time alone: t6 is finished and still
// overdue. A planned time that cannot be read gives neither a label nor an overdue mark.
TEST(TasksQuadrantMatrix, RowsDateTheirPlannedTimeAndAreOverdueOnlyBeforeNow)
{
    // What the host passes is shown: a finished task too.
    TasksQuadrantMatrixModel matrix;
    matrix.setTasks(documentOf(quadrants).tasks, noon);
    struct Expected {
        TasksQuadrantMatrixCell *cell;
        int row;
        bool done;
        const char16_t *dateLabel;
        bool overdue;
        bool unsynced;
    };
    for (const Expected &row : {Expected{matrix.q1Cell(), 0, false, u"今天", false, false},
                                Expected{matrix.q1Cell(), 1, false, u"今天", true, false},
                                Expected{matrix.q4Cell(), 0, false, u"", false, false},
                                Expected{matrix.q4Cell(), 1, true, u"昨天", true, false},
                                Expected{matrix.noQuadrantCell(), 0, false, u"", false, false},
                                Expected{matrix.noQuadrantCell(), 1, false, u"", false, true}}) {
        // The order of the values is a contract between the model and its readers; inserting or
        // moving one shifts the indexes used here and in titles().
        const QVariantList values = row.cell->rowModel()->rows()[row.row].values;
        EXPECT_EQ(values[0].toBool(), row.done) << row.row;
        EXPECT_EQ(values[2].toString(), QStringView(row.dateLabel)) << row.row;
        EXPECT_EQ(values[3].toBool(), row.overdue) << row.row;
        EXPECT_EQ(values[4].toBool(), row.unsynced) << row.row;
    }
}

// The cycle has five stops, the four quadrants and none, so the fifth tap is back at the start.
// None is an empty optional, which is why both the variable and the list hold optionals.
TEST(TasksQuadrantMatrix, FiveTapsGoRoundTheQuadrants)
{
    std::optional<Quadrant> quadrant = Quadrant::q1;
    QList<std::optional<Quadrant>> seen;
    for (int tap = 0; tap < 5; ++tap) {
        quadrant = TasksQuadrantMatrixModel::nextQuadrant(quadrant);
        seen.append(quadrant);
    }
    EXPECT_THAT(seen, ElementsAre(Quadrant::q2, Quadrant::q3, Quadrant::q4, std::nullopt, Quadrant::q1));
}

// The matrix keeps no routes or pending deletion of its own: it turns a cell and a row into a
// task, and the view model emits the route or asks for confirmation. This also works for 没编号,
// which has no id.
TEST_F(MatrixTest, OpenAndDeleteAreHandedToTheList)
{
    QSignalSpy routes(&viewModel, &TaskListViewModel::routeRequested);
    matrix().open(matrix().q4Cell(), 0);
    ASSERT_EQ(routes.size(), 1);
    EXPECT_EQ(routeOf(routes[0][0]).id(), u"t4");
    matrix().requestDelete(matrix().noQuadrantCell(), 1);
    EXPECT_TRUE(viewModel.hasPendingDelete());
    EXPECT_EQ(viewModel.pendingDeleteTitle(), u"没编号");
    // Q2 is empty, so row 0 points to no task and the call must emit nothing; the count stays at
    // 1.
    matrix().open(matrix().q2Cell(), 0);
    EXPECT_EQ(routes.size(), 1);
}

// Taps against the stand-in server: what the write sends.
class MatrixTapTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The scheduler is shared by the whole process, so the counting centre is put in before
        // the app launches and taken out again in TearDown. Otherwise the scheduler would keep a
        // pointer to a member of a destroyed fixture.
        NotificationScheduler::shared().setCenter(&notifications);
        app.server.setDocument(R"({"areas": [], "projects": [],
          "tasks": [{"id": "t1", "title": "一根轴", "importance": "high"},
                    {"id": "t2", "title": "怪轴", "importance": "medium", "urgency": "high"}],
          "categories": [], "accounts": [], "transactions": [], "budgets": []})");
        ASSERT_TRUE(QCoro::waitFor(app.launch().login(TestApp::password)));
        processEvents();
        // nextWrite() takes the first recorded request whatever it is, so those of the login have
        // to be cleared before a test taps.
        app.server.clearRequests();
        viewModel.setAppState(&app.state());
        viewModel.setMode(M::kind(K::quadrant));
    }
    void TearDown() override { NotificationScheduler::shared().setCenter(nullptr); }
    // The body of the next write the server receives.
    QJsonDocument nextWrite()
    {
        QList<devserver::RecordedRequest> writes;
        waitUntil([&] {
            writes = app.server.requests();
            return !writes.isEmpty();
        });
        app.server.clearRequests();
        return writes.isEmpty() ? QJsonDocument() : QJsonDocument::fromJson(writes.first().body);
    }

    // Declared before the app and therefore destroyed after it, so the centre is still alive while
    // the app shuts down.
    CountingNotificationCenter notifications;
    TestApp app;
    TaskListViewModel viewModel;
};

// A tap writes both axes whatever was set before. From no quadrant the next stop is Q1, so the
// task with only an importance gets "high" twice; from Q4 the next stop is none, which replaces
// "medium" and "high" with two nulls.
TEST_F(MatrixTapTest, OneAxisOnlyGoesToQ1AndAnOddAxisToNone)
{
    TasksQuadrantMatrixModel &matrix = *viewModel.matrix();
    ASSERT_EQ(matrix.noQuadrantCell()->count(), 1);
    ASSERT_EQ(matrix.q4Cell()->count(), 1);
    matrix.cycle(matrix.noQuadrantCell(), 0);
    ASSERT_TRUE(waitUntil([&] { return matrix.q1Cell()->count() == 1; }));
    // Comparing parsed documents ignores spacing and the order of keys but not extra fields, so
    // the body must hold just these two.
    EXPECT_EQ(nextWrite(), QJsonDocument::fromJson(R"({"importance": "high", "urgency": "high"})"));

    matrix.cycle(matrix.q4Cell(), 0);
    ASSERT_TRUE(waitUntil([&] { return matrix.noQuadrantCell()->count() == 1; }));
    // Clearing has to be sent as explicit nulls; a body that left the keys out would not be equal
    // to this one.
    EXPECT_EQ(nextWrite(), QJsonDocument::fromJson(R"({"importance": null, "urgency": null})"));
    EXPECT_EQ(matrix.q4Cell()->count(), 0);
    // Waited for rather than read at once, since the notifications need not be rebuilt by the time
    // the cells have changed.
    EXPECT_TRUE(waitUntil([&] { return notifications.rebuilds == 2; }));
}

} // namespace
