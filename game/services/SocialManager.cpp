/*
 * Answers score, achievement and leaderboard calls with debug-log lines; the view calls also play
 * a sound and show a message. The hooks use no object state, so they work before Start has set
 * `instance` and after OnDestroy has cleared it.
 */
#include "game/services/SocialManager.h"

#include "engine/core/Log.h"
#include "game/data/TextIds.h"
#include "game/data/feedback/UiFeedback.h"
#include "game/data/localization/Texts.h"

namespace {

// No platform service shows leaderboards or achievements here: the player is told so.
void SayNotOnThisDevice(int text) {
    PlayUiSound(2);
    ShowSystemMessage(texts::Infor(text), 2);
}

}  // namespace

void SocialManager::Start() { instance = this; }

void SocialManager::OnDestroy() {
    // Another SocialManager may have set `instance` before this one is destroyed; the test keeps
    // its entry.
    if (instance.Get() == this) instance = nullptr;
}

void SocialManager::RankEnd(int RankNum, int RankScore) {
    engine::Log("RankEnd " + std::to_string(RankNum) + " : " + std::to_string(RankScore));
}

void SocialManager::AchieveEnd(int AchieveNum) {
    engine::Log("AchieveEnd " + std::to_string(AchieveNum));
}

void SocialManager::ViewRank(int ranktype, int ranknum) {
    engine::Log("ViewRank " + std::to_string(ranktype) + " : " + std::to_string(ranknum));
    // The arguments reach only the log line; the player sees the same message for every
    // leaderboard.
    SayNotOnThisDevice(infor_text::kNoRankings);
}

void SocialManager::ViewRanks() {
    engine::Log("ViewRanks");
    SayNotOnThisDevice(infor_text::kNoRankings);
}

void SocialManager::ViewAchieves() {
    engine::Log("ViewAchieves");
    SayNotOnThisDevice(infor_text::kNoAchievements);
}

// Registers the id lists only; `instance` is set at run time by Start.
void SocialManager::Describe(engine::TypeBuilder<SocialManager>& t) {
    t.Field("Str_Mission", &SocialManager::Str_Mission);
    t.Field("Str_S", &SocialManager::Str_S);
    t.Field("Str_E", &SocialManager::Str_E);
    t.Field("Str_B", &SocialManager::Str_B);
    t.Field("Str_Etc", &SocialManager::Str_Etc);
    t.Field("Str_ACHEIVE", &SocialManager::Str_ACHEIVE);
}
