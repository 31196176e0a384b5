/*
 * Checks how insurance data decoded from JSON becomes what a reader sees: material fields,
 * coverage rows, relation colours and renewal badges. Short JSON texts go through small helpers
 * into the record types, and the tests compare the resulting fields and display texts. The
 * table-driven parts pair one input with its expected result and sit on the edges of each rule. A
 * value of the wrong kind does not fail a read; it gives a default, another source or no value.
 * The tests share no state and may run in any order.
 */
#include "insurance/InsJSON.h"
#include "insurance/InsuranceCoverage.h"
#include "insurance/InsuranceMaterial.h"
#include "insurance/InsuranceRenewalBadge.h"
#include "insurance/InsuranceStyle.h"
#include "util/Graphemes.h"

#include "support/RecordTesting.h"

#include <gtest/gtest.h>

#include <limits>

using namespace lumora;
using lumora::testing::decoded;

namespace {

// Decodes to a JSONValue first, so arrays, texts, numbers and null reach fromJson just as objects
// do.
InsuranceMaterial material(const char *json)
{
    return InsuranceMaterial::fromJson(decoded<JSONValue>(json));
}

TEST(Graphemes, CountAndCutWhatAReaderSees)
{
    const QString family = u"👨‍👩‍👧"_qs; // one character joined from three
    EXPECT_EQ(graphemeCount(family), 1);
    // The shield is a surrogate pair plus a variation selector, three UTF-16 units, so this text
    // has seven units but five characters.
    EXPECT_EQ(graphemeCount(u"保单🛡️ok"_qs), 5);
    EXPECT_EQ(graphemeCount(QString()), 0);
    // The limit counts graphemes: a, b and the whole family make three, although the result is ten
    // UTF-16 units long.
    EXPECT_EQ(graphemePrefix(u"ab"_qs + family + u"c"_qs, 3), u"ab"_qs + family);
    // A limit beyond the length gives the text back unpadded.
    EXPECT_EQ(graphemePrefix(u"短"_qs, 120), u"短"_qs);
    EXPECT_EQ(graphemePrefix(u"abc"_qs, 0), QString());
}

TEST(InsuranceMaterial, AnElementThatIsNoObjectGivesTheDefaults)
{
    for (const char *json : {"[1,2]", "\"text\"", "null", "3"}) {
        const InsuranceMaterial m = material(json);
        // Equality with a default object would still hold if a default changed, so the checks
        // below pin each default value as well.
        EXPECT_EQ(m, InsuranceMaterial{}) << json;
        EXPECT_EQ(m.id, QString());
        EXPECT_EQ(m.materialType, u"text"_qs);
        EXPECT_EQ(m.fileName, u"未命名材料"_qs);
        EXPECT_EQ(m.preview, QString());
        EXPECT_FALSE(m.hasRawText);
        EXPECT_EQ(m.parseStatus, u"pending"_qs);
        EXPECT_FALSE(m.fileSize || m.uploadedAt || m.policyId || m.linkedProduct || m.storageUrl);
        EXPECT_EQ(m.sizeText(), u"-"_qs);
    }
}

TEST(InsuranceMaterial, AWholeElementIsReadByItsMixedKeys)
{
    // The element mixes snake case and camel case keys, and both spellings have to be understood
    // within one object.
    const InsuranceMaterial m = material(
        R"({"id":"mat_1","material_type":"image","original_filename":"保单.jpg","raw_text":"被保险人：张伟",)"
        R"("rawTextPreview":"被保险人","hasRawText":true,"parse_status":"parsed","policy_id":"pol_1",)"
        R"("linked_product":"安澜","file_size":1536,"image_url":"https://img.example/a.jpg","uploaded_at":1766800000.25})");
    EXPECT_EQ(m.id, u"mat_1"_qs);
    EXPECT_EQ(m.fileName, u"保单.jpg"_qs);
    // The preview comes from rawTextPreview, not from the longer raw_text.
    EXPECT_EQ(m.preview, u"被保险人"_qs);
    // raw_text has only seven characters here, too few to count by length, so the true comes from
    // the explicit flag.
    EXPECT_TRUE(m.hasRawText);
    EXPECT_EQ(m.parseStatus, u"parsed"_qs);
    EXPECT_EQ(m.policyId, u"pol_1"_qs);
    EXPECT_EQ(m.linkedProduct, u"安澜"_qs);
    // 1536 / 1024 is 1.5, which rounds up to 2.
    EXPECT_EQ(m.sizeText(), u"2 KB"_qs);
    EXPECT_EQ(m.imageUrl(), u"https://img.example/a.jpg"_qs);
    EXPECT_EQ(m.typeIcon(), u"photo"_qs);
    ASSERT_TRUE(m.uploadedAt);
    // The time is in seconds with a fraction. A quarter second is exact in binary, so
    // 1766800000.25 can be compared to the millisecond.
    EXPECT_EQ(m.uploadedAt->toMSecsSinceEpoch(), 1766800000250);
}

struct RawTextCase {
    const char *json;
    QString preview;
    bool hasRawText;
};

class MaterialRawText : public ::testing::TestWithParam<RawTextCase> {};

TEST_P(MaterialRawText, PreviewAndUsableTextFollowTheirRules)
{
    const InsuranceMaterial m = material(GetParam().json);
    EXPECT_EQ(m.preview, GetParam().preview);
    EXPECT_EQ(m.hasRawText, GetParam().hasRawText);
}

// Without a boolean flag, raw text counts as usable from eleven characters: ten give false, eleven
// give true. A boolean hasRawText overrides the length both ways, while the number 1 is no boolean
// and leaves the length to decide. A rawTextPreview of 7 is ignored and raw_text is used instead,
// but an empty text is a valid preview and stays empty.
INSTANTIATE_TEST_SUITE_P(
    Cases, MaterialRawText,
    ::testing::Values(
        RawTextCase{R"({"raw_text":"一二三四五六七八九十"})", u"一二三四五六七八九十"_qs, false},
        RawTextCase{R"({"raw_text":"一二三四五六七八九十百"})", u"一二三四五六七八九十百"_qs, true},
        // Ten characters a reader sees, though more UTF-16 units.
        RawTextCase{R"({"raw_text":"🛡️🛡️🛡️🛡️🛡️🛡️🛡️🛡️🛡️🛡️"})",
                    u"🛡️🛡️🛡️🛡️🛡️🛡️🛡️🛡️🛡️🛡️"_qs, false},
        RawTextCase{R"({"raw_text":"一二三四五六七八九十百","hasRawText":false})", u"一二三四五六七八九十百"_qs, false},
        RawTextCase{R"({"raw_text":"一二三四五六七八九十百","hasRawText":1})", u"一二三四五六七八九十百"_qs, true},
        RawTextCase{R"({"raw_text":"短","hasRawText":true})", u"短"_qs, true},
        RawTextCase{R"({"raw_text":"一二三四五六七八九十百","rawTextPreview":7})", u"一二三四五六七八九十百"_qs, true},
        RawTextCase{R"({"raw_text":"一二三四五六七八九十百","rawTextPreview":""})", QString(), true}));

TEST(InsuranceMaterial, APreviewCutsAtTheHundredAndTwentiethCharacterWithAnEmojiWhole)
{
    // The family is the 120th character and the last sign the 121st. A cut at 120 UTF-16 units
    // would keep only the first half of a surrogate pair.
    const QString text = QString(119, u'字') + u"👨‍👩‍👧"_qs + u"尾"_qs;
    const InsuranceMaterial m =
        InsuranceMaterial::fromJson(JSONValue(JSONValue::Object{{u"raw_text"_qs, JSONValue(text)}}));
    EXPECT_EQ(m.preview, QString(119, u'字') + u"👨‍👩‍👧"_qs);
}

TEST(InsuranceMaterial, TheIdIsATextOnly)
{
    // A number is not turned into "42"; the id keeps its empty default.
    EXPECT_EQ(material(R"({"id":42})").id, QString());
}

struct SizeCase {
    const char *json;
    QString sizeText;
};

class MaterialSize : public ::testing::TestWithParam<SizeCase> {};

TEST_P(MaterialSize, ReadsAsWholeKilobytes)
{
    EXPECT_EQ(material(GetParam().json).sizeText(), GetParam().sizeText);
}

// Bytes are divided by 1024 and rounded: 511 gives 0.499 and so 0 KB, 512 gives 0.5 and so 1 KB.
// Zero is a known size and differs from the dash for no size. True still counts as a size, while
// digits in a text and null do not. 1e300 and -1e19 lie outside the signed 64-bit range and give
// the dash too.
INSTANTIATE_TEST_SUITE_P(
    Cases, MaterialSize,
    ::testing::Values(SizeCase{R"({"file_size":511})", u"0 KB"_qs}, SizeCase{R"({"file_size":512})", u"1 KB"_qs},
                      SizeCase{R"({"file_size":1536})", u"2 KB"_qs}, SizeCase{R"({"file_size":2048})", u"2 KB"_qs},
                      SizeCase{R"({"file_size":2048.9})", u"2 KB"_qs}, SizeCase{R"({"file_size":0})", u"0 KB"_qs},
                      SizeCase{R"({"file_size":true})", u"0 KB"_qs}, SizeCase{R"({"file_size":"2048"})", u"-"_qs},
                      SizeCase{R"({"file_size":null})", u"-"_qs}, SizeCase{R"({"file_size":1e300})", u"-"_qs},
                      SizeCase{R"({"file_size":-1e19})", u"-"_qs}));

TEST(InsuranceMaterial, AnUploadTimeNoInstantCanHoldIsNone)
{
    // Date texts are not parsed; the field takes seconds as a number.
    EXPECT_FALSE(material(R"({"uploaded_at":"2026-12-01T10:00:00Z"})").uploadedAt);
    EXPECT_FALSE(material(R"({"uploaded_at":1e300})").uploadedAt);
    EXPECT_FALSE(material(R"({"uploaded_at":-1e300})").uploadedAt);
    // True is read as one second, hence 1000 ms.
    EXPECT_EQ(material(R"({"uploaded_at":true})").uploadedAt, QDateTime::fromMSecsSinceEpoch(1000, Qt::UTC));
}

TEST(InsuranceMaterial, ThePictureAddressPrefersAnImageUrlText)
{
    const InsuranceMaterial empty =
        material(R"({"material_type":"image","image_url":"","storage_url":"/uploads/a.jpg"})");
    // An empty image_url is still a text, so it wins over storage_url. The field then holds an
    // empty text rather than nothing, and imageUrl gives no address.
    EXPECT_EQ(empty.storageUrl, QString());
    EXPECT_FALSE(empty.imageUrl());

    // The number 5 is no text, so here storage_url takes its place.
    const InsuranceMaterial stored =
        material(R"({"material_type":"image","image_url":5,"storage_url":"/uploads/a.jpg"})");
    EXPECT_EQ(stored.imageUrl(), u"/uploads/a.jpg"_qs);

    // A stored address alone is not enough: for a pdf there is no picture to show.
    EXPECT_FALSE(material(R"({"material_type":"pdf","storage_url":"/uploads/a.pdf"})").imageUrl());
}

TEST(InsuranceMaterial, EachKindHasItsSymbol)
{
    EXPECT_EQ(material(R"({"material_type":"pdf"})").typeIcon(), u"doc.richtext"_qs);
    EXPECT_EQ(material(R"({"material_type":"image"})").typeIcon(), u"photo"_qs);
    EXPECT_EQ(material(R"({"material_type":"url"})").typeIcon(), u"link"_qs);
    EXPECT_EQ(material(R"({"material_type":"text"})").typeIcon(), u"doc.text"_qs);
    // Types compare with their case, so "PDF" falls to the symbol of plain text.
    EXPECT_EQ(material(R"({"material_type":"PDF"})").typeIcon(), u"doc.text"_qs);
}

TEST(InsJSON, ReadsOnlyTheKindAskedFor)
{
    const AnyCodable whole(qint64(90));
    const AnyCodable fraction(90.7);
    const AnyCodable negative(-0.5);
    const AnyCodable digits(u"90"_qs);
    const AnyCodable flag(true);
    const AnyCodable null(nullptr);
    const AnyCodable list(AnyCodable::List{whole});

    EXPECT_EQ(InsJSON::number(whole), 90.0);
    EXPECT_EQ(InsJSON::number(fraction), 90.7);
    EXPECT_FALSE(InsJSON::number(digits));
    // A flag is no number here, unlike the file_size and uploaded_at of a material, where true is
    // accepted.
    EXPECT_FALSE(InsJSON::number(flag));
    EXPECT_FALSE(InsJSON::number(null));
    EXPECT_FALSE(InsJSON::number(std::nullopt));
    // Fractions are cut towards zero, not rounded: 90.7 gives 90 and -0.5 gives 0.
    EXPECT_EQ(InsJSON::integer(fraction), 90);
    EXPECT_EQ(InsJSON::integer(negative), 0);
    // The largest integer must not pass through a double, which would round it up to 2^63 and out
    // of range.
    EXPECT_EQ(InsJSON::integer(AnyCodable(std::numeric_limits<qint64>::max())), std::numeric_limits<qint64>::max());
    EXPECT_FALSE(InsJSON::integer(AnyCodable(1e19)));
    EXPECT_FALSE(InsJSON::integer(AnyCodable(std::numeric_limits<double>::infinity())));
    EXPECT_FALSE(InsJSON::integer(AnyCodable(std::numeric_limits<double>::quiet_NaN())));
    EXPECT_FALSE(InsJSON::integer(digits));
    EXPECT_EQ(InsJSON::string(digits), u"90"_qs);
    EXPECT_FALSE(InsJSON::string(whole));
    EXPECT_EQ(InsJSON::array(list)->size(), 1);
    EXPECT_FALSE(InsJSON::array(whole));

    const JSONValue::Object answer{{u"id"_qs, JSONValue(u"pol_9"_qs)}, {u"n"_qs, JSONValue(3.0)}};
    EXPECT_EQ(InsJSON::anyString(answer, u"id"_qs), u"pol_9"_qs);
    EXPECT_FALSE(InsJSON::anyString(answer, u"n"_qs));
    EXPECT_FALSE(InsJSON::anyString(answer, u"missing"_qs));
}

// Puts the coverage text in place as the value of coverage_details_parsed, so it must be one
// complete JSON value. The snake case style lets that key reach its field.
InsurancePolicy policyWithCoverage(const char *coverage)
{
    const QByteArray json = QByteArray(R"({"id":"p","coverage_details_parsed":)") + coverage + "}";
    return decoded<InsurancePolicy>(json.constData(), DecoderStyle::SnakeCase);
}

TEST(InsuranceCoverage, MainRowsJoinTheirWaitingPeriodAndClaimCount)
{
    // The bare 7 among the items is skipped, which leaves three rows from four elements. A
    // supplementary value that is no array gives an empty list.
    const InsuranceCoverage::Rows rows = InsuranceCoverage::rows(policyWithCoverage(
        R"({"items":[7,{"name":"重大疾病","amount":500000,"amountUnit":"元","description":"确诊即赔",)"
        R"("waitingPeriodDays":90,"coverageCount":1},{"amount":"50万","waitingPeriodDays":0,"coverageCount":1.9},)"
        R"({"name":"身故","amount":300}],"supplementary":"none"})"));
    ASSERT_EQ(rows.main.size(), 3);
    EXPECT_TRUE(rows.supplementary.isEmpty());

    EXPECT_EQ(rows.main[0].name, u"重大疾病"_qs);
    EXPECT_EQ(rows.main[0].detail, u"确诊即赔"_qs);
    EXPECT_EQ(rows.main[0].extra, u"等待期 90 天 · 赔付 1 次"_qs);
    // 500000 is shown in units of ten thousand, 500000 / 10000 = 50, followed by the unit text.
    // The 300 further down stays a plain number.
    EXPECT_EQ(rows.main[0].amountText(), u"¥50万 元"_qs);

    EXPECT_EQ(rows.main[1].name, u"-"_qs);
    // "50万" is a text, so the row stays but has no amount.
    EXPECT_FALSE(rows.main[1].amount);
    EXPECT_EQ(rows.main[1].amountText(), QString());
    // A waiting period of 0 days is left out along with its separator, and the count 1.9 is cut to
    // 1.
    EXPECT_EQ(rows.main[1].extra, u"赔付 1 次"_qs);

    EXPECT_EQ(rows.main[2].amountText(), u"¥300"_qs);
    EXPECT_EQ(rows.main[2].extra, QString());
    EXPECT_NE(rows.main[0].id, rows.main[2].id);
}

TEST(InsuranceCoverage, SupplementaryRowsPreferTheirTriggerCondition)
{
    const InsuranceCoverage::Rows rows = InsuranceCoverage::rows(policyWithCoverage(
        R"({"supplementary":[{"name":"豁免","triggerCondition":"投保人身故","description":"豁免保费","waitingPeriodDays":90},)"
        R"({"name":"住院津贴","triggerCondition":3,"description":"每日 100 元"}]})"));
    ASSERT_EQ(rows.supplementary.size(), 2);
    EXPECT_EQ(rows.supplementary[0].detail, u"投保人身故"_qs);
    // The 90 days of this element are not shown: supplementary rows leave the extra text empty.
    EXPECT_EQ(rows.supplementary[0].extra, QString());
    // A trigger condition that is no text gives way to the description.
    EXPECT_EQ(rows.supplementary[1].detail, u"每日 100 元"_qs);
}

TEST(InsuranceCoverage, RowsBuiltTwiceHaveTheirOwnIdentities)
{
    const InsurancePolicy policy = policyWithCoverage(R"({"items":[{"name":"a"}]})");
    // Each call gives its rows new ids, so an id cannot be used to find the same row in a later
    // result.
    EXPECT_NE(InsuranceCoverage::rows(policy).main[0].id, InsuranceCoverage::rows(policy).main[0].id);
    EXPECT_TRUE(InsuranceCoverage::rows(InsurancePolicy{}).main.isEmpty());
}

TEST(InsuranceStyle, RelationColoursCompareExactly)
{
    EXPECT_EQ(InsuranceStyle::relationColor(u"self"_qs), u"#F26949"_qs);
    EXPECT_EQ(InsuranceStyle::relationColor(u"spouse"_qs), u"#5A9B6E"_qs);
    EXPECT_EQ(InsuranceStyle::relationColor(u"child"_qs), u"#5A9B6E"_qs);
    EXPECT_EQ(InsuranceStyle::relationColor(u"parent"_qs), u"#8E8E93"_qs);
    // A different case is an unknown relation and gets the same colour as a missing one.
    EXPECT_EQ(InsuranceStyle::relationColor(u"Self"_qs), u"#CBBFD9"_qs);
    EXPECT_EQ(InsuranceStyle::relationColor(std::nullopt), u"#CBBFD9"_qs);
}

struct BadgeCase {
    std::optional<qint64> days;
    bool compact;
    InsuranceRenewalBadgeText badge;
};

class RenewalBadge : public ::testing::TestWithParam<BadgeCase> {};

TEST_P(RenewalBadge, TextAndTintFollowTheBands)
{
    // The date text is the same in each case, but it shows up only where the days lie beyond the
    // last band.
    EXPECT_EQ(insuranceRenewalBadge(GetParam().days, GetParam().compact, u"2027-03-01"_qs), GetParam().badge);
}

// Below zero the text counts the days overdue without a sign. Days 0 to 7 take the expense tint, 8
// to 30 the warning tint, and from 31 the date replaces the count. Without a date, the full form
// says that none is set, while the compact form gives false and empty texts.
INSTANTIATE_TEST_SUITE_P(Cases, RenewalBadge,
                         ::testing::Values(BadgeCase{-1, false, {true, u"已逾期 1 天"_qs, u"expense"_qs}},
                                           BadgeCase{0, false, {true, u"还有 0 天"_qs, u"expense"_qs}},
                                           BadgeCase{7, false, {true, u"还有 7 天"_qs, u"expense"_qs}},
                                           BadgeCase{8, false, {true, u"还有 8 天"_qs, u"warning"_qs}},
                                           BadgeCase{30, true, {true, u"还有 30 天"_qs, u"warning"_qs}},
                                           BadgeCase{31, false, {true, u"2027-03-01"_qs, u"income"_qs}},
                                           BadgeCase{std::nullopt, false, {true, u"未设续费日"_qs, u"textTertiary"_qs}},
                                           BadgeCase{std::nullopt, true, {false, QString(), QString()}}));

} // namespace
