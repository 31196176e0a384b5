#pragma once

#include <QString>

#include <optional>

namespace lumora {

// What the renewal badge of a policy shows for the whole days from today to its renewal day: the text
// and the theme colour it is tinted with ("textTertiary", "expense", "warning" or "income"). A policy
// without a readable renewal day shows "未设续费日", or nothing at all in the compact form.
struct InsuranceRenewalBadgeText {
    bool visible = true;
    QString text;
    QString tintRole;

    bool operator==(const InsuranceRenewalBadgeText &) const = default;
};

InsuranceRenewalBadgeText insuranceRenewalBadge(std::optional<qint64> daysUntil, bool compact,
                                                const std::optional<QString> &storedDay);

} // namespace lumora
