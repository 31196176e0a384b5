// The task lists and the sidebar follow the state's document by reading again only the tasks that
// changed and keeping the rows of the others; after every write they must show exactly what screens
// made afresh of the same document show.
#include "Features/Tasks/TaskListViewModel.h"
#include "Features/Tasks/TasksQuadrantMatrixModel.h"
#include "Features/Tasks/TasksSidebarViewModel.h"
#include "support/TestApp.h"
#include "util/DateUtils.h"
#include "json/JsonReader.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

using namespace lumora;
using namespace lumora::test;

namespace {

const QDateTime noon(QDate(2026, 3, 14), QTime(12, 0), DateUtils::deviceTimeZone());

// A small fixed-seed generator, so that a failing step can be replayed.
class Dice {
public:
    int below(int n)
    {
        m_state = m_state * 6364136223846793005ULL + 1442695040888963407ULL;
        return int((m_state >> 33) % std::uint64_t(n));
    }
    bool oneIn(int n) { return below(n) == 0; }

private:
    std::uint64_t m_state = 0x5441534B53ULL;
};

std::optional<QString> randomInstant(Dice &dice)
{
    switch (dice.below(6)) {
    case 0:
        return std::nullopt;
    case 1:
        return QString();
    case 2:
        return u"2026-03-20"_qs; // a bare day: no date to any list
    default:
        return DateUtils::toISO(noon.addSecs(qint64(dice.below(80) - 20) * 3600 * 12));
    }
}

// Tasks of every kind the lists tell apart: done (also with an empty completion), someday, evening,
// planned around now, in projects known, archived, unknown or named by the empty text, unnumbered.
TodoTask randomTask(Dice &dice, int serial)
{
    TodoTask task;
    task.id = dice.oneIn(12) ? QString() : u"t"_qs + QString::number(serial);
    task.title = u"任务 "_qs + QString::number(dice.below(50));
    switch (dice.below(5)) {
    case 0:
        break;
    case 1:
        task.projectId = u"missing"_qs;
        break;
    default:
        task.projectId = u"p"_qs + QString::number(dice.below(5));
        break;
    }
    if (dice.oneIn(30))
        task.projectId = QString();
    task.when = randomInstant(dice);
    task.someday = dice.oneIn(8);
    task.evening = dice.oneIn(8);
    task.inToday = dice.oneIn(8);
    if (dice.oneIn(2))
        task.completedAt = dice.oneIn(10) ? QString() : DateUtils::toISO(noon.addSecs(-3600 * dice.below(500)));
    if (!dice.oneIn(5))
        task.createdAt = DateUtils::toISO(noon.addSecs(-3600 * dice.below(50)));
    if (dice.oneIn(2)) {
        task.importance = dice.oneIn(2) ? u"high"_qs : u"low"_qs;
        task.urgency = dice.oneIn(2) ? u"high"_qs : u"low"_qs;
    }
    if (dice.oneIn(3))
        task.tags = {u"工作"_qs};
    return task;
}

LumoraData randomDocument(Dice &dice, int &serial)
{
    LumoraData data;
    for (int i = 0; i < 3; ++i)
        data.areas.append(Area{u"a"_qs + QString::number(i), u"领域"_qs + QString::number(i),
                               i == 0 ? std::nullopt : std::optional(u"#E8BCC8"_qs), i, i == 2});
    for (int i = 0; i < 5; ++i) {
        Project project;
        project.id = u"p"_qs + QString::number(i);
        project.name = u"项目"_qs + QString::number(i);
        project.areaId = u"a"_qs + QString::number(i % 3);
        project.kind = i % 2 ? u"sequential"_qs : u"parallel"_qs;
        project.archived = i == 3;
        data.projects.append(project);
    }
    data.projects.append(data.projects[1]); // a project id stored twice
    for (int i = 0; i < 120; ++i)
        data.tasks.append(randomTask(dice, serial++));
    return data;
}

// One write: a task finished or reopened, retitled, planned anew or moved to another project; a task
// made or deleted; projects renamed, archived, added or deleted; the document pulled again (every text
// read apart, one task changed) or replaced.
void change(LumoraData &data, Dice &dice, int &serial)
{
    QList<TodoTask> &tasks = data.tasks;
    const auto any = [&] { return dice.below(int(tasks.size())); };
    switch (dice.below(11)) {
    case 0: {
        TodoTask &task = tasks[any()];
        task.completedAt = task.completedAt ? std::nullopt : std::optional(DateUtils::toISO(noon));
        break;
    }
    case 1:
        tasks[any()].title += u"·"_qs;
        break;
    case 2:
        tasks[any()].when = randomInstant(dice);
        break;
    case 3:
        tasks[any()].projectId = randomTask(dice, 0).projectId;
        break;
    case 4:
        tasks.append(randomTask(dice, serial++));
        break;
    case 5:
        tasks.removeAt(any());
        break;
    case 6:
        tasks.insert(any(), randomTask(dice, serial++));
        break;
    case 7: {
        Project &project = data.projects[dice.below(int(data.projects.size()))];
        if (dice.oneIn(2))
            project.name += u"·"_qs;
        else
            project.archived = !project.archived;
        break;
    }
    case 8:
        if (dice.oneIn(2)) {
            Project added;
            added.id = dice.oneIn(2) ? u"missing"_qs : u"p"_qs + QString::number(serial++);
            added.name = u"新项目"_qs;
            data.projects.append(added);
        } else if (data.projects.size() > 1) {
            data.projects.removeAt(dice.below(int(data.projects.size())));
        }
        break;
    case 9:
        data = decodeRecord<LumoraData>(encodeJson(data), DecoderStyle::Plain).value();
        tasks[any()].someday = !tasks[any()].someday;
        break;
    default:
        if (dice.oneIn(3))
            data = randomDocument(dice, serial);
        else
            tasks[any()].tags.append(u"家庭"_qs);
        break;
    }
}

// What a list screen shows: its texts, its layout, its rows, and the matrix's cells.
struct ListShown {
    QString title;
    QString subtitle;
    TaskListViewModel::Layout layout;
    QList<KeyedListModel::Row> rows;
    std::vector<QList<KeyedListModel::Row>> cells;

    bool operator==(const ListShown &) const = default;
};

ListShown shownBy(TaskListViewModel &list)
{
    ListShown shown{list.title(), list.subtitle(), list.layout(), list.rowModel()->rows(), {}};
    TasksQuadrantMatrixModel &matrix = *list.matrix();
    for (TasksQuadrantMatrixCell *cell :
         {matrix.q1Cell(), matrix.q2Cell(), matrix.q3Cell(), matrix.q4Cell(), matrix.noQuadrantCell()})
        shown.cells.push_back(cell->rowModel()->rows());
    return shown;
}

struct SidebarShown {
    QList<KeyedListModel::Row> views;
    QList<KeyedListModel::Row> areas;

    bool operator==(const SidebarShown &) const = default;
};

SidebarShown shownBy(TasksSidebarViewModel &sidebar)
{
    return {sidebar.viewRowModel()->rows(), sidebar.areaRowModel()->rows()};
}

const QList<TaskListMode> modes = {
    TaskListMode::kind(TasksViewKind::logbook),
    TaskListMode::kind(TasksViewKind::inbox),
    TaskListMode::kind(TasksViewKind::today),
    TaskListMode::kind(TasksViewKind::upcoming),
    TaskListMode::kind(TasksViewKind::anytime),
    TaskListMode::kind(TasksViewKind::quadrant),
    TaskListMode::project(u"p1"_qs),
    TaskListMode::area(u"a0"_qs),
};

std::unique_ptr<TaskListViewModel> listOn(AppState &state, const TaskListMode &mode)
{
    auto list = std::make_unique<TaskListViewModel>();
    list->setMode(mode);
    list->setAppState(&state);
    return list;
}

TEST(TasksChanges, TheListsAndTheSidebarShowWhatFreshScreensShow)
{
    TestApp app;
    AppState &state = app.launch();
    state.clock().setNow(noon);
    Dice dice;
    int serial = 0;
    LumoraData data = randomDocument(dice, serial);
    state.setData(data);

    std::vector<std::unique_ptr<TaskListViewModel>> lists;
    for (const TaskListMode &mode : modes)
        lists.push_back(listOn(state, mode));
    // One more list that moves to another mode now and then, keeping the rows that show the same.
    qsizetype switchedMode = 0;
    lists.push_back(listOn(state, modes[switchedMode]));
    TasksSidebarViewModel sidebar;
    sidebar.setAppState(&state);
    sidebar.toggleArea(0);

    for (int step = 0; step < 250; ++step) {
        change(data, dice, serial);
        state.setData(data);
        // Now and then the clock moves on, by a minute or by most of a day.
        if (step % 20 == 0)
            state.clock().advance(std::chrono::minutes(dice.oneIn(2) ? 1 : 20 * 60));

        if (step % 7 == 3) {
            switchedMode = (step / 7 + 1) % modes.size();
            lists.back()->setMode(modes[switchedMode]);
        }

        for (std::size_t i = 0; i < lists.size(); ++i) {
            const TaskListMode &mode = qsizetype(i) < modes.size() ? modes[i] : modes[switchedMode];
            ASSERT_TRUE(shownBy(*lists[i]) == shownBy(*listOn(state, mode))) << "step " << step << ", list " << i;
        }
        TasksSidebarViewModel fresh;
        fresh.setAppState(&state);
        if (sidebar.content().areas.size() > 0 && sidebar.isExpanded(sidebar.content().areas[0].area.id))
            fresh.toggleArea(0);
        ASSERT_TRUE(shownBy(sidebar) == shownBy(fresh)) << "step " << step;
    }
}

} // namespace
