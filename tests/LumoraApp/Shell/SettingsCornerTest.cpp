/*
 * The test signs in at a phone's and a desktop's window size, walks the five tabs and gathers the
 * names of controls that overlap the settings button. Each walk taps its own tab, moves through
 * that tab's pages and hands each one to checkPage, which waits for loading to end, looks at the
 * page at rest and then at each scroll step. What it sees goes into m_found, labelled with the
 * page held in m_where. The test body checks that list once, after the last walk, so a single run
 * reports the overlaps of every page it reached.
 */
#include "FinanceRootViewModel.h"
#include "InsuranceRootViewModel.h"

#include "ShellScreenTest.h"

#include <QQuickItem>

#include <gmock/gmock.h>

using namespace lumora;
using namespace lumora::test;

namespace {

// The settings button floats over the top trailing corner of every tab. Every page of every tab is
// walked here from the sign-in on, with the stand-in's demo data, in a phone's window and a desktop's:
// no enabled control may reach into that corner, as the page opens nor with its lists scrolled, since a
// click on what shows there opens the settings.
class SettingsCornerTest : public ShellScreenTest, public ::testing::WithParamInterface<QSize> {
protected:
    // The base class puts its small document on the server, so the demo data is seeded after it;
    // in the other order that document would be set last. The window gets its size before the
    // launch, so the pages are laid out for it from the start.
    void SetUp() override
    {
        ShellScreenTest::SetUp();
        app.server.seedDemo(QDateTime::currentDateTime());
        screen().window().resize(GetParam());
    }

    // Waits for running requests to end before the base class takes the screen and the
    // notification centre away. A timeout is reported as a non-fatal failure, so the base teardown
    // still runs.
    void TearDown() override
    {
        EXPECT_TRUE(waitUntil([&] { return quiet(); }));
        ShellScreenTest::TearDown();
    }

    QRectF sceneRect(QQuickItem *item) const
    {
        return item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
    }

    // Nothing loading: no request of the app's own, no spinner turning, no section fetching.
    bool quiet()
    {
        if (app.state().isBusy())
            return false;
        // A root view that has not been created yet is not found and counts as quiet, so this
        // works from the first page on. A model property of another type converts to null and is
        // passed over too.
        if (QQuickItem *view = screen().find(u"insuranceRootView"_qs)) {
            auto *frame = view->property("model").value<InsuranceRootViewModel *>();
            if (frame && frame->isLoading())
                return false;
        }
        if (QQuickItem *view = screen().find(u"financeRootView"_qs)) {
            auto *frame = view->property("model").value<FinanceRootViewModel *>();
            if (frame && frame->store().isLoading())
                return false;
        }
        return !anyShownLoading(screen().window().contentItem());
    }

    // Depth-first search that stops at the first sign of loading. Hidden items are skipped with
    // all they hold, so a page that is not showing cannot hold up the walk.
    static bool anyShownLoading(QQuickItem *item)
    {
        if (!item->isVisible())
            return false;
        if (item->inherits("QQuickBusyIndicator") && item->property("running").toBool())
            return true;
        // An item without a viewModel property gives an invalid variant, which converts to a null
        // pointer, so the check can be put to any item.
        if (auto *model = item->property("viewModel").value<QObject *>(); model && model->property("loading").toBool())
            return true;
        const QList<QQuickItem *> children = item->childItems();
        return std::any_of(children.cbegin(), children.cend(),
                           [](QQuickItem *child) { return anyShownLoading(child); });
    }

    // A control the user can press, type into or right-click.
    static bool takesInput(QQuickItem *item)
    {
        // Types are matched by class name through the meta-object, which also matches derived
        // types and needs none of Qt Quick's private headers.
        if (item->inherits("QQuickAbstractButton") || item->inherits("QQuickComboBox") ||
            item->inherits("QQuickTextInput") || item->inherits("QQuickMouseArea"))
            return true;
        // Read-only text is decided here and counts as no control, whatever handlers it has.
        if (item->inherits("QQuickTextEdit"))
            return !item->property("readOnly").toBool();
        // Pointer handlers are plain objects, not items, so they are looked for among the QObject
        // children; childItems() would not list them.
        for (QObject *child : item->children()) {
            if (child->inherits("QQuickTapHandler") && child->property("enabled").toBool())
                return true;
        }
        return false;
    }

    // What of the item shows: its rectangle in the window, cut by every clipping item around it.
    static QRectF shownRect(QQuickItem *item)
    {
        // A row 60 high at y = -30 in a clipping list that starts at y = 0 gives 0 to 30. A row
        // scrolled wholly out of that list gives an empty rectangle, so it cannot overlap the
        // corner.
        QRectF rect = item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
        for (QQuickItem *outer = item->parentItem(); outer; outer = outer->parentItem()) {
            if (outer->clip())
                rect &= outer->mapRectToScene(QRectF(0, 0, outer->width(), outer->height()));
        }
        return rect;
    }

    // Opacity multiplies down the tree: 0.5 inside 0.5 shows at 0.25. It is worked out apart from
    // isVisible(), which stays true for an item faded to nothing.
    static qreal shownOpacity(QQuickItem *item)
    {
        qreal opacity = 1;
        for (QQuickItem *outer = item; outer; outer = outer->parentItem())
            opacity *= outer->opacity();
        return opacity;
    }

    void collect(QQuickItem *item, const QRectF &corner, QQuickItem *gear, QStringList &found)
    {
        // Returning here drops the whole subtree: the button with its own parts, the popup layer,
        // and whatever is hidden or disabled, since children inherit both states.
        if (item == gear || item->inherits("QQuickOverlay") || !item->isVisible() || !item->isEnabled())
            return;
        if (takesInput(item) && shownOpacity(item) > 0.01) {
            // Both sides must be positive, so a control that merely touches the corner's edge is
            // not reported.
            const QRectF overlap = shownRect(item) & corner;
            if (overlap.width() > 0 && overlap.height() > 0) {
                QString name = item->objectName().isEmpty() ? QString::fromLatin1(item->metaObject()->className())
                                                            : item->objectName();
                QString outerName;
                // Climbs to the nearest ancestor with an object name, so that a control known only
                // by its class can still be located in the report.
                for (QQuickItem *outer = item->parentItem(); outer && outerName.isEmpty(); outer = outer->parentItem())
                    outerName = outer->objectName();
                found.append(m_where + u": "_qs + name + u" in "_qs + outerName);
            }
        }
        // The search goes on below a control already reported, so a button inside a pressable row
        // gives two entries.
        for (QQuickItem *child : item->childItems())
            collect(child, corner, gear, found);
    }

    // What reaches into the corner now.
    QStringList controlsInCorner()
    {
        // Layout has to come to rest before positions are read. The button is looked up and
        // measured again on each call; when it is absent the list is empty, which is why checkPage
        // asserts separately that it exists.
        screen().settle();
        QQuickItem *gear = item(u"settingsButton"_qs);
        QStringList found;
        if (gear)
            collect(screen().window().contentItem(), sceneRect(gear), gear, found);
        return found;
    }

    static void collectScrollers(QQuickItem *item, QList<QQuickItem *> &found)
    {
        if (!item->isVisible() || item->inherits("QQuickOverlay"))
            return;
        // Only vertical overflow counts, with one pixel of tolerance for rounding: content 600.5
        // high in a view of 600 is not scrolled. List views match as well, being flickables.
        if (item->inherits("QQuickFlickable") && item->property("contentHeight").toReal() > item->height() + 1)
            found.append(item);
        for (QQuickItem *child : item->childItems())
            collectScrollers(child, found);
    }

    // Looks at the page as it opens, then, for each list whose view reaches into the corner, at every
    // step of a scroll through it (steps shorter than the button, so that nothing slips past it).
    void checkPage(const QString &where)
    {
        // Set before anything is collected, as collect() puts it in front of each entry.
        m_where = where;
        // A fatal assertion leaves only this function: the page is then skipped and marked as
        // failed while the walk carries on.
        ASSERT_TRUE(waitUntil([&] { return quiet(); })) << where.toStdString();
        m_found.append(controlsInCorner());
        QQuickItem *gear = item(u"settingsButton"_qs);
        ASSERT_NE(gear, nullptr);
        const QRectF corner = sceneRect(gear);
        QList<QQuickItem *> scrollers;
        collectScrollers(screen().window().contentItem(), scrollers);
        for (QQuickItem *scroller : scrollers) {
            // A list that does not reach the corner cannot scroll anything under the button, so it
            // is left alone. This also rules out a corner of no height, which would make the step
            // below zero and the loop endless.
            const QRectF view = shownRect(scroller) & corner;
            if (view.width() <= 0 || view.height() <= 0)
                continue;
            // A list view's content need not start at 0, so the range is counted from originY and
            // widened by the margins. With originY 0, margins of 10 and 20, content of 2000 and a
            // view of 800, it runs from -10 to 1220.
            const qreal top = scroller->property("originY").toReal() - scroller->property("topMargin").toReal();
            const qreal bottom = scroller->property("originY").toReal() + scroller->property("contentHeight").toReal() +
                                 scroller->property("bottomMargin").toReal() - scroller->height();
            const qreal step = corner.height() * 0.75;
            // Running one step past the end and clamping makes the last stop the exact bottom: for
            // 0 to 100 in steps of 30 the stops are 0, 30, 60, 90 and 100.
            for (qreal y = top; y < bottom + step; y += step) {
                scroller->setProperty("contentY", std::min(y, bottom));
                m_found.append(controlsInCorner());
            }
            // Puts the list back, so that the next list and the next page are not looked at with
            // this one scrolled.
            scroller->setProperty("contentY", top);
        }
        // A control often stays in the corner for several steps. Entries carry their page, so the
        // same control on two pages is still listed twice.
        m_found.removeDuplicates();
    }

    // A chip of a bar wider than the window is swiped into view first.
    void tapChip(const QString &objectName)
    {
        QQuickItem *chip = item(objectName);
        ASSERT_NE(chip, nullptr);
        // Only the nearest flickable around the chip is moved; a chip that is in none is tapped
        // where it stands.
        for (QQuickItem *bar = chip->parentItem(); bar; bar = bar->parentItem()) {
            if (!bar->inherits("QQuickFlickable"))
                continue;
            const QRectF inBar = chip->mapRectToItem(bar, QRectF(0, 0, chip->width(), chip->height()));
            const qreal contentX = bar->property("contentX").toReal();
            // In a bar 400 wide, a chip from 380 to 460 moves the content by 60, which lines its
            // right edge up with the bar's. A chip cut off on the left is lined up with the left
            // edge in the same way.
            if (inBar.right() > bar->width())
                bar->setProperty("contentX", contentX + inBar.right() - bar->width());
            else if (inBar.left() < 0)
                bar->setProperty("contentX", contentX + inBar.left());
            break;
        }
        screen().settle();
        tap(objectName);
    }

    // A stack view is busy while a transition runs. Unlike anyShownLoading, this looks into hidden
    // items too.
    static bool anyStackMoving(QQuickItem *item)
    {
        if (item->inherits("QQuickStackView") && item->property("busy").toBool())
            return true;
        const QList<QQuickItem *> children = item->childItems();
        return std::any_of(children.cbegin(), children.cend(), [](QQuickItem *child) { return anyStackMoving(child); });
    }

    // The first settling lets the transition asked for by the last tap begin, since a stack that
    // has not started yet is not busy either. The second lets the arrived page lay itself out.
    void waitForStackToRest()
    {
        screen().settle();
        EXPECT_TRUE(waitUntil([&] { return !anyStackMoving(screen().window().contentItem()); }));
        screen().settle();
    }

    void walkTasks()
    {
        tap(u"tab.任务"_qs);
        checkPage(u"任务"_qs);
        tap(u"sidebarAreaRow"_qs);
        checkPage(u"任务 with an area open"_qs);
        const int views = int(screen().findShown(u"sidebarViewRow"_qs).size());
        for (int i = 0; i < views; ++i) {
            // Rows are looked up again in each round instead of being kept, because opening a view
            // and coming back may have replaced them. The title is read before the click for the
            // same reason.
            QQuickItem *row = screen().findShown(u"sidebarViewRow"_qs).at(i);
            const QString title = row->property("title").toString();
            screen().click(row);
            waitForStackToRest();
            checkPage(u"任务 / "_qs + title);
            // A single task page is enough, so only the second view opens one, and only if it
            // lists a task. Two steps back are then needed: from the task to the list here, from
            // the list to the sidebar below.
            if (i == 1 && !screen().findShown(u"taskListRow"_qs).isEmpty()) {
                tap(u"taskListRow"_qs);
                waitForStackToRest();
                checkPage(u"任务 / "_qs + title + u" / 任务"_qs);
                tap(u"tasksBackButton"_qs);
                waitForStackToRest();
            }
            tap(u"tasksBackButton"_qs);
            waitForStackToRest();
        }
        for (const QString &row : {u"sidebarAllTasksRow"_qs, u"sidebarProjectRow"_qs}) {
            tap(row);
            waitForStackToRest();
            checkPage(u"任务 / "_qs + row);
            tap(u"tasksBackButton"_qs);
            waitForStackToRest();
        }
    }

    void walkFinance()
    {
        tap(u"tab.账本"_qs);
        auto *frame = item(u"financeRootView"_qs)->property("model").value<FinanceRootViewModel *>();
        ASSERT_NE(frame, nullptr);
        // The sections come from the model itself, so one added there is walked without a change
        // here.
        for (const FinanceChoice &section : frame->sections()) {
            tapChip(u"sectionChip."_qs + section.id);
            checkPage(u"账本 / "_qs + section.title);
        }
    }

    void walkInsurance()
    {
        tap(u"tab.保险"_qs);
        auto *frame = item(u"insuranceRootView"_qs)->property("model").value<InsuranceRootViewModel *>();
        ASSERT_NE(frame, nullptr);
        // Both conditions are needed: a load that has not begun is not loading either, and the
        // sections would be read too early.
        ASSERT_TRUE(waitUntil([&] { return frame->hasLoaded() && !frame->isLoading(); }));
        for (const InsuranceSectionChoice &section : frame->sectionChoices()) {
            tapChip(u"insuranceSection."_qs + section.id);
            checkPage(u"保险 / "_qs + section.title);
        }
        // The loop ends on the last section, so the policies are chosen again before one is
        // opened. The policy stays open, as the next walk begins with its own tab.
        tapChip(u"insuranceSection.policies"_qs);
        tap(u"openPolicy"_qs);
        waitForStackToRest();
        checkPage(u"保险 / 保单"_qs);
    }

    void walkBookmarks()
    {
        tap(u"tab.收藏"_qs);
        checkPage(u"收藏 / 书签"_qs);
        tap(u"segment.文档 / 资料"_qs);
        checkPage(u"收藏 / 文档 / 资料"_qs);
    }

    void walkChecklists()
    {
        tap(u"tab.清单"_qs);
        checkPage(u"清单 / 我的清单"_qs);
        tap(u"checklistCard"_qs);
        waitForStackToRest();
        checkPage(u"清单 / 清单"_qs);
        // The opened checklist is left first, so that the switch to the templates is made on the
        // page that was checked before it.
        tap(u"checklistsBack"_qs);
        waitForStackToRest();
        tap(u"segment.模板库"_qs);
        checkPage(u"清单 / 模板库"_qs);
    }

    // Label of the page being looked at, and the overlaps gathered over the whole walk; neither is
    // reset between tabs.
    QString m_where;
    QStringList m_found;
};

// Only the launch ends the test early. An assertion that fails inside a walk leaves that walk
// alone, and the tabs after it are still visited.
TEST_P(SettingsCornerTest, NoPageOfAnyTabPutsAControlUnderTheSettingsButton)
{
    ASSERT_TRUE(launch());
    signIn();
    walkTasks();
    walkFinance();
    walkInsurance();
    walkBookmarks();
    walkChecklists();
    EXPECT_TRUE(m_found.isEmpty()) << m_found.join(u'\n').toStdString();
}

// Names the two runs W400x860 and W1280x800 in place of bare indexes. GoogleTest allows only
// letters, digits and underscores in such names.
INSTANTIATE_TEST_SUITE_P(Windows, SettingsCornerTest, ::testing::Values(QSize(400, 860), QSize(1280, 800)),
                         [](const ::testing::TestParamInfo<QSize> &info) {
                             return "W" + std::to_string(info.param.width()) + "x" +
                                    std::to_string(info.param.height());
                         });

} // namespace
