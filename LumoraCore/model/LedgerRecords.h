#pragma once

#include "json/JsonReader.h"

#include <QList>
#include <QString>

#include <optional>

namespace lumora {

// The ledger records of the synced document. They decode tolerantly (a missing, null or mistyped
// value gives the default below; a present text stays, even when empty) and encode every field under
// its own name, leaving absent optional fields out. Amounts are in yuan.

// A category of spending or of income.
struct FinanceCategory {
    QString id{};
    QString name{};
    QString type = u"expense"_qs;   // "expense" or "income"
    std::optional<QString> icon{};  // an emoji
    std::optional<QString> color{}; // hexadecimal text such as "#F26949"
    std::optional<qint64> order{};  // absent for one made where no order was given (the server stores none)
    std::optional<QString> createdAt{};

    bool operator==(const FinanceCategory &) const = default;
    static std::optional<FinanceCategory> fromJson(JsonView json, DecoderStyle style);
    void toJson(JsonWriter &writer) const;
};

// A place where money is held.
struct Account {
    QString id{};
    QString name{};
    QString type = u"cash"_qs; // "cash", "bank", "credit" or "other"
    std::optional<QString> icon{};
    std::optional<QString> color{};
    double balance = 0;
    std::optional<qint64> order{};
    std::optional<QString> createdAt{};

    bool operator==(const Account &) const = default;
    static std::optional<Account> fromJson(JsonView json, DecoderStyle style);
    void toJson(JsonWriter &writer) const;
};

// One entry of the ledger.
struct LedgerTransaction {
    QString id{};   // empty for an entry made on this device until the next pull
    QString date{}; // day key "yyyy-MM-dd"
    double amount = 0;
    QString type = u"expense"_qs; // only exactly "income" is income
    std::optional<QString> categoryId{};
    std::optional<QString> accountId{};
    std::optional<QString> note{};
    std::optional<QString> createdAt{};

    bool operator==(const LedgerTransaction &) const = default;
    static std::optional<LedgerTransaction> fromJson(JsonView json, DecoderStyle style);
    void toJson(JsonWriter &writer) const;

    bool isIncome() const { return type == u"income"; }
    // What the entry does to its account's balance, by the one rule of finance/BalanceChanges.h.
    double signedAmount() const;
};

// A spending limit for one category in one calendar month.
struct Budget {
    QString id{};
    std::optional<QString> categoryId{}; // absent: limits the entries without a category
    double amount = 0;
    qint64 year = 0;
    qint64 month = 0; // 1 to 12; any other month matches no entry

    bool operator==(const Budget &) const = default;
    static std::optional<Budget> fromJson(JsonView json, DecoderStyle style);
    void toJson(JsonWriter &writer) const;
};

// The one order in which every list shows accounts, and categories: by stored order ascending, the
// records without one after all that have one; equal orders, and the records without one, in document
// order.
QList<Account> accountsInOrder(const QList<Account> &accounts);
QList<FinanceCategory> categoriesInOrder(const QList<FinanceCategory> &categories);

// Hashes that agree with ==.
size_t qHash(const FinanceCategory &record, size_t seed = 0);
size_t qHash(const Account &record, size_t seed = 0);
size_t qHash(const LedgerTransaction &record, size_t seed = 0);
size_t qHash(const Budget &record, size_t seed = 0);

// Whether the two are copies of one record, every text and list sharing its storage: then they are
// equal, found in a few steps. Copies of a document's list hold such copies.
bool isSameCopy(const LedgerTransaction &a, const LedgerTransaction &b);

} // namespace lumora
