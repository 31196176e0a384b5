/*
 * Sends requests to the server under test and turns each reply into a plain Answer. Starting and
 * finishing are separate steps, so a test can have several requests under way before it waits for
 * one. The time between them is measured on the reply object itself.
 */
#include "TestClient.h"

#include <QDateTime>
#include <QEventLoop>
#include <QNetworkRequest>
#include <QUrl>

namespace lumora::test {

TestClient::TestClient(QString baseUrl, QByteArray password)
    : m_baseUrl(std::move(baseUrl)), m_password(std::move(password))
{
}

QNetworkReply *TestClient::start(const QByteArray &method, const QString &pathAndQuery, const QByteArray &body)
{
    return startWith(method, pathAndQuery, body, m_password, m_password);
}

QNetworkReply *TestClient::startWith(const QByteArray &method, const QString &pathAndQuery, const QByteArray &body,
                                     const std::optional<QByteArray> &todoPassword,
                                     const std::optional<QByteArray> &financePassword)
{
    QNetworkRequest request(QUrl(m_baseUrl + pathAndQuery, QUrl::StrictMode));
    request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/json"));
    request.setRawHeader("Accept", "application/json");
    if (todoPassword)
        request.setRawHeader("X-Todo-Password", *todoPassword);
    if (financePassword)
        request.setRawHeader("X-Finance-Password", *financePassword);
    // A reply that stalls for ten seconds is aborted, which still emits finished, so the wait in
    // finish comes to an end.
    request.setTransferTimeout(10000);
    QNetworkReply *reply = m_manager.sendCustomRequest(request, method, body);
    // Timed from here to the finished signal, whenever the test gets round to reading the answer.
    reply->setProperty("startedAt", QDateTime::currentMSecsSinceEpoch());
    // Connected before finish adds its own slot. Slots run in the order they were connected, so
    // the time is set before the loop quits and finish reads it.
    QObject::connect(reply, &QNetworkReply::finished, reply,
                     [reply] { reply->setProperty("finishedAt", QDateTime::currentMSecsSinceEpoch()); });
    return reply;
}

Answer TestClient::finish(QNetworkReply *reply)
{
    // A finished reply doesn't emit the signal again, so entering the loop then would wait
    // forever.
    if (!reply->isFinished()) {
        QEventLoop loop;
        QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
        loop.exec();
    }
    Answer answer;
    answer.error = reply->error();
    // Without an HTTP answer the attribute is an invalid QVariant, which converts to 0.
    answer.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    answer.body = reply->readAll();
    answer.contentType = reply->header(QNetworkRequest::ContentTypeHeader).toByteArray();
    answer.elapsedMs = reply->property("finishedAt").toLongLong() - reply->property("startedAt").toLongLong();
    // The reply is used up here, so callers must not touch it or finish it a second time.
    reply->deleteLater();
    return answer;
}

} // namespace lumora::test
