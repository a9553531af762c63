// Each drawn scene against the yardstick (RawLitScene.h): the game draws the scene in a real
// window through the OpenGL renderer at a graphics level, counting the lit triangles its
// cameras draw; then a plain SDL2 + GL program draws as many lit triangles, with a sun
// shadow map and a full-screen pass, in a window of the same size. "fps" is the game's
// frames a second (logic, physics, drawing, swap, every frame finished with glFinish),
// "rawFps" the plain program's, "ratio" the one over the other; "litTriangles" what was
// matched, "drawCalls" every draw call of the game's frame, "ms_" the drawing time of each
// of the renderer's passes (timestamp queries) and "MB_" the memory account of the game's
// scene.
//
// Arguments: the scene (0 the busiest mission wave of MissionBattle.h, after its walk-in;
// 1 the lobby "3_Lobby", 2 the stage select "7_Select", 3 to 9 the other menus of
// kMenuScenes) and the graphics level (0 fast, 2 best; RenderQuality.h). The window is 1280 x 720,
// or BULWARK_BENCH_WINDOW=WxH (2340x1080 for a phone; give Xvfb a screen that large). Without a
// display it skips: run under xvfb-run -a -s "-screen 0 2340x1080x24", pinned with taskset as the
// README of the battle benchmarks says. BULWARK_BENCH_SCREENSHOT=PREFIX writes
// PREFIX-scene-level.png.
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "app/Registration.h"
#include "app/Services.h"
#include "bench/MissionBattle.h"
#include "bench/RawLitScene.h"
#include "engine/core/MemoryAccount.h"
#include "engine/core/Scenes.h"
#include "engine/core/World.h"
#include "engine/render/RenderQuality.h"
#include "engine/render/RenderService.h"
#include "engine/render/Window.h"
#include "engine/store/Prefs.h"

namespace {

constexpr int kSettleFrames = 120;  // menus: their tweens and loads; the battle walks in first
constexpr int kWalkInFrames = 300;
constexpr int kMeasuredFrames = 240;
constexpr const char* kMenuScenes[] = {"3_Lobby",    "7_Select",    "4_Shop",
                                       "5_Weapon",   "6_Character", "10_Mine",
                                       "11_Upgrade", "12_Armor",    "16_RewardLog"};

bool HasDisplay() {
    const char* d = std::getenv("DISPLAY");
    return d && *d;
}

void WindowSize(int& width, int& height) {
    width = 1280;
    height = 720;
    if (const char* size = std::getenv("BULWARK_BENCH_WINDOW"))
        if (std::sscanf(size, "%dx%d", &width, &height) != 2 || width <= 0 || height <= 0) {
            width = 1280;
            height = 720;
        }
}

// A menu scene as the program opens it, with a fresh in-memory store.
class MenuScene {
public:
    MenuScene(engine::Window* window, const char* scene) {
        static const bool registered = (app::RegisterAllComponents(), true);
        (void)registered;
        engine::Prefs::Use(nullptr);
        app::InstallServices(world_, app::ServiceOptions{false, window});
        ok_ = world_.scenes().LoadNow(scene);
    }
    bool ok() const { return ok_; }
    void Frame() { world_.Frame(1.0f / 60); }
    engine::World& world() { return world_; }

private:
    engine::World world_;
    bool ok_ = false;
};

void BM_DrawnVsRaw(benchmark::State& state) {
    if (!HasDisplay()) {
        state.SkipWithError("no display: run under xvfb-run -a -s \"-screen 0 2340x1080x24\"");
        return;
    }
    const int scene = static_cast<int>(state.range(0));
    engine::GraphicsLevel::level = static_cast<int>(state.range(1));
    int width = 0, height = 0;
    WindowSize(width, height);
    engine::WindowOptions options;
    options.vSync = false;
    options.width = width;
    options.height = height;
    double litTriangles = 0, drawCalls = 0, frames = 0;
    std::string label;
    {
        std::unique_ptr<engine::Window> window = engine::Window::Open(options);
        if (!window) {
            state.SkipWithError("no OpenGL 3.3 window could be opened");
            return;
        }
        std::unique_ptr<bench_battle::MissionBattle> battle;
        std::unique_ptr<MenuScene> menu;
        engine::World* world = nullptr;
        if (scene == 0) {
            battle = std::make_unique<bench_battle::MissionBattle>(window.get());
            world = &battle->world();
            const auto& wave = battle->wave();
            label = wave.scene + " stage " + std::to_string(wave.stage) + " wave " +
                    std::to_string(wave.wave + 1);
        } else {
            menu = std::make_unique<MenuScene>(window.get(), kMenuScenes[scene - 1]);
            if (!menu->ok()) {
                state.SkipWithError("the scene does not load");
                return;
            }
            world = &menu->world();
            label = kMenuScenes[scene - 1];
        }
        auto frame = [&] {
            window->PumpEvents(*world);
            if (battle)
                battle->Frame();
            else
                menu->Frame();
            glFinish();
            window->SwapBuffers();
        };
        auto* renderer = world->GetService<engine::RenderService>();
        if (renderer) renderer->timePasses = true;
        for (int i = 0; i < (battle ? kWalkInFrames : kSettleFrames); ++i) frame();
        std::array<double, engine::kRenderPasses> passMs{};
        for (auto _ : state) {
            frame();
            state.PauseTiming();
            if (renderer) {
                litTriangles += renderer->stats().litTriangles;
                drawCalls += renderer->stats().drawCalls;
                for (int i = 0; i < engine::kRenderPasses; ++i)
                    passMs[i] += renderer->stats().gpuMs[i];
            }
            frames += 1;
            state.ResumeTiming();
        }
        if (const char* prefix = std::getenv("BULWARK_BENCH_SCREENSHOT")) {
            window->PumpEvents(*world);
            battle ? battle->Frame() : menu->Frame();
            const std::string file = std::string(prefix) + "-" + std::to_string(scene) + "-" +
                                     std::to_string(state.range(1)) + ".png";
            if (!engine::WritePng(window->ReadPixels(), file))
                std::fprintf(stderr, "bench: cannot write %s\n", file.c_str());
        }
        for (int i = 0; i < engine::kRenderPasses; ++i)
            state.counters[std::string("ms_") +
                           engine::RenderPassName(static_cast<engine::RenderPass>(i))] =
                passMs[i] / std::max(frames, 1.0);
        for (int i = 0; i < static_cast<int>(engine::MemoryKind::Count); ++i) {
            const auto kind = static_cast<engine::MemoryKind>(i);
            state.counters[std::string("MB_") + engine::MemoryAccount::Name(kind)] =
                static_cast<double>(engine::MemoryAccount::Bytes(kind)) / (1 << 20);
        }
    }
    engine::GraphicsLevel::level = engine::GraphicsLevel::kBest;  // as the other benchmarks draw
    litTriangles /= std::max(frames, 1.0);
    bench_raw::RawLitScene raw(width, height, static_cast<int>(litTriangles));
    if (!raw.ok()) {
        state.SkipWithError("the plain GL program could not start");
        return;
    }
    const double rawFps = raw.Run(kMeasuredFrames);
    state.SetLabel(label + " level " + std::to_string(state.range(1)) + " " +
                   std::to_string(width) + "x" + std::to_string(height));
    state.counters["fps"] = benchmark::Counter(frames, benchmark::Counter::kIsRate);
    state.counters["rawFps"] = rawFps;
    // The ratio of rates, from the time per frame the framework measured.
    state.counters["ratio"] = benchmark::Counter(frames / rawFps, benchmark::Counter::kIsRate);
    state.counters["litTriangles"] = litTriangles;
    state.counters["drawCalls"] = drawCalls / std::max(frames, 1.0);
}
BENCHMARK(BM_DrawnVsRaw)
    ->ArgsProduct({{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}, {0, 2}})
    ->Iterations(kMeasuredFrames)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
