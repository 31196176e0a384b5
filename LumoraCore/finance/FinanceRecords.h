#pragma once

#include "json/JsonReader.h"

#include <QString>

#include <optional>

namespace lumora {

// The ledger records the server keeps apart from the synced document, fetched when the ledger
// loads. They decode tolerantly from camelCase keys (a missing, null or mistyped value gives the
// default below; a present text stays, even when empty) and encode every field under its own name,
// leaving absent optional fields out. Amounts are in yuan; identifiers are the server's.

// A loan repaid month by month.
struct Loan {
    QString id{};
    QString name{};
    QString type = u"other"_qs; // "mortgage", "consumer" or "other"
    std::optional<QString> icon{};
    double totalAmount = 0;
    double remainingAmount = 0;
    double monthlyPayment = 0;
    double interestRate = 0;                     // percent a year: 4.9 is 4.9 %
    double interestRateMonthly = 0;              // carried for the server, never computed with
    QString repaymentType = u"equal-payment"_qs; // "equal-payment", "equal-principal" or "interest-first"
    QString startDate{};                         // day key
    qint64 totalMonths = 0;
    qint64 paidMonths = 0;
    std::optional<QString> accountId{};
    std::optional<QString> note{};
    std::optional<QString> createdAt{};

    bool operator==(const Loan &) const = default;
    static std::optional<Loan> fromJson(JsonView json, DecoderStyle style);
    void toJson(JsonWriter &writer) const;
};

// One repayment of a loan.
struct LoanPayment {
    QString id{};
    QString loanId{};
    QString date{}; // day key
    double amount = 0;
    double principal = 0;
    double interest = 0;
    std::optional<QString> createdAt{};

    bool operator==(const LoanPayment &) const = default;
    static std::optional<LoanPayment> fromJson(JsonView json, DecoderStyle style);
    void toJson(JsonWriter &writer) const;
};

// An income or expense expected on a day.
struct Planned {
    QString id{};
    QString name{};
    QString type = u"expense"_qs;
    double amount = 0;
    QString expectedDate{}; // day key
    std::optional<QString> categoryId{};
    std::optional<QString> accountId{};
    std::optional<QString> note{};
    QString status = u"pending"_qs; // "realized" once booked; anything else counts as pending
    std::optional<QString> createdAt{};

    bool operator==(const Planned &) const = default;
    static std::optional<Planned> fromJson(JsonView json, DecoderStyle style);
    void toJson(JsonWriter &writer) const;
};

// A bill or income that repeats.
struct Recurring {
    QString id{};
    QString name{};
    QString type = u"expense"_qs;
    double amount = 0;
    std::optional<QString> categoryId{};
    std::optional<QString> accountId{};
    std::optional<QString> note{};
    std::optional<QString> icon{};
    std::optional<QString> color{};
    QString frequency = u"monthly"_qs; // "monthly", "weekly" or "yearly"
    qint64 dayOfMonth = 1;
    QString startDate{}; // day key
    std::optional<QString> lastRun{};
    bool active = true; // only JSON false switches a bill off
    std::optional<QString> createdAt{};

    bool operator==(const Recurring &) const = default;
    static std::optional<Recurring> fromJson(JsonView json, DecoderStyle style);
    void toJson(JsonWriter &writer) const;
};

// A saved ledger entry that can be booked again with one tap.
struct FinanceTemplate {
    QString id{};
    QString name{};
    std::optional<QString> icon{};
    QString type = u"expense"_qs;
    double amount = 0;
    std::optional<QString> categoryId{};
    std::optional<QString> accountId{};
    std::optional<QString> note{};
    qint64 useCount = 0; // counted by the server
    std::optional<QString> lastUsed{};
    std::optional<QString> createdAt{};

    bool operator==(const FinanceTemplate &) const = default;
    static std::optional<FinanceTemplate> fromJson(JsonView json, DecoderStyle style);
    void toJson(JsonWriter &writer) const;

    bool isIncome() const { return type == u"income"; }
};

// Hashes that agree with ==.
size_t qHash(const Loan &record, size_t seed = 0);
size_t qHash(const LoanPayment &record, size_t seed = 0);
size_t qHash(const Planned &record, size_t seed = 0);
size_t qHash(const Recurring &record, size_t seed = 0);
size_t qHash(const FinanceTemplate &record, size_t seed = 0);

} // namespace lumora
