// A software rasteriser's window has no multisampling: the renderer draws the scene off
// screen and smooths its edges on the way into the window, then draws the screen layers
// sharp. The picture must be the unsmoothed one everywhere but next to an edge. Needs a
// display (CTest's "windowed" run).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <utility>

#include "app/Services.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/GUI.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Window.h"

namespace {

using engine::Vec3;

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

// A red box turned on its corner in front of the sky, and the picture; one frame of it.
engine::Image Draw(const engine::WindowOptions& options, bool& smoothed) {
    auto window = engine::Window::Open(options);
    if (!window) return {};
    smoothed = window->smoothsEdgesAfterDrawing();
    engine::World world;
    app::InstallServices(world, {true, window.get()});
    engine::SceneObject* eye = world.CreateObject("Eye");
    eye->AddComponent<engine::Camera>()->fieldOfView = 40;
    engine::SceneObject* box = world.CreateObject("Box");
    box->transform().SetPosition({0, 0, 5});
    box->transform().SetEulerAngles({0, 0, 30});
    auto* r = box->AddComponent<engine::MeshRenderer>();
    r->material = engine::Material(engine::Color(1, 0, 0, 1));
    r->material.shader.name = "Unlit";
    world.CreateObject("Picture")->AddComponent<Picture>();
    engine::Image img;
    for (int i = 0; i < 2; ++i) {
        window->PumpEvents(world);
        world.Frame(1 / 60.f);
        img = window->ReadPixels();
        window->SwapBuffers();
    }
    return img;
}

TEST(WindowedRenderer, a_software_rasteriser_smooths_the_scene_edges_and_draws_the_screen_sharp) {
    if (!HaveDisplay()) GTEST_SKIP() << "no display";
    bool smoothed = false, plainSmoothed = true;
    const engine::Image plain = Draw({.samples = 0}, plainSmoothed);
    const engine::Image img = Draw({}, smoothed);
    ASSERT_FALSE(plain.empty());
    ASSERT_FALSE(img.empty());
    EXPECT_FALSE(plainSmoothed);  // nothing asked for
    if (!smoothed) GTEST_SKIP() << "this display's renderer multisamples";

    ASSERT_EQ(img.width, plain.width);
    ASSERT_EQ(img.height, plain.height);
    // Within one step of 255: drawing into a picture rounds a shade now and then the other
    // way than drawing into the window does.
    auto same = [](const engine::Image& a, const engine::Image& b, int x, int y) {
        for (int c = 0; c < 3; ++c)
            if (std::abs(a.At(x, y)[c] - b.At(x, y)[c]) > 1) return false;
        return true;
    };
    // Next to an edge of the plain picture: a pixel within two of one of another colour.
    auto nearEdge = [&](int x, int y) {
        const std::uint8_t* p = plain.At(x, y);
        for (int dy = -2; dy <= 2; ++dy)
            for (int dx = -2; dx <= 2; ++dx) {
                const int nx = x + dx, ny = y + dy;
                if (nx < 0 || ny < 0 || nx >= plain.width || ny >= plain.height) continue;
                const std::uint8_t* q = plain.At(nx, ny);
                if (std::abs(p[0] - q[0]) + std::abs(p[1] - q[1]) + std::abs(p[2] - q[2]) > 24)
                    return true;
            }
        return false;
    };
    int smoothedEdge = 0, changedElsewhere = 0;
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x) {
            if (same(img, plain, x, y)) continue;
            if (nearEdge(x, y))
                ++smoothedEdge;
            else
                ++changedElsewhere;
        }
    EXPECT_GT(smoothedEdge, 100) << "the box's slanted edges were not smoothed";
    EXPECT_EQ(changedElsewhere, 0);
    // Smoothing blends across an edge and moves nothing: the box's red weighs in at the
    // same place.
    auto redCentre = [](const engine::Image& a) {
        double sx = 0, sy = 0, sum = 0;
        for (int y = 0; y < a.height; ++y)
            for (int x = 0; x < a.width; ++x) {
                const double red = std::max(0, a.At(x, y)[0] - a.At(x, y)[1]);
                sx += red * x, sy += red * y, sum += red;
            }
        return std::pair{sx / sum, sy / sum};
    };
    const auto [px, py] = redCentre(plain);
    const auto [sx, sy] = redCentre(img);
    EXPECT_NEAR(sx, px, 0.2);
    EXPECT_NEAR(sy, py, 0.2);
    // The screen layers come after the smoothing: the picture's corner is as sharp as ever.
    for (const auto& [x, y] : {std::pair{100, 100}, {99, 99}, {299, 249}, {300, 250}})
        EXPECT_TRUE(same(img, plain, x, y)) << x << ", " << y;
}

}  // namespace
