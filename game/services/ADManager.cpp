/*
 * Passes each ad request to the host by name and logs it first. Plain placements all go through
 * Request and expect no answer; the rewarded video also names the object and message that pay the
 * reward.
 */
#include "game/services/ADManager.h"

#include <string_view>

#include "engine/core/Host.h"
#include "engine/core/Log.h"
#include "game/data/TextIds.h"
#include "game/data/feedback/UiFeedback.h"
#include "game/data/localization/Texts.h"

namespace {

void Request(std::string_view placement) {
    engine::Log("ADManager: " + std::string(placement));
    engine::Host::Current().RunMethod(placement);
}

}  // namespace

// The function-local static is built on the first call and the same object is returned from then
// on.
ADManager& ADManager::Instance() {
    static ADManager bridge;
    return bridge;
}

void ADManager::ShowYS() { Request("ShowYS"); }
void ADManager::TestShowYS() { Request("TestShowYS"); }
void ADManager::TestShowCP() { Request("TestShowCP"); }
void ADManager::ShowCtrl() { Request("ShowCtrl"); }
void ADManager::ShowPause() { Request("ShowPause"); }
void ADManager::ShowStartGame() { Request("ShowStartGame"); }
void ADManager::ShowDie() { Request("ShowDie"); }
// The host's name for this is \"Exit\", unlike the method's own name.
void ADManager::ExitGame() { Request("Exit"); }

void ADManager::ShowVideo(std::string name, std::string str, std::string str1) {
    engine::Log("ADManager: " + name + " (reward " + str1 + " to " + str + ")");
    // Only Unavailable is handled here; a reward arrives later as the host's message, so this call
    // grants nothing.
    if (engine::Host::Current().RunRewardedMethod(name, str, str1) ==
        engine::RewardedVideo::Unavailable) {
        PlayUiSound(2);
        ShowSystemMessage(texts::Infor(infor_text::kNoVideo), 2);
    }
}
