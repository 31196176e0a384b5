/*
 * Ties the parts of the insurance overview to their JSON keys and builds hashing, reading and
 * writing on that. Each struct has one table of key and member pairs, and its qHash(), fromJson()
 * and toJson() all take that same table, so a new row reaches all three at once. A member without
 * a row is neither hashed, read nor written. The parts are decoded strictly and only the outermost
 * object tolerantly, which confines a malformed part to its own field of the overview.
 */
#include "insurance/InsuranceOverview.h"

#include "json/RecordFields.h"

namespace lumora {

namespace {

using Summary = InsuranceOverview::Summary;
using TypeBucket = InsuranceOverview::Summary::TypeBucket;
using MemberCard = InsuranceOverview::MemberCard;
using Coverage = InsuranceOverview::MemberCard::Coverage;
using Alert = InsuranceOverview::Alert;

constexpr auto typeBucketFields = std::tuple{
    field("count", &TypeBucket::count),
    field("totalSumInsured", &TypeBucket::totalSumInsured),
    field("label", &TypeBucket::label),
};

// The totals are read as the server states them; nothing here adds them up from byType, so the two
// need not agree.
constexpr auto summaryFields = std::tuple{
    field("totalMembers", &Summary::totalMembers),       field("totalPolicies", &Summary::totalPolicies),
    field("activePolicies", &Summary::activePolicies),   field("totalAnnualPremium", &Summary::totalAnnualPremium),
    field("totalSumInsured", &Summary::totalSumInsured), field("byType", &Summary::byType),
};

// hasGap is a key of its own and is not worked out from total: a total of 0 does not by itself
// mean a gap.
constexpr auto coverageFields = std::tuple{
    field("total", &Coverage::total),
    field("hasGap", &Coverage::hasGap),
    field("label", &Coverage::label),
};

// policyCount is likewise read, not counted from policies, so code that walks the list should go
// by the list's own size.
constexpr auto memberCardFields = std::tuple{
    field("member", &MemberCard::member),
    field("policies", &MemberCard::policies),
    field("coverage", &MemberCard::coverage),
    field("policyCount", &MemberCard::policyCount),
};

// Only level, policyId and memberId can hold none; an alert may therefore name a policy, a member,
// both or neither.
constexpr auto alertFields = std::tuple{
    field("type", &Alert::type),         field("level", &Alert::level),       field("title", &Alert::title),
    field("policyId", &Alert::policyId), field("memberId", &Alert::memberId),
};

constexpr auto overviewFields = std::tuple{
    field("summary", &InsuranceOverview::summary),
    field("members", &InsuranceOverview::members),
    field("alerts", &InsuranceOverview::alerts),
    field("aiAdvice", &InsuranceOverview::aiAdvice),
};

} // namespace

size_t qHash(const TypeBucket &record, size_t seed)
{
    return hashFields(record, typeBucketFields, seed);
}

size_t qHash(const Summary &record, size_t seed)
{
    return hashFields(record, summaryFields, seed);
}

size_t qHash(const Coverage &record, size_t seed)
{
    return hashFields(record, coverageFields, seed);
}

size_t qHash(const MemberCard &record, size_t seed)
{
    return hashFields(record, memberCardFields, seed);
}

size_t qHash(const Alert &record, size_t seed)
{
    return hashFields(record, alertFields, seed);
}

size_t qHash(const InsuranceOverview &record, size_t seed)
{
    return hashFields(record, overviewFields, seed);
}

// TypeBucket is the alias from above, so this defines the nested
// InsuranceOverview::Summary::TypeBucket::fromJson. The style is passed on as received.
std::optional<TypeBucket> TypeBucket::fromJson(JsonView json, DecoderStyle style)
{
    return decodeStrict<TypeBucket>(json, style, typeBucketFields);
}
void TypeBucket::toJson(JsonWriter &writer) const
{
    encodeFields(writer, *this, typeBucketFields);
}

std::optional<Summary> Summary::fromJson(JsonView json, DecoderStyle style)
{
    return decodeStrict<Summary>(json, style, summaryFields);
}
void Summary::toJson(JsonWriter &writer) const
{
    encodeFields(writer, *this, summaryFields);
}

std::optional<Coverage> Coverage::fromJson(JsonView json, DecoderStyle style)
{
    return decodeStrict<Coverage>(json, style, coverageFields);
}
void Coverage::toJson(JsonWriter &writer) const
{
    encodeFields(writer, *this, coverageFields);
}

// The card itself is strict, but InsuranceMember and InsurancePolicy bring their own tolerant
// fromJson(), so an odd field within a member need not cost the card.
std::optional<MemberCard> MemberCard::fromJson(JsonView json, DecoderStyle style)
{
    return decodeStrict<MemberCard>(json, style, memberCardFields);
}
void MemberCard::toJson(JsonWriter &writer) const
{
    encodeFields(writer, *this, memberCardFields);
}

std::optional<Alert> Alert::fromJson(JsonView json, DecoderStyle style)
{
    return decodeStrict<Alert>(json, style, alertFields);
}
void Alert::toJson(JsonWriter &writer) const
{
    encodeFields(writer, *this, alertFields);
}

// Tolerant, unlike the parts: with strict reading here, one bad alert could cost the caller the
// summary and the member cards as well.
std::optional<InsuranceOverview> InsuranceOverview::fromJson(JsonView json, DecoderStyle style)
{
    return decodeTolerant<InsuranceOverview>(json, style, overviewFields);
}
// Takes no DecoderStyle, so the style an overview was read with is not known here.
void InsuranceOverview::toJson(JsonWriter &writer) const
{
    encodeFields(writer, *this, overviewFields);
}

} // namespace lumora
