// Real monsters in the test arena with physics and navigation: a walker chases the player's
// target over the mesh, strikes it, and a knocking hit pushes it back along its own backward
// axis while it stops thinking.
#include <gtest/gtest.h>

#include "app/Services.h"
#include "engine/core/Random.h"
#include "engine/core/Scenes.h"
#include "engine/core/Template.h"
#include "engine/core/World.h"
#include "engine/store/Prefs.h"
#include "game/combat/Game_Script.h"
#include "game/combat/monsters/Enemy_Control_2.h"

namespace {

class MonsterArenaTest : public testing::Test {
protected:
    void SetUp() override {
        previous_ = engine::Prefs::Use(engine::MakeMemoryPrefs());
        engine::Random::Seed(2);
        app::InstallServices(world_, app::ServiceOptions{true, nullptr});
        ASSERT_TRUE(world_.scenes().LoadNow("TestArena"));
        world_.CreateObject("Game")->AddComponent<Game_Script>();
        target_ = world_.CreateObject("PlayerTarget");
        target_->transform().SetPosition({0, 0.9f, -16});
    }
    void TearDown() override {
        CurrentBattle().GameState = kStateRunning;
        engine::Prefs::Use(std::move(previous_));
    }
    void Run(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5f); ++i) world_.Frame(1.0f / 60);
    }
    Enemy_Control_2* Walker(engine::Vec3 at) {
        engine::SceneObject* o = world_.Instantiate(
            engine::Template::Load("combat/monsters/Walker"), at, engine::kIdentityQuat);
        return o->GetComponent<Enemy_Control_2>();
    }

    std::unique_ptr<engine::PrefsBackend> previous_;
    engine::World world_;
    engine::SceneObject* target_ = nullptr;
};

}  // namespace

TEST_F(MonsterArenaTest, a_walker_chases_over_the_mesh_and_strikes_when_in_reach) {
    Enemy_Control_2* m = Walker({-15, 0, 15});
    Run(1.0f);
    const float start = m->dist;
    Run(6.0f);
    EXPECT_LT(m->dist, start - 8.0f);  // it walked round the cover towards the target
    Run(20.0f);
    EXPECT_LT(m->dist, m->attackdist + 1.0f);
    EXPECT_GE(world_.FindAllOfType<Enemy_Control_2>().size(), 1u);
}

TEST_F(MonsterArenaTest, a_knocking_hit_pushes_it_back_and_it_thinks_again_after_0_3_s) {
    Enemy_Control_2* m = Walker({0, 0, -4});
    m->state = kMonsterIdle;
    m->activedist = 0;  // it stays where it is
    Run(0.5f);
    const engine::Vec3 before = m->transform().position();
    const engine::Vec3 back = -m->transform().forward();
    m->Hit_Knock(1, false, 600);
    Run(0.1f);
    EXPECT_TRUE(m->Knockbacking);
    Run(0.5f);
    EXPECT_FALSE(m->Knockbacking);
    const engine::Vec3 moved = m->transform().position() - before;
    EXPECT_GT(glm::dot(moved, back), 0.3f);
    EXPECT_EQ(m->state, kMonsterChase);  // the hit woke it
}
