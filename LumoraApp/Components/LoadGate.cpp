/*
 * Ends a load by raising the finished number to the newest.
 */
#include "Components/LoadGate.h"

namespace lumora {

bool LoadGate::finish(Ticket ticket)
{
    if (!isCurrent(ticket))
        return false;
    m_finished = m_newest;
    return true;
}

} // namespace lumora
