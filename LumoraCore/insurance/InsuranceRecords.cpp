/*
 * Ties the register's three records, member, insurer and policy, to their JSON keys. One table for
 * each record feeds its hash, its decoder and its encoder, so the three work on the same set of
 * fields. Decoding is tolerant for all of them, both when they are listed by themselves and when
 * members and policies sit inside an overview's member cards. No state is kept beyond the constant
 * tables.
 */
#include "insurance/InsuranceRecords.h"

#include "json/RecordFields.h"

namespace lumora {

namespace {

// relationLabel is read beside relation as the answer gives it; it is not looked up in
// RelationMeta, so the two sources of a label can differ.
constexpr auto memberFields = std::tuple{
    field("id", &InsuranceMember::id),
    field("name", &InsuranceMember::name),
    field("relation", &InsuranceMember::relation),
    field("birthDate", &InsuranceMember::birthDate),
    field("gender", &InsuranceMember::gender),
    field("notes", &InsuranceMember::notes),
    field("relationLabel", &InsuranceMember::relationLabel),
};

constexpr auto insurerFields = std::tuple{
    field("id", &Insurer::id),           field("code", &Insurer::code),       field("nameZh", &Insurer::nameZh),
    field("nameEn", &Insurer::nameEn),   field("logoUrl", &Insurer::logoUrl), field("hotline", &Insurer::hotline),
    field("website", &Insurer::website),
};

// The policy carries its own insurer name, logo and hotline beside insurerId, and nothing here
// looks up an Insurer. The three "Parsed" fields are keys of their own too: beneficiaryParsed is
// not derived from beneficiary. paymentPeriodYears and policyDurationYears are read here though
// InsurancePolicyCreate lacks them, while its renewalReminderEnabled and reminderDaysBefore have
// no row, so a decoded policy cannot tell what was sent for those two.
constexpr auto policyFields = std::tuple{
    field("id", &InsurancePolicy::id),
    field("memberId", &InsurancePolicy::memberId),
    field("insurerId", &InsurancePolicy::insurerId),
    field("policyNumber", &InsurancePolicy::policyNumber),
    field("policyType", &InsurancePolicy::policyType),
    field("productName", &InsurancePolicy::productName),
    field("policyholder", &InsurancePolicy::policyholder),
    field("insuredPerson", &InsurancePolicy::insuredPerson),
    field("beneficiary", &InsurancePolicy::beneficiary),
    field("effectiveDate", &InsurancePolicy::effectiveDate),
    field("expiryDate", &InsurancePolicy::expiryDate),
    field("nextRenewalDate", &InsurancePolicy::nextRenewalDate),
    field("paymentFrequency", &InsurancePolicy::paymentFrequency),
    field("paymentPeriodYears", &InsurancePolicy::paymentPeriodYears),
    field("policyDurationYears", &InsurancePolicy::policyDurationYears),
    field("sumInsured", &InsurancePolicy::sumInsured),
    field("annualPremium", &InsurancePolicy::annualPremium),
    field("totalPremium", &InsurancePolicy::totalPremium),
    field("currency", &InsurancePolicy::currency),
    field("status", &InsurancePolicy::status),
    field("source", &InsurancePolicy::source),
    field("notes", &InsurancePolicy::notes),
    field("aiSummary", &InsurancePolicy::aiSummary),
    field("memberName", &InsurancePolicy::memberName),
    field("insurerNameZh", &InsurancePolicy::insurerNameZh),
    field("insurerLogo", &InsurancePolicy::insurerLogo),
    field("insurerHotline", &InsurancePolicy::insurerHotline),
    field("typeLabel", &InsurancePolicy::typeLabel),
    field("typeColor", &InsurancePolicy::typeColor),
    field("freqLabel", &InsurancePolicy::freqLabel),
    field("statusLabel", &InsurancePolicy::statusLabel),
    field("beneficiaryParsed", &InsurancePolicy::beneficiaryParsed),
    field("coverageDetailsParsed", &InsurancePolicy::coverageDetailsParsed),
    field("aiRiskFlagsParsed", &InsurancePolicy::aiRiskFlagsParsed),
};

} // namespace

size_t qHash(const InsuranceMember &record, size_t seed)
{
    return hashFields(record, memberFields, seed);
}

size_t qHash(const Insurer &record, size_t seed)
{
    return hashFields(record, insurerFields, seed);
}

// Goes over the whole table, so two policies with the same id but, say, a different status are
// hashed as different contents; the id alone is not the key.
size_t qHash(const InsurancePolicy &record, size_t seed)
{
    return hashFields(record, policyFields, seed);
}

// Has to stay tolerant for the overview's sake: a strict member would make its strictly read
// MemberCard fail over one odd field, and one failed card empties the whole list of cards.
std::optional<InsuranceMember> InsuranceMember::fromJson(JsonView json, DecoderStyle style)
{
    return decodeTolerant<InsuranceMember>(json, style, memberFields);
}
void InsuranceMember::toJson(JsonWriter &writer) const
{
    encodeFields(writer, *this, memberFields);
}

std::optional<Insurer> Insurer::fromJson(JsonView json, DecoderStyle style)
{
    return decodeTolerant<Insurer>(json, style, insurerFields);
}
void Insurer::toJson(JsonWriter &writer) const
{
    encodeFields(writer, *this, insurerFields);
}

// The result can still be none, so a caller has to test it before use. Tolerance concerns the
// fields within the record.
std::optional<InsurancePolicy> InsurancePolicy::fromJson(JsonView json, DecoderStyle style)
{
    return decodeTolerant<InsurancePolicy>(json, style, policyFields);
}
// Uses the same rows as the decoder, so renaming a key in policyFields changes what is read and
// what is written together.
void InsurancePolicy::toJson(JsonWriter &writer) const
{
    encodeFields(writer, *this, policyFields);
}

} // namespace lumora
