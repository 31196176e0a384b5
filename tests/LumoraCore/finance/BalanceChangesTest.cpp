/*
 * Checks how a ledger entry turns into a signed amount and into balance changes per account. One
 * helper builds an entry, the other passes an old and a new entry to balanceChanges, and the
 * resulting maps are compared whole, so an extra account fails a case as well.
 */
#include "finance/BalanceChanges.h"

#include <gtest/gtest.h>

using namespace lumora;

namespace {

LedgerTransaction booked(QString type, double amount, std::optional<QString> account)
{
    LedgerTransaction entry;
    entry.id = u"x1"_qs;
    entry.type = std::move(type);
    entry.amount = amount;
    entry.accountId = std::move(account);
    return entry;
}

// The old entry goes first: its effect is taken back and that of the new one applied, so swapping
// the two would turn the signs round.
BalanceChangeMap editOf(QString oldType, double oldAmount, std::optional<QString> oldAccount, QString type,
                        double amount, std::optional<QString> account)
{
    return balanceChanges(booked(std::move(oldType), oldAmount, std::move(oldAccount)),
                          booked(std::move(type), amount, std::move(account)));
}

// The type alone decides the direction and the stored sign is dropped: income of -25.5 gives 25.5.
// "Income" with a capital subtracts, as does "transfer".
TEST(BalanceChanges, OnlyExactlyIncomeAddsWhateverTheStoredSign)
{
    EXPECT_EQ(signedAmount(u"income"_qs, 25.5), 25.5);
    EXPECT_EQ(signedAmount(u"income"_qs, -25.5), 25.5);
    EXPECT_EQ(signedAmount(u"expense"_qs, 25.5), -25.5);
    EXPECT_EQ(signedAmount(u"expense"_qs, -25.5), -25.5);
    EXPECT_EQ(signedAmount(u"Income"_qs, 25.5), -25.5);
    EXPECT_EQ(signedAmount(u"transfer"_qs, 25.5), -25.5);
    EXPECT_EQ(booked(u"income"_qs, -3, std::nullopt).signedAmount(), 3);
}

TEST(BalanceChanges, ABookingMovesOnlyTheAccountItNames)
{
    using Changes = BalanceChangeMap;
    EXPECT_EQ(bookingChanges(u"A"_qs, u"income"_qs, -12), (Changes{{u"A"_qs, 12}}));
    // An empty account text counts as no account, just like nullopt.
    EXPECT_EQ(bookingChanges(u""_qs, u"income"_qs, 12), Changes());
    EXPECT_EQ(bookingChanges(std::nullopt, u"expense"_qs, 12), Changes());
}

TEST(BalanceChanges, AnEditNetsPerAccount)
{
    using Changes = BalanceChangeMap;
    // Taking back income of 100 gives -100 and booking the expense of 30 gives -30, together -130.
    EXPECT_EQ(editOf(u"income"_qs, 100, u"A"_qs, u"expense"_qs, 30, u"A"_qs), (Changes{{u"A"_qs, -130}}));
    EXPECT_EQ(editOf(u"expense"_qs, 50, u"A"_qs, u"expense"_qs, 50, u"B"_qs), (Changes{{u"A"_qs, 50}, {u"B"_qs, -50}}));
    // +50 and -50 cancel out, yet the account stays in the map with 0.
    EXPECT_EQ(editOf(u"expense"_qs, -50, u"A"_qs, u"expense"_qs, 50, u"A"_qs), (Changes{{u"A"_qs, 0}}));
    EXPECT_EQ(editOf(u"expense"_qs, 50, std::nullopt, u"income"_qs, 20, u"B"_qs), (Changes{{u"B"_qs, 20}}));
    EXPECT_EQ(editOf(u"expense"_qs, 50, u""_qs, u"income"_qs, 20, std::nullopt), Changes());

    LedgerTransaction added = booked(u"expense"_qs, 45, u"A"_qs);
    // Without an old entry nothing is taken back, so the new booking stands alone.
    EXPECT_EQ(balanceChanges(std::nullopt, added), (Changes{{u"A"_qs, -45}}));
    added.accountId.reset();
    EXPECT_EQ(balanceChanges(std::nullopt, added), Changes());
}

} // namespace
