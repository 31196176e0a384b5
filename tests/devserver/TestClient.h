#pragma once

#include <QByteArray>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QString>

#include <optional>

namespace lumora::test {

struct Answer {
    QNetworkReply::NetworkError error = QNetworkReply::NoError;
    int status = 0; // 0 when no answer came
    QByteArray body;
    QByteArray contentType;
    qint64 elapsedMs = 0;
};

// A real HTTP client (QNetworkAccessManager, connections kept alive) talking to the stand-in server.
class TestClient {
public:
    TestClient(QString baseUrl, QByteArray password);

    // Starts a request; by default with both password headers. nullopt sends none.
    QNetworkReply *start(const QByteArray &method, const QString &pathAndQuery, const QByteArray &body = {});
    QNetworkReply *startWith(const QByteArray &method, const QString &pathAndQuery, const QByteArray &body,
                             const std::optional<QByteArray> &todoPassword,
                             const std::optional<QByteArray> &financePassword);
    // Runs the event loop until the reply finishes.
    Answer finish(QNetworkReply *reply);

    Answer send(const QByteArray &method, const QString &pathAndQuery, const QByteArray &body = {})
    {
        return finish(start(method, pathAndQuery, body));
    }
    Answer get(const QString &pathAndQuery) { return send("GET", pathAndQuery); }
    Answer post(const QString &pathAndQuery, const QByteArray &body) { return send("POST", pathAndQuery, body); }

private:
    QNetworkAccessManager m_manager;
    QString m_baseUrl;
    QByteArray m_password;
};

} // namespace lumora::test
