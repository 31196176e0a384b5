#pragma once

#include <QByteArray>
#include <QTcpServer>

#include <chrono>

namespace lumora::devserver {

// How much of a client the server puts up with before it closes the connection.
struct ConnectionLimits {
    std::chrono::milliseconds idle{60000};       // no byte either way for this long
    std::chrono::milliseconds headersDue{10000}; // a request's headers not all in after this long
    qint64 maxBodyBytes = qint64(256) * 1024 * 1024;
    // Qt 6.4's HTTP server reads the first 100 header fields and a head of some 100 KB; past that it
    // ignores every header (the password included) and reads the rest as another request. Heads are
    // refused below both.
    int maxHeaderFields = 100;
    qint64 maxHeadBytes = 64 * 1024;
};

// The listening socket of the stand-in. Each connection it accepts is watched before Qt's HTTP server
// reads it: idle connections and slow heads are closed, and a request whose head is too large or whose
// declared body is too large is answered 431 or 413, and one whose body has no single length (two
// different Content-Length values, or Content-Length with Transfer-Encoding) 400, and its connection
// closed, before Qt buffers it.
class GuardedListener : public QTcpServer {
public:
    // `limits` must outlive the listener; each new connection takes them as they are then.
    explicit GuardedListener(const ConnectionLimits &limits, QObject *parent = nullptr);

protected:
    void incomingConnection(qintptr descriptor) override;

private:
    const ConnectionLimits &m_limits;
};

} // namespace lumora::devserver
