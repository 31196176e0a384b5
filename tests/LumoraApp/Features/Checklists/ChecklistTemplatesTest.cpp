#include "Features/Checklists/ChecklistSupport.h"
#include "Features/Checklists/ChecklistTemplatesViewModel.h"
#include "Features/Checklists/ChecklistUseTemplateViewModel.h"
#include "LumoraApp/Features/Bookmarks/BookmarksTestSupport.h"
#include "checklists/ChecklistEndpoints.h"
#include "support/AwaitTask.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace lumora;
using namespace lumora::test;
using lumora::testing::awaitTask;

namespace {

// These match the paths the requests use, so they serve both for arming a failure and for finding
// a recorded request.
const QString listsPath = u"/api/checklists/lists"_qs;
const QString presetsPath = u"/api/checklists/presets"_qs;

// The library against the stand-in with its presets and one template of the user's own.
class ChecklistTemplates : public ::testing::Test {
protected:
    void SetUp() override
    {
        APIClient &api = fixture.state().api();
        ChecklistCreate own;
        own.name = u"露营装备"_qs;
        own.isTemplate = true;
        // An answer without a whole-number id leaves ownId at 0.
        ownId = CLSupport::integerMember(awaitTask(createChecklist(api, own)), u"id"_qs).value_or(0);
        ChecklistCreate instance;
        // A plain list, there to show that the library leaves it out.
        instance.name = u"五一出游"_qs;
        awaitTask(createChecklist(api, instance));
        // Comes after both creations, so the library's first load finds them.
        library.setAppState(&fixture.state());
    }

    // Flattens a row to "kind:text" from columns 0 and 3, so one comparison covers the order, the
    // kind and the wording.
    QStringList rowTexts()
    {
        QStringList texts;
        for (const KeyedListModel::Row &row : library.rows()->rows())
            texts.append(row.values[0].toString() + u':' + row.values[3].toString());
        return texts;
    }

    // Gives an empty object when nothing was posted to the path, so a missing request shows up as
    // a body that differs.
    QJsonObject lastBody(const QString &path) const
    {
        const QList<devserver::RecordedRequest> found = fixture.requestsTo("POST", path);
        return found.isEmpty() ? QJsonObject() : QJsonDocument::fromJson(found.last().body).object();
    }

    // Declared before the library and so destroyed after it, because the library is given a
    // pointer to this fixture's state.
    BookmarksTestApp fixture;
    ChecklistTemplatesViewModel library;
    qint64 ownId = 0;
};

TEST_F(ChecklistTemplates, ShowsThePresetsAndOnlyTheUsersOwnTemplates)
{
    // Already true before the first load is awaited, so an empty library is not taken for a loaded
    // one.
    EXPECT_TRUE(library.loading());
    QCoro::waitFor(library.load());
    EXPECT_FALSE(library.loading());
    ASSERT_FALSE(library.presets().isEmpty());
    // The stand-in lists its presets among the templates too: they show only as presets, and the
    // instance not at all.
    ASSERT_EQ(library.myTemplates().size(), 1);
    EXPECT_EQ(library.myTemplates().first().id, ownId);
    EXPECT_EQ(library.subtitle(), u"%1 个预置 · 1 个我的模板"_qs.arg(library.presets().size()));
    const QStringList texts = rowTexts();
    EXPECT_EQ(texts.first(), u"header:预置模板");
    // The rows run header, presets, header, own templates. With one own template the second header
    // is next to last.
    EXPECT_EQ(texts.at(texts.size() - 2), u"header:我的模板");
    EXPECT_EQ(texts.last(), u"template:露营装备");
    EXPECT_FALSE(texts.contains(u"template:五一出游"_qs));
    // Row 0 is the header, so row 1 is the first preset.
    const KeyedListModel::Row &preset = library.rows()->rows().at(1);
    const ChecklistPreset &first = library.presets().first();
    EXPECT_EQ(preset.values[4].toString(), u"%1 项 · %2 个分类"_qs.arg(first.itemCount).arg(first.categories.size()));
    EXPECT_EQ(preset.values[6].toStringList(), first.categories);
    // Column 7 holds colours for the categories in column 6; the first of each is compared.
    EXPECT_EQ(preset.values[7].toStringList().first(), CLSupport::categoryColorText(first.categories.first()));
}

TEST_F(ChecklistTemplates, AStoredTemplateCarryingAPresetsIdShowsOnlyAsThatPreset)
{
    QCoro::waitFor(library.load());
    const qint64 presetId = library.presets().first().id;
    // Of the three lists the first is a template but has a preset's id, and the third has
    // is_template 0. Only 900 passes both conditions.
    const QByteArray lists =
        QJsonDocument::fromJson(u"[{\"id\": %1, \"name\": \"冒名\", \"is_template\": 1},"
                                "{\"id\": 900, \"name\": \"自己的\", \"is_template\": 1},"
                                "{\"id\": 901, \"name\": \"实例\", \"is_template\": 0}]"_qs.arg(presetId)
                                    .toUtf8())
            .toJson();
    // A canned 200 replaces the real answer for one request, and the presets request is answered
    // as usual.
    fixture.app.server.failNext(1, 200, lists, listsPath);
    QCoro::waitFor(library.load());
    ASSERT_EQ(library.myTemplates().size(), 1);
    EXPECT_EQ(library.myTemplates().first().name, u"自己的");
}

// An unreadable lists answer is handled apart from a refused one: the presets that arrived with it
// are taken, here the single one with id 77, while the lists stay as they were.
TEST_F(ChecklistTemplates, AListsAnswerThatDoesNotDecodeKeepsTheOldListsBesideThisLoadsPresets)
{
    QCoro::waitFor(library.load());
    // A copy, so the comparison after the second load is with the earlier content.
    const QList<ChecklistList> before = library.lists();
    fixture.app.server.failNext(1, 200,
                                R"([{"id": 77, "name": "新预置", "scenario": "event", "notes": "", "item_count": 0,
                                    "categories": []}])",
                                presetsPath);
    fixture.app.server.failNext(1, 200, "<html>维护中</html>", listsPath);
    QCoro::waitFor(library.load());
    ASSERT_EQ(library.presets().size(), 1);
    EXPECT_EQ(library.presets().first().name, u"新预置");
    EXPECT_EQ(library.lists(), before);
    EXPECT_TRUE(library.notice()->shown());
    EXPECT_TRUE(library.notice()->isError());
    EXPECT_EQ(library.notice()->text(), u"数据格式不正确：不是有效的 JSON");
}

// Both cases leave both lists untouched: presets that cannot be decoded stop the load from taking
// anything, and so does a refusal of the lists, even though the presets answer was good.
TEST_F(ChecklistTemplates, AFailedRequestChangesNothingAndShowsItsText)
{
    QCoro::waitFor(library.load());
    const QList<ChecklistPreset> presets = library.presets();
    const QList<ChecklistList> lists = library.lists();
    const struct {
        const char *name;
        int status;
        QByteArray body;
        QString path;
        QString textStart;
    } cases[] = {
        {"presets that do not decode", 200, "{\"not\": \"a list\"}", presetsPath, u"/api/checklists/presets"_qs},
        {"lists refused", 500, "{\"error\": \"坏了\"}", listsPath, u"/api/checklists/lists 请求失败："_qs},
    };
    for (const auto &c : cases) {
        fixture.app.server.failNext(1, c.status, c.body, c.path);
        QCoro::waitFor(library.load());
        // The snapshots are from before the loop, so the second case also proves that the first
        // changed nothing.
        EXPECT_EQ(library.presets(), presets) << c.name;
        EXPECT_EQ(library.lists(), lists) << c.name;
        EXPECT_TRUE(library.notice()->text().startsWith(c.textStart))
            << c.name << library.notice()->text().toStdString();
    }
    // The notice still shows the last case, so the earlier text was replaced.
    EXPECT_TRUE(library.notice()->text().contains(u"500"_qs));
}

TEST_F(ChecklistTemplates, UndecodablePresetsSayTheAnswerCouldNotBeRead)
{
    fixture.app.server.failNext(1, 200, "{\"not\": \"a list\"}", presetsPath);
    QCoro::waitFor(library.load());
    EXPECT_TRUE(library.notice()->text().contains(u"响应解析失败："_qs)) << library.notice()->text().toStdString();
}

TEST_F(ChecklistTemplates, AFailedFirstLoadShowsBothEmptyTextsUnderTheNotice)
{
    // No path is given, so the two failures fall on the next two requests, which are the presets
    // and the lists of this load.
    fixture.app.server.failNext(2, 503, "{\"error\": \"维护中\"}");
    QCoro::waitFor(library.load());
    EXPECT_FALSE(library.loading());
    EXPECT_TRUE(library.notice()->shown());
    // With nothing loaded, each section keeps its header and gets one line of text in place of its
    // rows.
    EXPECT_EQ(rowTexts(), (QStringList{u"header:预置模板"_qs, u"empty:暂无预置模板"_qs, u"header:我的模板"_qs,
                                       u"empty:还没有自己的模板"_qs}));
    EXPECT_EQ(library.subtitle(), u"0 个预置 · 0 个我的模板");
}

TEST_F(ChecklistTemplates, UseOffersTheTemplatesNameAsAnInstanceAndOpensWhatTheServerMade)
{
    QCoro::waitFor(library.load());
    QSignalSpy opened(&library, &ChecklistTemplatesViewModel::openListRequested);
    // Sets the target and raises showUse; the sheet's own fields are filled by show() below.
    library.useTemplate(ownId);
    ASSERT_TRUE(library.showUse());
    EXPECT_EQ(library.useTarget()->defaultName, u"露营装备 实例");
    ChecklistUseTemplateViewModel &sheet = *library.useSheet();
    sheet.show();
    EXPECT_EQ(sheet.name(), u"露营装备 实例");
    // Connected before create(), since a spy records just the signals sent after it was made.
    QSignalSpy closing(sheet.form(), &FormSheetState::closeRequested);
    // Clears the GET of the load above, which would otherwise be taken for a reload after the
    // creation.
    fixture.app.server.clearRequests();
    QCoro::waitFor(sheet.create());
    ASSERT_EQ(closing.size(), 1);
    ASSERT_EQ(opened.size(), 1);
    // The first argument of the first signal is the new list's id.
    const qint64 newId = opened.first().first().toLongLong();
    EXPECT_GE(newId, 1);
    // The library does not reload for it.
    EXPECT_TRUE(fixture.requestsTo("GET", listsPath).isEmpty());
    const ChecklistListDetail made = awaitTask(checklist(fixture.state().api(), newId));
    EXPECT_EQ(made.list.name, u"露营装备 实例");
    // The server links the copy to the template it was made from.
    EXPECT_EQ(made.list.sourceTemplateId, ownId);
    library.setShowUse(false);
    EXPECT_FALSE(library.showUse());
}

TEST_F(ChecklistTemplates, OnlyAWholeNumberListIdOpensAList)
{
    QCoro::waitFor(library.load());
    QSignalSpy opened(&library, &ChecklistTemplatesViewModel::openListRequested);
    // An opens of 0 means that no signal is expected. The text "42", the fraction 4.5, true, null
    // and an answer that is not JSON give no usable id; 0 and -3 are whole numbers but not
    // positive, so they open nothing either.
    const struct {
        QByteArray answer;
        qint64 opens;
    } cases[] = {
        {R"({"listId": 42})", 42},
        {R"({"listId": "42"})", 0},
        {R"({"listId": 4.5})", 0},
        {R"({"listId": true})", 0},
        {R"({"listId": null})", 0},
        {R"({})", 0},
        {"not json", 0},
        {R"({"listId": 0})", 0},
        {R"({"listId": -3})", 0},
    };
    ChecklistUseTemplateViewModel &sheet = *library.useSheet();
    for (const auto &c : cases) {
        // This spy outlives the loop and has to be emptied, while the one for closing is made
        // afresh in each round.
        opened.clear();
        library.useTemplate(ownId);
        sheet.show();
        QSignalSpy closing(sheet.form(), &FormSheetState::closeRequested);
        fixture.app.server.failNext(1, 200, c.answer, u"/api/checklists/lists/from-template/"_qs);
        QCoro::waitFor(sheet.create());
        // The server accepted the request, so the sheet closes even when the answer names no list
        // to open.
        EXPECT_EQ(closing.size(), 1) << c.answer.constData();
        if (c.opens) {
            ASSERT_EQ(opened.size(), 1) << c.answer.constData();
            EXPECT_EQ(opened.first().first().toLongLong(), c.opens);
        } else {
            EXPECT_TRUE(opened.isEmpty()) << c.answer.constData();
        }
    }
}

// Each case edits a freshly shown sheet and compares the whole body, so a key sent without a value
// would fail.
TEST_F(ChecklistTemplates, TheUseSheetSendsTheTrimmedNameAndOnlyWhatHasAValue)
{
    QCoro::waitFor(library.load());
    ChecklistUseTemplateViewModel &sheet = *library.useSheet();
    const QDate june1(2026, 6, 1), june7(2026, 6, 7);
    const struct {
        const char *name;
        // Takes the sheet by reference. The edits that use june1 and june7 capture them from this
        // scope, where they outlive the loop.
        std::function<void(ChecklistUseTemplateViewModel &)> edit;
        QJsonObject body;
    } cases[] = {
        {"the default name alone", [](auto &) {}, QJsonObject{{u"name"_qs, u"露营装备 实例"_qs}}},
        {"blanks around",
         [](auto &s) {
             s.setName(u"  周末 \n"_qs);
             s.setDestination(u" 莫干山 "_qs);
         },
         QJsonObject{{u"name"_qs, u"周末"_qs}, {u"destination"_qs, u"莫干山"_qs}}},
        {"a blank destination", [](auto &s) { s.setDestination(u"   "_qs); },
         QJsonObject{{u"name"_qs, u"露营装备 实例"_qs}}},
        {"both days on",
         [&](auto &s) {
             s.setHasStart(true);
             s.setStartDate(june1);
             s.setHasEnd(true);
             s.setEndDate(june7);
         },
         QJsonObject{{u"name"_qs, u"露营装备 实例"_qs},
                     {u"startDate"_qs, u"2026-06-01"_qs},
                     {u"endDate"_qs, u"2026-06-07"_qs}}},
        {"a return before the departure is sent as chosen",
         [&](auto &s) {
             // The sheet does not reorder or refuse the days: 7 June goes out as the start and 1
             // June as the end.
             s.setHasStart(true);
             s.setStartDate(june7);
             s.setHasEnd(true);
             s.setEndDate(june1);
         },
         QJsonObject{{u"name"_qs, u"露营装备 实例"_qs},
                     {u"startDate"_qs, u"2026-06-07"_qs},
                     {u"endDate"_qs, u"2026-06-01"_qs}}},
        {"a day switched on and off again",
         [&](auto &s) {
             s.setHasStart(true);
             s.setStartDate(june7);
             // The day picked stays behind the switch, but with the switch off no startDate key is
             // sent.
             s.setHasStart(false);
         },
         QJsonObject{{u"name"_qs, u"露营装备 实例"_qs}}},
    };
    const QString path = u"/api/checklists/lists/from-template/%1"_qs.arg(ownId);
    for (const auto &c : cases) {
        // Choosing the template again and showing the sheet is what resets the fields, so the
        // edits of one case do not reach the next.
        library.useTemplate(ownId);
        sheet.show();
        c.edit(sheet);
        QCoro::waitFor(sheet.create());
        EXPECT_EQ(lastBody(path), c.body) << c.name;
        // The values travel in the body alone, with no query beside them.
        EXPECT_TRUE(fixture.requestsTo("POST", path).last().query.isEmpty()) << c.name;
    }
}

TEST_F(ChecklistTemplates, ANameOfBlanksSendsNothingAndAnEditedNameStays)
{
    QCoro::waitFor(library.load());
    ChecklistUseTemplateViewModel &sheet = *library.useSheet();
    library.useTemplate(ownId);
    sheet.show();
    sheet.setName(u" \t "_qs);
    EXPECT_FALSE(sheet.canCreate());
    // Showing the sheet again without a new useTemplate() must not put the default name back over
    // what was typed, even when that is just blanks.
    sheet.show();
    EXPECT_EQ(sheet.name(), u" \t ");
    // Emptied here so that the check below covers requests of any kind, not just the creation.
    fixture.app.server.clearRequests();
    QCoro::waitFor(sheet.create());
    EXPECT_TRUE(fixture.app.server.requests().isEmpty());
}

TEST_F(ChecklistTemplates, AFailureStaysInTheSheetThroughTheNextAttempt)
{
    QCoro::waitFor(library.load());
    QSignalSpy opened(&library, &ChecklistTemplatesViewModel::openListRequested);
    ChecklistUseTemplateViewModel &sheet = *library.useSheet();
    library.useTemplate(ownId);
    sheet.show();
    QSignalSpy closing(sheet.form(), &FormSheetState::closeRequested);
    const QString prefix = u"/api/checklists/lists/from-template/"_qs;
    fixture.app.server.failNext(1, 404, "{\"error\": \"模板不存在\"}", prefix);
    QCoro::waitFor(sheet.create());
    const QString firstText = sheet.form()->errorText();
    EXPECT_TRUE(firstText.contains(u"404"_qs)) << firstText.toStdString();
    // The failed attempt has ended, so the button is usable again and the name is still there to
    // send.
    EXPECT_TRUE(sheet.canCreate());
    EXPECT_EQ(sheet.name(), u"露营装备 实例");
    // While the next attempt runs the first text stays; a later failure replaces it.
    fixture.app.server.failNext(1, 500, "{\"error\": \"坏了\"}", prefix);
    // Armed together with the 500 for the same request: the answer comes late and is a failure,
    // which leaves time to check the running state.
    fixture.app.server.delayNext(1, 300, prefix);
    // The task runs from the moment it is made, so the sheet is busy before the wait starts.
    QCoro::Task<> retry = sheet.create();
    EXPECT_TRUE(sheet.form()->busy());
    // Blocks a second creation while one is under way.
    EXPECT_FALSE(sheet.canCreate());
    EXPECT_EQ(sheet.form()->actionText(), u"创建中…");
    EXPECT_EQ(sheet.form()->errorText(), firstText);
    // A QCoro task can be moved but not copied.
    QCoro::waitFor(std::move(retry));
    EXPECT_TRUE(sheet.form()->errorText().contains(u"500"_qs));
    // Two failed attempts have neither closed the sheet nor opened a list.
    EXPECT_TRUE(closing.isEmpty());
    EXPECT_TRUE(opened.isEmpty());
}

TEST_F(ChecklistTemplates, ACreationRunningWhenTheSheetIsCancelledStillOpensItsList)
{
    QCoro::waitFor(library.load());
    QSignalSpy opened(&library, &ChecklistTemplatesViewModel::openListRequested);
    ChecklistUseTemplateViewModel &sheet = *library.useSheet();
    library.useTemplate(ownId);
    sheet.show();
    // Keeps the creation unfinished until the sheet has been hidden; otherwise the order under
    // test would not arise.
    fixture.app.server.delayNext(1, 300, u"/api/checklists/lists/from-template/"_qs);
    QCoro::Task<> running = sheet.create();
    // Hiding the sheet does not stop the request. The server still makes the list, so the library
    // opens it when the answer arrives.
    library.setShowUse(false); // "取消"
    QCoro::waitFor(std::move(running));
    EXPECT_EQ(opened.size(), 1);
}

} // namespace
