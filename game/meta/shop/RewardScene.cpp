/*
 * Copies the reward log once when the screen opens and shows it line by line, so rewards logged
 * later appear only on the next visit.
 */
#include "game/meta/shop/RewardScene.h"

#include <algorithm>

#include "engine/core/Input.h"
#include "engine/core/Scenes.h"
#include "game/meta/shop/RewardManager.h"

void RewardScene::Start() {
    if (RewardManager::instance) REWARDSTRING = RewardManager::instance->DebugText;
    // Stops at the shorter list, so a layout with eight labels shows the eight newest entries.
    for (std::size_t i = 0; i < REWARDSTRING.size() && i < Label_Reard.size(); ++i)
        if (Label_Reard[i]) Label_Reard[i]->text = REWARDSTRING[i];
    // Without a RewardManager the copied strings stay empty, so the note shows then too.
    const bool empty = std::all_of(REWARDSTRING.begin(), REWARDSTRING.end(),
                                   [](const std::string& line) { return line.empty(); });
    if (EmptyNote) EmptyNote->SetActive(empty);
}

void RewardScene::Update() {
    if (engine::Input::GetKeyDown(engine::Key::Escape)) engine::Scenes::Load(BackScene);
}

void RewardScene::Toback() {
    if (RewardManager::instance) RewardManager::instance->ShowText = false;
}

void RewardScene::Describe(engine::TypeBuilder<RewardScene>& t) {
    t.Field("BackScene", &RewardScene::BackScene);
    t.Field("Label_Reard", &RewardScene::Label_Reard);
    t.Field("EmptyNote", &RewardScene::EmptyNote);
    t.Message("Toback", &RewardScene::Toback);
}
