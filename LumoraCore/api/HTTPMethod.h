#pragma once

#include "json/JsonReader.h"

#include <QString>
#include <QStringView>

#include <optional>

namespace lumora {

enum class HTTPMethod { Get, Post, Put, Patch, Delete };

// "GET", "POST", "PUT", "PATCH", "DELETE".
QString toRawText(HTTPMethod method);

// Only the five upper-case texts name a method; "patch" or "" name none.
std::optional<HTTPMethod> httpMethodFromRawText(QStringView text);

// Whether sending the request twice does what sending it once does (GET, PUT, DELETE). POST and PATCH
// may make a second record or apply a change twice.
bool isIdempotent(HTTPMethod method);

inline size_t qHash(HTTPMethod method, size_t seed = 0) noexcept
{
    return ::qHash(static_cast<int>(method), seed);
}

// In JSON a method is its raw text; any other value is rejected.
template <> struct JsonCodec<HTTPMethod> {
    static std::optional<HTTPMethod> decode(JsonView v, DecoderStyle)
    {
        const std::optional<QString> text = v.toString();
        return text ? httpMethodFromRawText(*text) : std::nullopt;
    }
    static void encode(JsonWriter &w, HTTPMethod method) { w.string(toRawText(method)); }
};

} // namespace lumora
