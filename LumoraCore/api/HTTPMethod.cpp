/*
 * Maps methods to their raw texts and back by scanning one shared table, so both directions agree,
 * and tells which methods may be repeated.
 */
#include "api/HTTPMethod.h"

#include <array>
#include <utility>

namespace lumora {

namespace {

const std::array<std::pair<HTTPMethod, QStringView>, 5> rawTexts{{
    {HTTPMethod::Get, u"GET"},
    {HTTPMethod::Post, u"POST"},
    {HTTPMethod::Put, u"PUT"},
    {HTTPMethod::Patch, u"PATCH"},
    {HTTPMethod::Delete, u"DELETE"},
}};

} // namespace

QString toRawText(HTTPMethod method)
{
    for (const auto &[candidate, text] : rawTexts) {
        if (candidate == method)
            return text.toString();
    }
    // Reaching this is undefined behaviour, so each enumerator needs a row in rawTexts.
    Q_UNREACHABLE();
}

std::optional<HTTPMethod> httpMethodFromRawText(QStringView text)
{
    for (const auto &[method, raw] : rawTexts) {
        if (raw == text)
            return method;
    }
    return std::nullopt;
}

bool isIdempotent(HTTPMethod method)
{
    // A method added to the enum counts as idempotent unless it is excluded here.
    return method != HTTPMethod::Post && method != HTTPMethod::Patch;
}

} // namespace lumora
