#include "Features/Tasks/TasksScopeOption.h"
#include "support/ScreenTest.h"

#include <QQuickItem>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <algorithm>

using namespace lumora;
using namespace lumora::test;

namespace {

using TasksScopePickerTest = ScreenTest;

const QByteArray picker = R"(Item {
    TasksScopePicker {
        objectName: "project"
        width: 300
        title: "项目"
        options: [{ id: "", label: "收件箱" }, { id: "p1", label: "工作 / 周报" }, { id: "p2", label: "家" }]
        selection: "p_gone"
    }
})";

QString shown(QQuickItem *picker)
{
    return picker->findChild<QQuickItem *>(u"pickerSelection"_qs)->property("text").toString();
}

TEST_F(TasksScopePickerTest, KeepsASelectionNoOptionHasAndShowsNothingForIt)
{
    ASSERT_TRUE(loadSnippet(picker));
    QQuickItem *field = item(u"project"_qs);
    EXPECT_EQ(shown(field), QString());
    EXPECT_EQ(field->property("selection").toString(), u"p_gone");

    field->setProperty("selection", u"p2"_qs);
    EXPECT_EQ(shown(field), u"家");
    field->setProperty("selection", QString());
    EXPECT_EQ(shown(field), u"收件箱");
}

TEST_F(TasksScopePickerTest, ReportsOnlyTheUsersChoicesAndShowsTheSelection)
{
    ASSERT_TRUE(loadSnippet(picker));
    QQuickItem *field = item(u"project"_qs);
    QSignalSpy choices(field, SIGNAL(activated(QString)));
    field->setProperty("selection", u"p1"_qs);
    EXPECT_EQ(choices.size(), 0);

    screen().click(item(u"project.picker"_qs));
    const QList<QQuickItem *> options = screen().findShown(u"pickerOption"_qs);
    ASSERT_EQ(options.size(), 3);
    const auto third = std::find_if(options.begin(), options.end(),
                                    [](QQuickItem *option) { return option->property("index").toInt() == 2; });
    ASSERT_NE(third, options.end());
    screen().click(*third);
    ASSERT_EQ(choices.size(), 1);
    EXPECT_EQ(choices.at(0).at(0).toString(), u"p2");
    // The caller did not write the choice back: the selection still decides what shows.
    EXPECT_EQ(field->property("selection").toString(), u"p1");
    EXPECT_EQ(shown(field), u"工作 / 周报");
    field->setProperty("selection", u"p2"_qs);
    EXPECT_EQ(shown(field), u"家");
}

TEST_F(TasksScopePickerTest, TakesTheOptionsAsTheRulesListThem)
{
    ASSERT_TRUE(loadSnippet(R"(Item { TasksScopePicker { objectName: "project"; width: 300; title: "项目" } })"));
    QQuickItem *field = item(u"project"_qs);
    field->setProperty("options", QVariantList{QVariant::fromValue(TasksScopeOption{u"p1"_qs, u"工作 / 周报"_qs}),
                                               QVariant::fromValue(TasksScopeOption{u"p2"_qs, u"家"_qs})});
    field->setProperty("selection", u"p2"_qs);
    EXPECT_EQ(shown(field), u"家");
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
    EXPECT_LT(plus->x(), magnifier->x());
    screen().click(plus);
    EXPECT_EQ(quickEntries.size(), 1);
    EXPECT_EQ(searches.size(), 0);
    screen().click(magnifier);
    EXPECT_EQ(searches.size(), 1);
}

} // namespace
