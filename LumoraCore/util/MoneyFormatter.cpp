/*
 * Picks precision and scale for an amount; NumberFormat writes the digits.
 */
#include "util/MoneyFormatter.h"

#include "util/NumberFormat.h"

#include <cmath>

namespace lumora::MoneyFormatter {

QString money(double amount)
{
    const QString text = NumberFormat::groupedDecimal(amount, 2, 2);
    // Empty means the amount was not finite.
    return text.isEmpty() ? u"0.00"_qs : text;
}

QString shortForm(double amount)
{
    // The magnitude only picks the branch, so -12345 gives "-1.2w".
    const double magnitude = std::fabs(amount);
    if (magnitude >= 10000)
        return NumberFormat::printfFixed(amount / 10000, 1) % u'w';
    if (magnitude >= 1000)
        return NumberFormat::printfFixed(amount, 0);
    return NumberFormat::printfFixed(amount, 2);
}

} // namespace lumora::MoneyFormatter
