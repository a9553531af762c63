// The shipped battle scenes pressed as a player presses them, on a new install: the jump button
// six seconds into each explore battle, when the first monsters have reached the player and
// press against them (a monster's flank is no ceiling), and the back key on the game-over and
// the clear panels, which does nothing, so a stray press cannot skip the results.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/core/Input.h"
#include "game/combat/BattleStatus.h"
#include "game/combat/DemoFppCharaCS.h"
#include "game/combat/director/InGame_MapManager.h"
#include "tests/game/meta/equipment/EquipmentScreens.h"

namespace {

class BattleScene : public test::EquipmentScreens {
protected:
    void OpenBattle(int mode, int entry, const std::string& scene) {
        engine::Prefs::SetInt(pref::kMODE_TYPE, mode);
        engine::Prefs::SetInt(pref::kSTAGE, entry);
        engine::Prefs::SetInt(pref::kSTAGE_ETC, entry);
        Open(scene);
    }
};

TEST_F(BattleScene, the_jump_rises_six_seconds_into_each_explore_battle) {
    for (int entry = 0; entry < 3; ++entry) {
        SCOPED_TRACE("Explore_" + std::to_string(entry));
        OpenBattle(kModeExplore, entry, "Explore_" + std::to_string(entry));
        Frames(357);
        auto* player = world_->FindOfType<DemoFppCharaCS>();
        ASSERT_NE(player, nullptr);
        const float ground = player->transform().position().y;
        ASSERT_TRUE(Tap("Game/HUD/Actions/Jump"));
        float top = ground;
        for (int f = 0; f < 30; ++f) {
            Frames(1);
            top = std::max(top, player->transform().position().y);
        }
        EXPECT_GT(top - ground, 2.0f);
    }
}

TEST_F(BattleScene, the_back_key_on_the_game_over_and_clear_panels_does_nothing) {
    for (const bool cleared : {false, true}) {
        SCOPED_TRACE(cleared ? "clear" : "game over");
        OpenBattle(kModeMission, 1, "Mission_1");
        if (cleared) {
            auto* director = world_->FindOfType<InGame_MapManager>();
            ASSERT_NE(director, nullptr);
            director->KilledMonster = director->GoalMonsterNumber;  // the last monster falls
            Frames(10 * 60);  // the clear panel comes 9 s after the clear
        } else {
            ASSERT_TRUE(Tap("Game/HUD/Safe/Pause"));
            ASSERT_TRUE(Tap("Game/Pause/Window/Exit"));
        }
        ASSERT_EQ(CurrentBattle().GameState, cleared ? kStateCleared : kStateGameOver);
        ASSERT_TRUE(At(cleared ? "Game/Clear" : "Game/Over")->activeInHierarchy());
        engine::Input::TapKey(engine::Key::Escape);
        Frames(2);
        EXPECT_EQ(world_->ActiveSceneName(), "Mission_1");
        EXPECT_TRUE(At(cleared ? "Game/Clear" : "Game/Over")->activeInHierarchy());
        EXPECT_EQ(CurrentBattle().GameState, cleared ? kStateCleared : kStateGameOver);
    }
}

}  // namespace
