// Weapon figures: one battle frame (1/60 s, one physics step of 0.02 s at most) in which the
// player fires a pellet weapon (8 pellets) at every physics step into a crowd of 100 monsters,
// each with a body and a head hit zone forwarding to a receiver. The frame includes the
// physics step of the crowd's kinematic zones; the player's own share is the gun's attempt.
#include <benchmark/benchmark.h>

#include <cmath>

#include "app/Registration.h"
#include "engine/core/Random.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsLayers.h"
#include "engine/physics/PhysicsService.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/store/Prefs.h"
#include "game/combat/Game_Script.h"
#include "game/combat/GunCS.h"
#include "game/combat/HitMark.h"
#include "game/combat/TrainingTarget.h"
#include "game/data/feedback/EffectManager_Ingame.h"

namespace {

void RegisterOnce() {
    static const bool done = (app::RegisterAllComponents(), true);
    (void)done;
}

struct Battle {
    engine::World world;
    Game_Script* battle = nullptr;
    GunCS* gun = nullptr;

    explicit Battle(int monsters, bool effects = false) {
        RegisterOnce();
        engine::Prefs::DeleteAll();
        engine::Random::Seed(3);
        world.AddService(engine::MakeBulletPhysics());
        battle = world.CreateObject("Game")->AddComponent<Game_Script>();
        if (effects) {  // every pellet that lands shows its blood splash
            auto* list = world.CreateObject("Effects")->AddComponent<EffectManager_Ingame>();
            list->EF_Ingame = {engine::Template::Load("combat/effects/BloodSplash")};
        }
        engine::SceneObject* cam = world.CreateObject("ViewCamera");
        cam->tag = "MainCamera";
        cam->AddComponent<engine::Camera>();
        gun = world.CreateObject("Weapon")->AddComponent<GunCS>();
        gun->CamOb = cam;
        // The Auto Shotgun: 8 pellets; a very short interval so every step fires.
        battle->GTYPE2[0] = kFirePellets;
        battle->BTYPE[0] = 8;
        battle->DAMAGE[0] = 528;
        battle->ASPEED[0] = 0.0f;
        battle->CLIP_NOW[0] = 1 << 30;
        battle->AT_RANGE[0] = 100;
        gun->GUNTYPE = kFirePellets;
        gun->BIMTYPE = 8;
        // A crowd of monsters in rings ahead of the player, most of them in the spread.
        for (int i = 0; i < monsters; ++i) {
            const float angle = -0.6f + 1.2f * static_cast<float>(i % 20) / 19.0f;
            const float distance = 8.0f + 2.5f * static_cast<float>(i / 20);
            engine::SceneObject* m = world.CreateObject("Monster");
            m->transform().SetPosition({distance * std::sin(angle), 0, distance * std::cos(angle)});
            m->AddComponent<TrainingTarget>();
            auto zone = [&](const char* tag, engine::Vec3 at, engine::Vec3 size) {
                engine::SceneObject* z = world.CreateObject("Zone", &m->transform());
                z->tag = tag;
                z->layer = engine::PhysicsLayer::kEnemy;
                z->transform().localPosition = at;
                z->AddComponent<engine::BoxCollider>()->size = size;
                z->AddComponent<engine::Rigidbody>()->isKinematic = true;
                auto* mark = z->AddComponent<HitMark>();
                mark->Type_this = kZoneFlesh;
                mark->EnemyBodyOb = m;
            };
            zone(kTagEnemy, {0, 0, 0}, {0.8f, 1.6f, 0.6f});
            zone(kTagEnemyHead, {0, 1.1f, 0}, {0.45f, 0.45f, 0.45f});
        }
        world.Frame(1.0f / 60);
        gun->SetTriggerState(true);
    }
};

void BM_BattleFrame_PelletsIntoCrowd(benchmark::State& state) {
    Battle b(static_cast<int>(state.range(0)), state.range(1) != 0);
    for (auto _ : state) b.world.Frame(1.0f / 60);
    state.counters["monsters"] = static_cast<double>(state.range(0));
    state.counters["objects"] = static_cast<double>(b.world.ObjectCount());
}
// Args: monsters, hit effects (0 none, 1 a blood splash per landed pellet).
BENCHMARK(BM_BattleFrame_PelletsIntoCrowd)
    ->Args({100, 0})
    ->Args({100, 1})
    ->Unit(benchmark::kMicrosecond);

// The player's share alone: one fire attempt of 8 pellets (rays, packages, zone forwarding).
void BM_PelletShot(benchmark::State& state) {
    Battle b(100);
    b.gun->SetTriggerState(false);
    for (auto _ : state) {
        b.gun->lastShotTime = -1;
        b.gun->FireBullet();
    }
}
BENCHMARK(BM_PelletShot)->Unit(benchmark::kMicrosecond);

}  // namespace
