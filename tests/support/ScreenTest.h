#pragma once

#include "support/QmlWarningCollector.h"
#include "support/ScreenHarness.h"

#include <gtest/gtest.h>

#include <functional>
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

    // The first item of that name the user can see (of those, the first showing `text` when one is
    // given), or nullptr.
    QQuickItem *shown(const QString &objectName, const QString &text = QString());
    bool waitShown(const QString &objectName);
    // The shown items of that name in reading order: rows top to bottom, each row left to right.
    QList<QQuickItem *> shownInReadingOrder(const QString &objectName);
    // The texts of the shown items of that name, in the order they are found or in reading order.
    enum class Order { Found, Reading };
    QStringList shownTexts(const QString &objectName, Order order = Order::Found);
    bool waitGone(const QString &objectName);

    // Clicks the item once it has come to rest inside the window, scrolled into view first: a sheet's
    // or popup's part is only where it shows once the sheet has slid in.
    void clickInView(QQuickItem *target);
    // The same for the item of that name, once it shows.
    void clickInView(const QString &objectName);
    // Clicks the shown field of that name as above, lets the click's work finish and types the text
    // after what it holds, or, with replace, instead of it.
    enum class Typing { Append, Replace };
    void typeInto(const QString &objectName, const QString &text, Typing typing = Typing::Append);
    // Clicks the item, scrolled into view, once bindings and layouts have finished, and lets the click's
    // work finish too.
    void tap(QQuickItem *target);
    // The same for the shown item of that name (and text, when one is given).
    void tap(const QString &objectName, const QString &text = QString());
    // Waits until a sheet has slid in to rest with that field shown, so that clicks land where it rests.
    void waitForSheet(const QString &fieldObjectName);
    // Presses the item's centre and holds it until the condition holds (the menu a long press opens),
    // then lets go; tells whether the condition came true.
    bool longPress(QQuickItem *target, const std::function<bool()> &heldUntil);
    // Right-clicks the item's centre, scrolled into view once layouts have finished, and lets the
    // click's work finish (the context menu it opens).
    void rightClick(QQuickItem *target);
    // The shown cell of a day of the month a date field's calendar shows, or nullptr (a failure).
    QQuickItem *dayCell(int day);
    // Drags the item, scrolled into view, from `startX` of its own (at half its height) towards its
    // leading edge, the given part of its width, as a finger would.
    void swipeRow(QQuickItem *target, qreal startX, qreal part);
    // Drags a swipe row a third of the way from there, which leaves its actions standing open.
    void swipeRowOpen(QQuickItem *target, qreal startX);

    void TearDown() override;

private:
    QmlWarningCollector m_warnings;
    std::optional<ScreenHarness> m_screen{std::in_place};
};

} // namespace lumora::test
