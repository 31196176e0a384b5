#include "Features/Tasks/TasksProjectOptions.h"
#include "Features/Tasks/TasksProjectResolver.h"
#include "Features/Tasks/TasksQuadrantCycle.h"
#include "Features/Tasks/TasksRoute.h"
#include "Features/Tasks/TasksViewKind.h"

#include <QSet>

#include <gmock/gmock.h>

using namespace lumora;

namespace {

TEST(TasksViewKindTest, NamesEveryListByItsRawValueTitleAndSymbol)
{
    QStringList rows;
    for (TasksViewKind kind : allTasksViewKinds) {
        rows.append(rawValue(kind) + u' ' + title(kind) + u' ' + symbol(kind));
        EXPECT_EQ(tasksViewKindFromRaw(rawValue(kind)), kind);
    }
    EXPECT_THAT(rows,
                ::testing::ElementsAre(u"quadrant 四象限 square.grid.2x2", u"inbox 收件箱 tray", u"today 今天 sun.max",
                                       u"evening 今晚 moon.stars", u"upcoming 即将 calendar", u"anytime 随时 clock",
                                       u"someday 日后 sparkles", u"logbook 日志 book.closed"));
    EXPECT_FALSE(tasksViewKindFromRaw(u"Inbox"));
    EXPECT_FALSE(tasksViewKindFromRaw(u""));
}

TEST(TasksQuadrantCycleTest, WritesBothAxesAndReadsBackAsTheSameQuadrant)
{
    for (Quadrant quadrant : allQuadrants) {
        TodoTask task;
        const JSONValue::Object patch = TasksQuadrantCycle::patch(quadrant);
        ASSERT_EQ(patch.keys(), (QStringList{u"importance"_qs, u"urgency"_qs}));
        task.importance = patch[u"importance"_qs].toString();
        task.urgency = patch[u"urgency"_qs].toString();
        EXPECT_EQ(task.quadrant(), quadrant);
    }
    EXPECT_EQ(JSONValue(TasksQuadrantCycle::patch(Quadrant::q2)).debugString(), u"{importance:high,urgency:low}");
    EXPECT_EQ(JSONValue(TasksQuadrantCycle::patch(std::nullopt)).debugString(), u"{importance:null,urgency:null}");
}

Area area(const QString &id, const QString &name, bool archived = false)
{
    Area made;
    made.id = id;
    made.name = name;
    made.archived = archived;
    return made;
}

Project project(const QString &id, const QString &name, std::optional<QString> areaId, bool archived = false)
{
    Project made;
    made.id = id;
    made.name = name;
    made.areaId = std::move(areaId);
    made.archived = archived;
    return made;
}

class ResolverTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        data.areas = {area(u"a1"_qs, u"Work"_qs), area(u"a2"_qs, u"Old"_qs, true), area(u"a3"_qs, u"Work"_qs)};
        data.projects = {project(u"p1"_qs, u"Plan"_qs, u"a1"_qs),       project(u"p2"_qs, u"Plan"_qs, std::nullopt),
                         project(u"p3"_qs, u"Dusty"_qs, u"a2"_qs),      project(u"p4"_qs, u"Later"_qs, u"a3"_qs),
                         project(u"p5"_qs, u"Gone"_qs, u"a1"_qs, true), project(u"p6"_qs, u"Two\nLines"_qs, u"a1"_qs)};
    }

    QString resolved(const QString &path) const
    {
        const std::optional<Project> found = TasksProjectResolver::resolve(path, data);
        return found ? found->id : u"none"_qs;
    }

    LumoraData data;
};

TEST_F(ResolverTest, FindsTheProjectAPathNames)
{
    const QList<std::pair<QString, QString>> cases = {
        {u" Work / Plan "_qs, u"p1"_qs},
        {u"\tWork/\tPlan\t"_qs, u"p1"_qs},
        {u"Work//Plan"_qs, u"p1"_qs},
        {u"/Plan"_qs, u"p1"_qs}, // the first active project of that name, whatever its area
        {u"Plan/"_qs, u"p1"_qs},
        {u"Dusty"_qs, u"p3"_qs}, // one piece: the area's being archived does not matter
        {u"Old/Dusty"_qs, u"none"_qs},
        {u"Work/Later"_qs, u"none"_qs}, // only the first area named Work is searched
        {u"Work/Gone"_qs, u"none"_qs},
        {u"work/plan"_qs, u"none"_qs},
        {u"A/B/C"_qs, u"none"_qs},
        {u""_qs, u"none"_qs},
        {u"   "_qs, u"none"_qs},
        {u"///"_qs, u"none"_qs},
        {u" / \t/ "_qs, u"none"_qs},
        {u"Work/Two\nLines"_qs, u"p6"_qs},
        {u"Work/Two\nLines\n"_qs, u"none"_qs}, // line breaks are not trimmed
        {QString(10000, u'/'), u"none"_qs},
        {QString(10000, u'x'), u"none"_qs},
    };
    for (const auto &[path, expected] : cases)
        EXPECT_EQ(resolved(path), expected) << path.left(40).toStdString();
}

TEST(TasksProjectOptionsTest, ListsAreaProjectsThenLooseOnesAndNothingElse)
{
    LumoraData data;
    data.areas = {area(u"home"_qs, u"Home"_qs), area(u"work"_qs, u"Work"_qs), area(u"old"_qs, u"Old"_qs, true)};
    data.projects = {
        project(u"misc"_qs, u"Misc"_qs, std::nullopt),     project(u"garden"_qs, u"Garden"_qs, u"home"_qs),
        project(u"attic"_qs, u"Attic"_qs, u"old"_qs),      project(u"kitchen"_qs, u"Kitchen"_qs, u"home"_qs),
        project(u"shed"_qs, u"Shed"_qs, u"home"_qs, true), project(u"lost"_qs, u"Lost"_qs, u"nowhere"_qs),
        project(u"blank"_qs, u"Blank"_qs, QString())};
    EXPECT_EQ(TasksProjectOptions::list(data), (QList<TasksScopeOption>{{u"garden"_qs, u"Home / Garden"_qs},
                                                                        {u"kitchen"_qs, u"Home / Kitchen"_qs},
                                                                        {u"misc"_qs, u"Misc"_qs}}));
    EXPECT_TRUE(TasksProjectOptions::list(LumoraData()).isEmpty());
}

TEST(TasksRouteTest, RoutesAreEqualWhenCaseAndValueAre)
{
    TodoTask numbered;
    numbered.id = u"t1"_qs;
    numbered.title = u"写周报"_qs;
    TodoTask renamed = numbered;
    renamed.title = u"改过的标题"_qs;
    TodoTask unnumbered;
    unnumbered.title = u"离线的 a"_qs;
    TodoTask otherUnnumbered;
    otherUnnumbered.title = u"离线的 b"_qs;

    const QList<std::pair<TasksRoute, TasksRoute>> equal = {
        {TasksRoute::view(TasksViewKind::today), TasksRoute::view(TasksViewKind::today)},
        {TasksRoute::project(u"x"_qs), TasksRoute::project(u"x"_qs)},
        {TasksRoute::area(u"x"_qs), TasksRoute::area(u"x"_qs)},
        {TasksRoute::task(numbered), TasksRoute::task(renamed)}, // numbered tasks go by id
        {TasksRoute::task(unnumbered), TasksRoute::task(unnumbered)},
    };
    for (const auto &[a, b] : equal) {
        EXPECT_TRUE(a == b);
        EXPECT_EQ(qHash(a, 7), qHash(b, 7));
    }
    const QList<std::pair<TasksRoute, TasksRoute>> different = {
        {TasksRoute::view(TasksViewKind::today), TasksRoute::view(TasksViewKind::evening)},
        {TasksRoute::project(u"x"_qs), TasksRoute::area(u"x"_qs)},
        {TasksRoute::project(u"x"_qs), TasksRoute::project(u"X"_qs)},
        {TasksRoute::area(u"t1"_qs), TasksRoute::task(numbered)},
        {TasksRoute::task(unnumbered), TasksRoute::task(otherUnnumbered)},
    };
    for (const auto &[a, b] : different) {
        EXPECT_FALSE(a == b);
        EXPECT_NE(qHash(a, 7), qHash(b, 7));
    }
    EXPECT_EQ(TasksRoute::task(unnumbered).unnumberedTask(), unnumbered);
    EXPECT_FALSE(TasksRoute::task(numbered).unnumberedTask());
    EXPECT_EQ(QSet<TasksRoute>({TasksRoute::project(u"x"_qs), TasksRoute::area(u"x"_qs)}).size(), 2);
}

} // namespace
