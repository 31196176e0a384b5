/*
 * Works out the texts, colours and shares that the ledger's amounts, badges, bars and entry rows
 * show. The constructors do all the work, so a finished value is only read and compared. The entry
 * row is put together from a badge and an amount, and FinanceContents passes plain values from QML
 * to the same constructors.
 */
#include "FinanceComponentsContent.h"

#include "DesignSystem/ColorHex.h"
#include "util/MoneyFormatter.h"

#include <algorithm>
#include <cmath>

namespace lumora {

namespace {

std::optional<QString> optionalText(const QVariant &value)
{
    // An empty string is neither invalid nor null, so it counts as a present text.
    if (!value.isValid() || value.isNull())
        return std::nullopt;
    return value.toString();
}

} // namespace

// The sign follows isIncome alone: -12.5 as spending gives "-¥12.50", and "¥12.50" when showsSign
// is false.
FinanceAmountContent::FinanceAmountContent(double amount, bool isIncome, bool showsSign)
    : m_text((showsSign ? (isIncome ? u"+"_qs : u"-"_qs) : QString()) + u"¥" + MoneyFormatter::money(std::abs(amount))),
      m_isIncome(isIncome)
{
}

FinanceBadgeContent::FinanceBadgeContent(const std::optional<QString> &icon, const std::optional<QString> &color)
    : m_icon(icon.value_or(u"·"_qs)), m_color(colorFromHex(color.value_or(defaultColor())))
{
}

// NaN is tested first because clamp() would let it through. 45 gives 0.45 and 130 gives 1; the
// tint depends on the level only, not on the percentage.
FinanceBarContent::FinanceBarContent(double percent, BudgetUsage::Level level)
    : m_fraction(std::isnan(percent) ? 0 : std::clamp(percent / 100, 0.0, 1.0))
{
    switch (level) {
    case BudgetUsage::Level::ok:
        m_tintRole = u"accent"_qs;
        break;
    case BudgetUsage::Level::warn:
        m_tintRole = u"warning"_qs;
        break;
    case BudgetUsage::Level::over:
        m_tintRole = u"expense"_qs;
        break;
    }
}

FinanceTransactionRowContent::FinanceTransactionRowContent(const LedgerTransaction &transaction,
                                                           const std::optional<FinanceCategory> &category,
                                                           const std::optional<Account> &account, bool showsDate)
    : m_badge(category ? FinanceBadgeContent(category->icon, category->color) : FinanceBadgeContent()),
      m_amount(transaction.amount, transaction.isIncome())
{
    m_title = category ? category->name : u"未分类"_qs;
    if (transaction.note && !transaction.note->isEmpty())
        m_title += u" · " + *transaction.note;
    m_subtitle = account ? account->name : u"—"_qs;
    // With a date and no account this gives, for example, "2024-05-17 · —".
    if (showsDate)
        m_subtitle = transaction.date + u" · " + m_subtitle;
}

FinanceAmountContent FinanceContents::amount(double amount, bool isIncome, bool showsSign) const
{
    return {amount, isIncome, showsSign};
}

FinanceBadgeContent FinanceContents::badge(const QVariant &icon, const QVariant &color) const
{
    return {optionalText(icon), optionalText(color)};
}

FinanceBarContent FinanceContents::bar(double percent, const QString &level) const
{
    return {percent, budgetLevelFromRaw(level).value_or(BudgetUsage::Level::ok)};
}

} // namespace lumora
