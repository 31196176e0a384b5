/*
 * Loads a button from a QML snippet, enabled or disabled, and checks its face colour, its title
 * padding and whether a click reaches its clicked signal. Each test builds its own button first,
 * since the colour helper looks up the face in the loaded screen.
 */
#include "DesignSystem/Theme.h"
#include "support/ScreenTest.h"

#include <QQuickItem>
#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace lumora;
using namespace lumora::test;

namespace {

class PrimaryButtonTest : public ScreenTest {
protected:
    // Gives null when the snippet does not load, so callers assert the result before using it.
    QQuickItem *showButton(bool enabled)
    {
        const QByteArray qml =
            "Item { LMPrimaryButton { objectName: \"button\"; width: 300; text: \"登录\"; enabled: " +
            QByteArray(enabled ? "true" : "false") + " } }";
        return loadSnippet(qml) ? item(u"button"_qs) : nullptr;
    }
    QColor face() { return item(u"primaryButtonFace"_qs)->property("color").value<QColor>(); }
};

TEST_F(PrimaryButtonTest, AnEnabledButtonIsAccentAndReportsTaps)
{
    QQuickItem *button = showButton(true);
    ASSERT_TRUE(button);
    EXPECT_EQ(face(), Theme::shared().accent());
    // The signal is named as text because QQuickItem, the only type known here, declares no
    // clicked signal.
    QSignalSpy clicks(button, SIGNAL(clicked()));
    screen().click(button, QPointF(5, 5)); // the whole face is the tap area
    EXPECT_EQ(clicks.size(), 1);
}

TEST_F(PrimaryButtonTest, ADisabledButtonIsFadedAndIgnoresTaps)
{
    QQuickItem *button = showButton(false);
    ASSERT_TRUE(button);
    const QColor tertiary = Theme::shared().textTertiary();
    // QColor::rgb() leaves the alpha out, so the base colour is compared here and the fading
    // separately below, with a tolerance for rounding in the stored alpha.
    EXPECT_EQ(face().rgb(), tertiary.rgb());
    EXPECT_NEAR(face().alphaF(), 0.4, 0.01);
    QSignalSpy clicks(button, SIGNAL(clicked()));
    screen().click(button);
    EXPECT_EQ(clicks.size(), 0);
}

TEST_F(PrimaryButtonTest, HasElevenPointsAboveAndBelowTheTitle)
{
    QQuickItem *button = showButton(true);
    ASSERT_TRUE(button);
    EXPECT_EQ(button->property("topPadding").toReal(), 11);
    EXPECT_EQ(button->property("bottomPadding").toReal(), 11);
}

} // namespace
