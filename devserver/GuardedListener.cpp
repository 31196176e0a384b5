#include "GuardedListener.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QTcpSocket>
#include <QTimer>

#include <optional>

namespace lumora::devserver {

namespace {

// Follows the bytes of one connection as they arrive, request head by request head, skipping the bodies
// by their declared length. Qt's server reads everything available when it is told of new bytes, and
// this guard is told first, so each notice brings bytes the guard has not seen.
class ConnectionGuard : public QObject {
public:
    ConnectionGuard(QTcpSocket *socket, const ConnectionLimits &limits)
        : QObject(socket), m_socket(socket), m_limits(limits)
    {
        m_idle.setSingleShot(true);
        m_headersDue.setSingleShot(true);
        connect(&m_idle, &QTimer::timeout, this, &ConnectionGuard::close);
        connect(&m_headersDue, &QTimer::timeout, this, &ConnectionGuard::close);
        connect(socket, &QTcpSocket::readyRead, this, &ConnectionGuard::look);
        connect(socket, &QTcpSocket::bytesWritten, this, [this] { m_idle.start(m_limits.idle); });
        m_idle.start(m_limits.idle);
    }

private:
    void look()
    {
        m_idle.start(m_limits.idle);
        if (m_refused) {
            m_socket->readAll(); // nothing more reaches the HTTP server
            return;
        }
        if (m_untracked)
            return;
        const QByteArray bytes = m_socket->peek(m_socket->bytesAvailable());
        qsizetype at = 0;
        while (at < bytes.size() && !m_refused && !m_untracked) {
            if (m_bodyLeft > 0) {
                const qint64 skipped = std::min<qint64>(m_bodyLeft, bytes.size() - at);
                m_bodyLeft -= skipped;
                at += skipped;
                continue;
            }
            if (m_head.isEmpty())
                m_headersDue.start(m_limits.headersDue);
            const qsizetype before = m_head.size();
            m_head += bytes.mid(at);
            const qsizetype end = m_head.indexOf("\r\n\r\n");
            if (end < 0) {
                if (m_head.size() > m_limits.maxHeadBytes)
                    refuse(431, u"请求头过大"_qs);
                return;
            }
            at += end + 4 - before;
            m_head.truncate(end);
            checkHead();
            m_head.clear();
        }
    }

    void checkHead()
    {
        m_headersDue.stop();
        if (m_head.size() > m_limits.maxHeadBytes)
            return refuse(431, u"请求头过大"_qs);
        const QList<QByteArray> lines = m_head.split('\n');
        if (lines.size() - 1 > m_limits.maxHeaderFields)
            return refuse(431, u"请求头字段过多"_qs);
        std::optional<QByteArray> length;
        bool chunked = false;
        for (const QByteArray &line : lines.mid(1)) {
            const qsizetype colon = line.indexOf(':');
            if (colon < 0)
                continue;
            const QByteArray name = line.left(colon).trimmed().toLower();
            const QByteArray value = line.mid(colon + 1).trimmed();
            if (name == "content-length") {
                // Where two readers of the stream can disagree on where a body ends, one of them takes
                // the rest of a body for the next request.
                for (const QByteArray &each : value.split(',')) {
                    if (length && *length != each.trimmed())
                        return refuse(400, u"请求头中的 Content-Length 不一致"_qs);
                    length = each.trimmed();
                }
            } else if (name == "transfer-encoding") {
                chunked = true;
            }
        }
        if (length && chunked)
            return refuse(400, u"请求头不能同时带 Transfer-Encoding 和 Content-Length"_qs);
        if (chunked) {
            m_untracked = true; // chunked bodies are left to Qt; the idle limit still holds
        } else if (length) {
            bool ok = false;
            m_bodyLeft = length->toLongLong(&ok);
            if (!ok || m_bodyLeft < 0)
                m_bodyLeft = 0;
            else if (m_bodyLeft > m_limits.maxBodyBytes)
                return refuse(413, u"请求体过大"_qs);
        }
    }

    void refuse(int status, const QString &message)
    {
        m_refused = true;
        m_headersDue.stop();
        m_socket->readAll();
        const QByteArray body = QJsonDocument(QJsonObject{{u"error"_qs, message}}).toJson(QJsonDocument::Compact);
        const QByteArray reason = status == 400   ? "Bad Request"
                                  : status == 413 ? "Payload Too Large"
                                                  : "Request Header Fields Too Large";
        m_socket->write("HTTP/1.1 " + QByteArray::number(status) + ' ' + reason +
                        "\r\nContent-Type: application/json\r\nContent-Length: " + QByteArray::number(body.size()) +
                        "\r\nConnection: close\r\n\r\n" + body);
        m_socket->disconnectFromHost();
    }

    void close() { m_socket->abort(); }

    QTcpSocket *m_socket;
    const ConnectionLimits m_limits;
    QTimer m_idle;
    QTimer m_headersDue;
    QByteArray m_head;
    qint64 m_bodyLeft = 0;
    bool m_untracked = false;
    bool m_refused = false;
};

} // namespace

GuardedListener::GuardedListener(const ConnectionLimits &limits, QObject *parent) : QTcpServer(parent), m_limits(limits)
{
}

void GuardedListener::incomingConnection(qintptr descriptor)
{
    auto *socket = new QTcpSocket(this);
    if (!socket->setSocketDescriptor(descriptor)) {
        delete socket;
        return;
    }
    // Before the HTTP server connects to the socket, so that the guard sees each byte first.
    new ConnectionGuard(socket, m_limits);
    addPendingConnection(socket);
}

} // namespace lumora::devserver
