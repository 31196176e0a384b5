// The insurance tab's work on the main thread. The last line sums it up:
//   overview_ms=<median> library_filter_ms=<median> draft_parse_per_s=<median> renewal_ms=<median>
//   report_ms=<median>
// - overview: from a reload's stored answers (20 members, 50 insurers, 300 policies and an overview of
//   20 member cards with their policies, eight type buckets and 60 alerts) to the overview section's
//   values: the enriched policies, the header's subtitle, the overview's figures and the member cards'
//   diff. Median of 50 runs, each on an overview that differs from the one before.
// - library filter: one change of the policy library's filters over the 300 enriched policies of 20
//   members (a member, then a type, then a status, then clearing them), from the change to the
//   filtered policies, their cards' contents and the card list's diff. Median of 50 runs of the four.
// - draft parse: pasted policy texts of about 1 KB (the fields a parse looks for inside clause text, in
//   the forms OCR output gives them) read by the draft parser; texts per second, median of 30 rounds
//   over 200 texts.
// - renewal: the renewal calendar's plan (tiers, the year's months, this month's rows) of the 300
//   enriched policies of 20 members, renewing from a month ago to a year ahead, at a fixed now.
//   Median of 50 runs.
// - report: the main thread's share of one report update after the tab's lists change: the report's
//   text, its counts line and source pieces, and handing the preview prepared on a worker to the view.
//   Median of 30 runs.
#include "InsuranceLists.h"
#include "InsuranceOverviewContent.h"
#include "InsurancePolicyList.h"
#include "InsuranceRenewalPlan.h"
#include "InsuranceReportPreview.h"
#include "InsuranceReportViewModel.h"
#include "insurance/InsuranceDraftParser.h"
#include "insurance/InsuranceLabels.h"
#include "insurance/InsuranceReport.h"
#include "util/DateUtils.h"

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

// A pasted policy: the insurer's heading, the fields between clause text, some missing or written the
// way OCR gives them (ideographic spaces, a value on the line after its keyword, full-width digits).
QString pastedPolicy(int i)
{
    const QString clause = u"第%1条 保险责任：在本合同保险期间内，被保险人于等待期后初次发生并经专科医生明确诊断患有"
                           u"本合同所定义的疾病，本公司按基本保险金额给付保险金，本合同终止。\n"_qs;
    QString text = u"安澜人寿保险股份有限公司\n个人保险合同\n"_qs;
    text += clause.arg(1) + clause.arg(2);
    if (i % 4 != 0)
        text += u"保险单号码\u3000：AL-2024-%1\n"_qs.arg(100000 + i);
    else
        text += u"保单号码：%1\n"_qs.arg(880000 + i);
    text += u"投保人：张伟%1，男，身份证号码：略\n"_qs.arg(i % 10);
    text += i % 3 == 0 ? u"被保险人：\n李娜\n"_qs : u"被保险人\u3000：王秀英，女\n"_qs;
    text += clause.arg(3);
    text += i % 2 == 0 ? u"险种：安澜康健一生重疾险（2024 版）\n"_qs : u"产品名称：华盛百万医疗险\n"_qs;
    text += i % 5 == 0 ? u"基本保险金额：５０万元\n"_qs : u"保额：%1元\n"_qs.arg(100000 * (1 + i % 9));
    text += i % 2 == 0 ? u"保险费：8,600元/年\n"_qs : u"年交保费：2，300\n"_qs;
    text += clause.arg(4) + clause.arg(5);
    return text;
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

    InsurancePolicyListViewModel library;
    library.update(enrichedPolicies(inputs[0].policies, inputs[0].members, inputs[0].insurers), inputs[0].members,
                   std::nullopt);
    std::vector<double> filterTimes;
    const auto timeChange = [&](auto change) {
        const auto start = std::chrono::steady_clock::now();
        change();
        const auto end = std::chrono::steady_clock::now();
        sink += library.cards()->rowCount();
        filterTimes.push_back(std::chrono::duration<double, std::milli>(end - start).count());
    };
    for (int run = 0; run < 50; ++run) {
        timeChange([&] { library.chooseMember(u"mem_%1"_qs.arg(run % 20)); });
        timeChange([&] { library.chooseType(PolicyTypeMeta::all()[run % 8].value); });
        timeChange([&] { library.chooseStatus(u"active"_qs); });
        timeChange([&] { library.clearFilters(); });
    }
    std::sort(filterTimes.begin(), filterTimes.end());

    QList<QString> pasted;
    for (int i = 0; i < 200; ++i)
        pasted.append(pastedPolicy(i));
    std::vector<double> parseRates;
    for (int round = 0; round < 30; ++round) {
        const auto start = std::chrono::steady_clock::now();
        for (const QString &text : pasted)
            sink += InsuranceDraftParser::parse(text).policyNumber.size();
        const auto end = std::chrono::steady_clock::now();
        parseRates.push_back(double(pasted.size()) / std::chrono::duration<double>(end - start).count());
    }
    std::sort(parseRates.begin(), parseRates.end());

    const Calendar calendar = DateUtils::currentCalendar();
    const QDateTime now = calendar.instant(QDate(2026, 6, 15), QTime(10, 0));
    QList<InsurancePolicy> renewing = enrichedPolicies(inputs[0].policies, inputs[0].members, inputs[0].insurers);
    for (qsizetype i = 0; i < renewing.size(); ++i) {
        InsurancePolicy &p = renewing[i];
        p.nextRenewalDate = calendar.day(now).addDays((i * 37) % 395 - 30).toString(u"yyyy-MM-dd"_qs);
        p.annualPremium = 500.0 + double(i * 13 % 9000);
        p.policyNumber = u"P2026%1"_qs.arg(i, 6, 10, QChar(u'0'));
        p.paymentFrequency = i % 2 ? u"yearly"_qs : u"monthly"_qs;
    }
    std::vector<double> renewalTimes;
    for (int run = 0; run < 50; ++run) {
        const auto start = std::chrono::steady_clock::now();
        const InsuranceRenewalPlan plan = InsuranceRenewalPlan::make(renewing, now, calendar);
        const auto end = std::chrono::steady_clock::now();
        sink += plan.renewing.size() + plan.monthRows.size();
        renewalTimes.push_back(std::chrono::duration<double, std::milli>(end - start).count());
    }
    std::sort(renewalTimes.begin(), renewalTimes.end());

    const QString firstReport =
        InsuranceReport::generate(inputs[0].overview, inputs[0].members, renewing, now, calendar, u"nas.lan"_qs);
    const QList<InsuranceReportBlock> prepared = insuranceReportPreview(firstReport);
    std::vector<double> reportTimes;
    for (int run = 1; run <= 30; ++run) {
        const Answers &a = inputs[size_t(run)];
        const auto start = std::chrono::steady_clock::now();
        const QString report = InsuranceReport::generate(a.overview, a.members, renewing, now, calendar, u"nas.lan"_qs);
        const QString counts =
            insuranceReportCountsLine(report, DateUtils::dayKey(now, calendar), renewing.size(), a.members.size());
        const QStringList pieces = insuranceReportChunks(report);
        QList<InsuranceReportBlock> shown = prepared;
        QVariantList handed;
        handed.reserve(shown.size());
        for (const InsuranceReportBlock &block : shown)
            handed.append(QVariant::fromValue(block));
        const auto end = std::chrono::steady_clock::now();
        sink += counts.size() + pieces.size() + handed.size();
        reportTimes.push_back(std::chrono::duration<double, std::milli>(end - start).count());
    }
    std::sort(reportTimes.begin(), reportTimes.end());

    std::printf("runs=50 checksum=%lld text_bytes=%lld report_chars=%lld\n", static_cast<long long>(sink),
                static_cast<long long>(pasted.first().toUtf8().size()), static_cast<long long>(firstReport.size()));
    std::printf("overview_ms=%.3f library_filter_ms=%.3f draft_parse_per_s=%.0f renewal_ms=%.3f report_ms=%.3f\n",
                times[times.size() / 2], filterTimes[filterTimes.size() / 2], parseRates[parseRates.size() / 2],
                renewalTimes[renewalTimes.size() / 2], reportTimes[reportTimes.size() / 2]);
    return 0;
}
