/*
 * Tests the sheet that creates or edits an area or a project, from its mode to the request it
 * sends. A mode supplies the start values, the test changes fields through setters, and save()
 * closes the sheet at once while the write travels on to the test server. The fixture's signed-in
 * state is both the source of the records and the place where saved changes arrive. Tests
 * therefore check the close signal directly but wait for writes.
 */
#include "Features/Tasks/TasksScopeEditViewModel.h"
#include "DesignSystem/AreaPalette.h"
#include "Features/Tasks/TasksScopeOption.h"
#include "TasksScopeTestSupport.h"

#include <QSignalSpy>

using namespace lumora;
using namespace lumora::test;
using TasksScopeEditSheet::Mode;

namespace {

class TasksScopeEditViewModelTest : public SignedInScopeTest {
protected:
    std::unique_ptr<TasksScopeEditViewModel> sheet(Mode mode)
    {
        // The mode arrives by value, so moving it here leaves the caller's own copy usable. The
        // model gets only a pointer to the state and must not outlive the fixture.
        return std::make_unique<TasksScopeEditViewModel>(std::move(mode), &state());
    }
    // The lookup result is dereferenced unchecked, so the id has to exist in the fixture's
    // document; the same goes for project().
    Area area(const char16_t *id) { return *state().data().area(QString::fromUtf16(id)); }
    Project project(const char16_t *id) { return *state().data().project(QString::fromUtf16(id)); }

    // Saves, and waits for the write to reach the server.
    void save(TasksScopeEditViewModel &model)
    {
        // The spy has to exist before save(), because the signal is expected during that call and
        // no events run before the count is checked.
        QSignalSpy closed(&model, &TasksScopeEditViewModel::closeRequested);
        model.save();
        EXPECT_EQ(closed.size(), 1) << "the sheet closes without waiting for the writer";
        // Waits for exactly one recorded write, so this helper suits tests that write once. A
        // failed ASSERT leaves only this helper, and the calling test goes on.
        ASSERT_TRUE(waitUntil([&] { return writes().size() == 1; }));
    }
};

// A variant holding some other type would yield a default-made option, so a wrong element type
// shows up as a wrong label rather than a crash.
QStringList labels(const QVariantList &options)
{
    QStringList result;
    for (const QVariant &option : options)
        result.append(option.value<TasksScopeOption>().label);
    return result;
}

// Returns a list so that no ring, or more than one, is as visible to the tests as the right one.
QStringList selectedSwatches(const TasksScopeEditViewModel &model)
{
    QStringList result;
    for (const QVariant &swatch : model.swatches()) {
        if (swatch.toMap().value(u"selected"_qs).toBool())
            result.append(swatch.toMap().value(u"color"_qs).toString());
    }
    return result;
}

TEST(TasksScopeEditMode, IdsTellThePresenterWhenANewSheetIsNeeded)
{
    Area area;
    area.id = u"a1"_qs;
    Project project;
    project.id = u"p1"_qs;
    EXPECT_EQ(Mode::newArea().id(), u"new-area");
    EXPECT_EQ(Mode::editArea(area).id(), u"area-a1");
    EXPECT_EQ(Mode::newProject().id(), u"new-project-");
    // The preselected area is part of the id, so starting a project from another area counts as a
    // different sheet. Without an area the id simply ends at the hyphen.
    EXPECT_EQ(Mode::newProject(u"a1"_qs).id(), u"new-project-a1");
    EXPECT_EQ(Mode::editProject(project).id(), u"project-p1");
}

TEST_F(TasksScopeEditViewModelTest, EachModeHasItsTitleFieldAndPickers)
{
    struct Expected {
        Mode mode;
        QString title, label, placeholder;
        bool pickers;
    };
    const QList<Expected> cases = {
        {Mode::newArea(), u"新建 Area"_qs, u"Area 名"_qs, u"如：工作"_qs, false},
        {Mode::editArea(area(u"a1")), u"编辑 Area"_qs, u"Area 名"_qs, u"如：工作"_qs, false},
        {Mode::newProject(), u"新建项目"_qs, u"项目名"_qs, u"如：写周报"_qs, true},
        {Mode::editProject(project(u"p1")), u"编辑项目"_qs, u"项目名"_qs, u"如：写周报"_qs, true},
    };
    // One model is built per case, so nothing carries over from one mode to the next.
    for (const Expected &expected : cases) {
        const auto model = sheet(expected.mode);
        EXPECT_EQ(model->title(), expected.title);
        EXPECT_EQ(model->fieldLabel(), expected.label);
        EXPECT_EQ(model->placeholder(), expected.placeholder);
        EXPECT_EQ(model->showsProjectPickers(), expected.pickers) << expected.title.toStdString();
    }
}

TEST_F(TasksScopeEditViewModelTest, StartValuesComeFromTheMode)
{
    const auto newArea = sheet(Mode::newArea());
    EXPECT_EQ(newArea->name(), u"");
    EXPECT_EQ(newArea->color(), u"#E8BCC8");

    const auto editArea = sheet(Mode::editArea(area(u"a1")));
    EXPECT_EQ(editArea->name(), u"工作");
    EXPECT_EQ(editArea->color(), u"#B6D2DE");
    // a2 has no colour of its own and falls back to the one a new area starts with.
    EXPECT_EQ(sheet(Mode::editArea(area(u"a2")))->color(), u"#E8BCC8") << "an area without colour";

    const auto newProject = sheet(Mode::newProject(u"a9"_qs));
    EXPECT_EQ(newProject->name(), u"");
    // The area id is taken over without checking that an area a9 exists.
    EXPECT_EQ(newProject->areaId(), u"a9") << "kept although no option has it";
    EXPECT_EQ(newProject->kind(), u"parallel");
    EXPECT_EQ(newProject->color(), u"#5AD8A6");

    const auto sequential = sheet(Mode::editProject(project(u"p1")));
    EXPECT_EQ(sequential->name(), u"周报");
    EXPECT_EQ(sequential->areaId(), u"a1");
    EXPECT_EQ(sequential->kind(), u"sequential");
    EXPECT_EQ(sequential->color(), u"#5AD8A6");
    // p6 has no kind stored, and the sheet then shows parallel, the same default as for a new
    // project.
    const auto noKind = sheet(Mode::editProject(project(u"p6")));
    EXPECT_EQ(noKind->kind(), u"parallel");
    EXPECT_EQ(noKind->areaId(), u"");
    EXPECT_EQ(sheet(Mode::editProject(project(u"p5")))->areaId(), u"a4") << "an archived area stays";
}

TEST_F(TasksScopeEditViewModelTest, OffersNoAreaThenTheActiveAreasAndFollowsTheDocument)
{
    // The option for no area has an empty id and always leads here; the archived area a4 is not
    // offered, although a project already in it keeps it.
    const auto model = sheet(Mode::newProject());
    EXPECT_EQ(model->areaOptions().first().value<TasksScopeOption>(), (TasksScopeOption{QString(), u"无区域"_qs}));
    EXPECT_EQ(labels(model->areaOptions()), (QStringList{u"无区域"_qs, u"工作"_qs, u"家里"_qs, u"空的"_qs}));
    EXPECT_EQ(labels(model->kindOptions()), (QStringList{u"并行"_qs, u"顺序"_qs}));
    EXPECT_EQ(model->kindOptions().last().value<TasksScopeOption>().id, u"sequential");

    QSignalSpy changed(model.get(), &TasksScopeEditViewModel::areaOptionsChanged);
    // This is a copy; the model hears of the removal only through setData(). Exactly one change
    // signal is expected, with no events processed in between.
    LumoraData data = state().data();
    data.areas.removeFirst();
    state().setData(data);
    EXPECT_EQ(changed.size(), 1);
    EXPECT_EQ(labels(model->areaOptions()), (QStringList{u"无区域"_qs, u"家里"_qs, u"空的"_qs}));
}

TEST_F(TasksScopeEditViewModelTest, AreasPickFromThePaletteAndProjectsAlsoFromTheirOwnGreen)
{
    const auto area = sheet(Mode::newArea());
    EXPECT_EQ(area->palette(), AreaPalette::colors());
    EXPECT_EQ(selectedSwatches(*area), QStringList{u"#E8BCC8"_qs});
    const auto project = sheet(Mode::newProject());
    // The projects' own green goes in front of the shared palette and is also the colour a new
    // project starts with.
    EXPECT_EQ(project->palette(), QStringList{u"#5AD8A6"_qs} + AreaPalette::colors());
    EXPECT_EQ(selectedSwatches(*project), QStringList{u"#5AD8A6"_qs});
    project->setColor(u"#CBBFD9"_qs);
    EXPECT_EQ(selectedSwatches(*project), QStringList{u"#CBBFD9"_qs});
}

TEST_F(TasksScopeEditViewModelTest, AColourOffThePaletteRingsNoSwatchAndIsSavedUnchanged)
{
    Area odd = area(u"a1");
    // The first value is a palette colour in lower case: the comparison is by exact text, so
    // #e8bcc8 does not ring #E8BCC8.
    for (const QString &color : {u"#e8bcc8"_qs, u"not a colour"_qs}) {
        odd.color = color;
        const auto model = sheet(Mode::editArea(odd));
        EXPECT_TRUE(selectedSwatches(*model).isEmpty()) << color.toStdString();
    }
    // After the loop, odd still holds its last value, "not a colour", and that is what must reach
    // the server untouched.
    const auto model = sheet(Mode::editArea(odd));
    save(*model);
    EXPECT_THAT(writes(), ::testing::ElementsAre(
                              sent("PUT", u"/api/areas/a1"_qs, R"({"name": "工作", "color": "not a colour"})")));
}

TEST_F(TasksScopeEditViewModelTest, ABlankNameCannotBeSaved)
{
    const auto model = sheet(Mode::newArea());
    QSignalSpy closed(model.get(), &TasksScopeEditViewModel::closeRequested);
    // The last name mixes a space, a line break, a tab and a full-width space, so trimming has to
    // know more than the ASCII blank.
    for (const QString &name : {u""_qs, u"   "_qs, u" \n\t　"_qs}) {
        model->setName(name);
        EXPECT_FALSE(model->canSave()) << name.toStdString();
        model->save();
    }
    model->setName(u" 工作 \n"_qs);
    EXPECT_TRUE(model->canSave());
    EXPECT_EQ(model->name(), u" 工作 \n") << "the field keeps what was typed";
    // Gives a queued close or write the chance to appear before the test claims there was none.
    // Setting a valid name above must not save by itself either.
    processEvents();
    EXPECT_TRUE(closed.isEmpty());
    EXPECT_TRUE(writes().isEmpty());
}

TEST_F(TasksScopeEditViewModelTest, ANewAreaIsSentTrimmedWithItsColour)
{
    const auto model = sheet(Mode::newArea());
    model->setName(u" 学习 \n"_qs);
    model->setColor(u"#EBCDA8"_qs);
    save(*model);
    // The number of writes has to be certain before writes()[0] is read, hence the ASSERT.
    ASSERT_EQ(summaries(), QStringList{u"POST /api/areas"_qs});
    // Only the sent name is trimmed: " 学习 \n" goes out as "学习", while the field itself keeps the
    // typed text.
    EXPECT_EQ(writes()[0].body[u"name"_qs], u"学习"_qs);
    EXPECT_EQ(writes()[0].body[u"color"_qs], u"#EBCDA8"_qs);
}

TEST_F(TasksScopeEditViewModelTest, EditingAnAreaWithoutColourWritesTheColourShown)
{
    // Nothing is edited here, yet saving stores the fallback colour: what the sheet shows is what
    // it writes, even where the record had no value.
    const auto model = sheet(Mode::editArea(area(u"a2")));
    save(*model);
    EXPECT_THAT(writes(),
                ::testing::ElementsAre(sent("PUT", u"/api/areas/a2"_qs, R"({"name": "家里", "color": "#E8BCC8"})")));
}

TEST_F(TasksScopeEditViewModelTest, ANewProjectGoesIntoTheChosenArea)
{
    const auto model = sheet(Mode::newProject(u"a1"_qs));
    model->setName(u"年终总结"_qs);
    model->setKind(u"sequential"_qs);
    save(*model);
    ASSERT_EQ(summaries(), QStringList{u"POST /api/projects"_qs});
    const QJsonObject body = writes()[0].body.object();
    EXPECT_EQ(body[u"areaId"_qs], u"a1"_qs);
    EXPECT_EQ(body[u"kind"_qs], u"sequential"_qs);
    EXPECT_EQ(body[u"color"_qs], u"#5AD8A6"_qs);
    // The write reaching the server is not the end of it; the new project must also turn up at the
    // end of the local document.
    EXPECT_TRUE(waitUntil([&] { return state().data().projects.last().name == u"年终总结"; }));
}

TEST_F(TasksScopeEditViewModelTest, NoAreaIsSentAsNull)
{
    const auto model = sheet(Mode::editProject(project(u"p3")));
    // An empty id stands for no area inside the sheet but has to go out as a JSON null. The key
    // must stay in the body for the project to leave its area.
    model->setAreaId(QString());
    model->setColor(u"#ECC2AC"_qs);
    save(*model);
    EXPECT_THAT(writes(), ::testing::ElementsAre(
                              sent("PUT", u"/api/projects/p3"_qs,
                                   R"({"name": "装修", "kind": "parallel", "areaId": null, "color": "#ECC2AC"})")));
}

TEST_F(TasksScopeEditViewModelTest, AnArchivedAreaAndAnAbsentKindAreSavedAsShown)
{
    // Saved without an edit, so the body shows what the sheet filled in: the area a4 survives
    // although it is not among the options, and the kind becomes "parallel".
    const auto model = sheet(Mode::editProject(project(u"p5")));
    save(*model);
    EXPECT_THAT(writes(), ::testing::ElementsAre(
                              sent("PUT", u"/api/projects/p5"_qs,
                                   R"({"name": "搬家", "kind": "parallel", "areaId": "a4", "color": "#5AD8A6"})")));
}

} // namespace
