#pragma once

#include "api/HTTPMethod.h"
#include "api/JSONValue.h"

#include <QString>

#include <optional>

namespace lumora {

// One REST write of the synced document, as an edit describes it and as the queue keeps it.
struct WriteRequest {
    HTTPMethod method = HTTPMethod::Post;
    QString path;
    std::optional<JSONValue> body;
};

} // namespace lumora
