#include "tasks/conformance/QuickEntryConformance.h"

#include <gtest/gtest.h>

using namespace lumora;

TEST(QuickEntryConformance, EveryBuiltInCasePasses)
{
    EXPECT_EQ(QuickEntryConformance::cases().size(), 44);
    EXPECT_EQ(QuickEntryConformance::verify(), QStringList());
}
