#pragma once

#include "insurance/InsuranceRecords.h"
#include "json/JsonReader.h"

#include <QList>
#include <QMap>
#include <QString>

#include <optional>

namespace lumora {

// The server's summary of the whole register. Its own keys are read tolerantly, but each part is
// read strictly: a part that does not match its form exactly gives its field the empty value (the
// all-zero summary, or no member cards or alerts), and one malformed element empties its list. The
// keys of byType and coverage are policy type values such as "critical_illness", kept as sent.
struct InsuranceOverview {
    struct Summary {
        struct TypeBucket {
            qint64 count = 0;
            double totalSumInsured = 0;
            std::optional<QString> label{};

            static std::optional<TypeBucket> fromJson(JsonView json, DecoderStyle style);
            void toJson(JsonWriter &writer) const;
        };

        qint64 totalMembers = 0;
        qint64 totalPolicies = 0;
        qint64 activePolicies = 0;
        double totalAnnualPremium = 0;
        double totalSumInsured = 0;
        QMap<QString, TypeBucket> byType{};

        static std::optional<Summary> fromJson(JsonView json, DecoderStyle style);
        void toJson(JsonWriter &writer) const;
    };

    // One member with what covers them.
    struct MemberCard {
        struct Coverage {
            double total = 0;
            bool hasGap = false; // the server judges this type missing for the member
            std::optional<QString> label{};

            static std::optional<Coverage> fromJson(JsonView json, DecoderStyle style);
            void toJson(JsonWriter &writer) const;
        };

        InsuranceMember member{}; // read tolerantly, but it must be there as an object
        QList<InsurancePolicy> policies{};
        QMap<QString, Coverage> coverage{};
        qint64 policyCount = 0;

        static std::optional<MemberCard> fromJson(JsonView json, DecoderStyle style);
        void toJson(JsonWriter &writer) const;
    };

    struct Alert {
        QString type{};
        std::optional<QString> level{};
        QString title{};
        std::optional<QString> policyId{};
        std::optional<QString> memberId{};

        static std::optional<Alert> fromJson(JsonView json, DecoderStyle style);
        void toJson(JsonWriter &writer) const;
    };

    Summary summary{};
    QList<MemberCard> members{};
    QList<Alert> alerts{};
    std::optional<QString> aiAdvice{};

    static std::optional<InsuranceOverview> fromJson(JsonView json, DecoderStyle style);
    void toJson(JsonWriter &writer) const;
};

// Hashes that agree with ==.
size_t qHash(const InsuranceOverview::Summary::TypeBucket &record, size_t seed = 0);
size_t qHash(const InsuranceOverview::Summary &record, size_t seed = 0);
size_t qHash(const InsuranceOverview::MemberCard::Coverage &record, size_t seed = 0);
size_t qHash(const InsuranceOverview::MemberCard &record, size_t seed = 0);
size_t qHash(const InsuranceOverview::Alert &record, size_t seed = 0);
size_t qHash(const InsuranceOverview &record, size_t seed = 0);

} // namespace lumora
