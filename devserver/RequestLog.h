#pragma once

#include "RecordedRequest.h"

#include <QList>
#include <QMutex>

namespace lumora::devserver {

// The requests the server received, in arrival order, for tests to read. Thread-safe. It keeps
// everything a test may need to check, password headers included, so it is held in memory only and
// only while recording is on (the stand-alone server never turns it on).
class RequestLog {
public:
    void setRecording(bool recording);
    void record(const RecordedRequest &request);
    QList<RecordedRequest> requests() const;
    void clear();

private:
    mutable QMutex m_mutex;
    bool m_recording = false;
    QList<RecordedRequest> m_requests;
};

} // namespace lumora::devserver
