/*
 * Turns doubles into text through std::to_chars, which ignores the locale. printfFixed lets
 * to_chars round the exact binary value, while groupedDecimal takes the shortest digits and rounds
 * them itself as characters, so the two can differ on the same input.
 */
#include "util/NumberFormat.h"

#include <QtGlobal>

#include <charconv>
#include <cmath>
#include <string>

namespace lumora::NumberFormat {

namespace {

// Room for the integer digits of the largest double (309), a sign and a point.
constexpr int integerRoom = 320;

} // namespace

QString printfFixed(double value, int precision)
{
    Q_ASSERT(precision >= 0);
    // std::to_chars is specified to write what printf writes in the "C" locale; printf itself would
    // follow the LC_NUMERIC locale that QCoreApplication installs from the environment.
    std::string text(integerRoom + precision, '\0');
    const auto result =
        std::to_chars(text.data(), text.data() + text.size(), value, std::chars_format::fixed, precision);
    text.resize(result.ptr - text.data());
    return QString::fromLatin1(text);
}

QString groupedDecimal(double value, int minFractionDigits, int maxFractionDigits)
{
    Q_ASSERT(0 <= minFractionDigits && minFractionDigits <= maxFractionDigits);
    if (!std::isfinite(value))
        return {};

    // Shortest round-trip digits in positional notation, e.g. "999.995" or "100000000000000000000".
    std::string shortest(integerRoom + 20, '\0');
    // The sign is left off here and decided after rounding. Small values need the most room:
    // 2.2250738585072014e-308 takes 326 of the 340 characters.
    const auto written =
        std::to_chars(shortest.data(), shortest.data() + shortest.size(), std::fabs(value), std::chars_format::fixed);
    shortest.resize(written.ptr - shortest.data());
    const std::size_t point = shortest.find('.');
    std::string integer = shortest.substr(0, point);
    std::string fraction = point == std::string::npos ? std::string() : shortest.substr(point + 1);

    if (fraction.size() > std::size_t(maxFractionDigits)) {
        const char firstDropped = fraction[maxFractionDigits];
        // An exact tie is a 5 with nothing but zeros after it; then an odd last kept digit rounds
        // up and an even one stays.
        const bool moreAfter = fraction.find_first_not_of('0', maxFractionDigits + 1) != std::string::npos;
        fraction.resize(maxFractionDigits);
        std::string digits = integer + fraction;
        const bool lastKeptOdd = (digits.back() - '0') % 2 == 1;
        if (firstDropped > '5' || (firstDropped == '5' && (moreAfter || lastKeptOdd))) {
            // The carry runs through integer and fraction as one number: 999.995 to two places
            // holds "99999", turns to "00000", gains a leading 1 and splits into "1000" and "00".
            std::size_t at = digits.size();
            while (at > 0 && digits[at - 1] == '9')
                digits[--at] = '0';
            if (at == 0)
                digits.insert(digits.begin(), '1');
            else
                ++digits[at - 1];
        }
        integer = digits.substr(0, digits.size() - fraction.size());
        fraction = digits.substr(integer.size());
    }
    while (fraction.size() > std::size_t(minFractionDigits) && fraction.back() == '0')
        fraction.pop_back();
    fraction.resize(std::max(fraction.size(), std::size_t(minFractionDigits)), '0');

    // Tested on the rounded digits, so -0.004 to two places gives "0.00".
    const bool isZero =
        integer.find_first_not_of('0') == std::string::npos && fraction.find_first_not_of('0') == std::string::npos;
    std::string text = value < 0 && !isZero ? "-" : "";
    for (std::size_t i = 0; i < integer.size(); ++i) {
        // A comma goes where the digits left are a multiple of three: "1234567" breaks before 2
        // and 5.
        if (i > 0 && (integer.size() - i) % 3 == 0)
            text += ',';
        text += integer[i];
    }
    if (!fraction.empty())
        text += '.' + fraction;
    return QString::fromLatin1(text);
}

} // namespace lumora::NumberFormat
