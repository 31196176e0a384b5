/*
 * Tests an entry's month by comparing month keys as text.
 */
#include "finance/LedgerMonth.h"

#include "util/DateUtils.h"

namespace lumora {

bool isInMonth(const LedgerTransaction &entry, QStringView month)
{
    return DateUtils::monthKey(entry.date) == month;
}

} // namespace lumora
