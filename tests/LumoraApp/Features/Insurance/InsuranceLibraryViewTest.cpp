/*
 * Clicks through the policy list, a policy's detail and the member list and compares what is shown
 * with the fixed content of the demo register, which has nine policies and four members. A test
 * opens its section with show() and keeps the view model it returns, to check state that the
 * screen does not spell out. Saves and deletes are awaited through reloaded(), which expects an
 * exact mutation token: 1 after the first change of a test, 2 after the second. Indexes into shown
 * cards rest on the register's order, so a change to the demo data moves them.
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

// The library, the detail and the members on the demo family's register.
class InsuranceLibraryViewTest : public InsuranceScreenTest {
protected:
    // The token says that the change went through and isLoading() that the new lists are in; both
    // are needed before counting cards. The token must match exactly, so a change counted twice
    // ends in a timeout.
    bool reloaded(InsuranceRootViewModel *vm, qint64 token)
    {
        const bool done = waitUntil([&] { return vm->mutationToken() == token && !vm->isLoading(); });
        screen().settle();
        return done;
    }

    bool alertShown()
    {
        return waitUntil([&] { return screen().root()->property("alertShown").toBool(); });
    }

    QJsonObject lastBody(const QByteArray &method, const QString &pathPrefix)
    {
        // The loop runs to the end, so the latest matching request wins. The path is matched as a
        // prefix, which lets a caller leave out the id at its end. With no match, or a body that
        // is no JSON object, the result is empty.
        QJsonObject body;
        for (const devserver::RecordedRequest &request : demo.server().requests()) {
            if (request.method == method && request.path.startsWith(pathPrefix))
                body = QJsonDocument::fromJson(request.body).object();
        }
        return body;
    }
};

TEST_F(InsuranceLibraryViewTest, TheThreeFiltersAndClearingThem)
{
    InsuranceRootViewModel *vm = show(u"policies"_qs);
    ASSERT_NE(vm, nullptr);
    EXPECT_EQ(shownCount(u"policyCard"_qs), 9);
    EXPECT_FALSE(item(u"clearFilters"_qs)->isVisible());

    // Index 2 selects the second member, mem_DEMO0002, so one entry stands before the members in
    // the list.
    pick(u"memberFilter"_qs, 2); // 李娜
    EXPECT_EQ(vm->memberFilter(), u"mem_DEMO0002"_qs);
    EXPECT_EQ(shownCount(u"policyCard"_qs), 2);
    // The filters narrow each other: nine policies, two of this member, one of this type, and none
    // once the status is added.
    pick(u"typeFilter"_qs, 1); // 重疾险
    EXPECT_EQ(shownCount(u"policyCard"_qs), 1);
    pick(u"statusFilter"_qs, 2); // 已过期
    EXPECT_EQ(shownCount(u"policyCard"_qs), 0);
    EXPECT_TRUE(item(u"noPolicies"_qs)->isVisible());
    EXPECT_EQ(item(u"noPoliciesButton"_qs)->property("text").toString(), u"清除筛选"_qs);

    screen().click(item(u"clearFilters"_qs));
    screen().settle();
    EXPECT_EQ(shownCount(u"policyCard"_qs), 9);
    // Cleared means the optional holds no value, not that it holds an empty id.
    EXPECT_FALSE(vm->memberFilter());
    EXPECT_FALSE(item(u"clearFilters"_qs)->isVisible());

    // Another section and back: the library's own filters start empty again.
    pick(u"typeFilter"_qs, 2);
    EXPECT_EQ(shownCount(u"policyCard"_qs), 4);
    vm->chooseSection(u"members"_qs);
    screen().settle();
    screen().click(item(u"insuranceSection.policies"_qs));
    screen().settle();
    EXPECT_EQ(shownCount(u"policyCard"_qs), 9);
}

TEST_F(InsuranceLibraryViewTest, DetailsOpensThePolicyItsTabsSwitchAndBackReturns)
{
    InsuranceRootViewModel *vm = show(u"policies"_qs);
    ASSERT_NE(vm, nullptr);
    screen().click(screen().findShown(u"openPolicy"_qs).value(0));
    ASSERT_EQ(vm->routePathIds(), QStringList{u"pol_DEMO0001"_qs});
    ASSERT_TRUE(waitUntil([&] { return shownCount(u"policyShown"_qs) == 1; }));
    EXPECT_EQ(shownCount(u"basicTab"_qs), 1);
    EXPECT_EQ(shownCount(u"policyTile"_qs), 4);

    screen().click(item(u"policyTab.coverage"_qs));
    EXPECT_EQ(shownCount(u"coverageTab"_qs), 1);
    EXPECT_EQ(shownCount(u"coverageLine"_qs), 2);
    // Only the chosen tab's content is shown, so the basic one must have gone.
    EXPECT_EQ(shownCount(u"basicTab"_qs), 0);
    screen().click(item(u"policyTab.notes"_qs));
    EXPECT_EQ(shownCount(u"riskFlags"_qs), 1);

    screen().click(item(u"insuranceDetailBack"_qs));
    EXPECT_TRUE(vm->routePathIds().isEmpty());
    // The route is empty right after the click, but the detail may stay on screen a little longer,
    // so its disappearance is awaited.
    ASSERT_TRUE(waitUntil([&] { return shownCount(u"insurancePolicyDetail"_qs) == 0; }));
    EXPECT_EQ(shownCount(u"policyCard"_qs), 9);
}

TEST_F(InsuranceLibraryViewTest, ACardsDeleteAsksThenThePolicyIsGone)
{
    InsuranceRootViewModel *vm = show(u"policies"_qs);
    ASSERT_NE(vm, nullptr);
    // The seventh card, counted from 0, is pol_DEMO0007; the check at the end looks for that id.
    screen().click(screen().findShown(u"policyMenu"_qs).value(6));
    ASSERT_TRUE(waitUntil([&] { return shownCount(u"menuItem"_qs) == 2; }));
    screen().click(screen().findShown(u"menuItem"_qs).value(1));
    ASSERT_TRUE(alertShown());
    EXPECT_EQ(vm->alertMessage(), u"确定删除保单「瑞丰少儿意外险」？此操作不可恢复。"_qs);
    screen().click(screen().findShown(u"confirmDialogConfirm"_qs).value(0));
    ASSERT_TRUE(reloaded(vm, 1));
    EXPECT_EQ(shownCount(u"policyCard"_qs), 8);
    EXPECT_TRUE(std::none_of(vm->policies().cbegin(), vm->policies().cend(),
                             [](const InsurancePolicy &p) { return p.id == u"pol_DEMO0007"_qs; }));
}

TEST_F(InsuranceLibraryViewTest, AMemberIsAddedThenItsBirthDateCleared)
{
    InsuranceRootViewModel *vm = show(u"members"_qs);
    ASSERT_NE(vm, nullptr);
    EXPECT_EQ(shownCount(u"memberCard"_qs), 4);
    screen().click(item(u"addMember"_qs));
    ASSERT_TRUE(sheetOpened());
    screen().click(item(u"memberName.input"_qs));
    screen().typeText(u"小明"_qs);
    // Gives the new member a birth date, so that there is one to clear in the second half.
    screen().click(item(u"memberBirthDate.choose"_qs));
    screen().click(item(u"memberSave"_qs));
    ASSERT_TRUE(reloaded(vm, 1));
    EXPECT_EQ(lastBody("POST", u"/api/insurance/members"_qs).value(u"name"_qs).toString(), u"小明"_qs);
    EXPECT_FALSE(item(u"memberSave"_qs)->isEnabled()); // the same member is not added twice
    screen().click(item(u"sheetLeading"_qs));
    ASSERT_TRUE(waitUntil([&] { return !vm->hasSheet(); }));
    screen().settle();
    ASSERT_EQ(shownCount(u"memberCard"_qs), 5);

    // The new member comes after the four demo ones, so its card has index 4.
    screen().click(screen().findShown(u"editMember"_qs).value(4));
    ASSERT_TRUE(sheetOpened());
    screen().click(item(u"memberBirthDate.clear"_qs));
    screen().click(item(u"memberSave"_qs));
    ASSERT_TRUE(reloaded(vm, 2));
    // Clearing has to send an explicit null. If the key were left out, value() would return
    // Undefined, which does not equal Null, and the check would fail.
    EXPECT_EQ(lastBody("PUT", u"/api/insurance/members/"_qs).value(u"birth_date"_qs), QJsonValue(QJsonValue::Null));
    EXPECT_FALSE(vm->members().value(4).birthDate);
}

TEST_F(InsuranceLibraryViewTest, DeletingAMemberNamesItsPoliciesAndTakesThemAlong)
{
    InsuranceRootViewModel *vm = show(u"members"_qs);
    ASSERT_NE(vm, nullptr);
    screen().click(screen().findShown(u"deleteMember"_qs).value(1));
    ASSERT_TRUE(alertShown());
    EXPECT_EQ(vm->alertMessage(), u"确定删除成员「李娜」？该成员下的 2 张保单会一并删除，无法恢复。"_qs);
    screen().click(screen().findShown(u"confirmDialogConfirm"_qs).value(0));
    // The member and its policies go as one change, so the token is 1 although three records
    // disappear. Of the nine policies, 9 - 2 = 7 are left.
    ASSERT_TRUE(reloaded(vm, 1));
    EXPECT_EQ(shownCount(u"memberCard"_qs), 3);
    EXPECT_EQ(vm->policies().size(), 7);
    EXPECT_EQ(vm->policyCount(u"mem_DEMO0002"_qs), 0);
}

} // namespace
