#pragma once

#include "sync/LocalCache.h"
#include "sync/LumoraSnapshot.h"
#include "util/WaitList.h"

#include <QObject>

#include <QCoroTask>

#include <memory>

namespace lumora {

// Writes snapshots on a worker thread, so that no edit waits for encoding megabytes and for the disk.
//
// Writes coalesce: one worker job runs at a time; while it writes, each newly scheduled snapshot
// replaces the one waiting behind it, and the job writes the newest waiting snapshot next. The file
// therefore only ever moves forward, to the newest state the owner scheduled, and a burst of edits
// costs at most two writes. Handing over a snapshot is cheap: the document's lists are implicitly
// shared, so the main thread copies references and detaches only the list it changes next.
//
// flushed() completes once everything scheduled so far has been written (or has failed to be, which
// the owner ignores by design); the repository awaits it before it reports an outcome, so the file
// is never older than the last reported result.
class SnapshotWriter : public QObject {
public:
    explicit SnapshotWriter(LocalCache cache, QObject *parent = nullptr);
    // Waits until the worker has written the last scheduled snapshot: quitting never drops the newest state.
    ~SnapshotWriter() override;

    void schedule(LumoraSnapshot snapshot);
    QCoro::Task<> flushed();
    // Every scheduled snapshot has been written (or failed to be).
    bool isIdle() const { return m_handled >= m_scheduled; }

private:
    struct Shared;
    void handled(quint64 generation);

    std::shared_ptr<Shared> m_shared;
    quint64 m_scheduled = 0; // generations, counted on the owner's thread only
    quint64 m_handled = 0;
    WaitList m_flushWaiters{this};
};

} // namespace lumora
