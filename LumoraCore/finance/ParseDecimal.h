#pragma once

#include <QStringView>

#include <optional>

namespace lumora {

// A plain number as typed into a form: after trimming, an optional sign, digits with an optional "."
// fraction (or "." and digits) and an optional exponent, read without regard to the locale. Nothing
// for any other text and for a value that is not finite ("nan", "inf", "0x10", "1e999", "1,5", ""),
// which would otherwise travel in a request body as null.
std::optional<double> parseDecimal(QStringView text);

} // namespace lumora
