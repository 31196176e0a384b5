/*
 * Tests the policy detail at two levels. The first tests build the display content straight from a
 * policy and the tab's member and insurer lists, with no server involved. The later ones run the
 * detail view model against a local server: setPolicyId picks the policy, load() fetches it, and
 * the state goes from loading to shown or failed. The root view model is shared with the detail,
 * receives the sheets and alerts it asks for, and makes it reload after a change.
 */
#include "InsurancePolicyDetail.h"

#include "support/InsuranceDemoServer.h"
#include "support/TestApp.h"

#include <QTest>

#include <gmock/gmock.h>

using namespace lumora;
using namespace lumora::test;
using ::testing::ElementsAre;

namespace {

// A missing row gives (none), which differs from the dash that a present row shows for a missing
// value, so a test can tell the two apart.
QString row(const InsurancePolicyDetailContent &content, const QString &label)
{
    for (const InsuranceInfoLine &line : content.basicRows) {
        if (line.label == label)
            return line.value;
    }
    return u"(none)"_qs;
}

// Flattens each tile to label|value|tint|caption, so that one string comparison covers all four
// parts.
QStringList tiles(const InsurancePolicyDetailContent &content)
{
    QStringList list;
    for (const InsuranceOverviewTile &tile : content.tiles)
        list.append(tile.label + u'|' + tile.value + u'|' + tile.tint + u'|' + tile.caption);
    return list;
}

InsurancePolicyDetailContent make(const InsurancePolicy &policy, const QList<InsuranceMember> &members = {},
                                  const QList<Insurer> &insurers = {})
{
    return InsurancePolicyDetailContent::make(policy, members, insurers);
}

TEST(InsuranceDetailTab, RawValuesAndTitlesInThePickersOrder)
{
    QStringList rows;
    for (InsuranceDetailTab tab : insuranceDetailTabs())
        rows.append(rawValue(tab) + u' ' + title(tab));
    EXPECT_THAT(rows,
                ElementsAre(u"basic 基本信息"_qs, u"coverage 保障责任"_qs, u"beneficiary 受益人"_qs, u"notes 备注"_qs));
    // This lookup takes the raw value, not the title, and is case-sensitive: Notes gives an empty
    // optional rather than a default tab.
    EXPECT_EQ(insuranceDetailTab(u"notes"_qs), InsuranceDetailTab::notes);
    EXPECT_FALSE(insuranceDetailTab(u"Notes"_qs));
}

TEST(InsurancePolicyDetailContent, AnEmptyPolicyShowsEveryFallback)
{
    InsurancePolicy policy;
    policy.policyType = u"pet"_qs;
    policy.status = u"lapsed"_qs;
    // These strings are set but empty, which is a different case from an unset optional. An empty
    // currency falls back to CNY and an empty member name to a lookup by id.
    policy.currency = QString();
    policy.memberName = QString();
    policy.memberId = u"m9"_qs;
    // 999 stands for lifelong in the policy duration alone. As a payment period it is printed as a
    // plain number of years, and a duration of 0 is printed as well instead of counting as unset.
    policy.paymentPeriodYears = 999;
    policy.policyDurationYears = 0;
    // Both lists are filled but match nothing: the policy names member m9, the list has m1, and no
    // insurer id is set. Both rows therefore end at the dash.
    const InsurancePolicyDetailContent c =
        make(policy, {{.id = u"m1"_qs, .name = u"张伟"_qs}}, {{.id = u"i1"_qs, .nameZh = u"华盛保险"_qs}});
    EXPECT_EQ(c.title, u"· 保单详情"_qs);
    EXPECT_EQ(c.subtitle, u"- · -"_qs);
    EXPECT_THAT(tiles(c), ElementsAre(u"其他|-|#8E8E93|-"_qs, u"保额|¥—|#F26949|-"_qs, u"年保费|¥—|accent|总 ¥—"_qs,
                                      u"状态|失效|textSecondary|-"_qs));
    EXPECT_EQ(row(c, u"关联成员"_qs), u"-"_qs);
    EXPECT_EQ(row(c, u"保险公司"_qs), u"-"_qs);
    EXPECT_EQ(row(c, u"生效日"_qs), u"-"_qs);
    EXPECT_EQ(row(c, u"到期日"_qs), u"终身"_qs);
    EXPECT_EQ(row(c, u"缴费年限"_qs), u"999 年"_qs);
    EXPECT_EQ(row(c, u"保障年限"_qs), u"0 年"_qs);
    EXPECT_EQ(row(c, u"缴费频率"_qs), u"-"_qs);
    EXPECT_EQ(row(c, u"币种"_qs), u"CNY"_qs);
    EXPECT_EQ(row(c, u"来源"_qs), u"manual"_qs);
    // The rows are fixed in number. A value that is missing changes a row's text and does not
    // remove the row.
    EXPECT_EQ(c.basicRows.size(), 11);
    EXPECT_TRUE(c.renewalText.isEmpty());
    EXPECT_TRUE(c.showsCoverageEmpty());
    EXPECT_TRUE(c.beneficiaries.isEmpty());
    EXPECT_TRUE(c.beneficiaryRaw.isEmpty());
    EXPECT_TRUE(c.showsNotesEmpty());
}

TEST(InsurancePolicyDetailContent, NamesComeFromTheServerThenTheTabsLists)
{
    InsurancePolicy policy;
    policy.memberId = u"m1"_qs;
    policy.insurerId = u"i1"_qs;
    policy.productName = QString();
    policy.policyNumber = u"A1"_qs;
    policy.policyDurationYears = 999;
    policy.status = u"active"_qs;
    policy.nextRenewalDate = u"2027-03-01"_qs;
    // A frequency without a label of its own is shown as its raw value.
    policy.paymentFrequency = u"quarterly"_qs;
    const QList<InsuranceMember> members{{.id = u"m1"_qs, .name = u"张伟"_qs}};
    const QList<Insurer> insurers{{.id = u"i1"_qs, .nameZh = u"华盛保险"_qs}};
    // No names came with the policy, so m1 and i1 are looked up in the two lists.
    InsurancePolicyDetailContent c = make(policy, members, insurers);
    EXPECT_EQ(c.title, u"· "_qs); // an empty product name is used as it is
    EXPECT_EQ(c.subtitle, u"华盛保险 · A1"_qs);
    EXPECT_EQ(tiles(c).value(3), u"状态|有效|income|张伟"_qs);
    EXPECT_EQ(row(c, u"保障年限"_qs), u"终身"_qs);
    EXPECT_EQ(row(c, u"缴费频率"_qs), u"quarterly"_qs);
    EXPECT_EQ(c.renewalText, u"下次续费 2027-03-01"_qs);

    // Unset, unlike empty, lets the title move on to the policy number. The names set next also
    // win over the list entries for the same ids, which still say 张伟 and 华盛保险.
    policy.productName.reset();
    policy.memberName = u"李娜"_qs;
    policy.insurerNameZh = u"安澜人寿"_qs;
    c = make(policy, members, insurers);
    EXPECT_EQ(c.title, u"· A1"_qs);
    EXPECT_EQ(row(c, u"关联成员"_qs), u"李娜"_qs);
    EXPECT_EQ(row(c, u"保险公司"_qs), u"安澜人寿"_qs);
}

TEST(InsurancePolicyDetailContent, TabsShowOnlyWhatThePolicyHas)
{
    InsurancePolicy policy;
    policy.aiRiskFlagsParsed = QList<QString>{u"等待期内确诊不赔付"_qs};
    // The raw beneficiary text is there but its parsed list is empty, so the tab shows the raw
    // text behind a prefix.
    policy.beneficiary = u"法定"_qs;
    policy.beneficiaryParsed = QList<QString>{};
    // One supplementary line and no main coverage: that is enough to keep the coverage tab out of
    // its empty state, just as a risk flag alone does for the notes tab.
    const AnyCodable::Map line{{u"name"_qs, AnyCodable(QString(u"住院津贴"_qs))}};
    policy.coverageDetailsParsed =
        AnyCodable::Map{{u"supplementary"_qs, AnyCodable(AnyCodable::List{AnyCodable(line)})}};
    const InsurancePolicyDetailContent c = make(policy);
    EXPECT_TRUE(c.mainCoverage.isEmpty());
    ASSERT_EQ(c.supplementaryCoverage.size(), 1);
    EXPECT_EQ(c.supplementaryCoverage[0].name, u"住院津贴"_qs);
    EXPECT_FALSE(c.showsCoverageEmpty());
    EXPECT_TRUE(c.beneficiaries.isEmpty());
    EXPECT_EQ(c.beneficiaryRaw, u"原始字段：法定"_qs);
    EXPECT_EQ(c.riskFlags, QStringList{u"• 等待期内确诊不赔付"_qs});
    EXPECT_FALSE(c.showsNotesEmpty());
}

// Against the stand-in server with the demo register.
class InsurancePolicyDetailLoading : public ::testing::Test {
protected:
    void SetUp() override
    {
        state = home.signIn(demo);
        root.setAppState(state.get());
        // The root has its lists before the detail is attached. waitFor runs the event loop until
        // the task has finished.
        QCoro::waitFor(root.reloadNow());
        detail.setRoot(&root);
    }

    bool waitForLoad()
    {
        return QTest::qWaitFor([&] { return !detail.isLoading(); }, 10000);
    }

    // Members are destroyed in reverse order, so the detail goes before the root it points to, the
    // root before the state, and the server last. Keep this order when adding members.
    InsuranceDemoServer demo;
    InsuranceDemoHome home;
    std::unique_ptr<AppState> state;
    InsuranceRootViewModel root;
    InsurancePolicyDetailViewModel detail;
};

TEST_F(InsurancePolicyDetailLoading, ShownAfterItsLoadAndKeptThroughAFailedOne)
{
    detail.setPolicyId(u"pol_DEMO0001"_qs);
    EXPECT_EQ(detail.state(), u"loading"_qs);
    detail.editPolicy(); // nothing loaded: nothing asked
    detail.deletePolicy();
    EXPECT_FALSE(root.hasSheet());
    EXPECT_FALSE(root.hasAlert());

    QCoro::waitFor(detail.load());
    EXPECT_EQ(detail.state(), u"shown"_qs);
    EXPECT_EQ(detail.content().title, u"🛡️ 安澜康健一生重疾险"_qs);
    EXPECT_EQ(detail.content().mainCoverage.size(), 2);

    // The failure applies to one request on this path, so the second load below succeeds and
    // clears the error text. After an earlier success, a failed load leaves the old content in
    // place with the error beside it.
    demo.server().failNext(1, 500, R"({"error":"boom"})", u"/api/insurance/policies/pol_DEMO0001"_qs);
    QCoro::waitFor(detail.load());
    EXPECT_EQ(detail.state(), u"shown"_qs);
    EXPECT_THAT(detail.errorText().toStdString(), ::testing::HasSubstr("500 boom"));
    EXPECT_EQ(detail.content().title, u"🛡️ 安澜康健一生重疾险"_qs);
    QCoro::waitFor(detail.load());
    EXPECT_TRUE(detail.errorText().isEmpty());

    // With a policy loaded, the same call that did nothing above now raises the confirmation.
    // Nothing is deleted in this test.
    detail.deletePolicy();
    EXPECT_EQ(root.alertMessage(), u"确定删除保单「安澜康健一生重疾险」？此操作不可恢复。"_qs);
}

TEST_F(InsurancePolicyDetailLoading, AChangeOfTheTabReloadsAndKeepsTheChosenTab)
{
    detail.setPolicyId(u"pol_DEMO0001"_qs);
    QCoro::waitFor(detail.load());
    detail.setTab(u"coverage"_qs);
    detail.setTab(u"Coverage"_qs); // no such tab
    // Forgets the first load, so the count below covers what editorSaved() sets off. Exactly one
    // fetch is expected, though the root reloads as well.
    demo.server().clearRequests();
    root.editorSaved();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !root.isLoading() && !detail.isLoading(); }, 10000));
    int fetched = 0;
    for (const devserver::RecordedRequest &request : demo.server().requests())
        fetched += request.path == u"/api/insurance/policies/pol_DEMO0001"_qs;
    EXPECT_EQ(fetched, 1);
    EXPECT_EQ(detail.tab(), u"coverage"_qs);
    EXPECT_EQ(detail.state(), u"shown"_qs);
}

TEST_F(InsurancePolicyDetailLoading, OnlyTheNewestLoadCounts)
{
    const QString path = u"/api/insurance/policies/pol_DEMO0001"_qs;
    const auto received = [&] {
        int count = 0;
        for (const devserver::RecordedRequest &request : demo.server().requests())
            count += request.path == path;
        return count;
    };
    detail.setPolicyId(u"pol_DEMO0001"_qs);
    // The delay is used up by the next request on this path, so the older load must reach the
    // server before the newer one is sent. Otherwise the delay and the failure could hit the wrong
    // loads.
    demo.server().delayNext(1, 1500, path);
    const int before = received();
    // The task starts running at the call and is kept, not awaited, so that two loads overlap.
    QCoro::Task<> older = detail.load();
    ASSERT_TRUE(QTest::qWaitFor([&] { return received() > before; })); // the slow request reached the server
    demo.server().failNext(1, 500, R"({"error":"boom"})", path);
    QCoro::waitFor(detail.load());
    EXPECT_EQ(detail.state(), u"failed"_qs);
    // A task can be moved but not copied. Waiting for the late, successful answer proves that it
    // neither replaces the failed state nor fills in the policy.
    QCoro::waitFor(std::move(older)); // the older, slower load has answered and changed nothing
    EXPECT_EQ(detail.state(), u"failed"_qs);
    EXPECT_FALSE(detail.policy());
}

TEST_F(InsurancePolicyDetailLoading, APolicyTheServerNoLongerHasFailsWithTheClientsText)
{
    detail.setPolicyId(u"pol_gone"_qs);
    QCoro::waitFor(detail.load());
    EXPECT_EQ(detail.state(), u"failed"_qs);
    // With nothing loaded earlier to fall back on, the failure is the state itself. StartsWith
    // leaves open the server's own text after the status code.
    EXPECT_THAT(detail.errorText().toStdString(),
                ::testing::StartsWith("/api/insurance/policies/pol_gone 请求失败：404"));
}

} // namespace
