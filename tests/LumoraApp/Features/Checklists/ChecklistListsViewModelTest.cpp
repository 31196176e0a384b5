#include "Features/Checklists/ChecklistListsViewModel.h"
#include "ChecklistsTestSupport.h"

#include <QSignalSpy>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace lumora;
using namespace lumora::test;
using lumora::testing::awaitTask;
using ::testing::ElementsAre;
using ::testing::StartsWith;

namespace {

// The lists screen against the stand-in holding two checklists with a template of the user's own
// between them.
class ChecklistLists : public ::testing::Test {
protected:
    void SetUp() override
    {
        paris = fixture.addList(u"巴黎 7 日游"_qs, false, u"巴黎"_qs, u"2026-05-01"_qs, u"2026-05-07"_qs);
        camping = fixture.addList(u"周末露营"_qs, true);
        party = fixture.addList(u"公司年会"_qs);
        screen.setAppState(&fixture.state());
        // The setup's own requests are dropped from the log, so the counts in the tests start at
        // zero.
        fixture.app.server.clearRequests();
    }

    QStringList cardNames()
    {
        QStringList names;
        // Position 2 in a row holds the name. The first test also reads 3 for the destination, 4
        // for the days, 6 for the count and 7 for the percentage, so a change in the order of the
        // row's values must be followed in both places.
        for (const KeyedListModel::Row &row : screen.cards()->rows())
            names.append(row.values.at(2).toString());
        return names;
    }

    // Counts the requests that read the lists. Creates go to the same path but are not GET, so
    // they do not count.
    int listLoads() const { return int(fixture.requestsTo("GET", checklistListsPath).size()); }

    ChecklistsTestApp fixture;
    ChecklistListsViewModel screen;
    qint64 paris = 0;
    qint64 camping = 0;
    qint64 party = 0;
};

TEST_F(ChecklistLists, ShowsTheListsInTheServersOrderWithoutTemplates)
{
    // Already true before the first load is asked for, so an unloaded screen does not pass for an
    // empty one.
    EXPECT_TRUE(screen.loading());
    QCoro::waitFor(screen.load());
    EXPECT_FALSE(screen.loading());
    // The server's presets come with the lists, as templates.
    EXPECT_EQ(screen.instances().size(), 2);
    // lists() keeps the templates while instances() and the cards leave them out.
    EXPECT_TRUE(std::any_of(screen.lists().cbegin(), screen.lists().cend(),
                            [&](const ChecklistList &list) { return list.id == camping && list.isTemplate; }));
    EXPECT_THAT(cardNames(), ElementsAre(u"巴黎 7 日游", u"公司年会"));
    EXPECT_EQ(screen.subtitle(), u"共 2 个清单");
    EXPECT_FALSE(screen.isEmpty());
    const KeyedListModel::Row &first = screen.cards()->rows().first();
    // A row's key is the server's id as text.
    EXPECT_EQ(first.key, QString::number(paris));
    EXPECT_EQ(first.values.at(3).toString(), u"\U0001F4CD 巴黎");
    EXPECT_EQ(first.values.at(4).toString(), u"\U0001F4C5 2026-05-01 → 2026-05-07");
    // A list without entries gives 0/0 and 0%, so the percentage must not come from a division by
    // zero.
    EXPECT_EQ(first.values.at(6).toString(), u"0/0");
    EXPECT_EQ(first.values.at(7).toString(), u"0%");
}

TEST_F(ChecklistLists, OnlyTemplatesShowTheEmptyState)
{
    // Deleted straight through the API before the first load, so the screen never sees these two
    // and only templates are left.
    awaitTask(deleteChecklist(fixture.state().api(), paris));
    awaitTask(deleteChecklist(fixture.state().api(), party));
    QCoro::waitFor(screen.load());
    EXPECT_TRUE(screen.isEmpty());
    EXPECT_EQ(screen.subtitle(), u"共 0 个清单");
    EXPECT_TRUE(screen.instances().isEmpty());
}

// The scripted status and body, with the notice they must produce. The name ends the test's name.
struct FailureCase {
    const char *name;
    int status;
    QByteArray body;
    QString notice;
};

class ChecklistListsFailures : public ChecklistLists, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(ChecklistListsFailures, ShowTheNoticeAndKeepTheCards)
{
    // A good load comes first, or there would be no cards to keep when the second one fails.
    QCoro::waitFor(screen.load());
    fixture.app.server.failNext(1, GetParam().status, GetParam().body, checklistListsPath);
    QCoro::waitFor(screen.load());
    EXPECT_TRUE(screen.notice()->shown());
    EXPECT_TRUE(screen.notice()->isError());
    EXPECT_EQ(screen.notice()->text(), GetParam().notice);
    EXPECT_THAT(cardNames(), ElementsAre(u"巴黎 7 日游", u"公司年会"));
}

// The four cases fail at different points: an error status whose message is shown, a body that is
// not JSON in spite of status 200, valid JSON with an object where an array is expected, and a
// 401, which has a text of its own and shows neither the path nor the body's message.
INSTANTIATE_TEST_SUITE_P(
    ChecklistLists, ChecklistListsFailures,
    ::testing::Values(
        FailureCase{"serverError", 500, R"({"error":"数据库忙"})", u"/api/checklists/lists 请求失败：500 数据库忙"_qs},
        FailureCase{"htmlPage", 200, "<html><body>登录门户</body></html>", u"数据格式不正确：不是有效的 JSON"_qs},
        FailureCase{"objectForLists", 200, R"({"lists":[]})", u"数据格式不正确：内容与预期的数据结构不符"_qs},
        FailureCase{"refusedPassword", 401, R"({"error":"unauthorized"})", u"密码错误或未登录（401）"_qs}),
    [](const ::testing::TestParamInfo<FailureCase> &info) { return std::string(info.param.name); });

TEST_F(ChecklistLists, AFailedFirstLoadEndsTheSpinnerOverTheEmptyState)
{
    QSignalSpy loadingChanges(&screen, &ChecklistListsViewModel::loadingChanged);
    fixture.app.server.failNext(1, 502, "bad gateway", checklistListsPath);
    QCoro::waitFor(screen.load());
    EXPECT_FALSE(screen.loading());
    // One change, from true to false. The second load below does not raise the flag again, so the
    // count stays at 1: the spinner belongs to the first load only.
    EXPECT_EQ(loadingChanges.count(), 1);
    EXPECT_TRUE(screen.isEmpty());
    // This body is not JSON, so it is shown after the status as it stands.
    EXPECT_EQ(screen.notice()->text(), u"/api/checklists/lists 请求失败：502 bad gateway");
    QCoro::waitFor(screen.load());
    EXPECT_EQ(loadingChanges.count(), 1);
    EXPECT_EQ(cardNames().size(), 2);
}

TEST_F(ChecklistLists, AnUnreachableServerShowsTheClientsText)
{
    fixture.app.server.stop();
    QCoro::waitFor(screen.load());
    const QString tried =
        u"/api/checklists/lists 请求失败：网络不可达（已尝试："_qs + fixture.app.server.baseUrl() + u"）：";
    // Only the beginning is compared, because the network's own error text follows it and can
    // differ between systems.
    EXPECT_THAT(screen.notice()->text().toStdString(), StartsWith(tried.toStdString()));
    // The server is started again so that the fixture ends with it running, as it began.
    ASSERT_TRUE(fixture.app.server.restart());
}

TEST_F(ChecklistLists, AnOlderLoadFinishingLastChangesNothing)
{
    QCoro::waitFor(screen.load());
    // The older load is answered late with the lists as they were before a delete.
    const QByteArray before = awaitTask(fixture.state().api().rawData(checklistListsPath));
    // Deleted after the old answer was kept, so that answer still names 巴黎 7 日游 and the server no
    // longer does.
    awaitTask(deleteChecklist(fixture.state().api(), paris));
    fixture.app.server.failNext(1, 200, before, checklistListsPath);
    // The delay lets the newer load overtake the older one, which would otherwise simply finish
    // first.
    fixture.app.server.delayNext(1, 1500, checklistListsPath);
    const int loadsBefore = listLoads();
    // A QCoro task starts running when it is called, so this request is on its way without being
    // awaited. The task is kept to be awaited at the end.
    QCoro::Task<> older = screen.load();
    // The server has the older request, and with it the faults, before the newer one starts.
    ASSERT_TRUE(waitUntil([&] { return listLoads() == loadsBefore + 1; }));
    QCoro::waitFor(screen.load());
    EXPECT_THAT(cardNames(), ElementsAre(u"公司年会"));
    QCoro::waitFor(std::move(older));
    // Were the late answer taken, 巴黎 7 日游 would be back among the cards.
    EXPECT_THAT(cardNames(), ElementsAre(u"公司年会"));
}

TEST_F(ChecklistLists, AnOlderLoadsFailureIsNotShown)
{
    QCoro::waitFor(screen.load());
    // The failure and the delay both fall on the older load, and the newer one gets the real
    // lists.
    fixture.app.server.failNext(1, 500, R"({"error":"old"})", checklistListsPath);
    fixture.app.server.delayNext(1, 1500, checklistListsPath);
    const int loadsBefore = listLoads();
    QCoro::Task<> older = screen.load();
    ASSERT_TRUE(waitUntil([&] { return listLoads() == loadsBefore + 1; }));
    QCoro::waitFor(screen.load());
    QCoro::waitFor(std::move(older));
    // The newer load has succeeded, so an error from the one it replaced would tell the user
    // something untrue.
    EXPECT_FALSE(screen.notice()->shown());
}

TEST_F(ChecklistLists, DeletingAsksWithTheNameThenSaysSoAndReloads)
{
    QCoro::waitFor(screen.load());
    EXPECT_EQ(screen.deleteMessage(), u"");
    screen.askDelete(paris);
    EXPECT_TRUE(screen.showDelete());
    EXPECT_EQ(screen.deleteMessage(), u"「巴黎 7 日游」以及它的全部条目都会被删除。");
    // Starts the delete without giving a task to await, so the dialog is closed at once and the
    // result is waited for below.
    screen.confirmDelete();
    EXPECT_FALSE(screen.showDelete());
    ASSERT_TRUE(waitUntil([&] { return cardNames() == QStringList{u"公司年会"_qs}; }));
    EXPECT_EQ(screen.notice()->text(), u"已删除");
    EXPECT_FALSE(screen.notice()->isError());
    EXPECT_EQ(fixture.requestsTo("DELETE", checklistListsPath + u'/' + QString::number(paris)).size(), 1);
    // The first load and the one after the delete make 2. The count is waited for because the card
    // may go before that request is logged.
    EXPECT_TRUE(waitUntil([&] { return listLoads() == 2; }));
}

TEST_F(ChecklistLists, AFailedDeleteShowsWhyAndDoesNotReload)
{
    QCoro::waitFor(screen.load());
    const int loadsBefore = listLoads();
    // The slash at the end aims the failure at the paths below the lists path, where the delete
    // goes.
    fixture.app.server.failNext(1, 500, R"({"error":"删除失败"})", checklistListsPath + u'/');
    // Only the id is filled in, and the path in the expected notice is built from it.
    ChecklistList doomed;
    doomed.id = paris;
    QCoro::waitFor(screen.deleteList(doomed));
    EXPECT_EQ(screen.notice()->text(), u"/api/checklists/lists/" + QString::number(paris) + u" 请求失败：500 删除失败");
    EXPECT_TRUE(screen.notice()->isError());
    EXPECT_EQ(listLoads(), loadsBefore);
    EXPECT_THAT(cardNames(), ElementsAre(u"巴黎 7 日游", u"公司年会"));
}

TEST_F(ChecklistLists, ACreatedListOpensOnceTheGridHasIt)
{
    QCoro::waitFor(screen.load());
    QSignalSpy opened(&screen, &ChecklistListsViewModel::openList);
    QStringList namesWhenOpened;
    // The names are taken inside the signal, at the moment the list opens. Comparing them only
    // after the save would also pass if the grid were reloaded too late.
    QObject::connect(&screen, &ChecklistListsViewModel::openList, [&] { namesWhenOpened = cardNames(); });
    screen.create();
    EXPECT_TRUE(screen.showCreate());
    ChecklistEditSheetViewModel &sheet = *screen.editSheet();
    EXPECT_EQ(sheet.sheetTitle(), u"新建清单");
    QSignalSpy closes(sheet.form(), &FormSheetState::closeRequested);
    sheet.setName(u"东京"_qs);
    QCoro::waitFor(sheet.save());
    ASSERT_EQ(opened.count(), 1);
    const qint64 newId = opened.first().first().toLongLong();
    // The new id is higher than that of the list added last, so the signal carries the new list
    // and not one that was there before.
    EXPECT_GT(newId, party);
    EXPECT_THAT(namesWhenOpened, ElementsAre(u"巴黎 7 日游", u"公司年会", u"东京"));
    EXPECT_EQ(closes.count(), 1);
}

// The parameter is the body that answers a create which has succeeded with status 201.
class CreateAnswersWithoutId : public ChecklistLists, public ::testing::WithParamInterface<QByteArray> {};

TEST_P(CreateAnswersWithoutId, ReloadAndOpenNothing)
{
    QCoro::waitFor(screen.load());
    QSignalSpy opened(&screen, &ChecklistListsViewModel::openList);
    screen.create();
    ChecklistEditSheetViewModel &sheet = *screen.editSheet();
    QSignalSpy closes(sheet.form(), &FormSheetState::closeRequested);
    sheet.setName(u"东京"_qs);
    fixture.app.server.failNext(1, 201, GetParam(), checklistListsPath);
    QCoro::waitFor(sheet.save());
    EXPECT_EQ(opened.count(), 0);
    // The list has been created as far as the server says, so the sheet closes and the grid
    // reloads; there is just no id to open.
    EXPECT_EQ(closes.count(), 1);
    EXPECT_EQ(listLoads(), 2);
}

// None of these holds a usable id: it is missing, a string, a fraction or zero, or the body is an
// array or not JSON at all.
INSTANTIATE_TEST_SUITE_P(ChecklistLists, CreateAnswersWithoutId,
                         ::testing::Values(QByteArray(R"({"name":"东京"})"), QByteArray(R"({"id":"5"})"),
                                           QByteArray(R"({"id":5.5})"), QByteArray(R"({"id":0})"), QByteArray(R"([5])"),
                                           QByteArray("created")));

TEST_F(ChecklistLists, EditingReloadsAndOpensNothing)
{
    QCoro::waitFor(screen.load());
    QSignalSpy opened(&screen, &ChecklistListsViewModel::openList);
    screen.editList(party);
    EXPECT_TRUE(screen.showEdit());
    ASSERT_TRUE(screen.editingList());
    ChecklistEditSheetViewModel &sheet = *screen.editSheet();
    EXPECT_EQ(sheet.sheetTitle(), u"编辑清单");
    EXPECT_EQ(sheet.name(), u"公司年会");
    // The spaces around the name are cut off on saving, while the one before 2027 stays.
    sheet.setName(u"  公司年会 2027  "_qs);
    QCoro::waitFor(sheet.save());
    EXPECT_THAT(cardNames(), ElementsAre(u"巴黎 7 日游", u"公司年会 2027"));
    EXPECT_EQ(opened.count(), 0);
}

TEST_F(ChecklistLists, NamesHoldingMarkupStayAsTyped)
{
    fixture.addList(u"<b>粗体</b> & <i>斜体</i>"_qs);
    QCoro::waitFor(screen.load());
    // The row holds the name character for character, neither escaped nor stripped of its tags.
    EXPECT_EQ(cardNames().last(), u"<b>粗体</b> & <i>斜体</i>");
}

} // namespace
