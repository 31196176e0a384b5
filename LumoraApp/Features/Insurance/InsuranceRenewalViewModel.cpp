/*
 * Holds the current renewal plan for QML and rebuilds it whole when the root is replaced, when the
 * root's lists change, or when the clock reaches another day. The list getters wrap parts of that
 * plan and compute nothing new. Without a root the plan is made from no policies.
 */
#include "InsuranceRenewalViewModel.h"

#include "util/DateUtils.h"

namespace lumora {

namespace {

template <typename T> QVariantList variants(const QList<T> &values)
{
    QVariantList list;
    list.reserve(values.size());
    for (const T &value : values)
        list.append(QVariant::fromValue(value));
    return list;
}

} // namespace

InsuranceRenewalViewModel::InsuranceRenewalViewModel(QObject *parent) : QObject(parent)
{
}

void InsuranceRenewalViewModel::setRoot(InsuranceRootViewModel *root)
{
    if (m_root == root)
        return;
    if (m_root) {
        // Must run while m_root is still the old root, since the old clock is reached through it.
        // Otherwise the old root and clock would go on triggering rebuilds here.
        disconnect(m_root, nullptr, this, nullptr);
        if (AppState *state = m_root->appState())
            disconnect(&state->clock(), nullptr, this, nullptr);
    }
    m_root = root;
    if (root) {
        connect(root, &InsuranceRootViewModel::listsChanged, this, &InsuranceRenewalViewModel::rebuild);
        if (AppState *state = root->appState())
            connect(&state->clock(), &Clock::ticked, this, &InsuranceRenewalViewModel::clockTicked);
    }
    // Rebuilds before rootChanged, so its listeners already find the new root's plan.
    rebuild();
    Q_EMIT rootChanged();
}

void InsuranceRenewalViewModel::clockTicked()
{
    if (!m_root || !m_root->appState())
        return;
    // Ticks within the planned day are ignored, as the plan counts whole days. Any different day
    // rebuilds, an earlier one too.
    if (DateUtils::currentCalendar().day(m_root->appState()->clock().now()) != m_planDay)
        rebuild();
}

void InsuranceRenewalViewModel::rebuild()
{
    const Calendar calendar = DateUtils::currentCalendar();
    const QDateTime now =
        m_root && m_root->appState() ? m_root->appState()->clock().now() : QDateTime::currentDateTime();
    // Taken from the same instant and calendar as the plan, so clockTicked compares against the
    // day the plan was made for.
    m_planDay = calendar.day(now);
    m_plan = InsuranceRenewalPlan::make(m_root ? m_root->enrichedPolicies() : QList<InsurancePolicy>{}, now, calendar);
    Q_EMIT changed();
}

QVariantList InsuranceRenewalViewModel::tileList() const
{
    return variants(m_plan.tiles);
}

QVariantList InsuranceRenewalViewModel::tierCardList() const
{
    return variants(m_plan.tierCards);
}

QVariantList InsuranceRenewalViewModel::monthList() const
{
    return variants(m_plan.months);
}

QVariantList InsuranceRenewalViewModel::monthRowList() const
{
    return variants(m_plan.monthRows);
}

void InsuranceRenewalViewModel::openPolicy(const QString &policyId)
{
    if (m_root)
        m_root->openPolicy(policyId);
}

} // namespace lumora
