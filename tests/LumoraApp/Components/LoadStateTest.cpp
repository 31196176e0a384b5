#include "Components/LoadState.h"

#include <gtest/gtest.h>

using namespace lumora;

namespace {

TEST(LoadState, AFailureNeverPassesForAnEmptyCollection)
{
    const struct {
        const char *name;
        bool ended, running, failed, empty;
        LoadState shows;
    } cases[] = {
        {"the first load under way", false, true, false, true, LoadState::Loading},
        {"not loaded yet, nothing started", false, false, false, true, LoadState::Loading},
        {"loaded, nothing there", true, false, false, true, LoadState::Empty},
        {"loaded empty, a reload under way", true, true, false, true, LoadState::Empty},
        {"loaded", true, false, false, false, LoadState::Shown},
        {"loaded, a reload under way", true, true, false, false, LoadState::Shown},
        {"the first load failed", true, false, true, true, LoadState::Failed},
        {"a retry after a failure under way", true, true, true, true, LoadState::Loading},
        {"a reload failed after a load", true, false, true, false, LoadState::Shown},
    };
    for (const auto &c : cases)
        EXPECT_EQ(loadState(c.ended, c.running, c.failed, c.empty), c.shows) << c.name;
}

} // namespace
