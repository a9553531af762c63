// A full battle frame of the busiest mission stage, logic and physics only (the null
// renderer): the shipped scene with its director, HUD, player and the wave that puts the
// most monsters on the field (MissionBattle.h), walked in and striking while the player fires
// the starting rifle. Beside it its floor (RawFloor.h) with as many monsters.
#include <benchmark/benchmark.h>

#include "bench/MissionBattle.h"
#include "bench/RawFloor.h"

namespace {

void BM_MissionFrame(benchmark::State& state) {
    bench_battle::MissionBattle battle(nullptr);
    battle.LetTheWaveCloseIn(6, 1800);
    for (int i = 0; i < 120; ++i) battle.Frame();  // the crowd settles round the player
    const long shotsBefore = battle.ShotsFired();
    for (auto _ : state) battle.Frame();
    const auto& wave = battle.wave();
    state.SetLabel(wave.scene + " stage " + std::to_string(wave.stage) + " wave " +
                   std::to_string(wave.wave + 1));
    state.counters["monsters"] = battle.MonstersAlive();
    state.counters["objects"] = static_cast<double>(battle.world().ObjectCount());
    state.counters["shotsPerFrame"] = static_cast<double>(battle.ShotsFired() - shotsBefore) /
                                      static_cast<double>(state.iterations());
}
BENCHMARK(BM_MissionFrame)->Unit(benchmark::kMicrosecond);

// The floor with as many agents as the busiest wave has monsters and one ray a physics step
// (the rifle fires about every fifth step; rays are a sliver of the floor either way).
void BM_MissionFloor(benchmark::State& state) {
    const int count = bench_battle::FindBusiestWave().monsters;
    bench_floor::RawBattle floor(count);
    for (auto _ : state) floor.Frame(1);
    state.counters["monsters"] = count;
}
BENCHMARK(BM_MissionFloor)->Unit(benchmark::kMicrosecond);

}  // namespace
