// Two cameras at one eye, as the first-person view draws: the world camera leaves out the
// view-model layer, and a camera drawn after it shows only that layer, with a fresh depth
// and a near plane of its own. Needs a display (CTest's "windowed" run).
#include <gtest/gtest.h>

#include <cstdlib>

#include "app/Services.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsLayers.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Window.h"

namespace {

using engine::Vec3;

bool HaveDisplay() {
    const char* d = std::getenv("DISPLAY");
    return d && *d;
}

engine::Camera* AddCamera(engine::World& world, const char* name, float depth, float nearPlane,
                          unsigned layers) {
    auto* cam = world.CreateObject(name)->AddComponent<engine::Camera>();
    cam->fieldOfView = 40;
    cam->nearClipPlane = nearPlane;
    cam->depth = depth;
    cam->cullingMask.bits = layers;
    return cam;
}

void AddBox(engine::World& world, Vec3 at, Vec3 size, engine::Color colour, int layer) {
    engine::SceneObject* o = world.CreateObject("Box");
    o->layer = layer;
    o->transform().SetPosition(at);
    o->transform().localScale = size;
    auto* r = o->AddComponent<engine::MeshRenderer>();
    r->material = engine::Material(colour);
    r->material.shader.name = "Unlit";
}

}  // namespace

TEST(WindowedRenderer, a_view_model_camera_draws_its_layer_over_a_wall_the_world_camera_shows) {
    if (!HaveDisplay()) GTEST_SKIP() << "no display";
    auto window = engine::Window::Open({});
    ASSERT_TRUE(window);
    engine::World world;
    app::InstallServices(world, {true, window.get()});
    constexpr int kViewModel = engine::PhysicsLayer::kViewModel;
    const unsigned viewModel = engine::Layers::Mask(kViewModel);
    AddCamera(world, "Eye", 0, 0.3f, ~viewModel);
    engine::Camera* arms = AddCamera(world, "Arms", 1, 0.01f, viewModel);

    AddBox(world, {0, 0, 1}, {4, 4, 0.1f}, {1, 0, 0, 1}, 0);  // a red wall the eye stands at
    // A green gun beyond the wall in the middle, a blue hand closer than the world's near
    // plane on the left, a yellow sleeve between the eye and the wall on the right.
    AddBox(world, {0, 0, 2}, {0.3f, 0.3f, 0.3f}, {0, 1, 0, 1}, kViewModel);
    AddBox(world, {-0.06f, 0, 0.1f}, {0.02f, 0.02f, 0.02f}, {0, 0, 1, 1}, kViewModel);
    AddBox(world, {0.3f, 0, 0.6f}, {0.1f, 0.1f, 0.1f}, {1, 1, 0, 1}, kViewModel);

    // A flash at the gun's muzzle, beyond the wall too: effects keep to their camera's layers.
    engine::SceneObject* flashObject = world.CreateObject("Flash");
    flashObject->layer = kViewModel;
    flashObject->transform().SetPosition({0.4f, 0.3f, 2});
    auto* flash = flashObject->AddComponent<engine::ParticleSystem>();
    flash->playOnAwake = false;
    flash->startSpeed = {0, 0};
    flash->startLifetime = {10, 10};
    flash->startSize = {0.3f, 0.3f};
    flash->startColor = {0, 1, 1, 1};
    flash->texture = {"white"};
    flash->Emit(1);

    auto frame = [&] {
        window->PumpEvents(world);
        world.Frame(1 / 60.f);
        const engine::Image img = window->ReadPixels();
        window->SwapBuffers();
        return img;
    };
    auto rgb = [](const engine::Image& img, int x, int y) {
        const std::uint8_t* p = img.At(x, y);
        return std::array<int, 3>{p[0], p[1], p[2]};
    };
    frame();
    engine::Image img = frame();
    ASSERT_EQ(img.width, 1280);
    // Pixels from the middle for a point x units aside and z ahead, 40 degrees high.
    auto across = [](float x, float z) { return 640 + static_cast<int>(x / (z * 0.364f) * 360); };
    const int handX = across(-0.06f, 0.1f), sleeveX = across(0.3f, 0.6f);
    EXPECT_EQ(rgb(img, 640, 360), (std::array<int, 3>{0, 255, 0}));  // the gun, over the wall
    EXPECT_EQ(rgb(img, handX, 360), (std::array<int, 3>{0, 0, 255}));
    EXPECT_EQ(rgb(img, sleeveX, 360), (std::array<int, 3>{255, 255, 0}));
    EXPECT_EQ(rgb(img, 640, 100), (std::array<int, 3>{255, 0, 0}));  // the wall round them
    const int flashX = across(0.4f, 2), flashY = 360 - static_cast<int>(0.3f / (2 * 0.364f) * 360);
    EXPECT_GT(rgb(img, flashX, flashY)[1], 240);  // cyan added to the red wall
    EXPECT_GT(rgb(img, flashX, flashY)[2], 240);

    arms->enabled = false;  // the world camera alone leaves the view-model layer out
    img = frame();
    EXPECT_EQ(rgb(img, 640, 360), (std::array<int, 3>{255, 0, 0}));
    EXPECT_EQ(rgb(img, handX, 360), (std::array<int, 3>{255, 0, 0}));
    EXPECT_EQ(rgb(img, sleeveX, 360), (std::array<int, 3>{255, 0, 0}));
    EXPECT_EQ(rgb(img, flashX, flashY), (std::array<int, 3>{255, 0, 0}));
}
