#include "Components/NoticeState.h"

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

using namespace lumora;
using namespace std::chrono_literals;

namespace {

// Short enough for a test, long enough to tell "restarted" from "not restarted" on a loaded machine. Qt's
// coarse timers may fire up to 5 % early.
constexpr auto countdown = 1000ms;
constexpr qint64 earliest = countdown.count() * 9 / 10;

TEST(NoticeState, ANewTextInTheWindowGetsItsOwnFullCountdown)
{
    NoticeState notice(countdown);
    QElapsedTimer clock;
    clock.start();
    notice.show(u"已删除"_qs, false);
    QTest::qWait(int(countdown.count() / 2));
    notice.show(u"/api/x 请求失败：500 boom"_qs, true);
    const qint64 secondShownAt = clock.elapsed();
    EXPECT_TRUE(QTest::qWaitFor([&] { return !notice.shown(); }, 5000));
    EXPECT_GE(clock.elapsed() - secondShownAt, earliest);
    EXPECT_TRUE(notice.isError()); // never reset by the countdown
}

TEST(NoticeState, TheSameTextAgainDoesNotRestartTheCountdown)
{
    NoticeState notice(countdown);
    QSignalSpy changes(&notice, &NoticeState::changed);
    QElapsedTimer clock;
    clock.start();
    notice.show(u"已删除"_qs, false);
    QTest::qWait(int(countdown.count() * 4 / 10));
    ASSERT_TRUE(notice.shown());
    notice.show(u"已删除"_qs, false);
    const qint64 secondShownAt = clock.elapsed();
    EXPECT_EQ(changes.count(), 1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !notice.shown(); }, 5000));
    // Gone a countdown after the first assignment (0.6 of one after the second), not a whole one after
    // the second: a restarted countdown could not end before `earliest`.
    EXPECT_LT(clock.elapsed() - secondShownAt, earliest);
    EXPECT_EQ(notice.text(), QString());
}

TEST(NoticeState, AnUntimedNoticeStaysUntilReplacedOrCleared)
{
    NoticeState notice(NoticeState::untimed);
    notice.show(u"已新建「工具」"_qs, false);
    QTest::qWait(200);
    EXPECT_TRUE(notice.shown());
    notice.show(u"已保存"_qs, false);
    EXPECT_EQ(notice.text(), u"已保存");
    notice.clear();
    EXPECT_FALSE(notice.shown());
}

} // namespace
