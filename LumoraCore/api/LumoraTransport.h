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
    virtual ~LumoraTransport() = default;
    virtual QCoro::Task<QByteArray> execute(HTTPMethod method, QString path, std::optional<JSONValue> body) = 0;
};

} // namespace lumora
