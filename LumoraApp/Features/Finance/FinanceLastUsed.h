#pragma once

#include <QString>

class QSettings;

namespace lumora {

// What the transaction sheet last booked (type, category, account), kept in the app's settings so that
// the next entry starts from it. The settings must outlive this view of them.
class FinanceLastUsed {
public:
    static QString txTypeKey() { return QStringLiteral("finance_last_tx_type"); }
    static QString categoryIdKey() { return QStringLiteral("finance_last_category_id"); }
    static QString accountIdKey() { return QStringLiteral("finance_last_account_id"); }

    explicit FinanceLastUsed(QSettings &settings) : m_settings(settings) {}

    // "income" only for exactly that stored text; "expense" otherwise, also when nothing is stored.
    QString txType() const;
    // Stores "income" for exactly "income" and "expense" for anything else.
    void setTxType(const QString &type);
    // The stored ids, the empty text when none is stored.
    QString categoryId() const;
    QString accountId() const;
    // Stores both ids as given (empty ones too), then the type.
    void remember(const QString &categoryId, const QString &accountId, const QString &type);

private:
    QSettings &m_settings;
};

} // namespace lumora
