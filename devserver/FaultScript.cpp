/*
 * Holds scripted faults in four queues, one per kind, all behind one mutex. The scripting calls
 * append an entry with a use count and a path prefix; take() draws the first matching payload from
 * each queue for one request, and an entry leaves its queue when its count reaches zero.
 */
#include "FaultScript.h"

#include <QMutexLocker>

namespace lumora::devserver {

namespace {

// "/api/data" covers "/api/data" and "/api/data/…", not "/api/database"; the empty prefix covers all.
bool coversPath(const QString &prefix, const QString &path)
{
    // Such a prefix already ends at a segment boundary: "/api/" covers "/api/data" but not "/api".
    if (prefix.isEmpty() || prefix.endsWith(u'/'))
        return path.startsWith(prefix);
    // Once equality is ruled out, a matching path is longer than the prefix, so at() stays in
    // range.
    return path == prefix || (path.startsWith(prefix) && path.at(prefix.size()) == u'/');
}

} // namespace

void FaultScript::failNext(int count, int status, QByteArray body, QString pathPrefix)
{
    Q_ASSERT(status >= 200 && status <= 599); // an informational answer is never final
    // An entry starting at 0 would count down to -1, miss the test for zero in takeFirst() and
    // never be removed.
    if (count <= 0)
        return;
    const QMutexLocker lock(&m_mutex);
    m_answers.append({count, std::move(pathPrefix), ScriptedAnswer{status, std::move(body)}});
}

void FaultScript::delayNext(int count, int milliseconds, QString pathPrefix)
{
    if (count <= 0 || milliseconds <= 0)
        return;
    const QMutexLocker lock(&m_mutex);
    m_delays.append({count, std::move(pathPrefix), milliseconds});
}

void FaultScript::dropNext(int count, QString pathPrefix, DropMoment moment)
{
    if (count <= 0)
        return;
    const QMutexLocker lock(&m_mutex);
    m_drops.append({count, std::move(pathPrefix), moment});
}

void FaultScript::streamNext(int count, int milliseconds, QString pathPrefix)
{
    if (count <= 0 || milliseconds <= 0)
        return;
    const QMutexLocker lock(&m_mutex);
    m_streams.append({count, std::move(pathPrefix), milliseconds});
}

void FaultScript::clear()
{
    const QMutexLocker lock(&m_mutex);
    m_streams.clear();
    m_answers.clear();
    m_delays.clear();
    m_drops.clear();
}

RequestFaults FaultScript::take(const QString &path)
{
    // One lock spans all four draws, so a concurrent clear() cannot leave a request with half its
    // faults.
    const QMutexLocker lock(&m_mutex);
    RequestFaults faults;
    faults.delayMilliseconds = takeFirst(m_delays, path).value_or(0);
    faults.answer = takeFirst(m_answers, path);
    faults.drop = takeFirst(m_drops, path);
    faults.streamMilliseconds = takeFirst(m_streams, path).value_or(0);
    return faults;
}

template <typename Payload>
std::optional<Payload> FaultScript::takeFirst(QList<Entry<Payload>> &entries, const QString &path)
{
    for (auto it = entries.begin(); it != entries.end(); ++it) {
        if (!coversPath(it->pathPrefix, path))
            continue;
        // Copied first, because erase() invalidates the iterator.
        Payload payload = it->payload;
        if (--it->remaining == 0)
            entries.erase(it);
        return payload;
    }
    return std::nullopt;
}

} // namespace lumora::devserver
