// The tally a replay sums a run up with: the last battle's game time runs from the battle's
// first frame to its end, stands still while the battle is paused and on the result screen,
// and the health left is the health the battle ended with.
#include <gtest/gtest.h>

#include <memory>

#include "app/BattleTally.h"
#include "app/PlayScript.h"
#include "engine/core/Input.h"
#include "engine/core/Scenes.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "game/combat/BattleStatus.h"
#include "support/ServicesWorld.h"

TEST(BattleTally, times_the_battle_without_its_pause_and_keeps_the_health_it_ended_with) {
    test::ServicesWorld services;
    engine::World& world = services.world();
    ASSERT_TRUE(world.scenes().LoadNow("TestBattle"));
    app::BattleTally tally;
    app::PlayScript script(/*autoplay=*/true, {30, 90});  // paused for 60 frames
    constexpr double kStep = 1 / 60.0;
    long frame = 0;
    auto step = [&] {
        script.BeforeFrame(world, frame++);
        world.Frame(static_cast<float>(kStep));
        tally.Observe();
    };
    while (CurrentBattle().GameState != kStateCleared && frame < 60 * 120) step();
    ASSERT_EQ(CurrentBattle().GameState, kStateCleared);
    EXPECT_EQ(tally.lastResult, "clear");
    const double fought = (frame - 60) * kStep;
    EXPECT_NEAR(tally.battleSeconds, fought, 2 * kStep);
    const int health = CurrentBattle().Hp;
    EXPECT_EQ(tally.healthLeft, health);

    for (int i = 0; i < 120; ++i) step();  // the result screen
    EXPECT_NEAR(tally.battleSeconds, fought, 2 * kStep);
    EXPECT_EQ(tally.healthLeft, health);
}
