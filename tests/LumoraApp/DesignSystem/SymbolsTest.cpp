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
    EXPECT_EQ(Symbols::glyph(u"Gearshape"), std::nullopt);
}

TEST(Symbols, EveryMappedGlyphIsInTheIconFont)
{
    ASSERT_FALSE(Symbols::fontFamily().isEmpty()) << "the icon font was not loaded";
    QFont font(Symbols::fontFamily());
    font.setPixelSize(24);
    const QRawFont raw = QRawFont::fromFont(font);
    ASSERT_TRUE(raw.isValid());
    ASSERT_EQ(raw.familyName(), Symbols::fontFamily());
    for (const QString &name : Symbols::names()) {
        const std::optional<QChar> glyph = Symbols::glyph(name);
        ASSERT_TRUE(glyph) << name.toStdString();
        EXPECT_TRUE(raw.supportsCharacter(*glyph)) << name.toStdString();
    }
}

} // namespace
