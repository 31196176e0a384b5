/*
 * Checks when a notice disappears, mostly by advancing a hand-set clock by parts of the countdown
 * instead of waiting. The fixture connects the notice to that clock before each test, so show()
 * and advance() share one time. The last test leaves the clock out and waits in real time.
 */
#include "Components/NoticeState.h"
#include "Components/Clock.h"

#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

using namespace lumora;
using namespace std::chrono_literals;

namespace {

constexpr auto countdown = 1000ms;

// The countdown counted on a clock that only the test moves.
class NoticeStateTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        clock.setNow(QDateTime(QDate(2026, 12, 1), QTime(9, 0)));
        notice.setClock(&clock);
    }

    // Declared before the notice, so it is destroyed after it; the notice is given this object's
    // address.
    Clock clock;
    NoticeState notice{countdown};
};

TEST_F(NoticeStateTest, ANewTextInTheWindowGetsItsOwnFullCountdown)
{
    notice.show(u"已删除"_qs, false);
    clock.advance(countdown / 2);
    notice.show(u"/api/x 请求失败：500 boom"_qs, true);
    // This is 1499 ms after the first text but 999 ms after the second, so a countdown left over
    // from the first would already have hidden the notice.
    clock.advance(countdown - 1ms);
    EXPECT_TRUE(notice.shown());
    clock.advance(1ms);
    EXPECT_FALSE(notice.shown());
    EXPECT_TRUE(notice.isError()); // never reset by the countdown
}

TEST_F(NoticeStateTest, TheSameTextAgainDoesNotRestartTheCountdown)
{
    QSignalSpy changes(&notice, &NoticeState::changed);
    notice.show(u"已删除"_qs, false);
    clock.advance(countdown * 4 / 10);
    ASSERT_TRUE(notice.shown());
    notice.show(u"已删除"_qs, false);
    // Two calls but one signal: showing the same text with the same error flag again counts as no
    // change.
    EXPECT_EQ(changes.count(), 1);
    // Gone a countdown after the first assignment (0.6 of one after the second), not a whole one after
    // the second.
    clock.advance(countdown * 6 / 10);
    EXPECT_FALSE(notice.shown());
    EXPECT_EQ(notice.text(), QString());
}

TEST_F(NoticeStateTest, AnUntimedNoticeStaysUntilReplacedOrCleared)
{
    NoticeState untimed(NoticeState::untimed);
    untimed.setClock(&clock);
    untimed.show(u"已新建「工具」"_qs, false);
    clock.advance(1h);
    EXPECT_TRUE(untimed.shown());
    untimed.show(u"已保存"_qs, false);
    EXPECT_EQ(untimed.text(), u"已保存");
    untimed.clear();
    EXPECT_FALSE(untimed.shown());
}

TEST(NoticeStateWithoutClock, EndsOnTheSystemsTime)
{
    NoticeState notice(50ms);
    notice.show(u"已删除"_qs, false);
    // Processes events while polling, so a timer can fire; 5000 ms is only the limit for giving
    // up.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !notice.shown(); }, 5000));
}

} // namespace
