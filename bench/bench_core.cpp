/*
 * Times two engine paths: sending a message by name and running a whole world frame. Both
 * benchmarks build their World before the timed loop, so setup stays out of the figures. Counter
 * serves both, as message receiver and as one of the updating components.
 */
#include <benchmark/benchmark.h>

#include "engine/core/Time.h"
#include "engine/core/World.h"

namespace {

class Counter : public engine::Component {
public:
    int value = 0;
    void Update() override { ++value; }
    void Add(int amount) { value += amount; }
    // This name must match the one in kAdd, or BM_SendMessage no longer reaches Add.
    static void Describe(engine::TypeBuilder<Counter>& t) { t.Message("Add", &Counter::Add); }
};

class Spinner : public engine::Component {
public:
    void Update() override { transform().localPosition.x += engine::Time::deltaTime; }
};

class Mover : public engine::Component {
public:
    float speed = 1.0f;
    void Update() override { speed *= 0.999f; }
};

inline constexpr engine::Msg kAdd{"Add"};

}  // namespace

// One by-name message with an int argument to an object whose one component has the method.
static void BM_SendMessage(benchmark::State& state) {
    engine::World world;
    engine::SceneObject* o = world.CreateObject("Target");
    o->AddComponent<Counter>();
    for (auto _ : state) benchmark::DoNotOptimize(engine::SendMessage(o, kAdd, 1));
}
BENCHMARK(BM_SendMessage);

// One frame of 1,000 objects, each with three updating components.
static void BM_Frame1000Objects(benchmark::State& state) {
    engine::World world;
    for (int i = 0; i < 1000; ++i) {
        engine::SceneObject* o = world.CreateObject("O" + std::to_string(i));
        o->AddComponent<Counter>();
        o->AddComponent<Spinner>();
        o->AddComponent<Mover>();
    }
    // Run untimed, so that any first-frame work stays out of the figure.
    world.Frame(1 / 60.f);
    for (auto _ : state) world.Frame(1 / 60.f);
    // 1,000 objects times 3 components: the reported rate is component updates per second, not
    // frames.
    state.SetItemsProcessed(state.iterations() * 3000);
}
BENCHMARK(BM_Frame1000Objects)->Unit(benchmark::kMicrosecond);
