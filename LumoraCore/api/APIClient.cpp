#include "api/APIClient.h"

#include "api/BodyEncodingError.h"
#include "util/CodePointOrder.h"

#include <QCoroNetworkReply>
#include <QHostAddress>
#include <QIODevice>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QStringDecoder>
#include <QTimer>

#include <algorithm>
#include <memory>

namespace lumora {

namespace {

// The reason an attempt was cut short by the client itself, kept on the reply, and whether it was an
// answer past the size cap.
const char *const cutShortProperty = "lumoraCutShort";
const char *const tooLargeProperty = "lumoraTooLarge";

// Makes sure the reply is released through the event loop whichever way the request ends.
class ReplyGuard {
public:
    explicit ReplyGuard(QNetworkReply *reply) : m_reply(reply) {}
    ~ReplyGuard()
    {
        if (m_reply)
            m_reply->deleteLater();
    }
    ReplyGuard(const ReplyGuard &) = delete;
    ReplyGuard &operator=(const ReplyGuard &) = delete;

private:
    QPointer<QNetworkReply> m_reply;
};

// Counts a request from its start to its end, whichever way it ends.
class InFlight {
public:
    explicit InFlight(int &count) : m_count(count) { ++m_count; }
    ~InFlight() { --m_count; }
    InFlight(const InFlight &) = delete;
    InFlight &operator=(const InFlight &) = delete;

private:
    int &m_count;
};

// The body of a request that must leave at most once. It cannot be read a second time, so where Qt would
// send the request again on a new connection it fails it with ContentReSendError instead.
class SingleUseBody : public QIODevice {
public:
    explicit SingleUseBody(QByteArray data) : m_data(std::move(data))
    {
        open(QIODevice::ReadOnly | QIODevice::Unbuffered);
    }
    bool reset() override { return false; }
    bool seek(qint64 position) override { return position == pos() && QIODevice::seek(position); }
    qint64 size() const override { return m_data.size(); }
    qint64 bytesAvailable() const override { return m_data.size() - m_read + QIODevice::bytesAvailable(); }

protected:
    qint64 readData(char *data, qint64 maxSize) override
    {
        const qint64 count = std::min(maxSize, m_data.size() - m_read);
        std::copy_n(m_data.constData() + m_read, count, data);
        m_read += count;
        return count;
    }
    qint64 writeData(const char *, qint64) override { return -1; }

private:
    QByteArray m_data;
    qint64 m_read = 0;
};

QByteArray encodeBody(const AnyEncodable &body)
{
    JsonWriter writer;
    body.toJson(writer);
    if (!writer.ok())
        throw BodyEncodingError();
    return writer.take();
}

bool isLoopbackHost(const QString &host)
{
    QHostAddress address;
    if (address.setAddress(host))
        return address.isLoopback();
    return host.compare(u"localhost", Qt::CaseInsensitive) == 0;
}

// Why a request must not go to this URL at all, or empty. The password travels in every request, so it
// goes in the clear only to this machine.
QString refusalOf(const QUrl &url, const QString &base)
{
    if (!url.isValid())
        return u"无效的服务器地址：" + base;
    const QString scheme = url.scheme();
    if (scheme == u"https" && !url.host().isEmpty())
        return {};
    if (scheme == u"http" && isLoopbackHost(url.host()))
        return {};
    return u"已拒绝不加密的服务器地址 " + base + u"（除本机外只能使用 https）";
}

QString transportFailureText(const QNetworkReply &reply)
{
    switch (reply.error()) {
    case QNetworkReply::ConnectionRefusedError:
        return u"服务器拒绝连接"_qs;
    case QNetworkReply::RemoteHostClosedError:
    case QNetworkReply::ContentReSendError: // a single-use body: the connection closed after it went out
        return u"服务器关闭了连接"_qs;
    case QNetworkReply::HostNotFoundError:
        return u"找不到服务器"_qs;
    case QNetworkReply::TimeoutError:
    case QNetworkReply::OperationCanceledError: // what an expired inactivity timeout reports
        return u"请求超时"_qs;
    case QNetworkReply::SslHandshakeFailedError:
        return u"安全连接失败"_qs;
    case QNetworkReply::InsecureRedirectError:
        return u"服务器要求转到其他地址，已拒绝"_qs;
    case QNetworkReply::ProtocolFailure:
    case QNetworkReply::UnknownContentError: // what a success whose body cannot be decoded reports
        return u"服务器的回应无法读取"_qs;
    default:
        return reply.errorString();
    }
}

// Debug rendering of an object without an "error" text: ["code": 5, "detail": "x"], or [:].
QString objectDebugText(JsonView object)
{
    if (object.size() == 0)
        return u"[:]"_qs;
    QStringList entries;
    for (const JsonMember member : object.members()) {
        const JsonView value = member.value;
        const QString text = value.isString() ? u'"' + *value.toString() + u'"'
                                              : QString::fromUtf8(encodeJson(*JSONValue::fromJson(value)));
        entries.push_back(u'"' + member.nameString() + u"\": " + text);
    }
    return u'[' + entries.join(u", ") + u']';
}

} // namespace

QString APIClient::stickyKey()
{
    return u"lumora_api_base_ok"_qs;
}

QString APIClient::defaultBase()
{
    return u"https://lumora.example"_qs;
}

APIClient::APIClient(QString base, QStringList fallbacks, std::optional<QString> password,
                     std::chrono::milliseconds timeout, std::unique_ptr<QSettings> settings)
    : m_currentBase(base), m_password(std::move(password)), m_timeout(timeout),
      m_settings(settings ? std::move(settings) : std::make_unique<QSettings>())
{
    m_candidates.push_back(base);
    for (const QString &fallback : fallbacks) {
        if (fallback != base)
            m_candidates.push_back(fallback);
    }

    // A base URL that once answered is tried first until another one answers, even when it is no
    // longer configured.
    const QVariant remembered = m_settings->value(stickyKey());
    if (remembered.typeId() == QMetaType::QString) {
        const QString winner = remembered.toString();
        if (!winner.isEmpty() && winner != base) {
            m_candidates.removeAll(winner);
            m_candidates.prepend(winner);
            m_currentBase = winner;
        }
    }

    // Password headers must never follow a redirect to another server.
    m_network.setRedirectPolicy(QNetworkRequest::SameOriginRedirectPolicy);
}

APIClient::~APIClient() = default;

QCoro::Task<bool> APIClient::requestVoid(HTTPMethod method, QString path, std::optional<AnyEncodable> body, Query query)
{
    co_await rawRequest(method, std::move(path), std::move(body), std::move(query));
    co_return true;
}

QCoro::Task<JSONValue::Object> APIClient::requestJSONObject(HTTPMethod method, QString path,
                                                            std::optional<QVariantMap> body, Query query)
{
    const JSONValue answer = co_await requestTree(method, std::move(path), std::move(body), std::move(query));
    co_return answer.object() ? *answer.object() : JSONValue::Object();
}

QCoro::Task<JSONValue::Array> APIClient::requestJSONArray(HTTPMethod method, QString path,
                                                          std::optional<QVariantMap> body, Query query)
{
    const JSONValue answer = co_await requestTree(method, std::move(path), std::move(body), std::move(query));
    co_return answer.array() ? *answer.array() : JSONValue::Array();
}

QCoro::Task<JSONValue> APIClient::requestTree(HTTPMethod method, QString path, std::optional<QVariantMap> body,
                                              Query query)
{
    std::optional<AnyEncodable> converted = convertBody(body);
    const QByteArray answer = co_await rawRequest(method, std::move(path), std::move(converted), std::move(query));
    const std::optional<JsonDocument> document = JsonDocument::parse(answer);
    co_return document ? *JSONValue::fromJson(document->root()) : JSONValue();
}

QCoro::Task<QByteArray> APIClient::rawData(QString path, Query query, std::optional<qint64> maxBytes)
{
    Delivery delivered = co_await countedRequest(HTTPMethod::Get, std::move(path), std::nullopt, std::move(query),
                                                 Repeats::Refused, maxBytes);
    co_return std::move(delivered.answer);
}

QCoro::Task<bool> APIClient::remove(QString path, std::optional<AnyEncodable> body)
{
    co_return co_await requestVoid(HTTPMethod::Delete, std::move(path), std::move(body));
}

QCoro::Task<QByteArray> APIClient::execute(HTTPMethod method, QString path, std::optional<JSONValue> body)
{
    std::optional<AnyEncodable> encodable;
    if (body)
        encodable.emplace(std::move(*body));
    co_return co_await rawRequest(method, std::move(path), std::move(encodable), {});
}

QCoro::Task<LumoraTransport::Delivery> APIClient::deliver(HTTPMethod method, QString path,
                                                          std::optional<JSONValue> body)
{
    std::optional<AnyEncodable> encodable;
    if (body)
        encodable.emplace(std::move(*body));
    co_return co_await countedRequest(method, std::move(path), std::move(encodable), {}, Repeats::Counted);
}

QCoro::Task<QByteArray> APIClient::rawRequest(HTTPMethod method, QString path, std::optional<AnyEncodable> body,
                                              Query query)
{
    Delivery delivered =
        co_await countedRequest(method, std::move(path), std::move(body), std::move(query), Repeats::Refused);
    co_return std::move(delivered.answer);
}

QCoro::Task<LumoraTransport::Delivery> APIClient::countedRequest(HTTPMethod method, QString path,
                                                                 std::optional<AnyEncodable> body, Query query,
                                                                 Repeats repeats, std::optional<qint64> maxBytes)
{
    const InFlight counted(m_requestsInFlight);
    const std::optional<QString> sentPassword = m_password;
    if (hasDotSegment(path))
        throw APIError(std::nullopt, u"无效的请求路径："_qs + path, path);
    std::optional<QByteArray> payload;
    if (body)
        payload = encodeBody(*body); // before anything is sent, so no attempt goes without its body

    // A request keeps to the order it started with, even if another one reorders the candidates meanwhile.
    const QStringList bases = m_candidates;
    QString lastFailure;
    // Qt sends a request again on a new connection when the first drops before the answer, unless its
    // body cannot be read twice; each send fires requestSent once.
    const auto sends = std::make_shared<int>(0);
    const bool write = !isIdempotent(method);
    const bool once = write && repeats == Repeats::Refused;
    // Once a write has gone out, a failure without an answer leaves its outcome open: it is not sent to
    // another base URL, which may reach the same server.
    const auto unanswered = [&](bool wentOut, const QString &failure) {
        if (!write || !wentOut)
            return;
        APIError unknown = APIError::outcomeUnknown(path, failure);
        unknown.setSends(std::max(*sends, 1));
        throw unknown;
    };
    for (const QString &base : bases) {
        const QUrl url = buildURL(base, path, query);
        if (const QString refusal = refusalOf(url, base); !refusal.isEmpty()) {
            lastFailure = refusal;
            continue;
        }

        const int sendsBefore = *sends;
        QNetworkReply *sent = send(method, prepareRequest(url, once), payload, once);
        const ReplyGuard guard(sent);
        bound(sent, maxBytes.value_or(m_maxAnswerBytes));
        QObject::connect(sent, &QNetworkReply::requestSent, sent, [sends] { ++*sends; });
        QNetworkReply *reply = co_await sent;
        if (!reply) {
            lastFailure = u"请求已取消"_qs;
            unanswered(*sends > sendsBefore, lastFailure);
            continue;
        }
        // Qt reports no empty body as sent; that it wanted to send the body again tells that it went out.
        const bool wentOut = *sends > sendsBefore || reply->error() == QNetworkReply::ContentReSendError;

        // Failures of the connection itself (the codes below the content errors) move on to the next
        // base URL, also when they cut off an answer whose status had already arrived; so does a success
        // whose body could not be read whole, which must never pass for the answer.
        const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
        const bool success = status.isValid() && status.toInt() >= 200 && status.toInt() <= 299;
        if (const QVariant cutShort = reply->property(cutShortProperty); cutShort.isValid()) {
            // The server answered, only too much: that is what the user is told, not that it is unreachable.
            if (reply->property(tooLargeProperty).toBool()) {
                APIError tooLarge(std::nullopt, cutShort.toString(), path);
                tooLarge.setSends(*sends);
                throw tooLarge;
            }
            lastFailure = cutShort.toString();
            unanswered(wentOut, lastFailure);
            continue;
        }
        if (reply->error() != QNetworkReply::NoError &&
            (reply->error() < QNetworkReply::ContentAccessDenied || success ||
             reply->error() == QNetworkReply::ContentReSendError)) {
            lastFailure = transportFailureText(*reply);
            unanswered(wentOut, lastFailure);
            continue;
        }
        if (!status.isValid())
            throw APIError(std::nullopt, u"响应格式异常"_qs, path);
        const QByteArray answer = reply->readAll();
        const int code = status.toInt();
        if (code == 401 && onUnauthorized)
            onUnauthorized(sentPassword);
        if (code < 200 || code > 299) {
            APIError refused(code, errorMessage(answer), path);
            refused.setSends(*sends);
            throw refused;
        }
        rememberWinner(base);
        co_return Delivery{answer, std::max(*sends, 1)};
    }

    APIError unreachable(std::nullopt,
                         u"网络不可达（已尝试：" + m_candidates.join(u" → ") + u"）：" +
                             (lastFailure.isEmpty() ? u"未知错误"_qs : lastFailure),
                         path);
    unreachable.setSends(*sends);
    throw unreachable;
}

QNetworkRequest APIClient::prepareRequest(const QUrl &url, bool once) const
{
    QNetworkRequest request(url);
    if (once) {
        // Not sent again, it goes on a connection of its own, closed after the answer: on a kept-alive one
        // that the server closed meanwhile it would fail, its outcome open, without having arrived.
        request.setAttribute(QNetworkRequest::Http2AllowedAttribute, false);
        request.setRawHeader(QByteArrayLiteral("Connection"), QByteArrayLiteral("close"));
    }
    request.setTransferTimeout(int(m_timeout.count()));
    request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/json"));
    request.setRawHeader(QByteArrayLiteral("Accept"), QByteArrayLiteral("application/json"));
    if (m_password && !m_password->isEmpty()) {
        const QByteArray password = m_password->toUtf8();
        request.setRawHeader(QByteArrayLiteral("X-Todo-Password"), password);
        request.setRawHeader(QByteArrayLiteral("X-Finance-Password"), password);
    }
    return request;
}

QNetworkReply *APIClient::send(HTTPMethod method, const QNetworkRequest &request, const std::optional<QByteArray> &body,
                               bool once)
{
    const QByteArray verb = toRawText(method).toLatin1();
    if (once) {
        // Qt keeps a connection for the next request even after a request that asked to close it, and a
        // write sent on one the server has closed without saying so fails with its outcome open. Each of
        // these writes has a network of its own, gone with its reply.
        auto *network = new QNetworkAccessManager(&m_singleUseNetworks);
        network->setRedirectPolicy(QNetworkRequest::SameOriginRedirectPolicy);
        auto *once = new SingleUseBody(body.value_or(QByteArray()));
        QNetworkReply *reply =
            method == HTTPMethod::Post ? network->post(request, once) : network->sendCustomRequest(request, verb, once);
        once->setParent(reply);
        QObject::connect(reply, &QObject::destroyed, network, &QObject::deleteLater);
        return reply;
    }
    switch (method) {
    case HTTPMethod::Get:
        if (!body)
            return m_network.get(request);
        break;
    case HTTPMethod::Put:
        return m_network.put(request, body.value_or(QByteArray()));
    case HTTPMethod::Delete:
        if (!body)
            return m_network.deleteResource(request);
        break;
    case HTTPMethod::Post:
    case HTTPMethod::Patch:
        break;
    }
    return body ? m_network.sendCustomRequest(request, verb, *body) : m_network.sendCustomRequest(request, verb);
}

// The inactivity timeout alone lets an answer that never ends (a trickle, or an endless stream) run
// forever and fill the memory.
void APIClient::bound(QNetworkReply *reply, qint64 cap) const
{
    const auto cutShort = [reply](const QString &reason, bool pastCap) {
        if (reply->isFinished() || reply->property(cutShortProperty).isValid())
            return;
        reply->setProperty(cutShortProperty, reason);
        reply->setProperty(tooLargeProperty, pastCap);
        reply->abort();
    };
    const QString tooLarge = u"服务器的回应过大（超过 %1 MB），已中止"_qs.arg(cap / (1024 * 1024));
    QObject::connect(reply, &QNetworkReply::downloadProgress, reply,
                     [cutShort, tooLarge, cap](qint64 got, qint64 total) {
                         if (got > cap || total > cap)
                             cutShort(tooLarge, true);
                     });
    const QString late = u"请求在 %1 秒内未完成，已中止"_qs.arg(double(m_deadline.count()) / 1000.0);
    QTimer::singleShot(m_deadline, reply, [cutShort, late] { cutShort(late, false); });
}

void APIClient::rememberWinner(const QString &base)
{
    if (base == m_currentBase)
        return;
    m_settings->setValue(stickyKey(), base);
    m_settings->sync();
    m_currentBase = base;
    m_candidates.removeAll(base);
    m_candidates.prepend(base);
}

std::optional<AnyEncodable> APIClient::convertBody(const std::optional<QVariantMap> &body)
{
    if (!body)
        return std::nullopt;
    return AnyEncodable(JSONValue::fromAny(*body));
}

QString APIClient::shapeMismatchText()
{
    return u"内容与预期的数据结构不符"_qs;
}

QUrl APIClient::buildURL(QStringView base, QStringView path, const Query &query)
{
    QString text = base.endsWith(u'/') ? base.chopped(1).toString() : base.toString();
    if (!path.startsWith(u'/'))
        text += u'/';
    text += path;

    // Everything but the unreserved characters is encoded, so a value holding "&", "=" or "+" arrives
    // whole and unchanged.
    QStringList pairs;
    for (auto it = query.cbegin(); it != query.cend(); ++it) {
        if (!it.value().isEmpty())
            pairs.push_back(it.key() + u'=' + QString::fromLatin1(QUrl::toPercentEncoding(it.value())));
    }
    std::sort(pairs.begin(), pairs.end(), [](const QString &a, const QString &b) { return codePointLess(a, b); });
    if (!pairs.isEmpty())
        text += u'?' + pairs.join(u'&');

    return QUrl(text, QUrl::TolerantMode);
}

QString APIClient::errorMessage(QByteArrayView body)
{
    if (const std::optional<JsonDocument> document = JsonDocument::parse(body);
        document && document->root().isObject()) {
        const JsonView object = document->root();
        if (const std::optional<QString> error = object.member("error").toString())
            return *error;
        return objectDebugText(object);
    }
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(body);
    return utf8.hasError() ? QString() : text;
}

QString APIClient::pathSegment(QStringView id)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(id.toString()));
}

bool APIClient::hasDotSegment(QStringView path)
{
    for (const QStringView segment : path.split(u'/')) {
        if (segment == u"." || segment == u"..")
            return true;
    }
    return false;
}

} // namespace lumora
