#pragma once

#include <QMetaType>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace lumora {

// One choice of a ledger picker: the id stored when it is picked, and what the menu shows.
struct FinanceOption {
    Q_GADGET
    QML_VALUE_TYPE(financeOption)
    Q_PROPERTY(QString id MEMBER id CONSTANT)
    Q_PROPERTY(QString label MEMBER label CONSTANT)

public:
    QString id;
    QString label;

    bool operator==(const FinanceOption &) const = default;
};

size_t qHash(const FinanceOption &option, size_t seed = 0);

} // namespace lumora
