/*
 * Builds the family insurance report as one Markdown text, kept as a list of lines that the append
 * functions extend in turn and generate joins with line feeds at the end. Totals, coverage gaps,
 * advice and alerts come from the overview, while the member, policy and renewal tables walk the
 * two lists; the member table also looks up its policy counts in the overview. One now and one
 * calendar are passed to every date calculation, so the report's date, the ages and the remaining
 * days agree with each other.
 */
#include "insurance/InsuranceReport.h"

#include "insurance/InsuranceLabels.h"
#include "util/CodePointOrder.h"
#include "util/DateUtils.h"
#include "util/NumberFormat.h"

#include <QStringList>

#include <algorithm>
#include <cmath>

namespace lumora::InsuranceReport {

namespace {

// The table cells write "¥" themselves, so an absent amount reads "¥—" there.
QString money(std::optional<double> value)
{
    return fmtMoney(value, false);
}

QString orDash(const std::optional<QString> &text)
{
    // Only an absent text becomes a dash; an empty one stays an empty cell.
    return text ? *text : u"-"_qs;
}

QString productOf(const InsurancePolicy &policy)
{
    // A present product name wins even when it is empty; the policy number stands in only for an
    // absent one.
    if (policy.productName)
        return *policy.productName;
    return orDash(policy.policyNumber);
}

QString typeCell(const QString &policyType)
{
    const PolicyTypeMeta &meta = PolicyTypeMeta::meta(policyType);
    return meta.icon + u' ' + meta.label;
}

template <typename T> QStringList keysInCodePointOrder(const QMap<QString, T> &map)
{
    // QMap orders its keys by UTF-16 code units, which puts characters above U+FFFF before U+E000
    // to U+FFFF, so the keys are sorted again with codePointLess.
    QStringList keys = map.keys();
    std::sort(keys.begin(), keys.end(), codePointLess);
    return keys;
}

void appendOverview(QStringList &lines, const InsuranceOverview::Summary &summary, qsizetype memberCount)
{
    lines << u"## 📊 家庭总览"_qs << QString() << u"| 指标 | 数值 |"_qs << u"|------|------|"_qs
          << u"| 家庭成员 | "_qs + QString::number(memberCount) + u" 人 |"_qs
          << u"| 有效保单 | "_qs + QString::number(summary.totalPolicies) + u" 张 |"_qs
          << u"| 年度总保费 | ¥"_qs + money(summary.totalAnnualPremium) + u" |"_qs
          << u"| 总保额 | ¥"_qs + money(summary.totalSumInsured) + u" |"_qs << QString();
    // The totals table is already closed by its blank line, so without types the whole subsection
    // is left out, heading included.
    if (summary.byType.isEmpty())
        return;
    lines << u"### 险种分布"_qs << QString() << u"| 险种 | 张数 | 总保额 |"_qs << u"|------|------|--------|"_qs;
    for (const QString &type : keysInCodePointOrder(summary.byType)) {
        const InsuranceOverview::Summary::TypeBucket &bucket = summary.byType[type];
        lines << u"| "_qs + typeCell(type) + u" | "_qs + QString::number(bucket.count) + u" | ¥"_qs +
                     money(bucket.totalSumInsured) + u" |"_qs;
    }
    lines << QString();
}

void appendMembers(QStringList &lines, const InsuranceOverview &overview, const QList<InsuranceMember> &members,
                   const QDateTime &now, const Calendar &calendar)
{
    lines << u"## 👨👩👧 家庭成员"_qs << QString();
    if (members.isEmpty()) {
        lines << u"_暂无成员_"_qs;
    } else {
        lines << u"| 姓名 | 关系 | 出生 | 年龄 | 保单数 |"_qs << u"|------|------|------|------|--------|"_qs;
        for (const InsuranceMember &member : members) {
            // Cards are matched to members by id; a member without a card is listed with 0
            // policies.
            const auto card = std::find_if(overview.members.cbegin(), overview.members.cend(),
                                           [&](const auto &c) { return c.member.id == member.id; });
            const qint64 policyCount = card == overview.members.cend() ? 0 : card->policyCount;
            const std::optional<qint64> years = age(member.birthDate, now, calendar);
            lines << u"| "_qs + member.name + u" | "_qs + RelationMeta::label(member.relation) + u" | "_qs +
                         orDash(member.birthDate) + u" | "_qs + (years ? QString::number(*years) : u"-"_qs) +
                         u" | "_qs + QString::number(policyCount) + u" |"_qs;
        }
    }
    lines << QString();
}

void appendPolicies(QStringList &lines, const QList<InsurancePolicy> &policies)
{
    lines << u"## 📋 保单清单"_qs << QString();
    if (policies.isEmpty()) {
        lines << u"_暂无保单_"_qs;
        return;
    }
    // Groups are formed by the joined member name, not by the member id, and policies without a
    // name share the group "未指定". The pointers refer into the caller's list, which must stay
    // unchanged while the groups are in use; each group keeps that list's order.
    QMap<QString, QList<const InsurancePolicy *>> groups;
    for (const InsurancePolicy &policy : policies)
        groups[policy.memberName.value_or(u"未指定"_qs)].append(&policy);
    for (const QString &name : keysInCodePointOrder(groups)) {
        const QList<const InsurancePolicy *> &group = groups[name];
        lines << u"### "_qs + name + u" ("_qs + QString::number(group.size()) + u" 张)"_qs << QString()
              << u"| 险种 | 产品 | 保险公司 | 保额 | 年缴 | 续费 | 状态 |"_qs
              << u"|------|------|---------|------|------|------|------|"_qs;
        for (const InsurancePolicy *policy : group) {
            lines << u"| "_qs + typeCell(policy->policyType) + u" | "_qs + productOf(*policy) + u" | "_qs +
                         orDash(policy->insurerNameZh) + u" | ¥"_qs + money(policy->sumInsured) + u" | ¥"_qs +
                         money(policy->annualPremium) + u" | "_qs + orDash(policy->nextRenewalDate) + u" | "_qs +
                         PolicyStatusMeta::label(policy->status) + u" |"_qs;
        }
        lines << QString();
    }
}

void appendRenewals(QStringList &lines, const QList<InsurancePolicy> &policies, const QDateTime &now,
                    const Calendar &calendar)
{
    lines << u"## 📅 续费时间表"_qs << QString();
    QList<const InsurancePolicy *> renewals;
    for (const InsurancePolicy &policy : policies) {
        // This filter is what allows the sort and the table below to dereference nextRenewalDate
        // without a check.
        if (policy.status == u"active" && policy.nextRenewalDate && !policy.nextRenewalDate->isEmpty())
            renewals.append(&policy);
    }
    // Keys of the form "yyyy-MM-dd" sort by date when compared as text. The stable sort leaves
    // policies that renew on the same day in the order of the list.
    std::stable_sort(renewals.begin(), renewals.end(), [](const InsurancePolicy *a, const InsurancePolicy *b) {
        return codePointLess(*a->nextRenewalDate, *b->nextRenewalDate);
    });
    // Cutting after the sort keeps the 20 earliest days, overdue ones among them. The minimum is
    // needed because first() must not be asked for more elements than there are.
    renewals = renewals.first(std::min<qsizetype>(renewals.size(), 20));
    if (renewals.isEmpty()) {
        lines << u"_无即将续费的保单_"_qs;
    } else {
        lines << u"| 续费日 | 剩余天数 | 被保险人 | 保单 | 年保费 |"_qs
              << u"|--------|---------|---------|------|--------|"_qs;
        for (const InsurancePolicy *policy : renewals) {
            const std::optional<qint64> days = daysUntil(policy->nextRenewalDate, now, calendar);
            // The dash remains when the day cannot be read. Otherwise -3 gives "已逾期 3 天" with the
            // warning sign, and 0 gives "0 天".
            QString daysText = u"-"_qs;
            if (days && *days < 0)
                daysText = u"⚠️ 已逾期 "_qs + QString::number(-*days) + u" 天"_qs;
            else if (days)
                daysText = QString::number(*days) + u" 天"_qs;
            lines << u"| "_qs + *policy->nextRenewalDate + u" | "_qs + daysText + u" | "_qs +
                         orDash(policy->memberName) + u" | "_qs + productOf(*policy) + u" | ¥"_qs +
                         money(policy->annualPremium) + u" |"_qs;
        }
    }
    lines << QString();
}

void appendGaps(QStringList &lines, const InsuranceOverview &overview)
{
    lines << u"## ⚠️ 保障缺口分析"_qs << QString();
    bool anyGap = false;
    for (const InsuranceOverview::MemberCard &card : overview.members) {
        const bool hasGap = std::any_of(card.coverage.cbegin(), card.coverage.cend(),
                                        [](const auto &coverage) { return coverage.hasGap; });
        // Members without a gap get no heading; the closing sentence appears only when no member
        // had one.
        if (!hasGap)
            continue;
        anyGap = true;
        // The label rendered by the server goes before the local one.
        const QString relation = card.member.relationLabel.value_or(RelationMeta::label(card.member.relation));
        lines << u"### "_qs + card.member.name + u" ("_qs + relation + u")"_qs;
        for (const QString &type : keysInCodePointOrder(card.coverage)) {
            const InsuranceOverview::MemberCard::Coverage &coverage = card.coverage[type];
            if (coverage.hasGap)
                lines << u"- ❌ 缺 **"_qs + coverage.label.value_or(QString()) + u"**"_qs;
        }
        lines << QString();
    }
    if (!anyGap)
        lines << u"_所有成员关键险种都已覆盖 ✓_"_qs;
}

void appendAdvice(QStringList &lines, const InsuranceOverview &overview)
{
    // Absent advice drops the section together with its alerts, while advice that is present but
    // empty still lets the alerts through.
    if (!overview.aiAdvice || (overview.aiAdvice->isEmpty() && overview.alerts.isEmpty()))
        return;
    lines << u"## 🤖 AI 建议"_qs << QString();
    if (!overview.aiAdvice->isEmpty())
        lines << *overview.aiAdvice;
    if (!overview.alerts.isEmpty()) {
        lines << QString() << u"### 预警清单"_qs << QString();
        // The two-argument arg() replaces both places in one pass, so a "%1" inside a title is
        // left as it is.
        for (const InsuranceOverview::Alert &alert : overview.alerts)
            lines << u"- %1 %2"_qs.arg(alert.type == u"renewal" ? u"🔔"_qs : u"⚠️"_qs, alert.title);
    }
    lines << QString();
}

} // namespace

QString generate(const std::optional<InsuranceOverview> &overview, const QList<InsuranceMember> &members,
                 const QList<InsurancePolicy> &policies, const QDateTime &now, const Calendar &calendar,
                 const QString &reportHostName)
{
    // A default overview stands in for an absent one, so the append functions can take a plain
    // reference and the tables built from the lists still appear.
    const InsuranceOverview shown = overview.value_or(InsuranceOverview());
    QStringList lines;
    lines << u"# 🛡️ 家庭保障报告"_qs << QString()
          << u"> 生成日期："_qs + DateUtils::dayKey(now, calendar) + u" · 数据来源：mossline 保险管理"_qs << QString();
    appendOverview(lines, shown.summary, members.size());
    appendMembers(lines, shown, members, now, calendar);
    appendPolicies(lines, policies);
    appendRenewals(lines, policies, now, calendar);
    appendGaps(lines, shown);
    appendAdvice(lines, shown);
    lines << u"---"_qs << QString() << u"_本报告由 "_qs + reportHostName + u" 保险管理模块自动生成_"_qs;
    return lines.join(u'\n');
}

QString fmtMoney(std::optional<double> value, bool withSign)
{
    // NaN and infinity are caught here, before the sign and the size are looked at.
    if (!value || !std::isfinite(*value))
        return u"—"_qs;
    // Zero counts as not negative, so it gets the "+" when a sign is asked for.
    const QString sign = *value < 0 ? u"-"_qs : withSign ? u"+"_qs : QString();
    const double a = std::fabs(*value);
    // The limits apply to the magnitude, so negative amounts are shortened too. One decimal is
    // kept below 100000 and none from there: 12345 gives "1.2万" and 250000 gives "25万".
    if (a >= 10000)
        return sign + NumberFormat::printfFixed(a / 10000, a < 100000 ? 1 : 0) + u"万"_qs;
    return sign + NumberFormat::groupedDecimal(a, 0, 2);
}

std::optional<qint64> daysUntil(const std::optional<QString> &day, const QDateTime &now, const Calendar &calendar)
{
    const std::optional<QDateTime> start = DateUtils::parseDay(day, calendar);
    if (!start)
        return std::nullopt;
    // Both moments are reduced to their calendar day first, so the time of day does not count:
    // from 23:59 to the following day is 1. Past days give a negative number.
    return calendar.day(now).daysTo(calendar.day(*start));
}

std::optional<qint64> age(const std::optional<QString> &birthDate, const QDateTime &now, const Calendar &calendar)
{
    const std::optional<QDateTime> midnight = DateUtils::parseDay(birthDate, calendar);
    if (!midnight)
        return std::nullopt;
    // 3.15576e7 is 365.25 times 86400 seconds. At 365 days the quotient is about 0.9993 and the
    // age still 0; at 366 days it is 1. The floor rounds downwards, so a birth day in the future
    // gives a negative age.
    const double seconds = double(midnight->msecsTo(now)) / 1000.0;
    return qint64(std::floor(seconds / 3.15576e7));
}

} // namespace lumora::InsuranceReport
