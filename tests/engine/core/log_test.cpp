/*
 * Overfills the debug log and checks which lines survive.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"

TEST(DebugLog, keeps_lines_in_order_and_drops_the_oldest_when_full) {
    engine::DebugLog::Clear();
    for (std::size_t i = 0; i < engine::DebugLog::kCapacity + 2; ++i)
        engine::Log("line " + std::to_string(i));
    auto lines = engine::DebugLog::Lines();
    ASSERT_EQ(lines.size(), engine::DebugLog::kCapacity);
    EXPECT_EQ(lines.front(), "line 2");
    EXPECT_TRUE(engine::DebugLog::Contains("line 4097"));
}
