#pragma once

#include <QStringView>

#include <optional>

namespace lumora {

// The one grammar of a number as typed: an optional sign, digits with an optional "." fraction (or "."
// and digits) and an optional exponent ("e" or "E", an optional sign, digits). ASCII digits only.
struct DecimalText {
    QStringView sign;     // "", "+" or "-"
    QStringView whole;    // the digits before the point
    QStringView fraction; // the digits after it
    bool hasExponent = false;
    QStringView exponent; // its sign and digits
};

// The parts of exactly this text, blanks included; nothing for a text that is not such a number.
std::optional<DecimalText> splitDecimal(QStringView text);

// A plain number as typed into a form: after trimming, a number of the grammar above, read without
// regard to the locale. Nothing for any other text and for a value that is not finite ("nan", "inf",
// "0x10", "1e999", "1,5", ""), which would otherwise travel in a request body as null.
std::optional<double> parseDecimal(QStringView text);

} // namespace lumora
