#include "Components/Clock.h"

namespace lumora {

namespace {

constexpr qint64 msecsPerMinute = 60 * 1000;

qint64 minuteOf(qint64 msecs)
{
    return msecs >= 0 ? msecs / msecsPerMinute : (msecs + 1) / msecsPerMinute - 1;
}

} // namespace

Clock::Clock(QObject *parent) : Clock([] { return QDateTime::currentDateTime(); }, parent)
{
}

Clock::Clock(SystemTime systemTime, QObject *parent) : QObject(parent), m_systemTime(std::move(systemTime))
{
    m_minute = minuteOf(m_systemTime().toMSecsSinceEpoch());
    m_minuteTimer.setSingleShot(true);
    // A coarse timer may fire a few seconds early or late, and the minute would change under a tick
    // that has been and gone.
    m_minuteTimer.setTimerType(Qt::PreciseTimer);
    connect(&m_minuteTimer, &QTimer::timeout, this, &Clock::onMinuteTimer);
    startMinuteTimer();
}

QDateTime Clock::now() const
{
    return m_fixedNow ? *m_fixedNow : m_systemTime();
}

void Clock::setNow(const QDateTime &now)
{
    m_minuteTimer.stop();
    m_fixedNow = now;
    const qint64 minute = minuteOf(now.toMSecsSinceEpoch());
    if (minute != m_minute) {
        m_minute = minute;
        Q_EMIT ticked();
    }
    Q_EMIT nowSet();
}

void Clock::startMinuteTimer()
{
    const qint64 msecs = m_systemTime().toMSecsSinceEpoch();
    const qint64 intoMinute = msecs - minuteOf(msecs) * msecsPerMinute;
    m_minuteTimer.start(std::chrono::milliseconds(msecsPerMinute - intoMinute));
}

void Clock::onMinuteTimer()
{
    // The timer runs on a steady clock, which may be a little ahead of the system's: then it only
    // waits for the rest of the minute.
    const qint64 minute = minuteOf(m_systemTime().toMSecsSinceEpoch());
    if (minute != m_minute) {
        m_minute = minute;
        Q_EMIT ticked();
    }
    startMinuteTimer();
}

} // namespace lumora
