/*
 * Checks the parts of APIClient that need no server: joining a base, a path and a query into a
 * URL, escaping a path segment, reading the message out of a failed answer's body, ordering the
 * candidate bases, and refusing a base instead of contacting it. The larger groups are tables,
 * where a struct holds input and expected result and one parameterised test runs per row. The
 * candidate and refusal tests hand the client a settings file of their own, so a base remembered
 * in one test cannot change the order in another.
 */
#include "api/APIClient.h"

#include "LumoraCore/api/ApiTestSupport.h"

#include <gtest/gtest.h>

using namespace lumora;
using lumora::testing::awaitAPIError;
using lumora::testing::SettingsFile;

namespace {

struct UrlCase {
    const char16_t *base;
    const char16_t *path;
    // A pair whose value is QString() is left out of the URL. When that drops the last pair, the
    // "?" goes too, as in the row with only q and r.
    APIClient::Query query;
    const char *url;
};

class BuildURL : public ::testing::TestWithParam<UrlCase> {};

TEST_P(BuildURL, JoinsBasePathAndEncodedQuery)
{
    const UrlCase &c = GetParam();
    const QUrl url = APIClient::buildURL(QStringView(c.base), QStringView(c.path), c.query);
    // An invalid URL ends the case here, so only a URL that parsed is compared.
    ASSERT_TRUE(url.isValid());
    // Compares the encoded bytes because QUrl's readable form decodes most escapes, which would
    // hide whether 中 was sent as %E4%B8%AD.
    EXPECT_EQ(url.toEncoded(), QByteArray(c.url));
}

INSTANTIATE_TEST_SUITE_P(
    Api, BuildURL,
    ::testing::Values(
        UrlCase{u"https://h.example/",
                u"api/x",
                {{u"b"_qs, u"2"_qs}, {u"a"_qs, u"1"_qs}, {u"c"_qs, QString()}},
                "https://h.example/api/x?a=1&b=2"},
        UrlCase{u"https://h.example", u"/api/x", {{u"q"_qs, u"中"_qs}}, "https://h.example/api/x?q=%E4%B8%AD"},
        UrlCase{u"https://h.example", u"/api/x", {{u"q"_qs, u"a b"_qs}}, "https://h.example/api/x?q=a%20b"},
        UrlCase{
            u"https://h.example", u"/api/x", {{u"q"_qs, QString()}, {u"r"_qs, QString()}}, "https://h.example/api/x"},
        // Only unreserved characters stand unencoded: a value never splits and "+" never turns into a blank.
        UrlCase{u"https://h.example",
                u"/api/x",
                {{u"q"_qs, u"a&b=c 中+"_qs}},
                "https://h.example/api/x?q=a%26b%3Dc%20%E4%B8%AD%2B"},
        UrlCase{u"https://h.example",
                u"/api/bookmarks/favicon",
                {{u"url"_qs, u"https://a.example/?x=1&y=2"_qs}},
                "https://h.example/api/bookmarks/favicon?url=https%3A%2F%2Fa.example%2F%3Fx%3D1%26y%3D2"},
        UrlCase{u"https://h.example", u"/x", {{u"q"_qs, u"-._~"_qs}}, "https://h.example/x?q=-._~"},
        // The sort is over the whole "key=value" texts; an empty key stays.
        UrlCase{u"https://h.example",
                u"/x",
                {{u"a_b"_qs, u"1"_qs}, {u"a"_qs, u"2"_qs}, {QString(), u"v"_qs}},
                "https://h.example/x?=v&a=2&a_b=1"},
        UrlCase{u"https://h.example//", u"/x", {}, "https://h.example//x"},
        UrlCase{u"http://127.0.0.1:8080/base", u"/a b/中", {}, "http://127.0.0.1:8080/base/a%20b/%E4%B8%AD"},
        UrlCase{u"https://bücher.example", u"/x", {}, "https://xn--bcher-kva.example/x"}));

// Port 99999 is above the highest possible port, 65535, and a scheme cannot contain a blank. The
// caller learns of both through isValid(), not through an exception.
TEST(BuildURL, AnUnparseableTextGivesAnInvalidUrl)
{
    EXPECT_FALSE(APIClient::buildURL(u"https://h.example:99999", u"/api/data", {}).isValid());
    EXPECT_FALSE(APIClient::buildURL(u"ht tp://h.example", u"/api/data", {}).isValid());
}

TEST(PathSegment, KeepsAnIdInOneSegment)
{
    EXPECT_EQ(APIClient::pathSegment(u"t_AB12CD34-x"), u"t_AB12CD34-x"_qs);
    // The slashes, "?" and "#" are escaped, so the id can neither add segments nor start a query
    // or fragment. The two dots stay as they are, harmless between escaped slashes because they no
    // longer form a segment.
    const QString hostile = APIClient::pathSegment(u"a/../b?c#d 中");
    EXPECT_EQ(hostile, u"a%2F..%2Fb%3Fc%23d%20%E4%B8%AD"_qs);
    // The escapes must survive the joining: %2F is not decoded back into a slash, and its percent
    // sign is not escaped again into %252F.
    EXPECT_EQ(APIClient::buildURL(u"https://h.example", QString(u"/api/tasks/" + hostile), {}).toEncoded(),
              QByteArray("https://h.example/api/tasks/a%2F..%2Fb%3Fc%23d%20%E4%B8%AD"));
}

// Only a whole segment of one or two dots counts, at the end of a path or inside it. "..x" is an
// ordinary name, %2F does not separate segments, and the empty segment after a trailing slash is
// no dot segment.
TEST(PathSegment, DotSegmentsAreToldApart)
{
    EXPECT_TRUE(APIClient::hasDotSegment(u"/api/insurance/members/.."));
    EXPECT_TRUE(APIClient::hasDotSegment(u"/api/tasks/./x"));
    EXPECT_FALSE(APIClient::hasDotSegment(u"/api/tasks/..x"));
    EXPECT_FALSE(APIClient::hasDotSegment(u"/api/tasks/a%2F..%2Fb"));
    EXPECT_FALSE(APIClient::hasDotSegment(u"/api/tasks/"));
}

struct MessageCase {
    QByteArray body;
    const char16_t *message;
};

class ErrorMessage : public ::testing::TestWithParam<MessageCase> {};

TEST_P(ErrorMessage, IsTheServersTextOfAFailedAnswer)
{
    EXPECT_EQ(APIClient::errorMessage(GetParam().body), QString::fromUtf16(GetParam().message));
}

// A string under "error" is used as it is. Other JSON objects are shown whole in a bracketed form,
// so {"error":5} gives ["error": 5] and {} gives [:]. An array, a JSON string or plain text comes
// back unchanged, quotes included. Bytes that are not valid UTF-8 give an empty message.
INSTANTIATE_TEST_SUITE_P(Api, ErrorMessage,
                         ::testing::Values(MessageCase{R"({"error":"boom"})", u"boom"},
                                           MessageCase{R"({"error":"任务不存在","code":404})", u"任务不存在"},
                                           MessageCase{R"({"error":5})", uR"(["error": 5])"},
                                           MessageCase{R"({"code":1,"detail":"x","ok":false})",
                                                       uR"(["code": 1, "detail": "x", "ok": false])"},
                                           MessageCase{"{}", u"[:]"}, MessageCase{"Bad Gateway", u"Bad Gateway"},
                                           MessageCase{"服务器维护中", u"服务器维护中"},
                                           MessageCase{"[1, 2]", u"[1, 2]"}, MessageCase{R"("quoted")", uR"("quoted")"},
                                           MessageCase{"", u""}, MessageCase{"\xff\xfe bad", u""}));

struct CandidateCase {
    const char16_t *remembered; // empty: nothing remembered
    QStringList candidates;
    const char16_t *current;
};

class Candidates : public ::testing::TestWithParam<CandidateCase> {};

TEST_P(Candidates, PutTheRememberedBaseFirst)
{
    const SettingsFile settings;
    // Tests the first character, so an empty text leaves the key unset instead of storing an empty
    // base.
    if (*GetParam().remembered)
        settings.remember(QString::fromUtf16(GetParam().remembered));
    // The first base is a, and the further ones are b, a, c, c. The second a is dropped as a
    // repeat of the first base, while the repeated c stays, giving a, b, c, c when nothing is
    // remembered.
    const APIClient client(
        u"https://a.example"_qs,
        {u"https://b.example"_qs, u"https://a.example"_qs, u"https://c.example"_qs, u"https://c.example"_qs},
        std::nullopt, APIClient::defaultTimeout, settings.open());
    EXPECT_EQ(client.candidates(), GetParam().candidates);
    EXPECT_EQ(client.currentBase(), QString::fromUtf16(GetParam().current));
}

// A remembered x, which is not among the configured bases, is put before the four and makes five.
// A remembered b only moves to the front and leaves four. In each row the current base is the
// first candidate.
INSTANTIATE_TEST_SUITE_P(
    Api, Candidates,
    ::testing::Values(CandidateCase{u"",
                                    {u"https://a.example"_qs, u"https://b.example"_qs, u"https://c.example"_qs,
                                     u"https://c.example"_qs},
                                    u"https://a.example"},
                      CandidateCase{u"https://x.example",
                                    {u"https://x.example"_qs, u"https://a.example"_qs, u"https://b.example"_qs,
                                     u"https://c.example"_qs, u"https://c.example"_qs},
                                    u"https://x.example"},
                      CandidateCase{u"https://a.example",
                                    {u"https://a.example"_qs, u"https://b.example"_qs, u"https://c.example"_qs,
                                     u"https://c.example"_qs},
                                    u"https://a.example"},
                      CandidateCase{u"https://b.example",
                                    {u"https://b.example"_qs, u"https://a.example"_qs, u"https://c.example"_qs,
                                     u"https://c.example"_qs},
                                    u"https://b.example"},
                      // Every other occurrence of the remembered base goes.
                      CandidateCase{u"https://c.example",
                                    {u"https://c.example"_qs, u"https://a.example"_qs, u"https://b.example"_qs},
                                    u"https://c.example"}));

// Neither candidate may be contacted: one is plain http to another machine, the other no URL at all. The
// password therefore never leaves, and the failure says why.
TEST(APIClientRefusal, PlainHttpAwayFromThisMachineAndUnparseableUrlsAreTransportFailures)
{
    // Declared before the clients and so destroyed after them, because its temporary directory
    // holds the settings they use.
    const SettingsFile settings;
    APIClient client(u"http://lumora.example"_qs, {u"https://lumora.example:99999"_qs}, u"secret"_qs,
                     APIClient::defaultTimeout, settings.open());
    const APIError error = awaitAPIError(client.rawData(u"/api/data"_qs));
    // No server answered, so there is no HTTP status to report.
    EXPECT_EQ(error.status(), std::nullopt);
    EXPECT_EQ(error.path(), u"/api/data"_qs);
    // The message lists both bases in the order they were tried but gives only the last one's
    // reason, the invalid address.
    EXPECT_EQ(error.message(), u"网络不可达（已尝试：http://lumora.example → https://lumora.example:99999）："
                               u"无效的服务器地址：https://lumora.example:99999"_qs);

    // With the http base alone, its own refusal is the last reason and becomes visible.
    APIClient plain(u"http://lumora.example"_qs, {}, u"secret"_qs, APIClient::defaultTimeout, settings.open());
    EXPECT_EQ(awaitAPIError(plain.rawData(u"/api/data"_qs)).message(),
              u"网络不可达（已尝试：http://lumora.example）："
              u"已拒绝不加密的服务器地址 http://lumora.example（除本机外只能使用 https）"_qs);
    // Both clients used this settings file, so one check shows that neither stored a base it had
    // refused.
    EXPECT_EQ(settings.rememberedBase(), QString());
}

} // namespace
