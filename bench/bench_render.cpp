// Frame time of the showcase at 1280 x 720 with 300 mesh renderers and 200 widgets (sun
// shadows on, 4x multisampling and without): drawn
// by the OpenGL renderer in a real window (under Xvfb that is Mesa's llvmpipe software
// rasteriser, the slowest machine the game meets), and with the null renderer, which shows
// what the frame costs before any drawing (gathering, UI layout, the OnGUI pass).
// Without a display the GL case skips: run under xvfb-run -a -s "-screen 0 1280x720x24".
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "app/Registration.h"
#include "app/Services.h"
#include "engine/core/Scenes.h"
#include "engine/core/World.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Window.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UISprite.h"

namespace {

constexpr int kMeshRenderers = 300;
constexpr int kWidgets = 200;

void RegisterOnce() {
    static const bool done = (app::RegisterAllComponents(), true);
    (void)done;
}

bool HasDisplay() {
    const char* d = std::getenv("DISPLAY");
    return d && *d;
}

// Fills the showcase up to the counts: rows of props down the valley and a panel of icons
// with their numbers at the screen's left edge.
void Populate(engine::World& world) {
    const engine::Color colours[] = {{0.72f, 0.25f, 0.2f, 1},
                                     {0.3f, 0.55f, 0.28f, 1},
                                     {0.55f, 0.45f, 0.3f, 1},
                                     {0.45f, 0.5f, 0.6f, 1}};
    const engine::PrimitiveMesh meshes[] = {
        engine::PrimitiveMesh::Box, engine::PrimitiveMesh::Sphere, engine::PrimitiveMesh::Cone,
        engine::PrimitiveMesh::Cylinder};
    int have = static_cast<int>(world.FindAllOfType<engine::MeshRenderer>().size());
    for (int i = 0; have < kMeshRenderers; ++i, ++have) {
        engine::SceneObject* o = world.CreateObject("Prop" + std::to_string(i));
        const float side = (i % 2 == 0) ? -1.0f : 1.0f;
        o->transform().localPosition = {side * (6.0f + (i / 2) % 6 * 1.6f), 0.5f,
                                        14.0f + static_cast<float>(i / 12) * 2.5f};
        o->transform().localScale = engine::Vec3(0.9f);
        auto* r = o->AddComponent<engine::MeshRenderer>();
        r->mesh = meshes[i % 4];
        r->material.color = colours[(i / 3) % 4];
    }
    engine::SceneObject* panel = world.CreateObject("BenchPanel");
    panel->AddComponent<engine::UIPanel>();
    int widgets = static_cast<int>(world.FindAllOfType<engine::UIWidget>().size());
    for (int i = 0; widgets < kWidgets; ++i, ++widgets) {
        engine::SceneObject* o = world.CreateObject("W" + std::to_string(i), &panel->transform());
        o->transform().localPosition = {12.0f + (i % 4) * 44.0f, 100.0f + (i / 4) * 11.0f, 0};
        if (i % 2 == 0) {
            auto* s = o->AddComponent<engine::UISprite>();
            s->spriteName = (i % 4 == 0) ? "Gem_01" : "star_full";
            s->anchor = s->pivot = {0, 0};
            s->size = {20, 20};
        } else {
            auto* l = o->AddComponent<engine::UILabel>();
            l->text = std::to_string(i * 37);
            l->anchor = l->pivot = {0, 0};
            l->size = {40, 20};
            l->fontSize = 16;
        }
    }
}

}  // namespace

static void BM_ShowcaseFrameGL(benchmark::State& state) {
    if (!HasDisplay()) {
        state.SkipWithError("no display: run under xvfb-run -a -s \"-screen 0 1280x720x24\"");
        return;
    }
    RegisterOnce();
    engine::WindowOptions options;
    options.vSync = false;
    options.samples = static_cast<int>(state.range(0));
    std::unique_ptr<engine::Window> window = engine::Window::Open(options);
    if (!window) {
        state.SkipWithError("no OpenGL 3.3 window could be opened");
        return;
    }
    {
        engine::World world;
        app::InstallServices(world, app::ServiceOptions{true, window.get()});
        if (!world.scenes().LoadNow("Showcase")) {
            state.SkipWithError("the Showcase scene does not load");
            return;
        }
        Populate(world);
        for (int i = 0; i < 10; ++i) world.Frame(1 / 60.f);  // uploads, text pictures
        for (auto _ : state) {
            window->PumpEvents(world);
            world.Frame(1 / 60.f);
            glFinish();  // count the drawing, not just its submission
            window->SwapBuffers();
        }
        state.counters["width"] = window->drawableWidth();
        state.counters["height"] = window->drawableHeight();
        state.counters["meshes"] =
            static_cast<double>(world.FindAllOfType<engine::MeshRenderer>().size());
        state.counters["widgets"] =
            static_cast<double>(world.FindAllOfType<engine::UIWidget>().size());
    }
}
// The argument is the multisampling: 4 as the game opens its window (on a software
// rasteriser that becomes edge smoothing after drawing, Window.h), 0 without.
BENCHMARK(BM_ShowcaseFrameGL)->Arg(4)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

static void BM_ShowcaseFrameNull(benchmark::State& state) {
    RegisterOnce();
    engine::World world;
    app::InstallServices(world, app::ServiceOptions{true, nullptr});
    if (!world.scenes().LoadNow("Showcase")) {
        state.SkipWithError("the Showcase scene does not load");
        return;
    }
    Populate(world);
    for (auto _ : state) world.Frame(1 / 60.f);
    state.counters["meshes"] =
        static_cast<double>(world.FindAllOfType<engine::MeshRenderer>().size());
    state.counters["widgets"] = static_cast<double>(world.FindAllOfType<engine::UIWidget>().size());
}
BENCHMARK(BM_ShowcaseFrameNull)->Unit(benchmark::kMillisecond);
