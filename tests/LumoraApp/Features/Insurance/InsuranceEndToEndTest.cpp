/*
 * Walks one long scenario through the running screen and reads the result of each change back from
 * the server. Helpers such as tapSection, pick and sheetOpened act on the items on screen and wait
 * for them, while serverMembers, serverPolicies and serverMaterials ask the server afresh, so a
 * check does not lean on the lists the view models hold. The steps build on each other: the member
 * added first is picked for both policies, and the counts taken before a step are the base for
 * later checks. After a change the test waits for the reload to end before it reads cards, or it
 * could see the old ones.
 */
#include "InsuranceMaterialImage.h"
#include "InsuranceMaterialThumb.h"
#include "InsuranceMaterialsViewModel.h"
#include "InsuranceReportViewModel.h"
#include "InsuranceRootViewModel.h"

#include "LumoraApp/Shell/ShellScreenTest.h"
#include "insurance/InsuranceEndpoints.h"
#include "insurance/InsuranceMaterial.h"
#include "support/AwaitTask.h"

#include <QClipboard>
#include <QDate>
#include <QGuiApplication>
#include <QQuickItem>

#include <gmock/gmock.h>

using namespace lumora;
using namespace lumora::test;
using lumora::testing::awaitTask;

namespace {

// The whole insurance tab driven as a user would, from the sign-in on, against the stand-in seeded
// with the demo family: a member and two policies of theirs (one typed, one from a pasted policy
// text) go in and one comes out again. After each step the server's records show what the screen does.
class InsuranceEndToEndTest : public ShellScreenTest {
protected:
    // The base fixture is set up first, then the server is seeded. The test calls launch() only
    // afterwards, so the first load already finds the demo records.
    void SetUp() override
    {
        ShellScreenTest::SetUp();
        app.server.seedDemo(QDateTime::currentDateTime());
    }

    void TearDown() override
    {
        // Picture fetches and loads must have ended before the base fixture takes the app down. A
        // missing frame counts as idle, so a test that failed before the tab opened still gets
        // through. EXPECT, unlike ASSERT, does not return on a timeout, so the base TearDown runs
        // regardless.
        EXPECT_TRUE(waitUntil([&] {
            InsuranceRootViewModel *vm = frame();
            return InsuranceMaterialImage::fetchesRunning() == 0 && !app.state().isBusy() && (!vm || !vm->isLoading());
        }));
        ShellScreenTest::TearDown();
    }

    InsuranceRootViewModel *frame()
    {
        // Looked up again on each call, because the view is there only once the tab has been
        // opened. Until then the result is null and callers have to allow for it.
        QQuickItem *view = screen().find(u"insuranceRootView"_qs);
        return view ? view->property("model").value<InsuranceRootViewModel *>() : nullptr;
    }

    bool settled()
    {
        // Not loading is not enough: that could also hold before the first load has begun, so
        // hasLoaded() is asked as well. The frame may still be missing on the first rounds.
        const bool done = waitUntil([&] { return frame() && frame()->hasLoaded() && !frame()->isLoading(); });
        screen().settle();
        return done;
    }

    // The section bar is wider than the phone: it is swiped until the button shows, then tapped.
    void tapSection(const QString &id)
    {
        QQuickItem *bar = item(u"insuranceSectionBar"_qs);
        QQuickItem *button = item(u"insuranceSection."_qs + id);
        ASSERT_TRUE(bar && button);
        // In the bar's own coordinates the visible part runs from 0 to its width, whatever
        // contentX is at the moment.
        const QRectF inBar = button->mapRectToItem(bar, QRectF(0, 0, button->width(), button->height()));
        const qreal contentX = bar->property("contentX").toReal();
        // Moves the bar just far enough. With a bar 360 wide and a button whose right edge is at
        // 400, contentX grows by 40; with a left edge at -30 it shrinks by 30. A button that is
        // wholly in view leaves it as it is.
        if (inBar.right() > bar->width())
            bar->setProperty("contentX", contentX + inBar.right() - bar->width());
        else if (inBar.left() < 0)
            bar->setProperty("contentX", contentX + inBar.left());
        screen().settle();
        tap(button);
        ASSERT_EQ(frame()->sectionId(), id);
    }

    bool sheetOpened()
    {
        // Searched for as a plain QObject in the object tree, so the sheet need not be an item in
        // the visual tree. A sheet that does not exist gives false at once, without the wait.
        QObject *sheet = item(u"insuranceRootView"_qs)->findChild<QObject *>(u"insuranceSheet"_qs);
        const bool opened = sheet && waitUntil([sheet] { return sheet->property("opened").toBool(); });
        screen().settle();
        return opened;
    }

    // The option of `picker` whose label begins with `label`.
    void pick(const QString &picker, const QString &label)
    {
        tap(item(picker + u".picker"_qs));
        // The options appear some time after the tap, so the list is read only once at least one
        // is shown.
        ASSERT_TRUE(waitUntil([&] { return !screen().findShown(u"pickerOption"_qs).isEmpty(); }));
        QStringList offered;
        for (QQuickItem *option : screen().findShown(u"pickerOption"_qs)) {
            auto *content = option->property("contentItem").value<QQuickItem *>();
            const QString text = content ? content->property("text").toString() : QString();
            // A prefix is enough, so an option may carry more text after the label. The first
            // match in the shown order is tapped and ends the search.
            if (text.startsWith(label))
                return tap(option);
            offered.append(text);
        }
        // Reached only when no option matched; the labels gathered on the way then tell what was
        // on offer.
        ADD_FAILURE() << "no " << label.toStdString() << " among " << offered.join(u',').toStdString();
    }

    // Every text shown inside `outer`.
    static QStringList textsIn(QQuickItem *outer)
    {
        // Goes depth first and puts an item's own text before those of its children, so the first
        // entry is the one met first in the item tree. The renewal check relies on that to read a
        // card's heading. A hidden item drops out with everything below it.
        QStringList texts;
        if (!outer || !outer->isVisible())
            return texts;
        // The types are asked for by class name, which needs no private Qt Quick headers. Types
        // derived from these two match as well.
        if (outer->inherits("QQuickText") || outer->inherits("QQuickTextEdit"))
            texts.append(outer->property("text").toString());
        for (QQuickItem *child : outer->childItems())
            texts.append(textsIn(child));
        return texts;
    }

    QQuickItem *cardTitled(const QString &cardName, const QString &title)
    {
        // Any text in the card that contains the title counts, not only its heading, and the first
        // such card is returned. Null means no shown card has it, which the test also uses to
        // check that a deleted policy is gone.
        for (QQuickItem *card : screen().findShown(cardName)) {
            const QStringList texts = textsIn(card);
            if (std::any_of(texts.cbegin(), texts.cend(), [&](const QString &text) { return text.contains(title); }))
                return card;
        }
        return nullptr;
    }

    static QQuickItem *childNamed(QQuickItem *outer, const QString &objectName)
    {
        // Several descendants can share an object name, so the first visible one is taken. The
        // outer item must not be null.
        for (QQuickItem *child : outer->findChildren<QQuickItem *>(objectName)) {
            if (child->isVisible())
                return child;
        }
        return nullptr;
    }

    // Each call sends a new request through the app's own API client and waits for the answer, so
    // it works only while the app has a session.
    QList<InsuranceMember> serverMembers() { return awaitTask(insuranceMembers(app.state().api())); }
    QList<InsurancePolicy> serverPolicies() { return awaitTask(insurancePolicies(app.state().api())); }
    std::optional<InsurancePolicy> serverPolicy(const QString &productName)
    {
        // Returns the first policy with exactly this product name; the names used in the test have
        // to differ from those of the demo policies.
        for (const InsurancePolicy &policy : serverPolicies()) {
            if (policy.productName == productName)
                return policy;
        }
        return std::nullopt;
    }
    QList<InsuranceMaterial> serverMaterials()
    {
        QList<InsuranceMaterial> materials;
        // The endpoint yields raw JSON elements, which are turned into materials one by one.
        for (const JSONValue &json : awaitTask(insuranceMaterials(app.state().api())))
            materials.append(InsuranceMaterial::fromJson(json));
        return materials;
    }
};

// Follows the loader to the section it has loaded and on to that section's model. A null at either
// step is passed on, so the caller's cast gives null and its ASSERT_NE stops the test.
QObject *sectionModel(QQuickItem *loader)
{
    auto *section = loader ? loader->property("item").value<QQuickItem *>() : nullptr;
    return section ? section->property("model").value<QObject *>() : nullptr;
}

TEST_F(InsuranceEndToEndTest, AMemberTwoPoliciesOneFromAPastedTextAndADelete)
{
    const QString member = u"周小满"_qs;
    const QString typed = u"安澜定期寿险"_qs;
    const QString pasted = u"瑞丰重疾守护"_qs;
    const QStringList pastedLines = {u"保险单号码：RF-2026-000777"_qs, u"投保人：周小满"_qs,
                                     u"被保险人：周小满"_qs,           u"险种："_qs + pasted,
                                     u"基本保险金额：30万元"_qs,       u"保险费：4,200元/年"_qs};

    ASSERT_TRUE(launch());
    signIn();
    tap(item(u"tab.保险"_qs));
    ASSERT_TRUE(settled());
    InsuranceRootViewModel *vm = frame();
    // Taken from the app's clock rather than from the system, so that the renewal date expected
    // below is the app's own day.
    const QString today = app.state().clock().now().date().toString(Qt::ISODate);

    // The overview of the demo family, as the server holds it.
    EXPECT_EQ(vm->sectionId(), u"overview"_qs);
    EXPECT_TRUE(item(u"insuranceOverviewSection"_qs)->isVisible());
    // These two are the base for later counts, which are written as demo size plus or minus the
    // test's own records and so do not depend on how large the demo is.
    const QList<InsuranceMember> demoMembers = serverMembers();
    const qsizetype demoPolicies = serverPolicies().size();
    EXPECT_EQ(screen().findShown(u"memberCard"_qs).size(), demoMembers.size());
    EXPECT_EQ(vm->policies().size(), demoPolicies);

    // 家庭成员: a new member.
    tapSection(u"members"_qs);
    tap(item(u"addMember"_qs));
    ASSERT_TRUE(sheetOpened());
    typeInto(u"memberName.input"_qs, member);
    tap(item(u"memberSave"_qs));
    // This is the first change since launch, so the token must stand at exactly 1 once the save is
    // through.
    ASSERT_TRUE(waitUntil([&] { return vm->mutationToken() == 1; }));
    ASSERT_TRUE(settled());
    // Saving leaves the sheet open; its leading button closes it, and the cards underneath can be
    // read after that.
    tap(item(u"sheetLeading"_qs));
    ASSERT_TRUE(waitUntil([&] { return !vm->hasSheet(); }));
    screen().settle();
    QString memberId;
    // The id is not known to the test beforehand, so it is found by name. Both policies are later
    // checked against it.
    for (const InsuranceMember &held : serverMembers()) {
        if (held.name == member)
            memberId = held.id;
    }
    ASSERT_FALSE(memberId.isEmpty());
    EXPECT_EQ(serverMembers().size(), demoMembers.size() + 1);
    EXPECT_THAT(shownTexts(u"memberName"_qs), ::testing::Contains(member));

    // 添加保单: the member's policy, renewing today, with its premium.
    tapSection(u"add"_qs);
    pick(u"policyMember"_qs, member);
    typeInto(u"policyProductName.input"_qs, typed);
    // One tap fills in today's date without picking a day, which the check on nextRenewalDate
    // below confirms.
    tap(item(u"policyNextRenewalDate.choose"_qs));
    typeInto(u"policyAnnualPremium.input"_qs, u"1288"_qs);
    tap(item(u"policySave"_qs));
    // The move to the policies section is the sign that the save was accepted; the reload is
    // awaited after it.
    ASSERT_TRUE(waitUntil([&] { return vm->sectionId() == u"policies"_qs; }));
    ASSERT_TRUE(settled());
    const std::optional<InsurancePolicy> first = serverPolicy(typed);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->memberId, memberId);
    EXPECT_EQ(first->nextRenewalDate, today);
    EXPECT_EQ(first->annualPremium, 1288.0);
    EXPECT_THAT(shownTexts(u"policyTitle"_qs), ::testing::Contains(typed));

    // 材料解析: a policy text pasted in, submitted, and entered as a policy from its row.
    tapSection(u"materials"_qs);
    auto *materials = qobject_cast<InsuranceMaterialsViewModel *>(sectionModel(item(u"insuranceMaterialsSection"_qs)));
    ASSERT_NE(materials, nullptr);
    ASSERT_TRUE(waitUntil([&] { return !materials->isLoading(); }));
    const qsizetype demoMaterials = serverMaterials().size();
    // The demo's pictures, from the stand-in: the scan under "uploads/" with the password, the card
    // at its full address without.
    ASSERT_TRUE(waitUntil([&] { return !materials->picturesLoading(); }));
    screen().settle();
    QStringList pictured;
    for (QQuickItem *picture : screen().findShown(u"materialPicture"_qs)) {
        auto *thumb = picture->property("thumb").value<InsuranceMaterialThumb *>();
        // Only thumbs that hold an image are listed, so a picture that failed to load shows up as
        // a missing address.
        if (thumb && thumb->hasImage())
            pictured.append(thumb->address());
    }
    // Sorted, so the comparison does not depend on the order of the rows.
    pictured.sort();
    EXPECT_EQ(pictured, (QStringList{app.server.baseUrl() + u"/public/demo/insurance-card.png"_qs,
                                     u"uploads/demo-policy-scan.png"_qs}));
    // Each recorded request for one of the two paths is checked, repeated ones too; other paths
    // are passed over.
    for (const devserver::RecordedRequest &request : app.server.requests()) {
        if (request.path == u"/uploads/demo-policy-scan.png") {
            EXPECT_TRUE(request.headers.contains("x-todo-password"));
        } else if (request.path == u"/public/demo/insurance-card.png") {
            EXPECT_FALSE(request.headers.contains("x-todo-password"));
        }
    }
    tap(item(u"materialsGuideToggle"_qs));
    tap(item(u"materialFilename"_qs));
    screen().typeText(u"重疾险保单.txt"_qs);
    // The text goes in through the field's own paste, so its line breaks have to survive: the raw
    // text must equal the six lines joined by newlines.
    QGuiApplication::clipboard()->setText(pastedLines.join(u'\n'));
    tap(item(u"materialRawText"_qs));
    screen().pressKey(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(materials->rawText(), pastedLines.join(u'\n'));
    tap(item(u"materialsSubmitButton"_qs));
    ASSERT_TRUE(waitUntil([&] { return !materials->submitting() && !materials->isLoading(); }));
    // An idle view model does not show that the record was stored, so the server's list is asked
    // for again on each round until it has grown by one.
    ASSERT_TRUE(waitUntil([&] { return serverMaterials().size() == demoMaterials + 1; }));
    // Kept in a local because submitted is an iterator into it; begin and end taken from two
    // separate calls would belong to different lists.
    const QList<InsuranceMaterial> held = serverMaterials();
    const auto submitted = std::find_if(held.cbegin(), held.cend(), [](const InsuranceMaterial &material) {
        return material.fileName == u"重疾险保单.txt";
    });
    ASSERT_NE(submitted, held.cend());
    EXPECT_EQ(submitted->rawText, pastedLines.join(u'\n'));
    screen().settle();
    QQuickItem *row = cardTitled(u"materialRow"_qs, u"重疾险保单.txt"_qs);
    ASSERT_NE(row, nullptr);
    // Manual entry leads to the add section with the form filled from the pasted text: the 险种 line
    // gives the product name and the 保险单号码 line the policy number.
    tap(childNamed(row, u"materialManualEntry"_qs));
    ASSERT_EQ(vm->sectionId(), u"add"_qs);
    EXPECT_EQ(item(u"policyProductName.input"_qs)->property("text").toString(), pasted);
    EXPECT_EQ(item(u"policyNumber.input"_qs)->property("text").toString(), u"RF-2026-000777"_qs);
    pick(u"policyMember"_qs, member);
    tap(item(u"policySave"_qs));
    ASSERT_TRUE(waitUntil([&] { return vm->sectionId() == u"policies"_qs; }));
    ASSERT_TRUE(settled());
    const std::optional<InsurancePolicy> second = serverPolicy(pasted);
    ASSERT_TRUE(second);
    EXPECT_EQ(second->memberId, memberId);
    EXPECT_EQ(second->policyNumber, u"RF-2026-000777"_qs);
    // 30万元 is 30 times 10,000, so 300000. In 4,200元/年 the comma and the unit fall away and 4200 is
    // left.
    EXPECT_EQ(second->sumInsured, 300000.0);
    EXPECT_EQ(second->annualPremium, 4200.0);

    // 保单库 shows both, as the server holds them.
    EXPECT_EQ(serverPolicies().size(), demoPolicies + 2);
    EXPECT_EQ(screen().findShown(u"policyCard"_qs).size(), demoPolicies + 2);
    EXPECT_NE(cardTitled(u"policyCard"_qs, typed), nullptr);
    EXPECT_NE(cardTitled(u"policyCard"_qs, pasted), nullptr);

    // 续期日历: the first renews within the week and this month.
    tapSection(u"renewal"_qs);
    QQuickItem *week = nullptr;
    for (QQuickItem *card : screen().findShown(u"renewalTierCard"_qs)) {
        const QStringList texts = textsIn(card);
        // The first text is the card's heading, as textsIn lists texts from the outside in, so a
        // card that only mentions the words further down is not taken.
        if (!texts.isEmpty() && texts.first().startsWith(u"⏰ 7 天内续保"))
            week = card;
    }
    ASSERT_NE(week, nullptr);
    // A policy renewing today is zero days away, so it belongs to the seven-day card and to this
    // month. The pasted text names no renewal date, so that policy must not appear in the month.
    EXPECT_TRUE(textsIn(week).join(u'\n').contains(typed));
    const QString thisMonth = textsIn(item(u"renewalThisMonth"_qs)).join(u'\n');
    EXPECT_TRUE(thisMonth.contains(typed)) << thisMonth.toStdString();
    EXPECT_FALSE(thisMonth.contains(pasted));

    // 保障报告: both in the source.
    tapSection(u"report"_qs);
    auto *report = qobject_cast<InsuranceReportViewModel *>(sectionModel(item(u"insuranceReportSection"_qs)));
    ASSERT_NE(report, nullptr);
    // Not preparing could also be true before the preparation has started, hence the second
    // condition that there are blocks to show.
    ASSERT_TRUE(waitUntil([&] { return !report->isPreparing() && !report->previewBlocks().isEmpty(); }));
    screen().settle();
    tap(item(u"reportToggle"_qs));
    ASSERT_TRUE(report->showSource());
    const QString source = textsIn(item(u"reportContent"_qs)).join(u'\n');
    EXPECT_TRUE(source.contains(typed)) << source.toStdString();
    EXPECT_TRUE(source.contains(pasted));
    EXPECT_TRUE(source.contains(member));
    // The number is the demo's count plus the two new ones: with nine demo policies the line would
    // have to contain 保单 11 张.
    EXPECT_TRUE(report->countsLine().contains(u"保单 "_qs + QString::number(demoPolicies + 2) + u" 张"_qs))
        << report->countsLine().toStdString();

    // The typed one deleted from its card in 保单库, after the dialog.
    tapSection(u"policies"_qs);
    // The saves before this have already moved the token, so the test remembers where it stands
    // and waits for it to grow instead of expecting a fixed number.
    const qint64 beforeDelete = vm->mutationToken();
    QQuickItem *card = cardTitled(u"policyCard"_qs, typed);
    ASSERT_NE(card, nullptr);
    tap(childNamed(card, u"policyMenu"_qs));
    // The menu is complete with two entries, the second being delete. value(1) gives null instead
    // of reading past the end if it is shorter.
    ASSERT_TRUE(waitUntil([&] { return screen().findShown(u"menuItem"_qs).size() == 2; }));
    tap(screen().findShown(u"menuItem"_qs).value(1));
    ASSERT_TRUE(waitUntil([&] { return item(u"insuranceRootView"_qs)->property("alertShown").toBool(); }));
    EXPECT_EQ(vm->alertMessage(), u"确定删除保单「"_qs + typed + u"」？此操作不可恢复。"_qs);
    tap(shown(u"confirmDialogConfirm"_qs));
    // First the record has to be gone from the server, then the view model has to note the change,
    // then its reload has to end. Without the last two the cards below could still be those from
    // before the delete.
    ASSERT_TRUE(waitUntil([&] { return !serverPolicy(typed); }));
    ASSERT_TRUE(waitUntil([&] { return vm->mutationToken() > beforeDelete; }));
    ASSERT_TRUE(settled());
    EXPECT_EQ(serverPolicies().size(), demoPolicies + 1);
    EXPECT_TRUE(serverPolicy(pasted));
    EXPECT_EQ(cardTitled(u"policyCard"_qs, typed), nullptr);
    EXPECT_NE(cardTitled(u"policyCard"_qs, pasted), nullptr);
    EXPECT_EQ(screen().findShown(u"policyCard"_qs).size(), demoPolicies + 1);
}

} // namespace
