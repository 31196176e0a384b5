#include "Shell/StartupProbe.h"

#include <QFile>

#include <algorithm>
#include <cstdio>
#include <unistd.h>

namespace lumora {

namespace {

// The resident set of this process, from the kernel's own count of its pages.
long long residentKilobytes()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return -1;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.size() > 1 ? fields[1].toLongLong() * (sysconf(_SC_PAGESIZE) / 1024) : -1;
}

} // namespace

StartupProbe::StartupProbe(std::function<bool()> isReady, std::function<void()> done, QObject *parent)
    : QObject(parent), m_isReady(std::move(isReady)), m_done(std::move(done))
{
    // A tick each millisecond: a gap between two is time the loop was kept from them.
    m_ticks.setInterval(1);
    m_ticks.setTimerType(Qt::PreciseTimer);
    connect(&m_ticks, &QTimer::timeout, this, &StartupProbe::tick);
}

void StartupProbe::start()
{
    m_sinceTick.start();
    m_ticks.start();
}

void StartupProbe::tick()
{
    m_longest = std::max(m_longest, m_sinceTick.restart());
    if (!m_isReady())
        return;
    m_ticks.stop();
    std::printf("ready stall_ms=%lld rss_kb=%lld\n", static_cast<long long>(m_longest), residentKilobytes());
    std::fflush(stdout);
    m_done();
}

} // namespace lumora
