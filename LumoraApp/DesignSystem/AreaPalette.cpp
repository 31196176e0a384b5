#include "DesignSystem/AreaPalette.h"

#include "DesignSystem/ColorHex.h"

namespace lumora::AreaPalette {

const QStringList &colors()
{
    static const QStringList palette{u"#E8BCC8"_qs, u"#B6D2DE"_qs, u"#BFDDC2"_qs, u"#EBCDA8"_qs,
                                     u"#CBBFD9"_qs, u"#EBD8AB"_qs, u"#B4CCBE"_qs, u"#ECC2AC"_qs};
    return palette;
}

QColor color(int index)
{
    const QStringList &palette = colors();
    const auto count = int(palette.size());
    // Negative positions wrap the same way, so -1 is the last colour.
    return colorFromHex(palette.at(((index % count) + count) % count));
}

} // namespace lumora::AreaPalette
