// The insurance tab's creates whose answer is lost after the server applied them: each ends with one
// record, as the screens send them, against the stand-in holding the demo register.
#include "InsuranceMaterialsViewModel.h"
#include "InsuranceMemberEditViewModel.h"
#include "InsurancePolicyFormViewModel.h"
#include "InsuranceRootViewModel.h"

#include "insurance/InsuranceEndpoints.h"
#include "support/AwaitTask.h"
#include "support/InsuranceDemoServer.h"
#include "support/LostAnswers.h"

#include <QPointer>

#include <gtest/gtest.h>

#include <memory>

using namespace lumora;
using namespace lumora::test;
using lumora::testing::awaitTask;

namespace {

// The signed-in state and the view models that one case works with, loaded and ready once the
// constructor returns.
struct InsuranceScreens {
    InsuranceScreens()
    {
        // The order matters: the root needs the signed-in state before it can load, and the
        // materials need the root. Each load is waited for, so a case starts with nothing under
        // way.
        state = home.signIn(demo);
        root.setAppState(state.get());
        QCoro::waitFor(root.reloadNow());
        materials.setRoot(&root);
        QCoro::waitFor(materials.load());
    }
    ~InsuranceScreens()
    {
        // A save can leave a reload of the root running; it is given time to end before the
        // members it uses are destroyed.
        waitUntil([&] { return !root.isLoading(); });
    }
    APIClient &api() { return state->api(); }

    std::optional<InsurancePolicy> policyNamed(const QString &product)
    {
        std::optional<InsurancePolicy> found;
        // Walks the whole list, so the last policy of that name is returned, or nothing if there
        // is none.
        for (const InsurancePolicy &policy : awaitTask(insurancePolicies(api())))
            found = policy.productName == product ? std::optional(policy) : found;
        return found;
    }

    // Members are destroyed in reverse order: the policy form, which points to the root, goes
    // before it, and the root before the state and the server it talks to.
    InsuranceDemoServer demo{QDate::currentDate()};
    InsuranceDemoHome home;
    std::unique_ptr<AppState> state;
    InsuranceRootViewModel root;
    InsuranceMaterialsViewModel materials;
    // The editor comes from the root and is not owned here; the QPointer turns null if it is
    // deleted.
    QPointer<InsuranceMemberEditViewModel> memberEditor;
    std::unique_ptr<InsurancePolicyFormViewModel> policyForm;
};

using Route = CreateRoute<InsuranceScreens>;

// An entry fills in a screen and returns the path its create goes to, then sends it and returns
// the error text, then counts the matching records on the server. The policy adds a check of the
// record itself. Records are counted by name, so a name must not occur in the demo register, or
// the count would be too high.
const QList<Route> routes{
    {"member",
     [](InsuranceScreens &s) {
         s.root.addMember();
         s.memberEditor = s.root.memberEditor();
         s.memberEditor->setName(u"王芳"_qs);
         return u"/api/insurance/members"_qs;
     },
     [](InsuranceScreens &s) {
         QCoro::waitFor(s.memberEditor->save());
         return s.memberEditor->errorText();
     },
     [](InsuranceScreens &s) {
         int held = 0;
         for (const InsuranceMember &member : awaitTask(insuranceMembers(s.api())))
             held += member.name == u"王芳" ? 1 : 0;
         return held;
     }},
    {"policy",
     [](InsuranceScreens &s) {
         s.policyForm = std::make_unique<InsurancePolicyFormViewModel>(std::nullopt, std::nullopt, &s.root,
                                                                       std::function<void()>());
         s.policyForm->setMemberId(u"mem_DEMO0002"_qs);
         s.policyForm->setPolicyType(u"medical"_qs);
         s.policyForm->setProductName(u"安心医疗"_qs);
         // Entered as text and read back below as the number 20, which shows that the one record
         // also holds this field.
         s.policyForm->setPaymentPeriodYears(u"20"_qs);
         return u"/api/insurance/policies"_qs;
     },
     [](InsuranceScreens &s) {
         QCoro::waitFor(s.policyForm->save());
         return s.policyForm->errorText();
     },
     [](InsuranceScreens &s) {
         int held = 0;
         for (const InsurancePolicy &policy : awaitTask(insurancePolicies(s.api())))
             held += policy.productName == u"安心医疗" ? 1 : 0;
         return held;
     },
     [](InsuranceScreens &s) {
         const std::optional<InsurancePolicy> made = s.policyNamed(u"安心医疗"_qs);
         ASSERT_TRUE(made);
         EXPECT_EQ(made->paymentPeriodYears, 20) << "the follow-up reaches the one policy";
     }},
    {"material",
     [](InsuranceScreens &s) {
         s.materials.setShowSubmit(true);
         s.materials.setMaterialType(u"text"_qs);
         s.materials.setFilename(u"保单原文"_qs);
         s.materials.setRawText(u"被保险人：王芳"_qs);
         return u"/api/insurance/materials"_qs;
     },
     [](InsuranceScreens &s) {
         QCoro::waitFor(s.materials.submit());
         return s.materials.errorText();
     },
     [](InsuranceScreens &s) {
         int held = 0;
         for (const JSONValue &element : awaitTask(insuranceMaterials(s.api())))
             held += InsuranceMaterial::fromJson(element).fileName == u"保单原文" ? 1 : 0;
         return held;
     }},
};

class InsuranceLostAnswers : public ::testing::TestWithParam<std::tuple<Route, LostAnswer>> {};

TEST_P(InsuranceLostAnswers, EndWithOneRecord)
{
    // Built anew for each case with its own demo server, so a record made by one case cannot be
    // counted in another.
    InsuranceScreens screens;
    const auto &[route, how] = GetParam();
    expectOneRecord(screens, screens.demo.server(), screens.api(), route, how);
}

// Pairs each of the three routes with each way of losing the answer; two such ways would give 3 x
// 2 = 6 cases.
INSTANTIATE_TEST_SUITE_P(, InsuranceLostAnswers, ::testing::Combine(::testing::ValuesIn(routes), everyLostAnswer()),
                         routeAndLostAnswerName<InsuranceScreens>);

} // namespace
