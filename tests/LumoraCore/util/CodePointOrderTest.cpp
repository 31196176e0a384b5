/*
 * Checks that text is ordered by Unicode code point, with a prefix before the longer text and
 * equal texts not less.
 */
#include "util/CodePointOrder.h"

#include <gtest/gtest.h>

using namespace lumora;

namespace {

TEST(CodePointOrder, PutsTheBasicPlaneBeforeSupplementaryCharacters)
{
    EXPECT_TRUE(codePointLess(u"！", u"😀")); // U+FF01 < U+1F600, though UTF-16 units say otherwise
    EXPECT_FALSE(codePointLess(u"😀", u"！"));
    EXPECT_TRUE(codePointLess(u"a", u"b"));
    EXPECT_TRUE(codePointLess(u"a", u"ab"));
    EXPECT_FALSE(codePointLess(u"中", u"中"));
    // U+D7FF is the last code point before the surrogates.
    EXPECT_TRUE(codePointLess(u"\uD7FF", u"😀"));
}

} // namespace
