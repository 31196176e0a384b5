/*
 * Drives the insurance tab's root view against the demo server and compares what the window shows
 * with what the view model holds. A test queues server delays or failures first, shows the view,
 * waits for the register, then clicks or presses keys. Model changes are mostly checked straight
 * after the input, while dialogs, detail pages and server answers are waited for. The last suite
 * opens the editor sheet in a narrow window and measures where its parts lie.
 */
#include "InsuranceScreenTest.h"

#include "support/TestApp.h"

#include <QQuickItem>
#include <QTest>

#include <gmock/gmock.h>

using namespace lumora;
using namespace lumora::test;

namespace {

// The insurance tab on the demo family's register.
using InsuranceRootViewTest = InsuranceScreenTest;

TEST_F(InsuranceRootViewTest, TheHeaderCountsTheRegisterAndTheOverviewShowsIt)
{
    InsuranceRootViewModel *vm = showRoot();
    ASSERT_NE(vm, nullptr);
    ASSERT_TRUE(waitForLoad(vm));
    const QStringList texts = textsInWindow();
    EXPECT_THAT(texts, ::testing::Contains(u"保险"_qs));
    EXPECT_THAT(texts, ::testing::Contains(u"4 位成员 · 9 张保单（有效 8）"_qs));
    EXPECT_THAT(texts, ::testing::Contains(u"张伟"_qs));
    EXPECT_THAT(texts, ::testing::Contains(u"⚠️ 建议补充 重疾 保障"_qs));
    EXPECT_EQ(screen().findShown(u"memberCard"_qs).size(), 4);
    EXPECT_EQ(screen().findShown(u"overviewTile"_qs).size(), 4);
    EXPECT_TRUE(item(u"typeCard"_qs)->isVisible());
    EXPECT_TRUE(item(u"adviceCard"_qs)->isVisible());
    EXPECT_TRUE(item(u"insuranceRefresh"_qs)->isEnabled());
}

TEST_F(InsuranceRootViewTest, RefreshIsDisabledWhileALoadRuns)
{
    // Long enough that a loaded machine still shows the page before the answers arrive.
    demo.server().delayNext(4, 4000, u"/api/insurance/"_qs);
    // The delay has to be queued before this call, because the load is already running when it
    // returns.
    InsuranceRootViewModel *vm = showRoot();
    ASSERT_NE(vm, nullptr);
    EXPECT_TRUE(vm->isLoading());
    EXPECT_FALSE(item(u"insuranceRefresh"_qs)->isEnabled());
    EXPECT_THAT(textsInWindow(), ::testing::Contains(u"加载中…"_qs));
    ASSERT_TRUE(waitForLoad(vm));
    EXPECT_TRUE(item(u"insuranceRefresh"_qs)->isEnabled());

    // No wait stands between this click and the next check, so the click itself must start the
    // second load.
    screen().click(item(u"insuranceRefresh"_qs));
    EXPECT_TRUE(vm->isLoading());
    ASSERT_TRUE(waitForLoad(vm));
}

TEST_F(InsuranceRootViewTest, ViewingAMembersPoliciesFiltersTheLibraryUntilABarTap)
{
    InsuranceRootViewModel *vm = showRoot();
    ASSERT_NE(vm, nullptr);
    ASSERT_TRUE(waitForLoad(vm));
    // Index 1 is the second member's button, hence the second demo id below. value() gives a null
    // item, not an assertion, when the list is too short.
    screen().click(screen().findShown(u"viewPolicies"_qs).value(1));
    EXPECT_EQ(vm->section(), InsuranceSection::policies);
    EXPECT_EQ(vm->memberFilter(), u"mem_DEMO0002"_qs);
    EXPECT_TRUE(item(u"insurancePoliciesSection"_qs)->isVisible());
    EXPECT_FALSE(item(u"insuranceLaterSection"_qs)->isVisible());

    // The section is already the library, so this tap changes nothing but the member filter, which
    // it must clear.
    screen().click(item(u"insuranceSection.policies"_qs));
    EXPECT_EQ(vm->section(), InsuranceSection::policies);
    EXPECT_FALSE(vm->memberFilter());
    screen().click(item(u"insuranceSection.overview"_qs));
    EXPECT_EQ(screen().findShown(u"memberCard"_qs).size(), 4);
}

// Goes back in three ways: Alt+Left, Escape and the back button. The model's route empties at once
// each time, while the detail page may stay shown for a while.
TEST_F(InsuranceRootViewTest, AnAlertOpensThePolicyAndBackReturns)
{
    InsuranceRootViewModel *vm = showRoot();
    ASSERT_NE(vm, nullptr);
    ASSERT_TRUE(waitForLoad(vm));
    screen().click(screen().findShown(u"alertRow"_qs).value(0));
    ASSERT_EQ(vm->routePathIds().size(), 1);
    ASSERT_TRUE(waitUntil([&] { return !screen().findShown(u"insurancePolicyDetail"_qs).isEmpty(); }));
    screen().pressKey(Qt::Key_Left, Qt::AltModifier);
    EXPECT_TRUE(vm->routePathIds().isEmpty());
    // Without this wait the next opening could be satisfied by the page that is still leaving.
    ASSERT_TRUE(waitUntil([&] { return screen().findShown(u"insurancePolicyDetail"_qs).isEmpty(); }));

    screen().click(screen().findShown(u"alertRow"_qs).value(0));
    ASSERT_TRUE(waitUntil([&] { return !screen().findShown(u"insuranceDetailBack"_qs).isEmpty(); }));
    screen().pressKey(Qt::Key_Escape);
    EXPECT_TRUE(vm->routePathIds().isEmpty());
    ASSERT_TRUE(waitUntil([&] { return screen().findShown(u"insurancePolicyDetail"_qs).isEmpty(); }));

    screen().click(screen().findShown(u"alertRow"_qs).value(0));
    // Waits for the details to stop being busy, not just for the button to be found, before
    // clicking it.
    ASSERT_TRUE(waitUntil([&] { return !item(u"insuranceDetails"_qs)->property("busy").toBool(); }));
    screen().click(screen().findShown(u"insuranceDetailBack"_qs).value(0));
    EXPECT_TRUE(vm->routePathIds().isEmpty());
}

TEST_F(InsuranceRootViewTest, TheDeleteDialogsButtons)
{
    InsuranceRootViewModel *vm = showRoot();
    ASSERT_NE(vm, nullptr);
    ASSERT_TRUE(waitForLoad(vm));

    vm->askToDeletePolicy(u"pol_DEMO0007"_qs);
    ASSERT_TRUE(waitUntil([&] { return screen().root()->property("alertShown").toBool(); }));
    EXPECT_THAT(textsInWindow(), ::testing::Contains(u"确定删除保单「瑞丰少儿意外险」？此操作不可恢复。"_qs));
    EXPECT_THAT(textsInWindow(), ::testing::Contains(u"提示"_qs));
    screen().click(screen().findShown(u"confirmDialogCancel"_qs).value(0));
    ASSERT_TRUE(waitUntil([&] { return !vm->hasAlert(); }));
    // Handles what the click may have queued, so a delete started by mistake has a chance to show
    // before the count is compared.
    processEvents();
    EXPECT_EQ(vm->policies().size(), 9);

    // The model's alert and the view's alertShown clear separately. Asking again while the old
    // dialog is still up would let the next wait pass on that one.
    ASSERT_TRUE(waitUntil([&] { return !screen().root()->property("alertShown").toBool(); }));
    vm->askToDeletePolicy(u"pol_DEMO0007"_qs);
    ASSERT_TRUE(waitUntil([&] { return screen().root()->property("alertShown").toBool(); }));
    screen().click(screen().findShown(u"confirmDialogConfirm"_qs).value(0));
    EXPECT_FALSE(vm->hasAlert());
    // The token is 1 although the dialog was opened twice, so the cancelled round did not count as
    // a change. The library goes from 9 policies to 8 and the valid ones from 8 to 7.
    ASSERT_TRUE(waitUntil([&] { return vm->mutationToken() == 1 && vm->policies().size() == 8 && !vm->isLoading(); }));
    screen().settle();
    EXPECT_THAT(textsInWindow(), ::testing::Contains(u"4 位成员 · 8 张保单（有效 7）"_qs));
}

TEST_F(InsuranceRootViewTest, AFailedLoadShowsItsMessageWithOneButton)
{
    // Fails one request of the load. The tags in the body must reach the window's text unchanged,
    // neither stripped nor escaped.
    demo.server().failNext(1, 500, R"({"error":"<b>坏了</b>"})", u"/api/insurance/insurers"_qs);
    InsuranceRootViewModel *vm = showRoot();
    ASSERT_NE(vm, nullptr);
    ASSERT_TRUE(waitUntil([&] { return screen().root()->property("alertShown").toBool(); }));
    EXPECT_THAT(textsInWindow(),
                ::testing::Contains(u"加载失败：/api/insurance/insurers 请求失败：500 <b>坏了</b>"_qs));
    EXPECT_TRUE(screen().findShown(u"confirmDialogCancel"_qs).isEmpty());
    screen().click(screen().findShown(u"confirmDialogConfirm"_qs).value(0));
    EXPECT_FALSE(vm->hasAlert());
}

// The cards and fields of the sheet's form, by their QML types, that reach into the sheet's side margin.
QStringList partsInTheMargin(QQuickItem *item, qreal windowWidth, qreal margin)
{
    QStringList offenders;
    // A hidden or zero-width item ends the walk here, so its children are not measured either.
    if (!item->isVisible() || item->width() <= 0)
        return offenders;
    // QML-defined types get generated class names that begin with the type's name and an
    // underscore. Matching the underscore too keeps out types whose names merely start the same
    // way.
    const QString type = QString::fromLatin1(item->metaObject()->className());
    if (type.startsWith(u"LMCard_"_qs) || type.startsWith(u"LMField_"_qs) || type.startsWith(u"LMPrimaryButton_"_qs)) {
        const QRectF inWindow = item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
        // Half a pixel of tolerance absorbs rounding. With a width of 400 and a margin of 14, a
        // part may reach from 13.5 to 386.5.
        if (inWindow.left() < margin - 0.5 || inWindow.right() > windowWidth - margin + 0.5)
            offenders.append(type.section(u'_', 0, 0) + u" at "_qs + QString::number(inWindow.left()) + u"–"_qs +
                             QString::number(inWindow.right()));
    }
    // The walk goes on below a matching part, so a field inside a card is measured on its own as
    // well.
    for (QQuickItem *child : item->childItems())
        offenders += partsInTheMargin(child, windowWidth, margin);
    return offenders;
}

enum class Editor { NewMember, EditedMember, EditedPolicy };

class InsuranceEditorSheetMargins : public InsuranceRootViewTest, public ::testing::WithParamInterface<Editor> {};

TEST_P(InsuranceEditorSheetMargins, KeepTheFormOffTheSheetsSidesOnANarrowWindow)
{
    // Resized before the view loads, so the form is laid out at this width from the start. The
    // same 400 is passed to partsInTheMargin below.
    screen().window().resize(400, 860);
    InsuranceRootViewModel *vm = showRoot();
    ASSERT_NE(vm, nullptr);
    ASSERT_TRUE(waitForLoad(vm));
    switch (GetParam()) {
    case Editor::NewMember:
        vm->addMember();
        break;
    case Editor::EditedMember:
        vm->editMember(vm->members().first());
        break;
    case Editor::EditedPolicy:
        vm->editPolicy(vm->policies().first());
        break;
    }
    QQuickItem *sheet = nullptr;
    // The lambda stores the item it finds in sheet, which the later steps go on using.
    ASSERT_TRUE(waitUntil([&] {
        sheet = screen().find(u"sheetScroller"_qs);
        return sheet && sheet->isVisible();
    }));
    ASSERT_TRUE(waitUntil([&] { return sheet->mapToScene(QPointF(0, 0)).y() < 100; })); // slid in
    screen().settle();
    const QStringList offenders = partsInTheMargin(sheet, 400, 14);
    EXPECT_THAT(offenders, ::testing::IsEmpty()) << offenders.join(u", "_qs).toStdString();
}

INSTANTIATE_TEST_SUITE_P(Editors, InsuranceEditorSheetMargins,
                         ::testing::Values(Editor::NewMember, Editor::EditedMember, Editor::EditedPolicy));

} // namespace
