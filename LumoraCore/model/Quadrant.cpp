/*
 * Converts quadrants and axis values to their raw texts and back. One table for each enum serves
 * both directions, so rawValue and the FromRaw functions cannot disagree about a text; a new enum
 * value needs its row there.
 */
#include "model/Quadrant.h"

#include "util/EnumTexts.h"

namespace lumora {

namespace {

constexpr std::array<EnumText<Quadrant>, 4> quadrantTexts = {{
    {Quadrant::q1, u"Q1"},
    {Quadrant::q2, u"Q2"},
    {Quadrant::q3, u"Q3"},
    {Quadrant::q4, u"Q4"},
}};

constexpr std::array<EnumText<AxisValue>, 2> axisTexts = {{{AxisValue::high, u"high"}, {AxisValue::low, u"low"}}};

} // namespace

QString rawValue(Quadrant quadrant)
{
    return textOf(quadrantTexts, quadrant);
}
QString rawValue(AxisValue axis)
{
    return textOf(axisTexts, axis);
}
std::optional<Quadrant> quadrantFromRaw(QStringView raw)
{
    return valueOf(quadrantTexts, raw);
}
std::optional<AxisValue> axisValueFromRaw(QStringView raw)
{
    return valueOf(axisTexts, raw);
}

} // namespace lumora
