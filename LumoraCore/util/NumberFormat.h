#pragma once

#include <QString>

// Number texts that never depend on the machine's locale: "." as the decimal point, "-" as the minus
// sign, "," between groups of three digits where grouping is asked for.
namespace lumora::NumberFormat {

// What C's printf writes for "%.<precision>f" in the "C" locale: the double's exact binary value
// rounded to nearest, an exact tie going to the even digit (12.5 gives "12", 2.675 gives "2.67",
// since the double lies just below 2.675). "nan" and "inf" for non-finite values.
QString printfFixed(double value, int precision);

// The value's shortest decimal form (the fewest digits that read back as the same double) rounded
// to at most `maxFractionDigits` with ties to the even digit (2.675 gives "2.68", 0.125 gives
// "0.12"), trailing zeros dropped down to `minFractionDigits`, the integer digits grouped by ",".
// A value that rounds to zero carries no minus sign. The empty text for NaN and infinities.
QString groupedDecimal(double value, int minFractionDigits, int maxFractionDigits);

} // namespace lumora::NumberFormat
