/*
 * Unwraps optional, loosely typed values into one wanted kind, giving none for an absent value as
 * for one of another kind. number and integer both take whole and fractional values, and integer
 * leaves the range check of a fractional one to truncatedInteger.
 */
#include "insurance/InsJSON.h"

#include <cmath>

namespace lumora::InsJSON {

std::optional<AnyCodable::List> array(const std::optional<AnyCodable> &value)
{
    if (!value)
        return std::nullopt;
    if (const auto *list = std::get_if<AnyCodable::List>(&value->value))
        return *list;
    return std::nullopt;
}

std::optional<QString> string(const std::optional<AnyCodable> &value)
{
    if (!value)
        return std::nullopt;
    if (const auto *text = std::get_if<QString>(&value->value))
        return *text;
    return std::nullopt;
}

std::optional<double> number(const std::optional<AnyCodable> &value)
{
    if (!value)
        return std::nullopt;
    // Above 2^53 a double cannot hold every whole number, so a large value may be rounded here;
    // integer() avoids that.
    if (const auto *whole = std::get_if<qint64>(&value->value))
        return double(*whole);
    if (const auto *fraction = std::get_if<double>(&value->value))
        return *fraction;
    return std::nullopt;
}

std::optional<qint64> integer(const std::optional<AnyCodable> &value)
{
    if (!value)
        return std::nullopt;
    // A whole number keeps all its digits; only a double goes through the range check.
    if (const auto *whole = std::get_if<qint64>(&value->value))
        return *whole;
    if (const auto *fraction = std::get_if<double>(&value->value))
        return truncatedInteger(*fraction);
    return std::nullopt;
}

std::optional<QString> anyString(const JSONValue::Object &object, const QString &key)
{
    const auto it = object.constFind(key);
    if (it == object.constEnd())
        return std::nullopt;
    return it->toString();
}

std::optional<qint64> truncatedInteger(double value)
{
    // NaN compares false with both limits below, so without this test it would reach the cast.
    if (!std::isfinite(value))
        return std::nullopt;
    const double cut = std::trunc(value);
    // 2^63 is exactly representable; every double below it and at least -2^63 converts without loss.
    constexpr double limit = 9223372036854775808.0;
    // 2^63 itself is refused, as the largest qint64 is one less, while -2^63 is accepted. Casting
    // a double outside the range would be undefined.
    if (cut >= limit || cut < -limit)
        return std::nullopt;
    return qint64(cut);
}

} // namespace lumora::InsJSON
