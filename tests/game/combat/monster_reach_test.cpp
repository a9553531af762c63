// When a chasing monster stops to strike: big monsters whose attack distance reaches further
// than their blow close in until the blow lands on a player pinned in a corner, a monster that
// can never come within its attack distance strikes from the end of its path, and what the
// reach test reads from the shipped attack objects (which stay, which fly, how big).
#include <gtest/gtest.h>

#include <string>

#include "app/Services.h"
#include "engine/core/Random.h"
#include "engine/core/Template.h"
#include "engine/core/World.h"
#include "engine/nav/NavigationService.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsLayers.h"
#include "engine/store/Prefs.h"
#include "game/combat/BattleStatus.h"
#include "game/combat/monsters/BlowReach.h"
#include "game/combat/monsters/Enemy_Control_2.h"

namespace {

// The player's side of a blow: what "damaged" brought.
class BlowsTaken : public engine::Component {
public:
    int blows = 0;
    void damaged(int) { ++blows; }
    static void Describe(engine::TypeBuilder<BlowsTaken>& t) {
        t.Message("damaged", &BlowsTaken::damaged);
    }
};

// A 16 x 16 floor walled on its +X and +Z sides, and a player that stands in that corner,
// its capsule against both walls (nothing moves it); a fresh one for each case.
class CorneredPlayer {
public:
    static constexpr float kCorner = 8.0f;  // the walls' inner faces
    static constexpr float kFrame = 1.0f / 60;

    CorneredPlayer() {
        previous_ = engine::Prefs::Use(engine::MakeMemoryPrefs());
        engine::Random::Seed(1);
        CurrentBattle().GameState = kStateRunning;
        app::InstallServices(world_, app::ServiceOptions{true, nullptr});
        Box("Floor", {0, -0.5f, 0}, {16, 1, 16});
        Box("WallEast", {kCorner + 0.5f, 1.5f, 0}, {1, 3, 16});
        Box("WallNorth", {0, 1.5f, kCorner + 0.5f}, {16, 3, 1});
        built_ = world_.GetService<engine::NavigationService>()
                     ->BuildFromScene(engine::NavSettings{})
                     .ok;

        engine::SceneObject* player = world_.CreateObject("Player");
        player->tag = "Player";
        player->layer = engine::PhysicsLayer::kPlayer;
        player->transform().SetPosition({kCorner - 0.42f, 0, kCorner - 0.42f});
        auto* capsule = player->AddComponent<engine::CharacterController>();
        capsule->radius = 0.4f;
        capsule->height = 1.8f;
        capsule->center = {0, 0.9f, 0};
        taken_ = player->AddComponent<BlowsTaken>();
        world_.CreateObject("PlayerTarget", &player->transform())->transform().localPosition = {
            0, 0.9f, 0};
    }
    ~CorneredPlayer() { engine::Prefs::Use(std::move(previous_)); }

    bool built() const { return built_; }
    int blows() const { return taken_->blows; }

    // A shipped monster, chasing from the far side of the floor.
    Enemy_Control_2* Monster(const std::string& name) {
        engine::SceneObject* o = world_.Instantiate(
            engine::Template::Load("combat/monsters/" + name), {-2, 0, -2}, engine::kIdentityQuat);
        Enemy_Control_2* m = o->GetComponent<Enemy_Control_2>();
        m->state = kMonsterChase;
        return m;
    }
    void Run(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds / kFrame + 0.5f); ++i) world_.Frame(kFrame);
    }

private:
    void Box(const char* name, engine::Vec3 at, engine::Vec3 size) {
        engine::SceneObject* o = world_.CreateObject(name);
        o->transform().SetPosition(at);
        o->AddComponent<engine::BoxCollider>()->size = size;
    }

    std::unique_ptr<engine::PrefsBackend> previous_;
    engine::World world_;
    BlowsTaken* taken_ = nullptr;
    bool built_ = false;
};

TEST(MonsterReach, big_monsters_whose_reach_outruns_their_blow_close_in_until_it_lands) {
    struct Case {
        const char* monster;
        int phase;  // the phase whose abilities it takes on before the chase
    };
    // The Warlord's second smash distance, the titan's and the raid boss's (whose smash falls
    // from high up) all reach further than their smash covers.
    for (const Case c : {Case{"Warlord", 1}, Case{"Titan", 0}, Case{"RaidBoss", 0}}) {
        SCOPED_TRACE(std::string(c.monster) + " in phase " + std::to_string(c.phase));
        CorneredPlayer corner;
        ASSERT_TRUE(corner.built());
        Enemy_Control_2* m = corner.Monster(c.monster);
        for (int p = 1; p <= c.phase; ++p) {
            m->phase = p;
            m->SetAbilityChange();
        }
        corner.Run(15);
        // An attack cycle takes about three seconds: nearly every one must land.
        EXPECT_GE(corner.blows(), 3);
        EXPECT_LT(m->dist, m->attackdist);
    }
}

TEST(MonsterReach,
     a_monster_that_never_comes_within_its_attack_distance_strikes_from_its_path_end) {
    CorneredPlayer corner;
    ASSERT_TRUE(corner.built());
    Enemy_Control_2* m = corner.Monster("Warlord");
    m->attackdist = 0.5f;  // the player's target is higher than that above the floor
    corner.Run(15);
    EXPECT_GT(m->dist, m->attackdist);
    EXPECT_GE(corner.blows(), 2);
}

TEST(BlowVolume, blows_stay_where_they_are_released_and_projectiles_fly) {
    struct Case {
        const char* attack;
        bool stays;
        float radius;
    };
    for (const Case c : {Case{"Strike", true, 0.9f}, Case{"Smash", true, 1.5f},
                         Case{"Spit", false, 0.22f}, Case{"Bolt", false, -1}}) {
        const monster::BlowVolume v = monster::BlowVolumeOf(
            engine::Template::Load(std::string("combat/monsters/attacks/") + c.attack));
        EXPECT_EQ(v.stays, c.stays) << c.attack;
        if (c.radius >= 0) {
            EXPECT_FLOAT_EQ(v.radius, c.radius) << c.attack;
        }
    }
    EXPECT_FALSE(monster::BlowVolumeOf(engine::Template{}).stays);
}

}  // namespace
