// The insurance tab's work on the main thread. The last line sums it up:
//   overview_ms=<median>
// - overview: from a reload's stored answers (20 members, 50 insurers, 300 policies and an overview of
//   20 member cards with their policies, eight type buckets and 60 alerts) to the overview section's
//   values: the enriched policies, the header's subtitle, the overview's figures and the member cards'
//   diff. Median of 50 runs, each on an overview that differs from the one before.
#include "InsuranceLists.h"
#include "InsuranceOverviewContent.h"
#include "insurance/InsuranceLabels.h"

#include <QCoreApplication>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

using namespace lumora;

namespace {

struct Answers {
    QList<InsuranceMember> members;
    QList<Insurer> insurers;
    QList<InsurancePolicy> policies;
    InsuranceOverview overview;
};

Answers answers(int run)
{
    Answers a;
    const QStringList relations{u"self"_qs, u"spouse"_qs, u"child"_qs, u"parent"_qs, u"other"_qs};
    for (int i = 0; i < 20; ++i) {
        a.members.append({.id = u"mem_%1"_qs.arg(i),
                          .name = u"家庭成员名字很长的第%1位"_qs.arg(i),
                          .relation = relations[i % relations.size()],
                          .birthDate = u"1980-01-%1"_qs.arg(1 + i, 2, 10, QChar(u'0'))});
    }
    for (int i = 0; i < 50; ++i)
        a.insurers.append({.id = u"ins_%1"_qs.arg(i), .nameZh = u"保险公司%1"_qs.arg(i)});
    const QList<PolicyTypeMeta> &types = PolicyTypeMeta::all();
    for (int i = 0; i < 300; ++i) {
        InsurancePolicy p;
        p.id = u"pol_%1"_qs.arg(i);
        p.memberId = u"mem_%1"_qs.arg(i % 20);
        p.insurerId = u"ins_%1"_qs.arg(i % 50);
        p.policyType = types[i % types.size()].value;
        p.productName = u"产品%1"_qs.arg(i);
        p.sumInsured = 10000.0 * (i + run);
        p.status = i % 7 == 0 ? u"expired"_qs : u"active"_qs;
        if (i % 3 == 0)
            p.memberName = u"成员%1"_qs.arg(i % 20);
        a.policies.append(p);
    }
    for (const PolicyTypeMeta &type : types)
        a.overview.summary.byType.insert(type.value, {37, 1000000.0 + run, std::nullopt});
    for (int i = 0; i < 20; ++i) {
        InsuranceOverview::MemberCard card;
        // Each run moves one card to the end, as a reload after an edit might.
        card.member = a.members[(i + run) % 20];
        for (int k = 0; k < 15; ++k)
            card.policies.append(a.policies[(i * 15 + k) % 300]);
        for (const PolicyTypeMeta &type : types)
            card.coverage.insert(type.value, {100000.0 * (i + 1), (i + run) % 3 == 0, std::nullopt});
        card.policyCount = 15;
        a.overview.members.append(card);
    }
    for (int i = 0; i < 60; ++i)
        a.overview.alerts.append(
            {i % 2 ? u"renewal"_qs : u"gap"_qs, std::nullopt, u"提醒 %1"_qs.arg(i), u"pol_%1"_qs.arg(i), std::nullopt});
    a.overview.aiAdvice = u"建议补充意外险。"_qs;
    return a;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    InsuranceOverviewContent content;
    std::vector<Answers> inputs;
    for (int run = 0; run <= 50; ++run)
        inputs.push_back(answers(run));
    content.update(inputs[0].overview, inputs[0].members);

    std::vector<double> times;
    qsizetype sink = 0;
    for (int run = 1; run <= 50; ++run) {
        const Answers &a = inputs[size_t(run)];
        const auto start = std::chrono::steady_clock::now();
        const QList<InsurancePolicy> enriched = enrichedPolicies(a.policies, a.members, a.insurers);
        const QString subtitle = insuranceHeaderSubtitle(false, a.members, a.policies);
        content.update(a.overview, a.members);
        const auto end = std::chrono::steady_clock::now();
        sink += enriched.size() + subtitle.size() + content.memberCards()->rowCount();
        times.push_back(std::chrono::duration<double, std::milli>(end - start).count());
    }
    std::sort(times.begin(), times.end());
    std::printf("runs=50 checksum=%lld\n", static_cast<long long>(sink));
    std::printf("overview_ms=%.3f\n", times[times.size() / 2]);
    return 0;
}
