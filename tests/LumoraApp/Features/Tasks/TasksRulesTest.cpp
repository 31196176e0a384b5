/*
 * Pins down three pieces of task logic that need no screen or server: the patch that sets a
 * quadrant, the list of projects offered for a choice, and the equality and hash of routes. Each
 * test builds its own plain values, calls the function and compares the result, so the tests share
 * no state and can run in any order.
 */
#include "Features/Tasks/TasksProjectOptions.h"
#include "Features/Tasks/TasksQuadrantCycle.h"
#include "Features/Tasks/TasksRoute.h"
#include "LumoraCore/tasks/ScopeRecords.h"
#include "tasks/TasksViewKind.h"

#include <QSet>

#include <gmock/gmock.h>

using namespace lumora;
using namespace lumora::test;

namespace {

TEST(TasksQuadrantCycleTest, WritesBothAxesAndReadsBackAsTheSameQuadrant)
{
    // The patch is applied by hand to a fresh task, so the quadrant read back can come from
    // nothing but the two strings written.
    for (Quadrant quadrant : allQuadrants) {
        TodoTask task;
        const JSONValue::Object patch = TasksQuadrantCycle::patch(quadrant);
        ASSERT_EQ(patch.keys(), (QStringList{u"importance"_qs, u"urgency"_qs}));
        task.importance = patch[u"importance"_qs].toString();
        task.urgency = patch[u"urgency"_qs].toString();
        EXPECT_EQ(task.quadrant(), quadrant);
    }
    EXPECT_EQ(JSONValue(TasksQuadrantCycle::patch(Quadrant::q2)).debugString(), u"{importance:high,urgency:low}");
    // Clearing the quadrant sends both keys as explicit nulls; a patch that merely left them out
    // would fail here.
    EXPECT_EQ(JSONValue(TasksQuadrantCycle::patch(std::nullopt)).debugString(), u"{importance:null,urgency:null}");
}

TEST(TasksProjectOptionsTest, ListsAreaProjectsThenLooseOnesAndNothingElse)
{
    LumoraData data;
    data.areas = {area(u"home"_qs, u"Home"_qs), area(u"work"_qs, u"Work"_qs), area(u"old"_qs, u"Old"_qs, true)};
    // Left out are attic (its area is the flagged one), shed (flagged itself), lost (no area has
    // the id "nowhere") and blank (an empty area id is not the same as std::nullopt).
    data.projects = {
        project(u"misc"_qs, u"Misc"_qs, std::nullopt),     project(u"garden"_qs, u"Garden"_qs, u"home"_qs),
        project(u"attic"_qs, u"Attic"_qs, u"old"_qs),      project(u"kitchen"_qs, u"Kitchen"_qs, u"home"_qs),
        project(u"shed"_qs, u"Shed"_qs, u"home"_qs, true), project(u"lost"_qs, u"Lost"_qs, u"nowhere"_qs),
        project(u"blank"_qs, u"Blank"_qs, QString())};
    // misc comes first in the document but last here, since projects with an area go ahead of
    // loose ones. Work has no project and so adds no line.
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
        // Equal routes must hash alike under the same seed, or QSet and QHash would miss them.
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
        // Hashing may collide in general; this only demands that these five pairs do not under
        // seed 7. The area and the task that share "t1" show that the kind of route counts, not
        // just its text.
        EXPECT_NE(qHash(a, 7), qHash(b, 7));
    }
    EXPECT_EQ(TasksRoute::task(unnumbered).unnumberedTask(), unnumbered);
    EXPECT_FALSE(TasksRoute::task(numbered).unnumberedTask());
    EXPECT_EQ(QSet<TasksRoute>({TasksRoute::project(u"x"_qs), TasksRoute::area(u"x"_qs)}).size(), 2);
}

} // namespace
