// What replays cost: the recorder's share of a battle frame (the busiest mission wave with a
// look report and a fire report every frame, written to a file as `--record` writes it,
// beside the same frame unrecorded), and how much faster than real time a replay of a
// mission stage plays headless (the busiest wave's stage, fought by the balance bot's pilot
// for a minute), as the counter "timesRealTime". BM_RecorderFrame is the recorder alone.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>

#include "app/Registration.h"
#include "app/ReplayRecorder.h"
#include "app/ReplayRun.h"
#include "bench/MissionBattle.h"
#include "engine/core/InputReport.h"
#include "engine/store/Prefs.h"
#include "game/combat/Game_Script.h"
#include "game/data/DataManager.h"
#include "game/data/GameData.h"
#include "game/data/PrefKeys.h"

namespace {

using Kind = engine::InputReport::Kind;

void BM_MissionFrameRecorded(benchmark::State& state) {
    const bool recorded = state.range(0) == 1;
    bench_battle::MissionBattle battle(nullptr);
    battle.LetTheWaveCloseIn(6, 1800);
    const std::string file =
        (std::filesystem::temp_directory_path() / "bulwark_bench.replay").string();
    std::string why;
    std::unique_ptr<app::ReplayRecorder> recorder;
    if (recorded)
        recorder = app::ReplayRecorder::Start(file, app::CurrentRunHeader(7, "bench", false, "none"),
                                              why);
    long frame = 0;
    for (auto _ : state) {
        // The hands of a player who looks around and taps the trigger now and then; the
        // reports change nothing the benchmark's own player does.
        engine::Report(battle.world(), {Kind::LookMotion, 0, engine::Vec2(0, 0)});
        if (++frame % 30 == 0) engine::Report(battle.world(), {Kind::ButtonUp, 0});
        if (recorder) recorder->BeforeFrame(1.0f / 60);
        battle.Frame();
    }
    if (recorder) recorder->Finish(why);
    std::filesystem::remove(file);
    state.SetLabel(recorded ? "recorded" : "not recorded");
}
BENCHMARK(BM_MissionFrameRecorded)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_ReplayMissionStage(benchmark::State& state) {
    app::RegisterAllComponents();
    const bench_battle::BusiestWave& wave = bench_battle::FindBusiestWave();
    auto previous = engine::Prefs::Use(engine::MakeMemoryPrefs());
    app::Replay replay;
    {
        // A new player's record and the stage's hand-over keys, as the loading screen leaves them.
        engine::World setUp;
        DataManager* data = DataManager::Instance();
        SetUpNewRecord(data->gameData);
        data->SaveData();
        engine::Prefs::SetInt(pref::kSTAGE, wave.stage);
        engine::Prefs::SetInt(pref::kMODE_TYPE, 0);
        engine::Prefs::SetInt(pref::kDIFFICULT, 0);
        replay.header = app::CurrentRunHeader(7, wave.scene, /*autoplay=*/true, "none");
    }
    replay.frames.resize(60 * 60);  // a minute at 60 frames a second, the pilot's hands only
    double played = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(app::PlayReplay(replay, nullptr));
        played += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    engine::Prefs::Use(std::move(previous));
    state.SetLabel(wave.scene + " stage " + std::to_string(wave.stage));
    state.counters["timesRealTime"] =
        60.0 * static_cast<double>(state.iterations()) / std::max(played, 1e-9);
}
BENCHMARK(BM_ReplayMissionStage)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

namespace {

// The recorder alone: a frame with one look report, as BM_MissionFrameRecorded records it.
void BM_RecorderFrame(benchmark::State& state) {
    engine::World world;
    const std::string file =
        (std::filesystem::temp_directory_path() / "bulwark_bench_recorder.replay").string();
    std::string why;
    auto recorder =
        app::ReplayRecorder::Start(file, app::CurrentRunHeader(7, "bench", false, "none"), why);
    for (auto _ : state) {
        engine::Report(world, {Kind::LookMotion, 0, engine::Vec2(0, 0)});
        recorder->BeforeFrame(1.0f / 60);
    }
    recorder->Finish(why);
    std::filesystem::remove(file);
}
BENCHMARK(BM_RecorderFrame);

}  // namespace
