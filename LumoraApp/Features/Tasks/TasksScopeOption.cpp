/*
 * Hashes the same two fields that operator== compares, so equal options hash alike.
 */
#include "Features/Tasks/TasksScopeOption.h"

#include <QHashFunctions>

namespace lumora {

size_t qHash(const TasksScopeOption &option, size_t seed)
{
    return qHashMulti(seed, option.id, option.label);
}

} // namespace lumora
