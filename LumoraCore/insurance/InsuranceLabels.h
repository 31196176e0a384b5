#pragma once

#include <QList>
#include <QString>

#include <optional>

namespace lumora {

// The Chinese labels of the insurance register's stored vocabularies. Fixed in the program; the
// screens fill their pickers from the tables in this order.

// A policy type with its label, icon and colour ("#" and six hexadecimal digits).
struct PolicyTypeMeta {
    QString value;
    QString label;
    QString icon;
    QString color;

    bool operator==(const PolicyTypeMeta &) const = default;

    // Eight rows; the last, "other", is the fallback.
    static const QList<PolicyTypeMeta> &all();
    // The row whose value equals the given one exactly, else the "other" row.
    static const PolicyTypeMeta &meta(const std::optional<QString> &value);
};

// A stored value and the label shown for it.
struct InsuranceLabel {
    QString value;
    QString label;
};

// A member's relation to the user. label(): absent gives the empty text, an unlisted value itself.
namespace RelationMeta {
const QList<InsuranceLabel> &all();
QString label(const std::optional<QString> &value);
} // namespace RelationMeta

// A policy's status. label(): absent gives the empty text, an unlisted value itself.
namespace PolicyStatusMeta {
const QList<InsuranceLabel> &all();
QString label(const std::optional<QString> &value);
} // namespace PolicyStatusMeta

// How often the premium is paid. label(): absent or empty gives "-", an unlisted value itself.
namespace PaymentFrequencyMeta {
const QList<InsuranceLabel> &all();
QString label(const std::optional<QString> &value);
} // namespace PaymentFrequencyMeta

} // namespace lumora
