#pragma once

#include <QString>
#include <QStringView>

namespace lumora {

// The identifier of a record made on this device: the prefix, "_" and the first 8 hexadecimal digits
// (upper case) of a fresh UUID, e.g. "a_3F9C01B2". The server keeps it as given.
QString newId(QStringView prefix);

} // namespace lumora
