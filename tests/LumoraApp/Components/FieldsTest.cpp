/*
 * Checks a text field and a picker field, each loaded from a small QML snippet and driven by
 * clicks and keys. Signal spies count what the components report, and their properties show what
 * they ended up with.
 */
#include "support/ScreenTest.h"

#include <QQuickItem>
#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace lumora;
using namespace lumora::test;

namespace {

using FieldsTest = ScreenTest;

TEST_F(FieldsTest, TypingIntoAFieldEditsItsText)
{
    ASSERT_TRUE(loadSnippet(
        R"(Item { LMField { objectName: "name"; width: 300; label: "名称"; placeholder: "例如：工作" } })"));
    QQuickItem *field = item(u"name"_qs);
    QSignalSpy edits(field, SIGNAL(textEdited()));
    QSignalSpy accepts(field, SIGNAL(accepted()));

    screen().click(item(u"name.input"_qs));
    screen().typeText(u"买菜 ok"_qs);
    screen().pressKey(Qt::Key_Return);

    EXPECT_EQ(field->property("text").toString(), u"买菜 ok"_qs);
    // One edit for each typed character: two Chinese characters, a space, and two letters. Return
    // adds none and counts as an accept instead.
    EXPECT_EQ(edits.size(), 5);
    EXPECT_EQ(accepts.size(), 1);
}

TEST_F(FieldsTest, APickedOptionIsReportedAndShownOnceWrittenBack)
{
    // The snippet's handler writes the picked option back into `selection`, as an owner of the
    // value would, and the last two checks rely on it.
    ASSERT_TRUE(loadSnippet(R"(Item {
        LMPickerField {
            objectName: "kind"
            width: 300
            label: "类型"
            options: ["并行", "顺序"]
            selection: "并行"
            onPicked: option => selection = option
        }
    })"));
    QQuickItem *picker = item(u"kind"_qs);
    QSignalSpy picks(picker, SIGNAL(picked(QString)));
    EXPECT_EQ(item(u"pickerSelection"_qs)->property("text").toString(), u"并行"_qs);

    screen().click(item(u"kind.picker"_qs));
    const QList<QQuickItem *> options = screen().findShown(u"pickerOption"_qs);
    // Asserted, not just expected, because the next step reads index 1.
    ASSERT_EQ(options.size(), 2);
    screen().click(options.at(1));

    ASSERT_EQ(picks.size(), 1);
    EXPECT_EQ(picks.at(0).at(0).toString(), u"顺序"_qs);
    EXPECT_EQ(picker->property("selection").toString(), u"顺序"_qs);
    EXPECT_EQ(item(u"pickerSelection"_qs)->property("text").toString(), u"顺序"_qs);
}

TEST_F(FieldsTest, ASelectionOutsideTheOptionsIsStillShown)
{
    // The selection is missing from the options on purpose, so the shown text has to come from the
    // selection itself and not from a lookup in the list.
    ASSERT_TRUE(
        loadSnippet(R"(Item { LMPickerField { width: 300; label: "Area"; options: ["工作"]; selection: "已归档" } })"));
    EXPECT_EQ(item(u"pickerSelection"_qs)->property("text").toString(), u"已归档"_qs);
}

} // namespace
