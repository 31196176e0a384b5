#include "util/TextOrder.h"

#include <gtest/gtest.h>

using namespace lumora;

namespace {

TEST(TextOrder, ComparesCodePointsNotUtf16Units)
{
    // U+20BB7 is written with surrogates (0xD842 0xDFB7), which sort below U+FF2C as UTF-16 units.
    EXPECT_TRUE(codePointLess(u"Ｌ", u"𠮷"));
    EXPECT_FALSE(codePointLess(u"𠮷", u"Ｌ"));
    EXPECT_TRUE(codePointLess(u"\uE000", u"😀"));
    EXPECT_TRUE(codePointLess(u"张伟", u"张小宝"));
    EXPECT_TRUE(codePointLess(u"2026-03-01", u"2026-03-01T00:00:00.000Z"));
    EXPECT_TRUE(codePointLess(u"", u"a"));
    EXPECT_FALSE(codePointLess(u"a", u"a"));
    EXPECT_TRUE(codePointLess(u"𠮷", u"𠮸"));
}

} // namespace
