/*
 * Runs the gem production as a single object that outlives scene changes. SetMine loads the
 * pending count and derives interval and capacity; Update then gathers time and turns each full
 * interval into a gem, writing the new count to the preferences at once. Other components reach it
 * through Instance, switch Mine_Active and call SetMine again after an upgrade.
 */
#include "game/meta/mine/MineManager.h"

#include <imgui.h>

#include <string>

#include "engine/core/Time.h"
#include "engine/store/Prefs.h"
#include "game/data/DataManager.h"
#include "game/data/PrefKeys.h"

namespace {
constexpr float kTapSeconds = 0.3f;
}

int MineLevel(const GameData& record, int i) {
    const auto k = static_cast<std::size_t>(i);
    return k < record.UpgradeLv.size() ? record.UpgradeLv[k] : 0;
}

void MineManager::Start() {
    // The start-up scene makes one; a second copy (the start-up scene loaded again) would
    // produce every gem twice, so only the first one works.
    if (Instance && Instance.Get() != this) {
        sceneObject().world().Destroy(&sceneObject());
        return;
    }
    sceneObject().KeepAcrossScenes();
    // Cleared before SetMine, which can switch the mine on but never off: it comes up running only
    // if gems were pending.
    Mine_Active = false;
    Instance = this;
    StreamInterval = 0;
    SetMine();
}

void MineManager::OnDestroy() {
    // A second copy being destroyed must not clear the reference to the working one.
    if (Instance.Get() == this) Instance = nullptr;
}

void MineManager::SetMine() {
    GetGem = engine::Prefs::GetInt(pref::kMineGem);
    if (GetGem != 0) Mine_Active = true;
    DataManager* dm = DataManager::Instance();
    const int speed = dm ? MineLevel(dm->gameData, 0) : 0;
    const int capacity = dm ? MineLevel(dm->gameData, 1) : 0;
    // Capacity level 4 gives 14 gems, speed level 3 gives 60 - 6 = 54 s. StreamInterval is left
    // alone, so an upgrade keeps the progress made.
    MaxGetGem = capacity + 10;
    GetInterval = static_cast<float>(60 - 2 * speed);
}

void MineManager::Update() {
    if (Instance.Get() != this || !Mine_Active) return;
    StreamInterval += engine::Time::deltaTime;
    if (StreamInterval > GetInterval) {
        if (GetGem < MaxGetGem) {
            ++GetGem;
            engine::Prefs::SetInt(pref::kMineGem, GetGem);  // the mirror a restart resumes from
        }
        // The excess is dropped: a full mine keeps restarting its interval.
        StreamInterval = 0;
    }
}

// Only time is added; the next Update makes the gem, so the capacity check and the mirror stay in
// one place.
void MineManager::TouchMine() { StreamInterval += kTapSeconds; }

void MineManager::OnGUI() {
    if (!TestMode) return;
    ImGui::Begin("MineManager");
    ImGui::Text("GET GEM : %d", GetGem);
    ImGui::Text(": %g/%g", static_cast<double>(StreamInterval), static_cast<double>(GetInterval));
    ImGui::End();
}

void MineManager::Describe(engine::TypeBuilder<MineManager>& t) {
    t.Field("TestMode", &MineManager::TestMode);
    t.Field("Mine_Active", &MineManager::Mine_Active);
    t.Field("GetInterval", &MineManager::GetInterval);
    t.Field("GetGem", &MineManager::GetGem);
    t.Field("StreamInterval", &MineManager::StreamInterval);
    t.Field("MaxGetGem", &MineManager::MaxGetGem);
    t.Message("SetMine", &MineManager::SetMine);
    t.Message("TouchMine", &MineManager::TouchMine);
}
