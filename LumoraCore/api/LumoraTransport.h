#pragma once

#include "api/HTTPMethod.h"
#include "api/JSONValue.h"

#include <QByteArray>
#include <QCoroTask>
#include <QString>

#include <optional>

namespace lumora {

// The one operation through which the synced document reaches the server. Completes with the bytes of a
// success answer or throws (an APIError, or a BodyEncodingError for a body without JSON form).
class LumoraTransport {
public:
    // A success answer, and how many times the request went out for it.
    struct Delivery {
        QByteArray answer;
        int sends = 1;
    };

    virtual ~LumoraTransport() = default;
    virtual QCoro::Task<QByteArray> execute(HTTPMethod method, QString path, std::optional<JSONValue> body) = 0;
    // As execute(), also counting the sends: a network layer may send a request again on a new connection
    // when the first one dropped before the answer, after the server may already have applied it.
    virtual QCoro::Task<Delivery> deliver(HTTPMethod method, QString path, std::optional<JSONValue> body)
    {
        QByteArray answer = co_await execute(method, std::move(path), std::move(body));
        co_return Delivery{std::move(answer), 1};
    }
};

} // namespace lumora
