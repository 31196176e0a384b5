#pragma once

#include "finance/FinanceRecords.h"
#include "json/JsonReader.h"

#include <QList>

#include <optional>

namespace lumora {

// The answer of "/api/finance/loans": an object with both lists. A list that does not read (not an array
// of objects) is empty while the other still reads; an answer that is no object is refused.
struct FinanceLoansResponse {
    QList<Loan> loans{};
    QList<LoanPayment> loanPayments{};

    bool operator==(const FinanceLoansResponse &) const = default;
    static std::optional<FinanceLoansResponse> fromJson(JsonView json, DecoderStyle style);
    void toJson(JsonWriter &writer) const;
};

} // namespace lumora
