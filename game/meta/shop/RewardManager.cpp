/*
 * Keeps a short log of dated text lines that survives restarts and can be drawn over the game.
 * Start loads the lines from the preferences, GetData puts a new one in front and writes them all
 * back, and OnGUI draws them while ShowText is set. One instance owns the log across scenes.
 */
#include "game/meta/shop/RewardManager.h"

#include <imgui.h>

#include "engine/core/App.h"
#include "engine/core/World.h"
#include "engine/store/Prefs.h"
#include "game/data/PrefKeys.h"

void RewardManager::Start() {
    // One log per run: a second copy would write over the keys with its own view.
    if (instance && instance.Get() != this) {
        world().Destroy(&sceneObject());
        return;
    }
    sceneObject().KeepAcrossScenes();
    instance = this;
    for (std::size_t i = 0; i < DebugText.size(); ++i)
        DebugText[i] = engine::Prefs::GetString(pref::kRM[i]);
}

void RewardManager::OnDestroy() {
    if (instance.Get() == this) instance = nullptr;
}

void RewardManager::GetData(std::string Datastring) {
    // Runs from the end so that each line is copied before it is overwritten: a, b, c becomes a,
    // a, b, then the new line takes slot 0 and c is dropped.
    for (std::size_t i = DebugText.size() - 1; i > 0; --i) DebugText[i] = DebugText[i - 1];
    DebugText[0] = "(" + engine::App::LocalNowText() + ") " + Datastring;
    for (std::size_t i = 0; i < DebugText.size(); ++i)
        engine::Prefs::SetString(pref::kRM[i], DebugText[i]);
}

void RewardManager::OnGUI() {
    if (!ShowText) return;
    const float width = ImGui::GetIO().DisplaySize.x;
    for (std::size_t i = 0; i < DebugText.size(); ++i) {
        // Lines are 20 pixels apart, newest on top: the third one sits at y = 140.
        const float y = 100 + 20 * static_cast<float>(i);
        ImGui::SetNextWindowPos(ImVec2(50, y));
        ImGui::SetNextWindowSize(ImVec2(width, 20));
        // Each line needs its own ID, or ImGui would put them all into one window.
        const std::string id = "##RM" + std::to_string(i);
        ImGui::Begin(id.c_str(), nullptr,
                     ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoBackground |
                         ImGuiWindowFlags_NoInputs | ImGuiWindowFlags_NoSavedSettings);
        // Drawn unformatted, so a percent sign in a logged text is shown as it is.
        ImGui::TextUnformatted(DebugText[i].c_str());
        ImGui::End();
    }
}

void RewardManager::Describe(engine::TypeBuilder<RewardManager>& t) {
    t.Field("ShowText", &RewardManager::ShowText);
    t.Message("GetData", &RewardManager::GetData);
}
