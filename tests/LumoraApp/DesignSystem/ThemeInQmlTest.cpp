/*
 * Checks that the theme types are reachable from QML and that bindings to them follow a theme
 * change. One snippet binds the properties of a rectangle to several singletons, and the test
 * reads them back from C++ before and after switching themes.
 */
#include "DesignSystem/Theme.h"
#include "support/ScreenTest.h"

#include <QQuickItem>

#include <gtest/gtest.h>

using namespace lumora;
using namespace lumora::test;

namespace {

using ThemeInQmlTest = ScreenTest;

TEST_F(ThemeInQmlTest, ScreensRepaintWhenTheModeChanges)
{
    ASSERT_TRUE(loadSnippet(R"(Rectangle {
        objectName: "page"
        color: Theme.surface
        property bool isDusk: Theme.mode === ThemeMode.Dusk
        property color stored: Theme.hex(" #F60 ")
        property string unsorted: QuadrantStyle.label("")
        property color area: AreaPalette.color(13)
        property int title2: TextStyle.title2
    })"));
    // The same item is read throughout. It is never reloaded, so new values can only come from
    // bindings being evaluated again.
    QQuickItem *page = item(u"page"_qs);
    EXPECT_EQ(page->property("color").value<QColor>(), QColor(u"#FFFFFF"_qs));
    EXPECT_FALSE(page->property("isDusk").toBool());
    // The stored text has spaces around it and uses the short form; #F60 doubles each digit to
    // #FF6600.
    EXPECT_EQ(page->property("stored").value<QColor>(), QColor(u"#FF6600"_qs));
    EXPECT_EQ(page->property("unsorted").toString(), u"未分类"_qs);
    EXPECT_EQ(page->property("area").value<QColor>(), QColor(u"#EBD8AB"_qs));
    EXPECT_EQ(page->property("title2").toInt(), 22);

    screen().setTheme(ThemeMode::Dusk);
    EXPECT_EQ(page->property("color").value<QColor>(), QColor(u"#271F31"_qs));
    EXPECT_TRUE(page->property("isDusk").toBool());

    screen().setTheme(ThemeMode::System, ColorScheme::Dark);
    EXPECT_EQ(page->property("color").value<QColor>(), QColor(u"#242426"_qs));
}

} // namespace
