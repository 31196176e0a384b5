#pragma once

#include "finance/BudgetMath.h"
#include "model/LedgerRecords.h"

#include <QColor>
#include <QObject>
#include <QString>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <optional>

// What the ledger's small components show, worked out here so that QML only lays it out. Colours are
// named by their role in the theme ("income", "expense", "accent", "warning"), which QML looks up.
namespace lumora {

// A signed money text: "+" for income and "-" otherwise (never the amount's own sign), "¥", then the
// absolute amount with two decimals and grouped thousands.
class FinanceAmountContent {
    Q_GADGET
    QML_VALUE_TYPE(financeAmountContent)
    Q_PROPERTY(QString text READ text CONSTANT)
    Q_PROPERTY(bool isIncome READ isIncome CONSTANT)

public:
    FinanceAmountContent() = default;
    FinanceAmountContent(double amount, bool isIncome, bool showsSign = true);

    QString text() const { return m_text; }
    bool isIncome() const { return m_isIncome; }
    bool operator==(const FinanceAmountContent &) const = default;

private:
    QString m_text;
    bool m_isIncome = false;
};

// A round badge: the icon, or "·" without one, in the colour of the stored hex text, or grey without
// one.
class FinanceBadgeContent {
    Q_GADGET
    QML_VALUE_TYPE(financeBadgeContent)
    Q_PROPERTY(QString icon READ icon CONSTANT)
    Q_PROPERTY(QColor color READ color CONSTANT)

public:
    static QString defaultColor() { return QStringLiteral("#8E8E93"); }

    FinanceBadgeContent() : FinanceBadgeContent(std::nullopt, std::nullopt) {}
    FinanceBadgeContent(const std::optional<QString> &icon, const std::optional<QString> &color);

    QString icon() const { return m_icon; }
    QColor color() const { return m_color; }
    bool operator==(const FinanceBadgeContent &) const = default;

private:
    QString m_icon;
    QColor m_color;
};

// A progress bar: the filled share of the track, 0 to 1 (NaN shows empty), and the tint of the level.
class FinanceBarContent {
    Q_GADGET
    QML_VALUE_TYPE(financeBarContent)
    Q_PROPERTY(double fraction READ fraction CONSTANT)
    Q_PROPERTY(QString tintRole READ tintRole CONSTANT)

public:
    FinanceBarContent() = default;
    FinanceBarContent(double percent, BudgetUsage::Level level);

    double fraction() const { return m_fraction; }
    QString tintRole() const { return m_tintRole; }
    bool operator==(const FinanceBarContent &) const = default;

private:
    double m_fraction = 0;
    QString m_tintRole = u"accent"_qs;
};

// One ledger entry as a row: the category's badge, the title (the category's name or "未分类", then
// " · " and the note when it has one), the subtitle (the account's name or "—", after the date when
// asked) and the signed amount. The caller finds the category and the account.
class FinanceTransactionRowContent {
    Q_GADGET
    QML_VALUE_TYPE(financeTransactionRowContent)
    Q_PROPERTY(lumora::FinanceBadgeContent badge READ badge CONSTANT)
    Q_PROPERTY(QString title READ title CONSTANT)
    Q_PROPERTY(QString subtitle READ subtitle CONSTANT)
    Q_PROPERTY(lumora::FinanceAmountContent amount READ amount CONSTANT)

public:
    FinanceTransactionRowContent() = default;
    FinanceTransactionRowContent(const LedgerTransaction &transaction, const std::optional<FinanceCategory> &category,
                                 const std::optional<Account> &account, bool showsDate);

    FinanceBadgeContent badge() const { return m_badge; }
    QString title() const { return m_title; }
    QString subtitle() const { return m_subtitle; }
    FinanceAmountContent amount() const { return m_amount; }
    bool operator==(const FinanceTransactionRowContent &) const = default;

private:
    FinanceBadgeContent m_badge;
    QString m_title;
    QString m_subtitle;
    FinanceAmountContent m_amount;
};

// The contents for components whose caller has plain values at hand (an amount, a stored icon).
// Absent optionals come from QML as undefined or null.
class FinanceContents : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    Q_INVOKABLE lumora::FinanceAmountContent amount(double amount, bool isIncome, bool showsSign = true) const;
    Q_INVOKABLE lumora::FinanceBadgeContent badge(const QVariant &icon, const QVariant &color) const;
    // The level by its raw value ("ok", "warn", "over"); any other text counts as "ok".
    Q_INVOKABLE lumora::FinanceBarContent bar(double percent, const QString &level = u"ok"_qs) const;
};

} // namespace lumora
