#pragma once

#include "RecordedRequest.h"

#include <QByteArray>
#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace lumora::devserver {

class Store;

// What a route answers: a status and a body, JSON unless it says otherwise.
struct Response {
    int status = 200;
    QByteArray body;
    QByteArray contentType = "application/json";

    static Response json(const QJsonObject &object, int status = 200);
    static Response json(const QJsonArray &array, int status = 200);
    // {"error": message}, the shape in which the server explains every refusal.
    static Response error(int status, const QString &message);
    static Response bytes(QByteArray body, QByteArray contentType, int status = 200);
};

// A request as a route sees it: the request itself and the values of the pattern's ":name" segments.
struct RouteRequest {
    const RecordedRequest &http;
    QHash<QString, QString> params;

    QString param(const QString &name) const { return params.value(name); }
    // The body as a JSON object, or nothing when it is anything else.
    std::optional<QJsonObject> objectBody() const;
};

using RouteHandler = std::function<Response(const RouteRequest &request, Store &store)>;

// Maps method and path to a handler. A pattern is a path whose segments are either literal or ":name";
// a ":name" segment matches one non-empty path segment, percent-decoded on its own (so an id holding an
// encoded "/" stays one id). Routes are tried in the order they were added: add a literal route such as
// "/api/insurance/policies/overview" before "/api/insurance/policies/:id".
class Router {
public:
    void add(QByteArray method, const QString &pattern, RouteHandler handler);

    // 404 when no pattern matches the path, 405 when patterns match but none for this method.
    Response dispatch(const RecordedRequest &request, QByteArrayView encodedPath, Store &store) const;

private:
    struct Route {
        QByteArray method;
        QStringList segments;
        RouteHandler handler;
    };
    static std::optional<QHash<QString, QString>> match(const Route &route, const QStringList &segments);

    QList<Route> m_routes;
};

} // namespace lumora::devserver
