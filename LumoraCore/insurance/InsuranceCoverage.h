#pragma once

#include "insurance/InsuranceRecords.h"

#include <QList>
#include <QString>
#include <QUuid>

#include <optional>

namespace lumora {

// One line of a policy's cover, read from the coverage details the server parsed. Every row built
// gets an identity of its own, so two reads of one policy give different rows.
struct InsuranceCoverageRow {
    QUuid id = QUuid::createUuid();
    QString name{};
    std::optional<double> amount{};
    QString amountUnit{};
    QString detail{};
    QString extra{};

    // "" without an amount, else "¥" and the amount, and the unit after a blank when there is one.
    QString amountText() const;
};

namespace InsuranceCoverage {

struct Rows {
    QList<InsuranceCoverageRow> main;
    QList<InsuranceCoverageRow> supplementary;
};

// The rows of "items" and of "supplementary"; elements that are no object are skipped.
Rows rows(const InsurancePolicy &policy);

} // namespace InsuranceCoverage

} // namespace lumora
