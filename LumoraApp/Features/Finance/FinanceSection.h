#pragma once

#include <QList>
#include <QMetaType>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace lumora {

// The ten sections of the ledger tab, in the order of their chips.
enum class FinanceSection {
    dashboard,
    flow,
    calendar,
    recurring,
    planned,
    loans,
    budgets,
    categories,
    accounts,
    templates
};

// The ledger books of the header's menu. Display only: no record carries one and nothing is filtered.
enum class FinanceLedger { personal, family, business };

// One chip or menu entry as the frame shows it. For a section the id is the case name; for a ledger it
// is the title.
struct FinanceChoice {
    Q_GADGET
    QML_VALUE_TYPE(financeChoice)
    Q_PROPERTY(QString id MEMBER id CONSTANT)
    Q_PROPERTY(QString title MEMBER title CONSTANT)
    Q_PROPERTY(QString symbol MEMBER symbol CONSTANT)

public:
    QString id;
    QString title;
    QString symbol;

    bool operator==(const FinanceChoice &) const = default;
};

FinanceChoice financeChoice(FinanceSection section);
FinanceChoice financeChoice(FinanceLedger ledger);
QList<FinanceSection> financeSections();
QList<FinanceLedger> financeLedgers();

} // namespace lumora
