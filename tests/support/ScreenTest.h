#pragma once

#include "support/QmlWarningCollector.h"
#include "support/ScreenHarness.h"

#include <gtest/gtest.h>

#include <optional>

namespace lumora::test {

// The fixture of every screen test: a ScreenHarness, and a test that fails on any warning printed
// while it ran, its teardown included. Mix in ::testing::WithParamInterface for table-driven tests.
class ScreenTest : public ::testing::Test {
protected:
    ScreenHarness &screen() { return *m_screen; }

    // Loads through the harness and fails the test when that goes wrong.
    QQuickItem *load(const QUrl &url, const QVariantMap &initialProperties = {});
    QQuickItem *loadSnippet(const QByteArray &qml, const QVariantMap &initialProperties = {});
    // The item with that objectName; fails the test when there is none.
    QQuickItem *item(const QString &objectName);

    void TearDown() override;

private:
    QmlWarningCollector m_warnings;
    std::optional<ScreenHarness> m_screen{std::in_place};
};

} // namespace lumora::test
