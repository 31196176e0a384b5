/*
 * Feeds single lines of text to the quick-entry model and checks the preview rows, the final
 * title, the resolved project and the task built from them. Parameterised suites cover the line
 * syntax, the project precedence and the evening flag, while single tests cover a moving clock, a
 * changed document, opening and submitting. SetUp() binds the model to the fixture's state, whose
 * clock decides what a word such as 明天 means. Tests that submit sign in first, then compare the
 * tasks in the state or on the server with what was there before.
 */
#include "Features/Tasks/QuickEntryViewModel.h"
#include "QuickEntryTestSupport.h"

#include <QSignalSpy>

#include <gmock/gmock.h>

using namespace lumora;
using namespace lumora::test;

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::Pair;

class QuickEntryViewModelTest : public QuickEntryFixture {
protected:
    void SetUp() override
    {
        // The base class comes first because the next line already uses the state pointer it
        // provides.
        QuickEntryFixture::SetUp();
        model.setAppState(state);
    }

    // Each preview row as key and value.
    QList<std::pair<QString, QString>> previewRows()
    {
        QList<std::pair<QString, QString>> rows;
        // Index 0 of a row holds the symbol name, 1 the key and 2 the value. The symbol is left
        // out here and checked by RowsCarryTheirSymbols.
        for (const KeyedListModel::Row &row : model.previewRows()->rows())
            rows.append({row.values.at(1).toString(), row.values.at(2).toString()});
        return rows;
    }

    QuickEntryViewModel model;
};

// One input line with the preview it must give. Rows are compared as a whole list, so their order
// counts and an extra row fails the case.
struct PreviewCase {
    QString line;
    // The hint shown while the line is blank; it is empty as soon as there is a row to show.
    QString message;
    QList<std::pair<QString, QString>> rows;
    // Also decides canSubmit(): an empty final title must make the model refuse the line.
    QString finalTitle;
};

class QuickEntryPreview : public QuickEntryViewModelTest, public ::testing::WithParamInterface<PreviewCase> {};

} // namespace

TEST_P(QuickEntryPreview, ShowsWhatTheLineSays)
{
    const PreviewCase &c = GetParam();
    model.setText(c.line);
    EXPECT_EQ(model.previewMessage(), c.message);
    EXPECT_EQ(previewRows(), c.rows);
    EXPECT_EQ(model.finalTitle(), c.finalTitle);
    EXPECT_EQ(model.canSubmit(), !c.finalTitle.isEmpty());
}

// The day words depend on the fixture's clock: 明天下午3点 becomes 12/18 15:00 and 今晚 becomes 12/17
// 20:00. A date without a time, as in @9/12, is shown at 18:00. Importance and urgency may be
// given apart and are joined into one quadrant, so !重要 with !紧急 is Q1 and !不重要 with !紧急 is Q3. An
// ideographic space counts as blank, like an ordinary space or a line break.
INSTANTIATE_TEST_SUITE_P(
    QuickEntry, QuickEntryPreview,
    ::testing::Values(
        PreviewCase{u""_qs, u"实时解析预览将在这里显示"_qs, {}, u""_qs},
        PreviewCase{u" \u3000\n "_qs, u"实时解析预览将在这里显示"_qs, {}, u""_qs},
        // Structured without a title: only the quadrant row, and nothing to add.
        PreviewCase{u"!Q1"_qs, u""_qs, {{u"象限"_qs, u"Q1 · 立刻做"_qs}}, u""_qs},
        PreviewCase{u"明天下午3点 交房租 #家 #月度 !Q2 >工作/周报"_qs,
                    u""_qs,
                    {{u"标题"_qs, u"交房租"_qs},
                     {u"时间"_qs, u"12/18 15:00"_qs},
                     {u"象限"_qs, u"Q2 · 计划做"_qs},
                     {u"标签"_qs, u"#家 #月度"_qs},
                     {u"项目"_qs, u"工作/周报"_qs}},
                    u"交房租"_qs},
        PreviewCase{u"@9/12 体检 !重要 !紧急"_qs,
                    u""_qs,
                    {{u"标题"_qs, u"体检"_qs}, {u"时间"_qs, u"9/12 18:00"_qs}, {u"象限"_qs, u"Q1 · 立刻做"_qs}},
                    u"体检"_qs},
        PreviewCase{u"!不重要 !紧急 打电话"_qs,
                    u""_qs,
                    {{u"标题"_qs, u"打电话"_qs}, {u"象限"_qs, u"Q3 · 委托"_qs}},
                    u"打电话"_qs},
        PreviewCase{
            u"!Q4 刷手机"_qs, u""_qs, {{u"标题"_qs, u"刷手机"_qs}, {u"象限"_qs, u"Q4 · 不做"_qs}}, u"刷手机"_qs},
        // A path naming no project is noted, and goes back in front of the title.
        PreviewCase{u"写周报 >工作/不存在"_qs,
                    u""_qs,
                    {{u"标题"_qs, u"写周报"_qs}, {u"项目"_qs, u"工作/不存在（未匹配，当普通标题）"_qs}},
                    u"工作/不存在 写周报"_qs},
        PreviewCase{u">不存在"_qs, u""_qs, {{u"项目"_qs, u"不存在（未匹配，当普通标题）"_qs}}, u"不存在"_qs},
        // A path through an archived area names nothing.
        PreviewCase{u"x >旧区域/旧周报"_qs,
                    u""_qs,
                    {{u"标题"_qs, u"x"_qs}, {u"项目"_qs, u"旧区域/旧周报（未匹配，当普通标题）"_qs}},
                    u"旧区域/旧周报 x"_qs},
        // A bare ">" before a tag: an empty path, which adds nothing to the title.
        PreviewCase{u"x > #y"_qs,
                    u""_qs,
                    {{u"标题"_qs, u"x"_qs}, {u"标签"_qs, u"#y"_qs}, {u"项目"_qs, u"（未匹配，当普通标题）"_qs}},
                    u"x"_qs},
        PreviewCase{
            u"🎉 派对 今晚"_qs, u""_qs, {{u"标题"_qs, u"🎉 派对"_qs}, {u"时间"_qs, u"12/17 20:00"_qs}}, u"🎉 派对"_qs}));

// Rows keep a fixed order of title, time, quadrant, tags and project, whatever the order in the
// line. Here the time is typed before the title and still comes second.
TEST_F(QuickEntryViewModelTest, RowsCarryTheirSymbols)
{
    model.setText(u"明天 交房租 !Q2 #家 >杂项"_qs);
    QStringList symbols;
    for (const KeyedListModel::Row &row : model.previewRows()->rows())
        symbols.append(row.values.at(0).toString());
    EXPECT_THAT(symbols, ElementsAre(u"text.alignleft"_qs, u"calendar"_qs, u"target"_qs, u"tag"_qs, u"folder"_qs));
}

// Two fixed entries come first: an empty id for automatic and "__inbox__" for the inbox. Projects
// inside an area follow as "area / project", and the one without an area comes last under its bare
// name. The match is exact, so a project of an archived area must not be listed.
TEST_F(QuickEntryViewModelTest, OptionsStartWithAutomaticAndInbox)
{
    QList<std::pair<QString, QString>> options;
    for (const TasksScopeOption &option : model.projectOptions())
        options.append({option.id, option.label});
    EXPECT_THAT(options, ElementsAre(Pair(u""_qs, u"自动（按语法 / 当前项目）"_qs), Pair(u"__inbox__"_qs, u"收件箱"_qs),
                                     Pair(u"p1"_qs, u"工作 / 周报"_qs), Pair(u"p2"_qs, u"家里 / 装修"_qs),
                                     Pair(u"p3"_qs, u"杂项"_qs)));
}

namespace {

struct ProjectCase {
    QString line;
    // Empty means automatic, "__inbox__" forces no project, and other values are taken as a
    // project id.
    QString choice;
    // The project handed in by the caller. It counts only when the picker is on automatic and no
    // path matches.
    std::optional<QString> preset;
    // No value means the task ends up in the inbox.
    std::optional<QString> projectId;
    QString finalTitle;
};

class QuickEntryProject : public QuickEntryViewModelTest, public ::testing::WithParamInterface<ProjectCase> {};

} // namespace

// Precedence runs from the picker to a matching path and then to the preset. The title follows a
// separate rule: only an unmatched path goes back into it, whichever source won the project.
TEST_P(QuickEntryProject, ThePickerThenThePathThenThePreset)
{
    const ProjectCase &c = GetParam();
    model.setDefaultProjectId(c.preset);
    model.setProjectChoice(c.choice);
    model.setText(c.line);
    EXPECT_EQ(model.resolvedProjectId(), c.projectId);
    EXPECT_EQ(model.finalTitle(), c.finalTitle);
    // The built task must agree with resolvedProjectId(), or the screen would name one project and
    // the task be stored in another.
    EXPECT_EQ(model.buildTask(model.result()).projectId, c.projectId);
}

INSTANTIATE_TEST_SUITE_P(
    QuickEntry, QuickEntryProject,
    ::testing::Values(
        // An unmatched path: the preset project, or none, and the path stays in the title.
        ProjectCase{u"写周报 >工作/不存在"_qs, u""_qs, u"p2"_qs, u"p2"_qs, u"工作/不存在 写周报"_qs},
        ProjectCase{u"写周报 >工作/不存在"_qs, u""_qs, std::nullopt, std::nullopt, u"工作/不存在 写周报"_qs},
        // A matching path beats the preset and leaves the title.
        ProjectCase{u"写周报 >工作/周报"_qs, u""_qs, u"p2"_qs, u"p1"_qs, u"写周报"_qs},
        ProjectCase{u"写周报 >杂项"_qs, u""_qs, std::nullopt, u"p3"_qs, u"写周报"_qs},
        // "收件箱" beats a matching path, which still leaves the title.
        ProjectCase{u"写周报 >工作/周报"_qs, u"__inbox__"_qs, u"p2"_qs, std::nullopt, u"写周报"_qs},
        // A picked project beats the path, matched or not; an unmatched path still goes into the title.
        ProjectCase{u"写周报 >工作/周报"_qs, u"p3"_qs, std::nullopt, u"p3"_qs, u"写周报"_qs},
        ProjectCase{u"写周报 >工作/不存在"_qs, u"p3"_qs, u"p2"_qs, u"p3"_qs, u"工作/不存在 写周报"_qs},
        // A vanished project stays chosen.
        ProjectCase{u"写周报"_qs, u"p_GONE"_qs, std::nullopt, u"p_GONE"_qs, u"写周报"_qs},
        ProjectCase{u"写周报"_qs, u""_qs, u"p2"_qs, u"p2"_qs, u"写周报"_qs}));

// Tasks are compared whole, so fields not set in the expected task must keep their defaults. The
// evening flag is one of them, since 15:00 is too early for it.
TEST_F(QuickEntryViewModelTest, BuildsTheWholeTask)
{
    model.setProjectChoice(u"p2"_qs);
    model.setText(u"明天下午3点 交房租 #家 !Q2"_qs);
    TodoTask expected;
    expected.title = u"交房租"_qs;
    expected.projectId = u"p2"_qs;
    // 15:00 on the 18th in a zone eight hours ahead of UTC is 07:00 UTC.
    expected.when = u"2026-12-18T07:00:00.000Z"_qs;
    // Q2 is stored as two fields, high importance and low urgency, not as a quadrant name.
    expected.importance = u"high"_qs;
    expected.urgency = u"low"_qs;
    expected.tags = {u"家"_qs};
    EXPECT_EQ(model.buildTask(model.result()), expected);
}

namespace {

struct EveningCase {
    QString line;
    bool evening;
};

class QuickEntryEvening : public QuickEntryViewModelTest, public ::testing::WithParamInterface<EveningCase> {};

} // namespace

// The limit is strict: 下午6点 is 18:00 and does not count, while 下午7点 does. The day plays no part,
// so 23:00 tomorrow is an evening too, and a line without a time never is.
TEST_P(QuickEntryEvening, OnlyAfterSixInTheEvening)
{
    model.setText(GetParam().line);
    EXPECT_EQ(model.buildTask(model.result()).evening, GetParam().evening) << GetParam().line.toStdString();
}

INSTANTIATE_TEST_SUITE_P(QuickEntry, QuickEntryEvening,
                         ::testing::Values(EveningCase{u"今晚 跑步"_qs, true}, EveningCase{u"下午7点 散步"_qs, true},
                                           EveningCase{u"下午6点 喝茶"_qs, false},
                                           EveningCase{u"明天晚上11点 睡觉"_qs, true},
                                           EveningCase{u"10:30 站会"_qs, false}, EveningCase{u"跑步"_qs, false}));

TEST_F(QuickEntryViewModelTest, EveningIsReadInTheDevicesZone)
{
    // Declared before the clock is set and the line is parsed, so that both happen while the
    // device is in Berlin.
    DeviceZoneScope berlin("Europe/Berlin");
    // 15:00 in Berlin is 22:00 in Shanghai, and 20:00 in Berlin 03:00 there.
    state->clock().setNow(QDateTime(QDate(2026, 12, 17), QTime(9, 0), QTimeZone("Europe/Berlin")));
    // Tells the zones apart from both sides: read in Shanghai, 15:00 Berlin time would wrongly be
    // an evening, and 今晚 at 20:00 would wrongly not be one.
    model.setText(u"下午3点 x"_qs);
    const TodoTask task = model.buildTask(model.result());
    EXPECT_EQ(task.when, u"2026-12-17T14:00:00.000Z"_qs);
    EXPECT_FALSE(task.evening);
    model.setText(u"今晚 x"_qs);
    EXPECT_TRUE(model.buildTask(model.result()).evening);
}

// The text is set once and not touched again, so the second preview can only come from parsing it
// anew for the new day. A day without a time is put at 09:00.
TEST_F(QuickEntryViewModelTest, RelativeDaysFollowTheClock)
{
    model.setText(u"明天 交房租"_qs);
    EXPECT_THAT(previewRows(), ElementsAre(Pair(u"标题"_qs, u"交房租"_qs), Pair(u"时间"_qs, u"12/18 09:00"_qs)));
    // Created after setText(), so that only signals caused by the clock are counted.
    QSignalSpy parsed(&model, &QuickEntryViewModel::parsedChanged);
    state->clock().setNow(thursdayMorning().addDays(1));
    // At least one signal is asked for; how many the clock change sends is left open.
    EXPECT_GE(parsed.size(), 1);
    EXPECT_THAT(previewRows(), ElementsAre(Pair(u"标题"_qs, u"交房租"_qs), Pair(u"时间"_qs, u"12/19 09:00"_qs)));
}

// While no project matches, the path stands in front of the title. Once the document gains 刷墙 in
// the area 家里, the same text resolves and the path leaves the title.
TEST_F(QuickEntryViewModelTest, ANewProjectInTheDocumentResolvesThePath)
{
    model.setText(u"买漆 >家里/刷墙"_qs);
    EXPECT_EQ(model.finalTitle(), u"家里/刷墙 买漆"_qs);
    // A copy is edited and handed back through setData(), which is what lets the model notice the
    // change.
    LumoraData data = state->data();
    Project project;
    project.id = u"p_NEW"_qs;
    project.name = u"刷墙"_qs;
    project.areaId = u"a2"_qs;
    data.projects.append(project);
    state->setData(data);
    EXPECT_EQ(model.finalTitle(), u"买漆"_qs);
    EXPECT_EQ(model.resolvedProjectId(), u"p_NEW"_qs);
    // The new project was appended last to the document but is listed with the projects of its
    // area. After automatic, the inbox, p1 and p2 it takes index 4, and p3, which has no area,
    // stays at the end.
    EXPECT_EQ(model.projectOptions().back(), (TasksScopeOption{u"p3"_qs, u"杂项"_qs}));
    EXPECT_EQ(model.projectOptions().at(4), (TasksScopeOption{u"p_NEW"_qs, u"家里 / 刷墙"_qs}));
}

// The first open() finds an empty field and fills it. The second finds typed text, which must
// survive although the prefill is still set.
TEST_F(QuickEntryViewModelTest, OpeningTakesThePrefillOnlyWhenNothingWasTyped)
{
    model.setPrefill(u"#家 "_qs);
    model.open();
    EXPECT_EQ(model.text(), u"#家 "_qs);
    model.setText(u"买菜"_qs);
    model.open();
    EXPECT_EQ(model.text(), u"买菜"_qs);
}

TEST_F(QuickEntryViewModelTest, NothingIsAddedWithoutATitle)
{
    signIn();
    const qsizetype before = serverTasks(app.server).size();
    QSignalSpy closes(&model, &QuickEntryViewModel::closeRequested);
    // An empty line, a blank one, and one with a quadrant and a tag but no title: submit() must
    // refuse the three alike and not ask to close.
    for (const QString &line : {u""_qs, u"   "_qs, u"!Q1 #家"_qs}) {
        model.setText(line);
        model.submit();
    }
    // Gives a request that was started by mistake the chance to show up before the counts are
    // compared.
    processEvents();
    EXPECT_EQ(closes.size(), 0);
    EXPECT_EQ(state->data().tasks.size(), before);
    EXPECT_EQ(serverTasks(app.server).size(), before);
}

TEST_F(QuickEntryViewModelTest, AQuickDoubleSubmitCreatesOneTask)
{
    signIn();
    const qsizetype before = serverTasks(app.server).size();
    QSignalSpy closes(&model, &QuickEntryViewModel::closeRequested);
    model.setText(u"明天下午3点 交房租 #家 !Q2"_qs);
    model.submit();
    model.submit();
    // Checked before waiting for the server: closing does not depend on its answer, and the second
    // submit() must not ask again.
    EXPECT_EQ(closes.size(), 1);
    // An assertion, because the lines below read the last task of the server and would otherwise
    // look at an older one.
    ASSERT_TRUE(createdAndNumbered(before + 1));
    EXPECT_EQ(serverTasks(app.server).size(), before + 1);
    const QJsonObject created = serverTasks(app.server).last().toObject();
    EXPECT_EQ(created.value(u"title"_qs).toString(), u"交房租"_qs);
    EXPECT_EQ(created.value(u"when"_qs).toString(), u"2026-12-18T07:00:00.000Z"_qs);
}

// The line is first parsed on the 17th, then the clock moves on a day. A task built from the
// earlier parse would be planned for the 17th; the one stored has 09:00 on the 18th, which is
// 01:00 UTC.
TEST_F(QuickEntryViewModelTest, SubmitReadsTheLineAtTheMomentOfSubmitting)
{
    signIn();
    model.setText(u"今天 体检"_qs);
    state->clock().setNow(thursdayMorning().addDays(1));
    model.submit();
    ASSERT_TRUE(createdAndNumbered(6));
    EXPECT_EQ(state->data().tasks.last().when, u"2026-12-18T01:00:00.000Z"_qs);
}
