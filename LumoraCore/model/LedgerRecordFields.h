/*
 * Ties the members of the four ledger records to their JSON keys in constexpr tuples, which
 * LedgerRecords.cpp hands to the generic decode, encode and hash functions. A member added to a
 * struct but not to its table would still count in ==, yet be neither read from JSON nor written
 * to it. In the first three tables the id is marked for a create but not for a patch, while order
 * and createdAt carry neither mark.
 */
#pragma once

#include "model/LedgerRecords.h"
#include "json/RecordFields.h"

namespace lumora {

// The key tables of the ledger records: what each decodes, encodes and hashes, what its create sends
// and what a patch changes of its local copy.

inline constexpr auto categoryFields = std::tuple{
    field("id", &FinanceCategory::id, OnCreate::Sent),
    field("name", &FinanceCategory::name, OnCreate::Sent, OnPatch::Taken),
    field("type", &FinanceCategory::type, OnCreate::Sent, OnPatch::Taken),
    field("icon", &FinanceCategory::icon, OnCreate::SentWhenSet, OnPatch::Taken),
    field("color", &FinanceCategory::color, OnCreate::SentWhenSet, OnPatch::Taken),
    field("order", &FinanceCategory::order),
    field("createdAt", &FinanceCategory::createdAt),
};

// The balance is a plain double with no unset state, so it is marked Sent and goes out even at 0,
// unlike the optional icon and color.
inline constexpr auto accountFields = std::tuple{
    field("id", &Account::id, OnCreate::Sent),
    field("name", &Account::name, OnCreate::Sent, OnPatch::Taken),
    field("type", &Account::type, OnCreate::Sent, OnPatch::Taken),
    field("icon", &Account::icon, OnCreate::SentWhenSet, OnPatch::Taken),
    field("color", &Account::color, OnCreate::SentWhenSet, OnPatch::Taken),
    field("balance", &Account::balance, OnCreate::Sent, OnPatch::Taken),
    field("order", &Account::order),
    field("createdAt", &Account::createdAt),
};

// The three optional links and texts are TakenOrCleared, so a patch can also empty them.
// isSameCopy() walks this table too: a member left out here could differ while ListChange still
// takes the two records as unchanged.
inline constexpr auto transactionFields = std::tuple{
    field("id", &LedgerTransaction::id, OnCreate::Sent),
    field("date", &LedgerTransaction::date, OnCreate::Sent, OnPatch::Taken),
    field("amount", &LedgerTransaction::amount, OnCreate::Sent, OnPatch::Taken),
    field("type", &LedgerTransaction::type, OnCreate::Sent, OnPatch::Taken),
    field("categoryId", &LedgerTransaction::categoryId, OnCreate::SentWhenSet, OnPatch::TakenOrCleared),
    field("accountId", &LedgerTransaction::accountId, OnCreate::SentWhenSet, OnPatch::TakenOrCleared),
    field("note", &LedgerTransaction::note, OnCreate::SentWhenSet, OnPatch::TakenOrCleared),
    field("createdAt", &LedgerTransaction::createdAt),
};

// Budgets are only ever written in the whole-document push.
inline constexpr auto budgetFields = std::tuple{
    field("id", &Budget::id),     field("categoryId", &Budget::categoryId), field("amount", &Budget::amount),
    field("year", &Budget::year), field("month", &Budget::month),
};

} // namespace lumora
