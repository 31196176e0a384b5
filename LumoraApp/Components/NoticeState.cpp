#include "Components/NoticeState.h"

#include "Components/Clock.h"

namespace lumora {

NoticeState::NoticeState(std::chrono::milliseconds countdown, QObject *parent) : QObject(parent), m_length(countdown)
{
    m_countdown.setSingleShot(true);
    connect(&m_countdown, &QTimer::timeout, this, &NoticeState::clearIfDue);
}

void NoticeState::setClock(Clock *clock)
{
    if (m_clock)
        disconnect(m_clock, nullptr, this, nullptr);
    m_clock = clock;
    if (clock)
        connect(clock, &Clock::nowSet, this, &NoticeState::clearIfDue);
}

void NoticeState::show(const QString &text, bool isError)
{
    const bool newText = !m_shown || text != m_text;
    if (!newText && isError == m_isError)
        return;
    m_shown = true;
    m_text = text;
    m_isError = isError;
    if (newText && m_length > std::chrono::milliseconds::zero()) {
        m_countingSince = now();
        m_countdown.start(m_length);
    }
    Q_EMIT changed();
}

void NoticeState::clear()
{
    m_countdown.stop();
    m_countingSince.reset();
    if (!m_shown)
        return;
    m_shown = false;
    m_text.clear();
    Q_EMIT changed();
}

QDateTime NoticeState::now() const
{
    return m_clock ? m_clock->now() : QDateTime::currentDateTime();
}

// The timer may fire a little early, and a clock set in a test has not moved with it: then the
// countdown waits for the rest. A clock set back ends it.
void NoticeState::clearIfDue()
{
    if (!m_countingSince)
        return;
    const std::chrono::milliseconds counted(m_countingSince->msecsTo(now()));
    if (counted >= m_length || counted < std::chrono::milliseconds::zero())
        clear();
    else
        m_countdown.start(m_length - counted);
}

} // namespace lumora
