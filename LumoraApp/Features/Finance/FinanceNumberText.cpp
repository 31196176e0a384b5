/*
 * Writes doubles as field text with std::to_chars, which ignores the locale. Whole values below a
 * bound go out in fixed notation, the rest as the shortest round trip.
 */
#include "FinanceNumberText.h"

#include <charconv>
#include <cmath>

namespace lumora::FinanceNumberText {

namespace {

QString shortestRoundTrip(double value)
{
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return QString::fromLatin1(buffer, result.ptr - buffer);
}

QString integerDigits(double value)
{
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 0);
    return QString::fromLatin1(buffer, result.ptr - buffer);
}

bool isWhole(double value)
{
    return std::isfinite(value) && value == std::trunc(value);
}

} // namespace

QString plainAmount(double amount)
{
    if (!(amount > 0) || !std::isfinite(amount))
        return {};
    // The shortest form alone would turn 100000 into "1e+05", so whole amounts take the fixed
    // path.
    if (isWhole(amount) && amount < 1e15)
        return integerDigits(amount);
    return shortestRoundTrip(amount);
}

QString formText(double value)
{
    if (!std::isfinite(value))
        return {};
    // Negative zero equals 0, so it is swapped for 0.0 and gives "0.0" instead of "-0.0".
    if (isWhole(value) && std::abs(value) < 1e16)
        return integerDigits(value == 0 ? 0.0 : value) + u".0";
    return shortestRoundTrip(value);
}

} // namespace lumora::FinanceNumberText
