#include "ChecklistsTestSupport.h"
#include "Features/Checklists/ChecklistEditSheetViewModel.h"
#include "Features/Checklists/ChecklistTemplateSheetViewModel.h"
#include "util/DateUtils.h"

#include <QJsonArray>
#include <QSignalSpy>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace lumora;
using namespace lumora::test;
using lumora::testing::awaitTask;
using ::testing::UnorderedElementsAre;

namespace {

// The two checklist sheets against the stand-in, presented as a screen presents them; the callback
// records what it was given and whether the sheet had asked to close by then.
class ChecklistSheets : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The clock is pinned to 2026-03-14 in the device's own time zone, because tests below
        // expect that day as the default of an unset start or end.
        fixture.state().clock().setNow(QDateTime(QDate(2026, 3, 14), QTime(9, 30), DateUtils::deviceTimeZone()));
        tripId = fixture.addList(u"巴黎 7 日游"_qs, false, u"巴黎"_qs, u"2026-05-01"_qs, u"2026-05-07"_qs);
        // Drops whatever the setup recorded, so that a body or request a test finds was sent by
        // the sheet.
        fixture.app.server.clearRequests();
    }

    // The lambda has no co_await, so it runs to its end as soon as it is called and the order it
    // records is the order in which the sheet acted.
    ChecklistSheetCallback recorder()
    {
        return [this](std::optional<qint64> newId) -> QCoro::Task<> {
            callbacks.append(newId);
            // Latches: one close ahead of a callback keeps this true whatever follows.
            closedBeforeCallback = closedBeforeCallback || closes > 0;
            co_return;
        };
    }

    void presentCreate()
    {
        sheet.present(&fixture.state(), std::nullopt, u"custom"_qs, {}, recorder());
        // There is no context object, so the connection lasts as long as the form. Presenting
        // twice connects again, which could count one close twice; the tests that present twice do
        // not look at closes.
        QObject::connect(sheet.form(), &FormSheetState::closeRequested, [this] { ++closes; });
    }

    void presentEdit(ChecklistList list)
    {
        sheet.present(&fixture.state(), std::move(list), u"custom"_qs, {}, recorder());
        QObject::connect(sheet.form(), &FormSheetState::closeRequested, [this] { ++closes; });
    }

    // Reads the list back from the server, so after a save it shows what was stored and not what
    // the sheet still holds.
    ChecklistList trip() { return awaitTask(checklist(fixture.state().api(), tripId)).list; }

    QJsonObject createBody() const { return fixture.lastBody("POST", checklistListsPath); }
    // The id is part of the path, so an update sent to another list would not be found here.
    QJsonObject editBody() const
    {
        return fixture.lastBody("PUT", checklistListsPath + u'/' + QString::number(tripId));
    }

    // Declared before the sheet and therefore destroyed after it, since the sheet is given a
    // pointer to this fixture's state.
    ChecklistsTestApp fixture;
    ChecklistEditSheetViewModel sheet;
    qint64 tripId = 0;
    QList<std::optional<qint64>> callbacks;
    int closes = 0;
    bool closedBeforeCallback = false;
};

TEST_F(ChecklistSheets, ABareNewListSendsNameTemplateFlagAndScenario)
{
    presentCreate();
    EXPECT_EQ(sheet.sheetTitle(), u"新建清单");
    EXPECT_TRUE(sheet.showsScenario());
    EXPECT_EQ(sheet.scenarioValue(), u"custom");
    EXPECT_FALSE(sheet.hasStart());
    // Although the start switch is off, the picker already holds today by the pinned clock.
    EXPECT_EQ(sheet.startDate(), QDate(2026, 3, 14));
    sheet.setName(u"  东京  "_qs);
    // Trims to nothing. A new list leaves an empty value out, and comparing the whole object
    // proves that no destination key was sent.
    sheet.setDestination(u"   "_qs);
    QCoro::waitFor(sheet.save());
    EXPECT_EQ(createBody(),
              (QJsonObject{{u"name"_qs, u"东京"_qs}, {u"isTemplate"_qs, false}, {u"scenario"_qs, u"custom"_qs}}));
    ASSERT_EQ(callbacks.size(), 1);
    EXPECT_GT(callbacks.first().value_or(0), tripId);
    // The callback must have run while the sheet was still open, with the close signal after it.
    EXPECT_FALSE(closedBeforeCallback);
    EXPECT_EQ(closes, 1);
}

TEST_F(ChecklistSheets, ANewListSendsTheScenarioDestinationAndDaysItHas)
{
    presentCreate();
    sheet.setName(u"出差深圳"_qs);
    sheet.setScenarioValue(u"business"_qs);
    sheet.setDestination(u" 深圳 "_qs);
    sheet.setHasStart(true);
    sheet.setStartDate(QDate(2026, 4, 2));
    sheet.setHasEnd(true);
    sheet.setEndDate(QDate(2026, 4, 5));
    QCoro::waitFor(sheet.save());
    EXPECT_EQ(createBody(), (QJsonObject{{u"name"_qs, u"出差深圳"_qs},
                                         {u"isTemplate"_qs, false},
                                         {u"scenario"_qs, u"business"_qs},
                                         {u"destination"_qs, u"深圳"_qs},
                                         {u"startDate"_qs, u"2026-04-02"_qs},
                                         {u"endDate"_qs, u"2026-04-05"_qs}}));
}

// Saving untouched values sends the same four back, with neither a scenario nor a template flag,
// unlike the body of a new list.
TEST_F(ChecklistSheets, EditingFillsTheFormFromTheList)
{
    presentEdit(trip());
    EXPECT_EQ(sheet.sheetTitle(), u"编辑清单");
    EXPECT_FALSE(sheet.showsScenario());
    EXPECT_EQ(sheet.name(), u"巴黎 7 日游");
    EXPECT_EQ(sheet.destination(), u"巴黎");
    EXPECT_TRUE(sheet.hasStart());
    EXPECT_EQ(sheet.startDate(), QDate(2026, 5, 1));
    EXPECT_TRUE(sheet.hasEnd());
    EXPECT_EQ(sheet.endDate(), QDate(2026, 5, 7));
    QCoro::waitFor(sheet.save());
    EXPECT_EQ(editBody(), (QJsonObject{{u"name"_qs, u"巴黎 7 日游"_qs},
                                       {u"destination"_qs, u"巴黎"_qs},
                                       {u"startDate"_qs, u"2026-05-01"_qs},
                                       {u"endDate"_qs, u"2026-05-07"_qs}}));
    // An edit makes no new list, so the callback gets nullopt where a creation gives it an id.
    EXPECT_EQ(callbacks, (QList<std::optional<qint64>>{std::nullopt}));
}

TEST_F(ChecklistSheets, AnEditSendsClearedValuesAsEmptyTextsAndNoScenario)
{
    presentEdit(trip());
    sheet.setName(u" 巴黎 5 日游 "_qs);
    sheet.setDestination(u""_qs);
    // The stored start was 2026-05-01. Switching it off sends an empty text for startDate, while
    // endDate, left on, keeps 2026-05-07.
    sheet.setHasStart(false);
    // The setter takes a value even though the edit form hides the scenario; the body below shows
    // that it is not sent.
    sheet.setScenarioValue(u"travel"_qs);
    QCoro::waitFor(sheet.save());
    EXPECT_EQ(editBody(), (QJsonObject{{u"name"_qs, u"巴黎 5 日游"_qs},
                                       {u"destination"_qs, u""_qs},
                                       {u"startDate"_qs, u""_qs},
                                       {u"endDate"_qs, u"2026-05-07"_qs}}));
    const ChecklistList stored = trip();
    EXPECT_EQ(stored.name, u"巴黎 5 日游");
    // Accepts both ways a cleared day may come back, as no value or as an empty text.
    EXPECT_FALSE(stored.startDate.has_value() && !stored.startDate->isEmpty());
}

TEST_F(ChecklistSheets, AStoredDayTheFormCannotReadGoesBackUnlessItsSwitchWasTurnedOn)
{
    // Neither text can be read as a day: one is words, the other has slashes. The switches stay
    // off, yet an untouched save must return both texts as they were, or editing a name would wipe
    // the dates.
    ChecklistList odd = trip();
    odd.startDate = u"五月初"_qs;
    odd.endDate = u"2026/05/07"_qs;
    presentEdit(odd);
    EXPECT_FALSE(sheet.hasStart());
    EXPECT_FALSE(sheet.hasEnd());
    QCoro::waitFor(sheet.save());
    EXPECT_EQ(editBody().value(u"startDate"_qs), u"五月初"_qs);
    EXPECT_EQ(editBody().value(u"endDate"_qs), u"2026/05/07"_qs);

    // Turned on and off again: the user has cleared it.
    presentEdit(odd);
    sheet.setHasStart(true);
    sheet.setHasStart(false);
    // Switched on without picking a day, so the end takes the pinned today, 2026-03-14, and
    // replaces the slashed text.
    sheet.setHasEnd(true);
    QCoro::waitFor(sheet.save());
    EXPECT_EQ(editBody().value(u"startDate"_qs), u""_qs);
    EXPECT_EQ(editBody().value(u"endDate"_qs), u"2026-03-14"_qs);
}

TEST_F(ChecklistSheets, ADayTextWithATimeReadsAsItsDay)
{
    ChecklistList timed = trip();
    timed.startDate = u"2026-05-01T08:00:00Z"_qs;
    presentEdit(timed);
    EXPECT_TRUE(sheet.hasStart());
    EXPECT_EQ(sheet.startDate(), QDate(2026, 5, 1));
}

TEST_F(ChecklistSheets, ABlankNameIsRefusedWithoutARequest)
{
    presentCreate();
    sheet.setName(u" \n\t "_qs);
    QCoro::waitFor(sheet.save());
    EXPECT_EQ(sheet.form()->errorText(), u"清单名不能为空");
    EXPECT_FALSE(sheet.form()->busy());
    EXPECT_TRUE(fixture.requestsTo("POST", checklistListsPath).isEmpty());
    EXPECT_TRUE(callbacks.isEmpty());
}

TEST_F(ChecklistSheets, ARefusalStaysWithTheInputThroughTheNextAttempt)
{
    presentEdit(trip());
    sheet.setName(u"巴黎 8 日游"_qs);
    const QString path = checklistListsPath + u'/' + QString::number(tripId);
    // Answers one request to this path with 409 and then lets later ones through, which is why the
    // retry below succeeds.
    fixture.app.server.failNext(1, 409, R"({"error":"清单已被修改"})", path);
    QCoro::waitFor(sheet.save());
    // The shown text is built from the request path, the status and the error member of the
    // answer.
    const QString refusal = path + u" 请求失败：409 清单已被修改";
    EXPECT_EQ(sheet.form()->errorText(), refusal);
    EXPECT_EQ(sheet.name(), u"巴黎 8 日游");
    EXPECT_EQ(closes, 0);
    EXPECT_TRUE(callbacks.isEmpty());

    // The delay keeps the retry under way while its busy state is checked; without it the save
    // might finish first.
    fixture.app.server.delayNext(1, 500, path);
    // A QCoro task starts running when the function is called, so the sheet is busy before
    // anything waits for it.
    QCoro::Task<> retry = sheet.save();
    EXPECT_TRUE(sheet.form()->busy());
    EXPECT_EQ(sheet.form()->actionText(), u"保存中…");
    EXPECT_EQ(sheet.form()->errorText(), refusal);
    QCoro::waitFor(std::move(retry));
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(trip().name, u"巴黎 8 日游");
}

TEST_F(ChecklistSheets, EachShowingStartsAfresh)
{
    // Ends with an empty name so that the save is refused and leaves an error text. The second
    // showing then has a switch and an error to reset.
    presentCreate();
    sheet.setName(u"x"_qs);
    sheet.setHasEnd(true);
    sheet.setName(u""_qs);
    QCoro::waitFor(sheet.save());
    presentCreate();
    EXPECT_EQ(sheet.name(), u"");
    EXPECT_FALSE(sheet.hasEnd());
    EXPECT_EQ(sheet.form()->errorText(), u"");
}

// The new-template sheet.
class TemplateSheet : public ChecklistSheets {
protected:
    void present()
    {
        templateSheet.present(&fixture.state(), {}, recorder());
        QObject::connect(templateSheet.form(), &FormSheetState::closeRequested, [this] { ++closes; });
    }

    ChecklistTemplateSheetViewModel templateSheet;
};

TEST_F(TemplateSheet, SendsTheTrimmedNameAndDescription)
{
    present();
    templateSheet.setName(u"  周末露营 "_qs);
    templateSheet.setNotes(u"\n帐篷、睡袋\n"_qs);
    QCoro::waitFor(templateSheet.create());
    EXPECT_EQ(createBody(),
              (QJsonObject{{u"name"_qs, u"周末露营"_qs}, {u"isTemplate"_qs, true}, {u"notes"_qs, u"帐篷、睡袋"_qs}}));
    ASSERT_EQ(callbacks.size(), 1);
    EXPECT_GT(callbacks.first().value_or(0), tripId);
    EXPECT_FALSE(closedBeforeCallback);
    EXPECT_EQ(closes, 1);
}

TEST_F(TemplateSheet, WithoutADescriptionSendsNoNotes)
{
    present();
    templateSheet.setName(u"周末露营"_qs);
    templateSheet.setNotes(u"  "_qs);
    // failNext also serves a success: this 201 carries no id, so the callback is given 0 rather
    // than nullopt, and a creation stays distinct from an edit.
    fixture.app.server.failNext(1, 201, R"({"ok":true})", checklistListsPath);
    QCoro::waitFor(templateSheet.create());
    EXPECT_EQ(createBody(), (QJsonObject{{u"name"_qs, u"周末露营"_qs}, {u"isTemplate"_qs, true}}));
    EXPECT_EQ(callbacks, (QList<std::optional<qint64>>{0}));
}

TEST_F(TemplateSheet, ABlankNameCannotBeCreated)
{
    present();
    EXPECT_FALSE(templateSheet.canCreate());
    templateSheet.setName(u" \n "_qs);
    EXPECT_FALSE(templateSheet.canCreate());
    QCoro::waitFor(templateSheet.create());
    EXPECT_TRUE(fixture.requestsTo("POST", checklistListsPath).isEmpty());
    // Unlike the list sheet, which explains a blank name, this one sends nothing and shows no
    // text.
    EXPECT_EQ(templateSheet.form()->errorText(), u"");
    templateSheet.setName(u"露营"_qs);
    EXPECT_TRUE(templateSheet.canCreate());
}

TEST_F(TemplateSheet, ARefusalShowsAndKeepsTheSheetOpen)
{
    present();
    templateSheet.setName(u"露营"_qs);
    fixture.app.server.failNext(1, 400, R"({"error":"名称重复"})", checklistListsPath);
    QCoro::waitFor(templateSheet.create());
    EXPECT_EQ(templateSheet.form()->errorText(), u"/api/checklists/lists 请求失败：400 名称重复");
    // The refusal leaves the form ready for another attempt.
    EXPECT_TRUE(templateSheet.canCreate());
    EXPECT_EQ(closes, 0);
    EXPECT_TRUE(callbacks.isEmpty());
}

} // namespace
