#include "Components/LoadGate.h"

#include <gtest/gtest.h>

using namespace lumora;

namespace {

TEST(LoadGate, OnlyTheNewestLoadAppliesAndEndsTheLoading)
{
    LoadGate gate;
    EXPECT_FALSE(gate.isLoading());
    EXPECT_FALSE(gate.hasFinished());

    const LoadGate::Ticket older = gate.start();
    EXPECT_TRUE(gate.isLoading());
    EXPECT_TRUE(gate.isCurrent(older));
    const LoadGate::Ticket newer = gate.start();
    EXPECT_FALSE(gate.isCurrent(older));
    EXPECT_TRUE(gate.isCurrent(newer));

    EXPECT_FALSE(gate.finish(older));
    EXPECT_TRUE(gate.isLoading());
    EXPECT_FALSE(gate.hasFinished());

    EXPECT_TRUE(gate.finish(newer));
    EXPECT_FALSE(gate.isLoading());
    EXPECT_TRUE(gate.hasFinished());
    // An older load ending after the newest changes nothing.
    EXPECT_FALSE(gate.finish(older));
    EXPECT_FALSE(gate.isLoading());

    const LoadGate::Ticket again = gate.start();
    EXPECT_TRUE(gate.isLoading());
    EXPECT_TRUE(gate.hasFinished());
    EXPECT_TRUE(gate.finish(again));
}

} // namespace
