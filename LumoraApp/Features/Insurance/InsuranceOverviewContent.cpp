/*
 * Turns an optional overview and the tab's member list into ready texts, tints and flags. update()
 * is the one place that writes this state: it derives each field afresh, refills the card model
 * and emits changed() last, so a reader woken by the signal finds all fields in step. The member
 * cards come from InsuranceMemberCardContent::make(), which draws both the coverage cells and the
 * gap hint from one coverage map. The list getters box the stored values for QML on each read.
 */
#include "InsuranceOverviewContent.h"

#include "insurance/InsuranceLabels.h"
#include "insurance/InsuranceReport.h"
#include "insurance/InsuranceStyle.h"
#include "util/CodePointOrder.h"

#include <algorithm>
#include <array>

namespace lumora {

namespace {

struct KeyType {
    QStringView value;
    QStringView label;
};

// The types every member card shows, in its order.
constexpr std::array<KeyType, 4> keyTypes{{
    {u"critical_illness", u"重疾险"},
    {u"medical", u"医疗险"},
    {u"life", u"寿险"},
    {u"accident", u"意外险"},
}};

template <typename T> QVariantList variantList(const QList<T> &values)
{
    QVariantList list;
    list.reserve(values.size());
    for (const T &value : values)
        list.append(QVariant::fromValue(value));
    return list;
}

// A type counts as a gap here only when the map has an entry for it and that entry is flagged. A
// type missing from the map adds no label, although make() puts the gap mark in its cell.
QStringList gapLabelsOf(const InsuranceOverview::MemberCard &card)
{
    QStringList labels;
    const auto gap = [&](const QString &type) {
        const auto it = card.coverage.constFind(type);
        return it != card.coverage.constEnd() && it->hasGap;
    };
    // The relation narrows the advice. With both gaps flagged, "self" gets 重疾 and 身故, "child" gets
    // neither, and any other relation gets 重疾 alone.
    if (gap(u"critical_illness"_qs) && card.member.relation != u"child"_qs)
        labels << u"重疾"_qs;
    if (gap(u"life"_qs) && card.member.relation == u"self"_qs)
        labels << u"身故"_qs;
    return labels;
}

} // namespace

QString insuranceMoneyText(std::optional<double> amount)
{
    return u"¥"_qs + InsuranceReport::fmtMoney(amount, false);
}

QVariantList InsuranceMemberCardContent::cellList() const
{
    return variantList(cells);
}

InsuranceMemberCardContent InsuranceMemberCardContent::make(const InsuranceOverview::MemberCard &card)
{
    const InsuranceMember &member = card.member;
    InsuranceMemberCardContent content;
    content.memberId = member.id;
    content.name = member.name;
    // A stored label wins as soon as it is set, even if empty; the relation's standard label is
    // used only when there is none.
    content.relationLabel = member.relationLabel ? *member.relationLabel : RelationMeta::label(member.relation);
    content.relationColor = InsuranceStyle::relationColor(member.relation);
    content.birthDate = member.birthDate.value_or(QString());
    content.policyCountText = QString::number(card.policyCount) + u" 张保单"_qs;
    for (const KeyType &type : keyTypes) {
        const QString value = type.value.toString();
        InsuranceCoverageCell cell{PolicyTypeMeta::meta(value).icon, type.label.toString(), {}, {}};
        const auto entry = card.coverage.constFind(value);
        // The end check has to come first, since the iterator may be dereferenced only when an
        // entry was found.
        if (entry == card.coverage.constEnd() || entry->hasGap) {
            cell.text = u"⚠️ 空白"_qs;
            cell.tint = u"expense"_qs;
        } else {
            cell.text = insuranceMoneyText(entry->total);
            cell.tint = u"text"_qs;
        }
        content.cells.append(cell);
    }
    content.gapLabels = gapLabelsOf(card);
    // Two labels give "⚠️ 建议补充 重疾 / 身故 保障"; with no labels the sentence stays empty.
    if (!content.gapLabels.isEmpty())
        content.gapSentence = u"⚠️ 建议补充 "_qs + content.gapLabels.join(u" / "_qs) + u" 保障"_qs;
    return content;
}

InsuranceOverviewContent::InsuranceOverviewContent(QObject *parent) : QObject(parent)
{
    // Fills the four tiles at once, so the section has something to lay out before any overview
    // arrives.
    update(std::nullopt, {});
}

void InsuranceOverviewContent::update(const std::optional<InsuranceOverview> &overview,
                                      const QList<InsuranceMember> &members)
{
    const InsuranceOverview::Summary summary = overview ? overview->summary : InsuranceOverview::Summary{};
    const QList<InsuranceOverview::Alert> alerts = overview ? overview->alerts : QList<InsuranceOverview::Alert>();

    // Counted before the tiles are built, because the last tile takes its number, tint and caption
    // from it: 0 gives "张 ✓", 2 gives "张 ⚠️".
    m_renewalAlertCount = int(std::count_if(alerts.cbegin(), alerts.cend(), [](const InsuranceOverview::Alert &alert) {
        return alert.type == u"renewal"_qs;
    }));
    const bool renewalsDue = m_renewalAlertCount > 0;
    m_tiles = {
        {u"总保单数"_qs, QString::number(summary.totalPolicies), u"#F26949"_qs, u"张"_qs},
        {u"总年保费"_qs, insuranceMoneyText(summary.totalAnnualPremium), u"#E89B3F"_qs, {}},
        {u"总保额"_qs, insuranceMoneyText(summary.totalSumInsured), u"income"_qs, {}},
        {u"30 天续费"_qs, QString::number(m_renewalAlertCount), renewalsDue ? u"#B66B5F"_qs : u"#7B96B5"_qs,
         renewalsDue ? u"张 ⚠️"_qs : u"张 ✓"_qs},
    };

    QStringList types = summary.byType.keys();
    // QString's own < compares UTF-16 units and would put characters above U+FFFF before those
    // from U+E000 to U+FFFF; comparing code points matches the byte order of UTF-8.
    std::sort(types.begin(), types.end(), [](const QString &a, const QString &b) { return codePointLess(a, b); });
    m_typeRows.clear();
    for (const QString &type : types) {
        const PolicyTypeMeta &meta = PolicyTypeMeta::meta(type);
        const InsuranceOverview::Summary::TypeBucket &bucket = summary.byType[type];
        m_typeRows.append({type, meta.icon, meta.label, meta.color, QString::number(bucket.count) + u" 张"_qs,
                           insuranceMoneyText(bucket.totalSumInsured)});
    }

    m_hasMembers = !members.isEmpty();
    m_showsNoCoverage = m_hasMembers && (!overview || overview->members.isEmpty());
    QList<KeyedListModel::Row> cards;
    // With an empty member list no cards are made, even if the overview still holds some; the
    // model is then set to no rows.
    if (m_hasMembers && overview) {
        cards.reserve(overview->members.size());
        for (const InsuranceOverview::MemberCard &card : overview->members)
            cards.append({card.member.id, {QVariant::fromValue(InsuranceMemberCardContent::make(card))}});
    }
    m_memberCards.setRows(std::move(cards));

    const std::optional<QString> advice = overview ? overview->aiAdvice : std::nullopt;
    // Absent advice hides the card even when there are alerts. Advice that is present but empty
    // shows it only if there are alerts to list, so "" with two alerts gives a card with rows and
    // no text.
    m_showsAdviceCard = advice && (!advice->isEmpty() || !alerts.isEmpty());
    m_adviceText = advice.value_or(QString());
    m_alertRows.clear();
    for (const InsuranceOverview::Alert &alert : alerts) {
        m_alertRows.append(
            {alert.type == u"renewal"_qs ? u"🔔"_qs : u"⚠️"_qs, alert.title, alert.policyId.value_or(QString())});
    }
    Q_EMIT changed();
}

QList<InsuranceMemberCardContent> InsuranceOverviewContent::memberCardContents() const
{
    QList<InsuranceMemberCardContent> contents;
    // Relies on update() storing exactly one value per row, the one for the "card" role.
    for (const KeyedListModel::Row &row : m_memberCards.rows())
        contents.append(row.values.first().value<InsuranceMemberCardContent>());
    return contents;
}

QVariantList InsuranceOverviewContent::tileList() const
{
    return variantList(m_tiles);
}

QVariantList InsuranceOverviewContent::typeRowList() const
{
    return variantList(m_typeRows);
}

QVariantList InsuranceOverviewContent::alertRowList() const
{
    return variantList(m_alertRows);
}

} // namespace lumora
