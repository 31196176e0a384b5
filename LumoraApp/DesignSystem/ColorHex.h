#pragma once

#include <QColor>
#include <QStringView>

namespace lumora {

// Reads a stored colour text such as "#E8BCC8", "F60" or " ffffff\n". Never fails: a text without
// hexadecimal digits gives black. The colour is always opaque; of a longer run of digits only the
// last six count, so "#FF112233" reads as 112233.
QColor colorFromHex(QStringView text);

} // namespace lumora
