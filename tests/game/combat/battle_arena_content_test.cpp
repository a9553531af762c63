// The shipped battle scenes as the navigation mesh sees them: every spawn point and every
// monster placed in the scene can be walked to from the player's start (a spawn point off the
// mesh or on an island leaves a monster that never reaches the player and a stage that never
// clears), every mission stage's waves end in monsters that report their kills, and every
// outfit that only souls unlock has a monster of a shipped battle that drops its souls.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>

#include "app/Services.h"
#include "engine/core/Content.h"
#include "engine/core/Random.h"
#include "engine/core/Scenes.h"
#include "engine/core/Template.h"
#include "engine/core/World.h"
#include "engine/nav/NavigationService.h"
#include "engine/store/Prefs.h"
#include "game/combat/director/InGame_MapManager.h"
#include "game/combat/director/SurvivalMode.h"
#include "game/combat/monsters/Enemy_Control_2.h"
#include "game/combat/pickups/Item_Box.h"

namespace {

using engine::NavMesh;
using engine::PathStatus;

constexpr float kOnMesh = 0.6f;  // units a spawn point may sit off the mesh (spawns add ±1)

class BattleArenaContent : public testing::TestWithParam<const char*> {
protected:
    void SetUp() override {
        previous_ = engine::Prefs::Use(engine::MakeMemoryPrefs());
        engine::Random::Seed(1);
        app::InstallServices(world_, app::ServiceOptions{true, nullptr});
        ASSERT_TRUE(world_.scenes().LoadNow(GetParam()));
        director_ = world_.FindOfType<InGame_MapManager>();
        ASSERT_TRUE(director_);
        ASSERT_TRUE(director_->StartPos);
        start_ = director_->StartPos->transform().position();
    }
    void TearDown() override { engine::Prefs::Use(std::move(previous_)); }

    // Whether a monster standing at `at` can walk to the player's start.
    void ExpectReachable(engine::Vec3 at, const std::string& what) {
        const std::optional<engine::Vec3> onMesh = NavMesh::SamplePosition(at, kOnMesh);
        if (!onMesh) {
            const std::optional<engine::Vec3> near = NavMesh::SamplePosition(at, 6);
            ADD_FAILURE() << what << " at (" << at.x << ", " << at.y << ", " << at.z
                          << ") is off the navigation mesh"
                          << (near ? ", " + std::to_string(glm::distance(*near, at)) +
                                         " units from its edge"
                                   : std::string(", far from it"));
        }
        if (!onMesh) return;
        EXPECT_EQ(NavMesh::CalculatePath(*onMesh, start_).status, PathStatus::Complete)
            << what << " has no way to the player's start";
    }

    std::unique_ptr<engine::PrefsBackend> previous_;
    engine::World world_;
    InGame_MapManager* director_ = nullptr;
    engine::Vec3 start_{0.0f};
};

TEST_P(BattleArenaContent, spawn_points_and_placed_monsters_reach_the_player) {
    ASSERT_FALSE(director_->EnemyPosition.empty());
    for (const auto& point : director_->EnemyPosition) {
        ASSERT_TRUE(point);
        ExpectReachable(point->transform().position(), point->name);
    }
    // Monsters the scene places itself (explore monsters, the raid boss and its guards);
    // turrets stay where they stand and only need to be in sight.
    for (Enemy_Control_2* m : world_.FindAllOfType<Enemy_Control_2>())
        if (!m->Tower) ExpectReachable(m->transform().position(), m->sceneObject().name);
}

INSTANTIATE_TEST_SUITE_P(ShippedScenes, BattleArenaContent,
                         testing::Values("Mission_1", "Mission_2", "Mission_3", "Mission_4",
                                         "Mission_5", "Survival_0", "Survival_1", "Survival_2",
                                         "Survival_3", "Survival_4", "Survival_5", "Survival_6",
                                         "Survival_7", "Survival_8", "Survival_9", "Explore_0",
                                         "Explore_1", "Explore_2", "BossRaid"),
                         [](const testing::TestParamInfo<const char*>& info) {
                             return std::string(info.param);
                         });

// Each map scene holds its ten stages at their stage numbers, every wave spawns something,
// and no wave monster is one that reports no kill (the director's goal counts every wave
// entry, so such a monster would keep the stage from ever clearing).
TEST(MissionLevelDesign, every_stage_of_each_map_is_there_and_every_wave_monster_counts) {
    std::unique_ptr<engine::PrefsBackend> previous = engine::Prefs::Use(engine::MakeMemoryPrefs());
    for (int map = 1; map <= 5; ++map) {
        engine::World world;
        app::InstallServices(world, app::ServiceOptions{true, nullptr});
        const std::string scene = "Mission_" + std::to_string(map);
        ASSERT_TRUE(world.scenes().LoadNow(scene));
        const InGame_MapManager* director = world.FindOfType<InGame_MapManager>();
        ASSERT_TRUE(director);
        ASSERT_EQ(director->LevelDesign.size(), static_cast<std::size_t>(map * 10 + 1)) << scene;
        std::set<std::string> checked;
        // Levels never fall through a map; its boss stage has its first stage's level.
        const int first = (map - 1) * 10 + 1;
        int lastLevel = 0;
        for (int stage = first; stage <= map * 10; ++stage) {
            const EnemyManager& design = director->LevelDesign[stage];
            EXPECT_EQ(design.STAGENAME, "STAGE " + std::to_string(stage)) << scene;
            if (stage % 10 == 0)
                EXPECT_EQ(design.EnemyLv, director->LevelDesign[first].EnemyLv)
                    << "stage " << stage;
            else
                EXPECT_GE(design.EnemyLv, lastLevel) << "stage " << stage;
            lastLevel = design.EnemyLv;
            ASSERT_FALSE(design.EnemyW.empty()) << "stage " << stage;
            for (const EnemyWave& wave : design.EnemyW) {
                EXPECT_FALSE(wave.EnemyOb.empty()) << "stage " << stage << " " << wave.WAVENAME;
                for (const engine::Template& t : wave.EnemyOb) {
                    ASSERT_TRUE(t) << "stage " << stage;
                    if (!checked.insert(t.name()).second) continue;
                    engine::SceneObject* m = world.Instantiate(t, {0, 0, 0}, engine::kIdentityQuat);
                    // Only the main monster controller reports its kill to the director.
                    EXPECT_TRUE(m->GetComponent<Enemy_Control_2>())
                        << t.name() << " in stage " << stage << " reports no kill";
                }
            }
        }
    }
    engine::Prefs::Use(std::move(previous));
}

// The skin indices of the outfits (armor part 0) that are not for sale and cost souls.
std::set<int> SoulsOnlyOutfits() {
    std::ifstream file(std::filesystem::path(engine::ContentDir()) / "tables" / "Skin.csv");
    std::set<int> outfits;
    std::string line;
    std::getline(file, line);  // the header
    while (std::getline(file, line)) {
        std::vector<std::string> f;
        std::stringstream cells(line);
        for (std::string cell; std::getline(cells, cell, ',');) f.push_back(cell);
        if (f.size() < 10) continue;
        const int id = std::stoi(f[0]);
        // ID, name, rarity, hp, shield, speed, sp, sp value, PRICE_TYPE, BUY_PRICE
        if (id >= 1 && id <= 100 && f[8] == "2" && std::stoi(f[9]) > 0) outfits.insert(id - 1);
    }
    return outfits;
}

TEST(SkinSouls, every_souls_only_outfit_is_fed_by_a_monster_of_a_shipped_battle_scene) {
    std::unique_ptr<engine::PrefsBackend> previous = engine::Prefs::Use(engine::MakeMemoryPrefs());
    const std::set<int> outfits = SoulsOnlyOutfits();
    ASSERT_EQ(outfits.size(), 7u);
    std::map<int, std::set<std::string>> feeders;  // skin index: the monsters dropping its souls
    for (const char* scene : {"Mission_1", "Mission_2", "Mission_3", "Mission_4", "Mission_5",
                              "Survival_0", "Survival_1", "Survival_2", "Survival_3", "Survival_4",
                              "Survival_5", "Survival_6", "Survival_7", "Survival_8", "Survival_9",
                              "Explore_0", "Explore_1", "Explore_2", "BossRaid"}) {
        engine::World world;
        app::InstallServices(world, app::ServiceOptions{true, nullptr});
        ASSERT_TRUE(world.scenes().LoadNow(scene));
        // The wave monsters and those the scene places itself.
        // The monsters the scene places itself, those of its mission waves and its streams.
        std::vector<Enemy_Control_2*> monsters = world.FindAllOfType<Enemy_Control_2>();
        std::set<std::string> kinds;
        auto add = [&](const engine::Template& t) {
            if (!t || !kinds.insert(t.name()).second) return;
            if (engine::SceneObject* m = world.Instantiate(t))
                if (auto* c = m->GetComponent<Enemy_Control_2>()) monsters.push_back(c);
        };
        if (const InGame_MapManager* director = world.FindOfType<InGame_MapManager>())
            for (const EnemyManager& stage : director->LevelDesign)
                for (const EnemyWave& wave : stage.EnemyW)
                    for (const engine::Template& t : wave.EnemyOb) add(t);
        for (const SurvivalMode_* stream : world.FindAllOfType<SurvivalMode_>())
            for (const engine::Template& t : stream->EnemyObject) add(t);
        for (const SurvivalMode* stream : world.FindAllOfType<SurvivalMode>())
            for (const engine::Template& t : stream->MonsterOb) add(t);
        for (const Enemy_Control_2* m : monsters) {
            if (m->SoulPersent <= 0 || !m->SoulObject) continue;
            engine::SceneObject* soul = world.Instantiate(m->SoulObject);
            const Item_Box* item = soul ? soul->GetComponent<Item_Box>() : nullptr;
            ASSERT_TRUE(item && item->TypeThis == kPickupSoul) << m->sceneObject().name;
            EXPECT_GT(item->Souls, 0) << m->SoulObject.name();
            feeders[item->ItemNum].insert(m->sceneObject().name);
        }
    }
    for (int outfit : outfits)
        EXPECT_FALSE(feeders[outfit].empty())
            << "no monster of a shipped battle drops the souls of outfit " << outfit;
    engine::Prefs::Use(std::move(previous));
}

}  // namespace
