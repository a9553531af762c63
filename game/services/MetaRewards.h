#pragma once
// Rewards the services pay (free videos, offerwalls) that the screens between battles carry
// out: the log of rewards earned outside battle (RewardManager) and the free weapon draw after
// a watched video (Weapon_Draw). Those screens stand above the services, so game/meta installs
// these hooks with its components (RegisterMetaComponents); unset, a reward is written only to
// the debug log and nothing is drawn.
#include <functional>
#include <string>

struct MetaRewards {
    std::function<void(const std::string&)> log;  // into the live reward log
    std::function<bool()> inventoryHasRoom;       // every category has a free weapon slot
    std::function<void()> freeWeaponDraw;         // on the live draw screen

    static MetaRewards& Installed();
};

// Writes `text` into the reward log, if installed.
void WriteRewardLog(const std::string& text);
// Writes `text` into the reward log (if installed) and the debug log.
void LogReward(const std::string& text);
