#pragma once

#include "finance/FinanceRecords.h"

#include <QList>
#include <QMetaType>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace lumora {

// The sheet's "速记" strip: the most used templates of both types, a larger use count first, then the
// later last use (compared as texts, never used counting as the empty text), else the store's order;
// at most five.
QList<FinanceTemplate> quickTemplates(QList<FinanceTemplate> templates);

// One chip of the strip: the icon (or "·"), the name and "¥" with the compact amount, tinted by type.
struct FinanceTemplateChipContent {
    Q_GADGET
    QML_VALUE_TYPE(financeTemplateChip)
    Q_PROPERTY(QString id MEMBER id CONSTANT)
    Q_PROPERTY(QString icon MEMBER icon CONSTANT)
    Q_PROPERTY(QString name MEMBER name CONSTANT)
    Q_PROPERTY(QString amountText MEMBER amountText CONSTANT)
    Q_PROPERTY(bool isIncome MEMBER isIncome CONSTANT)

public:
    FinanceTemplateChipContent() = default;
    explicit FinanceTemplateChipContent(const FinanceTemplate &financeTemplate);

    QString id;
    QString icon;
    QString name;
    QString amountText;
    bool isIncome = false;

    bool operator==(const FinanceTemplateChipContent &) const = default;
};

} // namespace lumora
