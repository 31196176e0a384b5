/*
 * Runs webLink over a table of texts, each paired with the address it should give or with nullptr
 * where nothing may be opened. The accepted rows show that outer blanks are cut off and that
 * scheme and host become lower case. The refused rows include other schemes, a missing scheme, a
 * missing host and a blank inside the host.
 */
#include "Services/WebLink.h"

#include <gtest/gtest.h>

using namespace lumora;

namespace {

struct LinkCase {
    const char16_t *text;
    const char *opened; // nullptr: not opened
};

class WebLinkGate : public ::testing::TestWithParam<LinkCase> {};

TEST_P(WebLinkGate, LetsOnlyWebAddressesThrough)
{
    const std::optional<QUrl> link = webLink(QString::fromUtf16(GetParam().text));
    // Refused rows end here, since there is no link to compare below.
    if (!GetParam().opened) {
        EXPECT_EQ(link, std::nullopt);
        return;
    }
    ASSERT_TRUE(link);
    EXPECT_EQ(link->toString(), QString::fromUtf8(GetParam().opened));
}

INSTANTIATE_TEST_SUITE_P(
    Table, WebLinkGate,
    ::testing::Values(LinkCase{u"  https://doc.qt.io/qt-6/ \n", "https://doc.qt.io/qt-6/"},
                      LinkCase{u"HTTPS://X", "https://x"}, LinkCase{u"http://example.com", "http://example.com"},
                      LinkCase{u"example.com", nullptr}, LinkCase{u"", nullptr},
                      LinkCase{u"javascript:alert(1)", nullptr}, LinkCase{u"file:///etc/passwd", nullptr},
                      LinkCase{u"data:text/html,<b>x</b>", nullptr}, LinkCase{u"ftp://example.com", nullptr},
                      LinkCase{u"https://", nullptr}, LinkCase{u"https:///path", nullptr},
                      LinkCase{u"https://exa mple.com", nullptr}));

} // namespace
