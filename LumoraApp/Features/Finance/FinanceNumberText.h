#pragma once

#include <QString>

// The texts the ledger's fields start from, for amounts in yuan. Both are the shortest decimal text that
// reads back as the same double, with "." as the decimal point whatever the machine's locale.
namespace lumora::FinanceNumberText {

// The amount field's text: empty for 0 or less (and for NaN and infinity), plain integer digits for a whole amount
// below 10^15 ("35"), the shortest round trip otherwise ("35.5", "0.3").
QString plainAmount(double amount);

// The edit form's text of a stored number: whole values below 10^16 end in ".0" ("100.0"), others are
// the shortest round trip ("4.9", "5123.45"); the empty text for NaN and infinities, which no form
// could read back.
QString formText(double value);

} // namespace lumora::FinanceNumberText
