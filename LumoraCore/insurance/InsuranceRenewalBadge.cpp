/*
 * Turns a day count into the badge's text and tint by testing the bounds in rising order, so each
 * test relies on the earlier ones having returned.
 */
#include "insurance/InsuranceRenewalBadge.h"

namespace lumora {

InsuranceRenewalBadgeText insuranceRenewalBadge(std::optional<qint64> daysUntil, bool compact,
                                                const std::optional<QString> &storedDay)
{
    if (!daysUntil) {
        if (compact)
            return {false, {}, {}};
        return {true, u"未设续费日"_qs, u"textTertiary"_qs};
    }
    const qint64 days = *daysUntil;
    if (days < 0)
        return {true, u"已逾期 "_qs + QString::number(-days) + u" 天"_qs, u"expense"_qs};
    // Day 0 lands here as well and reads "还有 0 天"; day 8 is the first to take the next branch.
    if (days <= 7)
        return {true, u"还有 "_qs + QString::number(days) + u" 天"_qs, u"expense"_qs};
    if (days <= 30)
        return {true, u"还有 "_qs + QString::number(days) + u" 天"_qs, u"warning"_qs};
    return {true, storedDay.value_or(QString()), u"income"_qs};
}

} // namespace lumora
