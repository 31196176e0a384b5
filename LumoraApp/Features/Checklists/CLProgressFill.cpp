/*
 * Forwards to progressFillWidth(), so QML and C++ share one rule for the bar.
 */
#include "CLProgressFill.h"

#include "ChecklistCard.h"

namespace lumora {

double CLProgressFill::width(int progress, double trackWidth) const
{
    return progressFillWidth(progress, trackWidth);
}

} // namespace lumora
