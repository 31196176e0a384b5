/*
 * Turns the five ledger records into JSON and back and hashes them. Each record has one table that
 * pairs a JSON key with a member, and its qHash(), fromJson() and toJson() all walk that same
 * table, so the three cannot disagree about the fields. A new member needs its line in the table:
 * the defaulted == sees it without one, but it would be neither read, written nor hashed.
 */
#include "finance/FinanceRecords.h"

#include "json/RecordFields.h"

namespace lumora {

namespace {

// The texts are the keys of the JSON and independent of the member names: a member can be renamed
// freely, while a changed text no longer matches what the server sends.
constexpr auto loanFields = std::tuple{
    field("id", &Loan::id),
    field("name", &Loan::name),
    field("type", &Loan::type),
    field("icon", &Loan::icon),
    field("totalAmount", &Loan::totalAmount),
    field("remainingAmount", &Loan::remainingAmount),
    field("monthlyPayment", &Loan::monthlyPayment),
    field("interestRate", &Loan::interestRate),
    field("interestRateMonthly", &Loan::interestRateMonthly),
    field("repaymentType", &Loan::repaymentType),
    field("startDate", &Loan::startDate),
    field("totalMonths", &Loan::totalMonths),
    field("paidMonths", &Loan::paidMonths),
    field("accountId", &Loan::accountId),
    field("note", &Loan::note),
    field("createdAt", &Loan::createdAt),
};

// The three sums are read independently of one another: a payment without "interest" gets 0 there
// and keeps its amount and principal as sent.
constexpr auto loanPaymentFields = std::tuple{
    field("id", &LoanPayment::id),
    field("loanId", &LoanPayment::loanId),
    field("date", &LoanPayment::date),
    field("amount", &LoanPayment::amount),
    field("principal", &LoanPayment::principal),
    field("interest", &LoanPayment::interest),
    field("createdAt", &LoanPayment::createdAt),
};

// A record without "type" and "status" decodes as a pending expense, from the defaults in the
// struct.
constexpr auto plannedFields = std::tuple{
    field("id", &Planned::id),
    field("name", &Planned::name),
    field("type", &Planned::type),
    field("amount", &Planned::amount),
    field("expectedDate", &Planned::expectedDate),
    field("categoryId", &Planned::categoryId),
    field("accountId", &Planned::accountId),
    field("note", &Planned::note),
    field("status", &Planned::status),
    field("createdAt", &Planned::createdAt),
};

// The defaults matter here: a bill that lacks "frequency", "dayOfMonth" and "active" decodes as an
// active one, monthly on day 1.
constexpr auto recurringFields = std::tuple{
    field("id", &Recurring::id),
    field("name", &Recurring::name),
    field("type", &Recurring::type),
    field("amount", &Recurring::amount),
    field("categoryId", &Recurring::categoryId),
    field("accountId", &Recurring::accountId),
    field("note", &Recurring::note),
    field("icon", &Recurring::icon),
    field("color", &Recurring::color),
    field("frequency", &Recurring::frequency),
    field("dayOfMonth", &Recurring::dayOfMonth),
    field("startDate", &Recurring::startDate),
    field("lastRun", &Recurring::lastRun),
    field("active", &Recurring::active),
    field("createdAt", &Recurring::createdAt),
};

constexpr auto templateFields = std::tuple{
    field("id", &FinanceTemplate::id),
    field("name", &FinanceTemplate::name),
    field("icon", &FinanceTemplate::icon),
    field("type", &FinanceTemplate::type),
    field("amount", &FinanceTemplate::amount),
    field("categoryId", &FinanceTemplate::categoryId),
    field("accountId", &FinanceTemplate::accountId),
    field("note", &FinanceTemplate::note),
    field("useCount", &FinanceTemplate::useCount),
    field("lastUsed", &FinanceTemplate::lastUsed),
    field("createdAt", &FinanceTemplate::createdAt),
};

} // namespace

// The overloads stay in the namespace of their records, because QHash and QSet find them by
// argument-dependent lookup. The seed is passed on so that a container's own seed takes part in
// the hash.
size_t qHash(const Loan &record, size_t seed)
{
    return hashFields(record, loanFields, seed);
}

size_t qHash(const LoanPayment &record, size_t seed)
{
    return hashFields(record, loanPaymentFields, seed);
}

size_t qHash(const Planned &record, size_t seed)
{
    return hashFields(record, plannedFields, seed);
}

size_t qHash(const Recurring &record, size_t seed)
{
    return hashFields(record, recurringFields, seed);
}

size_t qHash(const FinanceTemplate &record, size_t seed)
{
    return hashFields(record, templateFields, seed);
}

// The defaults for unusable values come from the member initializers of Loan, so changing one
// there also changes what incomplete JSON decodes to.
std::optional<Loan> Loan::fromJson(JsonView json, DecoderStyle style)
{
    return decodeTolerant<Loan>(json, style, loanFields);
}
void Loan::toJson(JsonWriter &writer) const
{
    encodeFields(writer, *this, loanFields);
}

std::optional<LoanPayment> LoanPayment::fromJson(JsonView json, DecoderStyle style)
{
    return decodeTolerant<LoanPayment>(json, style, loanPaymentFields);
}
void LoanPayment::toJson(JsonWriter &writer) const
{
    encodeFields(writer, *this, loanPaymentFields);
}

std::optional<Planned> Planned::fromJson(JsonView json, DecoderStyle style)
{
    return decodeTolerant<Planned>(json, style, plannedFields);
}
void Planned::toJson(JsonWriter &writer) const
{
    encodeFields(writer, *this, plannedFields);
}

std::optional<Recurring> Recurring::fromJson(JsonView json, DecoderStyle style)
{
    return decodeTolerant<Recurring>(json, style, recurringFields);
}
void Recurring::toJson(JsonWriter &writer) const
{
    encodeFields(writer, *this, recurringFields);
}

std::optional<FinanceTemplate> FinanceTemplate::fromJson(JsonView json, DecoderStyle style)
{
    return decodeTolerant<FinanceTemplate>(json, style, templateFields);
}
void FinanceTemplate::toJson(JsonWriter &writer) const
{
    encodeFields(writer, *this, templateFields);
}

} // namespace lumora
