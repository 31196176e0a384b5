/*
 * Drives the insurance policy form through the real screen, both as the add section and as the
 * editor sheet. Tests type, pick and tap like a user, then compare the fields, the write requests
 * the server recorded and the policies the view model has reloaded. A save is asynchronous and
 * followed by a reload, so each successful save is awaited first through the section change or the
 * mutation token, and then through the end of loading.
 */
#include "InsuranceScreenTest.h"

#include "support/TestApp.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QQuickItem>

#include <gmock/gmock.h>

using namespace lumora;
using namespace lumora::test;

namespace {

// The add section and the policy editor sheet on the demo family's register.
class InsurancePolicyFormViewTest : public InsuranceScreenTest {
protected:
    void TearDown() override
    {
        // A section shown last may still be fetching.
        waitUntil([&] { return !state->isBusy(); });
        InsuranceScreenTest::TearDown();
    }

    // Settles the screen after loading, so that items already show the new list when a test looks
    // at them. Gives false if loading did not end in time.
    bool reloaded(InsuranceRootViewModel *vm)
    {
        const bool done = waitUntil([&] { return !vm->isLoading(); });
        screen().settle();
        return done;
    }

    // The visible text sits in an inner item, named after the field with ".input" added.
    QString text(const QString &field) { return item(field + u".input"_qs)->property("text").toString(); }

    // Leaves out the GETs, which loading and reloading send on their own, so that a count here
    // tells how many changes were sent.
    QList<devserver::RecordedRequest> writes()
    {
        QList<devserver::RecordedRequest> list;
        for (const devserver::RecordedRequest &request : demo.server().requests()) {
            if (request.method != "GET")
                list.append(request);
        }
        return list;
    }

    // The pointer goes into the view model's list, so use it before the next reload. It is null if
    // no policy has that name.
    const InsurancePolicy *policyNamed(InsuranceRootViewModel *vm, const QString &name)
    {
        for (const InsurancePolicy &p : vm->policies()) {
            if (p.productName == name)
                return &p;
        }
        return nullptr;
    }
};

TEST_F(InsurancePolicyFormViewTest, WithoutMembersTheSectionShowsTheNoticeAndBothWaysIn)
{
    // Not a failure in spite of the call's name: status 200 with an empty list makes the family
    // look as if it had no members. The count of 100 also covers repeated loads.
    demo.server().failNext(100, 200, "[]", u"/api/insurance/members"_qs);
    InsuranceRootViewModel *vm = show(u"add"_qs);
    ASSERT_NE(vm, nullptr);
    EXPECT_TRUE(item(u"addNoMembers"_qs)->isVisible());
    EXPECT_FALSE(item(u"addForm"_qs)->isVisible());
    screen().click(item(u"addManual"_qs));
    screen().settle();
    // Entering by hand needs a member too, so this button leaves the section as it is.
    EXPECT_EQ(vm->section(), InsuranceSection::add);
    screen().click(item(u"addFromMaterials"_qs));
    EXPECT_EQ(vm->section(), InsuranceSection::materials);
}

TEST_F(InsurancePolicyFormViewTest, ANewPolicyIsEnteredSearchedAndSaved)
{
    InsuranceRootViewModel *vm = show(u"add"_qs);
    ASSERT_NE(vm, nullptr);
    EXPECT_FALSE(item(u"addNoMembers"_qs)->isVisible());
    QQuickItem *save = item(u"policySave"_qs);
    // A policy must belong to a member, so saving stays disabled until one is picked, and the hint
    // says so.
    EXPECT_FALSE(save->isEnabled());
    EXPECT_DOUBLE_EQ(save->opacity(), 0.5);
    EXPECT_TRUE(item(u"policyMemberHint"_qs)->isVisible());
    EXPECT_FALSE(item(u"policyAiSummary"_qs)->isVisible());

    pick(u"policyMember"_qs, 1); // 李娜（配偶）
    EXPECT_TRUE(save->isEnabled());
    EXPECT_DOUBLE_EQ(save->opacity(), 1.0);
    EXPECT_FALSE(item(u"policyMemberHint"_qs)->isVisible());
    pick(u"policyType"_qs, 1); // 医疗险

    // There is nothing to search for while the query is empty.
    EXPECT_FALSE(item(u"policyInsurerSearch"_qs)->isEnabled());
    QQuickItem *query = item(u"policyInsurerQuery"_qs);
    tap(query);
    screen().typeText(u"安澜"_qs);
    tap(item(u"policyInsurerSearch"_qs));
    ASSERT_TRUE(waitUntil([&] { return shownCount(u"policyInsurerResult"_qs) == 1; }));
    screen().settle();
    tap(screen().findShown(u"policyInsurerResult"_qs).value(0));
    screen().settle();
    // Taking a result closes the list and puts the insurer's full name in place of the typed part.
    EXPECT_EQ(shownCount(u"policyInsurerResult"_qs), 0);
    EXPECT_EQ(query->property("text").toString(), u"安澜人寿"_qs);

    typeInto(u"policyProductName.input"_qs, u"安澜住院医疗"_qs);
    typeInto(u"policyBeneficiary.input"_qs, u"张伟、张小宇"_qs);
    // The number pad's keys only: the unit and the blank do not go in.
    typeInto(u"policyPaymentPeriod.input"_qs, u"20年 "_qs);
    EXPECT_EQ(text(u"policyPaymentPeriod"_qs), u"20"_qs);
    typeInto(u"policyDuration.input"_qs, u"30"_qs);
    // Amounts take what is typed, the unit included.
    typeInto(u"policySumInsured.input"_qs, u"2,000,000元"_qs);
    EXPECT_EQ(text(u"policySumInsured"_qs), u"2,000,000元"_qs);
    typeInto(u"policyAnnualPremium.input"_qs, u"680.5"_qs);
    tap(item(u"policySave"_qs));
    // Only the add section moves on to the list after a save, which makes the change of section
    // the sign of success.
    ASSERT_TRUE(waitUntil([&] { return vm->section() == InsuranceSection::policies; }));
    ASSERT_TRUE(reloaded(vm));

    const InsurancePolicy *saved = policyNamed(vm, u"安澜住院医疗"_qs);
    ASSERT_NE(saved, nullptr);
    EXPECT_EQ(saved->memberId, u"mem_DEMO0002"_qs);
    EXPECT_EQ(saved->policyType, u"medical"_qs);
    EXPECT_EQ(saved->insurerId, u"ins_anlan"_qs);
    // One typed line is split at the "、" into two names.
    EXPECT_EQ(saved->beneficiaryParsed, (QList<QString>{u"张伟"_qs, u"张小宇"_qs}));
    EXPECT_EQ(saved->paymentPeriodYears, 20);
    EXPECT_EQ(saved->policyDurationYears, 30);
    // The separators and the unit are dropped on saving: "2,000,000元" becomes 2000000.
    EXPECT_EQ(saved->sumInsured, 2000000.0);
    EXPECT_EQ(saved->annualPremium, 680.5);
    EXPECT_EQ(shownCount(u"policyCard"_qs), 10);
}

TEST_F(InsurancePolicyFormViewTest, AnAmountInTenThousandsIsSavedAsMeantAndOneThatIsNoneIsRefused)
{
    InsuranceRootViewModel *vm = show(u"add"_qs);
    ASSERT_NE(vm, nullptr);
    pick(u"policyMember"_qs, 1);
    typeInto(u"policyProductName.input"_qs, u"安澜住院医疗"_qs);
    QQuickItem *line = item(u"policySumInsuredError"_qs);
    EXPECT_FALSE(line->isVisible());
    // The error shows while typing, before any attempt to save.
    typeInto(u"policySumInsured.input"_qs, u"abc12"_qs);
    EXPECT_EQ(text(u"policySumInsured"_qs), u"abc12"_qs);
    EXPECT_TRUE(line->isVisible());
    EXPECT_EQ(line->property("text").toString(), u"「保额」需要填数字"_qs);
    tap(item(u"policySave"_qs));
    screen().settle();
    // A tap on save with a bad amount neither sends a request nor leaves the section.
    EXPECT_TRUE(writes().isEmpty());
    EXPECT_EQ(vm->section(), InsuranceSection::add);

    // Typed over, as a user would.
    screen().click(item(u"policySumInsured.input"_qs));
    // Selects the old text, so that the new amount replaces "abc12" instead of being added to it.
    screen().pressKey(Qt::Key_A, Qt::ControlModifier);
    screen().typeText(u"50万元"_qs);
    EXPECT_EQ(text(u"policySumInsured"_qs), u"50万元"_qs);
    EXPECT_FALSE(line->isVisible());
    tap(item(u"policySave"_qs));
    ASSERT_TRUE(waitUntil([&] { return vm->section() == InsuranceSection::policies; }));
    ASSERT_TRUE(reloaded(vm));
    ASSERT_EQ(writes().size(), 1);
    // 万 stands for ten thousand, so 50万元 is sent as the plain number 50 × 10,000 = 500000.
    EXPECT_EQ(QJsonDocument::fromJson(writes()[0].body).object().value(u"sumInsured"_qs), QJsonValue(500000));
    const InsurancePolicy *saved = policyNamed(vm, u"安澜住院医疗"_qs);
    ASSERT_NE(saved, nullptr);
    EXPECT_EQ(saved->sumInsured, 500000.0);
}

TEST_F(InsurancePolicyFormViewTest, ACardsEditOpensTheSheetWhichStaysAfterTheSave)
{
    InsuranceRootViewModel *vm = show(u"policies"_qs);
    ASSERT_NE(vm, nullptr);
    // Index 6 is the seventh card, the policy found below by its id pol_DEMO0007.
    screen().click(screen().findShown(u"policyMenu"_qs).value(6)); // 瑞丰少儿意外险
    ASSERT_TRUE(waitUntil([&] { return shownCount(u"menuItem"_qs) == 2; }));
    screen().click(screen().findShown(u"menuItem"_qs).value(0));
    ASSERT_TRUE(sheetOpened());
    EXPECT_EQ(vm->sheetTitle(), u"编辑保单"_qs);
    EXPECT_EQ(text(u"policyProductName"_qs), u"瑞丰少儿意外险"_qs);
    EXPECT_TRUE(item(u"policyAiSummary"_qs)->isVisible());

    typeInto(u"policyNumber.input"_qs, u"-B"_qs);
    // Typing adds to the number already there, so the full value is read back from the field.
    const QString number = text(u"policyNumber"_qs);
    tap(item(u"policySave"_qs));
    // The sheet stays open after an edit, so there is no section change to wait for; the token
    // goes up with a successful save.
    ASSERT_TRUE(waitUntil([&] { return vm->mutationToken() == 1; }));
    ASSERT_TRUE(reloaded(vm));
    EXPECT_TRUE(vm->hasSheet());
    ASSERT_EQ(writes().size(), 1);
    const QJsonObject patch = QJsonDocument::fromJson(writes()[0].body).object();
    // The patch carries the whole form, 20 fields, although only the number was changed.
    EXPECT_EQ(patch.size(), 20);
    EXPECT_EQ(patch.value(u"policy_number"_qs).toString(), number);
    const auto saved = std::find_if(vm->policies().cbegin(), vm->policies().cend(),
                                    [](const InsurancePolicy &p) { return p.id == u"pol_DEMO0007"_qs; });
    ASSERT_NE(saved, vm->policies().cend());
    EXPECT_EQ(saved->policyNumber, number);

    // A failing save keeps the typed values and says why.
    demo.server().failNext(1, 500, R"({"error":"服务暂不可用"})", u"/api/insurance/policies"_qs);
    typeInto(u"policyProductName.input"_qs, u"（续）"_qs);
    tap(item(u"policySave"_qs));
    ASSERT_TRUE(waitUntil([&] { return item(u"policyError"_qs)->isVisible(); }));
    const QString message = item(u"policyError"_qs)->property("text").toString();
    EXPECT_TRUE(message.startsWith(u"保存失败："_qs)) << message.toStdString();
    EXPECT_TRUE(message.contains(u"服务暂不可用"_qs));
    EXPECT_EQ(text(u"policyProductName"_qs), u"瑞丰少儿意外险（续）"_qs);
    EXPECT_TRUE(item(u"policySave"_qs)->isEnabled());
    // The token counts successful saves only, so the failed one leaves it at 1.
    EXPECT_EQ(vm->mutationToken(), 1);
}

TEST_F(InsurancePolicyFormViewTest, AParsedDraftPrefillsTheAddSectionsForm)
{
    InsuranceRootViewModel *vm = show(u"materials"_qs);
    ASSERT_NE(vm, nullptr);
    // The sample mixes layouts: a value on the line after its label, a name followed by the sex,
    // and amounts with units. The form gets 李娜, 张伟, 50万元 as 500000, and 8,600 without "元/年".
    vm->enterManuallyFromText(u"保险单号码：AL-2024-000123\n投保人：张伟，男\n被保险人：\n李娜\n"
                              u"险种：安澜终身寿险\n基本保险金额：50万元\n保险费：8,600元/年\n"_qs);
    screen().settle();
    EXPECT_EQ(vm->section(), InsuranceSection::add);
    EXPECT_EQ(text(u"policyNumber"_qs), u"AL-2024-000123"_qs);
    EXPECT_EQ(text(u"policyHolder"_qs), u"张伟"_qs);
    EXPECT_EQ(text(u"policyInsuredPerson"_qs), u"李娜"_qs);
    EXPECT_EQ(text(u"policyProductName"_qs), u"安澜终身寿险"_qs);
    EXPECT_EQ(text(u"policySumInsured"_qs), u"500000"_qs);
    EXPECT_EQ(text(u"policyAnnualPremium"_qs), u"8,600"_qs);
    EXPECT_EQ(vm->addForm()->policyType(), u"life"_qs);
    // The text names people but picks no family member, so the prefilled form still cannot be
    // saved.
    EXPECT_FALSE(item(u"policySave"_qs)->isEnabled());

    pick(u"policyMember"_qs, 0);
    tap(item(u"policySave"_qs));
    ASSERT_TRUE(waitUntil([&] { return vm->section() == InsuranceSection::policies; }));
    ASSERT_TRUE(reloaded(vm));
    // A successful save uses up the draft, so it cannot prefill the form again.
    EXPECT_FALSE(vm->draft());
    const InsurancePolicy *saved = policyNamed(vm, u"安澜终身寿险"_qs);
    ASSERT_NE(saved, nullptr);
    EXPECT_EQ(saved->sumInsured, 500000.0);
    EXPECT_EQ(saved->annualPremium, 8600.0);
    EXPECT_EQ(saved->policyNumber, u"AL-2024-000123"_qs);
}

} // namespace
