#include "Components/NoticeState.h"

namespace lumora {

NoticeState::NoticeState(std::chrono::milliseconds countdown, QObject *parent) : QObject(parent)
{
    m_countdown.setSingleShot(true);
    m_countdown.setInterval(countdown);
    connect(&m_countdown, &QTimer::timeout, this, &NoticeState::clear);
}

void NoticeState::show(const QString &text, bool isError)
{
    const bool newText = !m_shown || text != m_text;
    if (!newText && isError == m_isError)
        return;
    m_shown = true;
    m_text = text;
    m_isError = isError;
    if (newText && m_countdown.interval() > 0)
        m_countdown.start();
    Q_EMIT changed();
}

void NoticeState::clear()
{
    m_countdown.stop();
    if (!m_shown)
        return;
    m_shown = false;
    m_text.clear();
    Q_EMIT changed();
}

void NoticeState::runOutCountdown()
{
    if (m_countdown.isActive())
        clear();
}

} // namespace lumora
