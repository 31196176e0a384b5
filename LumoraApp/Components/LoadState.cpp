/*
 * Tests the flags in order of weight, so loaded content outranks a failure and a running retry.
 */
#include "Components/LoadState.h"

namespace lumora {

LoadState loadState(bool ended, bool running, bool failed, bool empty)
{
    if (!ended)
        return LoadState::Loading;
    if (!empty)
        return LoadState::Shown;
    if (failed)
        return running ? LoadState::Loading : LoadState::Failed;
    return LoadState::Empty;
}

} // namespace lumora
