/*
 * Judges structured content by presence alone, so even an empty project path counts.
 */
#include "tasks/QuickEntryResult.h"

namespace lumora {

bool QuickEntryResult::hasStructuredContent() const
{
    return when || deadline || importance || urgency || projectPath || !tags.isEmpty();
}

} // namespace lumora
