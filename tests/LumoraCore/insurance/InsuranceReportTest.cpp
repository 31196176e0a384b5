/*
 * Checks the Markdown report on a family's insurance, along with the money, day and age
 * calculations it is made of. The current instant, the calendar and the host name are all
 * arguments, so every expected text is fixed and does not depend on when the tests run. Small
 * builders create members, policies, coverage and alerts; generate() combines them, and the result
 * is compared either whole or through section(), which cuts out the lines between two headings.
 * The fixture sets the device zone to Shanghai, and one test passes a New York calendar to show
 * that the argument decides, not the device.
 */
#include "insurance/InsuranceReport.h"

#include "LumoraCore/util/Scopes.h"

#include <cmath>
#include <limits>

#include <gtest/gtest.h>

using namespace lumora;

namespace {

// Only the report's footer shows this name.
const QString host = u"home.example"_qs;

// Parses a literal with its zone offset. An invalid one is reported with its text but does not
// stop the test, because a fatal gtest assertion cannot be used in a function that returns a
// value.
QDateTime at(const char *iso)
{
    const QDateTime instant = QDateTime::fromString(QString::fromLatin1(iso), Qt::ISODate);
    EXPECT_TRUE(instant.isValid()) << iso;
    return instant;
}

// The fixtures live in Shanghai and read the report in the device's calendar.
class InsuranceReportTest : public ::testing::Test {
protected:
    // Must be declared before the calendar: members are initialised in order of declaration, and
    // the calendar has to be taken while the Shanghai zone is already in force.
    test::DeviceZoneScope shanghai{"Asia/Shanghai"};
    Calendar calendar = DateUtils::currentCalendar();
};

struct MoneyCase {
    std::optional<double> value;
    // Only adds a plus sign. Negative amounts carry their minus either way, as the two -2500 cases
    // show.
    bool withSign;
    QString text;
};

class MoneyText : public ::testing::TestWithParam<MoneyCase> {};

// A missing, NaN or infinite amount is shown as a dash, with or without the sign flag. The size
// limits apply to the magnitude, so -25000 becomes -2.5万 just as 25000 becomes 2.5万, and zero with
// a sign reads "+0".
TEST_P(MoneyText, GroupedBelowTenThousandAndInWanFromThere)
{
    const MoneyCase c = GetParam();
    EXPECT_EQ(InsuranceReport::fmtMoney(c.value, c.withSign), c.text);
}

// The format is chosen before rounding: 9999.999 stays in the grouped form and reads 10,000, and
// 99999 keeps its one decimal and reads 10.0万, whereas 100000 reads 10万. Exact ties go to the even
// digit: 12.5 gives 12, 13.5 gives 14 and 0.125 gives 0.12. The double nearest to 2.675 lies
// slightly below it, yet 2.68 is expected, so formatting the binary value directly to two decimals
// would not do.
INSTANTIATE_TEST_SUITE_P(
    InsuranceReport, MoneyText,
    ::testing::Values(MoneyCase{std::nullopt, false, u"—"_qs}, MoneyCase{std::nullopt, true, u"—"_qs},
                      MoneyCase{std::numeric_limits<double>::quiet_NaN(), true, u"—"_qs},
                      MoneyCase{std::numeric_limits<double>::infinity(), false, u"—"_qs},
                      MoneyCase{-std::numeric_limits<double>::infinity(), false, u"—"_qs},
                      MoneyCase{-2500, false, u"-2,500"_qs}, MoneyCase{-2500, true, u"-2,500"_qs},
                      MoneyCase{2500, true, u"+2,500"_qs}, MoneyCase{0, true, u"+0"_qs}, MoneyCase{0, false, u"0"_qs},
                      MoneyCase{1234.5, false, u"1,234.5"_qs}, MoneyCase{0.125, false, u"0.12"_qs},
                      MoneyCase{2.675, false, u"2.68"_qs}, MoneyCase{9999.5, false, u"9,999.5"_qs},
                      MoneyCase{9999.999, false, u"10,000"_qs}, MoneyCase{10000, false, u"1.0万"_qs},
                      MoneyCase{12345, false, u"1.2万"_qs}, MoneyCase{99999, false, u"10.0万"_qs},
                      MoneyCase{100000, false, u"10万"_qs}, MoneyCase{125000, false, u"12万"_qs},
                      MoneyCase{135000, false, u"14万"_qs}, MoneyCase{1234567, false, u"123万"_qs},
                      MoneyCase{-25000, true, u"-2.5万"_qs}, MoneyCase{25000, true, u"+2.5万"_qs}));

TEST_F(InsuranceReportTest, DaysUntilCountsLocalCalendarDays)
{
    const QDateTime now = at("2026-03-01T00:30:00+08:00"); // still 28 February in UTC
    EXPECT_EQ(InsuranceReport::daysUntil(u"2026-03-01"_qs, now, calendar), 0);
    // February 2026 has 28 days, so the 26th is three calendar days before 1 March; past dates
    // count negative.
    EXPECT_EQ(InsuranceReport::daysUntil(u"2026-02-26"_qs, now, calendar), -3);
    EXPECT_EQ(InsuranceReport::daysUntil(u"2026-03-02"_qs, now, calendar), 1);
    EXPECT_EQ(InsuranceReport::daysUntil(u"2027-03-01"_qs, now, calendar), 365);
    // Only the written date counts. As an instant this would be 07:59 on 5 March in Shanghai, four
    // days ahead, but the expected answer is 3.
    EXPECT_EQ(InsuranceReport::daysUntil(u"2026-03-04T23:59:59.000Z"_qs, now, calendar), 3);
    // Text that is no date, an empty text and an absent one all give no number, which callers can
    // tell apart from 0, meaning today.
    EXPECT_EQ(InsuranceReport::daysUntil(u"下个月"_qs, now, calendar), std::nullopt);
    EXPECT_EQ(InsuranceReport::daysUntil(u""_qs, now, calendar), std::nullopt);
    EXPECT_EQ(InsuranceReport::daysUntil(std::nullopt, now, calendar), std::nullopt);
}

TEST_F(InsuranceReportTest, AgeTurnsWhenWholeYearsOf365AndAQuarterDaysHavePassed)
{
    // From midnight on 1 March 2001 to this day are 25 * 365 + 6 = 9131 days, while 25 * 365.25 is
    // 9131.25. Half an hour into the birthday the age is therefore still 24; it turns at 06:00,
    // and the check at 18:00 gives 25.
    EXPECT_EQ(InsuranceReport::age(u"2001-03-01"_qs, at("2026-03-01T00:30:00+08:00"), calendar), 24);
    EXPECT_EQ(InsuranceReport::age(u"2001-03-01"_qs, at("2026-03-01T18:00:00+08:00"), calendar), 25);
    // The quotient is rounded down, not toward zero: a birth about 305 days ahead gives roughly
    // -0.84 years and so -1.
    EXPECT_EQ(InsuranceReport::age(u"2027-01-01"_qs, at("2026-03-01T18:00:00+08:00"), calendar), -1);
    EXPECT_EQ(InsuranceReport::age(u"1990-05-20T08:00:00.000Z"_qs, at("2026-03-01T18:00:00+08:00"), calendar), 35);
    EXPECT_EQ(InsuranceReport::age(u"unknown"_qs, at("2026-03-01T18:00:00+08:00"), calendar), std::nullopt);
    EXPECT_EQ(InsuranceReport::age(std::nullopt, at("2026-03-01T18:00:00+08:00"), calendar), std::nullopt);
}

TEST_F(InsuranceReportTest, AnEmptyRegister)
{
    // The text is compared as a whole, so blank lines and the missing newline at the end matter as
    // much as the words. Sections without data keep their heading and show a placeholder line.
    const QString expected = u"# 🛡️ 家庭保障报告\n"
                             u"\n"
                             u"> 生成日期：2026-03-01 · 数据来源：mossline 保险管理\n"
                             u"\n"
                             u"## 📊 家庭总览\n"
                             u"\n"
                             u"| 指标 | 数值 |\n"
                             u"|------|------|\n"
                             u"| 家庭成员 | 0 人 |\n"
                             u"| 有效保单 | 0 张 |\n"
                             u"| 年度总保费 | ¥0 |\n"
                             u"| 总保额 | ¥0 |\n"
                             u"\n"
                             u"## 👨👩👧 家庭成员\n"
                             u"\n"
                             u"_暂无成员_\n"
                             u"\n"
                             u"## 📋 保单清单\n"
                             u"\n"
                             u"_暂无保单_\n"
                             u"## 📅 续费时间表\n"
                             u"\n"
                             u"_无即将续费的保单_\n"
                             u"\n"
                             u"## ⚠️ 保障缺口分析\n"
                             u"\n"
                             u"_所有成员关键险种都已覆盖 ✓_\n"
                             u"---\n"
                             u"\n"
                             u"_本报告由 home.example 保险管理模块自动生成_"_qs;
    // At this instant it is still 28 February in UTC, so the date 2026-03-01 in the report can
    // only come from the calendar. No overview and an empty one must give the same text.
    EXPECT_EQ(InsuranceReport::generate(std::nullopt, {}, {}, at("2026-03-01T00:30:00+08:00"), calendar, host),
              expected);
    EXPECT_EQ(InsuranceReport::generate(InsuranceOverview(), {}, {}, at("2026-03-01T00:30:00+08:00"), calendar, host),
              expected);
}

// The last two parameters stay absent unless given, which is how the tests produce members without
// a birth date or without a label from the server.
InsuranceMember member(const QString &id, const QString &name, const QString &relation,
                       std::optional<QString> birthDate = {}, std::optional<QString> relationLabel = {})
{
    InsuranceMember m;
    m.id = id;
    m.name = name;
    m.relation = relation;
    m.birthDate = std::move(birthDate);
    m.relationLabel = std::move(relationLabel);
    return m;
}

// Filled by position in the tests. Several neighbouring fields share a type, so reordering them
// would still compile and would silently move values to other columns.
struct PolicyFields {
    std::optional<QString> memberName;
    QString policyType;
    std::optional<QString> productName;
    std::optional<QString> policyNumber;
    std::optional<QString> insurerNameZh;
    std::optional<double> sumInsured;
    std::optional<double> annualPremium;
    std::optional<QString> nextRenewalDate;
    // Comes last with a default, so only policies that are not active have to name a status.
    QString status = u"active"_qs;
};

// Sets neither an id nor a member id; the report groups these policies by the member's name alone.
InsurancePolicy policy(const PolicyFields &f)
{
    InsurancePolicy p;
    p.memberName = f.memberName;
    p.policyType = f.policyType;
    p.productName = f.productName;
    p.policyNumber = f.policyNumber;
    p.insurerNameZh = f.insurerNameZh;
    p.sumInsured = f.sumInsured;
    p.annualPremium = f.annualPremium;
    p.nextRenewalDate = f.nextRenewalDate;
    p.status = f.status;
    return p;
}

InsuranceOverview::MemberCard card(const InsuranceMember &m, qint64 policyCount,
                                   QMap<QString, InsuranceOverview::MemberCard::Coverage> coverage)
{
    InsuranceOverview::MemberCard c;
    c.member = m;
    c.policyCount = policyCount;
    c.coverage = std::move(coverage);
    return c;
}

// The total is 0 here as in gap(), so the two differ only in the flag. A report that judged gaps
// by the amount would list these types as missing and fail.
InsuranceOverview::MemberCard::Coverage covered(std::optional<QString> label)
{
    return {0, false, std::move(label)};
}

InsuranceOverview::MemberCard::Coverage gap(std::optional<QString> label)
{
    return {0, true, std::move(label)};
}

InsuranceOverview::Alert alert(const QString &type, const QString &title)
{
    InsuranceOverview::Alert a;
    a.type = type;
    a.title = title;
    return a;
}

TEST_F(InsuranceReportTest, AFamilyWithPoliciesGapsAndRenewals)
{
    // The five members cover the forms of the member table: a known relation, one with a label of
    // its own, missing birth dates, and the unknown code "nanny", which is shown unchanged.
    const InsuranceMember wei = member(u"m1"_qs, u"张伟"_qs, u"self"_qs, u"1990-05-20"_qs);
    const InsuranceMember na = member(u"m2"_qs, u"李娜"_qs, u"spouse"_qs, u"1992-11-03"_qs);
    // Born exactly six years before the report's day: 2191 days have passed, and six years of
    // 365.25 days are 2191.5. The age of 6 expected below holds because the report is made at
    // 18:00, after the turn at noon. The label given here appears in the gap heading, whereas the
    // member table uses the text for "child".
    const InsuranceMember bao = member(u"m3"_qs, u"张小宝"_qs, u"child"_qs, u"2020-03-01"_qs, u"子女"_qs);
    const InsuranceMember fang = member(u"m4"_qs, u"王芳"_qs, u"parent"_qs);
    const InsuranceMember liu = member(u"m5"_qs, u"刘姐"_qs, u"nanny"_qs);

    InsuranceOverview overview;
    overview.summary.totalPolicies = 5;
    overview.summary.activePolicies = 4;
    overview.summary.totalAnnualPremium = 23456.5;
    overview.summary.totalSumInsured = 3500000;
    // Listed out of order, while the expected rows are sorted by the type code: accident,
    // critical_illness, medical, pet. Name and icon come from the policy type table and not from
    // the label given here, and "pet", unknown there, is shown with the look of "other".
    overview.summary.byType = {{u"medical"_qs, {2, 1500000, u"医疗"_qs}},
                               {u"critical_illness"_qs, {1, 500000, {}}},
                               {u"pet"_qs, {1, 12345, {}}},
                               {u"accident"_qs, {1, 1000000, {}}}};
    // Only three of the five members have a card. The policy count of the member table is taken
    // from the card, so the first row shows 3 although four policies in the list carry that name,
    // and members without a card show 0.
    overview.members = {
        card(wei, 3, {{u"critical_illness"_qs, covered(u"重疾险"_qs)}, {u"medical"_qs, covered(u"医疗险"_qs)}}),
        card(na, 1,
             {{u"life"_qs, gap(u"寿险"_qs)},
              {u"critical_illness"_qs, gap(u"重疾险"_qs)},
              {u"accident"_qs, covered(u"意外险"_qs)}}),
        card(bao, 1, {{u"accident"_qs, gap(std::nullopt)}, {u"medical"_qs, covered(u"医疗险"_qs)}})};
    overview.alerts = {alert(u"renewal"_qs, u"李娜的医疗险将于 3 月 4 日续费"_qs),
                       alert(u"gap"_qs, u"张小宝缺少意外险"_qs)};
    // The line break is passed through, so the advice fills two lines of the report.
    overview.aiAdvice = u"建议为配偶补充重疾险。\n孩子可考虑意外险。"_qs;

    // The entries vary what a row can lack. Without a product name the policy number stands in,
    // and without both a dash. An unknown type gets the look of "other", and a missing sum insured
    // shows as a dash after the currency sign. An absent renewal date gives a dash but an empty
    // one stays empty, and neither reaches the timetable. The policy without a member name is
    // grouped under a placeholder, while the timetable shows a dash for it.
    const QList<InsurancePolicy> policies{
        policy({u"张伟"_qs, u"critical_illness"_qs, u"安心重疾"_qs, u"ZJ-1"_qs, u"平安人寿"_qs, 500000, 8000,
                u"2026-04-10"_qs}),
        policy({u"张伟"_qs, u"medical"_qs, {}, u"YL-2024-001"_qs, u"众安保险"_qs, 1000000, 365.5, u"2026-02-20"_qs}),
        policy({u"李娜"_qs, u"medical"_qs, u"百万医疗"_qs, {}, {}, 500000, 1230.75, u"2026-03-04"_qs}),
        policy({u"张小宝"_qs, u"education"_qs, {}, {}, u"太平洋保险"_qs, {}, 0, {}, u"lapsed"_qs}),
        policy({{}, u"accident"_qs, u"综合意外"_qs, {}, u"人保"_qs, 1000000, 99999, u"2026-03-01T00:00:00.000Z"_qs}),
        policy({u"张伟"_qs,
                u"life"_qs,
                u"定期寿险"_qs,
                {},
                u"平安人寿"_qs,
                300000,
                1800,
                u"2026-05-01"_qs,
                u"surrendered"_qs}),
        policy({u"李娜"_qs, u"savings"_qs, u"教育金"_qs, {}, u"国寿"_qs, 150000, 12000, u"2026-03-04"_qs}),
        policy({u"𠮷田"_qs, u"annuity"_qs, u"养老年金"_qs, {}, u"新华保险"_qs, 200000, 10000, u"2027-01-15"_qs}),
        policy({u"Ｌｉｓａ"_qs, u"disability"_qs, u"失能收入险"_qs, {}, {}, 9999.5, 1234.5, u""_qs}),
        policy({u"张伟"_qs, u"medical"_qs, u"门诊险"_qs, {}, u"平安"_qs, 20000, 500, u"下个月"_qs})};

    // The same head opens the table of every group, so it is spliced in between the pieces of the
    // expected text.
    const QString policyHead = u"| 险种 | 产品 | 保险公司 | 保额 | 年缴 | 续费 | 状态 |\n"
                               u"|------|------|---------|------|------|------|------|\n"_qs;
    // Groups are ordered by the code points of the name. The last two prove it: the full-width L
    // is U+FF2C and the final name starts with U+20BB7, but in UTF-16 that name starts with a
    // surrogate below U+FF2C and would come first. Policies keep their list order inside a group.
    // The timetable runs from the earliest date, leaves the two dates on 4 March in list order,
    // and puts the text that is no date last, without a day count. Gaps follow the sorted type
    // codes, so critical illness precedes life.
    const QString expected =
        u"# 🛡️ 家庭保障报告\n"
        u"\n"
        u"> 生成日期：2026-03-01 · 数据来源：mossline 保险管理\n"
        u"\n"
        u"## 📊 家庭总览\n"
        u"\n"
        u"| 指标 | 数值 |\n"
        u"|------|------|\n"
        u"| 家庭成员 | 5 人 |\n"
        u"| 有效保单 | 5 张 |\n"
        u"| 年度总保费 | ¥2.3万 |\n"
        u"| 总保额 | ¥350万 |\n"
        u"\n"
        u"### 险种分布\n"
        u"\n"
        u"| 险种 | 张数 | 总保额 |\n"
        u"|------|------|--------|\n"
        u"| ⚡ 意外险 | 1 | ¥100万 |\n"
        u"| 🛡️ 重疾险 | 1 | ¥50万 |\n"
        u"| 🏥 医疗险 | 2 | ¥150万 |\n"
        u"| · 其他 | 1 | ¥1.2万 |\n"
        u"\n"
        u"## 👨👩👧 家庭成员\n"
        u"\n"
        u"| 姓名 | 关系 | 出生 | 年龄 | 保单数 |\n"
        u"|------|------|------|------|--------|\n"
        u"| 张伟 | 本人 | 1990-05-20 | 35 | 3 |\n"
        u"| 李娜 | 配偶 | 1992-11-03 | 33 | 1 |\n"
        u"| 张小宝 | 孩子 | 2020-03-01 | 6 | 1 |\n"
        u"| 王芳 | 父母 | - | - | 0 |\n"
        u"| 刘姐 | nanny | - | - | 0 |\n"
        u"\n"
        u"## 📋 保单清单\n"
        u"\n"
        u"### 张伟 (4 张)\n"
        u"\n"_qs +
        policyHead +
        u"| 🛡️ 重疾险 | 安心重疾 | 平安人寿 | ¥50万 | ¥8,000 | 2026-04-10 | 有效 |\n"
        u"| 🏥 医疗险 | YL-2024-001 | 众安保险 | ¥100万 | ¥365.5 | 2026-02-20 | 有效 |\n"
        u"| 💀 寿险 | 定期寿险 | 平安人寿 | ¥30万 | ¥1,800 | 2026-05-01 | 已退保 |\n"
        u"| 🏥 医疗险 | 门诊险 | 平安 | ¥2.0万 | ¥500 | 下个月 | 有效 |\n"
        u"\n"
        u"### 张小宝 (1 张)\n"
        u"\n"_qs +
        policyHead +
        u"| · 其他 | - | 太平洋保险 | ¥— | ¥0 | - | 失效 |\n"
        u"\n"
        u"### 未指定 (1 张)\n"
        u"\n"_qs +
        policyHead +
        u"| ⚡ 意外险 | 综合意外 | 人保 | ¥100万 | ¥10.0万 | 2026-03-01T00:00:00.000Z | 有效 |\n"
        u"\n"
        u"### 李娜 (2 张)\n"
        u"\n"_qs +
        policyHead +
        u"| 🏥 医疗险 | 百万医疗 | - | ¥50万 | ¥1,230.75 | 2026-03-04 | 有效 |\n"
        u"| 💰 储蓄险 | 教育金 | 国寿 | ¥15万 | ¥1.2万 | 2026-03-04 | 有效 |\n"
        u"\n"
        u"### Ｌｉｓａ (1 张)\n"
        u"\n"_qs +
        policyHead +
        u"| ♿ 失能险 | 失能收入险 | - | ¥9,999.5 | ¥1,234.5 |  | 有效 |\n"
        u"\n"
        u"### 𠮷田 (1 张)\n"
        u"\n"_qs +
        policyHead +
        u"| 🏦 年金险 | 养老年金 | 新华保险 | ¥20万 | ¥1.0万 | 2027-01-15 | 有效 |\n"
        u"\n"
        u"## 📅 续费时间表\n"
        u"\n"
        u"| 续费日 | 剩余天数 | 被保险人 | 保单 | 年保费 |\n"
        u"|--------|---------|---------|------|--------|\n"
        u"| 2026-02-20 | ⚠️ 已逾期 9 天 | 张伟 | YL-2024-001 | ¥365.5 |\n"
        u"| 2026-03-01T00:00:00.000Z | 0 天 | - | 综合意外 | ¥10.0万 |\n"
        u"| 2026-03-04 | 3 天 | 李娜 | 百万医疗 | ¥1,230.75 |\n"
        u"| 2026-03-04 | 3 天 | 李娜 | 教育金 | ¥1.2万 |\n"
        u"| 2026-04-10 | 40 天 | 张伟 | 安心重疾 | ¥8,000 |\n"
        u"| 2027-01-15 | 320 天 | 𠮷田 | 养老年金 | ¥1.0万 |\n"
        u"| 下个月 | - | 张伟 | 门诊险 | ¥500 |\n"
        u"\n"
        u"## ⚠️ 保障缺口分析\n"
        u"\n"
        u"### 李娜 (配偶)\n"
        u"- ❌ 缺 **重疾险**\n"
        u"- ❌ 缺 **寿险**\n"
        u"\n"
        u"### 张小宝 (子女)\n"
        u"- ❌ 缺 ****\n"
        u"\n"
        u"## 🤖 AI 建议\n"
        u"\n"
        u"建议为配偶补充重疾险。\n"
        u"孩子可考虑意外险。\n"
        u"\n"
        u"### 预警清单\n"
        u"\n"
        u"- 🔔 李娜的医疗险将于 3 月 4 日续费\n"
        u"- ⚠️ 张小宝缺少意外险\n"
        u"\n"
        u"---\n"
        u"\n"
        u"_本报告由 home.example 保险管理模块自动生成_"_qs;

    EXPECT_EQ(InsuranceReport::generate(overview, {wei, na, bao, fang, liu}, policies, at("2026-03-01T18:00:00+08:00"),
                                        calendar, host),
              expected);
}

// The lines between two headings of a report, both excluded.
QStringList section(const QString &report, const QString &heading, const QString &next)
{
    const QStringList lines = report.split(u'\n');
    const qsizetype from = lines.indexOf(heading);
    // Looks for whole lines after the first heading. A closing "---" is thus not confused with the
    // rule inside a table head, nor with an equal line further up.
    const qsizetype to = lines.indexOf(next, from + 1);
    // Both checks only record a failure, since the function has to return a list; they name the
    // heading that was not found.
    EXPECT_GE(from, 0) << heading.toStdString();
    EXPECT_GT(to, from) << next.toStdString();
    return lines.mid(from + 1, to - from - 1);
}

TEST_F(InsuranceReportTest, TheTimetableListsTheTwentyEarliestActiveRenewals)
{
    QList<InsurancePolicy> policies;
    // Added from the latest date to the earliest, so the expected order can only come from
    // sorting. There are 25, five more than the timetable shows.
    for (int i = 25; i >= 1; --i)
        policies.append(policy({u"张伟"_qs,
                                u"medical"_qs,
                                QString::asprintf("P%02d", i),
                                {},
                                {},
                                1,
                                1,
                                QString::asprintf("2026-04-%02d", i)}));
    // This policy and the next are due before all the others and would take the first rows if they
    // were let in. The second shows that the status is compared exactly: "Active" is not "active".
    policies.append(policy({u"张伟"_qs, u"medical"_qs, u"失效的"_qs, {}, {}, 1, 1, u"2026-03-02"_qs, u"lapsed"_qs}));
    policies.append(policy({u"张伟"_qs, u"medical"_qs, u"大写的"_qs, {}, {}, 1, 1, u"2026-03-02"_qs, u"Active"_qs}));

    // No overview is passed: the timetable is built from the policy list alone.
    const QString report =
        InsuranceReport::generate(std::nullopt, {}, policies, at("2026-03-01T18:00:00+08:00"), calendar, host);
    const QStringList rows = section(report, u"## 📅 续费时间表"_qs, u"## ⚠️ 保障缺口分析"_qs);
    ASSERT_EQ(rows.size(), 1 + 2 + 20 + 1); // empty line, table head, rows, empty line
    // Index 3 is the first row after the empty line and the two lines of the table head, and index
    // 22 is the twentieth. From 1 March to 1 April are 31 days and to 20 April 50.
    EXPECT_EQ(rows[3], u"| 2026-04-01 | 31 天 | 张伟 | P01 | ¥1 |"_qs);
    EXPECT_EQ(rows[22], u"| 2026-04-20 | 50 天 | 张伟 | P20 | ¥1 |"_qs);
}

TEST_F(InsuranceReportTest, AdviceNeedsTheAdviceTextToBeThere)
{
    InsuranceOverview overview;
    // The second type differs only in its capital letter and gets the general warning sign below
    // instead of the bell, so alert types are matched exactly too.
    overview.alerts = {alert(u"renewal"_qs, u"续费"_qs), alert(u"Renewal"_qs, u"其他"_qs)};
    const QDateTime now = at("2026-03-01T18:00:00+08:00");

    // With the advice absent the section is left out altogether, and the alerts disappear with it.
    const QString withoutAdvice = InsuranceReport::generate(overview, {}, {}, now, calendar, host);
    EXPECT_FALSE(withoutAdvice.contains(u"## 🤖 AI 建议"_qs));
    EXPECT_FALSE(withoutAdvice.contains(u"续费\n"_qs));

    // An empty advice is not the same as none: the section now appears for the sake of its alerts,
    // with only empty lines where the advice would stand.
    overview.aiAdvice = u""_qs;
    EXPECT_EQ(
        section(InsuranceReport::generate(overview, {}, {}, now, calendar, host), u"## 🤖 AI 建议"_qs, u"---"_qs),
        (QStringList{QString(), QString(), u"### 预警清单"_qs, QString(), u"- 🔔 续费"_qs, u"- ⚠️ 其他"_qs,
                     QString()}));

    // Empty advice and no alerts leave nothing to show, so the heading goes as well.
    overview.alerts.clear();
    EXPECT_FALSE(InsuranceReport::generate(overview, {}, {}, now, calendar, host).contains(u"## 🤖 AI 建议"_qs));

    // The reverse case: advice without alerts is shown, and the heading of the alert list is
    // omitted.
    overview.aiAdvice = u"多备点现金。"_qs;
    EXPECT_EQ(
        section(InsuranceReport::generate(overview, {}, {}, now, calendar, host), u"## 🤖 AI 建议"_qs, u"---"_qs),
        (QStringList{QString(), u"多备点现金。"_qs, QString()}));
}

// A report for a calendar other than the device's reads every day in that calendar: at 23:00 on
// 28 February in New York it is already 1 March in Shanghai, the device's zone.
TEST_F(InsuranceReportTest, DaysAndAgesFollowTheGivenCalendar)
{
    const Calendar newYork(QTimeZone("America/New_York"));
    // Stops here if the zone is unknown on the machine running the test, since the results below
    // would then mean nothing.
    ASSERT_TRUE(newYork.timeZone().isValid());
    const QDateTime now = at("2026-03-01T04:00:00Z");

    // The same instant gave 0 days for this date in Shanghai's calendar would it be noon there; in
    // New York the day has not begun, so one day remains.
    EXPECT_EQ(InsuranceReport::daysUntil(u"2026-03-01"_qs, now, newYork), 1);
    EXPECT_EQ(InsuranceReport::daysUntil(u"2026-02-28"_qs, now, newYork), 0);
    EXPECT_EQ(InsuranceReport::daysUntil(u"2026-02-26"_qs, now, newYork), -2);
    // Born at midnight of 1 March 2001 in New York, 13 hours after that midnight in Shanghai.
    EXPECT_EQ(InsuranceReport::age(u"2001-03-01"_qs, now, newYork), 24);
    // In Shanghai it is noon on the birthday: 9131.5 days have passed, more than the 9131.25 that
    // make 25 years. In New York the birthday is still an hour away.
    EXPECT_EQ(InsuranceReport::age(u"2001-03-01"_qs, now, calendar), 25);

    // The member row ends in 0 although a policy of that name is passed, because the count comes
    // from the overview's cards and there is no overview here.
    const QString report = InsuranceReport::generate(
        std::nullopt, {member(u"m1"_qs, u"张伟"_qs, u"self"_qs, u"2001-03-01"_qs)},
        {policy({u"张伟"_qs, u"medical"_qs, u"百万医疗"_qs, {}, {}, 1, 1, u"2026-03-01"_qs})}, now, newYork, host);
    // The three lines checked cover each place where the calendar enters: the date of the report,
    // the age and the remaining days.
    EXPECT_TRUE(report.contains(u"\n> 生成日期：2026-02-28 · 数据来源：mossline 保险管理\n"_qs));
    EXPECT_TRUE(report.contains(u"\n| 张伟 | 本人 | 2001-03-01 | 24 | 0 |\n"_qs));
    EXPECT_TRUE(report.contains(u"\n| 2026-03-01 | 1 天 | 张伟 | 百万医疗 | ¥1 |\n"_qs));
}

TEST_F(InsuranceReportTest, TheFooterNamesTheConfiguredHost)
{
    const QString report =
        InsuranceReport::generate(std::nullopt, {}, {}, at("2026-03-01T18:00:00+08:00"), calendar, u"nas.lan"_qs);
    // Matches the very end of the text, so the report must not finish with a newline. A host other
    // than the one used elsewhere shows that the name is not built in.
    EXPECT_TRUE(report.endsWith(u"\n---\n\n_本报告由 nas.lan 保险管理模块自动生成_"_qs));
}

} // namespace
