/*
 * Holds one set of hooks, created on first use, and passes reward texts to its log hook when set.
 */
#include "game/services/MetaRewards.h"

#include "engine/core/Log.h"

MetaRewards& MetaRewards::Installed() {
    static MetaRewards rewards;
    return rewards;
}

void WriteRewardLog(const std::string& text) {
    if (const auto& log = MetaRewards::Installed().log) log(text);
}

void LogReward(const std::string& text) {
    WriteRewardLog(text);
    engine::Log(text);
}
