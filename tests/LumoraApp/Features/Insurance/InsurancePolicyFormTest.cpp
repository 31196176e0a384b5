/*
 * Tests the form that creates or edits an insurance policy: its option lists, when its buttons are
 * enabled, and what a save sends. The first tests build a form on its own. The others get it from
 * the root view model, through addForm() for a new policy or policyEditor() for the edit sheet,
 * and save against a local server. The recorded requests show what was sent, and the root's list
 * shows what was stored, so that list is read after the reload that follows a save.
 */
#include "InsurancePolicyFormViewModel.h"
#include "InsuranceRootViewModel.h"

#include "Store.h"
#include "support/InsuranceDemoServer.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

#include <gmock/gmock.h>

#include <ostream>

using namespace lumora;
using namespace lumora::test;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// Writes each option as value=label, so the choice with an empty value shows up as a leading
// equals sign.
QStringList texts(const QList<InsuranceOption> &options)
{
    QStringList list;
    for (const InsuranceOption &option : options)
        list.append(option.value + u'=' + option.label);
    return list;
}

TEST(InsurancePolicyFormOptions, FiveListsOnlyTwoWithAnEmptyChoice)
{
    // One member for each way to get the text in brackets: a known relation is translated, a label
    // of its own wins over that, an unknown relation is shown raw, and a label that is set but
    // empty is used as it is.
    const QList<InsuranceMember> members{
        {.id = u"m1"_qs, .name = u"李娜"_qs, .relation = u"spouse"_qs},
        {.id = u"m2"_qs, .name = u"王秀英"_qs, .relation = u"parent"_qs, .relationLabel = u"妈妈"_qs},
        {.id = u"m3"_qs, .name = u"小明"_qs, .relation = u"cousin"_qs},
        {.id = u"m4"_qs, .name = u"阿福"_qs, .relation = u"child"_qs, .relationLabel = QString()},
    };
    EXPECT_THAT(
        texts(insurancePolicyMemberOptions(members)),
        ElementsAre(u"m1=李娜（配偶）"_qs, u"m2=王秀英（妈妈）"_qs, u"m3=小明（cousin）"_qs, u"m4=阿福（）"_qs));
    EXPECT_THAT(texts(insurancePolicyMemberOptions({})), IsEmpty());
    EXPECT_THAT(texts(insurancePolicyTypeOptions()),
                ElementsAre(u"critical_illness=🛡️ 重疾险"_qs, u"medical=🏥 医疗险"_qs, u"life=💀 寿险"_qs,
                            u"annuity=🏦 年金险"_qs, u"savings=💰 储蓄险"_qs, u"accident=⚡ 意外险"_qs,
                            u"disability=♿ 失能险"_qs, u"other=· 其他"_qs));
    EXPECT_THAT(texts(insurancePolicyStatusOptions()),
                ElementsAre(u"active=有效"_qs, u"expired=已过期"_qs, u"lapsed=失效"_qs, u"surrendered=已退保"_qs,
                            u"claimed=已理赔"_qs));
    // The first entry has an empty value and stands for no choice. Members, types and statuses
    // have no such entry.
    EXPECT_THAT(texts(insurancePolicyFrequencyOptions()),
                ElementsAre(u"=未指定"_qs, u"yearly=年缴"_qs, u"monthly=月缴"_qs, u"single=趸缴"_qs));
    EXPECT_THAT(texts(insurancePolicyInsurerOptions({{.id = u"i1"_qs, .nameZh = u"安澜人寿"_qs}})),
                ElementsAre(u"=未指定"_qs, u"i1=安澜人寿"_qs));
}

TEST(InsurancePolicyForm, ANewPolicyWaitsForAMemberAndShowsNoSummary)
{
    InsuranceRootViewModel root;
    // Neither a policy nor a draft, so the form starts from its defaults: critical_illness and
    // active, with everything else empty.
    InsurancePolicyFormViewModel form(std::nullopt, std::nullopt, &root, {});
    EXPECT_FALSE(form.isEditing());
    EXPECT_EQ(form.title(), u"➕ 手工录入保单"_qs);
    EXPECT_EQ(form.policyType(), u"critical_illness"_qs);
    EXPECT_EQ(form.status(), u"active"_qs);
    EXPECT_EQ(form.insurerId(), QString());
    EXPECT_EQ(form.paymentFrequency(), QString());
    EXPECT_FALSE(form.canSave());
    EXPECT_TRUE(form.isDimmed());
    EXPECT_EQ(form.saveTitle(), u"保存"_qs);
    // The member is the one thing this form lacks. Picking one enables the save, and isDimmed
    // turns with it.
    form.setMemberId(u"m1"_qs);
    EXPECT_TRUE(form.canSave());
    EXPECT_FALSE(form.isDimmed());
}

TEST(InsurancePolicyForm, AnEditIgnoresADraft)
{
    InsuranceRootViewModel root;
    const InsurancePolicy policy{.id = u"p1"_qs, .memberId = u"m1"_qs, .policyType = u"medical"_qs};
    const InsuranceDraft draft{.policyNumber = u"P-9"_qs, .policyType = u"life"_qs};
    // Given both, the policy wins as a whole. The draft's number is not even used to fill the
    // policy's empty one.
    InsurancePolicyFormViewModel form(policy, draft, &root, {});
    EXPECT_TRUE(form.isEditing());
    EXPECT_EQ(form.title(), u"✏️ 编辑保单"_qs);
    EXPECT_EQ(form.policyType(), u"medical"_qs);
    EXPECT_EQ(form.policyNumber(), QString());
    EXPECT_EQ(form.status(), u"active"_qs);
    EXPECT_TRUE(form.canSave());
}

TEST(InsurancePolicyForm, TheSearchButtonWantsMoreThanBlanks)
{
    InsuranceRootViewModel root;
    InsurancePolicyFormViewModel form(std::nullopt, std::nullopt, &root, {});
    // Spaces, tabs and the ideographic space U+3000 count as blank here, but a line break does
    // not: it enables the button. The search itself cuts line breaks off and asks nothing when no
    // text is left.
    const std::pair<QString, bool> cases[] = {
        {QString(), false}, {u"  \t"_qs, false}, {u"\u3000"_qs, false}, {u"\n"_qs, true}, {u" 安澜 "_qs, true}};
    for (const auto &[query, enabled] : cases) {
        form.setInsurerQuery(query);
        EXPECT_EQ(form.canSearch(), enabled) << query.toStdString();
    }
}

// Against the stand-in server with the demo register.
class InsurancePolicyFormSaving : public ::testing::Test {
protected:
    // The requests of the sign-in and the first load are cleared at the end, so each test counts
    // just its own.
    void SetUp() override
    {
        state = home.signIn(demo);
        root.setAppState(state.get());
        QCoro::waitFor(root.reloadNow());
        demo.server().clearRequests();
    }

    // The wait has to be here because the fixture's members, the server and the state among them,
    // are destroyed right after this.
    void TearDown() override
    {
        // No request of the tab outlives the test.
        EXPECT_TRUE(QTest::qWaitFor([&] { return !state->isBusy(); }, 10000));
    }

    // Everything but GET, in the order recorded. The reload after a save therefore does not
    // disturb the counts.
    QList<devserver::RecordedRequest> writes()
    {
        QList<devserver::RecordedRequest> list;
        for (const devserver::RecordedRequest &request : demo.server().requests()) {
            if (request.method != "GET")
                list.append(request);
        }
        return list;
    }

    // A body that is not a JSON object gives an empty object, so a failing check shows up as
    // missing keys rather than a crash.
    static QJsonObject body(const devserver::RecordedRequest &request)
    {
        return QJsonDocument::fromJson(request.body).object();
    }

    // Points into the root's list, and a reload can replace that list. Look the policy up again
    // after a wait, or copy it first. An unknown id gives null.
    const InsurancePolicy *policy(const QString &id) const
    {
        for (const InsurancePolicy &p : root.policies()) {
            if (p.id == id)
                return &p;
        }
        return nullptr;
    }

    // A policy without a product name matches no text, since an unset optional differs from any
    // string. The first match is returned.
    const InsurancePolicy *policyNamed(const QString &productName) const
    {
        for (const InsurancePolicy &p : root.policies()) {
            if (p.productName == productName)
                return &p;
        }
        return nullptr;
    }

    // True at once when no load is running, so call it after the step that starts one. It gives up
    // after ten seconds.
    bool waitForReload()
    {
        return QTest::qWaitFor([&] { return !root.isLoading(); }, 10000);
    }

    // The smallest form worth saving: a member, a type, and a name by which policyNamed() can find
    // the result. The form belongs to the add section and is gone after a successful save, so take
    // a new one for each creation.
    InsurancePolicyFormViewModel *newPolicyForm()
    {
        root.addPolicy();
        InsurancePolicyFormViewModel *form = root.addForm();
        form->setMemberId(u"mem_DEMO0002"_qs);
        form->setPolicyType(u"medical"_qs);
        form->setProductName(u"安心住院医疗"_qs);
        return form;
    }

    // The demo's first policy as another client stored it: a fractional sum, a renewal day with a time.
    static void storeOddValues(devserver::Store &store)
    {
        // Qt's JSON arrays and objects are values, so the changed object has to go back into the
        // array and the array back into the store.
        QJsonArray policies = store.array(u"insurance.policies"_qs);
        QJsonObject first = policies[0].toObject();
        first.insert(u"sum_insured"_qs, 1234.56);
        first.insert(u"next_renewal_date"_qs, u"2027-01-08T08:00:00Z"_qs);
        policies[0] = first;
        store.setValue(u"insurance.policies"_qs, policies);
    }

    // The first member, so it outlives the state and the root, which talk to it. storeOddValues
    // alters the register that the tests then load.
    InsuranceDemoServer demo{QDate::currentDate(), storeOddValues};
    InsuranceDemoHome home;
    std::unique_ptr<AppState> state;
    InsuranceRootViewModel root;
};

TEST_F(InsurancePolicyFormSaving, APaymentPeriodFollowsTheCreationAlone)
{
    InsurancePolicyFormViewModel *form = newPolicyForm();
    // The creation request leaves out both year counts. A count that was filled in goes in a
    // second request, a PUT that has nothing but that count.
    form->setPaymentPeriodYears(u"20"_qs);
    QCoro::waitFor(form->save());
    ASSERT_TRUE(waitForReload());
    const QList<devserver::RecordedRequest> sent = writes();
    ASSERT_EQ(sent.size(), 2);
    EXPECT_EQ(sent[0].method, "POST");
    EXPECT_FALSE(body(sent[0]).contains(u"paymentPeriodYears"_qs));
    EXPECT_FALSE(body(sent[0]).contains(u"policyDurationYears"_qs));
    EXPECT_EQ(body(sent[0]).value(u"memberId"_qs).toString(), u"mem_DEMO0002"_qs);
    EXPECT_EQ(sent[1].method, "PUT");
    EXPECT_EQ(body(sent[1]), (QJsonObject{{u"paymentPeriodYears"_qs, 20}}));
    // The new id is known to the test through the reloaded list, which is why the path of the PUT
    // is checked after the lookup.
    const InsurancePolicy *created = policyNamed(u"安心住院医疗"_qs);
    ASSERT_NE(created, nullptr);
    EXPECT_EQ(sent[1].path, u"/api/insurance/policies/"_qs + created->id);
    EXPECT_EQ(created->paymentPeriodYears, 20);
    EXPECT_FALSE(created->policyDurationYears);
    // The add section's save: the library shows, the draft is gone, the token is not raised.
    EXPECT_EQ(root.section(), InsuranceSection::policies);
    EXPECT_EQ(root.mutationToken(), 0);
}

TEST_F(InsurancePolicyFormSaving, WithoutYearCountsOneRequestAndALifelongDurationFollows)
{
    InsurancePolicyFormViewModel *form = newPolicyForm();
    // No year count was typed, so the creation is the whole save and no PUT follows.
    QCoro::waitFor(form->save());
    ASSERT_TRUE(waitForReload());
    ASSERT_EQ(writes().size(), 1);
    EXPECT_EQ(writes()[0].method, "POST");

    // Clears the first creation, so that index 0 below is the second POST and index 1 its
    // follow-up.
    demo.server().clearRequests();
    form = newPolicyForm();
    form->setProductName(u"终身防癌险"_qs);
    // 999, the value for a lifelong duration, gets no special treatment on the way out: it is sent
    // and stored as a plain number.
    form->setPolicyDurationYears(u"999"_qs);
    QCoro::waitFor(form->save());
    ASSERT_TRUE(waitForReload());
    ASSERT_EQ(writes().size(), 2);
    EXPECT_EQ(body(writes()[1]), (QJsonObject{{u"policyDurationYears"_qs, 999}}));
    ASSERT_NE(policyNamed(u"终身防癌险"_qs), nullptr);
    EXPECT_EQ(policyNamed(u"终身防癌险"_qs)->policyDurationYears, 999);
}

TEST_F(InsurancePolicyFormSaving, AnAnswerWithoutATextIdEndsTheSave)
{
    InsurancePolicyFormViewModel *form = newPolicyForm();
    form->setPaymentPeriodYears(u"20"_qs);
    // The id in this answer is a number, not a text, so there is no id to send the follow-up to.
    // Despite the 20 years typed above, the save ends after the POST and still counts as done: the
    // library shows.
    demo.server().failNext(1, 201, R"({"id":5})", u"/api/insurance/policies"_qs);
    QCoro::waitFor(form->save());
    ASSERT_TRUE(waitForReload());
    ASSERT_EQ(writes().size(), 1);
    EXPECT_EQ(root.section(), InsuranceSection::policies);
}

TEST_F(InsurancePolicyFormSaving, AnEditWithEveryFieldEmptiedSendsTwentyKeys)
{
    root.editPolicy(*policy(u"pol_DEMO0002"_qs));
    InsurancePolicyFormViewModel *form = root.policyEditor();
    ASSERT_NE(form, nullptr);
    // The stored beneficiaries are joined with 、 into a single text field.
    EXPECT_EQ(form->beneficiaryText(), u"李娜、张小宇"_qs);
    // The fields are set by property name. Qt does not stop at a misspelt name, it adds a dynamic
    // property and leaves the real field filled, which the check for null values below would then
    // report.
    for (const char *name : {"policyNumber", "insurerId", "productName", "policyholder", "insuredPerson",
                             "beneficiaryText", "paymentFrequency", "paymentPeriodYears", "policyDurationYears",
                             "sumInsured", "annualPremium", "totalPremium", "aiSummary", "notes"})
        form->setProperty(name, QString());
    form->setEffectiveDate(std::nullopt);
    form->setExpiryDate(std::nullopt);
    form->setNextRenewalDate(std::nullopt);
    QCoro::waitFor(form->save());
    EXPECT_EQ(form->errorText(), QString());
    ASSERT_TRUE(waitForReload());
    ASSERT_EQ(writes().size(), 1);
    const QJsonObject patch = body(writes()[0]);
    EXPECT_EQ(writes()[0].path, u"/api/insurance/policies/pol_DEMO0002"_qs);
    // Fourteen text properties and three dates go out as null, and memberId, policyType and status
    // keep their text: 14 + 3 + 3 = 20.
    EXPECT_EQ(patch.size(), 20);
    // The policy number is spelled in snake case in an edit, while keys such as memberId and
    // sumInsured are in camel case.
    EXPECT_TRUE(patch.contains(u"policy_number"_qs));
    EXPECT_FALSE(patch.contains(u"policyNumber"_qs));
    // An emptied field must be sent as null to be cleared. A key left out of the patch would leave
    // the stored value as it was.
    for (auto it = patch.begin(); it != patch.end(); ++it) {
        if (it.key() == u"memberId" || it.key() == u"policyType" || it.key() == u"status")
            EXPECT_TRUE(it.value().isString()) << it.key().toStdString();
        else
            EXPECT_TRUE(it.value().isNull()) << it.key().toStdString();
    }
    // The sheet's save: the token rises, the sheet stays.
    EXPECT_EQ(root.mutationToken(), 1);
    EXPECT_TRUE(root.hasSheet());
    EXPECT_FALSE(policy(u"pol_DEMO0002"_qs)->productName);
    EXPECT_FALSE(policy(u"pol_DEMO0002"_qs)->sumInsured);
}

TEST_F(InsurancePolicyFormSaving, AnUntouchedEditKeepsWhatTheFormCannotShow)
{
    // A copy, not a pointer, because the reload after the save may replace the list it comes from.
    const InsurancePolicy stored = *policy(u"pol_DEMO0001"_qs);
    ASSERT_EQ(stored.sumInsured, 1234.56);
    root.editPolicy(stored);
    InsurancePolicyFormViewModel *form = root.policyEditor();
    // The form shows whole numbers and whole days: 1234.56 reads 1235, and the renewal time of
    // 08:00 is dropped from view.
    EXPECT_EQ(form->sumInsured(), u"1235"_qs);
    EXPECT_EQ(form->fields().nextRenewalDate, QDate(2027, 1, 8));
    form->setNotes(u"续保前核对健康告知"_qs);
    QCoro::waitFor(form->save());
    ASSERT_TRUE(waitForReload());
    ASSERT_EQ(writes().size(), 1);
    const QJsonObject patch = body(writes()[0]);
    // The field was not touched, so the stored 1234.56 is sent and not the 1235 on display.
    EXPECT_EQ(patch.value(u"sumInsured"_qs).toDouble(), 1234.56);
    // The renewal date shown is still the stored day, so its key is left out and the time of day
    // survives on the server. That makes 19 keys instead of 20.
    EXPECT_FALSE(patch.contains(u"nextRenewalDate"_qs));
    EXPECT_EQ(patch.size(), 19);
    const InsurancePolicy *saved = policy(u"pol_DEMO0001"_qs);
    EXPECT_EQ(saved->sumInsured, 1234.56);
    EXPECT_EQ(saved->nextRenewalDate, u"2027-01-08T08:00:00Z"_qs);
    EXPECT_EQ(saved->notes, u"续保前核对健康告知"_qs);
    EXPECT_EQ(saved->paymentPeriodYears, 20);
}

TEST_F(InsurancePolicyFormSaving, AFailedFollowUpThenSaveUpdatesTheNewPolicy)
{
    InsurancePolicyFormViewModel *form = newPolicyForm();
    form->setPaymentPeriodYears(u"20"_qs);
    // The trailing slash matters: it lets the POST to /api/insurance/policies through and fails
    // the PUT to the new policy's own path.
    demo.server().failNext(1, 500, R"({"error":"数据库忙"})", u"/api/insurance/policies/"_qs);
    QCoro::waitFor(form->save());
    EXPECT_TRUE(form->errorText().startsWith(u"保存失败："_qs)) << form->errorText().toStdString();
    EXPECT_TRUE(form->errorText().contains(u"数据库忙"_qs));
    EXPECT_EQ(root.section(), InsuranceSection::add);
    // The policy exists on the server by now, but the form still counts as new. What marks the
    // difference is createdId, which the next save relies on.
    EXPECT_FALSE(form->isEditing());
    ASSERT_TRUE(form->createdId());
    EXPECT_EQ(form->paymentPeriodYears(), u"20"_qs);
    EXPECT_EQ(form->productName(), u"安心住院医疗"_qs);

    const QString createdId = *form->createdId();
    // Changed between the two saves, to show that the retry sends the form as it is now and does
    // not just repeat the failed request.
    form->setPolicyDurationYears(u"30"_qs);
    demo.server().clearRequests();
    QCoro::waitFor(form->save());
    EXPECT_EQ(form->errorText(), QString());
    // The save went through: the tab shows the library, and the form goes.
    EXPECT_EQ(root.addForm(), nullptr);
    ASSERT_TRUE(waitForReload());
    ASSERT_EQ(writes().size(), 1);
    // The retry updates the policy already created, with the full set of 20 keys and so both year
    // counts at once.
    EXPECT_EQ(writes()[0].method, "PUT");
    EXPECT_EQ(writes()[0].path, u"/api/insurance/policies/"_qs + createdId);
    EXPECT_EQ(body(writes()[0]).size(), 20);
    const InsurancePolicy *created = policyNamed(u"安心住院医疗"_qs);
    ASSERT_NE(created, nullptr);
    EXPECT_EQ(created->paymentPeriodYears, 20);
    EXPECT_EQ(created->policyDurationYears, 30);
    // Exactly one policy of this name: a second POST would have left a duplicate.
    EXPECT_EQ(std::count_if(root.policies().cbegin(), root.policies().cend(),
                            [](const InsurancePolicy &p) { return p.productName == u"安心住院医疗"_qs; }),
              1);
}

TEST_F(InsurancePolicyFormSaving, AnAmountTooLargeForJsonIsRefusedBeforeSending)
{
    InsurancePolicyFormViewModel *form = newPolicyForm();
    // A double ends at about 1.8e308, so 1e400 would become infinity, which JSON has no way to
    // write.
    form->setSumInsured(u"1e400"_qs);
    EXPECT_EQ(form->sumInsuredError(), u"「保额」需要填数字"_qs);
    // save() checks the amount itself. The button stays enabled for a bad amount, so this call is
    // what keeps the value from being sent.
    QCoro::waitFor(form->save());
    EXPECT_TRUE(writes().isEmpty());
    EXPECT_FALSE(form->saving());
    EXPECT_TRUE(form->canSave());
}

// A case with nothing typed needs a sent amount, because the refused branch of the test reads
// typed without checking it.
struct SavedAmountCase {
    const char *name;
    bool editing;                 // the demo's first policy, stored with the sum 1234.56; else a new policy
    std::optional<QString> typed; // none leaves the field as the form showed it
    std::optional<double> sent;   // none: nothing is sent
};

// GoogleTest finds this through the type's namespace and prints the case's name where it would
// otherwise dump the struct's bytes.
void PrintTo(const SavedAmountCase &c, std::ostream *out)
{
    *out << c.name;
}

// The fixture is already a Test, so the parameter comes in through WithParamInterface.
// TestWithParam would add a second Test base.
class InsurancePolicyAmountSaving : public InsurancePolicyFormSaving,
                                    public ::testing::WithParamInterface<SavedAmountCase> {};

TEST_P(InsurancePolicyAmountSaving, TheServerGetsTheAmountMeantOrNothing)
{
    const SavedAmountCase &c = GetParam();
    InsurancePolicyFormViewModel *form = nullptr;
    if (c.editing) {
        root.editPolicy(*policy(u"pol_DEMO0001"_qs));
        form = root.policyEditor();
    } else {
        form = newPolicyForm();
    }
    ASSERT_NE(form, nullptr);
    if (c.typed)
        form->setSumInsured(*c.typed);
    // The expected error follows from the case: an amount that is sent has none, an amount that is
    // refused has the message for this field.
    EXPECT_EQ(form->sumInsuredError(), c.sent ? QString() : u"「保额」需要填数字"_qs);
    QCoro::waitFor(form->save());
    ASSERT_TRUE(waitForReload());
    // A refused save sends nothing, stops saving and keeps the typed text for correction. The demo
    // policy still has its 1234.56, whether the case edits it or makes a new one.
    if (!c.sent) {
        EXPECT_TRUE(writes().isEmpty());
        EXPECT_FALSE(form->saving());
        EXPECT_EQ(form->sumInsured(), *c.typed);
        EXPECT_EQ(policy(u"pol_DEMO0001"_qs)->sumInsured, 1234.56);
        return;
    }
    ASSERT_EQ(writes().size(), 1);
    const QJsonValue sent = body(writes()[0]).value(u"sumInsured"_qs);
    // The amount has to be a JSON number. Text such as 50万元 must have been converted before it is
    // sent.
    EXPECT_TRUE(sent.isDouble());
    EXPECT_EQ(sent.toDouble(), *c.sent);
    const InsurancePolicy *saved = c.editing ? policy(u"pol_DEMO0001"_qs) : policyNamed(u"安心住院医疗"_qs);
    ASSERT_NE(saved, nullptr);
    EXPECT_EQ(saved->sumInsured, *c.sent);
}

// 万 multiplies by ten thousand, so 50万元 is 500000 and 1.5万 is 15000. Commas may group digits, but
// points may not: 1.000.000 is refused, not read as a million. The names become part of the test
// names, so they must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(, InsurancePolicyAmountSaving,
                         ::testing::Values(SavedAmountCase{"newInTenThousands", false, u"50万元"_qs, 500000},
                                           SavedAmountCase{"newWithAFraction", false, u"1.5万"_qs, 15000},
                                           SavedAmountCase{"newGrouped", false, u"12,000"_qs, 12000},
                                           SavedAmountCase{"newWithLetters", false, u"abc12"_qs, std::nullopt},
                                           SavedAmountCase{"editInTenThousands", true, u"50万元"_qs, 500000},
                                           SavedAmountCase{"editWithLetters", true, u"abc12"_qs, std::nullopt},
                                           SavedAmountCase{"editWithPointsAsGroups", true, u"1.000.000"_qs,
                                                           std::nullopt},
                                           SavedAmountCase{"editUntouched", true, std::nullopt, 1234.56}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(InsurancePolicyFormSaving, AFailedSaveKeepsTheValuesAndTheNextSaveClearsTheLine)
{
    root.editPolicy(*policy(u"pol_DEMO0003"_qs));
    InsurancePolicyFormViewModel *form = root.policyEditor();
    form->setProductName(u"华盛百万医疗险 2027"_qs);
    // The path given here also covers longer ones, so this fails the PUT to
    // /api/insurance/policies/pol_DEMO0003. It applies once, which is why the second save
    // succeeds.
    demo.server().failNext(1, 500, R"({"error":"服务暂停"})", u"/api/insurance/policies"_qs);
    QCoro::waitFor(form->save());
    // The line joins the form's prefix, the client's text with path and status, and the server's
    // own error.
    EXPECT_EQ(form->errorText(), u"保存失败：/api/insurance/policies/pol_DEMO0003 请求失败：500 服务暂停"_qs);
    EXPECT_EQ(form->productName(), u"华盛百万医疗险 2027"_qs);
    EXPECT_TRUE(form->isEditing());
    // The failed save has told the tab nothing, and a 500 does not end the session.
    EXPECT_EQ(root.mutationToken(), 0);
    EXPECT_TRUE(state->isAuthenticated());
    QCoro::waitFor(form->save());
    EXPECT_EQ(form->errorText(), QString());
    ASSERT_TRUE(waitForReload());
    EXPECT_EQ(policy(u"pol_DEMO0003"_qs)->productName, u"华盛百万医疗险 2027"_qs);
}

TEST_F(InsurancePolicyFormSaving, TheSearchFindsTapsAndReportsFailures)
{
    InsurancePolicyFormViewModel *form = newPolicyForm();
    // The blank and the line break around the text are cut off before sending, so the server is
    // asked for 安澜 alone.
    form->setInsurerQuery(u" 安澜\n"_qs);
    QCoro::waitFor(form->searchInsurer());
    ASSERT_EQ(form->insurerResults().size(), 1);
    EXPECT_EQ(demo.server().requests().last().queryValue(u"q"_qs), u"安澜"_qs);
    EXPECT_FALSE(form->insurerResultList()[0].toMap().value(u"chosen"_qs).toBool());

    // A failure keeps the results; a search that finds nothing says so and empties them.
    demo.server().failNext(1, 500, R"({"error":"busy"})", u"/api/insurance/insurers/search"_qs);
    QCoro::waitFor(form->searchInsurer());
    EXPECT_TRUE(form->errorText().startsWith(u"搜索失败："_qs));
    EXPECT_EQ(form->insurerResults().size(), 1);
    // The ampersand must be percent-encoded, or the server would read the query as A and start a
    // new parameter at B. The plus signs in C++ further down need it as well, as they would be
    // read as spaces.
    form->setInsurerQuery(u"A&B"_qs);
    QCoro::waitFor(form->searchInsurer());
    EXPECT_EQ(demo.server().requests().last().queryValue(u"q"_qs), u"A&B"_qs);
    EXPECT_TRUE(form->insurerResults().isEmpty());
    EXPECT_EQ(form->errorText(), u"没有找到匹配的保险公司"_qs);
    form->setInsurerQuery(u"C++"_qs);
    QCoro::waitFor(form->searchInsurer());
    EXPECT_EQ(demo.server().requests().last().queryValue(u"q"_qs), u"C++"_qs);

    // Line breaks only: no request, no change.
    const qsizetype asked = demo.server().requests().size();
    form->setInsurerQuery(u"\n\n"_qs);
    QCoro::waitFor(form->searchInsurer());
    EXPECT_EQ(demo.server().requests().size(), asked);
    EXPECT_EQ(form->errorText(), u"没有找到匹配的保险公司"_qs);

    // A new search clears the line; the chosen insurer is marked; a tap takes it.
    form->setInsurerId(u"ins_anlan"_qs);
    form->setInsurerQuery(u"life"_qs);
    QCoro::waitFor(form->searchInsurer());
    EXPECT_EQ(form->errorText(), QString());
    ASSERT_EQ(form->insurerResults().size(), 2);
    EXPECT_EQ(form->insurerId(), u"ins_anlan"_qs);
    const QVariantMap first = form->insurerResultList()[0].toMap();
    EXPECT_EQ(first.value(u"nameZh"_qs).toString(), u"安澜人寿"_qs);
    EXPECT_EQ(first.value(u"nameEn"_qs).toString(), u"Anlan Life"_qs);
    EXPECT_TRUE(first.value(u"chosen"_qs).toBool());
    // Taking a result sets the id, closes the list and puts the insurer's name in the search
    // field.
    form->chooseInsurer(u"ins_hengxin"_qs);
    EXPECT_EQ(form->insurerId(), u"ins_hengxin"_qs);
    EXPECT_TRUE(form->insurerResults().isEmpty());
    EXPECT_EQ(form->insurerQuery(), u"恒信人寿"_qs);
}

TEST_F(InsurancePolicyFormSaving, AnInsurerFoundButNotListedIsStillSaved)
{
    // The tab's catalogue as fetched before the server offered 明德.
    demo.server().failNext(1, 200, R"([{"id":"ins_anlan","name_zh":"安澜人寿"}])", u"/api/insurance/insurers"_qs);
    QCoro::waitFor(root.reloadNow());
    ASSERT_EQ(root.insurers().size(), 1);
    InsurancePolicyFormViewModel *form = newPolicyForm();
    // The empty choice and the one insurer listed. 明德 is not among the options.
    EXPECT_EQ(form->insurerOptions().size(), 2);
    form->setInsurerQuery(u"明德"_qs);
    QCoro::waitFor(form->searchInsurer());
    ASSERT_EQ(form->insurerResults().size(), 1);
    // The id comes from the search results, and the save sends it although the option list has no
    // entry for it.
    form->chooseInsurer(u"ins_mingde"_qs);
    QCoro::waitFor(form->save());
    ASSERT_TRUE(waitForReload());
    ASSERT_NE(policyNamed(u"安心住院医疗"_qs), nullptr);
    EXPECT_EQ(policyNamed(u"安心住院医疗"_qs)->insurerId, u"ins_mingde"_qs);
}

TEST_F(InsurancePolicyFormSaving, AParsedDraftFillsTheAddSectionsFormOnce)
{
    // Opens the add section with the draft. The draft names no type, so the form keeps its
    // default, and no member, so that is still to be chosen.
    root.enterManually(InsuranceDraft{.policyNumber = u"AL-1"_qs, .sumInsured = u"500000"_qs});
    InsurancePolicyFormViewModel *form = root.addForm();
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->policyNumber(), u"AL-1"_qs);
    EXPECT_EQ(form->sumInsured(), u"500000"_qs);
    EXPECT_EQ(form->policyType(), u"critical_illness"_qs);
    EXPECT_EQ(form->memberId(), QString());
    // The member options come from the root's loaded list, not from the draft.
    EXPECT_EQ(form->memberOptions().size(), 4);

    // Away and back: a form made afresh, with the draft still waiting.
    root.chooseSection(u"overview"_qs);
    EXPECT_EQ(root.addForm(), nullptr);
    root.chooseSection(u"add"_qs);
    ASSERT_NE(root.addForm(), nullptr);
    EXPECT_EQ(root.addForm()->policyNumber(), u"AL-1"_qs);
}

TEST_F(InsurancePolicyFormSaving, ASaveThatEndsAfterTheSheetClosedStillTellsTheTab)
{
    root.editPolicy(*policy(u"pol_DEMO0003"_qs));
    // A QPointer turns null when its object is destroyed, which is how the test can watch the end
    // of the form safely after the sheet has closed.
    QPointer<InsurancePolicyFormViewModel> form = root.policyEditor();
    // Holds the answer back for 300 ms, so the save is still under way when the sheet is
    // dismissed.
    demo.server().delayNext(1, 300, u"/api/insurance/policies"_qs);
    // Returns at once, unlike waiting for save(), so the state during the save can be checked.
    form->startSave();
    EXPECT_TRUE(form->saving());
    EXPECT_EQ(form->saveTitle(), u"保存中…"_qs);
    EXPECT_FALSE(form->canSave());
    root.dismissSheet();
    // The root lets go of the form at once, but the object lives on until its save is through. The
    // token still rises, so the tab reloads, and after that the form is destroyed.
    EXPECT_EQ(root.policyEditor(), nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return root.mutationToken() == 1; }, 10000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return form.isNull(); }, 5000));
    ASSERT_TRUE(waitForReload());
}

} // namespace
