/*
 * Tests the editor's view-model without a screen: which request each edit sends, and which values
 * come from the live task or from the editor's local copies. After open(), a test calls a setter
 * or an action, then onlyUpdate() checks the one request or expectNothingSent() checks that there
 * was none. Requests and finished writers add up during a test, so clearWrites() goes between
 * steps that are checked on their own. Titles and notes are kept as typed until they are
 * committed, while the header values follow the document.
 */
#include "Features/Tasks/TaskDetailViewModel.h"
#include "Features/Tasks/TasksTaskWriter.h"
#include "LumoraApp/Features/Tasks/TaskDetailTestSupport.h"
#include "util/DateUtils.h"

#include <QElapsedTimer>
#include <QRegularExpression>

#include <gmock/gmock.h>

using namespace lumora;
using namespace lumora::test;

namespace {

// Each test runs in both zones: one without daylight saving and one with it.
class TaskDetailViewModelTest : public TaskDetailFixture, public ::testing::WithParamInterface<const char *> {
protected:
    // The parameter is already set when the test object is built, so the base class can use it to
    // put the device in that zone before anything else runs.
    TaskDetailViewModelTest() : TaskDetailFixture(GetParam()) {}

    // The state is set before the id, because the id is looked up in the state's document to fill
    // the local copies.
    void open(const QString &id)
    {
        editor.setAppState(state);
        editor.setTaskId(id);
    }

    // The one write the editor sent, as PUT /api/tasks/<id>.
    QJsonObject onlyUpdate(const QString &id)
    {
        // Waits for the writer first, then a moment longer, so that a second, unwanted request
        // would be counted too.
        EXPECT_TRUE(waitForWriters(1));
        letWritesArrive();
        const QList<devserver::RecordedRequest> sent = writes();
        EXPECT_EQ(sent.size(), 1);
        // The size check above does not stop the test, so an empty list must be caught before its
        // first entry is read.
        if (sent.isEmpty())
            return {};
        EXPECT_EQ(sent[0].method, "PUT");
        EXPECT_EQ(sent[0].path, u"/api/tasks/"_qs + id);
        // Callers compare the whole body, so a field sent without need fails the test just like a
        // missing one.
        return jsonBody(sent[0]);
    }
    void expectNothingSent()
    {
        letWritesArrive();
        EXPECT_THAT(writes(), ::testing::IsEmpty());
    }
    // A time of day on the test's Thursday, read in the zone under test and written in UTC. For 9
    // this gives 01:00 UTC in Shanghai and 08:00 UTC in Berlin.
    QString localISO(int hour, int minute = 0) const
    {
        return DateUtils::toISO(QDateTime(QDate(2026, 12, 17), QTime(hour, minute), zone()));
    }

    // As a member of the derived class it is destroyed before the state and the server, which
    // belong to a base class.
    TaskDetailViewModel editor;
};

INSTANTIATE_TEST_SUITE_P(Zones, TaskDetailViewModelTest, ::testing::Values("Asia/Shanghai", "Europe/Berlin"),
                         [](const auto &info) {
                             // Test names may not contain a slash, so only the part before it is
                             // used: Asia and Europe. Another zone on the same continent would
                             // give a duplicate name.
                             return std::string(info.param).substr(0, std::string(info.param).find('/'));
                         });

TEST_P(TaskDetailViewModelTest, LoadsTheLocalCopiesAndShowsTheLiveValues)
{
    open(u"t1"_qs);
    EXPECT_EQ(editor.title(), u"写周报"_qs);
    EXPECT_EQ(editor.notes(), u"旧的"_qs);
    EXPECT_EQ(editor.projectId(), u"p1"_qs);
    EXPECT_TRUE(editor.hasWhen());
    // The stored moment is the same in both zones; only its local reading differs.
    EXPECT_EQ(DateUtils::toISO(editor.whenDate()), u"2026-12-18T01:00:00.000Z"_qs);
    EXPECT_FALSE(editor.hasDeadline());
    EXPECT_FALSE(editor.evening());
    EXPECT_TRUE(editor.inToday());
    EXPECT_EQ(editor.taskTitle(), u"写周报"_qs);
    EXPECT_EQ(editor.pathLabel(), u"工作 / 周报"_qs);
    EXPECT_EQ(editor.currentQuadrantText(), u"Q1"_qs);
    EXPECT_EQ(editor.completionTitle(), u"标记完成"_qs);
    EXPECT_EQ(editor.deleteMessage(), u"写周报"_qs);
    ASSERT_GE(editor.projectOptions().size(), 3);
    EXPECT_EQ(editor.projectOptions()[0], (TasksScopeOption{QString(), u"收件箱"_qs}));
    EXPECT_EQ(editor.projectOptions()[1], (TasksScopeOption{u"p1"_qs, u"工作 / 周报"_qs}));
    EXPECT_EQ(editor.projectOptions()[2], (TasksScopeOption{u"p2"_qs, u"杂项"_qs}));
    EXPECT_EQ(editor.tagRows()->rowCount(), 3);
    EXPECT_EQ(editor.checklistRows()->rowCount(), 3);
    // Filling the local copies must not count as an edit and send them back.
    expectNothingSent();
}

TEST_P(TaskDetailViewModelTest, PathLabelAndTitleFallBacks)
{
    open(u"t2"_qs);
    EXPECT_EQ(editor.pathLabel(), u"收件箱"_qs);
    // Planned times that do not parse count as none.
    EXPECT_FALSE(editor.hasWhen());
    EXPECT_FALSE(editor.hasDeadline());
    // The same editor moves from task to task here, as its id can change while it is open.
    editor.setTaskId(u"t3"_qs);
    EXPECT_EQ(editor.pathLabel(), u"杂项"_qs);
    // An empty title falls back to 任务 in the header.
    EXPECT_EQ(editor.taskTitle(), u"任务"_qs);
    EXPECT_EQ(editor.completionTitle(), u"标记未完成"_qs);
    editor.setTaskId(u"t4"_qs);
    // A project id that names nothing gives an empty label, not the inbox; the inbox is for tasks
    // without a project.
    EXPECT_EQ(editor.pathLabel(), QString());
    editor.setTaskId(u"t_none"_qs);
    EXPECT_FALSE(editor.taskExists());
    EXPECT_EQ(editor.taskTitle(), u"任务"_qs);
    EXPECT_EQ(editor.pathLabel(), u"收件箱"_qs);
    EXPECT_EQ(editor.currentQuadrantText(), QString());
    EXPECT_EQ(editor.completionTitle(), u"标记完成"_qs);
    EXPECT_EQ(editor.deleteMessage(), QString());
    EXPECT_EQ(editor.tagRows()->rowCount(), 0);
    EXPECT_EQ(editor.checklistRows()->rowCount(), 0);
    // The local copies keep what they held.
    EXPECT_EQ(editor.title(), u"旧任务"_qs);
}

// One commit of the title. The name is only used to tell which case failed.
struct TitleCase {
    const char *name;
    std::optional<QString> typed; // none: the user typed nothing
    std::optional<QString> sent;  // none: nothing is sent
};

TEST_P(TaskDetailViewModelTest, CommitTitleSendsOnlyATypedNonBlankChangeAsTyped)
{
    // The order matters: "restored" types the title the document started with, so it has to come
    // before the cases that change it.
    const std::vector<TitleCase> cases = {
        {"untouched", std::nullopt, std::nullopt},
        {"blank", u" \t\n "_qs, std::nullopt},
        {"restored", u"写周报"_qs, std::nullopt},
        {"blanks kept", u"  周报 v2 "_qs, u"  周报 v2 "_qs},
        {"markup as text", u"<img src=x>"_qs, u"<img src=x>"_qs},
    };
    open(u"t1"_qs);
    for (const TitleCase &entry : cases) {
        SCOPED_TRACE(entry.name);
        clearWrites();
        // Takes the local copies from the task again, so that what the previous case typed does
        // not count as typed in this one.
        editor.load();
        if (entry.typed) {
            // Goes through another value first, so that typing the stored title again is a real
            // change and back, not a call without effect.
            editor.setTitle(u"x"_qs);
            editor.setTitle(*entry.typed);
        }
        editor.commitTitle();
        if (!entry.sent) {
            expectNothingSent();
            // A commit that sends nothing must also leave the stored title alone.
            EXPECT_EQ(editor.taskTitle(), state->data().task(u"t1"_qs)->title);
            continue;
        }
        EXPECT_EQ(onlyUpdate(u"t1"_qs), (QJsonObject{{u"title"_qs, *entry.sent}}));
        EXPECT_EQ(editor.taskTitle(), *entry.sent);
        EXPECT_EQ(editor.title(), *entry.sent);
        // Sent once: a second return sends nothing.
        clearWrites();
        editor.commitTitle();
        expectNothingSent();
    }
}

// A blank title is never written, neither by Return nor on leaving. The field keeps the blanks and
// is not reset behind the user's back.
TEST_P(TaskDetailViewModelTest, ABlankTitleStaysInTheFieldAndTheStoredTitleInTheHeader)
{
    open(u"t1"_qs);
    editor.setTitle(u"   "_qs);
    editor.commitTitle();
    editor.disappeared();
    expectNothingSent();
    EXPECT_EQ(editor.title(), u"   "_qs);
    EXPECT_EQ(editor.taskTitle(), u"写周报"_qs);
}

TEST_P(TaskDetailViewModelTest, ATypingBurstSendsOneNotesSaveAfterThePause)
{
    open(u"t1"_qs);
    QElapsedTimer sinceLastChange;
    for (const QString &text : {u"新"_qs, u"新的"_qs, u"新的备注"_qs}) {
        editor.setNotes(text);
        // Restarted on each change, because the pause is counted from the last one and not from
        // the first.
        sinceLastChange.start();
        processEvents();
    }
    EXPECT_TRUE(editor.notesSavePending());
    // Only the final text is sent; the two shorter ones are never written.
    EXPECT_EQ(onlyUpdate(u"t1"_qs), (QJsonObject{{u"notes"_qs, u"新的备注"_qs}}));
    EXPECT_GE(sinceLastChange.elapsed(), TaskDetailViewModel::notesPause.count());
    EXPECT_FALSE(editor.notesSavePending());
}

TEST_P(TaskDetailViewModelTest, NotesRestoredWithinThePauseSendNothing)
{
    open(u"t1"_qs);
    editor.setNotes(u"旧的，改了"_qs);
    editor.setNotes(u"旧的"_qs);
    // The pending save still runs out after the pause, but then finds the notes equal to the
    // stored ones and has nothing to send.
    EXPECT_TRUE(waitUntil([&] { return !editor.notesSavePending(); }));
    expectNothingSent();
}

TEST_P(TaskDetailViewModelTest, LeavingSavesTitleAndNotesAtOnceAndThePendingSaveFindsThemEqual)
{
    open(u"t1"_qs);
    editor.setTitle(u"写周报（终稿）"_qs);
    editor.setNotes(u"备注"_qs.repeated(5000));
    editor.disappeared();
    // Leaving does not cancel the pending save. It stays harmless because it compares the notes
    // again when its pause ends.
    EXPECT_TRUE(editor.notesSavePending());
    ASSERT_TRUE(waitForWriters(2));
    const QList<devserver::RecordedRequest> sent = writes();
    // The title is sent before the notes, each in a request of its own.
    EXPECT_EQ(jsonBody(sent[0]), (QJsonObject{{u"title"_qs, u"写周报（终稿）"_qs}}));
    EXPECT_EQ(jsonBody(sent[1]), (QJsonObject{{u"notes"_qs, u"备注"_qs.repeated(5000)}}));
    EXPECT_TRUE(waitUntil([&] { return !editor.notesSavePending(); }));
    letWritesArrive();
    // Still two after the pending save has run: it found the notes already stored.
    EXPECT_EQ(writes().size(), 2);
}

TEST_P(TaskDetailViewModelTest, PulledTitleAndNotesAreNotOverwrittenByUntouchedCopies)
{
    open(u"t1"_qs);
    // Changes the server's document directly, as another device would, and lets a refresh bring
    // the new values in.
    QJsonObject document = jsonObject(app.server.document());
    QJsonArray tasks = document[u"tasks"_qs].toArray();
    QJsonObject first = tasks[0].toObject();
    first[u"title"_qs] = u"别处改的标题"_qs;
    first[u"notes"_qs] = u"别处改的备注"_qs;
    tasks[0] = first;
    document[u"tasks"_qs] = tasks;
    app.server.setDocument(QJsonDocument(document).toJson());
    QCoro::waitFor(state->refresh());
    processEvents();
    // Clears the log after the refresh, so that only what the editor does from here on is counted.
    clearWrites();

    EXPECT_EQ(editor.taskTitle(), u"别处改的标题"_qs);
    EXPECT_EQ(editor.title(), u"写周报"_qs); // never reloaded
    // The local title now differs from the stored one, but the user typed nothing. Comparing the
    // two texts alone would overwrite the newer title with the old one.
    editor.commitTitle();
    editor.disappeared();
    EXPECT_TRUE(waitUntil([&] { return !editor.notesSavePending(); }));
    expectNothingSent();

    // What the user types is written over it all the same.
    editor.setTitle(u"我改的"_qs);
    editor.disappeared();
    // The local notes are out of date as well, yet they are not sent, because only the title was
    // typed.
    EXPECT_EQ(onlyUpdate(u"t1"_qs), (QJsonObject{{u"title"_qs, u"我改的"_qs}}));
}

TEST_P(TaskDetailViewModelTest, ProjectChoiceSendsNoneForTheInboxAndNothingWhenUnchanged)
{
    open(u"t1"_qs);
    editor.selectProject(u"p1"_qs);
    expectNothingSent();
    editor.selectProject(QString());
    // The inbox is sent as an explicit null; leaving the field out would not take the task out of
    // its project.
    EXPECT_EQ(onlyUpdate(u"t1"_qs), (QJsonObject{{u"projectId"_qs, QJsonValue::Null}}));
    EXPECT_EQ(editor.pathLabel(), u"收件箱"_qs);
    clearWrites();
    editor.selectProject(u"p2"_qs);
    EXPECT_EQ(onlyUpdate(u"t1"_qs), (QJsonObject{{u"projectId"_qs, u"p2"_qs}}));
    EXPECT_EQ(editor.projectId(), u"p2"_qs);
}

// Unlike the other choices, a quadrant is sent without comparing it with the stored one. An empty
// name clears it by setting both fields to null in one request.
TEST_P(TaskDetailViewModelTest, QuadrantIsSentEvenWhenAlreadySelected)
{
    open(u"t1"_qs);
    editor.chooseQuadrant(u"Q1"_qs);
    EXPECT_EQ(onlyUpdate(u"t1"_qs), (QJsonObject{{u"importance"_qs, u"high"_qs}, {u"urgency"_qs, u"high"_qs}}));
    clearWrites();
    editor.chooseQuadrant(QString());
    EXPECT_EQ(onlyUpdate(u"t1"_qs),
              (QJsonObject{{u"importance"_qs, QJsonValue::Null}, {u"urgency"_qs, QJsonValue::Null}}));
    EXPECT_EQ(editor.currentQuadrantText(), QString());
}

TEST_P(TaskDetailViewModelTest, SetTimeGivesTodayAtNineAlsoWhenPastAndAgainAfterAClear)
{
    open(u"t2"_qs);
    // The clock shows 10:30, so 09:00 today has already passed and is used all the same.
    editor.setWhenToday();
    EXPECT_TRUE(editor.hasWhen());
    EXPECT_EQ(editor.whenDate(), QDateTime(QDate(2026, 12, 17), QTime(9, 0), zone()));
    EXPECT_EQ(onlyUpdate(u"t2"_qs), (QJsonObject{{u"when"_qs, localISO(9)}}));

    clearWrites();
    editor.setWhenDate(QDateTime(QDate(2026, 12, 20), QTime(15, 45), zone()));
    EXPECT_EQ(onlyUpdate(u"t2"_qs), (QJsonObject{{u"when"_qs, DateUtils::toISO(editor.whenDate())}}));

    clearWrites();
    editor.clearWhen();
    EXPECT_FALSE(editor.hasWhen());
    EXPECT_EQ(onlyUpdate(u"t2"_qs), (QJsonObject{{u"when"_qs, QJsonValue::Null}}));

    clearWrites();
    // The earlier choice of the 20th at 15:45 is forgotten after the clear; the button starts from
    // 09:00 today again.
    editor.setWhenToday();
    EXPECT_EQ(onlyUpdate(u"t2"_qs), (QJsonObject{{u"when"_qs, localISO(9)}}));
}

TEST_P(TaskDetailViewModelTest, SetDeadlineGivesTodayAtSixAndClearSendsNone)
{
    open(u"t2"_qs);
    editor.setDeadlineToday();
    EXPECT_TRUE(editor.hasDeadline());
    // A deadline starts at 18:00, where a planned time starts at 09:00.
    EXPECT_EQ(onlyUpdate(u"t2"_qs), (QJsonObject{{u"deadline"_qs, localISO(18)}}));
    clearWrites();
    editor.clearDeadline();
    EXPECT_FALSE(editor.hasDeadline());
    EXPECT_EQ(onlyUpdate(u"t2"_qs), (QJsonObject{{u"deadline"_qs, QJsonValue::Null}}));
}

TEST_P(TaskDetailViewModelTest, ConfirmingTheStoredTimeSendsNothing)
{
    open(u"t1"_qs);
    // Confirming the picker without a change hands back the same moment, which must not cause a
    // write.
    editor.setWhenDate(editor.whenDate());
    expectNothingSent();
    editor.setDeadlineDate(QDateTime(QDate(2026, 12, 19), QTime(18, 0), zone()));
    EXPECT_EQ(onlyUpdate(u"t1"_qs), (QJsonObject{{u"deadline"_qs, DateUtils::toISO(editor.deadlineDate())}}));
}

TEST_P(TaskDetailViewModelTest, ASwitchSendsAllThreeFlagsAndAnUnchangedOneNothing)
{
    open(u"t1"_qs);
    editor.setInToday(true);
    expectNothingSent();
    editor.setEvening(true);
    // The three flags travel together although only the evening was switched; inToday keeps its
    // stored true.
    EXPECT_EQ(onlyUpdate(u"t1"_qs),
              (QJsonObject{{u"evening"_qs, true}, {u"someday"_qs, false}, {u"inToday"_qs, true}}));
    EXPECT_TRUE(editor.evening());
    EXPECT_FALSE(editor.someday());
    EXPECT_TRUE(editor.inToday());
}

// Actions that compare with the stored task or build on its lists do nothing when there is no
// task. Choosing a quadrant needs neither and is still sent.
TEST_P(TaskDetailViewModelTest, AnAbsentTaskSendsOnlyTheWritesThatNeedNoValues)
{
    open(u"t_none"_qs);
    editor.setTitle(u"标题"_qs);
    editor.commitTitle();
    editor.setNotes(u"备注"_qs);
    editor.commitNotes();
    editor.selectProject(u"p2"_qs);
    editor.setWhenDate(QDateTime(QDate(2026, 12, 20), QTime(9, 0), zone()));
    editor.setEvening(true);
    editor.setNewTag(u"标签"_qs);
    editor.addTag();
    editor.setNewItem(u"子项"_qs);
    editor.addItem();
    editor.removeTag(u"工作"_qs);
    editor.toggleItem(u"c_1"_qs);
    editor.removeItem(u"c_1"_qs);
    expectNothingSent();
    // Text that could not be added stays in its field, so the user does not lose it.
    EXPECT_EQ(editor.newTag(), u"标签"_qs);
    EXPECT_EQ(editor.newItem(), u"子项"_qs);
    EXPECT_TRUE(editor.evening());

    // The quadrant's two values are complete in themselves, so the request goes out under the
    // unknown id.
    editor.chooseQuadrant(u"Q2"_qs);
    ASSERT_TRUE(waitForWriters(1));
    ASSERT_EQ(writes().size(), 1);
    EXPECT_EQ(writes()[0].path, u"/api/tasks/t_none"_qs);
}

TEST_P(TaskDetailViewModelTest, AddTagTrimsKeepsAHashAndSendsTheWholeList)
{
    open(u"t1"_qs);
    editor.setNewTag(u"  #紧急 \n"_qs);
    editor.addTag();
    EXPECT_EQ(editor.newTag(), QString());
    // Blanks and the line break around the tag are trimmed, but the hash is part of it. The full
    // list is sent, because the field is replaced and not added to.
    EXPECT_EQ(onlyUpdate(u"t1"_qs),
              (QJsonObject{{u"tags"_qs, QJsonArray{u"工作"_qs, u"家"_qs, u"工作"_qs, u"#紧急"_qs}}}));
}

// The tag is compared after trimming, so " 家 " equals the stored 家: nothing is sent, but the field
// is emptied as if it had been added. Blank input is ignored and left as it is.
TEST_P(TaskDetailViewModelTest, ADuplicateTagClearsTheFieldAndABlankOneStays)
{
    open(u"t1"_qs);
    editor.setNewTag(u" 家 "_qs);
    editor.addTag();
    EXPECT_EQ(editor.newTag(), QString());
    editor.setNewTag(u"  \t"_qs);
    editor.addTag();
    EXPECT_EQ(editor.newTag(), u"  \t"_qs);
    expectNothingSent();
}

TEST_P(TaskDetailViewModelTest, RemoveTagRemovesEveryEqualTag)
{
    open(u"t1"_qs);
    editor.removeTag(u"工作"_qs);
    // 工作 is stored twice, and both go in one request, since tags are matched by their text.
    EXPECT_EQ(onlyUpdate(u"t1"_qs), (QJsonObject{{u"tags"_qs, QJsonArray{u"家"_qs}}}));
}

TEST_P(TaskDetailViewModelTest, AddItemAppendsAnOpenItemWithAFreshId)
{
    open(u"t1"_qs);
    editor.setNewItem(u" 丁 "_qs);
    editor.addItem();
    EXPECT_EQ(editor.newItem(), QString());
    const QJsonArray items = onlyUpdate(u"t1"_qs)[u"checklist"_qs].toArray();
    ASSERT_EQ(items.size(), 4);
    const QJsonObject added = items[3].toObject();
    // Keys come back in alphabetical order, so this checks that a new item has exactly these three
    // and no empty extras.
    EXPECT_EQ(added.keys(), (QStringList{u"completed"_qs, u"id"_qs, u"title"_qs}));
    // The id is "c_" followed by eight upper-case hexadecimal digits, for example c_0A1B2C3D.
    EXPECT_TRUE(QRegularExpression(u"^c_[0-9A-F]{8}$"_qs).match(added[u"id"_qs].toString()).hasMatch())
        << added[u"id"_qs].toString().toStdString();
    EXPECT_EQ(added[u"title"_qs], u"丁"_qs);
    EXPECT_EQ(added[u"completed"_qs], false);
    EXPECT_EQ(items[0].toObject()[u"title"_qs], u"甲"_qs);
}

// 甲 and 乙 share the id c_1. Toggling stops at the first match, so only 甲 is completed, while
// removing drops both and leaves 丙.
TEST_P(TaskDetailViewModelTest, ToggleFlipsTheFirstItemWithTheIdAndRemoveDropsThemAll)
{
    open(u"t1"_qs);
    editor.toggleItem(u"c_1"_qs);
    const QJsonArray toggled = onlyUpdate(u"t1"_qs)[u"checklist"_qs].toArray();
    ASSERT_EQ(toggled.size(), 3);
    EXPECT_EQ(toggled[0].toObject()[u"completed"_qs], true);
    EXPECT_EQ(toggled[1].toObject()[u"completed"_qs], false);

    clearWrites();
    editor.removeItem(u"c_1"_qs);
    EXPECT_EQ(onlyUpdate(u"t1"_qs),
              (QJsonObject{
                  {u"checklist"_qs,
                   QJsonArray{QJsonObject{{u"id"_qs, u"c_2"_qs}, {u"title"_qs, u"丙"_qs}, {u"completed"_qs, true}}}}}));
    EXPECT_EQ(editor.checklistRows()->rowCount(), 1);
}

TEST_P(TaskDetailViewModelTest, CompletionAndDeleteGoThroughTheirWriters)
{
    open(u"t1"_qs);
    editor.toggleCompleted();
    ASSERT_TRUE(waitForWriters(1));
    EXPECT_TRUE(editor.isCompleted());
    EXPECT_EQ(editor.completionTitle(), u"标记未完成"_qs);
    editor.deleteTask();
    // Writers are counted from the start of the test, so the deletion is the second one.
    ASSERT_TRUE(waitForWriters(2));
    EXPECT_EQ(writes()[1].method, "DELETE");
    EXPECT_FALSE(editor.taskExists());
    EXPECT_EQ(editor.taskTitle(), u"任务"_qs);
}

TEST_P(TaskDetailViewModelTest, AnUnnumberedTaskIsFollowedToItsId)
{
    // With the server down, the new task stays local and without a number, which is the situation
    // this test needs.
    app.server.stop();
    TodoTask added;
    added.title = u"离线新建"_qs;
    QCoro::waitFor(TasksTaskWriter::create(added, state, state->clock().now()));
    processEvents();
    editor.setAppState(state);
    // The route identifies the task although it has no id yet, which open() could not do.
    editor.setRoute(TasksRoute::task(state->data().tasks.last()));
    ASSERT_TRUE(editor.taskExists());
    EXPECT_TRUE(editor.unsynced());
    EXPECT_FALSE(editor.canToggleCompletion());

    editor.setTitle(u"离线改名"_qs);
    editor.commitTitle();
    editor.setNewTag(u"离线"_qs);
    editor.addTag();
    // The creation, the new title and the new tag make three writers, and they finish even without
    // a server.
    EXPECT_TRUE(waitForWriters(3));
    EXPECT_EQ(editor.taskTitle(), u"离线改名"_qs);
    EXPECT_EQ(editor.tagRows()->rowCount(), 1);

    ASSERT_TRUE(app.server.restart());
    // The refresh sends what was waiting and brings back the number. The editor must still be on
    // the same task afterwards.
    QCoro::waitFor(state->refresh());
    processEvents();
    ASSERT_TRUE(editor.taskExists());
    EXPECT_FALSE(editor.unsynced());
    EXPECT_FALSE(editor.taskId().isEmpty());
    EXPECT_TRUE(editor.canToggleCompletion());
    EXPECT_EQ(editor.title(), u"离线改名"_qs);
    EXPECT_EQ(editor.task()->tags, QList<QString>{u"离线"_qs});
    const QJsonArray tasks = serverTasks(app.server);
    // One match shows that the offline edits ended up in the created task and did not produce a
    // second one.
    EXPECT_EQ(std::count_if(tasks.begin(), tasks.end(),
                            [](const QJsonValue &task) { return task[u"title"_qs] == u"离线改名"_qs; }),
              1);
}

} // namespace
