#pragma once
// The desktop host for --ads simulate: it logs every placement as the logging host does and
// plays the rewarded videos "FreeGold", "Weapon" and "Gem" as if the player had watched each
// to the end: on the next frame it sends the reward message to the named scene object. One
// video plays at a time, as on a phone: a request while one plays starts none.
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Host.h"

namespace app {

class SimulatedAdsHost : public engine::LoggingHost {
public:
    engine::RewardedVideo RunRewardedMethod(std::string_view methodName,
                                            std::string_view rewardObject,
                                            std::string_view rewardMessage) override;
    void Update() override;

private:
    struct Reward {
        std::string object, message;
    };
    std::optional<Reward> playing_;  // answered on the next Update
};

// The desktop's host for --ads none (placements do nothing), log (placements are logged)
// or simulate (as above).
std::unique_ptr<engine::Host> DesktopHost(std::string_view ads);

}  // namespace app
