#pragma once

#include "api/JSONValue.h"

#include <QDateTime>
#include <QString>

#include <optional>

namespace lumora {

// One stored policy text or file as the materials answer gives it. The answer is read as a tree with
// its keys exactly as sent (snake_case and camelCase mixed); a missing key or a value of another kind
// gives the field's default, and an element that is no object gives a material of defaults.
struct InsuranceMaterial {
    QString id{};
    QString materialType = u"text"_qs; // "text", "url", "pdf" or "image"
    QString fileName = u"未命名材料"_qs;
    QString rawText{};
    QString preview{};
    bool hasRawText = false;
    QString parseStatus = u"pending"_qs;
    std::optional<QString> policyId{};
    std::optional<QString> linkedProduct{};
    std::optional<qint64> fileSize{}; // bytes
    std::optional<QDateTime> uploadedAt{};
    std::optional<QString> storageUrl{}; // a full http(s) address or a path on the server

    bool operator==(const InsuranceMaterial &) const = default;

    static InsuranceMaterial fromJson(const JSONValue &json);

    // "-" without a size, else whole kibibytes rounded half away from zero and " KB".
    QString sizeText() const;
    // Where an image material's picture is; none for other kinds or an empty address.
    std::optional<QString> imageUrl() const;
    // The symbol of the kind.
    QString typeIcon() const;
};

size_t qHash(const InsuranceMaterial &material, size_t seed = 0);

} // namespace lumora
