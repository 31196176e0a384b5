/*
 * Translates a quadrant into the importance and urgency fields of a task patch.
 */
#include "Features/Tasks/TasksQuadrantCycle.h"

namespace lumora::TasksQuadrantCycle {

namespace {

// Importance comes first, then urgency: q2 gives high and low, q3 gives low and high.
std::pair<AxisValue, AxisValue> axesOf(Quadrant quadrant)
{
    switch (quadrant) {
    case Quadrant::q1:
        return {AxisValue::high, AxisValue::high};
    case Quadrant::q2:
        return {AxisValue::high, AxisValue::low};
    case Quadrant::q3:
        return {AxisValue::low, AxisValue::high};
    case Quadrant::q4:
        break;
    }
    return {AxisValue::low, AxisValue::low};
}

} // namespace

JSONValue::Object patch(std::optional<Quadrant> quadrant)
{
    // The nulls are written out, so both keys are present in the patch even when there is no
    // quadrant.
    if (!quadrant)
        return {{u"importance"_qs, JSONValue(nullptr)}, {u"urgency"_qs, JSONValue(nullptr)}};
    const auto [importance, urgency] = axesOf(*quadrant);
    return {{u"importance"_qs, JSONValue(rawValue(importance))}, {u"urgency"_qs, JSONValue(rawValue(urgency))}};
}

} // namespace lumora::TasksQuadrantCycle
