#include "game/data/DebugManager.h"

#include <algorithm>

#include "engine/core/App.h"

void DebugManager::Start() {
    sceneObject().KeepAcrossScenes();
    instance = this;
}

void DebugManager::OnDestroy() {
    if (instance.Get() == this) instance = nullptr;
}

void DebugManager::OnGUI() {
    // The engine's overlay draws no labels yet; DebugText holds what it would show, newest on
    // top, one line of full screen width and 20 units height each.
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
