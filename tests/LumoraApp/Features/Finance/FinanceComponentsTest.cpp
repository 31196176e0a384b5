/*
 * Loads single finance components from QML snippets, without an app state or a server, and checks
 * what they draw from their properties. The snippets expose the inner component through an alias,
 * so that a test can change a property and look at the items again.
 */
#include "support/ScreenTest.h"

#include <QQuickItem>
#include <QSignalSpy>

#include <gmock/gmock.h>

using namespace lumora::test;

namespace {

using FinanceComponentsTest = ScreenTest;

// Keeps the order of the entries, so the result can be compared position by position with the
// palette's list.
QList<bool> marks(const QList<QQuickItem *> &entries)
{
    QList<bool> marked;
    for (QQuickItem *entry : entries)
        marked.append(entry->property("marked").toBool());
    return marked;
}

TEST_F(FinanceComponentsTest, PalettesMarkOnlyTheExactTextAndReportTaps)
{
    QQuickItem *page = loadSnippet(R"(
import Lumora.Finance
ColumnLayout {
    property alias colors: colors
    property alias icons: icons
    FinanceColorPalette { id: colors; title: "颜色"; color: "#f26949"; colors: ["#F26949", "#34C759"] }
    FinanceIconPalette { id: icons; title: "图标"; icon: "✈"; icons: ["✈️", "🚌"] }
})");
    ASSERT_TRUE(page);
    // Neither value is an exact match: "#f26949" differs from the entry in letter case, and "✈"
    // lacks the variation selector that follows the sign in "✈️".
    EXPECT_THAT(marks(screen().findShown(u"colorPaletteEntry"_qs)), ::testing::ElementsAre(false, false));
    EXPECT_THAT(marks(screen().findShown(u"iconPaletteEntry"_qs)), ::testing::ElementsAre(false, false));

    QObject *colors = page->property("colors").value<QObject *>();
    // The signal is declared in QML and has no C++ member to point to, so the spy is connected by
    // its text signature.
    QSignalSpy picked(colors, SIGNAL(picked(QString)));
    screen().click(screen().findShown(u"colorPaletteEntry"_qs).at(1));
    ASSERT_EQ(picked.size(), 1);
    EXPECT_EQ(picked.at(0).at(0).toString(), u"#34C759");
    colors->setProperty("color", u"#F26949"_qs);
    EXPECT_THAT(marks(screen().findShown(u"colorPaletteEntry"_qs)), ::testing::ElementsAre(true, false));
    page->property("icons").value<QObject *>()->setProperty("icon", u"🚌"_qs);
    EXPECT_THAT(marks(screen().findShown(u"iconPaletteEntry"_qs)), ::testing::ElementsAre(false, true));
}

TEST_F(FinanceComponentsTest, TheBarFillsItsShareOfTheTrack)
{
    QQuickItem *page = loadSnippet(R"(
import Lumora.Finance
Item {
    property alias bar: bar
    FinanceProgressBar { id: bar; width: 200; content: FinanceContents.bar(250, "over") }
})");
    ASSERT_TRUE(page);
    QObject *bar = page->property("bar").value<QObject *>();
    QQuickItem *fill = item(u"progressFill"_qs);
    // The share of 250 goes past a full track, yet the fill stops at the bar's own width of 200.
    EXPECT_EQ(fill->width(), 200);
    bar->setProperty("content", QVariant());
    screen().settle();
    EXPECT_EQ(fill->width(), 0);
    EXPECT_FALSE(fill->isVisible());
}

TEST_F(FinanceComponentsTest, ARowWithoutActionsShowsNoButtons)
{
    ASSERT_TRUE(loadSnippet(R"(
import Lumora.Finance
FinanceTransactionRow { width: 360 }
)"));
    EXPECT_TRUE(screen().findShown(u"transactionEdit"_qs).isEmpty());
    EXPECT_TRUE(screen().findShown(u"transactionDelete"_qs).isEmpty());
    EXPECT_TRUE(item(u"transactionAmount"_qs)->isVisible());
    // item() finds the button although it is hidden, whereas findShown() above leaves it out.
    EXPECT_FALSE(item(u"transactionEdit"_qs)->isVisible());
}

} // namespace
