#pragma once

#include <QString>
#include <QStringView>

#include <array>
#include <optional>

namespace lumora {

// A task's cell in the importance/urgency matrix; raw texts "Q1" to "Q4".
enum class Quadrant { q1, q2, q3, q4 };

// The value of one matrix axis; raw texts "high" and "low". Tasks keep the raw texts themselves.
enum class AxisValue { high, low };

// The quadrants in picker order.
inline constexpr std::array<Quadrant, 4> allQuadrants = {Quadrant::q1, Quadrant::q2, Quadrant::q3, Quadrant::q4};

QString rawValue(Quadrant quadrant);
QString rawValue(AxisValue axis);
// Only the exact raw texts are accepted (case counts: "q1" is no quadrant).
std::optional<Quadrant> quadrantFromRaw(QStringView raw);
std::optional<AxisValue> axisValueFromRaw(QStringView raw);

} // namespace lumora
