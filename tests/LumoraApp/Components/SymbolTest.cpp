/*
 * Loads one symbol by name and checks that an unknown name gives a visible placeholder of the
 * requested size, while a known name gives its glyph and no placeholder.
 */
#include "support/ScreenTest.h"

#include <QQuickItem>

#include <gtest/gtest.h>

using namespace lumora;
using namespace lumora::test;

namespace {

using SymbolTest = ScreenTest;

TEST_F(SymbolTest, AnUnknownNameShowsAVisiblePlaceholder)
{
    ASSERT_TRUE(loadSnippet(R"(Item { LMSymbol { symbol: "no.such.symbol"; size: 20 } })"));
    const QList<QQuickItem *> placeholders = screen().findShown(u"missingSymbol"_qs);
    ASSERT_EQ(placeholders.size(), 1);
    EXPECT_EQ(placeholders.first()->width(), 20);
}

TEST_F(SymbolTest, AKnownNameShowsItsGlyph)
{
    ASSERT_TRUE(loadSnippet(R"(Item { LMSymbol { objectName: "gear"; symbol: "gearshape" } })"));
    EXPECT_TRUE(screen().findShown(u"missingSymbol"_qs).isEmpty());
    // The code point lies in Unicode's private use area, so only a matching icon font can draw it.
    EXPECT_EQ(item(u"gear"_qs)->property("glyph").toString(), QString(QChar(0xe8b8)));
}

} // namespace
