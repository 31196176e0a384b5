/*
 * Decodes small JSON texts through a table of key and member pairs and checks the resulting
 * record, then encodes records through the same table. The helpers `tolerant` and `strict` parse a
 * text and hand its root to the matching decoder, so a test compares a whole record or expects
 * none. Both need text that parses, because they read the root straight away. The closing tests
 * turn to the parser itself: which bytes it refuses and who owns the parsed text.
 */
#include "json/RecordFields.h"

#include <gtest/gtest.h>

using namespace lumora;

namespace {

struct Sample {
    QString name{};
    std::optional<QString> note{};
    // Not zero, so that a kept initial value can be told from a number that was merely cleared.
    qint64 count = 7;
    bool operator==(const Sample &) const = default;
};

// The order here is the order in which keys are written; reading does not depend on it.
constexpr auto sampleFields = std::tuple{
    field("name", &Sample::name),
    field("note", &Sample::note),
    field("count", &Sample::count),
};

std::optional<Sample> tolerant(const char *json, DecoderStyle style = DecoderStyle::Plain)
{
    const std::optional<JsonDocument> document = JsonDocument::parse(QByteArrayView(json));
    EXPECT_TRUE(document) << json;
    return decodeTolerant<Sample>(document->root(), style, sampleFields);
}

std::optional<Sample> strict(const char *json)
{
    const std::optional<JsonDocument> document = JsonDocument::parse(QByteArrayView(json));
    EXPECT_TRUE(document) << json;
    return decodeStrict<Sample>(document->root(), DecoderStyle::Plain, sampleFields);
}

TEST(RecordFields, KeysAreFoundInAnyOrder)
{
    const Sample expected{u"n"_qs, u"x"_qs, 3};
    EXPECT_EQ(tolerant(R"({"name":"n","note":"x","count":3})"), expected);
    EXPECT_EQ(tolerant(R"({"count":3,"note":"x","name":"n"})"), expected);
    EXPECT_EQ(tolerant(R"({"other":1,"count":3,"name":"n","extra":[],"note":"x"})"), expected);
    // A key has to match in full: "note_x" begins like "note" but leaves the note absent.
    EXPECT_EQ(tolerant(R"({"note_x":"y","count":3})"), (Sample{QString(), std::nullopt, 3}));
}

TEST(RecordFields, TolerantFieldsKeepTheirInitialValueAsDefault)
{
    EXPECT_EQ(tolerant("{}"), (Sample{QString(), std::nullopt, 7}));
    // The text "3" is not converted, so count stays 7, and the other two mistyped values are
    // passed over just as quietly.
    EXPECT_EQ(tolerant(R"({"count":"3","note":5,"name":null})"), (Sample{QString(), std::nullopt, 7}));
    EXPECT_FALSE(tolerant("[]"));
}

TEST(RecordFields, StrictRecordsFailWholeOnAnyMissingOrMistypedField)
{
    EXPECT_EQ(strict(R"({"name":"n","count":3})"), (Sample{u"n"_qs, std::nullopt, 3}));
    EXPECT_EQ(strict(R"({"name":"n","count":3,"note":null,"other":true})"), (Sample{u"n"_qs, std::nullopt, 3}));
    EXPECT_FALSE(strict(R"({"name":"n"})"));
    EXPECT_FALSE(strict(R"({"name":"n","count":null})"));
    // An optional field may be missing or null, but a value of the wrong kind still fails the
    // record.
    EXPECT_FALSE(strict(R"({"name":"n","count":3,"note":1})"));
    EXPECT_FALSE(strict(R"({"name":"n","count":3.5})"));
    EXPECT_FALSE(strict(R"("x")"));
}

TEST(RecordFields, OfKeysSentTwiceTheFirstCounts)
{
    EXPECT_EQ(tolerant(R"({"name":"n","count":3,"name":"m","count":4})"), (Sample{u"n"_qs, std::nullopt, 3}));
    // The second name would be a type error, yet it is ignored because the first one has already
    // settled the field.
    EXPECT_EQ(strict(R"({"name":"n","count":3,"name":5})"), (Sample{u"n"_qs, std::nullopt, 3}));
    // The reverse case: the first count is mistyped, and the good 3 after it does not rescue the
    // record.
    EXPECT_FALSE(strict(R"({"count":"x","name":"n","count":3})"));
}

TEST(RecordFields, SnakeCaseKeysReachCamelCaseFields)
{
    struct Pair {
        QString firstName{};
        qint64 sortOrder = 0;
        bool operator==(const Pair &) const = default;
    };
    constexpr auto pairFields = std::tuple{field("firstName", &Pair::firstName), field("sortOrder", &Pair::sortOrder)};
    const auto decode = [&](const char *json) {
        const std::optional<JsonDocument> document = JsonDocument::parse(QByteArrayView(json));
        return decodeTolerant<Pair>(document->root(), DecoderStyle::SnakeCase, pairFields);
    };
    EXPECT_EQ(decode(R"({"sort_order":2,"first_name":"a"})"), (Pair{u"a"_qs, 2}));
    // With both spellings present the exact field name wins, even though the snake case key comes
    // first in the text.
    EXPECT_EQ(decode(R"({"first_name":"snake","firstName":"camel"})"), (Pair{u"camel"_qs, 0}));
}

TEST(RecordFields, EncodingWritesTableOrderAndLeavesAbsentOptionalsOut)
{
    JsonWriter writer;
    encodeFields(writer, Sample{u"名"_qs, std::nullopt, 1}, sampleFields);
    EXPECT_EQ(writer.take(), R"({"name":"名","count":1})");
    // The same writer serves again because take() left nothing of the first record behind. An
    // optional holding an empty text is present, so it is written as "".
    encodeFields(writer, Sample{QString(), QString(), 0}, sampleFields);
    EXPECT_EQ(writer.take(), R"({"name":"","note":"","count":0})");
}

TEST(JsonDocument, ATextWithANulByteIsNotJson)
{
    QString error;
    // The length is given by hand, 3 + 1 + 3 = 7 bytes, so that the view reaches past the NUL to
    // the second array.
    EXPECT_FALSE(JsonDocument::parse(QByteArrayView("[1]\0[2]", 7), &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_FALSE(JsonDocument::parse(QByteArrayView("[\"a\0b\"]", 7)));
    // The escape is six ordinary characters in the source text, so no NUL byte reaches the parser.
    EXPECT_TRUE(JsonDocument::parse(R"(["a\u0000b"])"));
}

TEST(JsonDocument, AnEmptyAnswerIsNotJson)
{
    QString error;
    EXPECT_FALSE(JsonDocument::parse(QByteArray(), &error));
    EXPECT_FALSE(error.isEmpty());
}

TEST(JsonDocument, TheParsedTextIsOurOwnCopy)
{
    QByteArray text = R"({"name":"before"})";
    const std::optional<JsonDocument> document = JsonDocument::parse(text);
    // Both words have six letters, so the bytes can be overwritten in place; a document still
    // pointing into them would then read "after!".
    text.replace("before", "after!");
    ASSERT_TRUE(document);
    EXPECT_EQ(document->root().member("name").toString(), u"before"_qs);
}

} // namespace
