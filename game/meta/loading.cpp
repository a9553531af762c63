/*
 * Keeps a loading screen up for a set time, then moves on to the next scene. LoadingScreen runs
 * the clock and the progress bar and calls LoadNext once when the time is reached; in loading that
 * opens one fixed scene. The two battle loaders instead choose from a list of scene names in
 * SetSceneName, using a number kept in Prefs, and log a message without loading when the list has
 * no name for it.
 */
#include "game/meta/loading.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Scenes.h"
#include "engine/core/Time.h"
#include "engine/store/Prefs.h"
#include "game/data/PrefKeys.h"
#include "game/data/RecordCheck.h"

void LoadingScreen::Start() {
    engine::Time::timeScale = 1;
    engine::Prefs::SetInt(pref::kbgm, 0);
    // Overwrites the values these two registered fields may carry, so each screen starts with a
    // zero clock and one load to go.
    boolscene = true;
    streamtime = 0;
}

void LoadingScreen::Update() {
    streamtime += engine::Time::deltaTime;
    // The clock sums frame times; a whisker below a whole second still counts as reached.
    if (streamtime + 1e-3f >= static_cast<float>(Time_Next) && boolscene) {
        LoadNext();
        boolscene = false;
    }
    // A Time_Next of 0 loads on the first update and skips the bar, avoiding a division by zero.
    if (persent_bar && Time_Next > 0)
        persent_bar->value = streamtime / static_cast<float>(Time_Next);
}

void LoadingScreen::Describe(engine::TypeBuilder<LoadingScreen>& t) {
    t.Field("streamtime", &LoadingScreen::streamtime);
    t.Field("Time_Next", &LoadingScreen::Time_Next);
    t.Field("boolscene", &LoadingScreen::boolscene);
    t.Field("persent_bar", &LoadingScreen::persent_bar);
}

void loading::LoadNext() { engine::Scenes::Load(NextScene); }

void loading::Describe(engine::TypeBuilder<loading>& t) {
    t.Inherit<LoadingScreen>();
    t.Field("NextScene", &loading::NextScene);
}

// Stages count from 1, groups from 0: stage kStagesPerMap is still group 0, the next one group 1.
// Stages outside the range go to the first or last map.
int loading_togame::GroupOfStage(int stage) {
    constexpr int kLastMap = kMissionStages / kStagesPerMap - 1;
    return std::clamp((stage - 1) / kStagesPerMap, 0, kLastMap);
}

std::string BattleSceneOfStage(const std::vector<std::string>& nextScene, int stage) {
    const int group = loading_togame::GroupOfStage(stage);
    return group < static_cast<int>(nextScene.size()) ? nextScene[group] : std::string();
}

// Unlike a stage, the entry is a direct index from 0 and is not clamped, so both ends are tested.
std::string BattleSceneOfEntry(const std::vector<std::string>& nextScene, int entry) {
    return entry >= 0 && entry < static_cast<int>(nextScene.size()) ? nextScene[entry]
                                                                    : std::string();
}

void loading_togame::SetSceneName() {
    const int stage = engine::Prefs::GetInt(pref::kSTAGE);
    const std::string scene = BattleSceneOfStage(NextScene, stage);
    if (scene.empty()) {
        engine::Log("loading_togame: no battle scene for stage group " +
                    std::to_string(GroupOfStage(stage)));
        return;
    }
    engine::Scenes::Load(scene);
}

void loading_togame::Describe(engine::TypeBuilder<loading_togame>& t) {
    t.Inherit<LoadingScreen>();
    t.Field("NextScene", &loading_togame::NextScene);
    t.Message("SetSceneName", &loading_togame::SetSceneName);
}

void loading_togame_etc::SetSceneName() {
    const int entry = engine::Prefs::GetInt(pref::kSTAGE_ETC);
    const std::string scene = BattleSceneOfEntry(NextScene, entry);
    if (scene.empty()) {
        engine::Log("loading_togame_etc: no battle scene for entry " + std::to_string(entry));
        return;
    }
    engine::Scenes::Load(scene);
}

void loading_togame_etc::Describe(engine::TypeBuilder<loading_togame_etc>& t) {
    t.Inherit<LoadingScreen>();
    t.Field("NextScene", &loading_togame_etc::NextScene);
    t.Message("SetSceneName", &loading_togame_etc::SetSceneName);
}
