/*
 * Draws the sync banner above a line of text and checks the room it takes, its colours, and when
 * the retry button shows and reports a click. Each test loads the banner in one state through a
 * helper, then finds its parts by object name. The text below serves to show whether an idle
 * banner pushes other content down.
 */
#include "DesignSystem/Theme.h"
#include "support/ScreenTest.h"

#include <QQuickItem>
#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace lumora;
using namespace lumora::test;

namespace {

class SyncBannerTest : public ScreenTest {
protected:
    // Returns the surrounding column, not the banner. State and message are pasted into QML
    // source: the state must be an enum name, and the message must hold no quote or backslash that
    // would end or change the string.
    QQuickItem *showBanner(const char *state, bool canRetry, const char *message = "")
    {
        return loadSnippet(QByteArray("Column {\n"
                                      "  LMSyncBanner { objectName: \"banner\"; width: 390;"
                                      "    syncState: SyncBannerContent.") +
                           state + "; canRetry: " + (canRetry ? "true" : "false") + "; message: \"" + message +
                           "\" }\n"
                           "  Text { objectName: \"below\"; text: \"x\"; textFormat: Text.PlainText }\n"
                           "}\n");
    }
    QColor textColor() { return item(u"syncBannerText"_qs)->property("color").value<QColor>(); }
    // Looks only among shown items, so a button that exists but is hidden counts as absent.
    bool retryShown() { return !screen().findShown(u"syncBannerRetry"_qs).isEmpty(); }
};

TEST_F(SyncBannerTest, IdleTakesNoRoom)
{
    ASSERT_TRUE(showBanner("Idle", true));
    EXPECT_FALSE(item(u"banner"_qs)->isVisible());
    EXPECT_EQ(item(u"banner"_qs)->height(), 0);
    // The text starts at the column's top, so the hidden banner leaves no gap, even with retry
    // allowed.
    EXPECT_EQ(item(u"below"_qs)->y(), 0);
}

TEST_F(SyncBannerTest, SyncingOffersRetryToo)
{
    ASSERT_TRUE(showBanner("Syncing", true));
    EXPECT_EQ(item(u"syncBannerText"_qs)->property("text").toString(), u"正在同步…"_qs);
    EXPECT_EQ(textColor(), Theme::shared().textSecondary());
    EXPECT_TRUE(retryShown());
}

TEST_F(SyncBannerTest, OfflineIsDrawnInTheWarningColour)
{
    ASSERT_TRUE(showBanner("Offline", true));
    const QColor warning = Theme::shared().warning();
    EXPECT_EQ(textColor(), warning);
    const QColor background = item(u"banner"_qs)->property("color").value<QColor>();
    // The background is the warning colour at 12 percent opacity, so colour and alpha are compared
    // separately.
    EXPECT_EQ(background.rgb(), warning.rgb());
    EXPECT_NEAR(background.alphaF(), 0.12, 0.01);
}

TEST_F(SyncBannerTest, AFailureWithoutMessageShowsSymbolAndRetry)
{
    ASSERT_TRUE(showBanner("Failed", true));
    EXPECT_EQ(item(u"syncBannerText"_qs)->property("text").toString(), QString());
    EXPECT_EQ(item(u"syncBannerSymbol"_qs)->property("symbol").toString(), u"exclamationmark.triangle.fill"_qs);
    EXPECT_EQ(textColor(), Theme::shared().expense());
    // With no message to read, the symbol and this button are what remains of the banner.
    EXPECT_TRUE(retryShown());
}

TEST_F(SyncBannerTest, TheMessageIsShownAsPlainText)
{
    ASSERT_TRUE(showBanner("Failed", false, "<b>500</b>"));
    EXPECT_EQ(item(u"syncBannerText"_qs)->property("text").toString(), u"<b>500</b>"_qs);
}

TEST_F(SyncBannerTest, WithoutRetryNoStateShowsTheButton)
{
    // Idle is left out because the banner is then hidden as a whole.
    for (const char *state : {"Syncing", "Offline", "Failed"}) {
        ASSERT_TRUE(showBanner(state, false));
        EXPECT_FALSE(retryShown()) << state;
    }
}

TEST_F(SyncBannerTest, RetryReportsTheTap)
{
    QQuickItem *root = showBanner("Offline", true);
    ASSERT_TRUE(root);
    // The signal belongs to the banner, though the click goes to the button inside it.
    QSignalSpy retries(item(u"banner"_qs), SIGNAL(retryClicked()));
    screen().click(item(u"syncBannerRetry"_qs));
    EXPECT_EQ(retries.size(), 1);
}

} // namespace
