/*
 * Maps the tab's sections and ledgers to the id, title and symbol a chip shows, and lists both in
 * display order. The frame builds its choices from these lists and finds a tapped chip by
 * comparing ids along them.
 */
#include "FinanceSection.h"

namespace lumora {

// Each id must stay unique, since a tap is resolved to the first section whose id matches.
FinanceChoice financeChoice(FinanceSection section)
{
    switch (section) {
    case FinanceSection::dashboard:
        return {u"dashboard"_qs, u"总览"_qs, u"square.grid.2x2"_qs};
    case FinanceSection::flow:
        return {u"flow"_qs, u"流水"_qs, u"list.bullet"_qs};
    case FinanceSection::calendar:
        return {u"calendar"_qs, u"日历"_qs, u"calendar"_qs};
    case FinanceSection::recurring:
        return {u"recurring"_qs, u"周期账"_qs, u"arrow.triangle.2.circlepath"_qs};
    case FinanceSection::planned:
        return {u"planned"_qs, u"资金计划"_qs, u"calendar.badge.clock"_qs};
    case FinanceSection::loans:
        return {u"loans"_qs, u"贷款"_qs, u"banknote"_qs};
    case FinanceSection::budgets:
        return {u"budgets"_qs, u"预算"_qs, u"chart.pie"_qs};
    case FinanceSection::categories:
        return {u"categories"_qs, u"分类"_qs, u"square.grid.3x3"_qs};
    case FinanceSection::accounts:
        return {u"accounts"_qs, u"账户"_qs, u"creditcard"_qs};
    case FinanceSection::templates:
        return {u"templates"_qs, u"模板"_qs, u"doc.on.clipboard"_qs};
    }
    // Reached only by a value outside the enumerators; the caller then gets an empty choice.
    return {};
}

// Here the id is the same text as the title, so rewording a ledger's id also changes what
// chooseLedger accepts.
FinanceChoice financeChoice(FinanceLedger ledger)
{
    switch (ledger) {
    case FinanceLedger::personal:
        return {u"个人账本"_qs, u"个人账本"_qs, u"person"_qs};
    case FinanceLedger::family:
        return {u"家庭账本"_qs, u"家庭账本"_qs, u"house"_qs};
    case FinanceLedger::business:
        return {u"生意账本"_qs, u"生意账本"_qs, u"briefcase"_qs};
    }
    return {};
}

QList<FinanceSection> financeSections()
{
    // A new section needs an entry here as well as a case above: one left out gets no chip and
    // cannot be reached through chooseSection.
    return {FinanceSection::dashboard, FinanceSection::flow,     FinanceSection::calendar, FinanceSection::recurring,
            FinanceSection::planned,   FinanceSection::loans,    FinanceSection::budgets,  FinanceSection::categories,
            FinanceSection::accounts,  FinanceSection::templates};
}

QList<FinanceLedger> financeLedgers()
{
    return {FinanceLedger::personal, FinanceLedger::family, FinanceLedger::business};
}

} // namespace lumora
