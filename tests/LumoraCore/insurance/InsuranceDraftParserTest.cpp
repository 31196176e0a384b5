/*
 * Holds the parser that turns pasted policy text into a draft to exact strings, field by field.
 * Most cases are rows of a text, a pointer to one draft field and the expected value, all run
 * through the single body of DraftField. A field that is not found stays an empty string, so rows
 * expecting an empty text check a refusal. Since a row looks at one field, a whole policy is also
 * parsed at once to show that the fields do not disturb each other. The last tests feed in broken
 * Unicode, random mixes and very long text.
 */
#include "insurance/InsuranceDraftParser.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QList>
#include <QRandomGenerator>

using namespace lumora;

namespace {

// Reads up to the terminating null, so a text with a null character inside cannot be passed this
// way.
InsuranceDraft parsed(const char16_t *text)
{
    return InsuranceDraftParser::parse(QString::fromUtf16(text));
}

struct FieldCase {
    const char16_t *text;
    // A pointer to a data member, which lets one test body read whichever field the row names.
    QString InsuranceDraft::*field;
    const char16_t *expected;
};

class DraftField : public ::testing::TestWithParam<FieldCase> {};

TEST_P(DraftField, ReadsTheFieldAsPasted)
{
    const FieldCase &c = GetParam();
    EXPECT_EQ(parsed(c.text).*c.field, QString::fromUtf16(c.expected)) << QString::fromUtf16(c.text).toStdString();
}

// The value needs at least four characters, so AB12 is read and A12 is not, and it ends at the
// first blank. A colon of either width or a mere blank may separate it from the keyword.
INSTANTIATE_TEST_SUITE_P(
    PolicyNumber, DraftField,
    ::testing::Values(FieldCase{u"保险单号码：P2023-00481", &InsuranceDraft::policyNumber, u"P2023-00481"},
                      FieldCase{u"保险合同号码: HT-99812 签发", &InsuranceDraft::policyNumber, u"HT-99812"},
                      FieldCase{u"保单号 AB12", &InsuranceDraft::policyNumber, u"AB12"},
                      // After 保单号 comes 码, which no pattern lets through.
                      FieldCase{u"保单号码：123456", &InsuranceDraft::policyNumber, u""},
                      FieldCase{u"保单号：A12", &InsuranceDraft::policyNumber, u""},
                      // The first pattern's first match fails; the second pattern still finds its own.
                      FieldCase{u"保险单号码：X1\n保险合同号码：C-7788", &InsuranceDraft::policyNumber, u"C-7788"},
                      // The search goes on past a keyword whose value does not fit.
                      FieldCase{u"保单号：无\n保单号：ZX-0001", &InsuranceDraft::policyNumber, u"ZX-0001"},
                      // OCR output: the ideographic space and a line break stand between keyword and value.
                      FieldCase{u"保险单号码\u3000：\n\u3000P88-1234", &InsuranceDraft::policyNumber, u"P88-1234"}));

// A name ends at a comma, an enumeration comma or the line end. Blanks inside it stay and those at
// its end go. It is cut at twelve characters: the row with fourteen loses the last two.
INSTANTIATE_TEST_SUITE_P(
    Names, DraftField,
    ::testing::Values(FieldCase{u"被保险人：\n张三", &InsuranceDraft::insuredPerson, u"张三"},
                      FieldCase{u"投保人：张三，男", &InsuranceDraft::policyholder, u"张三"},
                      FieldCase{u"投保人：张三、李四", &InsuranceDraft::policyholder, u"张三"},
                      FieldCase{u"被保险人：李 娜   \n", &InsuranceDraft::insuredPerson, u"李 娜"},
                      FieldCase{u"投保人：一二三四五六七八九十甲乙丙丁", &InsuranceDraft::policyholder,
                                u"一二三四五六七八九十甲乙"},
                      FieldCase{u"被保险人\u3000：\u3000王五", &InsuranceDraft::insuredPerson, u"王五"},
                      // Each name comes from its own keyword.
                      FieldCase{u"被保险人：李娜", &InsuranceDraft::policyholder, u""},
                      FieldCase{u"投保人：张伟", &InsuranceDraft::insuredPerson, u""},
                      FieldCase{u"投保人：张伟\n被保险人：李娜", &InsuranceDraft::insuredPerson, u"李娜"},
                      // Only blanks up to the separator: nothing usable.
                      FieldCase{u"投保人：\u3000，张伟", &InsuranceDraft::policyholder, u""},
                      // A first match that is only blank ends the pattern; a later occurrence is never looked at.
                      FieldCase{u"投保人：\u3000，\n投保人：张伟", &InsuranceDraft::policyholder, u""}));

// Amounts stay text. With 万 the value is converted to yuan and loses its commas, so 1,000万 gives
// 10000000; without it the commas stay, as in 500,000. Code that computes with these fields must
// therefore cope with commas, even a trailing one, since full-width commas are turned into plain
// ones. For the premium, a 保险费 with a number wins over 年交保费.
INSTANTIATE_TEST_SUITE_P(
    Amounts, DraftField,
    ::testing::Values(FieldCase{u"保额：500,000", &InsuranceDraft::sumInsured, u"500,000"},
                      FieldCase{u"基本保险金额：50万元", &InsuranceDraft::sumInsured, u"500000"},
                      FieldCase{u"基本保险金额：1.5 万", &InsuranceDraft::sumInsured, u"15000"},
                      FieldCase{u"基本保险金额：0.00005万", &InsuranceDraft::sumInsured, u"0.5"},
                      FieldCase{u"保额：1,000万", &InsuranceDraft::sumInsured, u"10000000"},
                      FieldCase{u"保额：1.20000万", &InsuranceDraft::sumInsured, u"12000"},
                      // 万 on the next line is no unit of this amount.
                      FieldCase{u"保额：50\n万能账户", &InsuranceDraft::sumInsured, u"50"},
                      // Not a decimal number without its commas: left as matched.
                      FieldCase{u"保额：1.2.3万", &InsuranceDraft::sumInsured, u"1.2.3"},
                      FieldCase{u"保额：500,000元", &InsuranceDraft::sumInsured, u"500,000"},
                      FieldCase{u"保额：５００，０００", &InsuranceDraft::sumInsured, u"500,000"},
                      FieldCase{u"保额：500,000，", &InsuranceDraft::sumInsured, u"500,000,"},
                      FieldCase{u"保险费：3,600\n年交保费：4,000", &InsuranceDraft::annualPremium, u"3,600"},
                      FieldCase{u"年交保费：4,000", &InsuranceDraft::annualPremium, u"4,000"},
                      FieldCase{u"首年保费：3000", &InsuranceDraft::annualPremium, u"3000"},
                      FieldCase{u"保险费\n：\u3000１２００元", &InsuranceDraft::annualPremium, u"1200"},
                      FieldCase{u"保险费：待定\n保费：800", &InsuranceDraft::annualPremium, u"800"}));

// A name has at least two characters and at most thirty. That is why a single 甲 after the colon is
// read together with the colon, and why the row with 32 characters loses two.
INSTANTIATE_TEST_SUITE_P(
    ProductName, DraftField,
    ::testing::Values(FieldCase{u"险种：安澜重疾险 2024\n", &InsuranceDraft::productName, u"安澜重疾险 2024"},
                      FieldCase{u"产品名称：平安福终身寿险\r\n", &InsuranceDraft::productName, u"平安福终身寿险"},
                      FieldCase{u"保险名称：安心医疗", &InsuranceDraft::productName, u"安心医疗"},
                      // The colon is optional, so it may be part of the name; one character after a line break is none.
                      FieldCase{u"险种：甲", &InsuranceDraft::productName, u"：甲"},
                      FieldCase{u"险种：\n甲", &InsuranceDraft::productName, u""},
                      FieldCase{u"产品名称：一二三四五六七八九十一二三四五六七八九十一二三四五六七八九十一二",
                                &InsuranceDraft::productName,
                                u"一二三四五六七八九十一二三四五六七八九十一二三四五六七八九十"}));

// The type is found from words anywhere in the text, without a label. When several occur, rank
// decides and not position: 医疗 stands before 重疾 and 寿险 before 意外, yet the later word wins in both
// rows. Reordering the parser's checks would break these two.
INSTANTIATE_TEST_SUITE_P(Type, DraftField,
                         ::testing::Values(FieldCase{u"附加医疗保障，重疾一次赔付", &InsuranceDraft::policyType,
                                                     u"critical_illness"},
                                           FieldCase{u"寿险责任；意外身故", &InsuranceDraft::policyType, u"accident"},
                                           FieldCase{u"终身寿险", &InsuranceDraft::policyType, u"life"},
                                           FieldCase{u"少儿教育金计划", &InsuranceDraft::policyType, u"savings"},
                                           FieldCase{u"养老年金", &InsuranceDraft::policyType, u"annuity"},
                                           FieldCase{u"收入失能保障", &InsuranceDraft::policyType, u"disability"},
                                           FieldCase{u"伤残残疾给付", &InsuranceDraft::policyType, u"disability"},
                                           FieldCase{u"储蓄型保险", &InsuranceDraft::policyType, u"savings"},
                                           FieldCase{u"财产保险", &InsuranceDraft::policyType, u""}));

TEST(InsuranceDraftParser, AnEmptyTextGivesSevenEmptyFields)
{
    // Qt treats a null and an empty string as equal, so this does not tell which of the two an
    // unfound field holds.
    EXPECT_EQ(InsuranceDraftParser::parse(QString()), InsuranceDraft{});
    EXPECT_EQ(parsed(u"这是一段没有任何保单字段的文字。\n第二行。"), InsuranceDraft{});
}

TEST(InsuranceDraftParser, AWholePastedPolicyFillsEveryField)
{
    // Combines things that could mislead the parser: 保险单 alone on a line before the real number,
    // 人寿保险 in the company's name although the type must come from 重疾, details after the
    // policyholder's name, and the insured's name on the line below its keyword.
    const InsuranceDraft draft = parsed(u"安澜人寿保险股份有限公司\n"
                                        u"保险单\n"
                                        u"保险单号码：AL-2024-000123\n"
                                        u"投保人：张伟，男，1988年3月\n"
                                        u"被保险人：\n李娜\n"
                                        u"险种：安澜终身重疾险（2024版）\n"
                                        u"基本保险金额：50万元\n"
                                        u"保险费：6,800元/年\n"
                                        u"缴费期间：20年\n");
    EXPECT_EQ(draft.policyNumber, u"AL-2024-000123"_qs);
    EXPECT_EQ(draft.policyholder, u"张伟"_qs);
    EXPECT_EQ(draft.insuredPerson, u"李娜"_qs);
    EXPECT_EQ(draft.productName, u"安澜终身重疾险（2024版）"_qs);
    EXPECT_EQ(draft.sumInsured, u"500000"_qs);
    // Unlike the sum insured above, the premium has no 万 and so keeps its comma.
    EXPECT_EQ(draft.annualPremium, u"6,800"_qs);
    EXPECT_EQ(draft.policyType, u"critical_illness"_qs);
}

TEST(InsuranceDraftParser, AStraySurrogateHalfSpoilsOnlyItsOwnCharacter)
{
    // 0xD83D is a leading and 0xDE00 a trailing half of a surrogate pair. With text between them
    // they never form a character, so each is tested alone: one after a value, one at the start of
    // a value.
    const QString text = u"保险单号码：P123-4"_qs + QChar(0xD83D) + u"\n被保险人："_qs + QChar(0xDE00) + u"李娜"_qs;
    const InsuranceDraft draft = InsuranceDraftParser::parse(text);
    EXPECT_EQ(draft.policyNumber, u"P123-4"_qs);
    // The broken half becomes the replacement character and the rest of the name survives. The
    // policy number above simply ends before its half.
    EXPECT_EQ(draft.insuredPerson, u"\uFFFD李娜"_qs);
}

// Whatever is pasted, a draft comes back in bounded time: mixes of keywords, colons, digits, commas,
// emoji and lone surrogates, and a megabyte of text.
TEST(InsuranceDraftParser, AnyTextGivesADraftInBoundedTime)
{
    // The two surrogate halves are separate pieces, so a random text can hold them alone or, when
    // they happen to meet in order, as a valid emoji.
    const QList<QString> pieces{u"保险单号码"_qs,
                                u"保单号"_qs,
                                u"被保险人"_qs,
                                u"投保人"_qs,
                                u"保额"_qs,
                                u"基本保险金额"_qs,
                                u"保险费"_qs,
                                u"保费"_qs,
                                u"险种"_qs,
                                u"万"_qs,
                                u"："_qs,
                                u":"_qs,
                                u"，"_qs,
                                u","_qs,
                                u"、"_qs,
                                u"."_qs,
                                u"１"_qs,
                                u"7"_qs,
                                u"\u3000"_qs,
                                u"\n"_qs,
                                u"🛡️"_qs,
                                u"👨‍👩‍👧"_qs,
                                QString(QChar(0xD83D)),
                                QString(QChar(0xDE00)),
                                u"A-"_qs,
                                u"重疾"_qs};
    // The fixed seed gives the same texts in every run, so a failure can be repeated.
    QRandomGenerator random(28);
    QElapsedTimer timer;
    // One clock covers the random rounds and the large text together.
    timer.start();
    for (int round = 0; round < 2000; ++round) {
        QString text;
        // The upper bound is exclusive, so a text has 1 to 59 pieces.
        const int length = int(random.bounded(1, 60));
        for (int i = 0; i < length; ++i)
            text += pieces.at(int(random.bounded(qsizetype(pieces.size()))));
        const InsuranceDraft draft = InsuranceDraftParser::parse(text);
        // size() counts UTF-16 units. A name holds up to twelve characters and an emoji takes two
        // units, hence 12 × 2 = 24 and not 12.
        EXPECT_LE(draft.policyholder.size(), 24) << text.toStdString();
    }
    QString big;
    while (big.size() < 1024 * 1024)
        big += u"被保险人：\u3000张三，保额：1,2,3,4,5,6,7,8,9万🛡️\n投保人"_qs;
    // Stands at the very end, so the search for the number has to get through all the text before
    // it.
    big += u"保险单号码：ZZ-9999"_qs;
    const InsuranceDraft draft = InsuranceDraftParser::parse(big);
    EXPECT_EQ(draft.policyNumber, u"ZZ-9999"_qs);
    EXPECT_EQ(draft.insuredPerson, u"张三"_qs);
    // Wide enough for a loaded machine and the sanitizer build; a runaway backtrack takes far longer.
    EXPECT_LT(timer.elapsed(), 60000);
}

} // namespace
