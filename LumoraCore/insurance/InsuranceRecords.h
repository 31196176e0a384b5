#pragma once

#include "json/AnyCodable.h"
#include "json/JsonReader.h"

#include <QList>
#include <QMap>
#include <QString>

#include <optional>

namespace lumora {

// The insurance register's records, read from the server's snake_case answers with
// DecoderStyle::SnakeCase. They decode tolerantly (a missing, null or mistyped value gives the
// default below, nothing is coerced) and encode every field under its camelCase name, leaving absent
// optional fields out. Days are day keys "yyyy-MM-dd"; amounts are in the policy's currency.

// One insured family member.
struct InsuranceMember {
    QString id{};
    QString name{};
    QString relation = u"other"_qs; // "self", "spouse", "child", "parent" or "other"
    std::optional<QString> birthDate{};
    std::optional<QString> gender{};
    std::optional<QString> notes{};
    std::optional<QString> relationLabel{}; // as the server renders it

    bool operator==(const InsuranceMember &) const = default;
    static std::optional<InsuranceMember> fromJson(JsonView json, DecoderStyle style);
    void toJson(JsonWriter &writer) const;
};

// One insurance company of the server's catalogue.
struct Insurer {
    QString id{};
    std::optional<QString> code{};
    QString nameZh{};
    std::optional<QString> nameEn{};
    std::optional<QString> logoUrl{};
    std::optional<QString> hotline{};
    std::optional<QString> website{};

    bool operator==(const Insurer &) const = default;
    static std::optional<Insurer> fromJson(JsonView json, DecoderStyle style);
    void toJson(JsonWriter &writer) const;
};

// One policy: its own columns, then display fields the server joins in, then values the server has
// parsed out of stored texts. The app never sends the last two groups.
struct InsurancePolicy {
    QString id{};
    QString memberId{};
    std::optional<QString> insurerId{};
    std::optional<QString> policyNumber{};
    QString policyType = u"other"_qs;
    std::optional<QString> productName{};
    std::optional<QString> policyholder{};
    std::optional<QString> insuredPerson{};
    std::optional<QString> beneficiary{};
    std::optional<QString> effectiveDate{};
    std::optional<QString> expiryDate{};
    std::optional<QString> nextRenewalDate{};
    std::optional<QString> paymentFrequency{};
    std::optional<qint64> paymentPeriodYears{};
    std::optional<qint64> policyDurationYears{};
    std::optional<double> sumInsured{};
    std::optional<double> annualPremium{};
    std::optional<double> totalPremium{};
    QString currency = u"CNY"_qs;
    QString status = u"active"_qs;
    QString source = u"manual"_qs;
    std::optional<QString> notes{};
    std::optional<QString> aiSummary{};

    // Joined in by the server.
    std::optional<QString> memberName{};
    std::optional<QString> insurerNameZh{};
    std::optional<QString> insurerLogo{};
    std::optional<QString> insurerHotline{};
    std::optional<QString> typeLabel{};
    std::optional<QString> typeColor{};
    std::optional<QString> freqLabel{};
    std::optional<QString> statusLabel{};

    // Parsed by the server; the map keys stay as sent (e.g. "critical_illness").
    std::optional<QList<QString>> beneficiaryParsed{};
    std::optional<QMap<QString, AnyCodable>> coverageDetailsParsed{};
    std::optional<QList<QString>> aiRiskFlagsParsed{};

    bool operator==(const InsurancePolicy &) const = default;
    static std::optional<InsurancePolicy> fromJson(JsonView json, DecoderStyle style);
    void toJson(JsonWriter &writer) const;
};

// Hashes that agree with ==.
size_t qHash(const InsuranceMember &record, size_t seed = 0);
size_t qHash(const Insurer &record, size_t seed = 0);
size_t qHash(const InsurancePolicy &record, size_t seed = 0);

} // namespace lumora
