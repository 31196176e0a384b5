/*
 * Implements the ledger records by passing each one's field table to shared templates, so the JSON
 * form and the hash of a record follow from the same list of members. The two ordering functions
 * share one template that returns a sorted copy and leaves the document's own list as it was. Only
 * transactions also get isSameCopy(), which ListChange tries before the full comparison.
 */
#include "model/LedgerRecords.h"

#include "finance/BalanceChanges.h"
#include "model/LedgerRecordFields.h"
#include "model/SameCopy.h"

#include <algorithm>
#include <numeric>

namespace lumora {

namespace {

// The positions are sorted rather than the records, which are larger to move around.
template <typename Record> QList<Record> inListOrder(const QList<Record> &records)
{
    QList<qsizetype> positions(records.size());
    std::iota(positions.begin(), positions.end(), 0);
    // The sort must be stable, since ties are to stay in document order. Orders 2, none, 1, 2 at
    // positions 0 to 3 give the positions 2, 0, 3, 1.
    std::stable_sort(positions.begin(), positions.end(), [&records](qsizetype left, qsizetype right) {
        const std::optional<qint64> &a = records.at(left).order;
        const std::optional<qint64> &b = records.at(right).order;
        // With an order missing, the left record goes first only if it is the one that has an
        // order. Two records without one compare false both ways and so count as equal, which
        // keeps this a valid sort order.
        if (!a || !b)
            return a.has_value() && !b.has_value();
        return *a < *b;
    });
    QList<Record> ordered;
    ordered.reserve(records.size());
    for (const qsizetype position : std::as_const(positions))
        ordered.append(records.at(position));
    return ordered;
}

} // namespace

QList<Account> accountsInOrder(const QList<Account> &accounts)
{
    return inListOrder(accounts);
}

QList<FinanceCategory> categoriesInOrder(const QList<FinanceCategory> &categories)
{
    return inListOrder(categories);
}

size_t qHash(const FinanceCategory &record, size_t seed)
{
    return hashFields(record, categoryFields, seed);
}

size_t qHash(const Account &record, size_t seed)
{
    return hashFields(record, accountFields, seed);
}

size_t qHash(const LedgerTransaction &record, size_t seed)
{
    return hashFields(record, transactionFields, seed);
}

// False does not mean the records differ, only that they are not known to be copies; a caller then
// still has to compare with ==.
bool isSameCopy(const LedgerTransaction &a, const LedgerTransaction &b)
{
    return sameCopyFields(a, b, transactionFields);
}

size_t qHash(const Budget &record, size_t seed)
{
    return hashFields(record, budgetFields, seed);
}

std::optional<FinanceCategory> FinanceCategory::fromJson(JsonView json, DecoderStyle style)
{
    return decodeTolerant<FinanceCategory>(json, style, categoryFields);
}
void FinanceCategory::toJson(JsonWriter &writer) const
{
    encodeFields(writer, *this, categoryFields);
}

std::optional<Account> Account::fromJson(JsonView json, DecoderStyle style)
{
    return decodeTolerant<Account>(json, style, accountFields);
}
void Account::toJson(JsonWriter &writer) const
{
    encodeFields(writer, *this, accountFields);
}

std::optional<LedgerTransaction> LedgerTransaction::fromJson(JsonView json, DecoderStyle style)
{
    return decodeTolerant<LedgerTransaction>(json, style, transactionFields);
}
void LedgerTransaction::toJson(JsonWriter &writer) const
{
    encodeFields(writer, *this, transactionFields);
}

double LedgerTransaction::signedAmount() const
{
    // The qualification is needed: inside the member, the plain name would find the member itself
    // and not the free function.
    return lumora::signedAmount(type, amount);
}

std::optional<Budget> Budget::fromJson(JsonView json, DecoderStyle style)
{
    return decodeTolerant<Budget>(json, style, budgetFields);
}
void Budget::toJson(JsonWriter &writer) const
{
    encodeFields(writer, *this, budgetFields);
}

} // namespace lumora
