#include "app/WindowLoop.h"

#include <algorithm>
#include <chrono>
#include <iostream>
#include <thread>

#include "app/BattleTally.h"
#include "app/PlayScript.h"
#include "app/ReplayRecorder.h"
#include "engine/core/App.h"
#include "engine/core/FrameRate.h"
#include "engine/core/Host.h"
#include "engine/core/World.h"
#include "engine/render/RenderQuality.h"
#include "engine/render/Window.h"
#include "engine/store/Prefs.h"
#include "game/data/PrefKeys.h"

namespace app {
namespace {

constexpr int kDefaultFrameRate = 60;  // frames/s when the game sets no target
constexpr float kFixedFrameSeconds = 1.0f / 60.0f;

}  // namespace

int RunWindowLoop(engine::World& world, engine::Window& window, const WindowLoopOptions& options) {
    using Clock = std::chrono::steady_clock;
    const bool capture = !options.screenshot.empty();
    // A counted capture runs unpaced at a fixed step; one that waits for the quit is played.
    const bool fixedStep = capture && options.frames.has_value();
    if (fixedStep) window.SetVSync(false);
    // Played frames follow the wall clock; a counted capture or a recording is as repeatable
    // as a headless run.
    world.SetPacing(fixedStep || options.recorder ? engine::WorldPacing::Repeatable
                                                  : engine::WorldPacing::RealTime);
    auto last = Clock::now();
    auto deadline = last;
    for (long frame = 0; !engine::App::QuitRequested(); ++frame) {
        if (options.frames && frame >= *options.frames) break;
        if (!fixedStep && window.vSync() != engine::FrameRate::vSync)
            window.SetVSync(engine::FrameRate::vSync);

        window.PumpEvents(world);
        if (options.script) options.script->BeforeFrame(world, frame);
        // The graphics setting is read as it is used: the pause menu may change it any frame.
        engine::GraphicsLevel::level =
            engine::Prefs::GetInt(pref::kQUALITY, engine::GraphicsLevel::machineDefault);
        const auto now = Clock::now();
        const float seconds = std::chrono::duration<float>(now - last).count();
        last = now;
        const float step = fixedStep ? kFixedFrameSeconds : std::max(seconds, 1e-4f);
        if (options.recorder) options.recorder->BeforeFrame(step);
        world.Frame(step);
        engine::Host::Current().Update();
        if (options.tally) options.tally->Observe();

        const bool lastFrame = options.frames && frame + 1 >= *options.frames;
        if (capture && (lastFrame || engine::App::QuitRequested())) {
            if (!engine::WritePng(window.ReadPixels(), options.screenshot)) {
                std::cerr << "bulwark: cannot write the screenshot " << options.screenshot << "\n";
                return 1;
            }
        }
        window.SwapBuffers();

        if (fixedStep) continue;
        const int rate = engine::FrameRate::targetFrameRate > 0 ? engine::FrameRate::targetFrameRate
                                                                : kDefaultFrameRate;
        deadline += std::chrono::microseconds(1'000'000 / rate);
        // After a stall (a load, a breakpoint) start the pacing afresh instead of racing.
        if (deadline < Clock::now() - std::chrono::milliseconds(100)) deadline = Clock::now();
        std::this_thread::sleep_until(deadline);
    }
    return 0;
}

}  // namespace app
