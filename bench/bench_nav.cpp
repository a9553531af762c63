// Navigation figures: building the test arena's mesh, and frames of 50 to 300 agents chasing
// one moving point (the goal is at most 2 ms a frame for 300, growing no faster than linearly).
#include <benchmark/benchmark.h>

#include <cmath>
#include <random>

#include "app/Registration.h"
#include "engine/core/Scenes.h"
#include "engine/core/World.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavigationService.h"

namespace {

using engine::Vec3;

// Scene files name component types: register them once.
void RegisterOnce() {
    static const bool done = (app::RegisterAllComponents(), true);
    (void)done;
}

// The chased point: walks a circle of radius 8 round the arena's middle at 4 units/s.
Vec3 Target(int frame) {
    const float t = static_cast<float>(frame) / 60.0f * 0.5f;
    return {8 * std::cos(t), 0, 8 * std::sin(t) - 6};
}

}  // namespace

static void BM_NavMeshBuildTestArena(benchmark::State& state) {
    RegisterOnce();
    engine::World world;
    auto* nav = world.AddService(engine::MakeRecastNavigation());
    if (!world.scenes().LoadNow("TestArena")) {
        state.SkipWithError("TestArena did not load");
        return;
    }
    engine::NavBuildReport report;
    for (auto _ : state) report = nav->BuildFromScene(engine::NavSettings{});
    state.counters["polygons"] = report.polygons;
    state.counters["triangles"] = report.triangles;
}
BENCHMARK(BM_NavMeshBuildTestArena)->Unit(benchmark::kMillisecond);

// One frame of N agents: every agent is told the point's new place (as a monster does each
// frame), then the crowd moves them all by 1/60 s.
static void BM_CrowdChase(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    RegisterOnce();
    engine::World world;
    auto* nav = world.AddService(engine::MakeRecastNavigation());
    if (!world.scenes().LoadNow("TestArena") || !nav->HasMesh()) {
        state.SkipWithError("TestArena has no navigation mesh");
        return;
    }
    std::mt19937 rng(5);
    std::uniform_real_distribution<float> across(-18.0f, 18.0f);
    std::vector<engine::NavMeshAgent*> agents;
    for (int i = 0; i < count; ++i) {
        engine::SceneObject* o = world.CreateObject("Monster");
        o->transform().SetPosition({across(rng), 0, across(rng)});
        auto* a = o->AddComponent<engine::NavMeshAgent>();
        a->speed = 3.5f;
        a->stoppingDistance = 1.5f;
        agents.push_back(a);
    }
    int frame = 0;
    auto tick = [&] {
        const Vec3 target = Target(frame++);
        for (engine::NavMeshAgent* a : agents) a->SetDestination(target);
        nav->UpdateAgents(1 / 60.0f);
    };
    for (int i = 0; i < 300; ++i) tick();  // the crowd closes in before timing starts
    for (auto _ : state) tick();
    int onMesh = 0;
    for (engine::NavMeshAgent* a : agents) onMesh += a->isOnNavMesh();
    state.counters["agents"] = count;
    state.counters["onMesh"] = onMesh;
    // Time per agent per frame (seconds, printed with a unit).
    state.counters["perAgent"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * count,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_CrowdChase)->Arg(50)->Arg(100)->Arg(200)->Arg(300)->Unit(benchmark::kMicrosecond);
