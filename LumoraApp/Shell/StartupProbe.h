#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

#include <functional>

namespace lumora {

// For start-up measurements: from the first frame on, the longest time the main thread went without
// getting to its event loop, until `isReady` holds. Then it prints one line, "ready stall_ms=<longest>
// rss_kb=<resident memory>", and calls `done`.
class StartupProbe : public QObject {
public:
    StartupProbe(std::function<bool()> isReady, std::function<void()> done, QObject *parent = nullptr);

    // The first frame is on screen: the watch starts.
    void start();

private:
    void tick();

    std::function<bool()> m_isReady;
    std::function<void()> m_done;
    QTimer m_ticks;
    QElapsedTimer m_sinceTick;
    qint64 m_longest = 0;
};

} // namespace lumora
