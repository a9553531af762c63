/*
 * Picks the desktop host by name and fakes rewarded videos: a request is logged and parked in
 * playing_, and Update later pays it out as a message to the object the request named. While a
 * reward is parked, further requests are logged but not queued. Without calls to Update the reward
 * never arrives and no other video can start.
 */
#include "app/SimulatedAdsHost.h"

#include <utility>

#include "engine/core/Hash.h"
#include "engine/core/Log.h"
#include "engine/core/Message.h"
#include "engine/core/SceneObject.h"

namespace app {

engine::RewardedVideo SimulatedAdsHost::RunRewardedMethod(std::string_view methodName,
                                                          std::string_view rewardObject,
                                                          std::string_view rewardMessage) {
    RunMethod(methodName);
    if (methodName != "FreeGold" && methodName != "Weapon" && methodName != "Gem")
        return engine::RewardedVideo::Unavailable;
    if (playing_) {
        engine::Log("Host: a video is playing already; " + std::string(methodName) +
                    " is not started");
        return engine::RewardedVideo::Playing;
    }
    engine::Log("Host: simulated video " + std::string(methodName) + " watched");
    // Owned copies, since the views may not outlive this call.
    playing_ = Reward{std::string(rewardObject), std::string(rewardMessage)};
    return engine::RewardedVideo::Playing;
}

void SimulatedAdsHost::Update() {
    if (!playing_) return;
    // Empties playing_ before the message goes out, so a receiver that asks for another video at
    // once can start it.
    const Reward watched = *std::exchange(playing_, std::nullopt);
    engine::Handle<engine::SceneObject> target = engine::Find(watched.object);
    engine::SendMessage(target.Get(), engine::Msg(std::string_view(watched.message)),
                        engine::Delivery::Required);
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
    // Any other word, even a mistyped one, gets the logging host.
    return std::make_unique<engine::LoggingHost>();
}

}  // namespace app
