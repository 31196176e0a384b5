#pragma once

#include "api/JSONValue.h"
#include "json/AnyCodable.h"

#include <QString>

#include <optional>

// Readers over the loosely typed values of the insurance answers. A value of another kind than the
// one asked for reads as none; nothing is converted between kinds (digits sent as text are no number).
namespace lumora::InsJSON {

std::optional<AnyCodable::List> array(const std::optional<AnyCodable> &value);
std::optional<QString> string(const std::optional<AnyCodable> &value);
// A whole or fractional number as a double.
std::optional<double> number(const std::optional<AnyCodable> &value);
// number() cut toward zero; none when that does not fit a signed 64-bit integer (or is no finite number).
std::optional<qint64> integer(const std::optional<AnyCodable> &value);
// A text entry of an object answer, such as the "id" of a created record.
std::optional<QString> anyString(const JSONValue::Object &object, const QString &key);

// A finite double cut toward zero, or none when it lies outside the signed 64-bit range.
std::optional<qint64> truncatedInteger(double value);

} // namespace lumora::InsJSON
