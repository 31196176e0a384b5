#pragma once

#include <QString>
#include <QStringView>

#include <optional>

// Amounts as Chinese policies write them and as people type them into the policy form.
namespace lumora::InsuranceAmount {

// "，" and "," group the digits, a trailing "元" names the unit and "万" before it counts ten thousands:
// "50万元" is 500000, "1.5万" 15000, "12,000" 12000. Full-width digits read as digits and blanks around the
// parts are left out. The number itself reads as parseDecimal reads it; nothing for a text that reads as
// no amount ("abc12", "1.000.000", "").
std::optional<double> read(QStringView text);

// Every decimal digit as its ASCII digit and the full-width comma as ",", the rest unchanged.
QString asciiDigits(QStringView text);

// An amount in 万 as a decimal text in 元, by moving the point four places on the digits, so nothing is
// rounded ("1.5" gives "15000", "0.00005" gives "0.5"). Commas are dropped first; nothing for a text that
// is then not a number of parseDecimal's grammar without sign and exponent (digits with at most one point).
std::optional<QString> tenThousandsInYuan(QStringView amount);

} // namespace lumora::InsuranceAmount
