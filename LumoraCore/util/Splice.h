#pragma once

#include "model/ListChange.h"

#include <iterator>
#include <vector>

namespace lumora {

// Brings a vector kept per record of a list from the old list to the new one: the values of the
// change's stretch give way to `replacement`, one per record of the new stretch. Those after it move
// only when the stretch changed its length.
template <typename T> void splice(std::vector<T> &values, const ListChange &change, std::vector<T> replacement)
{
    const auto first = values.begin() + change.first;
    if (change.oldEnd - change.first == qsizetype(replacement.size())) {
        std::move(replacement.begin(), replacement.end(), first);
        return;
    }
    values.erase(first, values.begin() + change.oldEnd);
    values.insert(values.begin() + change.first, std::make_move_iterator(replacement.begin()),
                  std::make_move_iterator(replacement.end()));
}

} // namespace lumora
