/*
 * Checks how requests find their handlers and how query strings are taken apart, without a
 * network. The fixture registers routes whose handlers answer with their own name and the
 * parameters they were given, so a test reads from the response body which route ran and with
 * what. The query cases call decodeQuery directly and need no router.
 */
#include "Router.h"
#include "JsonHelpers.h"
#include "Store.h"

#include <gtest/gtest.h>

using namespace lumora::devserver;
using namespace lumora::test;

namespace {

Response echo(const QString &name, const RouteRequest &request)
{
    QJsonObject params;
    for (auto it = request.params.cbegin(); it != request.params.cend(); ++it)
        params.insert(it.key(), it.value());
    return Response::json(QJsonObject{{u"route"_qs, name}, {u"params"_qs, params}});
}

class RouterTest : public ::testing::Test {
protected:
    RouterTest()
    {
        // Both this pattern and the ":id" one below fit "/api/policies/overview", so this one has
        // to be added first. The other way round, "overview" would be taken for an id.
        router.add("GET", u"/api/policies/overview"_qs,
                   [](const RouteRequest &r, Store &) { return echo(u"overview"_qs, r); });
        router.add("GET", u"/api/policies/:id"_qs, [](const RouteRequest &r, Store &) { return echo(u"one"_qs, r); });
        router.add("PUT", u"/api/lists/:listId/items/:itemId"_qs,
                   [](const RouteRequest &r, Store &) { return echo(u"item"_qs, r); });
    }

    Response dispatch(const QByteArray &method, const QByteArray &encodedPath)
    {
        RecordedRequest request;
        request.method = method;
        // The router gets the path in both forms. Only the encoded one still tells a slash inside
        // a segment from a slash between segments.
        request.path = QString::fromUtf8(QByteArray::fromPercentEncoding(encodedPath));
        return router.dispatch(request, encodedPath, store);
    }

    Router router;
    Store store;
};

TEST_F(RouterTest, ParamsAreDecodedSegmentBySegment)
{
    // The item is "a%2Fb%20%E4%B8%AD". Decoding the whole path first would turn "%2F" into a
    // separator and give one segment too many, so the path has to be split before its parts are
    // decoded.
    const Response response = dispatch("PUT", "/api/lists/12/items/a%2Fb%20%E4%B8%AD");
    EXPECT_EQ(response.status, 200);
    EXPECT_EQ(jsonObject(response.body), jsonObject(R"({"route":"item","params":{"listId":"12","itemId":"a/b 中"}})"));
}

TEST_F(RouterTest, RoutesAreTriedInTheOrderTheyWereAdded)
{
    EXPECT_EQ(jsonObject(dispatch("GET", "/api/policies/overview").body).value(u"route"_qs).toString(), u"overview"_qs);
    EXPECT_EQ(jsonObject(dispatch("GET", "/api/policies/p1").body).value(u"route"_qs).toString(), u"one"_qs);
}

TEST_F(RouterTest, NoRouteGives404AndAnotherMethod405)
{
    // The first path ends in a slash, which leaves an empty id, and an empty segment doesn't count
    // as a parameter. The others have a segment too few or too many.
    for (const QByteArray path : {"/api/policies/", "/api/policies", "/api/policies/p1/x", "/api/lists/1/items"}) {
        const Response response = dispatch("GET", path);
        EXPECT_EQ(response.status, 404) << path.constData();
        EXPECT_TRUE(jsonObject(response.body).contains(u"error"_qs));
    }
    // The path fits the ":id" route, which is there for GET, so the answer is about the method and
    // not a 404.
    EXPECT_EQ(dispatch("DELETE", "/api/policies/p1").status, 405);
}

struct QueryCase {
    const char *encoded;
    QList<std::pair<QString, QString>> decoded;
};

class DecodeQueryTest : public ::testing::TestWithParam<QueryCase> {};

TEST_P(DecodeQueryTest, DecodesTheStandardWay)
{
    EXPECT_EQ(decodeQuery(GetParam().encoded), GetParam().decoded) << GetParam().encoded;
}

// Pairs are split before they are decoded, which is why "a%3D=1" gives the key "a=". The first "="
// divides a pair, so "a=b=c" keeps "b=c" as its value. In "flag&&b=" the empty piece is dropped,
// and a missing value and an empty one both come out empty.
INSTANTIATE_TEST_SUITE_P(
    Queries, DecodeQueryTest,
    ::testing::Values(QueryCase{"", {}}, QueryCase{"a=1&b=2", {{u"a"_qs, u"1"_qs}, {u"b"_qs, u"2"_qs}}},
                      QueryCase{"q=a%26b%3Dc", {{u"q"_qs, u"a&b=c"_qs}}},
                      QueryCase{"x=1+2%2B", {{u"x"_qs, u"1 2+"_qs}}}, // "+" is a blank, "%2B" a plus
                      QueryCase{"k=%E4%B8%AD%20", {{u"k"_qs, u"中 "_qs}}},
                      QueryCase{"flag&&b=", {{u"flag"_qs, QString()}, {u"b"_qs, QString()}}},
                      QueryCase{"a=b=c", {{u"a"_qs, u"b=c"_qs}}}, QueryCase{"a%3D=1", {{u"a="_qs, u"1"_qs}}}));

} // namespace
