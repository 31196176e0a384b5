#include "DesignSystem/Fonts.h"

#include "DesignSystem/Symbols.h"

#include <QFont>
#include <QFontDatabase>
#include <QGuiApplication>

namespace lumora {

void installFonts()
{
    const int id = QFontDatabase::addApplicationFont(u":/lumora/fonts/MaterialIcons-Regular.ttf"_qs);
    const QStringList families = QFontDatabase::applicationFontFamilies(id);
    if (!families.isEmpty())
        Symbols::setFontFamily(families.first());
    const int outlineId = QFontDatabase::addApplicationFont(u":/lumora/fonts/materialdesignicons-webfont.ttf"_qs);
    const QStringList outlineFamilies = QFontDatabase::applicationFontFamilies(outlineId);
    if (!outlineFamilies.isEmpty())
        Symbols::setOutlineFontFamily(outlineFamilies.first());

    QFont font(u"Noto Sans CJK SC"_qs);
    // Emoji in titles and notes come from the colour emoji font when the text font lacks them.
    font.setFamilies({u"Noto Sans CJK SC"_qs, u"Noto Color Emoji"_qs});
    QGuiApplication::setFont(font);
}

} // namespace lumora
