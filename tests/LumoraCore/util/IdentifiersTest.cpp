/*
 * Checks that newId joins the given prefix, an underscore and eight upper-case hex digits, and
 * that two calls in a row differ.
 */
#include "util/Identifiers.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

using namespace lumora;

namespace {

TEST(Identifiers, PrefixUnderscoreAndEightUpperCaseHexDigits)
{
    const QRegularExpression form(u"^p_[0-9A-F]{8}$"_qs);
    const QString first = newId(u"p");
    EXPECT_TRUE(form.match(first).hasMatch()) << first.toStdString();
    EXPECT_NE(newId(u"p"), first);
    EXPECT_TRUE(newId(u"c").startsWith(u"c_"));
}

} // namespace
