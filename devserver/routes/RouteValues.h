#pragma once

#include <QString>

#include <optional>

namespace lumora::devserver {

struct RouteRequest;

// The ":name" segment as an integer id; nothing unless it is decimal digits.
std::optional<qint64> integerParam(const RouteRequest &request, const QString &name);

// Whether the text is a calendar day written "yyyy-MM-dd".
bool isDayKey(const QString &text);

// Now as the server writes its timestamps: ISO 8601 in UTC with milliseconds.
QString nowTimestamp();
// Now in seconds since 1970, with the fraction.
double nowSeconds();
// Today's day key on this machine.
QString todayKey();

} // namespace lumora::devserver
