// The graphics levels cost what they say: the fast level leaves out the sun's shadow map and
// draws the 3D picture at half size, stretched into the window, while the screen layers stay
// sharp; the best one draws the picture the renderer always drew. F3 switches the frame-rate
// read-out. Needs a display (CTest's "windowed" run).
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "app/Services.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/GUI.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderQuality.h"
#include "engine/render/RenderService.h"
#include "engine/render/Window.h"

namespace {

bool HaveDisplay() {
    const char* d = std::getenv("DISPLAY");
    return d && *d;
}

// A white picture over the scene, as the scope is drawn.
class Picture : public engine::Component {
public:
    void OnGUI() override { engine::GUI::DrawTexture({100, 100, 200, 150}, {"white"}); }
    static void Describe(engine::TypeBuilder<Picture>&) {}
};

struct Frame {
    engine::Image image;
    engine::RenderStats stats;
};

// A sunlit box on a floor, the picture over it; the second frame at `level`.
Frame Draw(int level) {
    engine::GraphicsLevel::level = level;
    Frame out;
    auto window = engine::Window::Open({});
    if (!window) return out;
    engine::World world;
    app::InstallServices(world, {true, window.get()});
    engine::SceneObject* eye = world.CreateObject("Eye");
    eye->AddComponent<engine::Camera>()->fieldOfView = 50;
    eye->transform().SetPosition({0, 3, -4});
    eye->transform().SetEulerAngles({30, 0, 0});
    engine::SceneObject* sun = world.CreateObject("Sun");
    sun->AddComponent<engine::Light>()->type = engine::LightType::Directional;
    sun->transform().SetEulerAngles({50, 30, 0});
    for (const auto& [name, mesh, at, size] :
         {std::tuple{"Floor", engine::PrimitiveMesh::Box, engine::Vec3(0, -0.5f, 4),
                     engine::Vec3(20, 1, 20)},
          std::tuple{"Box", engine::PrimitiveMesh::Box, engine::Vec3(0, 0.5f, 3),
                     engine::Vec3(1)}}) {
        engine::SceneObject* o = world.CreateObject(name);
        o->transform().SetPosition(at);
        o->transform().localScale = size;
        auto* r = o->AddComponent<engine::MeshRenderer>();
        r->mesh = mesh;
        r->material = engine::Material(engine::Color(0.45f, 0.5f, 0.55f, 1));
    }
    world.CreateObject("Picture")->AddComponent<Picture>();
    for (int i = 0; i < 2; ++i) {
        window->PumpEvents(world);
        world.Frame(1 / 60.f);
        out.image = window->ReadPixels();
        out.stats = world.GetService<engine::RenderService>()->stats();
        window->SwapBuffers();
    }
    engine::GraphicsLevel::level = engine::GraphicsLevel::kBest;
    return out;
}

bool White(const engine::Image& img, int x, int y) {
    const std::uint8_t* p = img.At(x, y);
    return p[0] == 255 && p[1] == 255 && p[2] == 255;
}

TEST(WindowedRenderer, the_fast_level_leaves_out_shadows_and_pixels_and_keeps_the_screen_sharp) {
    if (!HaveDisplay()) GTEST_SKIP() << "no display";
    const Frame best = Draw(engine::GraphicsLevel::kBest);
    const Frame fast = Draw(engine::GraphicsLevel::kFast);
    ASSERT_FALSE(best.image.empty());
    ASSERT_FALSE(fast.image.empty());
    // The same meshes lit, but no shadow map: the floor and the box each drew into it.
    EXPECT_EQ(fast.stats.litTriangles, best.stats.litTriangles);
    EXPECT_GT(fast.stats.litTriangles, 0);
    EXPECT_EQ(best.stats.meshDrawCalls - fast.stats.meshDrawCalls, 1);  // one batch of boxes
    // The picture over the scene keeps its edge to the pixel at both levels.
    for (const Frame* f : {&best, &fast}) {
        EXPECT_TRUE(White(f->image, 100, 100));
        EXPECT_TRUE(White(f->image, 299, 249));
        EXPECT_FALSE(White(f->image, 99, 99));
        EXPECT_FALSE(White(f->image, 300, 250));
    }
    // The scene around it is the same picture, only softer: close in colour on average.
    long difference = 0, pixels = 0;
    for (int y = 300; y < fast.image.height; y += 7)
        for (int x = 0; x < fast.image.width; x += 7, ++pixels)
            for (int c = 0; c < 3; ++c)
                difference += std::abs(fast.image.At(x, y)[c] - best.image.At(x, y)[c]);
    EXPECT_LT(difference / (pixels * 3), 24);
}

TEST(WindowedRenderer, f3_switches_the_frame_rate_read_out) {
    if (!HaveDisplay()) GTEST_SKIP() << "no display";
    auto window = engine::Window::Open({});
    ASSERT_TRUE(window);
    engine::World world;
    app::InstallServices(world, {true, window.get()});
    world.CreateObject("Eye")->AddComponent<engine::Camera>();
    auto* renderer = world.GetService<engine::RenderService>();
    auto pressF3 = [&] {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = SDLK_F3;
        e.key.keysym.scancode = SDL_SCANCODE_F3;
        SDL_PushEvent(&e);
        window->PumpEvents(world);
    };
    EXPECT_FALSE(renderer->readout().shown);
    pressF3();
    EXPECT_TRUE(renderer->readout().shown);
    // Frames until the read-out has averaged half a second of them.
    for (int i = 0; i < 2000 && renderer->readout().framesPerSecond() == 0; ++i) {
        window->PumpEvents(world);
        world.Frame(1 / 60.f);
        window->SwapBuffers();
    }
    const auto& lines = renderer->readout().lines();
    std::string all;
    for (const std::string& line : lines) all += line + "\n";
    for (const char* shown : {" fps ", " ms", "draw calls", "triangles", "shadows", "memory",
                              "textures", "atlas", "fonts", "render targets", "meshes", "audio"})
        EXPECT_NE(all.find(shown), std::string::npos) << shown << " in\n" << all;
    EXPECT_GT(renderer->readout().framesPerSecond(), 0);
    pressF3();
    EXPECT_FALSE(renderer->readout().shown);
}

}  // namespace
