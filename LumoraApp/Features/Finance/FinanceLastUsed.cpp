/*
 * Reads and writes the last booked type, category and account directly in the settings, with no
 * copy of its own, so a read after a write gives the new value.
 */
#include "FinanceLastUsed.h"

#include <QSettings>

namespace lumora {

namespace {

const auto income = u"income"_qs;

} // namespace

QString FinanceLastUsed::txType() const
{
    // Checked on reading too, so an unexpected stored text cannot get through.
    return m_settings.value(txTypeKey()).toString() == income ? income : u"expense"_qs;
}

void FinanceLastUsed::setTxType(const QString &type)
{
    m_settings.setValue(txTypeKey(), type == income ? income : u"expense"_qs);
}

QString FinanceLastUsed::categoryId() const
{
    return m_settings.value(categoryIdKey(), QString()).toString();
}

QString FinanceLastUsed::accountId() const
{
    return m_settings.value(accountIdKey(), QString()).toString();
}

void FinanceLastUsed::remember(const QString &categoryId, const QString &accountId, const QString &type)
{
    m_settings.setValue(categoryIdKey(), categoryId);
    m_settings.setValue(accountIdKey(), accountId);
    setTxType(type);
}

} // namespace lumora
