/*
 * Shows a 170 wide tile and checks the colour of its value, how the value shrinks to fit, and the
 * spacing of its lines. Most tests pass extra QML properties to a helper that returns the value's
 * text item. The layout test builds a taller tile itself and measures all positions relative to
 * it.
 */
#include "DesignSystem/Theme.h"
#include "support/ScreenTest.h"

#include <QQuickItem>

#include <gtest/gtest.h>

using namespace lumora;
using namespace lumora::test;

namespace {

class StatTileTest : public ScreenTest {
protected:
    // The properties are pasted into the snippet as QML source, so string values need their own
    // quotes. Returns null if loading fails.
    QQuickItem *showValue(const QByteArray &properties)
    {
        return loadSnippet("Item { LMStatTile { width: 170; label: \"净资产\"; " + properties + " } }")
                   ? item(u"statValue"_qs)
                   : nullptr;
    }
    // fontInfo reports the size chosen after fitting, while the font property would still give the
    // size asked for.
    static int drawnPixelSize(QQuickItem *text)
    {
        return text->property("fontInfo").toMap().value(u"pixelSize"_qs).toInt();
    }
};

TEST_F(StatTileTest, WithoutTintTheValueIsInTheTextColour)
{
    QQuickItem *value = showValue(R"(value: "8")");
    ASSERT_TRUE(value);
    EXPECT_EQ(value->property("color").value<QColor>(), Theme::shared().text());
    EXPECT_EQ(drawnPixelSize(value), 20);
}

TEST_F(StatTileTest, TheTintColoursTheValue)
{
    QQuickItem *value = showValue(R"(value: "¥1.00"; tint: Theme.income)");
    ASSERT_TRUE(value);
    EXPECT_EQ(value->property("color").value<QColor>(), Theme::shared().income());
}

TEST_F(StatTileTest, ALongValueShrinksToNoLessThanSixtyPercentOnOneLine)
{
    QQuickItem *value = showValue(R"(value: "¥12,345,678,901.23")");
    ASSERT_TRUE(value);
    EXPECT_LT(drawnPixelSize(value), 20);
    // The floor is 60 percent of the normal size: 20 * 0.6 = 12.
    EXPECT_GE(drawnPixelSize(value), 12);

    value = showValue(R"(value: "¥1,234,567,890,123,456,789.00")");
    ASSERT_TRUE(value);
    // Too long even at the smallest size, so the text stops shrinking at 12 and is cut off instead
    // of wrapping.
    EXPECT_EQ(drawnPixelSize(value), 12);
    EXPECT_EQ(value->property("lineCount").toInt(), 1);
    EXPECT_TRUE(value->property("truncated").toBool());
}

TEST_F(StatTileTest, AStretchedTileKeepsItsLinesFourApartAtTheTop)
{
    ASSERT_TRUE(loadSnippet(R"(Item {
        LMStatTile { objectName: "tile"; width: 170; height: 160; label: "本月支出"; value: "¥3,280.50"; caption: "比上月少 12%" }
    })"));
    QQuickItem *tile = item(u"tile"_qs);
    const auto top = [&](const QString &name) { return item(name)->mapToItem(tile, QPointF(0, 0)).y(); };
    const auto bottom = [&](const QString &name) { return top(name) + item(name)->height(); };
    EXPECT_EQ(top(u"statLabel"_qs), 12);
    EXPECT_EQ(top(u"statValue"_qs) - bottom(u"statLabel"_qs), 4);
    EXPECT_EQ(top(u"statCaption"_qs) - bottom(u"statValue"_qs), 4);
    // The spare height gathers below the caption: its bottom lies above 148, the line where the
    // lower 12 begins.
    EXPECT_LT(bottom(u"statCaption"_qs), 160 - 12);
}

} // namespace
