#include "support/ScreenTest.h"

#include <QQuickItem>
#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace lumora;
using namespace lumora::test;

namespace {

using HeadersTest = ScreenTest;

TEST_F(HeadersTest, SectionActionShowsOnlyWithAnAction)
{
    ASSERT_TRUE(loadSnippet(R"(Item { LMSectionHeader { width: 300; title: "最近"; actionTitle: "全部" } })"));
    EXPECT_TRUE(screen().findShown(u"sectionHeaderAction"_qs).isEmpty());

    QQuickItem *root = loadSnippet(
        R"(Item { LMSectionHeader { objectName: "header"; width: 300; title: "最近"; actionTitle: "全部"; hasAction: true } })");
    ASSERT_TRUE(root);
    QSignalSpy actions(item(u"header"_qs), SIGNAL(actionClicked()));
    screen().click(item(u"sectionHeaderAction"_qs));
    EXPECT_EQ(actions.size(), 1);
}

TEST_F(HeadersTest, EmptyStateHidesAnAbsentMessageAndKeepsItsMargins)
{
    ASSERT_TRUE(
        loadSnippet(R"(Item { LMEmptyState { objectName: "empty"; width: 300; symbol: "tray"; title: "空" } })"));
    QQuickItem *empty = item(u"empty"_qs);
    QQuickItem *column = empty->childItems().first();
    EXPECT_EQ(column->y(), 32);
    EXPECT_EQ(empty->implicitHeight(), column->implicitHeight() + 64);
    EXPECT_EQ(screen().findShown(u"missingSymbol"_qs).size(), 0);
}

TEST_F(HeadersTest, CardInsetsItsContentByFourteen)
{
    ASSERT_TRUE(loadSnippet(
        R"(Item { LMCard { width: 300; Rectangle { objectName: "content"; implicitWidth: 10; implicitHeight: 20 } } })"));
    QQuickItem *content = item(u"content"_qs);
    const QPointF origin = content->mapToItem(content->parentItem()->parentItem(), QPointF(0, 0));
    EXPECT_EQ(origin, QPointF(14, 14));
    EXPECT_EQ(content->parentItem()->parentItem()->height(), 20 + 28);
}

// In a column of a page, as every screen shows it: the title wraps clear of the trailing buttons,
// which keep their width and end where the settings button's corner begins (40 from the end).
TEST_F(HeadersTest, PageHeaderWrapsALongTitleClearOfItsTrailingContent)
{
    ASSERT_TRUE(loadSnippet(R"(Item {
        ColumnLayout {
            width: 300
            LMPageHeader {
                objectName: "header"
                Layout.fillWidth: true
                title: "整理第四季度各事业部的经营数据，并在周五前交给财务部门核对"
                subtitle: "工作与学习 / 第四季度经营数据复盘"
                Rectangle { objectName: "trailing"; implicitWidth: 80; implicitHeight: 30 }
            }
        }
    })"));
    screen().settle();
    QQuickItem *header = item(u"header"_qs);
    QQuickItem *trailing = item(u"trailing"_qs);
    const QRectF trailingBox = trailing->mapRectToItem(header, QRectF(0, 0, trailing->width(), trailing->height()));
    EXPECT_EQ(trailingBox.right(), 300 - 40);
    EXPECT_EQ(trailingBox.width(), 80);
    QQuickItem *title = header->childItems().first()->childItems().first();
    const QRectF titleBox = title->mapRectToItem(header, QRectF(0, 0, title->width(), title->height()));
    EXPECT_LE(titleBox.right(), trailingBox.left());
    EXPECT_GT(title->property("lineCount").toInt(), 1);
}

} // namespace
