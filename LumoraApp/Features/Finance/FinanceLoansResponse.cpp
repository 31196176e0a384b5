/*
 * Reads and writes the loans answer through one table of fields shared by both directions.
 */
#include "FinanceLoansResponse.h"

#include "json/RecordFields.h"

namespace lumora {

namespace {

// A list added to the struct needs an entry here, or it is neither read nor written.
constexpr auto responseFields = std::tuple{
    field("loans", &FinanceLoansResponse::loans),
    field("loanPayments", &FinanceLoansResponse::loanPayments),
};

} // namespace

std::optional<FinanceLoansResponse> FinanceLoansResponse::fromJson(JsonView json, DecoderStyle style)
{
    return decodeTolerant<FinanceLoansResponse>(json, style, responseFields);
}

void FinanceLoansResponse::toJson(JsonWriter &writer) const
{
    encodeFields(writer, *this, responseFields);
}

} // namespace lumora
