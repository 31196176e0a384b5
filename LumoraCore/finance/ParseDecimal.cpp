/*
 * Splits a typed number into its parts, then rebuilds those parts as plain ASCII for
 * std::from_chars. splitDecimal holds the whole grammar and converts nothing; parseDecimal trims
 * the text, joins the parts again and refuses what does not convert to a finite double. The parts
 * are views into the caller's text, so that text must outlive them.
 */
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

bool isSign(QChar c)
{
    return c == u'+' || c == u'-';
}

} // namespace

std::optional<DecimalText> splitDecimal(QStringView text)
{
    qsizetype i = 0;
    const auto take = [&](auto accepts) {
        const qsizetype from = i;
        while (i < text.size() && accepts(text[i]))
            ++i;
        return text.sliced(from, i - from);
    };
    const auto takeSign = [&] { return i < text.size() && isSign(text[i]) ? text.sliced(i++, 1) : QStringView(); };

    DecimalText parts;
    parts.sign = takeSign();
    parts.whole = take(isDigit);
    if (i < text.size() && text[i] == u'.') {
        ++i;
        parts.fraction = take(isDigit);
    }
    // A lone sign or point has no digits and is refused here, while "5." and ".5" both pass.
    if (parts.whole.isEmpty() && parts.fraction.isEmpty())
        return std::nullopt;
    if (i < text.size() && (text[i] == u'e' || text[i] == u'E')) {
        ++i;
        const qsizetype from = i;
        takeSign();
        if (take(isDigit).isEmpty())
            return std::nullopt;
        parts.hasExponent = true;
        parts.exponent = text.sliced(from, i - from);
    }
    // Whatever the grammar did not consume, such as the second point of "1.2.3", refuses the whole
    // text.
    if (i != text.size())
        return std::nullopt;
    return parts;
}

std::optional<double> parseDecimal(QStringView text)
{
    const std::optional<DecimalText> parts = splitDecimal(text.trimmed());
    if (!parts)
        return std::nullopt;
    // The reader takes no leading "+": only a "-" is passed on.
    std::string ascii;
    if (parts->sign == u"-")
        ascii.push_back('-');
    const auto append = [&ascii](QStringView part) {
        for (const QChar c : part)
            ascii.push_back(char(c.unicode()));
    };
    append(parts->whole);
    // The point is written even without a fraction, which from_chars accepts: "5" becomes "5." and
    // "+1.5E+3" becomes "1.5e+3".
    ascii.push_back('.');
    append(parts->fraction);
    if (parts->hasExponent) {
        ascii.push_back('e');
        append(parts->exponent);
    }

    double value = 0;
    const char *end = ascii.data() + ascii.size();
    const auto [stop, error] = std::from_chars(ascii.data(), end, value);
    if (error != std::errc() || stop != end || !std::isfinite(value))
        return std::nullopt;
    return value;
}

} // namespace lumora
