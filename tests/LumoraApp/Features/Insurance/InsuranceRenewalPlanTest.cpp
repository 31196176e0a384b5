/*
 * Checks the renewal plan that InsuranceRenewalPlan::make builds from a list of policies, a moment
 * and a calendar. The helpers build policies and moments and pick ids or one tier card out of the
 * result. The tests then read the parts of the plan against each other: the four tiles, the cards
 * per tier, the twelve months of a year and the rows of the current month. The moment is passed in
 * and the calendar is fixed, so the results do not depend on the clock or the time zone of the
 * machine.
 */
#include "InsuranceRenewalPlan.h"

#include <QTimeZone>

#include <gmock/gmock.h>

using namespace lumora;

namespace {

// Days are counted in this zone, so the same instant can fall on another date than in UTC: 20:00
// UTC is already the next day here.
const Calendar shanghai{QTimeZone("Asia/Shanghai")};

QDateTime at(int year, int month, int day, int hour = 10)
{
    return shanghai.instant(QDate(year, month, day), QTime(hour, 0));
}

// Without the last two arguments the policy is active and has no premium, which is not the same as
// a premium of 0. The day is passed on as text, so tests can also hand in unreadable days.
InsurancePolicy renewing(const QString &id, std::optional<QString> day, std::optional<double> premium = std::nullopt,
                         QString status = u"active"_qs)
{
    InsurancePolicy p;
    p.id = id;
    p.status = std::move(status);
    p.nextRenewalDate = std::move(day);
    p.annualPremium = premium;
    p.productName = u"产品"_qs + id;
    return p;
}

QStringList ids(const QList<InsurancePolicy> &policies)
{
    QStringList list;
    for (const InsurancePolicy &p : policies)
        list << p.id;
    return list;
}

QStringList rowIds(const QList<InsuranceRenewalRow> &rows)
{
    QStringList list;
    for (const InsuranceRenewalRow &r : rows)
        list << r.policyId;
    return list;
}

// Returns a pointer into the plan, so the plan must outlive it. A tier without policies has no
// card and gives nullptr; callers that dereference the result directly rely on the tier being
// filled.
const InsuranceRenewalTierCard *card(const InsuranceRenewalPlan &plan, InsuranceRenewalTier tier)
{
    for (const InsuranceRenewalTierCard &c : plan.tierCards) {
        if (c.tier == tier)
            return &c;
    }
    return nullptr;
}

struct DaysCase {
    int daysLeft;
    InsuranceRenewalTier tier;
    const char16_t *countdown;
};

class RenewalDays : public ::testing::TestWithParam<DaysCase> {};

// The moment is 23:00, so counting elapsed time instead of calendar days would fail. With 8 days
// left the renewal day is 18 June, whose midnight is only 7 days and 1 hour away, yet the policy
// must land in the month tier.
TEST_P(RenewalDays, GiveTheTierAndCountdown)
{
    const QDateTime now = at(2026, 6, 10, 23);
    const QString day = shanghai.day(now).addDays(GetParam().daysLeft).toString(u"yyyy-MM-dd"_qs);
    const InsuranceRenewalPlan plan = InsuranceRenewalPlan::make({renewing(u"p"_qs, day)}, now, shanghai);
    const InsuranceRenewalTierCard *c = card(plan, GetParam().tier);
    ASSERT_NE(c, nullptr);
    // One policy gives exactly one card, so the empty tiers must be left out.
    ASSERT_EQ(plan.tierCards.size(), 1);
    ASSERT_EQ(c->rows.size(), 1);
    EXPECT_EQ(c->rows[0].countdown, QString::fromUtf16(GetParam().countdown));
    EXPECT_EQ(c->rows[0].tint, insuranceRenewalTierColor(GetParam().tier));
}

// The values sit on both sides of each border: below 0 is overdue, 0 to 7 is week, 8 to 30 is
// month, and 31 already counts as future. Overdue days are shown without their minus sign.
INSTANTIATE_TEST_SUITE_P(Bands, RenewalDays,
                         ::testing::Values(DaysCase{-1, InsuranceRenewalTier::overdue, u"已逾期 1 天"},
                                           DaysCase{-40, InsuranceRenewalTier::overdue, u"已逾期 40 天"},
                                           DaysCase{0, InsuranceRenewalTier::week, u"还有 0 天"},
                                           DaysCase{7, InsuranceRenewalTier::week, u"还有 7 天"},
                                           DaysCase{8, InsuranceRenewalTier::month, u"还有 8 天"},
                                           DaysCase{30, InsuranceRenewalTier::month, u"还有 30 天"},
                                           DaysCase{31, InsuranceRenewalTier::future, u"还有 31 天"}));

// A policy takes part only if its status is exactly "active" and its renewal day is neither
// missing nor empty. The second list breaks one of these conditions per policy, and its premiums
// of 100 must not reach the sum.
TEST(RenewalPlan, EmptyOrNothingRenewingShowsZerosWithoutTints)
{
    const QList<InsurancePolicy> lists[] = {
        {},
        {renewing(u"a"_qs, u"2026-06-12"_qs, 100, u"expired"_qs),
         renewing(u"b"_qs, u"2026-06-12"_qs, 100, u"Active"_qs), renewing(u"c"_qs, std::nullopt, 100),
         renewing(u"d"_qs, u""_qs, 100)},
    };
    for (const QList<InsurancePolicy> &policies : lists) {
        const InsuranceRenewalPlan plan = InsuranceRenewalPlan::make(policies, at(2026, 6, 10), shanghai);
        EXPECT_TRUE(plan.isEmpty());
        ASSERT_EQ(plan.tiles.size(), 4);
        EXPECT_EQ(plan.tiles[0], (InsuranceOverviewTile{u"续费保单"_qs, u"0"_qs, QString(), u"张"_qs}));
        // The premium tile keeps its accent tint at zero, while the count tiles get a colour only
        // once they count something.
        EXPECT_EQ(plan.tiles[1], (InsuranceOverviewTile{u"年度总保费"_qs, u"¥0"_qs, u"accent"_qs, QString()}));
        EXPECT_EQ(plan.tiles[2], (InsuranceOverviewTile{u"7 天内续费"_qs, u"0"_qs, QString(), u"张"_qs}));
        EXPECT_EQ(plan.tiles[3], (InsuranceOverviewTile{u"已逾期"_qs, u"0"_qs, QString(), u"张"_qs}));
        EXPECT_TRUE(plan.tierCards.isEmpty());
        EXPECT_TRUE(plan.monthCardTitle().isEmpty());
    }
}

// The premium sum is 3600 + 1000 + 400 = 5000: the unreadable day still adds its 400, and the
// missing premium adds nothing. Seen from 10 June, "week" is 2 days ahead, "late" is 9 days
// overdue and "next" lies in the future tier.
TEST(RenewalPlan, TilesCountTiersAndSumEveryRenewingPremium)
{
    const QList<InsurancePolicy> policies = {
        renewing(u"week"_qs, u"2026-06-12"_qs, 3600),
        renewing(u"late"_qs, u"2026-06-01"_qs, 1000),
        renewing(u"bad"_qs, u"someday"_qs, 400), // unreadable: counted in the first two tiles only
        renewing(u"next"_qs, u"2027-02-01"_qs),
    };
    const InsuranceRenewalPlan plan = InsuranceRenewalPlan::make(policies, at(2026, 6, 10), shanghai);
    EXPECT_EQ(plan.tiles[0].value, u"4"_qs);
    EXPECT_EQ(plan.tiles[1].value, u"¥5,000"_qs);
    EXPECT_EQ(plan.tiles[2].value, u"1"_qs);
    EXPECT_EQ(plan.tiles[2].tint, u"#E89B3F"_qs);
    EXPECT_EQ(plan.tiles[3].value, u"1"_qs);
    EXPECT_EQ(plan.tiles[3].tint, u"#B66B5F"_qs);
    QStringList titles;
    for (const InsuranceRenewalTierCard &c : plan.tierCards)
        titles << c.title;
    // The cards run from the most urgent tier to the least. The month tier is skipped because no
    // policy is 8 to 30 days away.
    EXPECT_EQ(titles, (QStringList{u"🚨 已逾期 (1)"_qs, u"⏰ 7 天内续保 (1)"_qs, u"🗓 未来续保 (1)"_qs}));
}

// The grid takes policies by the year and month of their renewal day, whether overdue or not, but
// still only those that renew. So "b" is missing from June for its status and "lastYear" for its
// year.
TEST(RenewalPlan, TwelveMonthsOfThisYearWithThisMonthHighlighted)
{
    const QList<InsurancePolicy> policies = {
        renewing(u"a"_qs, u"2026-06-20T08:00:00Z"_qs, 1200),
        renewing(u"late"_qs, u"2026-06-02"_qs), // overdue, still in this month
        renewing(u"b"_qs, u"2026-06-05"_qs, std::nullopt, u"expired"_qs),
        renewing(u"lastYear"_qs, u"2025-06-20"_qs, 99),
        renewing(u"march"_qs, u"2026-03-05"_qs),
    };
    const InsuranceRenewalPlan plan = InsuranceRenewalPlan::make(policies, at(2026, 6, 10), shanghai);
    EXPECT_EQ(plan.gridTitle(), u"📆 2026 年续费分布"_qs);
    ASSERT_EQ(plan.months.size(), 12);
    EXPECT_EQ(plan.months[0].key, u"2026-01"_qs);
    EXPECT_EQ(plan.months[11].label, u"12月"_qs);
    const InsuranceRenewalMonth &june = plan.months[5];
    EXPECT_TRUE(june.isCurrent);
    // The items keep the order of the input: "a" on the 20th stays ahead of "late" on the 2nd.
    EXPECT_EQ(ids(june.items), (QStringList{u"a"_qs, u"late"_qs}));
    EXPECT_EQ(june.amountText, u"¥1,200"_qs);
    EXPECT_EQ(june.lines[1].tint, u"#B66B5F"_qs);
    const InsuranceRenewalMonth &march = plan.months[2];
    EXPECT_FALSE(march.isCurrent);
    EXPECT_EQ(ids(march.items), QStringList{u"march"_qs});
    EXPECT_TRUE(march.amountText.isEmpty()); // no premium: no amount line
    EXPECT_EQ(plan.monthCardTitle(), u"📌 本月续费明细 (2)"_qs);
    EXPECT_EQ(rowIds(plan.monthRows), (QStringList{u"a"_qs, u"late"_qs}));
    // Being overdue colours a policy the same way in the grid line and in the row of the month
    // card.
    EXPECT_EQ(plan.monthRows[1].tint, u"#B66B5F"_qs);
    EXPECT_EQ(plan.monthRows[1].countdown, u"已逾期 8 天"_qs);
    // Last year's overdue renewal is in its card but not in the grid.
    EXPECT_EQ(rowIds(card(plan, InsuranceRenewalTier::overdue)->rows),
              (QStringList{u"late"_qs, u"lastYear"_qs, u"march"_qs}));
}

// 3 January is 4 days after 30 December, so the policy is due within the week. The grid still
// covers only the year of the given moment, so the card and the grid disagree on purpose.
TEST(RenewalPlan, NextJanuarySeenInDecemberStaysOutOfTheGrid)
{
    const InsuranceRenewalPlan plan =
        InsuranceRenewalPlan::make({renewing(u"jan"_qs, u"2027-01-03"_qs, 50)}, at(2026, 12, 30), shanghai);
    EXPECT_EQ(plan.year, 2026);
    EXPECT_EQ(rowIds(card(plan, InsuranceRenewalTier::week)->rows), QStringList{u"jan"_qs});
    for (const InsuranceRenewalMonth &month : plan.months)
        EXPECT_TRUE(month.items.isEmpty()) << month.key.toStdString();
    EXPECT_TRUE(plan.months[11].isCurrent);
    EXPECT_TRUE(plan.monthRows.isEmpty());
}

// One day has the wrong format and the other a month 13. Both policies still count as renewing, so
// the plan is not empty, but without a date they have no tier and no month.
TEST(RenewalPlan, UnreadableDaysLeaveOnlyTheFirstTwoTiles)
{
    const QList<InsurancePolicy> policies = {renewing(u"x"_qs, u"06/20/2026"_qs, 10),
                                             renewing(u"y"_qs, u"2026-13-01"_qs, 20)};
    const InsuranceRenewalPlan plan = InsuranceRenewalPlan::make(policies, at(2026, 6, 10), shanghai);
    EXPECT_FALSE(plan.isEmpty());
    EXPECT_EQ(plan.tiles[0].value, u"2"_qs);
    EXPECT_EQ(plan.tiles[1].value, u"¥30"_qs);
    EXPECT_TRUE(plan.tierCards.isEmpty());
    for (const InsuranceRenewalMonth &month : plan.months)
        EXPECT_TRUE(month.lines.isEmpty());
    EXPECT_TRUE(plan.monthCardTitle().isEmpty());
}

// The optional fields go into the policy; the three texts are the expected title and detail of the
// month row and the shorter name in the grid cell.
struct RowCase {
    std::optional<QString> product;
    std::optional<QString> number;
    std::optional<QString> frequency;
    std::optional<QString> member;
    std::optional<double> premium;
    const char16_t *title;
    const char16_t *detail;
    const char16_t *cellName;
};

class RenewalRowTexts : public ::testing::TestWithParam<RowCase> {};

// The renewal day lies in the month of the given moment, so the same policy appears both in the
// month rows and in June of the grid, and one plan checks all texts.
TEST_P(RenewalRowTexts, FallBackFieldByField)
{
    const RowCase &c = GetParam();
    InsurancePolicy p = renewing(u"p"_qs, u"2026-06-12"_qs, c.premium);
    p.policyType = u"medical"_qs;
    p.productName = c.product;
    p.policyNumber = c.number;
    p.paymentFrequency = c.frequency;
    p.memberName = c.member;
    const InsuranceRenewalPlan plan = InsuranceRenewalPlan::make({p}, at(2026, 6, 10), shanghai);
    ASSERT_EQ(plan.monthRows.size(), 1);
    EXPECT_EQ(plan.monthRows[0].title, QString::fromUtf16(c.title));
    EXPECT_EQ(plan.monthRows[0].detail, QString::fromUtf16(c.detail));
    EXPECT_EQ(plan.months[5].lines[0].name, QString::fromUtf16(c.cellName));
    EXPECT_EQ(plan.months[5].lines[0].policyId, u"p"_qs);
}

// Missing and empty differ. A missing product falls back to the number and then to a fixed title,
// while an empty product stays empty; a missing frequency reads 年, an empty one "-", and an
// unknown one is shown as it is. Amounts shorten from 万 on: 12345 gives 1.2万 and 123456 gives 12万.
// The last cell name is cut to 8 characters as read, with the joined family counting as one.
INSTANTIATE_TEST_SUITE_P(
    Cases, RenewalRowTexts,
    ::testing::Values(
        RowCase{u"安心"_qs, u"P2024001"_qs, u"yearly"_qs, u"妈妈"_qs, 3600, u"🏥 安心", u"妈妈 · P2024001 · ¥3,600/年缴",
                u"安心"},
        RowCase{std::nullopt, u"P1"_qs, std::nullopt, std::nullopt, std::nullopt, u"🏥 P1", u" · P1 · ¥—/年", u"P1"},
        RowCase{std::nullopt, std::nullopt, u""_qs, u"爸"_qs, 0, u"🏥 未命名保单", u"爸 · - · ¥0/-", u""},
        RowCase{u""_qs, u"P1"_qs, u"quarterly"_qs, u"爸"_qs, 12345, u"🏥 ", u"爸 · P1 · ¥1.2万/quarterly", u""},
        RowCase{u"平安福👨‍👩‍👧终身重大疾病保险"_qs, std::nullopt, u"monthly"_qs, u"我"_qs,
                123456, u"🏥 平安福👨‍👩‍👧终身重大疾病保险", u"我 · - · ¥12万/月缴",
                u"平安福👨‍👩‍👧终身重大"}));

} // namespace
