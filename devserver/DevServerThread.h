#pragma once

#include "FaultScript.h"
#include "GuardedListener.h"
#include "RecordedRequest.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>

#include <memory>

class QThread;

namespace lumora::devserver {

class DevServer;

// When a connection closes before any answer, Qt's client (QNetworkAccessManager) sends the request once
// more on a new connection, whatever its method; only when that attempt is dropped too does the caller
// see the failure. So dropNext(clientAttemptsPerRequest) makes one call of the client fail, and a drop
// after applying lets the server apply the request twice, as a real server would.
inline constexpr int clientAttemptsPerRequest = 2;

// Runs a DevServer on its own thread, bound to 127.0.0.1 only, for tests and benchmarks whose client runs
// on the calling thread. It records every request it receives. Every method is thread-safe; none may be
// called from the server's own thread (a route handler).
class DevServerThread {
public:
    explicit DevServerThread(QString password, QString dataFile = {}); // starts listening on a free port
    ~DevServerThread();                                                // stops and joins
    DevServerThread(const DevServerThread &) = delete;
    DevServerThread &operator=(const DevServerThread &) = delete;

    // 0 when the server could not start (an unreadable data file, no free port); errorString() says why.
    quint16 port() const { return m_port; }
    QString baseUrl() const; // "http://127.0.0.1:<port>"
    QString errorString() const { return m_error; }

    // For connections made from now on (see ConnectionLimits for the defaults).
    void setConnectionLimits(ConnectionLimits limits);

    void stop();    // stop listening (connections refused, open connections closed) ...
    bool restart(); // ... and listen again on the same port
    void setPassword(const QString &password);

    // Scripted faults: each applies to the next `count` requests whose path starts with pathPrefix (empty:
    // any). A scripted answer replaces the server's own: nothing is applied, the password is not checked.
    // A delay holds the request that long before the server handles it; faults of different kinds combine.
    void failNext(int count, int status, QByteArray body, QString pathPrefix = {});
    void delayNext(int count, int milliseconds, QString pathPrefix = {});
    void dropNext(int count, QString pathPrefix = {}, DropMoment moment = DropMoment::BeforeApplying);
    void streamNext(int count, int milliseconds, QString pathPrefix = {});
    void clearFaults();

    QList<RecordedRequest> requests() const;
    void clearRequests();

    QByteArray document() const;              // the synced document (GET /api/data answer) as JSON
    void setDocument(const QByteArray &json); // stored exactly as given (a JSON object), and saved
    // What --demo seeds: the demo document and the feature data (bookmarks, checklists, insurance …).
    void seedDemo(const QDateTime &now);

private:
    template <typename Function> void runOnServerThread(Function function) const;

    std::unique_ptr<QThread> m_thread;
    DevServer *m_server = nullptr;
    quint16 m_port = 0;
    QString m_error;
};

} // namespace lumora::devserver
