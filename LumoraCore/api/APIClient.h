#pragma once

#include "api/APIError.h"
#include "api/AnyEncodable.h"
#include "api/HTTPMethod.h"
#include "api/JSONValue.h"
#include "api/LumoraTransport.h"
#include "json/JsonReader.h"

#include <QByteArray>
#include <QCoroTask>
#include <QMap>
#include <QNetworkAccessManager>
#include <QObject>
#include <QSettings>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <QVariantMap>

#include <chrono>
#include <concepts>
#include <functional>
#include <memory>
#include <optional>

namespace lumora {

template <typename T>
concept JsonDecodable = requires(JsonView json, DecoderStyle style)
{
    {
        JsonCodec<T>::decode(json, style)
        } -> std::same_as<std::optional<T>>;
};

// The HTTP client of the REST backend. It tries its base URLs in order (the one that last answered with
// success first, remembered across runs), sends the password in two headers, and turns every failure
// into an APIError. All operations run on the thread that owns the client (the main thread) and the
// client must outlive the operations it started; several may be in flight at once.
class APIClient final : public LumoraTransport {
public:
    using Query = QMap<QString, QString>;

    static constexpr std::chrono::milliseconds defaultTimeout{20000};
    // However steadily an answer flows, a request ends by then (an upload of megabytes passes through it).
    static constexpr std::chrono::milliseconds defaultDeadline{5 * 60 * 1000};
    // The synced document is about 12 MB after years of use; nothing we ask for comes near this.
    static constexpr qint64 defaultMaxAnswerBytes = qint64(256) * 1024 * 1024;
    // The settings key under which the winning base URL is remembered.
    static QString stickyKey();
    static QString defaultBase();

    // `settings` holds the remembered base URL; without one the application's QSettings() is used.
    APIClient(QString base, QStringList fallbacks, std::optional<QString> password,
              std::chrono::milliseconds timeout = defaultTimeout, std::unique_ptr<QSettings> settings = nullptr);
    ~APIClient() override;
    APIClient(const APIClient &) = delete;
    APIClient &operator=(const APIClient &) = delete;

    QStringList candidates() const { return m_candidates; }
    QString currentBase() const { return m_currentBase; }
    std::optional<QString> password() const { return m_password; }
    void setPassword(std::optional<QString> password) { m_password = std::move(password); }
    std::chrono::milliseconds timeout() const { return m_timeout; }
    // Each attempt ends at the deadline, or as soon as its answer grows past the cap; either counts as
    // a failure of that base URL.
    void setDeadline(std::chrono::milliseconds deadline) { m_deadline = deadline; }
    void setMaxAnswerBytes(qint64 bytes) { m_maxAnswerBytes = bytes; }

    // The answer read as T (a record, or a list or map of them) with the style's key matching.
    template <JsonDecodable T>
    QCoro::Task<T> request(HTTPMethod method, QString path, std::optional<AnyEncodable> body = {}, Query query = {},
                           DecoderStyle style = DecoderStyle::Plain)
    {
        const QByteArray answer = co_await rawRequest(method, path, std::move(body), std::move(query));
        co_return decodeAnswer<T>(answer, style, path);
    }

    // True once the server acknowledged; the answer is not read.
    QCoro::Task<bool> requestVoid(HTTPMethod method, QString path, std::optional<AnyEncodable> body = {},
                                  Query query = {});

    // As request(), with a body assembled as a map (see JSONValue::fromAny); a map that cannot be
    // converted throws before anything is sent.
    template <JsonDecodable T>
    QCoro::Task<T> requestJSON(HTTPMethod method, QString path, std::optional<QVariantMap> body = {}, Query query = {},
                               DecoderStyle style = DecoderStyle::Plain)
    {
        std::optional<AnyEncodable> converted = convertBody(body);
        co_return co_await request<T>(method, std::move(path), std::move(converted), std::move(query), style);
    }

    // The answer's top-level JSON object with the server's keys; any other answer gives an empty map.
    QCoro::Task<JSONValue::Object> requestJSONObject(HTTPMethod method, QString path,
                                                     std::optional<QVariantMap> body = {}, Query query = {});
    // The answer's top-level JSON array; any other answer gives an empty list.
    QCoro::Task<JSONValue::Array> requestJSONArray(HTTPMethod method, QString path,
                                                   std::optional<QVariantMap> body = {}, Query query = {});

    // The answer's bytes; an answer growing past `maxBytes` (the client's cap when none) fails.
    QCoro::Task<QByteArray> rawData(QString path, Query query = {}, std::optional<qint64> maxBytes = std::nullopt);

    template <JsonDecodable T>
    QCoro::Task<T> get(QString path, Query query = {}, DecoderStyle style = DecoderStyle::Plain)
    {
        co_return co_await request<T>(HTTPMethod::Get, std::move(path), std::nullopt, std::move(query), style);
    }
    template <JsonDecodable T>
    QCoro::Task<T> post(QString path, AnyEncodable body, DecoderStyle style = DecoderStyle::Plain)
    {
        co_return co_await request<T>(HTTPMethod::Post, std::move(path), std::move(body), {}, style);
    }
    template <JsonDecodable T>
    QCoro::Task<T> put(QString path, AnyEncodable body, DecoderStyle style = DecoderStyle::Plain)
    {
        co_return co_await request<T>(HTTPMethod::Put, std::move(path), std::move(body), {}, style);
    }
    template <JsonDecodable T>
    QCoro::Task<T> patch(QString path, AnyEncodable body, DecoderStyle style = DecoderStyle::Plain)
    {
        co_return co_await request<T>(HTTPMethod::Patch, std::move(path), std::move(body), {}, style);
    }
    // DELETE; true once acknowledged.
    QCoro::Task<bool> remove(QString path, std::optional<AnyEncodable> body = {});

    QCoro::Task<QByteArray> execute(HTTPMethod method, QString path, std::optional<JSONValue> body) override;
    QCoro::Task<Delivery> deliver(HTTPMethod method, QString path, std::optional<JSONValue> body) override;

    // Base URL + path + the non-empty query values, percent-encoded and sorted. An invalid QUrl when the
    // text cannot be parsed even tolerantly.
    static QUrl buildURL(QStringView base, QStringView path, const Query &query);
    // The server's error text in a failed answer's body.
    static QString errorMessage(QByteArrayView body);
    // An id made safe to stand as exactly one segment of a path.
    static QString pathSegment(QStringView id);
    // Whether a segment of the path is "." or "..": no encoding keeps those from being resolved, so a
    // request with one would reach another path than the one it names.
    static bool hasDotSegment(QStringView path);

    // The requests started and not yet ended (answered, failed or refused).
    int requestsInFlight() const { return m_requestsInFlight; }

    // Told of every answer 401, with the password the request carried, before the request fails: one
    // place sees the password refused, whichever screen asked.
    std::function<void(const std::optional<QString> &password)> onUnauthorized;

private:
    QCoro::Task<QByteArray> rawRequest(HTTPMethod method, QString path, std::optional<AnyEncodable> body, Query query);
    // Whether the network layer may send a write again on a new connection when the first one dropped
    // before the answer: only for a caller that counts the sends and settles a repeated write itself.
    enum class Repeats { Refused, Counted };
    QCoro::Task<Delivery> countedRequest(HTTPMethod method, QString path, std::optional<AnyEncodable> body, Query query,
                                         Repeats repeats, std::optional<qint64> maxBytes = std::nullopt);
    // The answer as a tree; an answer that is not JSON reads as null.
    QCoro::Task<JSONValue> requestTree(HTTPMethod method, QString path, std::optional<QVariantMap> body, Query query);
    // `once`: the request must leave at most once (see isIdempotent()).
    QNetworkRequest prepareRequest(const QUrl &url, bool once) const;
    QNetworkReply *send(HTTPMethod method, const QNetworkRequest &request, const std::optional<QByteArray> &body,
                        bool once);
    void bound(QNetworkReply *reply, qint64 cap) const;
    void rememberWinner(const QString &base);
    static std::optional<AnyEncodable> convertBody(const std::optional<QVariantMap> &body);

    template <JsonDecodable T> static T decodeAnswer(const QByteArray &answer, DecoderStyle style, const QString &path)
    {
        QString failure;
        if (const std::optional<JsonDocument> document = JsonDocument::parse(answer, &failure)) {
            if (std::optional<T> decoded = JsonCodec<T>::decode(document->root(), style))
                return std::move(*decoded);
            failure = shapeMismatchText();
        }
        throw APIError(std::nullopt, u"响应解析失败：" + failure, path);
    }
    static QString shapeMismatchText();

    QStringList m_candidates;
    QString m_currentBase;
    std::optional<QString> m_password;
    std::chrono::milliseconds m_timeout;
    std::chrono::milliseconds m_deadline = defaultDeadline;
    qint64 m_maxAnswerBytes = defaultMaxAnswerBytes;
    std::unique_ptr<QSettings> m_settings;
    QNetworkAccessManager m_network;
    // Holds the networks of the writes that must leave at most once, each on a connection of its own.
    QObject m_singleUseNetworks;
    int m_requestsInFlight = 0;
};

} // namespace lumora
