/*
 * Drives the confirm dialog through real clicks and key presses and checks what it shows and which
 * answer it reports. Each test calls show() first, which builds the dialog from a QML snippet,
 * attaches the signal spies and opens it. The tests then act, wait for closes(), and only
 * afterwards count the signals, so that an answer reported twice on the way out is noticed.
 */
#include "DesignSystem/Theme.h"
#include "support/ScreenTest.h"
#include "support/TestApp.h"

#include <QQuickItem>
#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace lumora;
using namespace lumora::test;

namespace {

class ConfirmDialogTest : public ScreenTest {
protected:
    // The text in `properties` is pasted as QML source inside the dialog's braces, so it must be
    // valid property bindings. The ASSERT macros leave only this function, not the calling test.
    void show(const QByteArray &properties = {})
    {
        QQuickItem *root =
            loadSnippet("Item { property alias dialog: dialog\n"
                        "  LMConfirmDialog { id: dialog; title: \"删除项目？\"; message: \"不能撤销。\"; " +
                        properties + " } }");
        ASSERT_TRUE(root);
        // A QML id cannot be reached from C++, so the snippet's root hands the dialog out through
        // an alias.
        dialog = root->property("dialog").value<QObject *>();
        // The signals are declared in QML and have no C++ member to point at, hence the string
        // form. The spies are attached before opening, so they miss nothing.
        confirmed.emplace(dialog, SIGNAL(confirmed()));
        cancelled.emplace(dialog, SIGNAL(cancelled()));
        QMetaObject::invokeMethod(dialog, "open");
        ASSERT_TRUE(waitUntil([&] { return dialog->property("opened").toBool(); }));
    }
    bool closes()
    {
        return waitUntil([&] { return !dialog->property("visible").toBool(); });
    }
    QString text(const QString &name) { return item(name)->property("text").toString(); }
    QColor confirmColour()
    {
        // The label's colour belongs to the item that draws it, the button's contentItem, not to
        // the button.
        return item(u"confirmDialogConfirm"_qs)
            ->property("contentItem")
            .value<QQuickItem *>()
            ->property("color")
            .value<QColor>();
    }

    QObject *dialog = nullptr;
    // Optional because a QSignalSpy takes its sender when constructed, and the dialog exists only
    // once show() has run.
    std::optional<QSignalSpy> confirmed;
    std::optional<QSignalSpy> cancelled;
};

TEST_F(ConfirmDialogTest, ShowsTitleMessageAndDeleteInTheExpenseColour)
{
    show();
    EXPECT_EQ(text(u"confirmDialogTitle"_qs), u"删除项目？"_qs);
    EXPECT_EQ(text(u"confirmDialogMessage"_qs), u"不能撤销。"_qs);
    EXPECT_EQ(text(u"confirmDialogConfirm"_qs), u"删除"_qs);
    EXPECT_EQ(text(u"confirmDialogCancel"_qs), u"取消"_qs);
    EXPECT_EQ(confirmColour(), Theme::shared().expense());
}

TEST_F(ConfirmDialogTest, TheCallerSetsTheConfirmTextAndTint)
{
    show(R"(confirmText: "标记已实现"; confirmTint: Theme.accent)");
    EXPECT_EQ(text(u"confirmDialogConfirm"_qs), u"标记已实现"_qs);
    EXPECT_EQ(confirmColour(), Theme::shared().accent());
}

TEST_F(ConfirmDialogTest, ConfirmReportsOnceAndCloses)
{
    show();
    screen().click(item(u"confirmDialogConfirm"_qs));
    ASSERT_TRUE(closes());
    EXPECT_EQ(confirmed->size(), 1);
    EXPECT_EQ(cancelled->size(), 0);
}

TEST_F(ConfirmDialogTest, ReturnPressesTheConfirmButton)
{
    show();
    screen().pressKey(Qt::Key_Return);
    ASSERT_TRUE(closes());
    EXPECT_EQ(confirmed->size(), 1);
    EXPECT_EQ(cancelled->size(), 0);
}

TEST_F(ConfirmDialogTest, TabMarksTheButtonItReachesAndReturnPressesThatOne)
{
    show();
    QQuickItem *cancel = item(u"confirmDialogCancel"_qs);
    QQuickItem *ring = cancel->findChild<QQuickItem *>(u"focusRing"_qs);
    ASSERT_NE(ring, nullptr);
    EXPECT_FALSE(ring->isVisible());
    screen().pressKey(Qt::Key_Tab);
    // One Tab from the opened dialog must reach the cancel button; Return then has to follow the
    // focus instead of confirming, as it does without the Tab.
    ASSERT_TRUE(cancel->hasActiveFocus());
    EXPECT_TRUE(ring->isVisible());
    screen().pressKey(Qt::Key_Return);
    ASSERT_TRUE(closes());
    EXPECT_EQ(confirmed->size(), 0);
    EXPECT_EQ(cancelled->size(), 1);
}

enum class Dismissal { CancelButton, Escape, PressOutside };

class ConfirmDialogDismissal : public ConfirmDialogTest, public ::testing::WithParamInterface<Dismissal> {};

TEST_P(ConfirmDialogDismissal, Cancels)
{
    show();
    switch (GetParam()) {
    case Dismissal::CancelButton:
        screen().click(item(u"confirmDialogCancel"_qs));
        break;
    case Dismissal::Escape:
        screen().pressKey(Qt::Key_Escape);
        break;
    case Dismissal::PressOutside:
        // The point lies near the root's top left corner and counts as outside only while the
        // dialog does not reach it.
        screen().click(screen().root(), QPointF(10, 10));
        break;
    }
    ASSERT_TRUE(closes());
    EXPECT_EQ(cancelled->size(), 1);
    EXPECT_EQ(confirmed->size(), 0);
}

INSTANTIATE_TEST_SUITE_P(Ways, ConfirmDialogDismissal,
                         ::testing::Values(Dismissal::CancelButton, Dismissal::Escape, Dismissal::PressOutside));

TEST_F(ConfirmDialogTest, EachOpeningGetsItsOwnAnswer)
{
    show();
    screen().click(item(u"confirmDialogConfirm"_qs));
    ASSERT_TRUE(closes());
    QMetaObject::invokeMethod(dialog, "open");
    ASSERT_TRUE(waitUntil([&] { return dialog->property("opened").toBool(); }));
    screen().pressKey(Qt::Key_Escape);
    ASSERT_TRUE(closes());
    // The spies are not cleared between the openings, so these are totals: one confirmation from
    // the first and one cancellation from the second. An answer repeated by the second opening
    // would make a count 2.
    EXPECT_EQ(confirmed->size(), 1);
    EXPECT_EQ(cancelled->size(), 1);
}

} // namespace
