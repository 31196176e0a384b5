/*
 * Answers a request by walking the route list: dispatch splits and decodes the path once, match
 * compares it with one route's segments and collects the parameters, and the first route that fits
 * in both path and method runs. The Response factories build the answers, errors included.
 * RouteRequest refers to the recorded request instead of copying it, so it is valid only while
 * that request lives.
 */
#include "Router.h"

#include <QJsonDocument>

namespace lumora::devserver {

namespace {

// The segments of an encoded path, each decoded on its own.
QStringList decodedSegments(QByteArrayView encodedPath)
{
    QStringList segments;
    // The leading slash gives an empty first segment, here as in add(), so "/a/b" is "", "a", "b"
    // on both sides. A trailing slash adds one more empty segment.
    const QList<QByteArray> parts = encodedPath.toByteArray().split('/');
    for (const QByteArray &part : parts)
        segments.append(QString::fromUtf8(QByteArray::fromPercentEncoding(part)));
    return segments;
}

} // namespace

Response Response::json(const QJsonObject &object, int status)
{
    return {status, QJsonDocument(object).toJson(QJsonDocument::Compact), "application/json"};
}

Response Response::json(const QJsonArray &array, int status)
{
    return {status, QJsonDocument(array).toJson(QJsonDocument::Compact), "application/json"};
}

Response Response::error(int status, const QString &message)
{
    return json(QJsonObject{{u"error"_qs, message}}, status);
}

Response Response::bytes(QByteArray body, QByteArray contentType, int status)
{
    return {status, std::move(body), std::move(contentType)};
}

std::optional<QJsonObject> RouteRequest::objectBody() const
{
    const QJsonDocument document = QJsonDocument::fromJson(http.body);
    // A failed parse gives a null document, so malformed text and an empty body end here just as a
    // top-level array does.
    if (!document.isObject())
        return std::nullopt;
    return document.object();
}

void Router::add(QByteArray method, const QString &pattern, RouteHandler handler)
{
    m_routes.append({std::move(method), pattern.split(u'/'), std::move(handler)});
}

Response Router::dispatch(const RecordedRequest &request, QByteArrayView encodedPath, Store &store) const
{
    const QStringList segments = decodedSegments(encodedPath);
    bool pathMatched = false;
    for (const Route &route : m_routes) {
        std::optional<QHash<QString, QString>> params = match(route, segments);
        if (!params)
            continue;
        pathMatched = true;
        // A match with another method doesn't end the search, because a later route may hold the
        // same pattern for this one.
        if (route.method == request.method)
            return route.handler(RouteRequest{request, std::move(*params)}, store);
    }
    if (pathMatched)
        return Response::error(405,
                               u"不支持的请求方法：%1 %2"_qs.arg(QString::fromLatin1(request.method), request.path));
    return Response::error(404, u"未找到：%1"_qs.arg(request.path));
}

std::optional<QHash<QString, QString>> Router::match(const Route &route, const QStringList &segments)
{
    if (route.segments.size() != segments.size())
        return std::nullopt;
    QHash<QString, QString> params;
    for (qsizetype i = 0; i < segments.size(); ++i) {
        const QString &expected = route.segments.at(i);
        if (expected.startsWith(u':')) {
            if (segments.at(i).isEmpty())
                return std::nullopt;
            params.insert(expected.sliced(1), segments.at(i));
        } else if (expected != segments.at(i)) {
            return std::nullopt;
        }
    }
    return params;
}

} // namespace lumora::devserver
