#pragma once

#include "api/APIClient.h"
#include "api/CreateOnce.h"
#include "insurance/InsuranceMaterial.h"
#include "insurance/InsuranceOverview.h"
#include "insurance/InsuranceRecords.h"

#include <QCoroTask>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <optional>

namespace lumora {

// A new family member; birthDate is a day key.
struct InsuranceMemberCreate {
    QString name{};
    QString relation{};
    std::optional<QString> birthDate{};
    std::optional<QString> gender{};
    std::optional<QString> notes{};

    // "name" and "relation" always; "birth_date", "gender" and "notes" when present.
    QVariantMap body() const;
    // Whether the member holds what this create sends (what it leaves out is the server's to fill).
    bool makes(const InsuranceMember &member) const;
};

// A new policy. The payment period and the policy duration are not part of it: the caller sends them
// afterwards with updateInsurancePolicy, to the "id" of the creation's answer.
struct InsurancePolicyCreate {
    QString memberId{};
    QString policyType{};
    std::optional<QString> insurerId{};
    std::optional<QString> policyNumber{};
    std::optional<QString> productName{};
    std::optional<QString> policyholder{};
    std::optional<QString> insuredPerson{};
    std::optional<QStringList> beneficiary{};
    std::optional<QString> effectiveDate{};   // day key
    std::optional<QString> expiryDate{};      // day key
    std::optional<QString> nextRenewalDate{}; // day key
    std::optional<QString> paymentFrequency{};
    std::optional<double> sumInsured{};
    std::optional<double> annualPremium{};
    std::optional<double> totalPremium{};
    QString currency = u"CNY"_qs;
    QString status = u"active"_qs;
    bool renewalReminderEnabled = true;
    qint64 reminderDaysBefore = 30;
    QString source = u"manual"_qs;
    std::optional<QString> notes{};

    // Keyed by the field names in camelCase; the optional fields only when present.
    QVariantMap body() const;
    // Whether the policy holds what this create sends of the member, the kind, the product and its days
    // and sums.
    bool makes(const InsurancePolicy &policy) const;
};

// Which policies to list; an absent or empty filter is not sent.
struct InsurancePolicyFilter {
    std::optional<QString> memberId{};
    std::optional<QString> type{};
    std::optional<QString> status{};
};

// The family insurance register under "/api/insurance/". Records are read from snake_case answers;
// object answers keep the server's keys. Nothing is kept here; every failure reaches the caller as an
// APIError (a 401 signs nobody out). The client must outlive every call.

QCoro::Task<QList<InsuranceMember>> insuranceMembers(APIClient &api);
QCoro::Task<JSONValue::Object> createInsuranceMember(APIClient &api, InsuranceMemberCreate member);
QCoro::Task<bool> updateInsuranceMember(APIClient &api, QString id, QVariantMap patch);
QCoro::Task<bool> deleteInsuranceMember(APIClient &api, QString id);

QCoro::Task<QList<Insurer>> insurers(APIClient &api);
// An empty text sends no query.
QCoro::Task<QList<Insurer>> searchInsurers(APIClient &api, QString text);

QCoro::Task<QList<InsurancePolicy>> insurancePolicies(APIClient &api, InsurancePolicyFilter filter = {});
QCoro::Task<InsurancePolicy> insurancePolicy(APIClient &api, QString id);
QCoro::Task<InsuranceOverview> insuranceOverview(APIClient &api);
QCoro::Task<JSONValue::Object> createInsurancePolicy(APIClient &api, InsurancePolicyCreate policy);
// A member's birth date is no policy field: "birth_date" and "birthDate" are taken out of the patch.
QCoro::Task<bool> updateInsurancePolicy(APIClient &api, QString id, QVariantMap patch);
QCoro::Task<bool> deleteInsurancePolicy(APIClient &api, QString id);

// The pasted policy materials as the server's trees (their keys are mixed); any answer that is not an
// array gives none.
QCoro::Task<JSONValue::Array> insuranceMaterials(APIClient &api, std::optional<QString> status = std::nullopt);
QCoro::Task<JSONValue::Object> createInsuranceMaterial(APIClient &api, QVariantMap body);
QCoro::Task<bool> updateInsuranceMaterial(APIClient &api, QString id, QVariantMap patch);
QCoro::Task<bool> deleteInsuranceMaterial(APIClient &api, QString id);

// The server's insurance vocabulary as it sends it.
QCoro::Task<JSONValue::Object> insuranceMeta(APIClient &api);

// The creates as a screen sends them (see createOnce()): when the outcome of one is unknown, the record it
// made is looked for among those the server holds that were not `shown`, and its next send looks first.
// The answer of a record found holds its "id".
QCoro::Task<JSONValue::Object> createInsuranceMemberOnce(APIClient &api, OpenCreates open, QList<InsuranceMember> shown,
                                                         InsuranceMemberCreate member);
QCoro::Task<JSONValue::Object> createInsurancePolicyOnce(APIClient &api, OpenCreates open, QList<InsurancePolicy> shown,
                                                         InsurancePolicyCreate policy);
// A material is known by its kind, its name ("filename") and its text ("rawText").
QCoro::Task<JSONValue::Object> createInsuranceMaterialOnce(APIClient &api, OpenCreates open,
                                                           QList<InsuranceMaterial> shown, QVariantMap body);

} // namespace lumora
