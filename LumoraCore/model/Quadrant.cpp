#include "model/Quadrant.h"

namespace lumora {

QString rawValue(Quadrant quadrant)
{
    switch (quadrant) {
    case Quadrant::q1:
        return u"Q1"_qs;
    case Quadrant::q2:
        return u"Q2"_qs;
    case Quadrant::q3:
        return u"Q3"_qs;
    case Quadrant::q4:
        return u"Q4"_qs;
    }
    Q_UNREACHABLE();
}

QString rawValue(AxisValue axis)
{
    return axis == AxisValue::high ? u"high"_qs : u"low"_qs;
}

std::optional<Quadrant> quadrantFromRaw(QStringView raw)
{
    for (const Quadrant quadrant : allQuadrants) {
        if (raw == rawValue(quadrant))
            return quadrant;
    }
    return std::nullopt;
}

std::optional<AxisValue> axisValueFromRaw(QStringView raw)
{
    if (raw == u"high")
        return AxisValue::high;
    if (raw == u"low")
        return AxisValue::low;
    return std::nullopt;
}

} // namespace lumora
