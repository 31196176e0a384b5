#include "json/WideIntegers.h"

#include <string_view>

namespace lumora::detail {

namespace {

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

bool isNumberByte(char c)
{
    return isDigit(c) || c == '-' || c == '+' || c == '.' || c == 'e' || c == 'E';
}

// A number written as an integer whose value lies below the smallest signed or above the largest
// unsigned 64-bit integer. Integers have no leading zeros, so the digit count orders them.
bool isWideInteger(std::string_view number)
{
    const bool negative = number.starts_with('-');
    const std::string_view digits = number.substr(negative ? 1 : 0);
    if (digits.empty())
        return false;
    for (const char c : digits) {
        if (!isDigit(c))
            return false;
    }
    const std::string_view limit = negative ? "9223372036854775808" : "18446744073709551615";
    return digits.size() > limit.size() || (digits.size() == limit.size() && digits > limit);
}

} // namespace

WidenedIntegers wideIntegersAsDoubles(QByteArrayView json)
{
    WidenedIntegers widened;
    const char *const bytes = json.data();
    const qsizetype size = json.size();
    qsizetype copied = 0;
    std::size_t number = 0;
    for (qsizetype i = 0; i < size;) {
        const char c = bytes[i];
        if (c == '"') {
            // A backslash takes the byte after it along, so an escaped quote does not end the string.
            for (++i; i < size && bytes[i] != '"'; ++i) {
                if (bytes[i] == '\\')
                    ++i;
            }
            ++i;
            continue;
        }
        if (c != '-' && !isDigit(c)) {
            ++i;
            continue;
        }
        const qsizetype start = i;
        while (i < size && isNumberByte(bytes[i]))
            ++i;
        if (isWideInteger(std::string_view(bytes + start, std::size_t(i - start)))) {
            widened.text.append(bytes + copied, i - copied).append(".0");
            copied = i;
            widened.numbers.push_back(number);
        }
        ++number;
    }
    if (widened.numbers.empty())
        return {};
    widened.text.append(bytes + copied, size - copied);
    return widened;
}

} // namespace lumora::detail
