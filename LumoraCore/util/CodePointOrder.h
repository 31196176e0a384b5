#pragma once

#include <QStringView>

namespace lumora {

// Orders texts by Unicode code point. Plain QString comparison works on UTF-16 units and so puts the
// characters U+E000 to U+FFFF after every character outside the Basic Multilingual Plane.
bool codePointLess(QStringView a, QStringView b);

} // namespace lumora
