// Monster figures. A survival frame (logic and physics, no rendering) with 25, 100 and 400
// walkers chasing and striking the player while the player fires an 8-pellet weapon at every
// physics step; beside it its floor: a raw DetourCrowd update of as many agents plus a raw
// Bullet step of as many two-zone kinematic bodies and the same 8 rays a step. And the
// director's spawn of a 40-monster wave: the longest frame among the spawn and the next ten.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <random>
#include <vector>

#include "app/Registration.h"
#include "app/Services.h"
#include "bench/RawFloor.h"
#include "engine/core/Random.h"
#include "engine/core/Registry.h"
#include "engine/core/Scenes.h"
#include "engine/core/Template.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsLayers.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/store/Prefs.h"
#include "game/combat/Game_Script.h"
#include "game/combat/GunCS.h"
#include "game/combat/director/InGame_MapManager.h"
#include "game/combat/monsters/Enemy_Control_2.h"

namespace {

constexpr float kFrame = 1.0f / 60;

void RegisterOnce() {
    static const bool done = (app::RegisterAllComponents(), true);
    (void)done;
}

// Takes the monsters' blows.
class DamageSink : public engine::Component {
public:
    int taken = 0;
    void damaged(int d) { taken += d; }
    static void Describe(engine::TypeBuilder<DamageSink>& t) {
        t.Message("damaged", &DamageSink::damaged);
    }
};

// The test arena with a player (a kinematic capsule with its target points and a shotgun at
// eye height looking north) and the battle's controller and effect lists.
struct Survival {
    engine::World world;
    GunCS* gun = nullptr;
    engine::SceneObject* player = nullptr;

    Survival() {
        RegisterOnce();
        static const bool sink = (engine::Registry::Global().Add<DamageSink>("DamageSink"), true);
        (void)sink;
        engine::Prefs::DeleteAll();
        engine::Prefs::SetInt("QUALITY2", 1);  // the first-run setting: no damage numbers
        engine::Random::Seed(7);
        app::InstallServices(world, app::ServiceOptions{true, nullptr});
        world.scenes().LoadNow("TestArena");
        Game_Script* battle = world.CreateObject("Game")->AddComponent<Game_Script>();
        world.Instantiate(engine::Template::Load("combat/BattleEffects"));
        player = world.CreateObject("Player");
        player->tag = "Player";
        player->layer = engine::PhysicsLayer::kPlayer;
        player->transform().SetPosition({0, 0, -16});
        auto* capsule = player->AddComponent<engine::CapsuleCollider>();
        capsule->center = {0, 0.9f, 0};
        capsule->height = 1.8f;
        capsule->radius = 0.4f;
        player->AddComponent<engine::Rigidbody>()->isKinematic = true;
        player->AddComponent<DamageSink>();
        world.CreateObject("PlayerTarget", &player->transform())->transform().localPosition = {
            0, 0.9f, 0};
        world.CreateObject("HITPOS", &player->transform())->transform().localPosition = {0, 1.3f,
                                                                                         0};
        engine::SceneObject* eye = world.CreateObject("ViewCamera", &player->transform());
        eye->tag = "MainCamera";
        eye->transform().localPosition = {0, 1.6f, 0};
        eye->AddComponent<engine::Camera>();
        gun = world.CreateObject("Weapon")->AddComponent<GunCS>();
        gun->CamOb = eye;
        battle->GTYPE2[0] = kFirePellets;
        battle->BTYPE[0] = 8;
        battle->DAMAGE[0] = 50;
        battle->ASPEED[0] = 0.0f;
        battle->CLIP_NOW[0] = 1 << 30;
        battle->AT_RANGE[0] = 60;
        gun->GUNTYPE = kFirePellets;
        gun->BIMTYPE = 8;
    }

    // `count` walkers across the north of the arena that never die.
    void AddWalkers(int count) {
        const engine::Template walker = engine::Template::Load("combat/monsters/Walker");
        std::mt19937 rng(11);
        std::uniform_real_distribution<float> x(-18, 18), z(-4, 18);
        for (int i = 0; i < count; ++i) {
            engine::SceneObject* m =
                world.Instantiate(walker, {x(rng), 0, z(rng)}, engine::kIdentityQuat);
            m->GetComponent<Enemy_Control_2>()->hp = 1 << 30;
        }
    }
};

void BM_SurvivalFrame(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    Survival s;
    s.AddWalkers(count);
    s.gun->SetTriggerState(true);
    for (int i = 0; i < 240; ++i) s.world.Frame(kFrame);  // the crowd closes in and strikes
    for (auto _ : state) s.world.Frame(kFrame);
    state.counters["monsters"] = count;
    state.counters["objects"] = static_cast<double>(s.world.ObjectCount());
    state.counters["blows"] = s.player->GetComponent<DamageSink>()->taken;
}
BENCHMARK(BM_SurvivalFrame)->Arg(25)->Arg(100)->Arg(400)->Unit(benchmark::kMicrosecond);

// One frame of the floor (RawFloor.h) with as many agents and bodies and the same 8 rays.
void BM_SurvivalFloor(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    bench_floor::RawBattle floor(count);
    for (auto _ : state) floor.Frame(8);
    state.counters["monsters"] = count;
}
BENCHMARK(BM_SurvivalFloor)->Arg(25)->Arg(100)->Arg(400)->Unit(benchmark::kMicrosecond);

// The director spawns a 40-monster wave in one frame: the figure is the longest frame among
// that one and the ten after it (the monsters' first frames).
void BM_DirectorWave40(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto s = std::make_unique<Survival>();
        engine::SceneObject* o = s->world.CreateObject("Director");
        auto* director = o->AddComponent<InGame_MapManager>();
        for (const char* name : {"Spawn1", "Spawn2", "Spawn3", "Spawn4"})
            director->EnemyPosition.push_back(s->world.Find(std::string("EnemySpawns/") + name));
        EnemyManager stage;
        EnemyWave wave;
        const char* kinds[] = {"Walker", "Imp",    "Toad", "Mantis",
                               "Hound",  "Rotter", "Ogre", "Wasp"};
        for (int i = 0; i < 40; ++i)
            wave.EnemyOb.push_back(
                engine::Template::Load(std::string("combat/monsters/") + kinds[i % 8]));
        stage.EnemyW = {wave};
        director->LevelDesign = {stage};
        director->Mode_Int = kModeExplore;  // nothing spawns on its own first frame
        for (int i = 0; i < 30; ++i) s->world.Frame(kFrame);
        state.ResumeTiming();
        double longest = 0;
        for (int i = 0; i < 11; ++i) {
            const auto begin = std::chrono::steady_clock::now();
            if (i == 0) director->GenerateEnemy(0, 0);
            s->world.Frame(kFrame);
            const double ms =
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin)
                    .count();
            longest = std::max(longest, ms);
        }
        state.PauseTiming();
        state.counters["longestFrameMs"] = longest;
        s.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_DirectorWave40)->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace
