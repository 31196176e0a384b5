/*
 * Checks the way from JSON text to typed fields and back. JsonDocument parses the text, a
 * JsonReader over its root looks up keys in the chosen style, and a value of another kind gives
 * the caller's default or an empty optional. Nested records take part through their own fromJson,
 * which receives the style and can refuse an element. JsonWriter output is compared as bytes or
 * parsed again. Much of the detail concerns integers near and beyond the 64-bit limits, which must
 * stay exact or be refused, not rounded.
 */
#include "json/JsonReader.h"

#include <gtest/gtest.h>

using namespace lumora;

namespace {

// A small record for the list tests. Its equality compares both fields, so whole lists can be
// compared at once.
struct Item {
    QString id;
    QString title;
    bool operator==(const Item &) const = default;

    // Only a value that is no object is refused. A missing or mistyped field gets an empty text
    // and the record remains valid.
    static std::optional<Item> fromJson(JsonView json, DecoderStyle style)
    {
        const JsonReader r(json, style);
        if (!r.isObject())
            return std::nullopt;
        return Item{r.value<QString>("id", {}), r.value<QString>("title", {})};
    }
    void toJson(JsonWriter &w) const
    {
        w.startObject();
        w.field("id", id);
        w.field("title", title);
        w.endObject();
    }
};

// Every field type of the acceptance table, read from the object {"v": <json>}.
struct Reading {
    // The document must be declared before the reader: members are initialised in this order, and
    // the reader is built from the document's root.
    JsonDocument document;
    JsonReader reader;
    // The text has to be valid JSON, because the parse result is dereferenced at once.
    explicit Reading(const char *json, DecoderStyle style = DecoderStyle::Plain)
        : document(*JsonDocument::parse(QByteArrayView(json))), reader(document.root(), style)
    {
    }
};

// One text and what it gives when read as each of four types. The fallback of a read stands in the
// column where the kind does not fit.
struct Case {
    const char *json;
    QString text;
    bool flag;
    qint64 integer;
    double floating;
};

class AcceptanceTable : public ::testing::TestWithParam<Case> {};

TEST_P(AcceptanceTable, EachKindIsAcceptedOnlyAsItself)
{
    const Case c = GetParam();
    const Reading r(c.json);
    // The fallback is a visible word, so that an empty text sent by the server can be told from a
    // refused value.
    EXPECT_EQ(r.reader.value<QString>("v", u"default"_qs), c.text);
    EXPECT_EQ(r.reader.value<bool>("v", false), c.flag);
    EXPECT_EQ(r.reader.value<qint64>("v", 0), c.integer);
    EXPECT_EQ(r.reader.value<double>("v", 0.0), c.floating);
}

// A number without a fraction is an integer however it is written: 3.0 gives 3 and 1e2 gives 100,
// while 2.5 is only a double. 9223372036854775807 is the largest integer taken; one more is left
// to the double field. Kinds do not convert into each other: 1 is not true, and "3" is not 3.
INSTANTIATE_TEST_SUITE_P(
    Json, AcceptanceTable,
    ::testing::Values(
        Case{R"({"v":"3"})", u"3"_qs, false, 0, 0.0}, Case{R"({"v":3})", u"default"_qs, false, 3, 3.0},
        Case{R"({"v":3.0})", u"default"_qs, false, 3, 3.0}, Case{R"({"v":2.5})", u"default"_qs, false, 0, 2.5},
        Case{R"({"v":1e2})", u"default"_qs, false, 100, 100.0}, Case{R"({"v":-7})", u"default"_qs, false, -7, -7.0},
        Case{R"({"v":9223372036854775807})", u"default"_qs, false, 9223372036854775807LL, 9223372036854775807.0},
        Case{R"({"v":9223372036854775808})", u"default"_qs, false, 0, 9223372036854775808.0},
        Case{R"({"v":1e30})", u"default"_qs, false, 0, 1e30}, Case{R"({"v":true})", u"default"_qs, true, 0, 0.0},
        Case{R"({"v":1})", u"default"_qs, false, 1, 1.0}, Case{R"({"v":"true"})", u"true"_qs, false, 0, 0.0},
        Case{R"({"v":""})", QString(), false, 0, 0.0}, Case{R"({"v":null})", u"default"_qs, false, 0, 0.0},
        Case{R"({})", u"default"_qs, false, 0, 0.0}, Case{R"({"v":[1]})", u"default"_qs, false, 0, 0.0},
        Case{R"({"v":{"a":1}})", u"default"_qs, false, 0, 0.0}));

// Integers beyond 64 bits are still numbers: no integer field takes them, every double field does,
// and the integers beside them that fit stay exact.
INSTANTIATE_TEST_SUITE_P(
    IntegersBeyond64Bits, AcceptanceTable,
    ::testing::Values(Case{R"({"v":100000000000000000000})", u"default"_qs, false, 0, 1e20},
                      Case{R"({"v":18446744073709551616})", u"default"_qs, false, 0, 18446744073709551616.0},
                      Case{R"({"v":18446744073709551615})", u"default"_qs, false, 0, 18446744073709551615.0},
                      Case{R"({"v":-9223372036854775809})", u"default"_qs, false, 0, -9223372036854775809.0},
                      Case{R"({"v":-9223372036854775808})", u"default"_qs, false, std::numeric_limits<qint64>::min(),
                           -9223372036854775808.0},
                      Case{R"({"v":-9223372036854775807,"w":-9223372036854775809})", u"default"_qs, false,
                           -9223372036854775807LL, -9223372036854775807.0},
                      Case{R"({"v":-1e2,"w":[-100000000000000000000]})", u"default"_qs, false, -100, -100.0}));

TEST(JsonReader, OptionalIsAbsentForNullAndWrongKindButKeepsEmptyText)
{
    EXPECT_FALSE(Reading(R"({"color":null})").reader.optional<QString>("color"));
    EXPECT_FALSE(Reading(R"({"color":7})").reader.optional<QString>("color"));
    EXPECT_FALSE(Reading(R"({})").reader.optional<QString>("color"));
    // The reader is gone after this statement, but the result holds its own text.
    const auto empty = Reading(R"({"color":""})").reader.optional<QString>("color");
    ASSERT_TRUE(empty);
    EXPECT_TRUE(empty->isEmpty());
}

TEST(JsonReader, ListIsRejectedWholeWhenOneElementIs)
{
    using Texts = QList<QString>;
    EXPECT_EQ(Reading(R"({"tags":["a","b"]})").reader.value<Texts>("tags", {}), (Texts{u"a"_qs, u"b"_qs}));
    // One wrong or null element discards the good ones too, and the caller's default is returned
    // instead of a shortened list.
    EXPECT_TRUE(Reading(R"({"tags":["a",1]})").reader.value<Texts>("tags", {}).isEmpty());
    EXPECT_TRUE(Reading(R"({"tags":["a",null]})").reader.value<Texts>("tags", {}).isEmpty());
    EXPECT_TRUE(Reading(R"({"tags":"a"})").reader.value<Texts>("tags", {}).isEmpty());

    // A mistyped field inside a record does not reject the list: the id 5 becomes an empty text
    // and the title is kept. The "b" below is no object, so Item::fromJson refuses it and the
    // whole list goes.
    const Reading records(R"({"items":[{"id":5,"title":"x"}]})");
    EXPECT_EQ(records.reader.value<QList<Item>>("items", {}), (QList<Item>{{QString(), u"x"_qs}}));
    EXPECT_TRUE(Reading(R"({"items":[{"id":"a"},"b"]})").reader.value<QList<Item>>("items", {}).isEmpty());
    EXPECT_TRUE(Reading(R"({"items":[null]})").reader.value<QList<Item>>("items", {}).isEmpty());
}

TEST(JsonReader, OfKeysSentTwiceTheFirstCountsInAnyOrderOfReading)
{
    // The reads go forwards, back and forwards again, and repeat a and b. The answer must not
    // depend on where the previous read ended.
    const Reading r(R"({"a":1,"b":2,"a":3,"c":4,"b":5})");
    EXPECT_EQ(r.reader.value<qint64>("a", 0), 1);
    EXPECT_EQ(r.reader.value<qint64>("b", 0), 2);
    EXPECT_EQ(r.reader.value<qint64>("a", 0), 1);
    EXPECT_EQ(r.reader.value<qint64>("c", 0), 4);
    EXPECT_EQ(r.reader.value<qint64>("b", 0), 2);

    // Reading a first passes over the first t. A search that simply went on from there would meet
    // the 2 before the 1.
    const Reading skipping(R"({"t":1,"a":0,"t":2})");
    EXPECT_EQ(skipping.reader.value<qint64>("a", -1), 0);
    EXPECT_EQ(skipping.reader.value<qint64>("t", 0), 1);

    // The rule also holds when the keys match only after conversion.
    const Reading snake(R"({"total_items":1,"total_items":2})", DecoderStyle::SnakeCase);
    EXPECT_EQ(snake.reader.value<qint64>("totalItems", 0), 1);
}

TEST(JsonReader, KeysMatchCaseSensitively)
{
    EXPECT_EQ(Reading(R"({"Name":"x"})").reader.value<QString>("name", {}), QString());
}

TEST(JsonReader, SnakeCaseKeysReachCamelCaseFieldsButMapKeysStay)
{
    // A key made only of underscores has no words to join and stays as it is.
    const Reading r(R"({"total_items":3,"id":1,"___":true,"coverage":{"critical_illness":2.0}})",
                    DecoderStyle::SnakeCase);
    EXPECT_EQ(r.reader.value<qint64>("totalItems", 0), 3);
    EXPECT_EQ(r.reader.value<qint64>("id", 0), 1);
    EXPECT_TRUE(r.reader.value<bool>("___", false));
    const auto map = r.reader.value<QMap<QString, double>>("coverage", {});
    // Keys of a map are data, not field names, so the underscore survives although the style is
    // snake case.
    EXPECT_EQ(map.keys(), QList<QString>{u"critical_illness"_qs});

    const Reading plain(R"({"total_items":3})");
    // Without the snake case style the same key does not match, and the default 0 comes back.
    EXPECT_EQ(plain.reader.value<qint64>("totalItems", 0), 0);
}

struct Person {
    QString fullName;
    static std::optional<Person> fromJson(JsonView json, DecoderStyle style)
    {
        // The style has to be handed on to the nested reader. Without it, full_name would not
        // reach fullName.
        const JsonReader r(json, style);
        if (!r.isObject())
            return std::nullopt;
        return Person{r.value<QString>("fullName", {})};
    }
    void toJson(JsonWriter &w) const
    {
        w.startObject();
        w.field("fullName", fullName);
        w.endObject();
    }
};

TEST(JsonReader, SnakeCaseAppliesToNestedRecordsAtEveryDepth)
{
    const Reading r(R"({"family_members":[{"full_name":"张三"}]})", DecoderStyle::SnakeCase);
    const auto people = r.reader.value<QList<Person>>("familyMembers", {});
    ASSERT_EQ(people.size(), 1);
    EXPECT_EQ(people[0].fullName, u"张三"_qs);
}

struct KeyCase {
    const char16_t *in;
    const char16_t *out;
};

class SnakeCaseKeys : public ::testing::TestWithParam<KeyCase> {};

TEST_P(SnakeCaseKeys, ConvertAsTheServerExpects)
{
    EXPECT_EQ(snakeCaseToCamelCase(QStringView(GetParam().in)), QString::fromUtf16(GetParam().out));
}

TEST_P(SnakeCaseKeys, ConvertTheSameFromUtf8Bytes)
{
    const QByteArray key = QString::fromUtf16(GetParam().in).toUtf8();
    // The buffer starts with old content to show that the conversion replaces it and does not
    // append.
    std::string converted = "left over";
    snakeCaseToCamelCase(std::string_view(key.constData(), size_t(key.size())), converted);
    EXPECT_EQ(QString::fromStdString(converted), QString::fromUtf16(GetParam().out));
}

// Once a key is split at underscores, its first word becomes lower case and later ones keep only a
// leading capital: URL_path gives urlPath, user_ID gives userId. A key without underscores is left
// alone, so sortOrder keeps its capital. Underscores at either end stay, and several between words
// count as one.
INSTANTIATE_TEST_SUITE_P(Json, SnakeCaseKeys,
                         ::testing::Values(KeyCase{u"birth_date", u"birthDate"}, KeyCase{u"is_template", u"isTemplate"},
                                           KeyCase{u"user_ID", u"userId"}, KeyCase{u"sortOrder", u"sortOrder"},
                                           KeyCase{u"_private_key", u"_privateKey"}, KeyCase{u"a__b", u"aB"},
                                           KeyCase{u"trailing_key__", u"trailingKey__"}, KeyCase{u"___", u"___"},
                                           KeyCase{u"", u""}, KeyCase{u"id", u"id"}, KeyCase{u"URL_path", u"urlPath"}));

TEST(JsonReader, KeysBeyondAsciiConvertFromUtf8AsTheyDoAsTexts)
{
    // The keys hold letters of several bytes, some of which change case. The UTF-8 form is checked
    // against the UTF-16 form, so the two cannot drift apart.
    for (const QString &key : {u"名字_key"_qs, u"ÉCOLE_nom"_qs, u"_ñ_x_"_qs, u"straße_Ω"_qs}) {
        const QByteArray utf8 = key.toUtf8();
        std::string converted;
        snakeCaseToCamelCase(std::string_view(utf8.constData(), size_t(utf8.size())), converted);
        EXPECT_EQ(QString::fromStdString(converted), snakeCaseToCamelCase(QStringView(key))) << utf8.constData();
    }
}

TEST(JsonWriter, RoundTripsRecordsAndLeavesAbsentOptionalsOut)
{
    JsonWriter w;
    w.startObject();
    w.field("items", QList<Item>{{u"1"_qs, u"中文 \"q\""_qs}});
    w.field("missing", std::optional<QString>());
    // An optional holding an empty text is present and gets written; only one without a value
    // leaves its key out.
    w.field("present", std::optional<QString>(QString()));
    w.field("n", 2.5);
    w.field("i", qint64(-3));
    w.endObject();
    ASSERT_TRUE(w.ok());
    const QByteArray text = w.take();
    // Searches the raw text, because a reader would answer the same for an absent key and for
    // null.
    EXPECT_FALSE(text.contains("missing"));

    const Reading r(text.constData());
    EXPECT_EQ(r.reader.value<QList<Item>>("items", {}), (QList<Item>{{u"1"_qs, u"中文 \"q\""_qs}}));
    EXPECT_TRUE(r.reader.optional<QString>("present"));
    EXPECT_EQ(r.reader.value<double>("n", 0), 2.5);
    EXPECT_EQ(r.reader.value<qint64>("i", 0), -3);
}

TEST(JsonWriter, NonFiniteNumberMakesTheTextInvalid)
{
    JsonWriter w;
    w.startArray();
    // JSON has no way to write infinity. The failure shows in ok() afterwards, so callers have to
    // ask before using the text.
    w.number(std::numeric_limits<double>::infinity());
    w.endArray();
    EXPECT_FALSE(w.ok());
}

TEST(JsonWriter, NumbersTakeTheShortestDigitsThatReadBackTheSame)
{
    JsonWriter w;
    w.startArray();
    for (double n : {3.0, 0.1 + 0.2, 1e16, -2.5e-7})
        w.number(n);
    w.endArray();
    // 3.0 keeps its fraction part and so stays recognisable as a double. 0.1 + 0.2 needs all 17
    // digits, since 0.3 would read back as a different number.
    EXPECT_EQ(w.take(), QByteArray("[3.0,0.30000000000000004,1e+16,-2.5e-07]"));
}

TEST(JsonDocument, RejectsTextThatIsNotOneJsonValue)
{
    QString error;
    // A complete value followed by anything but blanks is refused, and the error text is filled
    // in.
    EXPECT_FALSE(JsonDocument::parse("{\"a\":1} x", &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_FALSE(JsonDocument::parse(""));
    EXPECT_TRUE(JsonDocument::parse(" [1] "));
}

TEST(JsonDocument, AnIntegerBeyond64BitsDoesNotMakeABrokenTextJson)
{
    // Each text has one fault next to a very long integer: a trailing comma, a leading zero, a
    // missing bracket, a stray letter, an exponent without digits. Accepting large integers must
    // not let such faults through.
    for (const char *json : {"[100000000000000000000,]", "[012345678901234567890]", "[100000000000000000000",
                             "[-100000000000000000000x]", "[1.5e, 100000000000000000000]"}) {
        QString error;
        EXPECT_FALSE(JsonDocument::parse(QByteArrayView(json), &error)) << json;
        EXPECT_FALSE(error.isEmpty()) << json;
    }
    // A number may stand alone as the whole text, without an array or object around it.
    const std::optional<JsonDocument> alone = JsonDocument::parse("-100000000000000000000");
    ASSERT_TRUE(alone);
    EXPECT_EQ(alone->root().toDouble(), -1e20);
}

// Each number keeps its own place: an integer beyond the range is told apart from the in-range ones
// around it, at any depth, even where its double rounds to the smallest 64-bit integer.
TEST(JsonDocument, IntegersBeyond64BitsAreToldApartWhereverTheyStand)
{
    const std::optional<JsonDocument> document =
        JsonDocument::parse(R"([1,2.5,{"k":[-9223372036854775809,-9223372036854775808]},"x",-9.223372036854775808e18,)"
                            R"(true,[[18446744073709551616]],null,-9223372036854775810])");
    ASSERT_TRUE(document);
    const JsonView root = document->root();
    const JsonView pair = root.at(2).member("k");
    // -9223372036854775809 rounds to the double -2^63, the same as its neighbour in the pair. The
    // double cannot tell them apart, so the refusal must come from the digits as written.
    EXPECT_FALSE(pair.at(0).toInt64());
    EXPECT_EQ(pair.at(0).toDouble(), -9223372036854775808.0);
    EXPECT_EQ(pair.at(1).toInt64(), std::numeric_limits<qint64>::min());
    EXPECT_EQ(root.at(0).toInt64(), 1);
    // This one is written with an exponent but is exactly -2^63, so it still counts as an integer.
    EXPECT_EQ(root.at(4).toInt64(), std::numeric_limits<qint64>::min());
    EXPECT_FALSE(root.at(6).at(0).at(0).toInt64());
    EXPECT_EQ(root.at(6).at(0).at(0).toDouble(), 18446744073709551616.0);
    EXPECT_FALSE(root.at(8).toInt64());
}

TEST(JsonDocument, DigitsInsideStringsStayAsWritten)
{
    // The escaped quote does not end its string, so the digits after it are still text. The two
    // backslashes are one escaped backslash, so the quote after them does end the string. Taking
    // either wrongly would shift what counts as a number from there on.
    const std::optional<JsonDocument> document =
        JsonDocument::parse(R"({"id":"100000000000000000000","quoted":"a\"123456789012345678901234","slash":"\\",)"
                            R"("after":"-99999999999999999999","v":100000000000000000000})");
    ASSERT_TRUE(document);
    const JsonView root = document->root();
    EXPECT_EQ(root.member("id").toString(), u"100000000000000000000"_qs);
    EXPECT_EQ(root.member("quoted").toString(), u"a\"123456789012345678901234"_qs);
    EXPECT_EQ(root.member("slash").toString(), u"\\"_qs);
    EXPECT_EQ(root.member("after").toString(), u"-99999999999999999999"_qs);
    // The same digits as in id, but outside quotes, are a number, and it is still found after all
    // the strings before it.
    EXPECT_EQ(root.member("v").toDouble(), 1e20);
}

} // namespace
