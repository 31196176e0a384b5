#pragma once

#include "api/JSONValue.h"
#include "model/Quadrant.h"

#include <optional>

namespace lumora::TasksQuadrantCycle {

// The patch that files a task under the quadrant: both axes, always. No quadrant clears both, so the
// task reads back as having none.
JSONValue::Object patch(std::optional<Quadrant> quadrant);

} // namespace lumora::TasksQuadrantCycle
