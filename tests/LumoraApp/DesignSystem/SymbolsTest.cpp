/*
 * Checks that symbol names resolve to glyphs which the loaded icon fonts really contain. Each name
 * is looked up for its character and its font family, and the raw font of that family is then
 * asked whether it has the character. This catches a mapping that would compile but draw an empty
 * box.
 */
#include "DesignSystem/Symbols.h"

#include <QFont>
#include <QRawFont>

#include <gtest/gtest.h>

using namespace lumora;

namespace {

TEST(Symbols, AnUnknownNameHasNoGlyph)
{
    EXPECT_EQ(Symbols::glyph(u"no.such.symbol"), std::nullopt);
    EXPECT_EQ(Symbols::glyph(u""), std::nullopt);
    // Lookup is case-sensitive: "gearshape" is a known symbol, its capitalised form is not.
    EXPECT_EQ(Symbols::glyph(u"Gearshape"), std::nullopt);
}

QRawFont rawFont(const QString &family)
{
    QFont font(family);
    font.setPixelSize(24);
    return QRawFont::fromFont(font);
}

TEST(Symbols, EveryMappedGlyphIsInItsIconFont)
{
    // An empty family would make Qt pick a default font, and the checks below would then test the
    // wrong one.
    ASSERT_FALSE(Symbols::fontFamily().isEmpty()) << "the icon font was not loaded";
    ASSERT_FALSE(Symbols::outlineFontFamily().isEmpty()) << "the outline icon font was not loaded";
    const QRawFont material = rawFont(Symbols::fontFamily());
    ASSERT_TRUE(material.isValid());
    // Font matching may substitute another family without reporting an error, so the resolved name
    // is compared before the font is relied on.
    ASSERT_EQ(material.familyName(), Symbols::fontFamily());
    for (const QString &name : Symbols::names()) {
        const std::optional<QChar> glyph = Symbols::glyph(name);
        ASSERT_TRUE(glyph) << name.toStdString();
        const QRawFont raw = rawFont(Symbols::fontFamily(name));
        ASSERT_EQ(raw.familyName(), Symbols::fontFamily(name)) << name.toStdString();
        EXPECT_TRUE(raw.supportsCharacter(*glyph)) << name.toStdString();
        // An inner glyph is looked up in the main icon font even when the symbol's outer glyph
        // comes from the outline font.
        if (const std::optional<QChar> inner = Symbols::innerGlyph(name)) {
            EXPECT_TRUE(material.supportsCharacter(*inner)) << name.toStdString();
        }
    }
}

// The five tabs draw one family of outline glyphs; the yen sign has no circled glyph, so it is drawn
// inside a circle of that family.
TEST(Symbols, TheTabSymbolsAreOutlinesOfOneFamily)
{
    for (const char16_t *name :
         {u"checkmark.circle", u"yensign.circle", u"shield", u"bookmark", u"list.bullet.clipboard"})
        EXPECT_EQ(Symbols::fontFamily(QStringView(name)), Symbols::outlineFontFamily())
            << QString::fromUtf16(name).toStdString();
    EXPECT_TRUE(Symbols::innerGlyph(u"yensign.circle"));
    EXPECT_FALSE(Symbols::innerGlyph(u"checkmark.circle"));
    EXPECT_EQ(Symbols::fontFamily(u"gearshape"), Symbols::fontFamily());
}

} // namespace
