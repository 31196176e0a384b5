#include "finance/ParseDecimal.h"

#include <charconv>
#include <cmath>
#include <string>

namespace lumora {

namespace {

bool isDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

} // namespace

std::optional<double> parseDecimal(QStringView text)
{
    const QStringView trimmed = text.trimmed();
    std::string ascii;
    ascii.reserve(size_t(trimmed.size()));
    qsizetype i = 0;
    const auto takeDigits = [&] {
        const qsizetype from = i;
        while (i < trimmed.size() && isDigit(trimmed[i]))
            ascii.push_back(char(trimmed[i++].unicode()));
        return i - from;
    };

    // The reader takes no leading "+": the sign is checked here and only a "-" passed on.
    if (i < trimmed.size() && (trimmed[i] == u'+' || trimmed[i] == u'-')) {
        if (trimmed[i] == u'-')
            ascii.push_back('-');
        ++i;
    }
    qsizetype digits = takeDigits();
    if (i < trimmed.size() && trimmed[i] == u'.') {
        ascii.push_back('.');
        ++i;
        digits += takeDigits();
    }
    if (digits == 0)
        return std::nullopt;
    if (i < trimmed.size() && (trimmed[i] == u'e' || trimmed[i] == u'E')) {
        ascii.push_back('e');
        ++i;
        if (i < trimmed.size() && (trimmed[i] == u'+' || trimmed[i] == u'-'))
            ascii.push_back(char(trimmed[i++].unicode()));
        if (takeDigits() == 0)
            return std::nullopt;
    }
    if (i != trimmed.size())
        return std::nullopt;

    double value = 0;
    const char *end = ascii.data() + ascii.size();
    const auto [stop, error] = std::from_chars(ascii.data(), end, value);
    if (error != std::errc() || stop != end || !std::isfinite(value))
        return std::nullopt;
    return value;
}

} // namespace lumora
