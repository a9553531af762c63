#pragma once
// The upgrade, mine and shop screens' test world: the meta world with the shipped message and
// sound service over a null audio backend, the shipped tables (so messages read as a player
// sees them), and a fresh save record.
#include <memory>
#include <string>

#include "engine/audio/NullAudio.h"
#include "engine/core/Template.h"
#include "game/data/DataManager.h"
#include "game/data/DataTableManager.h"
#include "tests/game/meta/MetaWorld.h"

namespace test {

class ShopWorld : public MetaWorld {
protected:
    void SetUp() override {
        MetaWorld::SetUp();
        StartServices();
    }
    // The services of one run of the game over the same store.
    void StartServices() {
        audio_ = world_->AddService(std::make_unique<engine::NullAudio>());
        AddEffects();
        engine::SetContentDir(BULWARK_CONTENT_DIR);
        engine::Template tables = engine::Template::Load("meta/DataTableManager");
        ASSERT_TRUE(tables);
        world_->Instantiate(tables);
        Frame();  // the table owner reads the shipped tables on its first frame
        engine::SetContentDir(std::string(BULWARK_TEST_FIXTURES) + "/meta");
    }
    // A restart: a new world over the same store, the record loaded from it.
    void Restart() {
        NewWorld();
        StartServices();
        DataManager::Instance()->LoadData();
    }

    GameData& Record() { return DataManager::Instance()->gameData; }
    // How often interface sound `clip` ("ui_click", "ui_success", "ui_refusal",
    // "ui_mine_upgrade", "ui_mine_tap") played since the last clear.
    int Sounds(const char* clip) const { return audio_->CountPlayed(clip); }
    void ClearSounds() { audio_->ClearRecord(); }
    // Lets the message lock of the message service run out, so the next message shows.
    void LetMessageGo() { Run(2); }

    engine::NullAudio* audio_ = nullptr;
};

}  // namespace test
