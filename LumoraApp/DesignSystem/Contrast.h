#pragma once

#include <QColor>

namespace lumora::Contrast {

// The contrast that small text needs to stay readable on its ground.
inline constexpr double readableRatio = 4.5;

// The relative luminance of an opaque colour, from 0 (black) to 1 (white).
double luminance(const QColor &color);
// How far apart two opaque colours read, from 1 (the same) to 21 (black on white); either order.
double ratio(const QColor &a, const QColor &b);
// The opaque colour that `over`, painted with the opacity `alpha`, makes on `under`.
QColor composite(const QColor &over, double alpha, const QColor &under);
// `color` when it reads on `ground` at `minimum`; else the least mix of it towards `strongest` that
// does, so a tint keeps as much of its hue as it can. `strongest` itself when no mix is enough.
QColor readable(const QColor &color, const QColor &ground, const QColor &strongest, double minimum = readableRatio);

} // namespace lumora::Contrast
