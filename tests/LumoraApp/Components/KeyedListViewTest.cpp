#include "Components/KeyedListModel.h"
#include "support/ScreenTest.h"

#include <QQuickItem>

#include <gtest/gtest.h>

using namespace lumora;
using namespace lumora::test;

namespace {

using Row = KeyedListModel::Row;

class KeyedListViewTest : public ScreenTest {
protected:
    QQuickItem *shownRow(int index)
    {
        QQuickItem *row = nullptr;
        QMetaObject::invokeMethod(item(u"list"_qs), "itemAtIndex", Q_RETURN_ARG(QQuickItem *, row), Q_ARG(int, index));
        return row;
    }

    KeyedListModel model{{"title"}};
};

TEST_F(KeyedListViewTest, AWriteKeepsTheScrollPositionAndTheRowsShown)
{
    QList<Row> rows;
    for (int i = 0; i < 300; ++i)
        rows.append({QString::number(i), {QString(u"任务 "_qs + QString::number(i))}});
    model.setRows(rows);
    ASSERT_TRUE(loadSnippet(R"(
        Item {
            id: page
            required property KeyedListModel rows
            anchors.fill: parent
            ListView {
                objectName: "list"
                anchors.fill: parent
                model: page.rows
                delegate: Text {
                    required property string title
                    width: ListView.view.width
                    height: 40
                    text: title
                    textFormat: Text.PlainText
                }
            }
        })",
                            {{u"rows"_qs, QVariant::fromValue(&model)}}));
    QQuickItem *list = item(u"list"_qs);
    list->setProperty("contentY", 4000);
    screen().settle();
    QQuickItem *edited = shownRow(105);
    ASSERT_NE(edited, nullptr);

    // An edit of a row on screen, and rows gone and come further down.
    rows[105].values[0] = u"任务 105（改）"_qs;
    rows.removeAt(250);
    rows.insert(280, {u"new"_qs, {u"新任务"_qs}});
    model.setRows(rows);
    screen().settle();

    EXPECT_EQ(list->property("contentY").toReal(), 4000);
    EXPECT_EQ(shownRow(105), edited);
    EXPECT_EQ(edited->property("text").toString(), u"任务 105（改）"_qs);
    EXPECT_EQ(list->property("count").toInt(), 300);
}

} // namespace
