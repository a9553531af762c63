// The busiest mission battle drawn: the same frame as BM_MissionFrame (MissionBattle.h) in
// a real 1280 x 720 window through the OpenGL renderer, as the program opens it (vertical
// sync off so the figure is the machine's, not the display's). Under Xvfb that is Mesa's
// llvmpipe software rasteriser, the slowest machine the game meets. The wave spawns and
// walks in for 5 s; the figure covers the next 4 s, in which it crosses the square to the
// player; "fps" is frames a second of the whole frame (logic, physics, drawing, swap).
//
// Without a display it skips: run under xvfb-run -a -s "-screen 0 1280x720x24". With
// BULWARK_BENCH_SCREENSHOT=FILE.png the last frame is written there, to compare the picture
// before and after a change to the renderer.
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <cstdio>
#include <cstdlib>
#include <memory>

#include "bench/MissionBattle.h"
#include "engine/render/RenderService.h"
#include "engine/render/Window.h"

namespace {

constexpr int kWalkInFrames = 300;
constexpr int kMeasuredFrames = 240;

bool HasDisplay() {
    const char* d = std::getenv("DISPLAY");
    return d && *d;
}

void BM_MissionFrameGL(benchmark::State& state) {
    if (!HasDisplay()) {
        state.SkipWithError("no display: run under xvfb-run -a -s \"-screen 0 1280x720x24\"");
        return;
    }
    engine::WindowOptions options;
    options.vSync = false;
    options.samples = static_cast<int>(state.range(0));
    std::unique_ptr<engine::Window> window = engine::Window::Open(options);
    if (!window) {
        state.SkipWithError("no OpenGL 3.3 window could be opened");
        return;
    }
    bench_battle::MissionBattle battle(window.get());
    auto frame = [&] {
        window->PumpEvents(battle.world());
        battle.Frame();
        glFinish();  // count the drawing, not just its submission
    };
    for (int i = 0; i < kWalkInFrames; ++i) {
        frame();
        window->SwapBuffers();
    }
    double onScreen = 0, meshes = 0;
    for (auto _ : state) {
        frame();
        state.PauseTiming();
        onScreen += battle.MonstersOnScreen();
        if (const auto* r = battle.world().GetService<engine::RenderService>())
            meshes += r->stats().meshes;
        state.ResumeTiming();
        window->SwapBuffers();
    }
    if (const char* file = std::getenv("BULWARK_BENCH_SCREENSHOT")) {
        frame();
        if (!engine::WritePng(window->ReadPixels(), file))
            std::fprintf(stderr, "bench: cannot write %s\n", file);
    }
    const auto& wave = battle.wave();
    state.SetLabel(wave.scene + " stage " + std::to_string(wave.stage) + " wave " +
                   std::to_string(wave.wave + 1));
    const double frames = static_cast<double>(state.iterations());
    state.counters["monsters"] = wave.monsters;
    state.counters["onScreen"] = onScreen / frames;
    state.counters["meshes"] = meshes / frames;
    state.counters["fps"] = benchmark::Counter(frames, benchmark::Counter::kIsRate);
}
// The argument is the multisampling: 4 as the game opens its window, 0 without.
BENCHMARK(BM_MissionFrameGL)
    ->Arg(4)
    ->Arg(0)
    ->Iterations(kMeasuredFrames)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
