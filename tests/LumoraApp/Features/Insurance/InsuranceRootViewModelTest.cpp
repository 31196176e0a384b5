/*
 * Checks the view model behind the insurance frame, first alone and then against a demo server.
 * Alone, it holds the chosen section, member filter, draft, sheet, alert and route, and the tests
 * call its actions and read that state back. With a server, reloadNow fetches members, insurers,
 * policies and the overview, and the tests script failures and delays to see what is kept.
 * Confirmed deletions tie both halves together: the alert closes, the server is asked, the
 * mutation token rises and the lists reload.
 */
#include "InsuranceRootViewModel.h"

#include "insurance/InsuranceEndpoints.h"
#include "support/AwaitTask.h"
#include "support/InsuranceDemoServer.h"
#include "support/TestApp.h"

#include <QTest>

#include <gmock/gmock.h>

using namespace lumora;
using namespace lumora::test;
using lumora::testing::awaitTask;

namespace {

// The status is left at its default. A null product name and one holding an empty string are
// different inputs for the delete message.
InsurancePolicy policy(const QString &id, std::optional<QString> productName = std::nullopt,
                       std::optional<QString> policyNumber = std::nullopt)
{
    InsurancePolicy p;
    p.id = id;
    p.productName = std::move(productName);
    p.policyNumber = std::move(policyNumber);
    return p;
}

// The frame's own state, without a server: what each request of the sections does.
class InsuranceRootActions : public ::testing::Test {
protected:
    // It never gets an app state, so it has no client and its lists stay empty.
    InsuranceRootViewModel vm;
};

// viewPolicies sets section and filter together, while any valid choice in the bar drops the
// filter. Section names are matched by exact case, and an unknown one leaves the section as it
// was.
TEST_F(InsuranceRootActions, TheSectionBarClearsTheFilterEvenForTheSectionOnShow)
{
    EXPECT_EQ(vm.section(), InsuranceSection::overview);
    vm.viewPolicies(u"mem_1"_qs);
    EXPECT_EQ(vm.section(), InsuranceSection::policies);
    EXPECT_EQ(vm.memberFilter(), u"mem_1"_qs);
    // The section is already policies, so the only effect to see is the cleared filter.
    vm.chooseSection(u"policies"_qs);
    EXPECT_EQ(vm.section(), InsuranceSection::policies);
    EXPECT_FALSE(vm.memberFilter());

    vm.viewPolicies(u"mem_1"_qs);
    vm.chooseSection(u"renewal"_qs);
    EXPECT_EQ(vm.section(), InsuranceSection::renewal);
    EXPECT_FALSE(vm.memberFilter());
    vm.chooseSection(u"Renewal"_qs); // no such section
    EXPECT_EQ(vm.section(), InsuranceSection::renewal);
}

// The draft survives leaving the add section through the bar, through addPolicy and through the
// materials. Only addSectionSaved drops it, and it also moves on to the policies.
TEST_F(InsuranceRootActions, ADraftWaitsForTheAddSectionUntilItSaves)
{
    const InsuranceDraft draft{.policyNumber = u"P1"_qs, .productName = u"安澜"_qs};
    vm.enterManually(draft);
    EXPECT_EQ(vm.section(), InsuranceSection::add);
    vm.chooseSection(u"overview"_qs);
    vm.addPolicy();
    EXPECT_EQ(vm.section(), InsuranceSection::add);
    EXPECT_EQ(vm.draft(), draft);
    vm.openMaterials();
    EXPECT_EQ(vm.section(), InsuranceSection::materials);
    vm.addSectionSaved();
    EXPECT_EQ(vm.section(), InsuranceSection::policies);
    EXPECT_FALSE(vm.draft());
    // Unlike editorSaved, saving in the add section does not raise the token.
    EXPECT_EQ(vm.mutationToken(), 0);
}

// There is one sheet at a time, and opening another replaces it. Its id joins the kind with the
// edited record's id, or with "new" when there is none, so two different records never share a
// sheet id of the same kind.
TEST_F(InsuranceRootActions, EditorsOpenAsSheetsThatOnlyTheUserCloses)
{
    const InsuranceMember member{.id = u"m1"_qs, .name = u"张伟"_qs};
    vm.editMember(member);
    EXPECT_EQ(vm.sheetId(), u"member-m1"_qs);
    EXPECT_EQ(vm.sheetTitle(), u"编辑成员"_qs);
    vm.addMember();
    EXPECT_EQ(vm.sheetId(), u"member-new"_qs);
    EXPECT_EQ(vm.sheetTitle(), u"添加家庭成员"_qs);
    vm.editPolicy(policy(u"p1"_qs));
    EXPECT_EQ(vm.sheetId(), u"policy-p1"_qs);
    EXPECT_EQ(vm.sheetTitle(), u"编辑保单"_qs);
    EXPECT_EQ((InsuranceSheet{InsuranceSheet::PolicyEditor{}}.title()), u"添加保单"_qs);

    // Saving announces the change through the token but leaves the sheet open; closing it takes a
    // separate dismissSheet.
    vm.editorSaved();
    EXPECT_EQ(vm.mutationToken(), 1);
    EXPECT_TRUE(vm.hasSheet());
    vm.dismissSheet();
    EXPECT_FALSE(vm.hasSheet());
}

// Routes form a stack: the last opened policy is the first to go. Switching the section leaves the
// stack untouched.
TEST_F(InsuranceRootActions, OpeningAPolicyPushesItsRoute)
{
    vm.openPolicy(u"p1"_qs);
    vm.openPolicy(u"p2"_qs);
    EXPECT_EQ(vm.routePathIds(), (QStringList{u"p1"_qs, u"p2"_qs}));
    vm.popRoute();
    EXPECT_EQ(vm.routePathIds(), (QStringList{u"p1"_qs}));
    vm.manageMembers();
    EXPECT_EQ(vm.section(), InsuranceSection::members);
    EXPECT_EQ(vm.routePathIds(), (QStringList{u"p1"_qs}));
}

// The message is the full alert text expected for the policy.
struct PolicyNameCase {
    InsurancePolicy policy;
    QString message;
};

class DeletePolicyMessage : public ::testing::TestWithParam<PolicyNameCase> {};

TEST_P(DeletePolicyMessage, NamesThePolicyByItsProductThenItsNumber)
{
    InsuranceRootViewModel vm;
    vm.askToDelete(GetParam().policy);
    EXPECT_TRUE(vm.alertAsksToDelete());
    EXPECT_EQ(vm.alertMessage(), GetParam().message);
    EXPECT_EQ(vm.alert()->id(), u"dp-"_qs + GetParam().policy.id);
}

// The fallback depends on a name being absent, not on it being blank: the empty product name gives
// 「」 although a number is there. Markup in a name goes into the message unchanged.
INSTANTIATE_TEST_SUITE_P(
    Cases, DeletePolicyMessage,
    ::testing::Values(
        PolicyNameCase{policy(u"p"_qs, u"安澜康健"_qs, u"P9"_qs), u"确定删除保单「安澜康健」？此操作不可恢复。"_qs},
        PolicyNameCase{policy(u"p"_qs, std::nullopt, u"P9"_qs), u"确定删除保单「P9」？此操作不可恢复。"_qs},
        PolicyNameCase{policy(u"p"_qs), u"确定删除保单「未命名保单」？此操作不可恢复。"_qs},
        PolicyNameCase{policy(u"p"_qs, QString(), u"P9"_qs), u"确定删除保单「」？此操作不可恢复。"_qs},
        PolicyNameCase{policy(u"p"_qs, u"<b>粗</b>"_qs), u"确定删除保单「<b>粗</b>」？此操作不可恢复。"_qs}));

// The count is 0 because no policies were loaded here; it comes from the view model's own list and
// not from the member.
TEST_F(InsuranceRootActions, TheMemberAlertCountsTheirPoliciesAndTheButtonsCloseIt)
{
    vm.askToDelete(InsuranceMember{.id = u"m9"_qs, .name = u"王秀英"_qs});
    EXPECT_EQ(vm.alertMessage(), u"确定删除成员「王秀英」？该成员下的 0 张保单会一并删除，无法恢复。"_qs);
    EXPECT_EQ(vm.alert()->id(), u"dm-m9"_qs);
    vm.dismissAlert();
    EXPECT_FALSE(vm.hasAlert());
    // Without a client nothing is deleted; the alert still closes.
    vm.askToDelete(policy(u"p1"_qs));
    vm.confirmAlert();
    EXPECT_FALSE(vm.hasAlert());
    // A plain message has no record behind it, so its id is made from its text.
    EXPECT_EQ(InsuranceAlert{InsuranceAlert::Message{u"加载失败：x"_qs}}.id(), u"msg-加载失败：x"_qs);
}

// Fixes the order of the bar as well as the three texts per section. The raw value is what
// chooseSection and insuranceSection accept, so changing one breaks callers that pass it as text.
TEST(InsuranceSection, RawValuesTitlesAndSymbols)
{
    QStringList rows;
    for (InsuranceSection section : insuranceSections())
        rows.append(rawValue(section) + u' ' + title(section) + u' ' + symbol(section));
    EXPECT_THAT(rows,
                ::testing::ElementsAre(u"overview 总览 square.grid.2x2"_qs, u"policies 保单库 doc.text"_qs,
                                       u"renewal 续期日历 calendar"_qs, u"materials 材料解析 tray.and.arrow.down"_qs,
                                       u"report 保障报告 chart.bar.doc.horizontal"_qs, u"members 家庭成员 person.2"_qs,
                                       u"add 添加保单 plus.circle"_qs));
    EXPECT_EQ(insuranceSection(u"add"_qs), InsuranceSection::add);
    EXPECT_FALSE(insuranceSection(u"Add"_qs));
}

// Against the stand-in server.
class InsuranceRootLoading : public ::testing::Test {
protected:
    // Connects the view model but loads nothing; each test starts its own first load, after it has
    // scripted the server if it needs to.
    void SetUp() override
    {
        ASSERT_NE(server().port(), 0);
        state = home.signIn(*demo);
        vm.setAppState(state.get());
    }

    devserver::DevServerThread &server() { return demo->server(); }
    void reload() { QCoro::waitFor(vm.reloadNow()); }
    // An empty text stands for no alert, so a comparison also fails when the alert is absent.
    QString alertText() const { return vm.hasAlert() ? vm.alertMessage() : QString(); }
    // Matches the whole path, so a GET of the policies does not include the overview or a single
    // policy. The count covers everything the server has recorded so far, which is why tests
    // compare it with an earlier count.
    int requestsTo(const QByteArray &method, const QString &path) const
    {
        int count = 0;
        for (const devserver::RecordedRequest &request : demo->server().requests())
            count += request.method == method && request.path == path;
        return count;
    }

    // The order matters for teardown: the view model is destroyed first, then the app state it
    // uses, and the server last.
    std::unique_ptr<InsuranceDemoServer> demo = std::make_unique<InsuranceDemoServer>();
    InsuranceDemoHome home;
    std::unique_ptr<AppState> state;
    InsuranceRootViewModel vm;
};

TEST_F(InsuranceRootLoading, ALoadFillsTheListsAndTheHeader)
{
    EXPECT_FALSE(vm.isLoading());
    // The task starts running as it is called and stops at its first wait, so the loading state
    // can be read before the load is awaited.
    QCoro::Task<> load = vm.reloadNow();
    EXPECT_TRUE(vm.isLoading());
    EXPECT_EQ(vm.headerSubtitle(), u"加载中…"_qs);
    QCoro::waitFor(std::move(load));
    EXPECT_FALSE(vm.isLoading());
    EXPECT_FALSE(vm.hasAlert());
    EXPECT_EQ(vm.members().size(), 4);
    EXPECT_EQ(vm.policies().size(), 9);
    EXPECT_FALSE(vm.insurers().isEmpty());
    ASSERT_TRUE(vm.overview());
    EXPECT_EQ(vm.headerSubtitle(), u"4 位成员 · 9 张保单（有效 8）"_qs);
    EXPECT_EQ(vm.policyCount(u"mem_DEMO0001"_qs), 3);
    EXPECT_EQ(vm.policyCount(u"nobody"_qs), 0);
    EXPECT_EQ(vm.memberName(u"mem_DEMO0003"_qs), u"张小宇"_qs);
    EXPECT_FALSE(vm.memberName(u"nobody"_qs));
    EXPECT_EQ(vm.overviewContent()->memberCards()->rowCount(), 4);

    // A later reload keeps the counts while it runs.
    QCoro::Task<> again = vm.reloadNow();
    EXPECT_TRUE(vm.isLoading());
    EXPECT_EQ(vm.headerSubtitle(), u"4 位成员 · 9 张保单（有效 8）"_qs);
    QCoro::waitFor(std::move(again));
}

TEST_F(InsuranceRootLoading, OnlyAnExactlyActiveStatusCountsInTheSubtitle)
{
    // A scripted answer with status 200 replaces the server's own. Two are queued for the policies
    // path because the overview request lies under it and uses up the second.
    server().failNext(1, 200, R"([{"id":"a","name":"甲"},{"id":"b","name":"乙"}])", u"/api/insurance/members"_qs);
    // The overview gets the same list and fails to read; the subtitle counts the lists alone.
    server().failNext(2, 200, R"([{"id":"p1","status":"active"},{"id":"p2","status":"Active"},{"id":"p3"}])",
                      u"/api/insurance/policies"_qs);
    reload();
    // A policy without a status reads as active.
    EXPECT_EQ(vm.headerSubtitle(), u"2 位成员 · 3 张保单（有效 2）"_qs);
    // The first reload has used up the scripted answers, so they are queued again. Now p3 has a
    // status of its own that is not active, which leaves only p1: the count drops from 2 to 1.
    server().failNext(1, 200, R"([{"id":"a","name":"甲"},{"id":"b","name":"乙"}])", u"/api/insurance/members"_qs);
    server().failNext(2, 200,
                      R"([{"id":"p1","status":"active"},{"id":"p2","status":"Active"},{"id":"p3","status":"expired"}])",
                      u"/api/insurance/policies"_qs);
    reload();
    EXPECT_EQ(vm.headerSubtitle(), u"2 位成员 · 3 张保单（有效 1）"_qs);
}

// Enriching keeps the number of policies and takes each member name from the loaded members, so it
// needs a finished load.
TEST_F(InsuranceRootLoading, EnrichedPoliciesFillMissingNamesOnly)
{
    reload();
    const QList<InsurancePolicy> enriched = vm.enrichedPolicies();
    ASSERT_EQ(enriched.size(), vm.policies().size());
    for (const InsurancePolicy &p : enriched) {
        EXPECT_EQ(p.memberName, vm.memberName(p.memberId)) << p.id.toStdString();
        EXPECT_TRUE(p.insurerNameZh && !p.insurerNameZh->isEmpty()) << p.id.toStdString();
    }
}

// One row per request that fails. The flags say which lists must hold the new data afterwards, and
// the last field is the path the alert must name.
struct FailingFetch {
    const char *path;
    bool membersStored;
    bool insurersStored;
    bool policiesStored;
    bool overviewStored;
    const char *named;
};

class InsuranceRootFailingFetch : public InsuranceRootLoading, public ::testing::WithParamInterface<FailingFetch> {};

// After a first load the register changes on the server; the reload that fails keeps what came before
// the failure in the fixed order, and the alert names the first failure in that order.
TEST_P(InsuranceRootFailingFetch, KeepsWhatCameBeforeTheFirstFailure)
{
    reload();
    // Kept to tell an old overview from a new one, as the added policy raises the total by one.
    const qint64 totalBefore = vm.overview()->summary.totalPolicies;
    APIClient &api = state->api();
    const QString newcomer = awaitTask(createInsuranceMember(api, {.name = u"新成员"_qs, .relation = u"child"_qs}))
                                 .value(u"id"_qs)
                                 .toString()
                                 .value_or(QString());
    // With this the server holds 5 members and 10 policies against the 4 and 9 already loaded, so
    // each size below shows whether the new answer was stored.
    awaitTask(createInsurancePolicy(api, {.memberId = newcomer, .policyType = u"accident"_qs}));
    const qsizetype insurersBefore = vm.insurers().size();

    // Two failures are queued so that in the policies case both the list and the overview fail;
    // the path is matched as in the scripted answers above.
    server().failNext(2, 500, R"({"error":"坏了"})", QString::fromLatin1(GetParam().path));
    reload();
    EXPECT_EQ(vm.members().size(), GetParam().membersStored ? 5 : 4);
    EXPECT_EQ(vm.insurers().size(), insurersBefore);
    EXPECT_EQ(vm.policies().size(), GetParam().policiesStored ? 10 : 9);
    EXPECT_EQ(vm.overview()->summary.totalPolicies, GetParam().overviewStored ? totalBefore + 1 : totalBefore);
    EXPECT_EQ(alertText(), u"加载失败："_qs + QString::fromLatin1(GetParam().named) + u" 请求失败：500 坏了"_qs);
    EXPECT_FALSE(vm.isLoading());
}

// The rows follow the fixed order members, insurers, policies, overview, and each one lets one
// more step through. Tests are named by index because a path contains characters that a test name
// may not have.
INSTANTIATE_TEST_SUITE_P(
    Cases, InsuranceRootFailingFetch,
    ::testing::Values(FailingFetch{"/api/insurance/members", false, false, false, false, "/api/insurance/members"},
                      FailingFetch{"/api/insurance/insurers", true, false, false, false, "/api/insurance/insurers"},
                      // The list and the overview both fail: the earlier is named.
                      FailingFetch{"/api/insurance/policies", true, true, false, false, "/api/insurance/policies"},
                      FailingFetch{"/api/insurance/policies/overview", true, true, true, false,
                                   "/api/insurance/policies/overview"}),
    [](const auto &info) { return std::to_string(info.index); });

// On a first load there is no earlier overview to keep, so it stays absent, and the section shows
// its state without coverage while the lists are filled.
TEST_F(InsuranceRootLoading, AFirstLoadWithoutTheOverviewFillsTheListsAndShowsNoOverview)
{
    server().failNext(1, 503, R"({"error":"维护中"})", u"/api/insurance/policies/overview"_qs);
    reload();
    EXPECT_EQ(vm.members().size(), 4);
    EXPECT_EQ(vm.policies().size(), 9);
    EXPECT_FALSE(vm.overview());
    EXPECT_TRUE(vm.overviewContent()->showsNoCoverage());
    EXPECT_EQ(alertText(), u"加载失败：/api/insurance/policies/overview 请求失败：503 维护中"_qs);
}

// The answer has status 200 but is an object where a list is expected. It counts as a failed
// request, and since members come first in the order nothing is stored.
TEST_F(InsuranceRootLoading, AnAnswerOfTheWrongKindFailsTheLoadWithTheClientsText)
{
    server().failNext(1, 200, R"({"members":[]})", u"/api/insurance/members"_qs);
    reload();
    EXPECT_TRUE(vm.members().isEmpty());
    EXPECT_TRUE(alertText().startsWith(u"加载失败：/api/insurance/members 请求失败：响应解析失败："_qs))
        << alertText().toStdString();
}

// The older reload holds a list from before the deletion, and its answer arrives last. Only the
// newest reload may write, otherwise the deleted policy would return.
TEST_F(InsuranceRootLoading, AnOlderReloadEndingLaterChangesNothing)
{
    reload();
    // The delay applies to one request only, so it holds up the older reload and leaves the newer
    // one fast.
    server().delayNext(1, 1500, u"/api/insurance/members"_qs);
    QCoro::Task<> older = vm.reloadNow();
    // The older reload has its policies, the doomed one among them, before the deletion.
    ASSERT_TRUE(waitUntil([&] { return requestsTo("GET", u"/api/insurance/policies"_qs) == 2; }));
    // The server has recorded the request; this gives it time to answer with 9 policies before one
    // is deleted.
    QTest::qWait(200);
    awaitTask(deleteInsurancePolicy(state->api(), u"pol_DEMO0001"_qs));

    reload();
    EXPECT_EQ(vm.policies().size(), 8);
    // Loading ends with the newest reload, even while the older one is still waiting.
    EXPECT_FALSE(vm.isLoading());
    QCoro::waitFor(std::move(older));
    EXPECT_EQ(vm.policies().size(), 8);
    for (const InsurancePolicy &p : vm.policies())
        EXPECT_NE(p.id, u"pol_DEMO0001"_qs);
    EXPECT_FALSE(vm.isLoading());
}

// A deletion must not disturb where the user is: the route, the filter and the section are set
// beforehand and compared after the reload.
TEST_F(InsuranceRootLoading, AConfirmedDeletionReachesTheServerRaisesTheTokenAndReloads)
{
    reload();
    vm.openPolicy(u"pol_DEMO0002"_qs);
    vm.viewPolicies(u"mem_DEMO0001"_qs);
    vm.askToDeletePolicy(u"pol_DEMO0002"_qs);
    EXPECT_EQ(vm.alertMessage(), u"确定删除保单「恒信定期寿险」？此操作不可恢复。"_qs);
    const int listsBefore = requestsTo("GET", u"/api/insurance/policies"_qs);
    vm.confirmAlert();
    EXPECT_FALSE(vm.hasAlert());
    // The alert closes at once, but the request and the reload run on. Waiting for the token alone
    // would be too early, since the lists may still be the old ones.
    ASSERT_TRUE(waitUntil([&] { return vm.mutationToken() == 1 && vm.policies().size() == 8 && !vm.isLoading(); }));
    EXPECT_EQ(requestsTo("DELETE", u"/api/insurance/policies/pol_DEMO0002"_qs), 1);
    EXPECT_EQ(requestsTo("GET", u"/api/insurance/policies"_qs), listsBefore + 1);
    EXPECT_EQ(vm.routePathIds(), (QStringList{u"pol_DEMO0002"_qs}));
    EXPECT_EQ(vm.memberFilter(), u"mem_DEMO0001"_qs);
    EXPECT_EQ(vm.section(), InsuranceSection::policies);

    // Deleting a member takes their policies along on the server, so the list falls from 8 to 6
    // without any deletion of a policy by the client.
    vm.askToDeleteMember(u"mem_DEMO0004"_qs);
    EXPECT_EQ(vm.alertMessage(), u"确定删除成员「王秀英」？该成员下的 2 张保单会一并删除，无法恢复。"_qs);
    vm.confirmAlert();
    ASSERT_TRUE(waitUntil([&] { return vm.mutationToken() == 2 && vm.members().size() == 3 && !vm.isLoading(); }));
    EXPECT_EQ(requestsTo("DELETE", u"/api/insurance/members/mem_DEMO0004"_qs), 1);
    EXPECT_EQ(vm.policies().size(), 6);
}

// The message is the complete text of the alert that replaces the question.
struct FailedDeletion {
    int status;
    const char *message;
    bool signsOut; // a refused password sends the user to sign in again
};

class InsuranceRootFailedDeletion : public InsuranceRootLoading,
                                    public ::testing::WithParamInterface<FailedDeletion> {};

TEST_P(InsuranceRootFailedDeletion, ShowsTheFailureWithoutReloading)
{
    reload();
    server().failNext(1, GetParam().status, R"({"error":"不行"})", u"/api/insurance/policies/pol_DEMO0003"_qs);
    const int listsBefore = requestsTo("GET", u"/api/insurance/policies"_qs);
    vm.askToDeletePolicy(u"pol_DEMO0003"_qs);
    vm.confirmAlert();
    // confirmAlert has closed the question, so the next alert to appear is the one about the
    // failure.
    ASSERT_TRUE(waitUntil([&] { return vm.hasAlert(); }));
    EXPECT_EQ(vm.alertMessage(), QString::fromUtf8(GetParam().message));
    EXPECT_FALSE(vm.alertAsksToDelete());
    // Gives a reload that was started by mistake the chance to send its request before the count
    // is compared.
    processEvents();
    EXPECT_EQ(requestsTo("GET", u"/api/insurance/policies"_qs), listsBefore);
    EXPECT_EQ(vm.mutationToken(), 0);
    EXPECT_EQ(vm.policies().size(), 9);
    EXPECT_EQ(state->isAuthenticated(), !GetParam().signsOut);
    EXPECT_EQ(state->loginError(), GetParam().signsOut ? std::optional(u"密码已失效，请重新登录"_qs) : std::nullopt);
}

// The 500 case names the path and carries the server's own error text. The 401 case has a fixed
// text instead and also ends the session.
INSTANTIATE_TEST_SUITE_P(
    Cases, InsuranceRootFailedDeletion,
    ::testing::Values(FailedDeletion{500, "删除失败：/api/insurance/policies/pol_DEMO0003 请求失败：500 不行", false},
                      FailedDeletion{401, "删除失败：密码错误或未登录（401）", true}),
    [](const auto &info) { return std::to_string(info.param.status); });

} // namespace
