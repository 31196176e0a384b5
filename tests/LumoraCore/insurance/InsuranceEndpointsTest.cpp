#include "insurance/InsuranceEndpoints.h"

#include "LumoraCore/api/StandInServer.h"
#include "support/AwaitTask.h"

#include <QJsonArray>

#include <gtest/gtest.h>

#include <algorithm>

using namespace lumora;
using lumora::testing::awaitAPIError;
using lumora::testing::awaitTask;
using lumora::testing::UnreadableAnswerCase;

namespace {

class InsuranceEndpoints : public lumora::testing::StandInServerTest {
protected:
    // An id that cannot be read as text gives an empty string and no failure here; the member and
    // material tests assert that it is not empty before they use it.
    static QString idIn(const JSONValue::Object &answer)
    {
        return answer.value(u"id"_qs).toString().value_or(QString());
    }

    // For tests in which the member is only needed as the owner of policies. It waits for the
    // answer, so the member exists when the id is returned.
    QString addMember(const QString &name, const QString &relation)
    {
        return idIn(awaitTask(createInsuranceMember(api, {.name = name, .relation = relation})));
    }
};

TEST_F(InsuranceEndpoints, MembersAreAddedChangedAndRemovedWithTheirPolicies)
{
    const QString id = idIn(awaitTask(
        createInsuranceMember(api, {.name = u"张小宇"_qs, .relation = u"child"_qs, .birthDate = u"2016-06-18"_qs})));
    // Fields that were not set are left out of the body instead of being sent empty.
    EXPECT_EQ(
        lastBody(),
        (QJsonObject{{u"name"_qs, u"张小宇"_qs}, {u"relation"_qs, u"child"_qs}, {u"birth_date"_qs, u"2016-06-18"_qs}}));
    ASSERT_FALSE(id.isEmpty());

    EXPECT_TRUE(
        awaitTask(updateInsuranceMember(api, id, {{u"notes"_qs, u"对青霉素过敏"_qs}, {u"gender"_qs, QVariant()}})));
    const QList<InsuranceMember> members = awaitTask(insuranceMembers(api));
    ASSERT_EQ(members.size(), 1);
    // The birth date was not part of the update, so this shows that an update leaves unnamed
    // fields alone.
    EXPECT_EQ(members.first().birthDate, u"2016-06-18"_qs);
    EXPECT_EQ(members.first().notes, u"对青霉素过敏"_qs);
    // No label was ever sent; it follows from the relation code child.
    EXPECT_EQ(members.first().relationLabel, u"孩子"_qs);

    // Created just so that deleting the member has a policy to take along; both lists are empty
    // afterwards.
    awaitTask(createInsurancePolicy(api, {.memberId = id, .policyType = u"accident"_qs}));
    EXPECT_TRUE(awaitTask(deleteInsuranceMember(api, id)));
    EXPECT_TRUE(awaitTask(insuranceMembers(api)).isEmpty());
    EXPECT_TRUE(awaitTask(insurancePolicies(api)).isEmpty());
}

TEST_F(InsuranceEndpoints, InsurersAreListedAndSearched)
{
    const QList<Insurer> all = awaitTask(insurers(api));
    // Guards first() below, and with a single insurer the search could not show that an empty
    // query brings back more than one.
    ASSERT_GT(all.size(), 1);
    EXPECT_FALSE(all.first().nameZh.isEmpty());

    // Takes the search text from the list itself, so the test need not know which insurers the
    // server holds.
    const QList<Insurer> found = awaitTask(searchInsurers(api, all.first().nameZh.left(2)));
    EXPECT_EQ(lastRequest().queryValue(u"q"_qs), all.first().nameZh.left(2));
    ASSERT_FALSE(found.isEmpty());
    EXPECT_EQ(found.first(), all.first());

    EXPECT_EQ(awaitTask(searchInsurers(api, QString())).size(), all.size());
    // An empty search text is not sent as an empty q: the parameter is dropped and the full list
    // comes back.
    EXPECT_TRUE(lastRequest().query.isEmpty());
}

TEST_F(InsuranceEndpoints, APolicyIsCreatedFilteredReadChangedAndDeleted)
{
    const QString self = addMember(u"张伟"_qs, u"self"_qs);
    const QString insurer = awaitTask(insurers(api)).first().id;

    const JSONValue::Object created =
        awaitTask(createInsurancePolicy(api, {.memberId = self, .policyType = u"medical"_qs}));
    // The call gave just the member and the type. The other five values are defaults that are sent
    // explicitly, while optional fields without a value are absent.
    EXPECT_EQ(lastBody(), (QJsonObject{{u"memberId"_qs, self},
                                       {u"policyType"_qs, u"medical"_qs},
                                       {u"currency"_qs, u"CNY"_qs},
                                       {u"status"_qs, u"active"_qs},
                                       {u"source"_qs, u"manual"_qs},
                                       {u"renewalReminderEnabled"_qs, true},
                                       {u"reminderDaysBefore"_qs, 30}}));
    const QString medical = idIn(created);

    // Designated initialisers must follow the order in which the fields are declared, so a new
    // field has to be put in at its declared place.
    const QString critical = idIn(awaitTask(createInsurancePolicy(api, {.memberId = self,
                                                                        .policyType = u"critical_illness"_qs,
                                                                        .insurerId = insurer,
                                                                        .productName = u"康健一生重疾险"_qs,
                                                                        .beneficiary = QStringList{u"李娜"_qs},
                                                                        .nextRenewalDate = u"2027-05-01"_qs,
                                                                        .paymentFrequency = u"yearly"_qs,
                                                                        .sumInsured = 500000,
                                                                        .annualPremium = 8600.5})));

    const QList<InsurancePolicy> lapsed = awaitTask(insurancePolicies(api, {.memberId = self, .status = u"lapsed"_qs}));
    // Compares a list of pairs, so the order of the parameters counts as well as their values; the
    // unset type does not appear.
    EXPECT_EQ(lastRequest().query,
              (QList<std::pair<QString, QString>>{{u"memberId"_qs, self}, {u"status"_qs, u"lapsed"_qs}}));
    EXPECT_TRUE(lapsed.isEmpty());
    EXPECT_EQ(awaitTask(insurancePolicies(api, {.type = u"critical_illness"_qs})).size(), 1);

    const InsurancePolicy policy = awaitTask(insurancePolicy(api, critical));
    EXPECT_EQ(policy.memberId, self);
    // The policy was created with the member's id alone; the name is filled in from the member.
    // The labels below likewise follow from the codes sent.
    EXPECT_EQ(policy.memberName, u"张伟"_qs);
    EXPECT_EQ(policy.insurerId, insurer);
    EXPECT_TRUE(policy.insurerNameZh.has_value());
    EXPECT_EQ(policy.typeLabel, u"重疾险"_qs);
    EXPECT_EQ(policy.freqLabel, u"年缴"_qs);
    // A list of one name was sent. It comes back both as plain text and as a parsed list.
    EXPECT_EQ(policy.beneficiary, u"李娜"_qs);
    EXPECT_EQ(policy.beneficiaryParsed, QList<QString>{u"李娜"_qs});
    EXPECT_EQ(policy.sumInsured, 500000);
    // 8600.5 has an exact binary form, so comparing the doubles for equality is sound.
    EXPECT_EQ(policy.annualPremium, 8600.5);

    // A member's birth date is no policy field and never reaches the server through a policy.
    EXPECT_TRUE(awaitTask(updateInsurancePolicy(
        api, critical,
        {{u"birth_date"_qs, u"1986-04-12"_qs}, {u"birthDate"_qs, u"x"_qs}, {u"paymentPeriodYears"_qs, 20}})));
    // Both spellings of the birth date are dropped before sending, and the update still goes
    // through with what remains.
    EXPECT_EQ(lastBody(), (QJsonObject{{u"paymentPeriodYears"_qs, 20}}));
    EXPECT_EQ(awaitTask(insurancePolicy(api, critical)).paymentPeriodYears, 20);

    EXPECT_TRUE(awaitTask(deleteInsurancePolicy(api, medical)));
    EXPECT_EQ(awaitTask(insurancePolicies(api)).size(), 1);
}

TEST_F(InsuranceEndpoints, TheOverviewShowsCoverPerMemberGapsAndRenewals)
{
    const QString self = addMember(u"张伟"_qs, u"self"_qs);
    const QString child = addMember(u"张小宇"_qs, u"child"_qs);
    // Counted from the current day, because a fixed date would in time lie in the past and no
    // longer be a coming renewal.
    const QString soon = QDate::currentDate().addDays(10).toString(Qt::ISODate);
    awaitTask(createInsurancePolicy(api, {.memberId = self,
                                          .policyType = u"critical_illness"_qs,
                                          .productName = u"重疾险"_qs,
                                          .nextRenewalDate = soon,
                                          .sumInsured = 500000,
                                          .annualPremium = 8600}));
    // Lapsed on purpose: it must count among the policies but give neither premium nor cover.
    awaitTask(createInsurancePolicy(api, {.memberId = child,
                                          .policyType = u"medical"_qs,
                                          .sumInsured = 2000000,
                                          .annualPremium = 380,
                                          .status = u"lapsed"_qs}));

    const InsuranceOverview overview = awaitTask(insuranceOverview(api));
    EXPECT_EQ(overview.summary.totalMembers, 2);
    EXPECT_EQ(overview.summary.totalPolicies, 2);
    EXPECT_EQ(overview.summary.activePolicies, 1);
    // The lapsed policy's 380 is left out; with it the sum would be 8980.
    EXPECT_EQ(overview.summary.totalAnnualPremium, 8600);
    EXPECT_EQ(overview.summary.byType.value(u"critical_illness"_qs).count, 1);

    ASSERT_EQ(overview.members.size(), 2);
    const InsuranceOverview::MemberCard &card = overview.members.first();
    EXPECT_EQ(card.member.id, self);
    EXPECT_EQ(card.policyCount, 1);
    EXPECT_FALSE(card.coverage.value(u"critical_illness"_qs).hasGap);
    EXPECT_EQ(card.coverage.value(u"critical_illness"_qs).total, 500000);
    // There is no accident policy, yet the type is listed: coverage holds expected types, not just
    // those that are insured.
    EXPECT_TRUE(card.coverage.value(u"accident"_qs).hasGap);
    EXPECT_TRUE(card.coverage.contains(u"life"_qs));
    // Which types are expected depends on the member: life cover is listed for self and not for
    // the child.
    EXPECT_FALSE(overview.members.at(1).coverage.contains(u"life"_qs));
    // The child has a medical policy, but a lapsed one does not close the gap.
    EXPECT_TRUE(overview.members.at(1).coverage.value(u"medical"_qs).hasGap);

    // Searches by type, so the test does not depend on how many other alerts there are or where
    // the renewal stands among them.
    const auto renewal = std::find_if(overview.alerts.begin(), overview.alerts.end(),
                                      [](const InsuranceOverview::Alert &a) { return a.type == u"renewal"; });
    // Has to stop the test here, since the iterator is dereferenced next.
    ASSERT_NE(renewal, overview.alerts.end());
    EXPECT_EQ(renewal->memberId, self);
    EXPECT_TRUE(overview.aiAdvice.has_value());
}

TEST_F(InsuranceEndpoints, MaterialsAreKeptAsTheServerWritesThem)
{
    // Materials are sent as loose key and value pairs, and come back as the server's own JSON:
    // filename goes in and original_filename is read below.
    const QString id = idIn(awaitTask(createInsuranceMaterial(api, {{u"materialType"_qs, u"text"_qs},
                                                                    {u"filename"_qs, u"合同.txt"_qs},
                                                                    {u"mimeType"_qs, u"text"_qs},
                                                                    {u"rawText"_qs, u"被保险人：张伟"_qs}})));
    ASSERT_FALSE(id.isEmpty());

    const JSONValue::Array materials = awaitTask(insuranceMaterials(api));
    ASSERT_EQ(materials.size(), 1);
    const JSONValue::Object &material = *materials.first().object();
    EXPECT_EQ(material.value(u"original_filename"_qs).toString(), u"合同.txt"_qs);
    // Compares an optional with true, so a missing value fails just as false does.
    EXPECT_EQ(material.value(u"hasRawText"_qs).toBool(), true);
    EXPECT_EQ(material.value(u"parse_status"_qs).toString(), u"pending"_qs);

    EXPECT_TRUE(awaitTask(updateInsuranceMaterial(api, id, {{u"parse_status"_qs, u"parsed"_qs}})));
    EXPECT_EQ(lastRequest().method, "PATCH");
    // The one material has moved from pending to parsed, so the same list is empty under one
    // filter and has one entry under the other.
    EXPECT_TRUE(awaitTask(insuranceMaterials(api, u"pending"_qs)).isEmpty());
    // lastRequest() is the most recent call, so this must come before the next request.
    EXPECT_EQ(lastRequest().queryValue(u"status"_qs), u"pending");
    EXPECT_EQ(awaitTask(insuranceMaterials(api, u"parsed"_qs)).size(), 1);

    EXPECT_TRUE(awaitTask(deleteInsuranceMaterial(api, id)));
    EXPECT_TRUE(awaitTask(insuranceMaterials(api)).isEmpty());
}

TEST_F(InsuranceEndpoints, TheVocabularyComesAsTheServersObject)
{
    const JSONValue::Object meta = awaitTask(insuranceMeta(api));
    // array() gives a null pointer for a value that is not a list, so this has to be asserted
    // before the pointer is used.
    ASSERT_NE(meta.value(u"policy_types"_qs).array(), nullptr);
    EXPECT_EQ(meta.value(u"policy_types"_qs).array()->size(), 8);
}

TEST_F(InsuranceEndpoints, AMissingPolicySurfacesAsTheServersNotFound)
{
    const APIError error = awaitAPIError(deleteInsurancePolicy(api, u"pol_GONE"_qs));
    EXPECT_EQ(error.status(), 404);
    // The description joins the path, the status and the server's own message, which is why the id
    // appears twice.
    EXPECT_EQ(error.errorDescription(), u"/api/insurance/policies/pol_GONE 请求失败：404 找不到保单：pol_GONE");
}

class InsuranceUnreadableAnswer : public lumora::testing::UnreadableAnswerTest {};

TEST_P(InsuranceUnreadableAnswer, FailsAsAWhole)
{
    expectRefused();
}

// The bodies are valid JSON of the wrong shape: a list with a stray number, an object for a list,
// and lists for an object. One bad entry makes the whole member list fail instead of being
// skipped. The lambdas reduce calls with different result types to the one error that the shared
// test compares.
INSTANTIATE_TEST_SUITE_P(
    Insurance, InsuranceUnreadableAnswer,
    ::testing::Values(UnreadableAnswerCase{"/api/insurance/members", R"([{"id": "m_1", "name": "张伟"}, 3])",
                                           [](APIClient &api) { return awaitAPIError(insuranceMembers(api)); }},
                      UnreadableAnswerCase{"/api/insurance/insurers", R"({"insurers": []})",
                                           [](APIClient &api) { return awaitAPIError(insurers(api)); }},
                      UnreadableAnswerCase{
                          "/api/insurance/policies/p_1", R"([{"id": "p_1"}])",
                          [](APIClient &api) { return awaitAPIError(insurancePolicy(api, u"p_1"_qs)); }},
                      UnreadableAnswerCase{"/api/insurance/policies/overview", "[]",
                                           [](APIClient &api) { return awaitAPIError(insuranceOverview(api)); }}));

struct MaterialsCase {
    const char *answer;
    qsizetype size;
};

// The server fixture is already a GoogleTest test class, so the parameter comes through
// WithParamInterface; TestWithParam would bring in a second Test base.
class InsuranceMaterialsAnswer : public lumora::testing::StandInServerTest,
                                 public ::testing::WithParamInterface<MaterialsCase> {};

// The materials screen reads its own records from the trees, so any answer that is not a list is
// simply no materials.
TEST_P(InsuranceMaterialsAnswer, IsAListOnlyForAnArray)
{
    // The replaced answer carries status 200, so the request itself succeeds and the body alone
    // decides the outcome.
    server.failNext(1, 200, GetParam().answer, u"/api/insurance/materials"_qs);
    EXPECT_EQ(awaitTask(insuranceMaterials(api)).size(), GetParam().size);
}

// Entries are not checked, so the stray 3 counts and the first row has size 2, unlike in the
// member list. A list wrapped in an object is not unwrapped, and even an empty body or HTML gives
// no error, just 0.
INSTANTIATE_TEST_SUITE_P(Insurance, InsuranceMaterialsAnswer,
                         ::testing::Values(MaterialsCase{R"([{"id": "mat_1"}, 3])", 2},
                                           MaterialsCase{R"({"items": [{"id": "mat_1"}]})", 0}, MaterialsCase{"3", 0},
                                           MaterialsCase{"", 0}, MaterialsCase{"<html>", 0}));

} // namespace
