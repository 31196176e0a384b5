#pragma once

#include "insurance/InsuranceRecords.h"

#include <QList>
#include <QString>

namespace lumora {

// The policies as the sections show them: the member's and the insurer's name filled in where the
// server left them absent or empty (none when no member or insurer has the id), in the same order.
QList<InsurancePolicy> enrichedPolicies(const QList<InsurancePolicy> &policies, const QList<InsuranceMember> &members,
                                        const QList<Insurer> &insurers);

// "加载中…" while a load runs with nothing fetched yet; else the counts of members, policies and
// policies whose status is exactly "active".
QString insuranceHeaderSubtitle(bool isLoading, const QList<InsuranceMember> &members,
                                const QList<InsurancePolicy> &policies);

} // namespace lumora
