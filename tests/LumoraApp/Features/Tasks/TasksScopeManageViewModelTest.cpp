/*
 * Tests the screen that lists areas and projects and opens the dialogs for editing and deleting
 * them. The model derives its rows from the signed-in state, so the tests change a copy of the
 * document, set it back and read the rows again. Edits and deletions are addressed by row and go
 * through an edit sheet or a confirmation. Only saving or confirming leads to a write, whose
 * effect then comes back into the rows through the state.
 */
#include "Features/Tasks/TasksScopeManageViewModel.h"
#include "TasksScopeTestSupport.h"

#include <QSignalSpy>

using namespace lumora;
using namespace lumora::test;

namespace {

class TasksScopeManageViewModelTest : public SignedInScopeTest {
protected:
    void SetUp() override
    {
        // The base prepares the signed-in state first; the model is attached to it afterwards and
        // so starts with the fixture's document.
        SignedInScopeTest::SetUp();
        model.setAppState(&state());
    }

    // One role of every row of a list model.
    static QStringList column(KeyedListModel *rows, const QByteArray &role)
    {
        // A reverse lookup from name to number. An unknown name gives 0, which is Qt::DisplayRole,
        // so a misspelt role shows up as wrong values and not as an error.
        const int index = rows->roleNames().key(role);
        QStringList values;
        for (int row = 0; row < rows->rowCount(); ++row)
            values.append(rows->data(rows->index(row), index).toString());
        return values;
    }

    // Being a member of the derived class, it is destroyed before the base part of the fixture
    // whose state it points to.
    TasksScopeManageViewModel model;
};

TEST_F(TasksScopeManageViewModelTest, ListsTheActiveAreasWithTheirActiveProjectCount)
{
    EXPECT_FALSE(model.isEmpty());
    EXPECT_EQ(column(model.areaRowModel(), "name"), (QStringList{u"工作"_qs, u"家里"_qs, u"空的"_qs}));
    // 工作 shows 2 because only active projects count here; its delete dialog counts 3, archived
    // ones included.
    EXPECT_EQ(column(model.areaRowModel(), "projectCount"), (QStringList{u"2"_qs, u"1"_qs, u"0"_qs}));
    EXPECT_EQ(column(model.areaRowModel(), "color"), (QStringList{u"#B6D2DE"_qs, u"#E8BCC8"_qs, u""_qs}))
        << "only an area without colour is shown in the first palette colour";
}

TEST_F(TasksScopeManageViewModelTest, ListsTheActiveProjectsWithBadgeAndAreaName)
{
    LumoraData data = state().data();
    // Three odd records at once: an area id that no area has, an area without a name, and a kind
    // spelt with a capital S. The last gets the badge 并, as the kind is matched by exact case.
    data.projects[5].areaId = u"a9"_qs;
    data.areas[1].name.clear();
    data.projects[2].kind = u"Sequential"_qs;
    state().setData(data);
    EXPECT_EQ(column(model.projectRowModel(), "name"),
              (QStringList{u"周报"_qs, u"装修"_qs, u"季度计划"_qs, u"搬家"_qs, u"杂事"_qs}));
    EXPECT_EQ(column(model.projectRowModel(), "badge"),
              (QStringList{u"顺"_qs, u"并"_qs, u"并"_qs, u"并"_qs, u"并"_qs}));
    EXPECT_EQ(column(model.projectRowModel(), "areaName"),
              (QStringList{u"工作"_qs, u"无区域"_qs, u"工作"_qs, u"旧区域"_qs, u"无区域"_qs}))
        << "an archived area is still named; a nameless or missing one is none";
}

TEST_F(TasksScopeManageViewModelTest, OnlyArchivedRecordsLeaveItEmpty)
{
    LumoraData data = state().data();
    for (Area &area : data.areas)
        area.archived = true;
    // The areas are archived only in the local copy so far, so the model must still show the
    // original content. This makes sure the emptiness below is a real change.
    EXPECT_TRUE(model.hasProjects());
    for (Project &project : data.projects)
        project.archived = true;
    QSignalSpy changed(&model, &TasksScopeManageViewModel::contentChanged);
    state().setData(data);
    // How often the signal comes is left open; it only has to come at least once.
    EXPECT_GE(changed.size(), 1);
    EXPECT_TRUE(model.isEmpty());
    EXPECT_EQ(model.areaRowModel()->rowCount(), 0);
    EXPECT_EQ(model.projectRowModel()->rowCount(), 0);
}

TEST_F(TasksScopeManageViewModelTest, AreasWithoutProjectsShowNoProjectSection)
{
    LumoraData data = state().data();
    data.projects.clear();
    state().setData(data);
    // Areas alone are enough to keep the screen from counting as empty.
    EXPECT_FALSE(model.isEmpty());
    EXPECT_TRUE(model.hasAreas());
    EXPECT_FALSE(model.hasProjects());
    EXPECT_EQ(column(model.areaRowModel(), "projectCount"), (QStringList{u"0"_qs, u"0"_qs, u"0"_qs}));
}

TEST_F(TasksScopeManageViewModelTest, EditAndNewPresentTheEditSheet)
{
    model.editProject(0);
    ASSERT_TRUE(model.editSheet());
    EXPECT_EQ(model.editSheet()->modeId(), u"project-p1");
    model.closeEditSheet();
    EXPECT_FALSE(model.editSheet());
    model.newProject();
    EXPECT_EQ(model.editSheet()->modeId(), u"new-project-");
    EXPECT_EQ(model.editSheet()->areaId(), u"") << "no area is preselected";
    // Called while the new-project sheet is still open: the new sheet takes its place without a
    // close in between. The pointer is therefore fetched again after each call.
    model.newArea();
    EXPECT_EQ(model.editSheet()->modeId(), u"new-area");
    model.editArea(1);
    EXPECT_EQ(model.editSheet()->name(), u"家里");
}

TEST_F(TasksScopeManageViewModelTest, SavingClosesTheEditSheet)
{
    model.editArea(0);
    // Created after the sheet is open, so the single signal counted below is the closing one.
    QSignalSpy changed(&model, &TasksScopeManageViewModel::editSheetChanged);
    model.editSheet()->setName(u"工作区"_qs);
    model.editSheet()->save();
    // The sheet is gone as soon as save() returns, before the renamed row arrives, so no pointer
    // to it may be kept across the call.
    EXPECT_FALSE(model.editSheet());
    EXPECT_EQ(changed.size(), 1);
    EXPECT_TRUE(waitUntil([&] { return column(model.areaRowModel(), "name").first() == u"工作区"; }));
}

TEST_F(TasksScopeManageViewModelTest, DeletingOnlyAsksAndTheDialogCountsArchivedProjects)
{
    model.deleteArea(0);
    EXPECT_EQ(column(model.areaRowModel(), "projectCount").first(), u"2");
    // The same confirmation object serves the area and later the project, which is why one
    // reference lasts for the whole test.
    TasksScopeDeleteConfirmation &deletion = *model.deletion();
    ASSERT_TRUE(deletion.pending());
    EXPECT_EQ(deletion.title(), u"删除 Area「工作」？");
    EXPECT_EQ(deletion.message(), u"「工作」下的 3 个项目会变成「无区域」，项目本身不会被删。");
    // Lets a request that was wrongly started get through, so that the empty list of writes means
    // something.
    processEvents();
    EXPECT_TRUE(writes().isEmpty());

    deletion.cancel();
    EXPECT_FALSE(deletion.pending());
    EXPECT_EQ(deletion.title(), u"确认删除？");
    EXPECT_EQ(deletion.message(), u"");
    processEvents();
    EXPECT_TRUE(writes().isEmpty());

    model.deleteProject(0);
    EXPECT_EQ(deletion.message(), u"「周报」下挂的 3 个任务会移回收件箱，任务本身保留。");
    deletion.confirm();
    EXPECT_FALSE(deletion.pending());
    // One confirmation leads to four writes, and the DELETE of the project has to be the first.
    // Only that one is checked by name.
    ASSERT_TRUE(waitUntil([&] { return writes().size() == 4; }));
    EXPECT_EQ(summaries().first(), u"DELETE /api/projects/p1");
    EXPECT_TRUE(waitUntil([&] { return model.projectRowModel()->rowCount() == 4; }));
}

} // namespace
