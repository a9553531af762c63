// --autoplay and --back-at on the real test battle, headless: the back key pauses and
// resumes at the frames asked for, and every battle scene that starts gets one pilot who
// plays it.
#include <gtest/gtest.h>

#include <memory>

#include "app/BotPilot.h"
#include "app/PlayScript.h"
#include "engine/core/Input.h"
#include "engine/core/Scenes.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "game/combat/BattleStatus.h"
#include "support/ServicesWorld.h"

TEST(PlayScript, presses_back_at_its_frames_and_puts_one_pilot_in_each_battle) {
    test::ServicesWorld services;
    engine::World& world = services.world();
    ASSERT_TRUE(world.scenes().LoadNow("TestBattle"));
    app::PlayScript script(true, {5, 9});
    long frame = 0;
    auto run = [&](long until) {
        for (; frame < until; ++frame) {
            script.BeforeFrame(world, frame);
            world.Frame(1 / 60.f);
        }
    };
    run(5);
    EXPECT_EQ(CurrentBattle().GameState, kStateRunning);
    EXPECT_EQ(world.FindAllOfType<app::BotPilot>().size(), 1u);
    run(6);
    EXPECT_EQ(CurrentBattle().GameState, kStatePaused);
    EXPECT_EQ(engine::Time::timeScale, 0);
    run(10);
    EXPECT_EQ(CurrentBattle().GameState, kStateRunning);
    EXPECT_EQ(world.FindAllOfType<app::BotPilot>().size(), 1u);

    // A restart builds the battle anew: its pilot went with the old scene, a new one comes.
    ASSERT_TRUE(world.scenes().LoadNow("TestBattle"));
    EXPECT_TRUE(world.FindAllOfType<app::BotPilot>().empty());
    run(12);
    EXPECT_EQ(world.FindAllOfType<app::BotPilot>().size(), 1u);
}
