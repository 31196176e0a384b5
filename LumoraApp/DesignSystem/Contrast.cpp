#include "DesignSystem/Contrast.h"

#include <algorithm>
#include <cmath>

namespace lumora::Contrast {

namespace {

double linear(double channel)
{
    return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
}

// In whole 8-bit steps, as the colour is drawn (a Text keeps no finer one), so that what is judged is
// what shows.
QColor mixed(const QColor &from, const QColor &to, double share)
{
    const auto channel = [share](int a, int b) { return int(std::lround(a + (b - a) * share)); };
    return QColor(channel(from.red(), to.red()), channel(from.green(), to.green()), channel(from.blue(), to.blue()));
}

} // namespace

double luminance(const QColor &color)
{
    const QColor rgb = color.toRgb();
    return 0.2126 * linear(rgb.redF()) + 0.7152 * linear(rgb.greenF()) + 0.0722 * linear(rgb.blueF());
}

double ratio(const QColor &a, const QColor &b)
{
    const double first = luminance(a);
    const double second = luminance(b);
    return (std::max(first, second) + 0.05) / (std::min(first, second) + 0.05);
}

QColor composite(const QColor &over, double alpha, const QColor &under)
{
    return mixed(under.toRgb(), over.toRgb(), std::clamp(alpha, 0.0, 1.0));
}

QColor readable(const QColor &color, const QColor &ground, const QColor &strongest, double minimum)
{
    // Steps of a twentieth: fine enough that the result lands just past the minimum.
    constexpr int steps = 20;
    const QColor from = color.toRgb();
    for (int step = 0; step < steps; ++step) {
        const QColor candidate = mixed(from, strongest.toRgb(), double(step) / steps);
        if (ratio(candidate, ground) >= minimum)
            return candidate;
    }
    return strongest.toRgb();
}

} // namespace lumora::Contrast
