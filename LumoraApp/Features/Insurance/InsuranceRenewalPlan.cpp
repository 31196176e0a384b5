/*
 * Works out the whole renewal calendar in one pass of make, from a list of policies, an instant
 * and a calendar. Active policies with a renewal text are copied into the plan, then each gets its
 * days left, tier and day, and from these come the tiles, the tier cards and the twelve months.
 * The tier decides the colour wherever a policy appears, so cards, month cells and rows agree. A
 * policy whose date does not read still counts in the total tiles, but has no tier card or month.
 * The plan does not update itself; a later day needs a new call.
 */
#include "InsuranceRenewalPlan.h"

#include "insurance/InsuranceLabels.h"
#include "insurance/InsuranceReport.h"
#include "util/DateUtils.h"
#include "util/Graphemes.h"

namespace lumora {

namespace {

// Wraps each value in a variant, keeping the order, for the list properties that QML reads.
template <typename T> QVariantList variants(const QList<T> &values)
{
    QVariantList list;
    list.reserve(values.size());
    for (const T &value : values)
        list.append(QVariant::fromValue(value));
    return list;
}

// The first of the product name and the number that is there, an empty text counting as there.
std::optional<QString> policyName(const InsurancePolicy &policy)
{
    if (policy.productName)
        return policy.productName;
    return policy.policyNumber;
}

// Today counts as still to come: 0 gives "还有 0 天", and -3 gives "已逾期 3 天" with the sign dropped.
// Missing days are written as 0.
QString countdownText(std::optional<qint64> daysLeft)
{
    const qint64 days = daysLeft.value_or(0);
    if (days < 0)
        return u"已逾期 "_qs + QString::number(-days) + u" 天"_qs;
    return u"还有 "_qs + QString::number(days) + u" 天"_qs;
}

InsuranceRenewalRow renewalRow(const InsurancePolicy &policy, std::optional<qint64> daysLeft, const QString &tint)
{
    InsuranceRenewalRow row;
    row.policyId = policy.id;
    // The fallback title is for a policy with neither name nor number. A product name that is
    // there but empty is used as it is, leaving just the icon and a space.
    row.title = PolicyTypeMeta::meta(policy.policyType).icon + u' ' + policyName(policy).value_or(u"未命名保单"_qs);
    // A policy without a payment frequency shows its premium per year, "年".
    const QString frequency = policy.paymentFrequency ? PaymentFrequencyMeta::label(policy.paymentFrequency) : u"年"_qs;
    row.detail = policy.memberName.value_or(QString()) + u" · "_qs + policy.policyNumber.value_or(u"-"_qs) + u" · "_qs +
                 insuranceMoneyText(policy.annualPremium) + u'/' + frequency;
    row.countdown = countdownText(daysLeft);
    row.tint = tint;
    return row;
}

// A zero count gets no colour of its own, so the tile stands out only when there is something to
// act on.
QString countTint(qsizetype count, InsuranceRenewalTier tier)
{
    return count == 0 ? QString() : insuranceRenewalTierColor(tier);
}

} // namespace

// The tests go from the smallest bound up, so each needs only its upper limit and their order
// matters: -1 is overdue, 0 and 7 are week, 8 and 30 are month, 31 is future.
InsuranceRenewalTier insuranceRenewalTier(std::optional<qint64> daysLeft)
{
    if (!daysLeft)
        return InsuranceRenewalTier::none;
    if (*daysLeft < 0)
        return InsuranceRenewalTier::overdue;
    if (*daysLeft <= 7)
        return InsuranceRenewalTier::week;
    if (*daysLeft <= 30)
        return InsuranceRenewalTier::month;
    return InsuranceRenewalTier::future;
}

QString insuranceRenewalTierColor(InsuranceRenewalTier tier)
{
    switch (tier) {
    case InsuranceRenewalTier::overdue:
        return u"#B66B5F"_qs;
    case InsuranceRenewalTier::week:
        return u"#E89B3F"_qs;
    case InsuranceRenewalTier::month:
        return u"#C98841"_qs;
    // These two are listed without a default, so a compiler that checks switches can point out a
    // tier added later.
    case InsuranceRenewalTier::none:
    case InsuranceRenewalTier::future:
        break;
    }
    return u"#5A9B6E"_qs;
}

QVariantList InsuranceRenewalMonth::lineList() const
{
    return variants(lines);
}

QVariantList InsuranceRenewalTierCard::rowList() const
{
    return variants(rows);
}

QString InsuranceRenewalPlan::gridTitle() const
{
    return u"📆 "_qs + QString::number(year) + u" 年续费分布"_qs;
}

QString InsuranceRenewalPlan::monthCardTitle() const
{
    if (monthRows.isEmpty())
        return QString();
    return u"📌 本月续费明细 ("_qs + QString::number(monthRows.size()) + u')';
}

InsuranceRenewalPlan InsuranceRenewalPlan::make(const QList<InsurancePolicy> &policies, const QDateTime &now,
                                                const Calendar &calendar)
{
    InsuranceRenewalPlan plan;
    // Year, month key and day all come from this one day in the given calendar, so they cannot
    // disagree around midnight.
    const QDate today = calendar.day(now);
    plan.year = today.year();
    plan.currentMonthKey = QString::asprintf("%04d-%02d", today.year(), today.month());

    // What the later steps need about one renewing policy, worked out once. The pointer refers to
    // the copy inside plan.renewing.
    struct Renewal {
        const InsurancePolicy *policy;
        std::optional<qint64> daysLeft;
        InsuranceRenewalTier tier;
        std::optional<QDate> day;
    };
    QList<Renewal> renewals;
    double yearTotal = 0;
    for (const InsurancePolicy &policy : policies) {
        // An empty renewal text is treated like a missing one. A text that is there but unreadable
        // passes, and its premium is in the year's total.
        if (policy.status != u"active"_qs || !policy.nextRenewalDate || policy.nextRenewalDate->isEmpty())
            continue;
        plan.renewing.append(policy);
        yearTotal += policy.annualPremium.value_or(0);
    }
    // A second loop, because appending to plan.renewing can move its elements. The pointers taken
    // here hold only while that list is left unchanged, so nothing may be added to it from here
    // on.
    for (const InsurancePolicy &policy : plan.renewing) {
        const std::optional<qint64> daysLeft = InsuranceReport::daysUntil(policy.nextRenewalDate, now, calendar);
        std::optional<QDate> day;
        if (const std::optional<QDateTime> midnight = DateUtils::parseDay(policy.nextRenewalDate, calendar))
            day = calendar.day(*midnight);
        renewals.append({&policy, daysLeft, insuranceRenewalTier(daysLeft), day});
    }

    const auto countOf = [&](InsuranceRenewalTier tier) {
        return std::count_if(renewals.begin(), renewals.end(), [tier](const Renewal &r) { return r.tier == tier; });
    };
    // The tiers do not overlap, so an overdue policy is not counted among those due within 7 days.
    const qsizetype week = countOf(InsuranceRenewalTier::week);
    const qsizetype overdue = countOf(InsuranceRenewalTier::overdue);
    plan.tiles = {
        {u"续费保单"_qs, QString::number(plan.renewing.size()), QString(), u"张"_qs},
        {u"年度总保费"_qs, insuranceMoneyText(yearTotal), u"accent"_qs, QString()},
        {u"7 天内续费"_qs, QString::number(week), countTint(week, InsuranceRenewalTier::week), u"张"_qs},
        {u"已逾期"_qs, QString::number(overdue), countTint(overdue, InsuranceRenewalTier::overdue), u"张"_qs},
    };

    // The order of this table is the order of the cards. The none tier is not in it, so policies
    // without readable days get no card.
    static const std::pair<InsuranceRenewalTier, const char16_t *> cardTitles[] = {
        {InsuranceRenewalTier::overdue, u"🚨 已逾期"},
        {InsuranceRenewalTier::week, u"⏰ 7 天内续保"},
        {InsuranceRenewalTier::month, u"📅 30 天内续保"},
        {InsuranceRenewalTier::future, u"🗓 未来续保"},
    };
    for (const auto &[tier, title] : cardTitles) {
        InsuranceRenewalTierCard card;
        card.tier = tier;
        card.tint = insuranceRenewalTierColor(tier);
        for (const Renewal &renewal : renewals) {
            if (renewal.tier == tier)
                card.rows.append(renewalRow(*renewal.policy, renewal.daysLeft, card.tint));
        }
        if (card.rows.isEmpty())
            continue;
        // Set after the rows are gathered, since the title shows their number.
        card.title = QString::fromUtf16(title) + u" ("_qs + QString::number(card.rows.size()) + u')';
        plan.tierCards.append(std::move(card));
    }

    for (int month = 1; month <= 12; ++month) {
        InsuranceRenewalMonth bucket;
        // The same format as currentMonthKey, so comparing the two texts finds the current month,
        // and exactly one of the twelve matches.
        bucket.key = QString::asprintf("%04d-%02d", plan.year, month);
        bucket.label = QString::number(month) + u"月"_qs;
        bucket.isCurrent = bucket.key == plan.currentMonthKey;
        double sum = 0;
        for (const Renewal &renewal : renewals) {
            // Only this year's days are placed. On 2024-12-20 a renewal on 2025-01-05 is 16 days
            // away, so it has a row in the 30-day card but no place in the grid. One already
            // overdue this year stays in its own month.
            if (!renewal.day || renewal.day->year() != plan.year || renewal.day->month() != month)
                continue;
            const InsurancePolicy &policy = *renewal.policy;
            bucket.items.append(policy);
            bucket.lines.append({policy.id, graphemePrefix(policyName(policy).value_or(QString()), 8),
                                 insuranceRenewalTierColor(renewal.tier)});
            sum += policy.annualPremium.value_or(0);
            // Filled while the current month's bucket is built, so these rows match that bucket's
            // lines in number and order, overdue ones included.
            if (bucket.isCurrent)
                plan.monthRows.append(renewalRow(policy, renewal.daysLeft, insuranceRenewalTierColor(renewal.tier)));
        }
        if (sum > 0)
            bucket.amountText = insuranceMoneyText(sum);
        plan.months.append(std::move(bucket));
    }
    return plan;
}

} // namespace lumora
