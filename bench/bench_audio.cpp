#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/audio/NullAudio.h"
#include "engine/audio/PeakLimiter.h"
#include "engine/audio/SoundBank.h"
#include "engine/core/World.h"

// Synthesis of one clip at 44.1 kHz: a gunshot (made at the first shot if the background
// thread has not reached it) and a music loop (the longest work the clip cache does).
static void BM_SynthesiseClip(benchmark::State& state, const char* name) {
    const auto bank = engine::SoundBank::ForContent();
    if (!bank->Has(name)) state.SkipWithError("no such clip in assets/sounds.json");
    for (auto _ : state) benchmark::DoNotOptimize(bank->Synthesize(name, 44100).data());
    state.counters["audio_s"] = bank->Length(name);
}
BENCHMARK_CAPTURE(BM_SynthesiseClip, gun_rifle, "gun_rifle")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_SynthesiseClip, explosion, "explosion")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SynthesiseClip, music_battle, "music_battle")->Unit(benchmark::kMillisecond);

// The whole bank, as the clip cache's thread works through it after the device opens.
static void BM_SynthesiseWholeBank(benchmark::State& state) {
    const auto bank = engine::SoundBank::ForContent();
    for (auto _ : state)
        for (const std::string& name : bank->Names())
            benchmark::DoNotOptimize(bank->Synthesize(name, 44100).data());
    state.counters["clips"] = static_cast<double>(bank->Names().size());
}
BENCHMARK(BM_SynthesiseWholeBank)->Unit(benchmark::kMillisecond)->Iterations(3);

// A busy battle frame's sound bookkeeping: 50 sources each firing a one-shot, then the
// service's per-frame pass over the voices (volume, mute, finished ones).
static void BM_OneShotsAndVoicePass(benchmark::State& state) {
    engine::World world;
    auto* audio = world.AddService(std::make_unique<engine::NullAudio>());
    std::vector<engine::AudioSource*> sources;
    for (int i = 0; i < 50; ++i)
        sources.push_back(world.CreateObject("Monster")->AddComponent<engine::AudioSource>());
    const engine::AudioClip shot("gun_smg");
    for (auto _ : state) {
        for (engine::AudioSource* s : sources) s->PlayOneShot(shot);
        world.Frame(1 / 60.f);
        audio->ClearRecord();  // the record would grow without end
    }
    state.counters["voices"] = static_cast<double>(audio->VoiceCount());
}
BENCHMARK(BM_OneShotsAndVoicePass)->Unit(benchmark::kMicrosecond);

// The master limiter over one mixing pass (1024 stereo frames, ~23 ms at 44.1 kHz) of a loud
// mix that it has to turn down: its share of the audio thread's budget.
static void BM_LimitOneMixingPass(benchmark::State& state) {
    engine::PeakLimiter::Settings settings;
    settings.inputGain = 0.7f;
    engine::PeakLimiter limiter(44100, 2, settings);
    std::vector<float> pass(2 * 1024);
    for (std::size_t i = 0; i < pass.size(); ++i)
        pass[i] = 1.8f * std::sin(0.013f * static_cast<float>(i / 2));
    for (auto _ : state) {
        std::vector<float> buffer = pass;
        limiter.Process(buffer.data(), 1024);
        benchmark::DoNotOptimize(buffer.data());
    }
    state.counters["audio_ms"] = 1024 * 1000.0 / 44100;
}
BENCHMARK(BM_LimitOneMixingPass)->Unit(benchmark::kMicrosecond);
