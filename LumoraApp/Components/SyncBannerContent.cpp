/*
 * Works out the banner's symbol, text and tone from the state at each read, so the one signal
 * changed() is enough to make every binding read again.
 */
#include "Components/SyncBannerContent.h"

namespace lumora {

void SyncBannerContent::setState(State state)
{
    if (state == m_state)
        return;
    m_state = state;
    Q_EMIT changed();
}

void SyncBannerContent::setMessage(const QString &message)
{
    if (message == m_message)
        return;
    m_message = message;
    Q_EMIT changed();
}

QString SyncBannerContent::symbol() const
{
    // With no default case, a compiler that checks enum switches can point out a state added
    // later.
    switch (m_state) {
    case Idle:
        break;
    case Syncing:
        return u"arrow.triangle.2.circlepath"_qs;
    case Offline:
        return u"wifi.exclamationmark"_qs;
    case Failed:
        return u"exclamationmark.triangle.fill"_qs;
    }
    return {};
}

QString SyncBannerContent::text() const
{
    switch (m_state) {
    case Idle:
        break;
    case Syncing:
        return u"正在同步…"_qs;
    case Offline:
        return u"网络不可达，当前显示本地缓存。网络恢复后会自动上传。"_qs;
    case Failed:
        // The message outlives state changes: a new failure shows the last text until setMessage()
        // gives another.
        return m_message;
    }
    return {};
}

SyncBannerContent::Tone SyncBannerContent::tone() const
{
    switch (m_state) {
    case Offline:
        return Warning;
    case Failed:
        return Expense;
    case Idle:
    case Syncing:
        break;
    }
    return Secondary;
}

} // namespace lumora
