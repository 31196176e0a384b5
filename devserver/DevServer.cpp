/*
 * Takes each request from Qt's HTTP server, copies it into a RecordedRequest, logs it and takes
 * the faults scripted for its path. answer() then drops the connection, streams, or sends either a
 * scripted answer or the one process() makes from the public pictures, the password check and the
 * router. Answers are written to the socket as raw HTTP/1.1 text. The listener made by start() is
 * kept through stop(), which lets restart() listen again on the same port.
 */
#include "DevServer.h"

#include "DemoPictures.h"
#include "routes/Routes.h"

#include <QElapsedTimer>
#include <QHttpServerRequest>
#include <QJsonDocument>
#include <QLoggingCategory>
#include <QMetaEnum>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <QUrl>

#include <mutex>

namespace lumora::devserver {

namespace {

// The filter that was installed before ours, for the whole process; silenceRequestDumps() passes
// each category on to it.
QLoggingCategory::CategoryFilter previousLoggingFilter = nullptr;

// Qt's HTTP server can print each request with its headers, the password among them, when its debug
// output is turned on; keep that output off whatever the logging rules say.
void silenceRequestDumps(QLoggingCategory *category)
{
    // The earlier filter goes first so that the switch below has the last word; the other way
    // round it could turn the debug output on again.
    if (previousLoggingFilter)
        previousLoggingFilter(category);
    // 13 is the length of "qt.httpserver", so categories that merely begin with it are covered
    // too. Warnings stay on.
    if (qstrncmp(category->categoryName(), "qt.httpserver", 13) == 0)
        category->setEnabled(QtDebugMsg, false);
}

QByteArray methodName(QHttpServerRequest::Method method)
{
    // The enumerators are the methods' names in title case ("Get", "Delete").
    return QByteArray(QMetaEnum::fromType<QHttpServerRequest::Method>().valueToKey(int(method))).toUpper();
}

// Header names are stored in lower case, which is why the lookups for "connection" and the
// password headers use lower case.
RecordedRequest recorded(const QHttpServerRequest &request)
{
    RecordedRequest result;
    result.method = methodName(request.method());
    result.path = request.url().path();
    // The query is passed on still percent-encoded: decoded here, a %26 inside a value would look
    // like a separator.
    result.query = decodeQuery(request.url().query(QUrl::FullyEncoded).toUtf8());
    const QList<QPair<QByteArray, QByteArray>> headers = request.headers();
    for (const auto &[name, value] : headers) {
        QByteArray &stored = result.headers[name.toLower()];
        // A header sent more than once is joined into one value, "a" and "b" becoming "a, b". A
        // password header sent twice therefore no longer equals the password.
        stored = stored.isEmpty() ? value : stored + ", " + value;
    }
    result.body = request.body();
    return result;
}

// Scripted answers may carry a status that is not listed, hence the neutral default.
QByteArray reasonPhrase(int status)
{
    switch (status) {
    case 200:
        return "OK";
    case 201:
        return "Created";
    case 204:
        return "No Content";
    case 400:
        return "Bad Request";
    case 401:
        return "Unauthorized";
    case 403:
        return "Forbidden";
    case 404:
        return "Not Found";
    case 405:
        return "Method Not Allowed";
    case 409:
        return "Conflict";
    case 500:
        return "Internal Server Error";
    case 502:
        return "Bad Gateway";
    case 503:
        return "Service Unavailable";
    default:
        return "Status";
    }
}

void writeResponse(QTcpSocket *socket, const Response &response, bool closeAfter)
{
    QByteArray message = "HTTP/1.1 " + QByteArray::number(response.status) + ' ' + reasonPhrase(response.status) +
                         "\r\nContent-Type: " + response.contentType + "\r\nCache-Control: no-store\r\n";
    // These answers end at their headers; a body after them would be read as the start of the next answer
    // on a kept-alive connection.
    const bool hasBody = response.status != 204 && response.status != 304;
    if (hasBody)
        message += "Content-Length: " + QByteArray::number(response.body.size()) + "\r\n";
    if (closeAfter)
        message += "Connection: close\r\n";
    message += "\r\n";
    if (hasBody)
        message += response.body;
    socket->write(message);
    // disconnectFromHost() closes only after the waiting bytes are written; abort() would cut the
    // answer off.
    if (closeAfter)
        socket->disconnectFromHost();
}

// An answer whose body never ends, as a broken proxy or a hostile server may send.
void streamEndlessly(QTcpSocket *socket, int milliseconds)
{
    // No length: the body runs until the connection closes.
    socket->write("HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nConnection: close\r\n\r\n");
    // As a child of the socket the timer goes away with it when the client leaves, and its
    // destroyed signal then frees `elapsed`, which has no parent of its own.
    auto *timer = new QTimer(socket);
    auto *elapsed = new QElapsedTimer();
    elapsed->start();
    QObject::connect(timer, &QTimer::destroyed, [elapsed] { delete elapsed; });
    QObject::connect(timer, &QTimer::timeout, socket, [socket, timer, elapsed, milliseconds] {
        // The time limit ends the stream by breaking the connection, so the client never sees a
        // complete body. The spaces sent until then are mere whitespace to a JSON parser.
        if (elapsed->elapsed() >= milliseconds) {
            timer->stop();
            socket->abort();
            return;
        }
        // Only as fast as the client takes it, so the server's own memory stays small.
        if (socket->bytesToWrite() < 1024 * 1024)
            socket->write(QByteArray(64 * 1024, ' '));
    });
    // One block of 64 KiB every 10 ms is at most about 6 MiB a second.
    timer->start(10);
}

// A body that does not parse as JSON, an empty one included, goes out as plain text.
Response scriptedResponse(const ScriptedAnswer &answer)
{
    const bool isJson = !QJsonDocument::fromJson(answer.body).isNull();
    return Response::bytes(answer.body, isJson ? "application/json" : "text/plain; charset=utf-8", answer.status);
}

} // namespace

// What answer() needs once handleRequest() has returned, held by value because a delay may lie
// between the two. The QPointer becomes null if the socket is deleted in the meantime.
struct DevServer::PendingRequest {
    QPointer<QTcpSocket> socket;
    RecordedRequest request;
    QByteArray encodedPath;
    RequestFaults faults;
    bool closeAfterAnswer = false;
};

DevServer::DevServer(const QString &password, QString dataFile, QObject *parent)
    : QAbstractHttpServer(parent), m_password(password.toUtf8()), m_store(std::move(dataFile))
{
    // Once per process, however many servers are made: a second installation would return
    // silenceRequestDumps() itself as the previous filter, and it would then call itself without
    // end.
    static std::once_flag filterInstalled;
    std::call_once(filterInstalled,
                   [] { previousLoggingFilter = QLoggingCategory::installFilter(silenceRequestDumps); });
    addAllRoutes(m_router);
}

bool DevServer::loadData(QString *error)
{
    return m_store.load(error);
}

bool DevServer::start(quint16 port, QString *error)
{
    // Meant for one successful call. If listening fails, m_listener stays null and start() may be
    // called again.
    Q_ASSERT(!m_listener);
    auto *listener = new GuardedListener(m_limits, this);
    if (!listener->listen(QHostAddress::LocalHost, port)) {
        *error = u"无法在 127.0.0.1:%1 监听：%2"_qs.arg(port).arg(listener->errorString());
        delete listener;
        return false;
    }
    m_listener = listener;
    // Asked from the listener, since `port` may be 0. restart() relies on this value.
    m_port = listener->serverPort();
    bind(listener);
    // The card's address holds the port, so it can be set only after listening has begun.
    demopictures::addressCardAt(m_store, u"http://127.0.0.1:%1"_qs.arg(m_port));
    return m_store.saveChanges(error);
}

void DevServer::stop()
{
    if (!m_listener)
        return;
    m_listener->close();
    // Accepted sockets are children of the listener; closing them turns kept-alive connections away too.
    const QList<QTcpSocket *> sockets = m_listener->findChildren<QTcpSocket *>();
    // abort() closes at once and discards what is still unsent.
    for (QTcpSocket *socket : sockets)
        socket->abort();
}

bool DevServer::restart(QString *error)
{
    if (!m_listener) {
        *error = u"服务器从未启动，无法重新监听"_qs;
        return false;
    }
    // Already listening counts as success. The listener is the one start() bound, so it needs no
    // second bind().
    if (m_listener->isListening())
        return true;
    if (!m_listener->listen(QHostAddress::LocalHost, m_port)) {
        *error = u"无法在 127.0.0.1:%1 重新监听：%2"_qs.arg(m_port).arg(m_listener->errorString());
        return false;
    }
    return true;
}

bool DevServer::handleRequest(const QHttpServerRequest &request, QTcpSocket *socket)
{
    PendingRequest pending{socket, recorded(request), request.url().path(QUrl::FullyEncoded).toUtf8(), {}, false};
    pending.closeAfterAnswer = pending.request.headers.value("connection").toLower() == "close";
    // Logged before any fault applies, so dropped and delayed requests appear in the log as well.
    m_requestLog.record(pending.request);
    // Faults are taken on arrival, not after the delay, so they go to requests in the order these
    // come in.
    pending.faults = m_faults.take(pending.request.path);
    // A timer instead of a sleep lets the thread serve other requests meanwhile. With `this` as
    // context, the call is dropped if the server is destroyed first.
    if (pending.faults.delayMilliseconds > 0)
        QTimer::singleShot(pending.faults.delayMilliseconds, this, [this, pending] { answer(pending); });
    else
        answer(pending);
    return true;
}

void DevServer::missingHandler(const QHttpServerRequest &, QTcpSocket *socket)
{
    // handleRequest() takes every request; this is only the base class's last resort.
    writeResponse(socket, Response::error(404, u"未找到"_qs), true);
}

// The order of the checks matters. A drop before applying leaves the store untouched, while a drop
// after applying runs process() first, so the client sees a failure although its change was
// carried out.
void DevServer::answer(const PendingRequest &pending)
{
    const auto dropConnection = [&pending] {
        if (pending.socket)
            pending.socket->abort();
    };
    if (pending.faults.drop == DropMoment::BeforeApplying)
        return dropConnection();
    if (pending.faults.streamMilliseconds > 0) {
        if (pending.socket)
            streamEndlessly(pending.socket, pending.faults.streamMilliseconds);
        return;
    }
    // A scripted answer replaces process() altogether: no password check, no route and no change
    // to the store.
    const Response response = pending.faults.answer ? scriptedResponse(*pending.faults.answer)
                                                    : process(pending.request, pending.encodedPath);
    if (pending.faults.drop == DropMoment::AfterApplying)
        return dropConnection();
    // The client may have given up while the answer was delayed.
    if (pending.socket && pending.socket->state() == QAbstractSocket::ConnectedState)
        writeResponse(pending.socket, response, pending.closeAfterAnswer);
}

Response DevServer::process(const RecordedRequest &request, const QByteArray &encodedPath)
{
    // Comes before the password check, because public pictures are answered without one.
    if (std::optional<Response> picture = demopictures::publicAnswer(request))
        return *picture;
    if (!isAuthorized(request))
        return Response::error(401, u"密码错误或未提供密码"_qs);
    Response response = m_router.dispatch(request, encodedPath, m_store);
    QString error;
    // The client gets the route's answer only after the changes are saved; if saving fails, it
    // gets a 500 in its place.
    if (!m_store.saveChanges(&error)) {
        qWarning("%s", qUtf8Printable(error));
        return Response::error(500, error);
    }
    return response;
}

bool DevServer::isAuthorized(const RecordedRequest &request) const
{
    // A missing header counts as a mismatch, and both headers must hold the password exactly.
    const auto matches = [&](const QByteArray &name) {
        const auto it = request.headers.constFind(name);
        return it != request.headers.cend() && *it == m_password;
    };
    // Without a configured password nobody is let in, not even a client sending empty headers.
    return !m_password.isEmpty() && matches("x-todo-password") && matches("x-finance-password");
}

} // namespace lumora::devserver
