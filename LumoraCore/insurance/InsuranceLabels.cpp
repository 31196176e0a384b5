/*
 * Holds the fixed tables that map stored insurance values to what the screens show, and the
 * lookups over them. Each table is a function-local static, built on the first call of its all()
 * and handed out by const reference, so callers share one copy. The label() functions go through
 * labelOrValue(), while PolicyTypeMeta::meta() searches by itself because it returns a whole row.
 */
#include "insurance/InsuranceLabels.h"

#include <algorithm>

namespace lumora {

namespace {

// Compares exactly, case included: in the payment table "monthly" gives 月缴, while "Monthly"
// matches no row and comes back unchanged, so an unknown value stays visible.
QString labelOrValue(const QList<InsuranceLabel> &table, const QString &value)
{
    const auto found =
        std::find_if(table.cbegin(), table.cend(), [&](const InsuranceLabel &l) { return l.value == value; });
    return found == table.cend() ? value : found->label;
}

} // namespace

const QList<PolicyTypeMeta> &PolicyTypeMeta::all()
{
    static const QList<PolicyTypeMeta> table = {
        {u"critical_illness"_qs, u"重疾险"_qs, u"\U0001F6E1\uFE0F"_qs, u"#F26949"_qs},
        {u"medical"_qs, u"医疗险"_qs, u"\U0001F3E5"_qs, u"#5A9B6E"_qs},
        {u"life"_qs, u"寿险"_qs, u"\U0001F480"_qs, u"#7B96B5"_qs},
        {u"annuity"_qs, u"年金险"_qs, u"\U0001F3E6"_qs, u"#CBBFD9"_qs},
        {u"savings"_qs, u"储蓄险"_qs, u"\U0001F4B0"_qs, u"#E89B3F"_qs},
        {u"accident"_qs, u"意外险"_qs, u"\u26A1"_qs, u"#ECC2AC"_qs},
        {u"disability"_qs, u"失能险"_qs, u"\u267F"_qs, u"#B66B5F"_qs},
        {u"other"_qs, u"其他"_qs, u"\u00B7"_qs, u"#8E8E93"_qs},
    };
    return table;
}

const PolicyTypeMeta &PolicyTypeMeta::meta(const std::optional<QString> &value)
{
    const QList<PolicyTypeMeta> &rows = all();
    if (value) {
        const auto found =
            std::find_if(rows.cbegin(), rows.cend(), [&](const PolicyTypeMeta &m) { return m.value == *value; });
        if (found != rows.cend())
            return *found;
    }
    // Relies on "other" being the last row of all(): a type added after it would become the
    // fallback for absent and unknown values.
    return rows.back();
}

namespace RelationMeta {

const QList<InsuranceLabel> &all()
{
    static const QList<InsuranceLabel> table = {
        {u"self"_qs, u"本人"_qs},   {u"spouse"_qs, u"配偶"_qs}, {u"child"_qs, u"孩子"_qs},
        {u"parent"_qs, u"父母"_qs}, {u"other"_qs, u"其他"_qs},
    };
    return table;
}

QString label(const std::optional<QString> &value)
{
    return value ? labelOrValue(all(), *value) : QString();
}

} // namespace RelationMeta

namespace PolicyStatusMeta {

const QList<InsuranceLabel> &all()
{
    static const QList<InsuranceLabel> table = {
        {u"active"_qs, u"有效"_qs},        {u"expired"_qs, u"已过期"_qs}, {u"lapsed"_qs, u"失效"_qs},
        {u"surrendered"_qs, u"已退保"_qs}, {u"claimed"_qs, u"已理赔"_qs},
    };
    return table;
}

QString label(const std::optional<QString> &value)
{
    return value ? labelOrValue(all(), *value) : QString();
}

} // namespace PolicyStatusMeta

namespace PaymentFrequencyMeta {

const QList<InsuranceLabel> &all()
{
    static const QList<InsuranceLabel> table = {
        {u"yearly"_qs, u"年缴"_qs},
        {u"monthly"_qs, u"月缴"_qs},
        {u"single"_qs, u"趸缴"_qs},
    };
    return table;
}

QString label(const std::optional<QString> &value)
{
    // Empty is caught here because labelOrValue() would hand it back as it is, leaving a blank
    // instead of "-".
    if (!value || value->isEmpty())
        return u"-"_qs;
    return labelOrValue(all(), *value);
}

} // namespace PaymentFrequencyMeta

} // namespace lumora
