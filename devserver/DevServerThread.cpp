/*
 * Runs a DevServer with its own event loop on a second thread, so that the owner can block while
 * requests are still being served. The constructor returns once the server has been set up or has
 * failed to start, and the destructor ends the loop and waits for the thread. Calls that touch the
 * server's state or its store are carried over to its thread and waited for, while the fault
 * script and the request log are used directly.
 */
#include "DevServerThread.h"

#include "DemoData.h"
#include "DemoPictures.h"
#include "DevServer.h"
#include "FeatureDemoData.h"
#include "SyncedDocument.h"

#include <QEventLoop>
#include <QJsonDocument>
#include <QSslConfiguration>
#include <QThread>

#include <future>

namespace lumora::devserver {

DevServerThread::DevServerThread(QString password, QString dataFile)
{
#if QT_CONFIG(ssl)
    // Qt's HTTP server sets up the TLS library when it is made, and OpenSSL keeps state for the thread
    // that first does so, which it does not reliably free when that thread ends. Set it up here, on the
    // thread that outlives the server.
    QSslConfiguration::defaultConfiguration();
#endif
    std::promise<void> started;
    // The server is a local of the thread's function, so it is created, used and destroyed on the
    // thread its sockets and timers belong to.
    m_thread.reset(QThread::create([this, &started, password = std::move(password), dataFile = std::move(dataFile)] {
        DevServer server(password, dataFile);
        server.requestLog().setRecording(true);
        QString error;
        if (server.loadData(&error) && server.start(0, &error))
            m_port = server.port();
        else
            m_error = error;
        // m_server, m_port and m_error are written before the promise is fulfilled, so the
        // constructor's caller can read them after the wait. This point is reached after a failed
        // start too.
        m_server = &server;
        started.set_value();
        // QThread::create() runs only the given function, so the loop that drives sockets, timers
        // and queued calls is started here. quit() ends it.
        QEventLoop loop;
        loop.exec();
    }));
    m_thread->start();
    started.get_future().wait();
}

DevServerThread::~DevServerThread()
{
    m_thread->quit();
    // The thread must have finished, and the server with it, before the members are destroyed.
    m_thread->wait();
}

QString DevServerThread::baseUrl() const
{
    return u"http://127.0.0.1:%1"_qs.arg(m_port);
}

// Blocks until `function` has run, which is why callers may capture locals by reference and read
// results right after. Called from the server's own thread it would wait for itself forever, hence
// the assertion.
template <typename Function> void DevServerThread::runOnServerThread(Function function) const
{
    Q_ASSERT(QThread::currentThread() != m_thread.get());
    QMetaObject::invokeMethod(m_server, std::move(function), Qt::BlockingQueuedConnection);
}

void DevServerThread::setConnectionLimits(ConnectionLimits limits)
{
    runOnServerThread([this, limits] { m_server->setConnectionLimits(limits); });
}

void DevServerThread::stop()
{
    runOnServerThread([this] { m_server->stop(); });
}

bool DevServerThread::restart()
{
    bool listening = false;
    QString error;
    runOnServerThread([&] { listening = m_server->restart(&error); });
    if (!listening)
        qWarning("%s", qUtf8Printable(error));
    return listening;
}

void DevServerThread::setPassword(const QString &password)
{
    runOnServerThread([this, password] { m_server->setPassword(password); });
}

void DevServerThread::failNext(int count, int status, QByteArray body, QString pathPrefix)
{
    // Goes straight to the script, which may be used from other threads, so it does not wait for
    // the server's event loop.
    m_server->faults().failNext(count, status, std::move(body), std::move(pathPrefix));
}

void DevServerThread::delayNext(int count, int milliseconds, QString pathPrefix)
{
    m_server->faults().delayNext(count, milliseconds, std::move(pathPrefix));
}

void DevServerThread::dropNext(int count, QString pathPrefix, DropMoment moment)
{
    m_server->faults().dropNext(count, std::move(pathPrefix), moment);
}

void DevServerThread::streamNext(int count, int milliseconds, QString pathPrefix)
{
    m_server->faults().streamNext(count, milliseconds, std::move(pathPrefix));
}

void DevServerThread::clearFaults()
{
    m_server->faults().clear();
}

QList<RecordedRequest> DevServerThread::requests() const
{
    return m_server->requestLog().requests();
}

void DevServerThread::clearRequests()
{
    m_server->requestLog().clear();
}

QByteArray DevServerThread::document() const
{
    QByteArray json;
    // Read on the server's thread, so no request can change the store halfway through.
    runOnServerThread([&] { json = QJsonDocument(readDocument(m_server->store())).toJson(QJsonDocument::Compact); });
    return json;
}

void DevServerThread::setDocument(const QByteArray &json)
{
    // Parsed and checked on the caller's thread first: broken JSON or a top-level array leaves the
    // store as it was.
    const QJsonDocument parsed = QJsonDocument::fromJson(json);
    if (!parsed.isObject()) {
        qWarning("DevServerThread::setDocument: not a JSON object");
        return;
    }
    runOnServerThread([&] {
        writeDocument(m_server->store(), parsed.object());
        QString error;
        if (!m_server->store().saveChanges(&error))
            qWarning("%s", qUtf8Printable(error));
    });
}

void DevServerThread::seedDemo(const QDateTime &now)
{
    // All steps run in one call on the server's thread, so no request is handled between them. The
    // card is addressed after both seeding steps, so that materials they put in the store are
    // covered, and saving comes last to include everything.
    runOnServerThread([&] {
        writeDocument(m_server->store(), demoDocument(now));
        seedFeatureDemo(m_server->store(), now.date());
        demopictures::addressCardAt(m_server->store(), baseUrl());
        QString error;
        if (!m_server->store().saveChanges(&error))
            qWarning("%s", qUtf8Printable(error));
    });
}

} // namespace lumora::devserver
