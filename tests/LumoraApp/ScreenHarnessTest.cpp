#include "support/ScreenHarness.h"
#include "support/QmlWarningCollector.h"

#include <QQuickItem>

#include <gmock/gmock.h>

using namespace lumora::test;

namespace {

// The screen tests rely on these two: a QML warning is caught, and a broken document is reported.
TEST(ScreenHarness, CatchesQmlWarnings)
{
    QmlWarningCollector warnings;
    {
        ScreenHarness screen;
        ASSERT_TRUE(screen.loadSnippet("Item { width: undefinedName.width }"));
    }
    EXPECT_THAT(warnings.messages().join(u'\n').toStdString(), ::testing::HasSubstr("undefinedName"));
}

TEST(ScreenHarness, ReportsQmlThatDoesNotLoad)
{
    QmlWarningCollector warnings;
    ScreenHarness screen;
    EXPECT_EQ(screen.loadSnippet("Item { noSuchProperty: 1 }"), nullptr);
    EXPECT_THAT(screen.errors().join(u'\n').toStdString(), ::testing::HasSubstr("noSuchProperty"));
}

} // namespace
