// The busiest mission battle drawn: the same frame as BM_MissionFrame (MissionBattle.h) in
// a real 1280 x 720 window through the OpenGL renderer, as the program opens it (vertical
// sync off so the figure is the machine's, not the display's). Under Xvfb that is Mesa's
// llvmpipe software rasteriser, the slowest machine the game meets. The wave spawns and
// walks in for 5 s; the figure covers the next 4 s, in which it crosses the square to the
// player; "fps" is frames a second of the whole frame (logic, physics, drawing, swap),
// "allThreadsCpuMs" the CPU time of every thread per frame (the rasteriser's threads do the
// drawing: on a quiet machine of N cores a frame takes about that / N, and never less than
// the main thread's "CPU"), "meshDraws" the draw calls of the mesh passes.
//
// Arguments: the multisampling (4 as the game opens its window, 0 without) and whether alike
// mesh renderers share instanced draws (1, as the game draws) or each has its own (0).
//
// Without a display it skips: run under xvfb-run -a -s "-screen 0 1280x720x24". With
// BULWARK_BENCH_SCREENSHOT=FILE.png the last frame is written there, to compare the picture
// before and after a change to the renderer.
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <memory>

#include "bench/MissionBattle.h"
#include "engine/render/GLRenderer.h"
#include "engine/render/RenderService.h"
#include "engine/render/Window.h"

namespace {

constexpr int kWalkInFrames = 300;
constexpr int kMeasuredFrames = 240;

// CPU seconds of every thread of the process: the rasteriser's threads do most of the
// drawing, and on a shared machine their total work varies less than the wall time.
double ProcessSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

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
    const bool batched = state.range(1) != 0;
    std::unique_ptr<engine::Window> window = engine::Window::Open(options);
    if (!window) {
        state.SkipWithError("no OpenGL 3.3 window could be opened");
        return;
    }
    bench_battle::MissionBattle battle(window.get());
    if (!batched)
        if (auto* gl = dynamic_cast<engine::GLRenderer*>(
                battle.world().GetService<engine::RenderService>()))
            gl->SetMaxInstancesPerDraw(1);
    auto frame = [&] {
        window->PumpEvents(battle.world());
        battle.Frame();
        glFinish();  // count the drawing, not just its submission
    };
    for (int i = 0; i < kWalkInFrames; ++i) {
        frame();
        window->SwapBuffers();
    }
    double onScreen = 0, meshes = 0, draws = 0;
    const double cpuBefore = ProcessSeconds();
    for (auto _ : state) {
        frame();
        state.PauseTiming();
        onScreen += battle.MonstersOnScreen();
        if (const auto* r = battle.world().GetService<engine::RenderService>())
            meshes += r->stats().meshes, draws += r->stats().meshDrawCalls;
        state.ResumeTiming();
        window->SwapBuffers();
    }
    const double cpu = ProcessSeconds() - cpuBefore;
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
    state.counters["meshDraws"] = draws / frames;
    state.counters["fps"] = benchmark::Counter(frames, benchmark::Counter::kIsRate);
    state.counters["allThreadsCpuMs"] = cpu * 1000 / frames;  // per frame
}
BENCHMARK(BM_MissionFrameGL)
    ->Args({4, 1})
    ->Args({0, 1})
    ->Args({4, 0})
    ->Iterations(kMeasuredFrames)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
