/*
 * Fetches one policy and turns it into the texts of the detail page.
 * InsurancePolicyDetailViewModel::load() asks the server, keeps the policy or the error, and ends
 * in updateContent(), which has InsurancePolicyDetailContent::make() rebuild the whole content. A
 * mutation in the tab starts a new fetch, while new member or insurer lists only rebuild the
 * content from the policy already held. The free functions at the top map the tabs to and from the
 * raw values QML uses.
 */
#include "InsurancePolicyDetail.h"

#include "api/Attempt.h"
#include "insurance/InsuranceCoverage.h"
#include "insurance/InsuranceEndpoints.h"
#include "insurance/InsuranceLabels.h"

#include <QVariantMap>

namespace lumora {

namespace {

bool hasText(const std::optional<QString> &text)
{
    return text && !text->isEmpty();
}

// 20 gives "20 年"; no value gives "-".
QString yearsText(const std::optional<qint64> &years)
{
    return years ? QString::number(*years) + u" 年"_qs : u"-"_qs;
}

template <typename Item> QVariantList variantList(const QList<Item> &items)
{
    QVariantList list;
    list.reserve(items.size());
    for (const Item &item : items)
        list.append(QVariant::fromValue(item));
    return list;
}

QList<InsuranceCoverageLine> coverageLines(const QList<InsuranceCoverageRow> &rows)
{
    QList<InsuranceCoverageLine> lines;
    for (const InsuranceCoverageRow &row : rows)
        lines.append({row.name, row.amountText(), row.detail, row.extra});
    return lines;
}

// The name joined in by the server wins unless it is absent or empty; then the first member with
// the policy's id is used, and "-" when none matches.
QString memberNameOf(const InsurancePolicy &policy, const QList<InsuranceMember> &members)
{
    if (hasText(policy.memberName))
        return *policy.memberName;
    for (const InsuranceMember &member : members) {
        if (member.id == policy.memberId)
            return member.name;
    }
    return u"-"_qs;
}

QString insurerNameOf(const InsurancePolicy &policy, const QList<Insurer> &insurers)
{
    if (hasText(policy.insurerNameZh))
        return *policy.insurerNameZh;
    // Without an insurer id there is nothing to look up, so the result is "-".
    if (policy.insurerId) {
        for (const Insurer &insurer : insurers) {
            if (insurer.id == *policy.insurerId)
                return insurer.nameZh;
        }
    }
    return u"-"_qs;
}

} // namespace

// Both the picker's list and the parsing of raw values walk this list, so a new tab has to be
// added here as well as in the two switches below.
QList<InsuranceDetailTab> insuranceDetailTabs()
{
    return {InsuranceDetailTab::basic, InsuranceDetailTab::coverage, InsuranceDetailTab::beneficiary,
            InsuranceDetailTab::notes};
}

QString rawValue(InsuranceDetailTab tab)
{
    switch (tab) {
    case InsuranceDetailTab::basic:
        return u"basic"_qs;
    case InsuranceDetailTab::coverage:
        return u"coverage"_qs;
    case InsuranceDetailTab::beneficiary:
        return u"beneficiary"_qs;
    case InsuranceDetailTab::notes:
        return u"notes"_qs;
    }
    Q_UNREACHABLE();
    return {};
}

std::optional<InsuranceDetailTab> insuranceDetailTab(const QString &raw)
{
    for (InsuranceDetailTab tab : insuranceDetailTabs()) {
        if (rawValue(tab) == raw)
            return tab;
    }
    // A text that matches no tab is reported as nullopt, which lets setTab() ignore it.
    return std::nullopt;
}

QString title(InsuranceDetailTab tab)
{
    switch (tab) {
    case InsuranceDetailTab::basic:
        return u"基本信息"_qs;
    case InsuranceDetailTab::coverage:
        return u"保障责任"_qs;
    case InsuranceDetailTab::beneficiary:
        return u"受益人"_qs;
    case InsuranceDetailTab::notes:
        return u"备注"_qs;
    }
    Q_UNREACHABLE();
    return {};
}

QVariantList InsurancePolicyDetailContent::tileList() const
{
    return variantList(tiles);
}

QVariantList InsurancePolicyDetailContent::basicRowList() const
{
    return variantList(basicRows);
}

QVariantList InsurancePolicyDetailContent::mainCoverageList() const
{
    return variantList(mainCoverage);
}

QVariantList InsurancePolicyDetailContent::supplementaryCoverageList() const
{
    return variantList(supplementaryCoverage);
}

InsurancePolicyDetailContent InsurancePolicyDetailContent::make(const InsurancePolicy &policy,
                                                                const QList<InsuranceMember> &members,
                                                                const QList<Insurer> &insurers)
{
    const PolicyTypeMeta &type = PolicyTypeMeta::meta(policy.policyType);
    const QString number = policy.policyNumber.value_or(u"-"_qs);
    InsurancePolicyDetailContent c;
    // Both names are settled first because the subtitle, the tiles and the basic rows below reuse
    // them.
    c.memberName = memberNameOf(policy, members);
    c.insurerName = insurerNameOf(policy, insurers);
    // Presence alone decides here: the product name if set, else the policy number, else 保单详情. An
    // empty product name is still a set one and leaves just the icon and a space.
    c.title =
        type.icon + u' ' + (policy.productName ? *policy.productName : policy.policyNumber.value_or(u"保单详情"_qs));
    c.subtitle = c.insurerName + u" · "_qs + number;
    c.tiles = {
        {type.label, c.insurerName, type.color, number},
        {u"保额"_qs, insuranceMoneyText(policy.sumInsured), u"#F26949"_qs,
         PaymentFrequencyMeta::label(policy.paymentFrequency)},
        {u"年保费"_qs, insuranceMoneyText(policy.annualPremium), u"accent"_qs,
         u"总 "_qs + insuranceMoneyText(policy.totalPremium)},
        {u"状态"_qs, PolicyStatusMeta::label(policy.status),
         policy.status == u"active"_qs ? u"income"_qs : u"textSecondary"_qs, c.memberName},
    };
    c.renewalDate = policy.nextRenewalDate.value_or(QString());
    if (hasText(policy.nextRenewalDate))
        c.renewalText = u"下次续费 "_qs + *policy.nextRenewalDate;

    QString duration = yearsText(policy.policyDurationYears);
    // 999 years stands for whole-life cover, so it reads 终身 instead of "999 年". An absent duration
    // does not equal 999 and keeps its "-". The payment years below get no such treatment.
    if (policy.policyDurationYears == 999)
        duration = u"终身"_qs;
    // Absent values read "-", except the expiry date, where absence means 终身, and the currency,
    // where an empty text reads CNY.
    c.basicRows = {
        {u"投保人"_qs, policy.policyholder.value_or(u"-"_qs)},
        {u"被保人"_qs, policy.insuredPerson.value_or(u"-"_qs)},
        {u"关联成员"_qs, c.memberName},
        {u"保险公司"_qs, c.insurerName},
        {u"生效日"_qs, policy.effectiveDate.value_or(u"-"_qs)},
        {u"到期日"_qs, policy.expiryDate.value_or(u"终身"_qs)},
        {u"缴费年限"_qs, yearsText(policy.paymentPeriodYears)},
        {u"保障年限"_qs, duration},
        {u"缴费频率"_qs, PaymentFrequencyMeta::label(policy.paymentFrequency)},
        {u"币种"_qs, policy.currency.isEmpty() ? u"CNY"_qs : policy.currency},
        {u"来源"_qs, policy.source},
    };

    const InsuranceCoverage::Rows rows = InsuranceCoverage::rows(policy);
    c.mainCoverage = coverageLines(rows.main);
    c.supplementaryCoverage = coverageLines(rows.supplementary);

    c.beneficiaries = policy.beneficiaryParsed.value_or(QList<QString>());
    if (hasText(policy.beneficiary))
        c.beneficiaryRaw = u"原始字段："_qs + *policy.beneficiary;
    c.notes = policy.notes.value_or(QString());
    c.aiSummary = policy.aiSummary.value_or(QString());
    // value_or() returns a temporary list, which the range-for keeps alive for the whole loop.
    for (const QString &flag : policy.aiRiskFlagsParsed.value_or(QList<QString>()))
        c.riskFlags.append(u"• "_qs + flag);
    return c;
}

InsurancePolicyDetailViewModel::InsurancePolicyDetailViewModel(QObject *parent) : QObject(parent)
{
}

void InsurancePolicyDetailViewModel::setRoot(InsuranceRootViewModel *root)
{
    // Setting the same root again must stop here, or each connection below would be made twice and
    // each mutation would load twice.
    if (m_root == root)
        return;
    // Cuts all connections from the old root to this object; otherwise its changes would go on
    // triggering loads here.
    if (m_root)
        disconnect(m_root, nullptr, this, nullptr);
    m_root = root;
    if (root) {
        // A change the tab made: this policy may have changed or gone.
        connect(root, &InsuranceRootViewModel::mutationTokenChanged, this, &InsurancePolicyDetailViewModel::refresh);
        // Names may now resolve differently, but the policy is the same, so no fetch is needed.
        // Setting a root does not load by itself.
        connect(root, &InsuranceRootViewModel::listsChanged, this, &InsurancePolicyDetailViewModel::updateContent);
    }
    Q_EMIT rootChanged();
}

void InsurancePolicyDetailViewModel::setPolicyId(const QString &id)
{
    if (m_policyId == id)
        return;
    // Only stores the id. The next load() reads it, and until that succeeds a policy already held
    // stays on show.
    m_policyId = id;
    Q_EMIT policyIdChanged();
}

QString InsurancePolicyDetailViewModel::state() const
{
    // A held policy outranks both loading and failure, so a reload never takes the page away;
    // isLoading and errorText still report what is going on.
    if (m_policy)
        return u"shown"_qs;
    return isLoading() ? u"loading"_qs : u"failed"_qs;
}

void InsurancePolicyDetailViewModel::setTab(const QString &raw)
{
    const std::optional<InsuranceDetailTab> tab = insuranceDetailTab(raw);
    if (!tab || *tab == m_tab)
        return;
    m_tab = *tab;
    Q_EMIT tabChanged();
}

QVariantList InsurancePolicyDetailViewModel::tabList() const
{
    QVariantList list;
    // Each "id" is a raw value that setTab() accepts back.
    for (InsuranceDetailTab tab : insuranceDetailTabs())
        list.append(QVariantMap{{u"id"_qs, rawValue(tab)}, {u"title"_qs, title(tab)}});
    return list;
}

void InsurancePolicyDetailViewModel::refresh()
{
    // The task is dropped on purpose: a QCoro task starts at once and runs on without its handle.
    // This plain void method is what the signal and QML can call.
    load();
}

QCoro::Task<> InsurancePolicyDetailViewModel::load()
{
    if (!m_root || !m_root->appState())
        co_return;
    // The page may be closed while the request is under way, so the object's survival has to be
    // checked after the wait.
    const QPointer self(this);
    const LoadGate::Ticket ticket = m_gate.start();
    // Announces the start of loading before the wait; state and isLoading share this signal.
    Q_EMIT changed();
    auto [fetched, failure] = co_await attempt(insurancePolicy(m_root->appState()->api(), m_policyId));
    // self is tested first because m_gate is a member and must not be touched once the object is
    // gone. If load B starts while A is waiting, A's late answer is dropped here and B finishes
    // the gate.
    if (!self || !m_gate.isCurrent(ticket))
        co_return;
    if (fetched) {
        m_policy = std::move(fetched);
        m_errorText.reset();
    } else {
        // m_policy is left alone, so an earlier success stays visible next to the error.
        m_errorText = *failure;
    }
    // The gate is finished before updateContent() emits changed(), so that readers see isLoading
    // already false.
    m_gate.finish(ticket);
    updateContent();
}

void InsurancePolicyDetailViewModel::editPolicy()
{
    // m_root is a QPointer and turns null when the tab's view model is destroyed, hence the second
    // test.
    if (m_policy && m_root)
        m_root->editPolicy(*m_policy);
}

void InsurancePolicyDetailViewModel::deletePolicy()
{
    if (m_policy && m_root)
        m_root->askToDelete(*m_policy);
}

void InsurancePolicyDetailViewModel::updateContent()
{
    // Without a policy the content is left as it is, but changed() is still emitted, since a
    // failed first load alters state and errorText. Without a root the lists are empty, and names
    // the server did not join in read "-".
    if (m_policy)
        m_content = InsurancePolicyDetailContent::make(*m_policy, m_root ? m_root->members() : QList<InsuranceMember>(),
                                                       m_root ? m_root->insurers() : QList<Insurer>());
    Q_EMIT changed();
}

} // namespace lumora
