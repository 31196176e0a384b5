/*
 * Hashes id and label together, the same fields equality compares.
 */
#include "FinanceOption.h"

#include <QHashFunctions>

namespace lumora {

size_t qHash(const FinanceOption &option, size_t seed)
{
    return qHashMulti(seed, option.id, option.label);
}

} // namespace lumora
