#pragma once

#include "insurance/InsuranceOverview.h"
#include "util/Calendar.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

namespace lumora::InsuranceReport {

// The family insurance report as Markdown. `reportHostName` is the host the footer names; the
// caller reads it from the setting of that name.
QString generate(const std::optional<InsuranceOverview> &overview, const QList<InsuranceMember> &members,
                 const QList<InsurancePolicy> &policies, const QDateTime &now, const Calendar &calendar,
                 const QString &reportHostName);

// An amount without the currency sign: grouped below ten thousand, in 万 from there; "—" when
// there is no finite amount.
QString fmtMoney(std::optional<double> value, bool withSign);

// Days of the calendar from the day of `now` to the day a day key (or the first ten characters of a
// timestamp) names.
std::optional<qint64> daysUntil(const std::optional<QString> &day, const QDateTime &now, const Calendar &calendar);

// Whole years of 365.25 days since the birth day's midnight in the calendar's zone.
std::optional<qint64> age(const std::optional<QString> &birthDate, const QDateTime &now, const Calendar &calendar);

} // namespace lumora::InsuranceReport
