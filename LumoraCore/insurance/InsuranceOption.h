#pragma once

#include <QString>

namespace lumora {

// One choice of a picker: the value stored when it is picked (also its identity) and its label.
struct InsuranceOption {
    QString value{};
    QString label{};

    QString id() const { return value; }
    bool operator==(const InsuranceOption &) const = default;
};

// The policy fields read out of a pasted policy text, to pre-fill a new policy. The empty text means
// nothing was found; the amounts stay as matched in the text, and the type is a policy type value or "".
struct InsuranceDraft {
    QString policyNumber{};
    QString productName{};
    QString policyholder{};
    QString insuredPerson{};
    QString sumInsured{};
    QString annualPremium{};
    QString policyType{};

    bool operator==(const InsuranceDraft &) const = default;
};

} // namespace lumora
