#pragma once

#include "insurance/InsuranceEndpoints.h"
#include "insurance/InsuranceOption.h"
#include "insurance/InsuranceRecords.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <optional>

namespace lumora {

// What the policy form holds while it is edited: texts as typed, days as picked.
struct InsurancePolicyFormFields {
    QString memberId{};
    QString policyType{};
    QString insurerId{};
    QString policyNumber{};
    QString productName{};
    QString policyholder{};
    QString insuredPerson{};
    QString beneficiaryText{};
    std::optional<QDate> effectiveDate{};
    std::optional<QDate> expiryDate{};
    std::optional<QDate> nextRenewalDate{};
    QString paymentFrequency{};
    QString paymentPeriodYears{};
    QString policyDurationYears{};
    QString sumInsured{};
    QString annualPremium{};
    QString totalPremium{};
    QString status{};
    QString aiSummary{};
    QString notes{};

    bool operator==(const InsurancePolicyFormFields &) const = default;

    // A new policy: the draft's texts as they are, its type unless empty ("critical_illness"), no member.
    static InsurancePolicyFormFields forCreation(const std::optional<InsuranceDraft> &draft);
    // The stored policy as the form shows it: amounts as whole numbers, the beneficiaries from the
    // server's parsed list only, days that read as days.
    static InsurancePolicyFormFields forEditing(const InsurancePolicy &policy);
};

// The policy being edited as the form started, so that a save leaves alone what the user did not
// touch and the form cannot show in full.
struct InsurancePolicyEditStart {
    InsurancePolicy policy;
    InsurancePolicyFormFields shown;
    // The day pickers the user has used since.
    bool effectiveDateTouched = false;
    bool expiryDateTouched = false;
    bool nextRenewalDateTouched = false;
};

// The line under each amount field whose text reads as no amount, such as "「保额」需要填数字"; none for a
// field that is empty or reads. A save with any of them sends nothing.
struct InsurancePolicyAmountProblems {
    std::optional<QString> sumInsured{};
    std::optional<QString> annualPremium{};
    std::optional<QString> totalPremium{};

    bool any() const { return sumInsured || annualPremium || totalPremium; }
};

// The form's texts as request values, and the three requests of a save.
namespace InsurancePolicySaving {

InsurancePolicyAmountProblems amountProblems(const InsurancePolicyFormFields &fields);
// None for the empty text; otherwise the text as typed as a signed 64-bit decimal integer, and 0 for
// anything else.
std::optional<qint64> count(const QString &text);
// The names between "、", "," and "，", trimmed, empty ones dropped.
QStringList beneficiaries(const QString &text);

// Null for the empty text, else the text unchanged.
void putText(QVariantMap &patch, const QString &key, const QString &text);
void putInt(QVariantMap &patch, const QString &key, const QString &text);
void putNumber(QVariantMap &patch, const QString &key, std::optional<double> number);

InsurancePolicyCreate creation(const InsurancePolicyFormFields &fields);
// The year counts, which the creation cannot carry, for the new policy; empty when neither is typed.
QVariantMap followUp(const InsurancePolicyFormFields &fields);
// Twenty keys, "policy_number" in snake case, empty values as null. With the edit's start: an amount
// whose text is as shown sends the stored amount, and an untouched day whose stored text is no plain day
// key, or an untouched empty beneficiary field over a stored text without a parsed list, is left out.
QVariantMap updatePatch(const InsurancePolicyFormFields &fields, const InsurancePolicyEditStart *start = nullptr);

} // namespace InsurancePolicySaving

} // namespace lumora
