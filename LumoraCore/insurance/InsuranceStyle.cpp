/*
 * Gives a relation its fixed colour; an absent one equals none of the texts, so it reaches the
 * last return like an unlisted one.
 */
#include "insurance/InsuranceStyle.h"

namespace lumora::InsuranceStyle {

QString relationColor(const std::optional<QString> &relation)
{
    if (relation == u"self"_qs)
        return u"#F26949"_qs;
    if (relation == u"spouse"_qs || relation == u"child"_qs)
        return u"#5A9B6E"_qs;
    if (relation == u"parent"_qs)
        return u"#8E8E93"_qs;
    return u"#CBBFD9"_qs;
}

} // namespace lumora::InsuranceStyle
