#include "util/TextOrder.h"

#include <algorithm>

namespace lumora {

namespace {

// Moves the surrogates above every other UTF-16 unit, which makes unit order code point order.
char16_t codePointRank(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= 0xE000)
        return char16_t(u - 0x800);
    if (u >= 0xD800)
        return char16_t(u + 0x2000);
    return u;
}

} // namespace

bool codePointLess(QStringView a, QStringView b)
{
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                        [](QChar x, QChar y) { return codePointRank(x) < codePointRank(y); });
}

} // namespace lumora
