/*
 * Drives the picker and the toolbar buttons through real QML: each test loads a snippet, finds
 * items by object name, sends input and reads properties or signals back. The picker's selection
 * belongs to its caller, so a choice is only reported and does not change what is shown. A second
 * fixture opens a long list inside a sheet to test scrolling by wheel and by drag.
 */
#include "Features/Tasks/TasksScopeOption.h"
#include "support/ScreenTest.h"
#include "support/TestApp.h"

#include <QQuickItem>
#include <QSignalSpy>
#include <QTest>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <algorithm>

using namespace lumora;
using namespace lumora::test;

namespace {

using TasksScopePickerTest = ScreenTest;

// The selection deliberately matches no option. The inbox is an ordinary option with an empty id,
// so "nothing chosen" and "unknown id" can be told apart.
const QByteArray picker = R"(Item {
    TasksScopePicker {
        objectName: "project"
        width: 300
        title: "项目"
        options: [{ id: "", label: "收件箱" }, { id: "p1", label: "工作 / 周报" }, { id: "p2", label: "家" }]
        selection: "p_gone"
    }
})";

// What the picker shows for its selection.
QString shownSelection(QQuickItem *picker)
{
    // Reads the text really displayed, not the selection property. The result of findChild is not
    // checked, so the snippet must have loaded first.
    return picker->findChild<QQuickItem *>(u"pickerSelection"_qs)->property("text").toString();
}

TEST_F(TasksScopePickerTest, KeepsASelectionNoOptionHasAndShowsNothingForIt)
{
    ASSERT_TRUE(loadSnippet(picker));
    QQuickItem *field = item(u"project"_qs);
    EXPECT_EQ(shownSelection(field), QString());
    EXPECT_EQ(field->property("selection").toString(), u"p_gone");

    field->setProperty("selection", u"p2"_qs);
    EXPECT_EQ(shownSelection(field), u"家");
    // An empty selection finds the option with the empty id, whereas p_gone finds none and shows
    // no text.
    field->setProperty("selection", QString());
    EXPECT_EQ(shownSelection(field), u"收件箱");
}

TEST_F(TasksScopePickerTest, ReportsOnlyTheUsersChoicesAndShowsTheSelection)
{
    ASSERT_TRUE(loadSnippet(picker));
    QQuickItem *field = item(u"project"_qs);
    // The field is held as a plain QQuickItem, which has no such member in C++, so the signal has
    // to be named by its signature.
    QSignalSpy choices(field, SIGNAL(activated(QString)));
    field->setProperty("selection", u"p1"_qs);
    EXPECT_EQ(choices.size(), 0);

    screen().click(item(u"project.picker"_qs));
    const QList<QQuickItem *> options = screen().findShown(u"pickerOption"_qs);
    ASSERT_EQ(options.size(), 3);
    // Searches by the index property, so the test does not depend on the order in which the items
    // are found.
    const auto third = std::find_if(options.begin(), options.end(),
                                    [](QQuickItem *option) { return option->property("index").toInt() == 2; });
    ASSERT_NE(third, options.end());
    screen().click(*third);
    ASSERT_EQ(choices.size(), 1);
    EXPECT_EQ(choices.at(0).at(0).toString(), u"p2");
    // The caller did not write the choice back: the selection still decides what shows.
    EXPECT_EQ(field->property("selection").toString(), u"p1");
    EXPECT_EQ(shownSelection(field), u"工作 / 周报");
    field->setProperty("selection", u"p2"_qs);
    EXPECT_EQ(shownSelection(field), u"家");
}

TEST_F(TasksScopePickerTest, TakesTheOptionsAsTheRulesListThem)
{
    ASSERT_TRUE(loadSnippet(R"(Item { TasksScopePicker { objectName: "project"; width: 300; title: "项目" } })"));
    QQuickItem *field = item(u"project"_qs);
    // Here the options are C++ values in variants and not script objects as in the snippet above;
    // the picker must read the id and label of both.
    field->setProperty("options", QVariantList{QVariant::fromValue(TasksScopeOption{u"p1"_qs, u"工作 / 周报"_qs}),
                                               QVariant::fromValue(TasksScopeOption{u"p2"_qs, u"家"_qs})});
    field->setProperty("selection", u"p2"_qs);
    EXPECT_EQ(shownSelection(field), u"家");
}

TEST_F(TasksScopePickerTest, TheToolbarOffersQuickEntryThenSearch)
{
    ASSERT_TRUE(loadSnippet(R"(import Lumora.Tasks
Item { TasksToolbarItems { objectName: "bar" } })"));
    QQuickItem *bar = item(u"bar"_qs);
    QSignalSpy quickEntries(bar, SIGNAL(quickEntry()));
    QSignalSpy searches(bar, SIGNAL(search()));
    QQuickItem *plus = item(u"quickEntryButton"_qs);
    QQuickItem *magnifier = item(u"searchButton"_qs);
    // x is relative to the parent item, so the comparison tells the order for buttons in the same
    // row.
    EXPECT_LT(plus->x(), magnifier->x());
    screen().click(plus);
    EXPECT_EQ(quickEntries.size(), 1);
    EXPECT_EQ(searches.size(), 0);
    screen().click(magnifier);
    EXPECT_EQ(searches.size(), 1);
}

} // namespace

namespace {

// Thirty options, the current one far down, in a sheet as the forms show them: the list opens on it,
// and the wheel and a drag reach every option from there, the first ("其他", the way to no category)
// included.
class TasksScopePickerScrollTest : public ScreenTest {
protected:
    void SetUp() override
    {
        // Builds a script array as text: entry 0 is id c0 with the label 其他, entry 20 is id c20
        // with the label 分类 20. The comma after the last entry is allowed there.
        QByteArray options;
        for (int i = 0; i < 30; ++i)
            options += "{ id: \"c" + QByteArray::number(i) + "\", label: \"" +
                       (i == 0 ? QByteArray("其他") : "分类 " + QByteArray::number(i)) + "\" },";
        ASSERT_TRUE(loadSnippet("Item { LMSheet { objectName: \"sheet\"; title: \"添加\"; leadingText: \"取消\"; "
                                "content: Component { TasksScopePicker { objectName: \"category\"; "
                                "title: \"分类\"; selection: \"c20\"; options: [" +
                                options + "] } } } }"));
        QObject *sheet = screen().root()->findChild<QObject *>(u"sheet"_qs);
        QMetaObject::invokeMethod(sheet, "open");
        // The picker is clicked only once the sheet is fully open; before that, the item could
        // still be moving away from the click. If a wait in SetUp fails, GoogleTest skips the test
        // body.
        ASSERT_TRUE(waitUntil([&] { return sheet->property("opened").toBool(); }));
        screen().click(item(u"category.picker"_qs));
        // The popup is checked for null first, as the property may not hold one yet.
        ASSERT_TRUE(waitUntil([&] { return popup() && popup()->property("opened").toBool(); }));
    }

    QObject *popup() { return item(u"category.picker"_qs)->property("popup").value<QObject *>(); }
    // Valid only while popup() returns an object, which SetUp has made sure of.
    QQuickItem *list() { return popup()->property("contentItem").value<QQuickItem *>(); }

    // The option of that index, when it shows whole inside the open list.
    bool shows(int index)
    {
        QQuickItem *view = list();
        // Both rectangles are turned into scene coordinates, since the option moves with the
        // scrolled content and the view does not.
        const QRectF visible = view->mapRectToScene(QRectF(0, 0, view->width(), view->height()));
        for (QQuickItem *option : screen().findShown(u"pickerOption"_qs)) {
            if (option->property("index").toInt() != index)
                continue;
            const QRectF box = option->mapRectToScene(QRectF(0, 0, option->width(), option->height()));
            // The whole box must lie inside, so an option cut off at an edge does not count as
            // shown.
            return visible.contains(box);
        }
        return false;
    }

    // Kept in the fixture and not reset per call, so the timestamps go on rising over several
    // calls of wheelUp().
    ulong m_wheelTime = 1000;

    void wheelUp(int notches)
    {
        QQuickItem *view = list();
        const QPointF at = view->mapToScene(QPointF(view->width() / 2, view->height() / 2));
        for (int i = 0; i < notches; ++i) {
            // An angle of 120 is one notch of a usual wheel, and a positive y scrolls towards the
            // start of the list. The empty point before it means that no pixel distance is given.
            QWheelEvent event(at, screen().window().mapToGlobal(at), QPoint(), QPoint(0, 120), Qt::NoButton,
                              Qt::NoModifier, Qt::NoScrollPhase, false);
            // A turn of the wheel every tenth of a second, as a hand gives them.
            m_wheelTime += 100;
            event.setTimestamp(m_wheelTime);
            QCoreApplication::sendEvent(&screen().window(), &event);
            screen().settle();
        }
        // Each turn glides the list.
        waitUntil([&] { return !view->property("moving").toBool(); });
        // The result of the wait above is not checked; a list that never rests shows up in the
        // caller's own expectations.
        screen().settle();
    }
};

TEST_F(TasksScopePickerScrollTest, OpensOnTheCurrentValue)
{
    EXPECT_TRUE(shows(20));
}

TEST_F(TasksScopePickerScrollTest, TheWheelReachesTheFirstOption)
{
    ASSERT_FALSE(shows(0));
    // Stops as soon as option 0 is whole in view. The limit of 20 rounds with 5 notches each, 100
    // in all, keeps a stuck list from looping for ever.
    for (int turn = 0; turn < 20 && !shows(0); ++turn)
        wheelUp(5);
    EXPECT_TRUE(shows(0));
    // Looked up after the scrolling, because the first option was not in view before.
    QQuickItem *first = nullptr;
    for (QQuickItem *option : screen().findShown(u"pickerOption"_qs))
        if (option->property("index").toInt() == 0)
            first = option;
    ASSERT_TRUE(first);
    QSignalSpy choices(item(u"category"_qs), SIGNAL(activated(QString)));
    // Being visible is not enough: the option must also take a click at its new place and report
    // its own id.
    screen().click(first);
    ASSERT_EQ(choices.size(), 1);
    EXPECT_EQ(choices.at(0).at(0).toString(), u"c0");
}

TEST_F(TasksScopePickerScrollTest, ADragReachesTheFirstOption)
{
    ASSERT_FALSE(shows(0));
    QQuickItem *view = list();
    for (int drag = 0; drag < 6 && !shows(0); ++drag) {
        // The pointer goes from 10 pixels below the upper edge to 10 above the lower one. Pulling
        // the content down brings earlier options into view.
        const QPoint top = view->mapToScene(QPointF(view->width() / 2, 10)).toPoint();
        const QPoint bottom = view->mapToScene(QPointF(view->width() / 2, view->height() - 10)).toPoint();
        QTest::mousePress(&screen().window(), Qt::LeftButton, {}, top);
        // Ten small moves make it a drag and not a jump. With a view 300 high, y runs from 10 to
        // 290 in steps of 28, so the first move goes to 38 and the tenth ends exactly at the
        // bottom point.
        for (int step = 1; step <= 10; ++step)
            QTest::mouseMove(&screen().window(), top + (bottom - top) * step / 10, 10);
        QTest::mouseRelease(&screen().window(), Qt::LeftButton, {}, bottom, 10);
        // The list may glide on after the release; the next press has to meet a resting list, and
        // shows() a final position.
        ASSERT_TRUE(waitUntil([&] { return !view->property("moving").toBool(); }));
    }
    EXPECT_TRUE(shows(0));
}

} // namespace
