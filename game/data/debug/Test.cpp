/*
 * Draws the three buttons through ImGui on each OnGUI call and runs a button's handler directly
 * when it is clicked. Describe registers the same handlers under the message names, so a press by
 * name takes the same path. The two lookup handlers reach the tables through
 * DataTableManager::Instance and use `idid` as the key. A missing table owner or row ends in a log
 * line.
 */
#include "game/data/debug/Test.h"

#include <imgui.h>

#include <array>
#include <cstdint>

#include "engine/core/Log.h"
#include "game/data/DataTableManager.h"

void Test::OnGUI() {
    constexpr float kButton = 100;  // pixels, each side
    // The window is 200 x 200 pixels from the corner; the buttons fill all but its lower-left
    // quarter.
    ImGui::SetNextWindowPos(ImVec2(0, 0));
    ImGui::SetNextWindowSize(ImVec2(2 * kButton, 2 * kButton));
    // Begin reads both styles, so they are pushed before it. The PopStyleVar count must equal the
    // number of pushes, or the styles leak into other windows.
    ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImVec2(0, 0));
    ImGui::PushStyleVar(ImGuiStyleVar_WindowBorderSize, 0);
    // One window per component: two test overlays in a scene must not share their buttons.
    const std::string window = "Test##" + std::to_string(reinterpret_cast<std::uintptr_t>(this));
    if (ImGui::Begin(window.c_str(), nullptr,
                     ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoBackground |
                         ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoSavedSettings)) {
        // Each button gets an explicit position, because ImGui's own layout would put item spacing
        // between them.
        ImGui::SetCursorPos(ImVec2(0, 0));
        if (ImGui::Button("ITEM NAME", ImVec2(kButton, kButton))) ItemNameButton();
        ImGui::SetCursorPos(ImVec2(kButton, 0));
        if (ImGui::Button("result", ImVec2(kButton, kButton))) ResultButton();
        ImGui::SetCursorPos(ImVec2(kButton, kButton));
        if (ImGui::Button("Language", ImVec2(kButton, kButton))) LanguageButton();
    }
    // ImGui requires End after every Begin, even one that returned false, so it stays outside the
    // if.
    ImGui::End();
    ImGui::PopStyleVar(2);
}

void Test::ItemNameButton() {
    const DataTableManager* tables = DataTableManager::Instance;
    if (!tables) {
        engine::Log("Test : ITEM NAME: no table owner in this scene");
        return;
    }
    const auto it = tables->refWeapon.find(idid);
    if (it == tables->refWeapon.end()) {
        engine::Log("Test : ITEM NAME: refWeapon has no weapon " + std::to_string(idid));
        return;
    }
    engine::Log(it->second.ITEM_NAME);
}

void Test::LanguageButton() {
    const DataTableManager* tables = DataTableManager::Instance;
    if (!tables) {
        engine::Log("Test : Language: no table owner in this scene");
        return;
    }
    const auto it = tables->refLanguage.find(idid);
    if (it == tables->refLanguage.end()) {
        engine::Log("Test : Language: no UI text " + std::to_string(idid));
        return;
    }
    const RefLanguage& text = it->second;
    // The order of this array is the order of the log lines; pointers avoid copying the strings.
    for (const std::string* line : std::array{&text.EN, &text.KO, &text.RU, &text.JP})
        engine::Log(*line);
}

void Test::Describe(engine::TypeBuilder<Test>& t) {
    t.Field("idid", &Test::idid);
    t.Field("Name", &Test::Name);
    t.Message(kItemNameButton.name, &Test::ItemNameButton);
    t.Message(kResultButton.name, &Test::ResultButton);
    t.Message(kLanguageButton.name, &Test::LanguageButton);
}
