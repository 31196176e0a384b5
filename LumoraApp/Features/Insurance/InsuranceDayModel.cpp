/*
 * Derives today's date and a renewal badge from the app's clock, the stored renewal day and the
 * compact flag. Nothing derived is kept: a read computes it anew, and the signal chain, from tick
 * to todayChanged to badgeChanged, tells bindings when to read again.
 */
#include "InsuranceDayModel.h"

#include "insurance/InsuranceRenewalBadge.h"
#include "insurance/InsuranceReport.h"
#include "util/DateUtils.h"

namespace lumora {

InsuranceDayModel::InsuranceDayModel(QObject *parent) : QObject(parent)
{
    connect(this, &InsuranceDayModel::todayChanged, this, &InsuranceDayModel::badgeChanged);
    connect(this, &InsuranceDayModel::renewalDateChanged, this, &InsuranceDayModel::badgeChanged);
    connect(this, &InsuranceDayModel::compactChanged, this, &InsuranceDayModel::badgeChanged);
}

void InsuranceDayModel::setAppState(AppState *state)
{
    if (m_appState == state)
        return;
    // Without this, a replaced state's clock would go on raising todayChanged here.
    disconnect(m_tick);
    m_appState = state;
    if (state)
        m_tick = connect(&state->clock(), &Clock::ticked, this, &InsuranceDayModel::todayChanged);
    Q_EMIT appStateChanged();
    // The new clock may stand on another day, so views need not wait for its first tick.
    Q_EMIT todayChanged();
}

QDateTime InsuranceDayModel::now() const
{
    // With no state set, or once it is destroyed and the QPointer is null, the system clock
    // serves.
    return m_appState ? m_appState->clock().now() : QDateTime::currentDateTime();
}

QDate InsuranceDayModel::today() const
{
    return DateUtils::currentCalendar().day(now());
}

void InsuranceDayModel::setRenewalDate(const QString &day)
{
    if (m_renewalDate == day)
        return;
    m_renewalDate = day;
    Q_EMIT renewalDateChanged();
}

void InsuranceDayModel::setCompact(bool compact)
{
    if (m_compact == compact)
        return;
    m_compact = compact;
    Q_EMIT compactChanged();
}

InsuranceRenewalBadgeText InsuranceDayModel::badge() const
{
    const std::optional<QString> stored =
        m_renewalDate.isEmpty() ? std::nullopt : std::optional<QString>(m_renewalDate);
    return insuranceRenewalBadge(InsuranceReport::daysUntil(stored, now(), DateUtils::currentCalendar()), m_compact,
                                 stored);
}

} // namespace lumora
