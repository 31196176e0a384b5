#include "DesignSystem/Fonts.h"
#include "support/HeadlessGui.h"

#include <QGuiApplication>
#include <QStandardPaths>

#include <gtest/gtest.h>

// A gtest main for tests that load QML: a QGuiApplication with the app's fonts, rendering offscreen,
// with QStandardPaths in test mode so no test touches the user's real folders or settings.
int main(int argc, char **argv)
{
    QStandardPaths::setTestModeEnabled(true);
    lumora::test::prepareHeadlessGui();
    QGuiApplication app(argc, argv);
    lumora::installFonts();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
