#pragma once

#include <QStringView>

namespace lumora {

// Orders texts by their Unicode code points. Comparing UTF-16 units instead would put characters
// beyond U+FFFF (emoji among them) before those from U+E000 to U+FFFF.
bool codePointLess(QStringView a, QStringView b);

} // namespace lumora
