// Start to first frame: the game's window opened as the program opens it, its renderer and
// services installed, the first start-up scene loaded and its first frame drawn and shown,
// against a plain SDL2 program that opens an OpenGL 3.3 window and shows one cleared frame.
// Both in this process, so neither pays for the program's own loading. "ms" is the game's,
// "rawMs" the plain program's, "ratio" the one over the other. Without a display it skips:
// run under xvfb-run -a -s "-screen 0 1280x720x24".
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <chrono>
#include <cstdlib>
#include <memory>

#include "app/Registration.h"
#include "app/Services.h"
#include "engine/core/Scenes.h"
#include "engine/core/World.h"
#include "engine/render/Window.h"
#include "engine/store/Prefs.h"

namespace {

using Clock = std::chrono::steady_clock;

double Ms(Clock::time_point since) {
    return std::chrono::duration<double, std::milli>(Clock::now() - since).count();
}

bool HasDisplay() {
    const char* d = std::getenv("DISPLAY");
    return d && *d;
}

// The plain program: a window, a context, one cleared frame on the screen.
double RawWindowMs() {
    const auto start = Clock::now();
    SDL_InitSubSystem(SDL_INIT_VIDEO);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, 0);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, 0);
    SDL_Window* w = SDL_CreateWindow("raw", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 1280,
                                     720, SDL_WINDOW_OPENGL | SDL_WINDOW_SHOWN);
    SDL_GLContext c = w ? SDL_GL_CreateContext(w) : nullptr;
    if (c) {
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        glFinish();
        SDL_GL_SwapWindow(w);
    }
    const double ms = Ms(start);
    if (c) SDL_GL_DeleteContext(c);
    if (w) SDL_DestroyWindow(w);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return ms;
}

void BM_WindowStartToFirstFrame(benchmark::State& state) {
    if (!HasDisplay()) {
        state.SkipWithError("no display: run under xvfb-run -a -s \"-screen 0 1280x720x24\"");
        return;
    }
    static const bool registered = (app::RegisterAllComponents(), true);
    (void)registered;
    double game = 0, raw = 0, n = 0;
    for (auto _ : state) {
        state.PauseTiming();
        engine::Prefs::Use(nullptr);
        raw += RawWindowMs();
        state.ResumeTiming();
        const auto start = Clock::now();
        {
            auto window = engine::Window::Open({});
            if (!window) {
                state.SkipWithError("no OpenGL 3.3 window could be opened");
                return;
            }
            engine::World world;
            app::InstallServices(world, app::ServiceOptions{false, window.get()});
            world.scenes().LoadNow("0_Boot");
            window->PumpEvents(world);
            world.Frame(1.0f / 60);
            glFinish();
            window->SwapBuffers();
            game += Ms(start);
            state.PauseTiming();
        }
        state.ResumeTiming();
        n += 1;
    }
    state.counters["ms"] = game / n;
    state.counters["rawMs"] = raw / n;
    state.counters["ratio"] = game / raw;
}
BENCHMARK(BM_WindowStartToFirstFrame)->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace
