/*
 * Registers the two bundled icon fonts, passes the family names they report on to Symbols, and
 * then sets the application's default font. Emoji draws on the same text and emoji families in the
 * opposite order.
 */
#include "DesignSystem/Fonts.h"

#include "DesignSystem/Symbols.h"

#include <QFont>
#include <QFontDatabase>
#include <QGuiApplication>

namespace lumora {

namespace {

const QString textFamily = u"Noto Sans CJK SC"_qs;
const QString emojiFamily = u"Noto Color Emoji"_qs;

} // namespace

QString Emoji::fontFamily()
{
    return emojiFamily;
}

QFont Emoji::font(int pixelSize)
{
    QFont font(emojiFamily);
    font.setFamilies({emojiFamily, textFamily});
    font.setPixelSize(pixelSize);
    return font;
}

QString Emoji::shown(QString text)
{
    // The parameter is a copy, so the caller's text keeps its selectors.
    return text.remove(QChar(0xFE0E)).remove(QChar(0xFE0F));
}

void installFonts()
{
    const int id = QFontDatabase::addApplicationFont(u":/lumora/fonts/MaterialIcons-Regular.ttf"_qs);
    const QStringList families = QFontDatabase::applicationFontFamilies(id);
    // A font that could not be loaded reports no families. The name held by Symbols then stays as
    // it was, and first() is not called on an empty list.
    if (!families.isEmpty())
        Symbols::setFontFamily(families.first());
    const int outlineId = QFontDatabase::addApplicationFont(u":/lumora/fonts/materialdesignicons-webfont.ttf"_qs);
    const QStringList outlineFamilies = QFontDatabase::applicationFontFamilies(outlineId);
    if (!outlineFamilies.isEmpty())
        Symbols::setOutlineFontFamily(outlineFamilies.first());

    QFont font(textFamily);
    // Emoji in titles and notes come from the colour emoji font when the text font lacks them.
    font.setFamilies({textFamily, emojiFamily});
    QGuiApplication::setFont(font);
}

} // namespace lumora
