/*
 * Ranks stored templates for quick entry and turns one into the ready-made texts its chip shows.
 */
#include "FinanceQuickTemplates.h"

#include "util/MoneyFormatter.h"

#include <algorithm>

namespace lumora {

QList<FinanceTemplate> quickTemplates(QList<FinanceTemplate> templates)
{
    std::stable_sort(templates.begin(), templates.end(), [](const FinanceTemplate &a, const FinanceTemplate &b) {
        if (a.useCount != b.useCount)
            return a.useCount > b.useCount;
        return a.lastUsed.value_or(QString()) > b.lastUsed.value_or(QString());
    });
    // The size test is needed because resize also grows a list: three templates would become five,
    // two of them blank.
    if (templates.size() > 5)
        templates.resize(5);
    return templates;
}

FinanceTemplateChipContent::FinanceTemplateChipContent(const FinanceTemplate &financeTemplate)
    : id(financeTemplate.id), icon(financeTemplate.icon.value_or(u"·"_qs)), name(financeTemplate.name),
      amountText(u"¥"_qs + MoneyFormatter::shortForm(financeTemplate.amount)), isIncome(financeTemplate.isIncome())
{
}

} // namespace lumora
