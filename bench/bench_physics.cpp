// Physics figures: one fixed step of 200 dynamic capsules on a level mesh, and batches of
// 10,000 ray casts into the test arena with 200 monster-sized bodies in it.
#include <benchmark/benchmark.h>

#include <cmath>
#include <random>

#include "app/Registration.h"
#include "engine/core/Scenes.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsService.h"
#include "engine/physics/Rigidbody.h"

namespace {

using engine::Vec3;

// Scene files name component types: register them once.
void RegisterOnce() {
    static const bool done = (app::RegisterAllComponents(), true);
    (void)done;
}

// A 60 x 60 unit terrain of 64 x 64 quads (8,192 triangles) with gentle bumps, walled in.
void AddLevelMesh(engine::World& world) {
    engine::SceneObject* ground = world.CreateObject("Terrain");
    auto* mesh = ground->AddComponent<engine::MeshCollider>();
    constexpr int kQuads = 64;
    constexpr float kSize = 60, kStep = kSize / kQuads;
    for (int z = 0; z <= kQuads; ++z)
        for (int x = 0; x <= kQuads; ++x) {
            const float px = -kSize / 2 + x * kStep, pz = -kSize / 2 + z * kStep;
            mesh->vertices.push_back({px, 0.4f * std::sin(px * 0.3f) * std::cos(pz * 0.25f), pz});
        }
    for (int z = 0; z < kQuads; ++z)
        for (int x = 0; x < kQuads; ++x) {
            const int i = z * (kQuads + 1) + x, up = i + kQuads + 1;
            mesh->triangles.insert(mesh->triangles.end(), {i, up, i + 1, i + 1, up, up + 1});
        }
    mesh->MeshChanged();
    for (int side = 0; side < 4; ++side) {
        engine::SceneObject* wall = world.CreateObject("Wall");
        const float at = side < 2 ? (side == 0 ? 30.0f : -30.0f) : 0.0f;
        wall->transform().SetPosition(side < 2 ? Vec3(at, 2, 0)
                                               : Vec3(0, 2, side == 2 ? 30.0f : -30.0f));
        wall->AddComponent<engine::BoxCollider>()->size =
            side < 2 ? Vec3(1, 4, 60) : Vec3(60, 4, 1);
    }
}

void Scatter(const std::vector<engine::Rigidbody*>& bodies, std::mt19937& rng) {
    std::uniform_real_distribution<float> across(-25.0f, 25.0f), up(1.5f, 6.0f);
    for (engine::Rigidbody* b : bodies) {
        b->transform().SetPosition({across(rng), up(rng), across(rng)});
        b->SetVelocity({0, 0, 0});
    }
}

}  // namespace

// One fixed step (0.02 s) of 200 falling, colliding capsules on the terrain. Every 200 steps
// the capsules are thrown back into the air (untimed), so the figure is of an active pile,
// never of sleeping bodies.
static void BM_PhysicsStep200Capsules(benchmark::State& state) {
    RegisterOnce();
    engine::World world;
    auto* physics = world.AddService(engine::MakeBulletPhysics());
    AddLevelMesh(world);
    std::vector<engine::Rigidbody*> bodies;
    for (int i = 0; i < 200; ++i) {
        engine::SceneObject* o = world.CreateObject("Capsule");
        o->AddComponent<engine::CapsuleCollider>()->height = 1.8f;
        bodies.push_back(o->AddComponent<engine::Rigidbody>());
    }
    std::mt19937 rng(7);
    Scatter(bodies, rng);
    physics->FixedStep(0.02f);
    int steps = 0;
    for (auto _ : state) {
        if (++steps % 200 == 0) {
            state.PauseTiming();
            Scatter(bodies, rng);
            state.ResumeTiming();
        }
        physics->FixedStep(0.02f);
    }
    state.counters["bodies"] = 200;
}
BENCHMARK(BM_PhysicsStep200Capsules)->Unit(benchmark::kMicrosecond);

// 10,000 ray casts of up to 100 units from random points in random directions, in the test
// arena with 200 kinematic capsule bodies standing about (default layers, triggers ignored).
static void BM_Raycast10000(benchmark::State& state) {
    RegisterOnce();
    engine::World world;
    world.AddService(engine::MakeBulletPhysics());
    if (!world.scenes().LoadNow("TestArena")) {
        state.SkipWithError("TestArena did not load");
        return;
    }
    std::mt19937 rng(11);
    std::uniform_real_distribution<float> across(-18.0f, 18.0f), unit(-1.0f, 1.0f),
        height(0.2f, 2.5f);
    for (int i = 0; i < 200; ++i) {
        engine::SceneObject* o = world.CreateObject("Monster");
        o->transform().SetPosition({across(rng), 1, across(rng)});
        o->tag = "Enemy";
        o->AddComponent<engine::CapsuleCollider>();
        o->AddComponent<engine::Rigidbody>()->isKinematic = true;
    }
    world.Frame(0.02f);
    std::vector<engine::Ray> rays;
    for (int i = 0; i < 10000; ++i)
        rays.push_back(
            {{across(rng), height(rng), across(rng)}, {unit(rng), unit(rng) * 0.3f, unit(rng)}});
    int hits = 0;
    for (auto _ : state) {
        hits = 0;
        for (const engine::Ray& r : rays) hits += engine::Physics::Raycast(r, 100).has_value();
        benchmark::DoNotOptimize(hits);
    }
    state.counters["hit%"] = hits / 100.0;
    state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(BM_Raycast10000)->Unit(benchmark::kMillisecond);
