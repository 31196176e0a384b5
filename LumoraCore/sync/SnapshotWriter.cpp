#include "sync/SnapshotWriter.h"

#include "util/Background.h"

#include <QMutex>
#include <QThreadPool>
#include <QWaitCondition>

#include <optional>

namespace lumora {

struct SnapshotWriter::Shared {
    explicit Shared(LocalCache c) : cache(std::move(c)) {}

    const LocalCache cache;
    QMutex mutex;
    QWaitCondition idle;
    std::optional<LumoraSnapshot> waiting; // guarded by mutex, as are the two fields below
    quint64 waitingGeneration = 0;
    bool running = false;
};

SnapshotWriter::SnapshotWriter(LocalCache cache, QObject *parent)
    : QObject(parent), m_shared(std::make_shared<Shared>(std::move(cache)))
{
}

SnapshotWriter::~SnapshotWriter()
{
    QMutexLocker lock(&m_shared->mutex);
    while (m_shared->running)
        m_shared->idle.wait(&m_shared->mutex);
}

void SnapshotWriter::schedule(LumoraSnapshot snapshot)
{
    const quint64 generation = ++m_scheduled;
    std::optional<LumoraSnapshot> replaced;
    bool start = false;
    {
        QMutexLocker lock(&m_shared->mutex);
        replaced = std::exchange(m_shared->waiting, std::move(snapshot));
        m_shared->waitingGeneration = generation;
        start = !std::exchange(m_shared->running, true);
    }
    // The replaced snapshot may be the last holder of an older document: a worker lets it go.
    if (replaced)
        runInBackground([replaced = std::move(replaced)] {});
    if (!start)
        return;
    // The job may use `this` as the receiver of its reports: the destructor waits for the job to end,
    // and a report still queued when the writer goes is dropped with it.
    QThreadPool::globalInstance()->start([shared = m_shared, self = this] {
        for (;;) {
            std::optional<LumoraSnapshot> snapshot;
            quint64 generation = 0;
            {
                QMutexLocker lock(&shared->mutex);
                if (!shared->waiting) {
                    shared->running = false;
                    shared->idle.wakeAll();
                    return;
                }
                snapshot.swap(shared->waiting);
                generation = shared->waitingGeneration;
            }
            shared->cache.save(*snapshot); // a failed write leaves the old file; the next one tries again
            snapshot.reset();              // release the document here, not on the owner's thread
            QMetaObject::invokeMethod(
                self, [self, generation] { self->handled(generation); }, Qt::QueuedConnection);
        }
    });
}

void SnapshotWriter::handled(quint64 generation)
{
    m_handled = std::max(m_handled, generation);
    m_flushWaiters.wakeAll();
}

QCoro::Task<> SnapshotWriter::flushed()
{
    const quint64 target = m_scheduled;
    while (m_handled < target)
        co_await m_flushWaiters.wait();
}

} // namespace lumora
