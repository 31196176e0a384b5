#pragma once

#include "model/LedgerRecords.h"

#include <QStringView>

namespace lumora {

// Whether a ledger entry's day falls in a month key: the first seven characters of its day, as text.
bool isInMonth(const LedgerTransaction &entry, QStringView month);

} // namespace lumora
