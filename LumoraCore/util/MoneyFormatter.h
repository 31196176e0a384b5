#pragma once

#include <QString>

// The two amount texts of the ledger screens, for amounts in yuan. Both write "." as the decimal
// point and "-" as the minus sign whatever the machine's locale.
namespace lumora::MoneyFormatter {

// Two decimals, digits grouped by ",": 1234.5 gives "1,234.50". Ties round to the even digit of the
// amount's shortest decimal form (0.125 gives "0.12", 0.135 gives "0.14"); "0.00" for NaN and
// infinities.
QString money(double amount);

// The compact text (`short` is taken by C++): from 10000 in absolute value the amount in ten
// thousands with one decimal and "w" (12345 gives "1.2w"), from 1000 the whole amount (1000 gives
// "1000"), below that two decimals. The thresholds test the amount before rounding, so 9999.99 gives
// "10000"; rounding is printf's, on the double's exact value.
QString shortForm(double amount);

} // namespace lumora::MoneyFormatter
