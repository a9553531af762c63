// The battle state every combat component shares.
#include "game/combat/Game_Script.h"

#include <gtest/gtest.h>

#include "engine/core/World.h"

TEST(Game_Script, a_battle_loaded_after_a_lost_one_starts_running_with_no_gold) {
    // The shared state can be written before any world exists, so it outlives a scene. Adding the
    // component has to reset it.
    CurrentBattle().GameState = kStateGameOver;
    CurrentBattle().GetGold = 250;
    {
        // The inner block destroys the world at its end, which the last check depends on.
        engine::World world;
        auto* battle = world.CreateObject("Game")->AddComponent<Game_Script>();
        EXPECT_EQ(Game_Script::instance.Get(), battle);
        EXPECT_EQ(CurrentBattle().GameState, kStateRunning);
        EXPECT_EQ(CurrentBattle().GetGold, 0);
        EXPECT_EQ(battle->State_Weapon, 0);
        EXPECT_EQ(battle->getskinmat[99], 0);
    }
    EXPECT_FALSE(Game_Script::instance);  // nothing dangles once the scene is gone
}

TEST(Game_Script, ammunition_starts_with_a_full_magazine_and_three_in_reserve) {
    engine::World world;
    auto* battle = world.CreateObject("Game")->AddComponent<Game_Script>();
    // Each weapon slot is filled separately: a magazine of 30 gives 30 loaded and 3 x 30 = 90 in
    // reserve.
    battle->CLIP = {30, 8, 1, 3};
    battle->FillAmmunition();
    EXPECT_EQ(battle->CLIP_NOW, (Game_Script::Slots<int>{30, 8, 1, 3}));
    EXPECT_EQ(battle->CLIP_MAX, (Game_Script::Slots<int>{90, 24, 3, 9}));
}
