/*
 * Keeps the newest messages in a fixed array and draws them as a see-through overlay on each GUI
 * pass. GetData records whether or not TestMode is on, so lines gathered while hidden appear once
 * it is switched on. `instance` is empty until Start has run.
 */
#include "game/data/DebugManager.h"

#include <imgui.h>

#include <algorithm>
#include <cstdint>

#include "engine/core/App.h"

void DebugManager::Start() {
    sceneObject().KeepAcrossScenes();
    instance = this;
}

void DebugManager::OnDestroy() {
    // Leaves the reference alone if another object has since replaced this one.
    if (instance.Get() == this) instance = nullptr;
}

void DebugManager::OnGUI() {
    // The five lines as labels of full screen width and 20 high at heights 0, 20, .. 80,
    // newest on top; they take no clicks, so the game under them still does.
    if (!TestMode) return;
    constexpr float kLine = 20;  // pixels
    const float width = ImGui::GetIO().DisplaySize.x;
    ImGui::SetNextWindowPos(ImVec2(0, 0));
    ImGui::SetNextWindowSize(ImVec2(width, kLine * static_cast<float>(DebugText.size())));
    // Without padding and border, cursor position (0, 0) is the screen's corner and five lines fit
    // in exactly 100 pixels.
    ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImVec2(0, 0));
    ImGui::PushStyleVar(ImGuiStyleVar_WindowBorderSize, 0);
    // The address keeps the window id unique per object; ImGui does not display what follows "##".
    const std::string window =
        "DebugManager##" + std::to_string(reinterpret_cast<std::uintptr_t>(this));
    if (ImGui::Begin(window.c_str(), nullptr,
                     ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoBackground |
                         ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoSavedSettings |
                         ImGuiWindowFlags_NoInputs)) {
        for (std::size_t i = 0; i < DebugText.size(); ++i) {
            ImGui::SetCursorPos(ImVec2(0, kLine * static_cast<float>(i)));
            ImGui::TextUnformatted(DebugText[i].c_str());
        }
    }
    // ImGui requires End even when Begin returned false.
    ImGui::End();
    ImGui::PopStyleVar(2);
}

void DebugManager::GetData(std::string Datastring) {
    std::shift_right(DebugText.begin(), DebugText.end(), 1);
    DebugText[0] = "(" + engine::App::LocalNowText() + ") " + Datastring;
}

void DebugManager::Describe(engine::TypeBuilder<DebugManager>& t) {
    t.Field("TestMode", &DebugManager::TestMode);
    t.Field("DebugText", &DebugManager::DebugText);
    t.Message("GetData", &DebugManager::GetData);
}
