/*
 * Resolves paths of the form area/project against one fixed document and compares the id of the
 * project found. The document repeats an area name and a project name and holds an archived area
 * and an archived project, so the cases show which record wins and which are passed over.
 */
#include "tasks/TasksProjectResolver.h"

#include "LumoraCore/tasks/ScopeRecords.h"

#include <gtest/gtest.h>

using namespace lumora;
using namespace lumora::test;

namespace {

class ResolverTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        data.areas = {area(u"a1"_qs, u"Work"_qs), area(u"a2"_qs, u"Old"_qs, true), area(u"a3"_qs, u"Work"_qs)};
        data.projects = {project(u"p1"_qs, u"Plan"_qs, u"a1"_qs),       project(u"p2"_qs, u"Plan"_qs, std::nullopt),
                         project(u"p3"_qs, u"Dusty"_qs, u"a2"_qs),      project(u"p4"_qs, u"Later"_qs, u"a3"_qs),
                         project(u"p5"_qs, u"Gone"_qs, u"a1"_qs, true), project(u"p6"_qs, u"Two\nLines"_qs, u"a1"_qs)};
    }

    // Turns "nothing found" into the text `none`, which is no project's id here, so that one table
    // can cover both outcomes.
    QString resolved(const QString &path) const
    {
        const std::optional<Project> found = TasksProjectResolver::resolve(path, data);
        return found ? found->id : u"none"_qs;
    }

    LumoraData data;
};

TEST_F(ResolverTest, FindsTheProjectAPathNames)
{
    // Pieces lose surrounding spaces and tabs, and empty pieces are dropped: `Work//Plan` has two
    // pieces, `/Plan` one and `///` none. Three pieces find nothing, and names must match in case.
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
    // The cut keeps a failure message short for the paths of 10000 characters.
    for (const auto &[path, expected] : cases)
        EXPECT_EQ(resolved(path), expected) << path.left(40).toStdString();
}

} // namespace
