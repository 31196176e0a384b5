/*
 * Turns the tab's insurance policies into the filtered cards of the policy library and passes the
 * user's actions back to the tab. The root view model supplies policies, members and the member
 * filter, which takeRootLists() hands to update() when the root is set and at each of its change
 * signals. The type and status filters live here, while the member filter belongs to the root as
 * long as there is one. Changes to the inputs or filters end in refilter(), which rebuilds
 * m_filtered and the card rows from it and then emits changed().
 */
#include "InsurancePolicyList.h"

#include "InsuranceOverviewContent.h"
#include "insurance/InsuranceLabels.h"

#include <QVariantMap>

namespace lumora {

namespace {

QVariantList optionList(const QList<InsuranceOption> &options)
{
    QVariantList list;
    list.reserve(options.size());
    for (const InsuranceOption &option : options)
        list.append(QVariantMap{{u"id"_qs, option.value}, {u"label"_qs, option.label}});
    return list;
}

// The first row has the empty value, which filteredInsurancePolicies() takes as no filter.
QList<InsuranceOption> labelOptions(const QString &allLabel, const QList<InsuranceLabel> &rows)
{
    QList<InsuranceOption> options{{QString(), allLabel}};
    for (const InsuranceLabel &row : rows)
        options.append({row.value, row.label});
    return options;
}

} // namespace

// Wraps each cell in a QVariant, as the QML property is a QVariantList and cannot expose the typed
// list directly.
QVariantList InsurancePolicyCardContent::cellList() const
{
    QVariantList list;
    for (const InsuranceMetaCell &cell : cells)
        list.append(QVariant::fromValue(cell));
    return list;
}

InsurancePolicyCardContent InsurancePolicyCardContent::make(const InsurancePolicy &policy)
{
    const PolicyTypeMeta &type = PolicyTypeMeta::meta(policy.policyType);
    InsurancePolicyCardContent content;
    content.policyId = policy.id;
    content.typeIcon = type.icon;
    content.typeColor = type.color;
    // The title falls back from product name to policy number to a fixed text, while the subtitle
    // shows the number in any case. With no product name, no insurer and number "P1", the title is
    // "P1" and the subtitle "- · P1". A product name that is present but empty is kept and leaves
    // the title empty.
    content.title = policy.productName ? *policy.productName : policy.policyNumber.value_or(u"未命名保单"_qs);
    content.subtitle = policy.insurerNameZh.value_or(u"-"_qs) + u" · "_qs + policy.policyNumber.value_or(u"-"_qs);
    const QString text = u"text"_qs;
    // Only the type cell takes the colour of its policy type; the others name the theme's "text"
    // colour.
    content.cells = {
        {u"险种"_qs, type.label, type.color},
        {u"被保人"_qs, policy.memberName.value_or(u"-"_qs), text},
        {u"保额"_qs, insuranceMoneyText(policy.sumInsured), text},
        {u"年缴"_qs, insuranceMoneyText(policy.annualPremium), text},
        {u"续费日"_qs, policy.nextRenewalDate.value_or(u"-"_qs), text},
        {u"状态"_qs, PolicyStatusMeta::label(policy.status), text},
    };
    // A missing date is empty here but "-" in the cell above, so this field can be tested for
    // having a date.
    content.renewalDate = policy.nextRenewalDate.value_or(QString());
    // An absent and an empty frequency are treated alike: frequencyText stays empty and no label
    // is looked up.
    if (policy.paymentFrequency && !policy.paymentFrequency->isEmpty())
        content.frequencyText = PaymentFrequencyMeta::label(policy.paymentFrequency);
    return content;
}

QList<InsuranceOption> insuranceMemberOptions(const QList<InsuranceMember> &members)
{
    QList<InsuranceOption> options{{QString(), u"全部成员"_qs}};
    for (const InsuranceMember &member : members)
        options.append({member.id, member.name});
    return options;
}

QList<InsuranceOption> insuranceTypeOptions()
{
    QList<InsuranceOption> options{{QString(), u"全部险种"_qs}};
    for (const PolicyTypeMeta &row : PolicyTypeMeta::all())
        options.append({row.value, row.icon + u' ' + row.label});
    return options;
}

QList<InsuranceOption> insuranceStatusOptions()
{
    return labelOptions(u"全部状态"_qs, PolicyStatusMeta::all());
}

// A policy must pass all the filters that are set. With member "m1", an empty type and status
// "s1", it keeps the policies of "m1" whose status is exactly "s1", whatever their type.
QList<InsurancePolicy> filteredInsurancePolicies(const QList<InsurancePolicy> &policies,
                                                 const std::optional<QString> &memberFilter, const QString &typeFilter,
                                                 const QString &statusFilter)
{
    const bool byMember = memberFilter && !memberFilter->isEmpty();
    QList<InsurancePolicy> kept;
    for (const InsurancePolicy &policy : policies) {
        if (byMember && policy.memberId != *memberFilter)
            continue;
        if (!typeFilter.isEmpty() && policy.policyType != typeFilter)
            continue;
        if (!statusFilter.isEmpty() && policy.status != statusFilter)
            continue;
        kept.append(policy);
    }
    return kept;
}

InsurancePolicyListViewModel::InsurancePolicyListViewModel(QObject *parent) : QObject(parent)
{
    // Gives the member picker its "全部成员" row before any root has been set.
    m_memberOptions = insuranceMemberOptions({});
}

void InsurancePolicyListViewModel::setRoot(InsuranceRootViewModel *root)
{
    if (m_root == root)
        return;
    // Without this the former root would go on triggering takeRootLists(), which reads from the
    // new one, or from none at all.
    if (m_root)
        disconnect(m_root, nullptr, this, nullptr);
    m_root = root;
    // With a null root the last lists and cards stay as they were; just the link to the tab is
    // gone.
    if (root) {
        connect(root, &InsuranceRootViewModel::listsChanged, this, &InsurancePolicyListViewModel::takeRootLists);
        connect(root, &InsuranceRootViewModel::memberFilterChanged, this, &InsurancePolicyListViewModel::takeRootLists);
        takeRootLists();
    }
    Q_EMIT rootChanged();
}

// Reads m_root without a check, so it may run only while a root is set: setRoot() calls it after
// storing the root, and otherwise that root's own signals do.
void InsurancePolicyListViewModel::takeRootLists()
{
    update(m_root->enrichedPolicies(), m_root->members(), m_root->memberFilter());
}

void InsurancePolicyListViewModel::update(QList<InsurancePolicy> policies, QList<InsuranceMember> members,
                                          std::optional<QString> memberFilter)
{
    m_policies = std::move(policies);
    m_memberOptions = insuranceMemberOptions(members);
    m_memberFilter = std::move(memberFilter);
    // Must come last: it filters by the members stored above, and its changed() makes QML read the
    // new member options as well.
    refilter();
}

bool InsurancePolicyListViewModel::hasFilter() const
{
    // memberBinding() turns an absent member filter into "", so an absent and an empty one both
    // count as no filter.
    return !memberBinding().isEmpty() || !m_typeFilter.isEmpty() || !m_statusFilter.isEmpty();
}

QList<InsurancePolicyCardContent> InsurancePolicyListViewModel::cardContents() const
{
    QList<InsurancePolicyCardContent> contents;
    // Unpacks what refilter() packed: each row holds a single value, the card content.
    for (const KeyedListModel::Row &row : m_cards.rows())
        contents.append(row.values.first().value<InsurancePolicyCardContent>());
    return contents;
}

QString InsurancePolicyListViewModel::emptyTitle() const
{
    // Looks at the unfiltered policies to tell an empty library from filters that match nothing;
    // the message and the button text make the same choice, so the three agree.
    return m_policies.isEmpty() ? u"还没有保单"_qs : u"没有匹配的保单"_qs;
}

QString InsurancePolicyListViewModel::emptyMessage() const
{
    return m_policies.isEmpty() ? u"把家人的保单录入进来，就能看到缺口和续费提醒"_qs : u"换个筛选条件试试"_qs;
}

QString InsurancePolicyListViewModel::emptyButton() const
{
    return m_policies.isEmpty() ? u"+ 添加第一张保单"_qs : u"清除筛选"_qs;
}

QVariantList InsurancePolicyListViewModel::memberOptionList() const
{
    return optionList(m_memberOptions);
}

QVariantList InsurancePolicyListViewModel::typeOptionList() const
{
    return optionList(insuranceTypeOptions());
}

QVariantList InsurancePolicyListViewModel::statusOptionList() const
{
    return optionList(insuranceStatusOptions());
}

void InsurancePolicyListViewModel::chooseMember(const QString &memberId)
{
    // The picker's empty value becomes nullopt here, so the tab is not handed an empty id as a
    // filter.
    setMemberFilter(memberId.isEmpty() ? std::nullopt : std::optional(memberId));
}

void InsurancePolicyListViewModel::chooseType(const QString &type)
{
    // Choosing the current type again leaves the cards alone instead of rebuilding them.
    if (m_typeFilter == type)
        return;
    m_typeFilter = type;
    refilter();
}

void InsurancePolicyListViewModel::chooseStatus(const QString &status)
{
    if (m_statusFilter == status)
        return;
    m_statusFilter = status;
    refilter();
}

void InsurancePolicyListViewModel::clearFilters()
{
    // Type and status are cleared before the member filter, because changing that one can come
    // back through takeRootLists() and refilter at once, which should already see them empty.
    m_typeFilter.clear();
    m_statusFilter.clear();
    setMemberFilter(std::nullopt);
    // Needed even after setMemberFilter(): when no member was chosen, that call may return without
    // refiltering, and the cards would still follow the old type and status.
    refilter();
}

void InsurancePolicyListViewModel::emptyButtonTapped()
{
    if (!m_policies.isEmpty())
        return clearFilters();
    if (m_root)
        m_root->addPolicy();
}

void InsurancePolicyListViewModel::openPolicy(const QString &policyId)
{
    if (m_root)
        m_root->openPolicy(policyId);
}

void InsurancePolicyListViewModel::editPolicy(const QString &policyId)
{
    // Looks the id up among the shown policies, as the tab is given the whole record here; an id
    // that the filters hide does nothing. openPolicy() passes on the bare id without this test.
    if (const InsurancePolicy *policy = shownPolicy(policyId); policy && m_root)
        m_root->editPolicy(*policy);
}

void InsurancePolicyListViewModel::deletePolicy(const QString &policyId)
{
    if (const InsurancePolicy *policy = shownPolicy(policyId); policy && m_root)
        m_root->askToDelete(*policy);
}

void InsurancePolicyListViewModel::setMemberFilter(std::optional<QString> memberId)
{
    // The filter is the tab's: it hands the new value back through takeRootLists().
    if (m_root)
        return m_root->setMemberFilter(std::move(memberId));
    if (m_memberFilter == memberId)
        return;
    m_memberFilter = std::move(memberId);
    refilter();
}

// Rebuilds everything from m_policies, so it can be called after any change of input. Rows are
// keyed by policy id and carry the card as their one value, matching the model's single role.
// changed() is emitted even when the result is the same.
void InsurancePolicyListViewModel::refilter()
{
    m_filtered = filteredInsurancePolicies(m_policies, m_memberFilter, m_typeFilter, m_statusFilter);
    QList<KeyedListModel::Row> rows;
    rows.reserve(m_filtered.size());
    for (const InsurancePolicy &policy : m_filtered)
        rows.append({policy.id, {QVariant::fromValue(InsurancePolicyCardContent::make(policy))}});
    m_cards.setRows(std::move(rows));
    Q_EMIT changed();
}

// The pointer leads into m_filtered and holds only until the next refilter() replaces that list,
// so use it at once and do not store it.
const InsurancePolicy *InsurancePolicyListViewModel::shownPolicy(const QString &policyId) const
{
    for (const InsurancePolicy &policy : m_filtered) {
        if (policy.id == policyId)
            return &policy;
    }
    return nullptr;
}

} // namespace lumora
