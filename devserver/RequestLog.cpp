/*
 * Each method holds the one mutex for its whole body, so switching recording off and dropping the
 * kept requests is one step, and requests() hands out a copy that later calls don't change.
 */
#include "RequestLog.h"

#include <QMutexLocker>

namespace lumora::devserver {

void RequestLog::setRecording(bool recording)
{
    const QMutexLocker lock(&m_mutex);
    m_recording = recording;
    if (!recording)
        m_requests.clear();
}

void RequestLog::record(const RecordedRequest &request)
{
    const QMutexLocker lock(&m_mutex);
    if (m_recording)
        m_requests.append(request);
}

QList<RecordedRequest> RequestLog::requests() const
{
    const QMutexLocker lock(&m_mutex);
    return m_requests;
}

void RequestLog::clear()
{
    const QMutexLocker lock(&m_mutex);
    m_requests.clear();
}

} // namespace lumora::devserver
