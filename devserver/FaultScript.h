#pragma once

#include <QByteArray>
#include <QList>
#include <QMutex>
#include <QString>

#include <optional>

namespace lumora::devserver {

// When a dropped connection is closed: before the server applies the request, or after it applied it
// (the client then never learns that its write went through).
enum class DropMoment { BeforeApplying, AfterApplying };

struct ScriptedAnswer {
    int status = 500;
    QByteArray body;
};

// What the script holds for one request; every part is optional and they combine: a request can be
// delayed and then answered with a scripted status, or delayed and then dropped.
struct RequestFaults {
    int delayMilliseconds = 0;
    std::optional<ScriptedAnswer> answer;
    std::optional<DropMoment> drop;
    int streamMilliseconds = 0; // an answer that does not end: bytes flow this long, then the connection drops
};

// Faults scripted by tests for the next requests. Each call covers the next `count` requests whose path
// starts with `pathPrefix` (empty: any path); faults of one kind are used up in the order they were
// scripted. Thread-safe: tests script from their own thread while the server takes from its thread.
class FaultScript {
public:
    void failNext(int count, int status, QByteArray body, QString pathPrefix = {});
    void delayNext(int count, int milliseconds, QString pathPrefix = {});
    void dropNext(int count, QString pathPrefix = {}, DropMoment moment = DropMoment::BeforeApplying);
    // Answers 200 with a body of no stated length, sent at about 6 MB/s for `milliseconds` before the
    // connection drops; nothing is applied.
    void streamNext(int count, int milliseconds, QString pathPrefix = {});
    void clear();

    // Takes, for a request to `path`, the first matching fault of each kind.
    RequestFaults take(const QString &path);

private:
    template <typename Payload> struct Entry {
        int remaining;
        QString pathPrefix;
        Payload payload;
    };
    template <typename Payload>
    static std::optional<Payload> takeFirst(QList<Entry<Payload>> &entries, const QString &path);

    mutable QMutex m_mutex;
    QList<Entry<ScriptedAnswer>> m_answers;
    QList<Entry<int>> m_delays;
    QList<Entry<DropMoment>> m_drops;
    QList<Entry<int>> m_streams;
};

} // namespace lumora::devserver
