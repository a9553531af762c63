#include "app/SimulatedAdsHost.h"

#include "engine/core/Hash.h"
#include "engine/core/Log.h"
#include "engine/core/Message.h"
#include "engine/core/SceneObject.h"

namespace app {

void SimulatedAdsHost::RunRewardedMethod(std::string_view methodName, std::string_view rewardObject,
                                         std::string_view rewardMessage) {
    RunMethod(methodName);
    if (methodName != "FreeGold" && methodName != "Weapon" && methodName != "Gem") return;
    engine::Log("Host: simulated video " + std::string(methodName) + " watched");
    watched_.push_back({std::string(rewardObject), std::string(rewardMessage)});
}

void SimulatedAdsHost::Update() {
    std::vector<Reward> due;
    due.swap(watched_);
    for (const Reward& r : due) {
        engine::Handle<engine::SceneObject> target = engine::Find(r.object);
        engine::SendMessage(target.Get(), engine::Msg(std::string_view(r.message)),
                            engine::Delivery::Required);
    }
}

namespace {

class SilentHost : public engine::Host {
public:
    void RunMethod(std::string_view) override {}
};

}  // namespace

std::unique_ptr<engine::Host> DesktopHost(std::string_view ads) {
    if (ads == "none") return std::make_unique<SilentHost>();
    if (ads == "simulate") return std::make_unique<SimulatedAdsHost>();
    return std::make_unique<engine::LoggingHost>();
}

}  // namespace app
