#pragma once

#include <QByteArray>
#include <QByteArrayView>

#include <cstddef>
#include <vector>

namespace lumora::detail {

// The parser refuses an integer beyond the 64-bit range (signed or unsigned), and with it the whole
// text, although such a number is still a number to every double field. The same text with ".0"
// after each such integer outside strings reads it as the double it is.
struct WidenedIntegers {
    QByteArray text;
    // Where the widened integers stand among all the numbers of the text, in order.
    std::vector<std::size_t> numbers;
};

// Empty when the text holds no integer beyond the 64-bit range.
WidenedIntegers wideIntegersAsDoubles(QByteArrayView json);

} // namespace lumora::detail
