#pragma once

#include "FaultScript.h"
#include "GuardedListener.h"
#include "RequestLog.h"
#include "Router.h"
#include "Store.h"

#include <QAbstractHttpServer>
#include <QByteArray>
#include <QString>

class QTcpServer;
class QTcpSocket;

namespace lumora::devserver {

// The local stand-in for the REST server: HTTP/1.1 on 127.0.0.1 only, every request checked for the
// password in "X-Todo-Password" and "X-Finance-Password", state in a Store, routes from routes/, and the
// faults tests script. Lives on one thread; only faults() and requestLog() may be used from others.
class DevServer : public QAbstractHttpServer {
    Q_OBJECT
public:
    DevServer(const QString &password, QString dataFile = {}, QObject *parent = nullptr);

    // Reads the data file (see Store::load). Call before start().
    bool loadData(QString *error);
    // Listens on 127.0.0.1 at `port`; 0 picks a free port. A demo material that names its picture by a
    // full address on this server is then pointed at the port listened on.
    bool start(quint16 port, QString *error);
    // Stops listening and closes every open connection, so that no request reaches the server until
    // restart(), not even over a connection the client keeps alive.
    void stop();
    // Listens again on the port start() got.
    bool restart(QString *error);
    quint16 port() const { return m_port; }

    // For connections accepted from now on.
    void setConnectionLimits(ConnectionLimits limits) { m_limits = limits; }
    // From the next request on, as when the owner changes the password while a client is signed in.
    void setPassword(const QString &password) { m_password = password.toUtf8(); }

    Store &store() { return m_store; }
    FaultScript &faults() { return m_faults; }
    RequestLog &requestLog() { return m_requestLog; }

protected:
    bool handleRequest(const QHttpServerRequest &request, QTcpSocket *socket) override;
    void missingHandler(const QHttpServerRequest &request, QTcpSocket *socket) override;

private:
    struct PendingRequest;
    void answer(const PendingRequest &pending);
    Response process(const RecordedRequest &request, const QByteArray &encodedPath);
    bool isAuthorized(const RecordedRequest &request) const;

    QByteArray m_password;
    Store m_store;
    Router m_router;
    FaultScript m_faults;
    RequestLog m_requestLog;
    ConnectionLimits m_limits;
    GuardedListener *m_listener = nullptr;
    quint16 m_port = 0;
};

} // namespace lumora::devserver
