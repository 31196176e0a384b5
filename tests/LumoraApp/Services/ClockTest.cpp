/*
 * Checks what time Clock reports and when it emits ticked, both while it follows a system time
 * source and after setNow has fixed it. The set-time tests move the clock by hand and count ticks
 * with a spy. The timer tests pass Clock a callable that reads a shared ScriptedSystemTime, so a
 * test can still move the source after the clock is built, and they run the event loop for real
 * time because the ticks come from a timer.
 */
#include "Services/Clock.h"

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTest>
#include <QTimeZone>

#include <gtest/gtest.h>

using namespace lumora;
using namespace std::chrono_literals;

namespace {

// A whole minute in UTC: one millisecond less already belongs to the minute before, whatever time
// zone the machine is in.
const QDateTime noon(QDate(2026, 3, 14), QTime(12, 0), Qt::UTC);

TEST(Clock, FollowsTheSystemClockUntilSet)
{
    Clock clock;
    const QDateTime before = QDateTime::currentDateTime();
    const QDateTime now = clock.now();
    EXPECT_LE(before, now);
    EXPECT_LE(now, QDateTime::currentDateTime());

    clock.setNow(noon);
    EXPECT_EQ(clock.now(), noon);
    clock.advance(90s);
    EXPECT_EQ(clock.now(), noon.addSecs(90));
}

struct MoveCase {
    const char *name;
    QDateTime from;
    QDateTime to;
    int ticks;
};

class ClockMoves : public ::testing::TestWithParam<MoveCase> {};

TEST_P(ClockMoves, OneTickWhenTheMinuteChanges)
{
    Clock clock;
    clock.setNow(GetParam().from);
    // The spy starts after the first setNow, which may itself cross a minute and would otherwise
    // be counted.
    QSignalSpy ticks(&clock, &Clock::ticked);
    clock.setNow(GetParam().to);
    EXPECT_EQ(ticks.size(), GetParam().ticks);
}

// A jump gives one tick however many minutes it crosses: HoursAhead passes 300 of them and expects
// 1. Before 1970 the minutes run below zero, so -30'000 ms lies in minute -1 and -60'001 ms in
// minute -2, again one tick.
INSTANTIATE_TEST_SUITE_P(
    Cases, ClockMoves,
    ::testing::Values(MoveCase{"WithinTheMinute", noon.addSecs(1), noon.addSecs(59), 0},
                      MoveCase{"ToTheSameInstant", noon, noon, 0},
                      MoveCase{"AcrossTheMinute", noon.addMSecs(59'999), noon.addSecs(60), 1},
                      MoveCase{"OntoTheMinute", noon.addMSecs(-1), noon, 1},
                      MoveCase{"HoursAhead", noon, noon.addSecs(5 * 3600 + 7), 1},
                      MoveCase{"BackIntoTheMinuteBefore", noon, noon.addMSecs(-1), 1},
                      MoveCase{"BeforeNineteenSeventy", QDateTime::fromMSecsSinceEpoch(-30'000, Qt::UTC),
                               QDateTime::fromMSecsSinceEpoch(-60'001, Qt::UTC), 1},
                      MoveCase{"ToAnotherZoneOfTheSameInstant", noon, noon.toTimeZone(QTimeZone("Asia/Shanghai")), 0}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(Clock, AdvancingTicksAtEachMinuteItReaches)
{
    Clock clock;
    clock.setNow(noon.addSecs(20));
    QSignalSpy ticks(&clock, &Clock::ticked);
    // 12:00:20 plus 30 s is 12:00:50, still the same minute; the second step reaches 12:01:20 and
    // crosses one boundary.
    clock.advance(30s);
    EXPECT_EQ(ticks.size(), 0);
    clock.advance(30s);
    EXPECT_EQ(ticks.size(), 1);
}

// A system clock that runs with the steady clock from a given instant, or stands still where a test
// puts it.
struct ScriptedSystemTime {
    QDateTime start;
    QElapsedTimer running;
    // While this holds a value, start and running are ignored; without it, running must have been
    // started before the first call.
    std::optional<QDateTime> standing;

    QDateTime operator()() const { return standing ? *standing : start.addMSecs(running.elapsed()); }
};

TEST(Clock, TicksWhenTheSystemClockReachesTheNextMinute)
{
    auto system = std::make_shared<ScriptedSystemTime>();
    system->start = noon.addMSecs(-300);
    system->running.start();
    Clock clock([system] { return (*system)(); });
    QList<QDateTime> tickedAt;
    QObject::connect(&clock, &Clock::ticked, [&] { tickedAt.append((*system)()); });

    ASSERT_TRUE(QTest::qWaitFor([&] { return !tickedAt.isEmpty(); }, 10'000));
    EXPECT_GE(tickedAt.first(), noon);
    EXPECT_EQ(clock.now(), (*system)()) << "the clock still follows the system";
    QTest::qWait(200);
    EXPECT_EQ(tickedAt.size(), 1) << "the next tick waits for the next minute";
}

TEST(Clock, ATimerAheadOfTheSystemClockWaitsForIt)
{
    auto system = std::make_shared<ScriptedSystemTime>();
    system->standing = noon.addMSecs(-100);
    Clock clock([system] { return (*system)(); });
    QSignalSpy ticks(&clock, &Clock::ticked);

    // The timer has run out more than once, but the system clock has not reached the minute.
    QTest::qWait(400);
    EXPECT_EQ(ticks.size(), 0);

    // Changing the source does not notify the clock; its own timer has to find the minute reached,
    // hence the wait.
    system->standing = noon.addMSecs(5);
    EXPECT_TRUE(ticks.wait(10'000));
    QTest::qWait(200);
    EXPECT_EQ(ticks.size(), 1);
}

TEST(Clock, ASetClockNoLongerFollowsTheMinutesOfTheSystem)
{
    auto system = std::make_shared<ScriptedSystemTime>();
    // The source reaches noon after 200 ms, well within the 600 ms wait, so a clock still
    // following it would tick.
    system->start = noon.addMSecs(-200);
    system->running.start();
    Clock clock([system] { return (*system)(); });
    clock.setNow(noon.addSecs(-3600));
    QSignalSpy ticks(&clock, &Clock::ticked);

    QTest::qWait(600);
    EXPECT_EQ(ticks.size(), 0);
    EXPECT_EQ(clock.now(), noon.addSecs(-3600));
}

} // namespace
