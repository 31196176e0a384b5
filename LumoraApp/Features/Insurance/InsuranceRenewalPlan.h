#pragma once

#include "InsuranceOverviewContent.h"
#include "insurance/InsuranceRecords.h"
#include "util/Calendar.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace lumora {

// How near a renewal is: by whole days from today, overdue below 0, week up to 7, month up to 30,
// future from 31; none when the day is missing or does not read.
enum class InsuranceRenewalTier { none, overdue, week, month, future };

InsuranceRenewalTier insuranceRenewalTier(std::optional<qint64> daysLeft);
// The tier's fixed colour ("#RRGGBB"); none shares the future's.
QString insuranceRenewalTierColor(InsuranceRenewalTier tier);

// One renewing policy in a tier card or this month's card.
struct InsuranceRenewalRow {
    Q_GADGET
    QML_VALUE_TYPE(insuranceRenewalRow)
    Q_PROPERTY(QString policyId MEMBER policyId CONSTANT)
    Q_PROPERTY(QString title MEMBER title CONSTANT)
    Q_PROPERTY(QString detail MEMBER detail CONSTANT)
    Q_PROPERTY(QString countdown MEMBER countdown CONSTANT)
    Q_PROPERTY(QString tint MEMBER tint CONSTANT)

public:
    QString policyId;
    QString title;     // the type's icon and the product name, the number or "未命名保单"
    QString detail;    // member · number · premium/frequency
    QString countdown; // "还有 N 天" or "已逾期 N 天"
    QString tint;

    bool operator==(const InsuranceRenewalRow &) const = default;
};

// A policy's line in a month cell: the first eight characters of its name, and its tier's bar.
struct InsuranceRenewalCellLine {
    Q_GADGET
    QML_VALUE_TYPE(insuranceRenewalCellLine)
    Q_PROPERTY(QString policyId MEMBER policyId CONSTANT)
    Q_PROPERTY(QString name MEMBER name CONSTANT)
    Q_PROPERTY(QString tint MEMBER tint CONSTANT)

public:
    QString policyId;
    QString name;
    QString tint;

    bool operator==(const InsuranceRenewalCellLine &) const = default;
};

// One of the twelve months of this year's grid.
struct InsuranceRenewalMonth {
    Q_GADGET
    QML_VALUE_TYPE(insuranceRenewalMonth)
    Q_PROPERTY(QString key MEMBER key CONSTANT)
    Q_PROPERTY(QString label MEMBER label CONSTANT)
    Q_PROPERTY(bool isCurrent MEMBER isCurrent CONSTANT)
    Q_PROPERTY(QString amountText MEMBER amountText CONSTANT)
    Q_PROPERTY(QVariantList lines READ lineList CONSTANT)

public:
    QString key;   // "yyyy-MM"
    QString label; // "3月"
    bool isCurrent = false;
    QString amountText; // empty unless the month's premiums add up to more than 0
    QList<InsuranceRenewalCellLine> lines;
    QList<InsurancePolicy> items;

    QVariantList lineList() const;
    bool operator==(const InsuranceRenewalMonth &) const = default;
};

// A tier's card: its title with the count, its colour and its rows.
struct InsuranceRenewalTierCard {
    Q_GADGET
    QML_VALUE_TYPE(insuranceRenewalTierCard)
    Q_PROPERTY(QString title MEMBER title CONSTANT)
    Q_PROPERTY(QString tint MEMBER tint CONSTANT)
    Q_PROPERTY(QVariantList rows READ rowList CONSTANT)

public:
    InsuranceRenewalTier tier = InsuranceRenewalTier::none;
    QString title;
    QString tint;
    QList<InsuranceRenewalRow> rows;

    QVariantList rowList() const;
    bool operator==(const InsuranceRenewalTierCard &) const = default;
};

// The renewal calendar worked out from the tab's policies at one instant: the active policies with a
// renewal day, their tiers, the year's premium, the twelve months of this year and this month's list.
// Every list keeps the policies' order; nothing is sorted.
struct InsuranceRenewalPlan {
    QList<InsurancePolicy> renewing;
    QList<InsuranceOverviewTile> tiles;        // 续费保单, 年度总保费, 7 天内续费, 已逾期
    QList<InsuranceRenewalTierCard> tierCards; // only tiers with policies, overdue first
    int year = 0;
    QList<InsuranceRenewalMonth> months; // January to December
    QString currentMonthKey;
    QList<InsuranceRenewalRow> monthRows; // this month's policies, each in its own tier's colour

    bool isEmpty() const { return renewing.isEmpty(); }
    QString gridTitle() const;
    // Empty when this month has no renewals, so no card shows.
    QString monthCardTitle() const;

    static InsuranceRenewalPlan make(const QList<InsurancePolicy> &policies, const QDateTime &now,
                                     const Calendar &calendar);
};

} // namespace lumora
