/*
 * Checks how JSONValue is built from Qt variants and from parsed JSON, and how it is written out
 * again. Two outputs are kept apart: debugString gives a canonical text with sorted keys, bare
 * strings and whole numbers shown as 1.0, while toJson feeds a JsonWriter, where the same number
 * reads 1. Failures differ by direction: fromAny throws an APIError for a type it cannot encode,
 * whereas toJson leaves the failure to be read from the writer's ok().
 */
#include "api/JSONValue.h"

#include "api/APIError.h"

#include <QDate>
#include <QDateTime>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace lumora;

namespace {

// Both results are dereferenced unchecked, so `json` must be text that parses. The document is
// destroyed on return, so the value has to stand without it.
JSONValue parsed(const char *json)
{
    const std::optional<JsonDocument> document = JsonDocument::parse(QByteArrayView(json));
    return *JSONValue::fromJson(document->root());
}

TEST(JSONValueFromAny, KeepsKindsOfTypedValuesAndTurnsEmptyIntoNull)
{
    const JSONValue body = JSONValue::fromAny(QVariantMap{{u"note"_qs, QVariant()},
                                                          {u"flag"_qs, true},
                                                          {u"n"_qs, 2},
                                                          {u"big"_qs, qint64(1) << 40},
                                                          {u"amount"_qs, 12.5},
                                                          {u"title"_qs, u"买菜"_qs},
                                                          {u"none"_qs, QVariant::fromValue(nullptr)},
                                                          {u"tags"_qs, QStringList{u"a"_qs, u"b"_qs}}});
    // The reference points into `body`, which therefore has to stay alive for the checks below.
    const JSONValue::Object &members = *body.object();
    EXPECT_TRUE(members[u"note"_qs].isNull());
    EXPECT_TRUE(members[u"none"_qs].isNull());
    EXPECT_EQ(members[u"flag"_qs].toBool(), true);
    EXPECT_EQ(members[u"n"_qs].toNumber(), 2.0);
    // 1 << 40 is 1099511627776, well inside the 53 bits a double holds exactly, so comparing for
    // equality is sound.
    EXPECT_EQ(members[u"big"_qs].toNumber(), 1099511627776.0);
    EXPECT_EQ(members[u"amount"_qs].toNumber(), 12.5);
    EXPECT_EQ(members[u"title"_qs].toString(), u"买菜"_qs);
    EXPECT_EQ(members[u"tags"_qs].debugString(), u"[a,b]"_qs);
    EXPECT_EQ(body.debugString(), u"{amount:12.5,big:1099511627776.0,flag:true,n:2.0,none:null,note:null,"
                                  u"tags:[a,b],title:买菜}"_qs);
}

TEST(JSONValueFromAny, EmptyListAndMapStayEmptyContainers)
{
    EXPECT_EQ(JSONValue::fromAny(QVariantList()).kind(), JSONValue::Kind::Array);
    // The pointer leads into a temporary that lives until the end of the full expression; storing
    // it for a later line would leave it dangling.
    EXPECT_TRUE(JSONValue::fromAny(QVariantList()).array()->isEmpty());
    EXPECT_EQ(JSONValue::fromAny(QVariantMap()).kind(), JSONValue::Kind::Object);
    EXPECT_TRUE(JSONValue::fromAny(QVariantMap()).object()->isEmpty());
}

struct UnencodableCase {
    QVariant value;
    const char16_t *typeName;
};

class JSONValueUnencodable : public ::testing::TestWithParam<UnencodableCase> {};

TEST_P(JSONValueUnencodable, FailsTheWholeBodyNamingTheType)
{
    // Nested inside a list inside the map, next to a value that converts.
    const QVariantMap body{{u"ok"_qs, 1}, {u"items"_qs, QVariantList{u"fine"_qs, GetParam().value}}};
    // Should the conversion succeed, FAIL() records the failure and returns from the test. An
    // exception of another type is not caught here and fails the test through gtest.
    try {
        JSONValue::fromAny(body);
        FAIL() << "converted";
    } catch (const APIError &error) {
        EXPECT_EQ(error.message(), u"无法编码的请求体类型：" + QString::fromUtf16(GetParam().typeName));
        // Encoding fails before there is a request, so the error has neither a path nor an HTTP
        // status.
        EXPECT_EQ(error.path(), QString());
        EXPECT_EQ(error.status(), std::nullopt);
    }
}

// The stored type decides, not whether the value is a number: double 12.5 and int 2 convert in the
// first test, but float 1.5 and unsigned 7 are refused.
INSTANTIATE_TEST_SUITE_P(Api, JSONValueUnencodable,
                         ::testing::Values(UnencodableCase{QDate(2026, 12, 17), u"QDate"},
                                           UnencodableCase{QDateTime::fromSecsSinceEpoch(0), u"QDateTime"},
                                           UnencodableCase{QVariant::fromValue(1.5f), u"float"},
                                           UnencodableCase{QVariant::fromValue(7u), u"uint"}));

TEST(JSONValueFromJson, KeepsKindsAsParsed)
{
    EXPECT_EQ(parsed("1").kind(), JSONValue::Kind::Number);
    EXPECT_EQ(parsed("0.0").kind(), JSONValue::Kind::Number);
    EXPECT_EQ(parsed("true").kind(), JSONValue::Kind::Bool);
    EXPECT_EQ(parsed(R"("1")").kind(), JSONValue::Kind::String);
    EXPECT_EQ(parsed("null").kind(), JSONValue::Kind::Null);
    // 1 and 0 stay numbers (1.0 and 0.0) and do not turn into booleans; only the literal false
    // does.
    EXPECT_EQ(parsed(R"({"file_size":1,"count":0,"ok":false})").debugString(),
              u"{count:0.0,file_size:1.0,ok:false}"_qs);
}

TEST(JSONValueDebugString, IsTheCanonicalText)
{
    EXPECT_EQ(parsed(R"({"b":1,"a":[true,"x"]})").debugString(), u"{a:[true,x],b:1.0}"_qs);
    // Texts are bare, so a text and a value of another kind can read alike.
    EXPECT_EQ(parsed(R"(["true",true,"1.0",1,null])").debugString(), u"[true,true,1.0,1.0,null]"_qs);
}

TEST(JSONValueDebugString, OrdersKeysByCodePoint)
{
    // UTF-16 order would put the emoji (a surrogate pair) before U+FF01.
    JSONValue::Object members;
    // Inserted in the reverse of the expected order. The emoji is U+1F600, stored as D83D DE00:
    // comparing 16-bit units puts D83D before FF01, comparing code points puts 1F600 after it.
    members.insert(u"😀"_qs, JSONValue(1.0));
    members.insert(u"！"_qs, JSONValue(2.0));
    members.insert(u"a"_qs, JSONValue(3.0));
    EXPECT_EQ(JSONValue(members).debugString(), u"{a:3.0,！:2.0,😀:1.0}"_qs);
}

struct NumberCase {
    double number;
    const char16_t *debug;
    const char *json;
};

class JSONValueNumbers : public ::testing::TestWithParam<NumberCase> {};

TEST_P(JSONValueNumbers, DebugTextAndJsonText)
{
    const JSONValue value(GetParam().number);
    EXPECT_EQ(value.debugString(), QString::fromUtf16(GetParam().debug));
    EXPECT_EQ(encodeJson(value), QByteArray(GetParam().json));
}

// Whole numbers gain ".0" only in the debug text, and not in exponent form: 1e16 is "1e+16" in
// both. Negative zero loses its sign, and 0.1 + 0.2 keeps the 17 digits needed to read back the
// same double.
INSTANTIATE_TEST_SUITE_P(Api, JSONValueNumbers,
                         ::testing::Values(NumberCase{3, u"3.0", "3"}, NumberCase{2.5, u"2.5", "2.5"},
                                           NumberCase{0.5, u"0.5", "0.5"}, NumberCase{-0.0, u"0.0", "0"},
                                           NumberCase{-1234.5, u"-1234.5", "-1234.5"},
                                           NumberCase{100000, u"100000.0", "100000"},
                                           NumberCase{1e16, u"1e+16", "1e+16"},
                                           NumberCase{0.1 + 0.2, u"0.30000000000000004", "0.30000000000000004"},
                                           NumberCase{1e-7, u"1e-07", "1e-07"}));

TEST(JSONValueToJson, WritesEveryKindAndFailsOnNonFiniteNumbers)
{
    EXPECT_EQ(encodeJson(parsed(R"({"a":[1,"x",null,false,{}],"b":"中"})")),
              QByteArray(R"({"a":[1,"x",null,false,{}],"b":"中"})"));

    for (double bad : {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity()}) {
        JsonWriter writer;
        // The bad number comes second, after one that can be written, so a single element is
        // enough to fail the whole writer.
        JSONValue(JSONValue::Array{JSONValue(1.0), JSONValue(bad)}).toJson(writer);
        EXPECT_FALSE(writer.ok());
    }
}

} // namespace
