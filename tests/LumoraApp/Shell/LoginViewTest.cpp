/*
 * Drives the login screen of a launched app against a test server, by typing, clicking and
 * pressing Return, and reads back what the named items show. Each test calls launch() first and
 * sets a delay or fault on app.server just before the press that should meet it. Answers arrive
 * asynchronously, so their effects are awaited with waitUntil, while the state during a request is
 * checked straight after the press.
 */
#include "ShellScreenTest.h"

#include <gtest/gtest.h>

using namespace lumora;
using namespace lumora::test;

namespace {

class LoginViewTest : public ShellScreenTest {
protected:
    QQuickItem *button() { return item(u"loginButton"_qs); }
    QString buttonTitle() { return button()->property("text").toString(); }
    bool buttonEnabled() { return button()->isEnabled(); }
    QString fieldText() { return item(u"loginPassword"_qs)->property("text").toString(); }
};

TEST_F(LoginViewTest, AFirstStartShowsTheLoginScreenWithTheServersHost)
{
    ASSERT_TRUE(launch());
    EXPECT_TRUE(showsLogin());
    EXPECT_EQ(fieldText(), QString());
    EXPECT_EQ(shownText(u"loginFooter"_qs), u"127.0.0.1"_qs);
    EXPECT_TRUE(screen().findShown(u"loginError"_qs).isEmpty());
}

// The field is padded 32 from the edges of a phone, and no wider than a phone's column elsewhere.
TEST_F(LoginViewTest, TheFormKeepsToACentredColumnOfAtMost600)
{
    for (const QSize size : {QSize(390, 844), QSize(1280, 800)}) {
        screen().window().resize(size);
        ASSERT_TRUE(launch());
        QQuickItem *field = item(u"loginPassword"_qs);
        const QRectF placed = field->mapRectToScene(QRectF(0, 0, field->width(), field->height()));
        // At 390 wide the field is 390 - 64 = 326; at 1280 the column stops at 600, which leaves
        // 536.
        EXPECT_EQ(placed.width(), qMin(size.width(), 600) - 64) << size.width();
        EXPECT_NEAR(placed.center().x(), size.width() / 2.0, 0.5) << size.width();
    }
}

// The mask is drawn larger than the placeholder; the field keeps its height either way.
TEST_F(LoginViewTest, TypingMasksWithBulletsAndKeepsTheFieldsHeight)
{
    ASSERT_TRUE(launch());
    QQuickItem *field = item(u"loginPassword"_qs);
    const qreal emptyHeight = field->height();
    typePassword(u"secret"_qs);
    // One bullet (U+2022) for each of the six letters of "secret".
    EXPECT_EQ(field->property("displayText").toString(), QString(6, QChar(0x2022)));
    EXPECT_EQ(field->height(), emptyHeight);
}

TEST_F(LoginViewTest, AnEmptyFieldDisablesTheButtonAndReturnDoesNothing)
{
    ASSERT_TRUE(launch());
    EXPECT_FALSE(buttonEnabled());
    // The click gives the field the focus, so that Return reaches it.
    screen().click(item(u"loginPassword"_qs));
    screen().pressKey(Qt::Key_Return);
    screen().settle();
    EXPECT_TRUE(app.server.requests().isEmpty());
}

TEST_F(LoginViewTest, BlanksEnableTheButton)
{
    ASSERT_TRUE(launch());
    // Blanks count as input because a password may consist of them; the field must not trim before
    // deciding whether it is empty.
    typePassword(u"  "_qs);
    EXPECT_TRUE(buttonEnabled());
    EXPECT_EQ(fieldText(), u"  "_qs);
}

TEST_F(LoginViewTest, AWrongPasswordShowsTheErrorAndKeepsTheText)
{
    ASSERT_TRUE(launch());
    typePassword(u"wrong"_qs);
    pressLogin();
    ASSERT_TRUE(waitUntil([&] { return !screen().findShown(u"loginError"_qs).isEmpty(); }));
    EXPECT_EQ(shownText(u"loginError"_qs), u"密码错误"_qs);
    EXPECT_EQ(fieldText(), u"wrong"_qs);
    EXPECT_EQ(buttonTitle(), u"登录"_qs);
    EXPECT_TRUE(buttonEnabled());
    EXPECT_TRUE(showsLogin());
}

TEST_F(LoginViewTest, WhileSigningInTheButtonSaysSoAndWaits)
{
    ASSERT_TRUE(launch());
    // The delay holds the answer back for half a second; without it the request could be over
    // before the waiting title and the disabled button are checked.
    app.server.delayNext(1, 500);
    typePassword(u"wrong"_qs);
    pressLogin();
    EXPECT_EQ(buttonTitle(), u"登录中…"_qs);
    EXPECT_FALSE(buttonEnabled());
    ASSERT_TRUE(waitUntil([&] { return buttonTitle() == u"登录"_qs; }));
}

TEST_F(LoginViewTest, ReturnPressedTwiceSignsInOnce)
{
    ASSERT_TRUE(launch());
    // Keeps the first request under way while the second Return arrives, which must then be
    // ignored: a single fetch is expected.
    app.server.delayNext(1, 300);
    typePassword(u"wrong"_qs);
    screen().pressKey(Qt::Key_Return);
    screen().pressKey(Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return !screen().findShown(u"loginError"_qs).isEmpty(); }));
    EXPECT_EQ(documentFetches(), 1);
}

TEST_F(LoginViewTest, AnEarlierErrorStaysUntilTheNextAnswer)
{
    ASSERT_TRUE(launch());
    typePassword(u"wrong"_qs);
    pressLogin();
    ASSERT_TRUE(waitUntil([&] { return shownText(u"loginError"_qs) == u"密码错误"_qs; }));
    app.server.delayNext(1, 400);
    // Delay and fault both fall on the next request, leaving 400 ms in which the old error must
    // still show. The new text is then built from the request's path, the status 500 and the
    // "error" value of the body.
    app.server.failNext(1, 500, R"({"error": "坏了"})");
    pressLogin();
    EXPECT_EQ(shownText(u"loginError"_qs), u"密码错误"_qs);
    ASSERT_TRUE(waitUntil([&] { return shownText(u"loginError"_qs) != u"密码错误"_qs; }));
    EXPECT_EQ(shownText(u"loginError"_qs), u"/api/data 请求失败：500 坏了"_qs);
}

TEST_F(LoginViewTest, TheRightPasswordShowsTheMainTabsWithTheBannerHidden)
{
    ASSERT_TRUE(launch());
    signIn();
    EXPECT_FALSE(showsLogin());
    // item() finds the banner even while it is hidden, so its visibility can be asked directly.
    EXPECT_FALSE(item(u"syncBanner"_qs)->isVisible());
    // A successful sign-in also leaves the password in the secure store.
    EXPECT_EQ(QCoro::waitFor(app.secureStore.load()), TestApp::password);
}

} // namespace
