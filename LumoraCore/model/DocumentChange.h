#pragma once

#include "model/ListChange.h"
#include "model/LumoraData.h"

namespace lumora {

// How a document differs from the one it replaced: the stretch of each long list that changed, and
// whether each short list changed at all. Screens that file thousands of records use it to refile only
// the changed ones.
struct DocumentChange {
    ListChange tasks;
    ListChange transactions;
    bool areas = false;
    bool projects = false;
    bool categories = false;
    bool accounts = false;
    bool budgets = false;

    static DocumentChange between(const LumoraData &before, const LumoraData &after);
};

} // namespace lumora
