#pragma once

#include <QByteArray>
#include <QString>

#include <exception>
#include <optional>

namespace lumora {

// The one failure every server operation raises. Its description is the text the screens show.
class APIError : public std::exception {
public:
    APIError(std::optional<int> status, QString message, QString path);
    // A write that must not be sent twice went out and got no answer (the connection dropped, or the
    // answer did not come in time): the server may have applied it. `failure` says what happened.
    static APIError outcomeUnknown(QString path, const QString &failure);

    std::optional<int> status() const { return m_status; }
    const QString &message() const { return m_message; }
    // The request path without base URL and query, or empty.
    const QString &path() const { return m_path; }
    // A refused password, told apart from every other failure.
    bool isUnauthorized() const { return m_status == 401; }

    QString errorDescription() const;

    // For a failure without an answer: how many times the request went out before it (0 when it never
    // left, so the server cannot have applied it).
    int sends() const { return m_sends; }
    void setSends(int sends) { m_sends = sends; }
    // Whether this is the failure of outcomeUnknown(): the screen that sent it reloads to learn the outcome.
    bool isOutcomeUnknown() const { return m_outcomeUnknown; }
    const char *what() const noexcept override { return m_what.constData(); }

private:
    std::optional<int> m_status;
    QString m_message;
    QString m_path;
    QByteArray m_what;
    int m_sends = 0;
    bool m_outcomeUnknown = false;
};

// The text a screen shows for a failed operation: an APIError's description, any other error's own text
// (such as "写入文件失败：…"), unchanged.
QString failureText(const std::exception &error);

} // namespace lumora
