/*
 * Checks the conversion between HTTPMethod and its text, both directly and as JSON. Reading is
 * strict in both forms, and whatever does not match exactly gives nullopt and not a default
 * method.
 */
#include "api/HTTPMethod.h"

#include <gtest/gtest.h>

using namespace lumora;

namespace {

struct RawTextCase {
    const char16_t *text;
    std::optional<HTTPMethod> method;
};

class HTTPMethodFromRawText : public ::testing::TestWithParam<RawTextCase> {};

TEST_P(HTTPMethodFromRawText, AcceptsOnlyTheFiveUpperCaseTexts)
{
    EXPECT_EQ(httpMethodFromRawText(GetParam().text), GetParam().method);
}

// The failing rows show that neither case nor surrounding blanks are adjusted: "patch", "Get" and
// " GET" are all refused.
INSTANTIATE_TEST_SUITE_P(Api, HTTPMethodFromRawText,
                         ::testing::Values(RawTextCase{u"GET", HTTPMethod::Get}, RawTextCase{u"POST", HTTPMethod::Post},
                                           RawTextCase{u"PUT", HTTPMethod::Put},
                                           RawTextCase{u"PATCH", HTTPMethod::Patch},
                                           RawTextCase{u"DELETE", HTTPMethod::Delete},
                                           RawTextCase{u"patch", std::nullopt}, RawTextCase{u"Get", std::nullopt},
                                           RawTextCase{u"", std::nullopt}, RawTextCase{u" GET", std::nullopt}));

// Goes through the five methods, so the writing and the reading side cannot drift apart for one of
// them.
TEST(HTTPMethod, RawTextRoundTrips)
{
    for (HTTPMethod method :
         {HTTPMethod::Get, HTTPMethod::Post, HTTPMethod::Put, HTTPMethod::Patch, HTTPMethod::Delete})
        EXPECT_EQ(httpMethodFromRawText(toRawText(method)), method);
}

TEST(HTTPMethod, JsonIsTheRawTextAndAnythingElseIsRejected)
{
    EXPECT_EQ(encodeJson(HTTPMethod::Patch), QByteArray(R"("PATCH")"));

    const auto decode = [](const char *json) {
        // Kept in a named variable so that the document is still alive while its root is decoded.
        const std::optional<JsonDocument> document = JsonDocument::parse(QByteArrayView(json));
        return JsonCodec<HTTPMethod>::decode(document->root(), DecoderStyle::Plain);
    };
    EXPECT_EQ(decode(R"("DELETE")"), HTTPMethod::Delete);
    EXPECT_EQ(decode(R"("delete")"), std::nullopt);
    // A number and null are valid JSON but not strings, and they are rejected the same way as an
    // unknown text.
    EXPECT_EQ(decode("3"), std::nullopt);
    EXPECT_EQ(decode("null"), std::nullopt);
}

} // namespace
