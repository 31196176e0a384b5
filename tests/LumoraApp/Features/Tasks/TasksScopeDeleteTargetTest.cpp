/*
 * Checks what a delete dialog says and counts before an area or a project is removed. Each test
 * builds a target from one record and the document, then reads its id, title, message and count.
 * The count is taken when the target is built, so later changes to the document do not reach it.
 */
#include "Features/Tasks/TasksScopeDeleteTarget.h"

#include <gtest/gtest.h>

using namespace lumora;

namespace {

// Three projects name a1, one of them archived, and none names a2. Three tasks name p1, and none
// names p4. The tests pick records by position, so the order of these lists matters as much as the
// ids.
LumoraData document()
{
    LumoraData data;
    data.areas = {{.id = u"a1"_qs, .name = u"工作"_qs}, {.id = u"a2"_qs, .name = u"空的"_qs}};
    data.projects = {{.id = u"p1"_qs, .name = u"周报"_qs, .areaId = u"a1"_qs},
                     {.id = u"p2"_qs, .name = u"旧项目"_qs, .areaId = u"a1"_qs, .archived = true},
                     {.id = u"p3"_qs, .name = u"季度计划"_qs, .areaId = u"a1"_qs},
                     {.id = u"p4"_qs, .name = u"杂事"_qs}};
    data.tasks = {{.id = u"t1"_qs, .projectId = u"p1"_qs},
                  {.id = u"t2"_qs, .projectId = u"p1"_qs, .completedAt = u""_qs},
                  {.id = u""_qs, .projectId = u"p1"_qs},
                  {.id = u"t4"_qs, .projectId = u""_qs}};
    return data;
}

TEST(TasksScopeDeleteTarget, CountsEveryProjectOfAnAreaArchivedOnesIncluded)
{
    const LumoraData data = document();
    const TasksScopeDeleteTarget target = TasksScopeDeleteTarget::area(data.areas[0], data);
    ASSERT_TRUE(target.areaCase());
    // p1, p2 and p3 make 3; p2 is archived but would lose its area as well.
    EXPECT_EQ(target.areaCase()->projectCount, 3);
    EXPECT_EQ(target.id(), u"area-a1");
    EXPECT_EQ(target.title(), u"删除 Area「工作」？");
    EXPECT_EQ(target.message(), u"「工作」下的 3 个项目会变成「无区域」，项目本身不会被删。");
}

TEST(TasksScopeDeleteTarget, CountsEveryTaskOfAProjectCompletedAndUnnumberedOnesIncluded)
{
    const LumoraData data = document();
    const TasksScopeDeleteTarget target = TasksScopeDeleteTarget::project(data.projects[0], data);
    ASSERT_TRUE(target.projectCase());
    EXPECT_EQ(target.projectCase()->taskCount, 3);
    EXPECT_EQ(target.id(), u"project-p1");
    EXPECT_EQ(target.title(), u"删除项目「周报」？");
    EXPECT_EQ(target.message(), u"「周报」下挂的 3 个任务会移回收件箱，任务本身保留。");
}

TEST(TasksScopeDeleteTarget, SaysWhenNothingIsDetached)
{
    const LumoraData data = document();
    // A count of zero selects another sentence instead of putting 0 into the usual one.
    EXPECT_EQ(TasksScopeDeleteTarget::area(data.areas[1], data).message(), u"「空的」下没有项目，删掉不影响其它内容。");
    EXPECT_EQ(TasksScopeDeleteTarget::project(data.projects[3], data).message(),
              u"「杂事」下没有任务，删掉不影响其它内容。");
}

TEST(TasksScopeDeleteTarget, KeepsItsCountWhenTheDocumentChanges)
{
    LumoraData data = document();
    const TasksScopeDeleteTarget target = TasksScopeDeleteTarget::area(data.areas[0], data);
    // Clearing the projects would bring a fresh count down to 0, so the 3 below can only be the
    // stored one.
    data.projects.clear();
    EXPECT_EQ(target.areaCase()->projectCount, 3);
    EXPECT_EQ(target.message(), u"「工作」下的 3 个项目会变成「无区域」，项目本身不会被删。");
}

} // namespace
