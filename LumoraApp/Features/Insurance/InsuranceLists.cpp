/*
 * Prepares insurance records for display: joins policies with member and insurer names by id, and
 * words the header's counts. The join builds one hash per name source and then walks a copy of the
 * policies once, so its cost grows with the sum of the list lengths, not their product.
 */
#include "InsuranceLists.h"

#include <QHash>

#include <algorithm>

namespace lumora {

namespace {

bool hasText(const std::optional<QString> &text)
{
    return text && !text->isEmpty();
}

template <typename Record, typename Name>
QHash<QString, QString> firstNamesById(const QList<Record> &records, Name name)
{
    QHash<QString, QString> names;
    for (const Record &record : records) {
        // The first record wins when an id occurs twice; insert alone would replace the earlier
        // name.
        if (!names.contains(record.id))
            names.insert(record.id, name(record));
    }
    return names;
}

std::optional<QString> lookUp(const QHash<QString, QString> &names, const std::optional<QString> &id)
{
    if (!id)
        return std::nullopt;
    const auto it = names.constFind(*id);
    return it == names.constEnd() ? std::nullopt : std::optional<QString>(*it);
}

} // namespace

QList<InsurancePolicy> enrichedPolicies(const QList<InsurancePolicy> &policies, const QList<InsuranceMember> &members,
                                        const QList<Insurer> &insurers)
{
    const QHash<QString, QString> memberNames =
        firstNamesById(members, [](const InsuranceMember &member) { return member.name; });
    const QHash<QString, QString> insurerNames =
        firstNamesById(insurers, [](const Insurer &insurer) { return insurer.nameZh; });
    QList<InsurancePolicy> enriched = policies;
    for (InsurancePolicy &policy : enriched) {
        // A name that came with the policy is kept. Otherwise the lookup's result replaces it even
        // when nothing matches, so an empty name becomes nullopt.
        if (!hasText(policy.memberName))
            policy.memberName = lookUp(memberNames, policy.memberId);
        if (!hasText(policy.insurerNameZh))
            policy.insurerNameZh = lookUp(insurerNames, policy.insurerId);
    }
    return enriched;
}

QString insuranceHeaderSubtitle(bool isLoading, const QList<InsuranceMember> &members,
                                const QList<InsurancePolicy> &policies)
{
    // A reload with records already present skips this and keeps showing their counts.
    if (isLoading && members.isEmpty() && policies.isEmpty())
        return u"加载中…"_qs;
    // Two members and three policies, one of them active, read "2 位成员 · 3 张保单（有效 1）".
    const auto active = std::count_if(policies.cbegin(), policies.cend(),
                                      [](const InsurancePolicy &policy) { return policy.status == u"active"_qs; });
    return QString::number(members.size()) + u" 位成员 · "_qs + QString::number(policies.size()) +
           u" 张保单（有效 "_qs + QString::number(active) + u"）"_qs;
}

} // namespace lumora
