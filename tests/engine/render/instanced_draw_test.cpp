// The GL renderer draws alike mesh renderers as one instanced draw: the picture must be the
// one it draws with every renderer on its own, and each instance must keep its own place,
// colour and winding; each draw is lit by the lamps within its reach alone, which must
// light it as all of them would. Needs a display (CTest's "windowed" run).
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <string>

#include "app/Services.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/GLRenderer.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Window.h"

namespace {

using engine::Color;
using engine::PrimitiveMesh;
using engine::Vec3;

bool HaveDisplay() {
    const char* d = std::getenv("DISPLAY");
    return d && *d;
}

engine::MeshRenderer* AddPart(engine::World& world, PrimitiveMesh mesh, Vec3 at, Vec3 scale,
                              Vec3 euler, Color colour, const char* shader = "Standard") {
    engine::SceneObject* o = world.CreateObject("Part");
    o->transform().SetPosition(at);
    o->transform().SetEulerAngles(euler);
    o->transform().localScale = scale;
    auto* r = o->AddComponent<engine::MeshRenderer>();
    r->mesh = mesh;
    r->material = engine::Material(colour);
    r->material.shader.name = shader;
    return r;
}

// A lit yard with shadows and a lamp: rows of parts in many colours, turned and mirrored,
// one textured, one of glass, one burning away; and four flat-coloured boxes to read back.
void BuildYard(engine::World& world) {
    engine::SceneObject* eye = world.CreateObject("Eye");
    eye->tag = "MainCamera";
    eye->transform().SetPosition({0, 1, 0});
    eye->AddComponent<engine::Camera>()->fieldOfView = 40;
    engine::SceneObject* sun = world.CreateObject("Sun");
    sun->transform().SetEulerAngles({50, 30, 0});
    auto* sunLight = sun->AddComponent<engine::Light>();
    sunLight->type = engine::LightType::Directional;
    sunLight->intensity = 0.8f;
    engine::SceneObject* lamp = world.CreateObject("Lamp");
    lamp->transform().SetPosition({1.5f, 2, 6});
    lamp->AddComponent<engine::Light>()->color = {1, 0.8f, 0.5f, 1};

    AddPart(world, PrimitiveMesh::Plane, {0, 0, 10}, {2, 1, 2}, {0, 0, 0}, {0.4f, 0.45f, 0.4f, 1});
    const PrimitiveMesh kinds[] = {PrimitiveMesh::Box, PrimitiveMesh::Sphere,
                                   PrimitiveMesh::Cylinder, PrimitiveMesh::Capsule,
                                   PrimitiveMesh::Cone};
    for (int row = 0; row < 3; ++row)
        for (int i = 0; i < 10; ++i) {
            const float x = -3.6f + 0.8f * static_cast<float>(i);
            const float sx = (i % 4 == 3) ? -0.45f : 0.45f;  // every fourth one mirrored
            AddPart(world, kinds[(i + row) % 5], {x, 0.4f + 0.05f * row, 7.0f + 2.5f * row},
                    {sx, 0.5f + 0.1f * (i % 3), 0.45f}, {0, 17.0f * i, 5.0f * row},
                    {0.1f + 0.09f * i, 0.9f - 0.25f * row, 0.2f + 0.07f * (9 - i), 1});
        }
    AddPart(world, PrimitiveMesh::Box, {-2.5f, 1.6f, 7}, Vec3(0.7f), {20, 30, 0}, {1, 1, 1, 1})
        ->material.mainTexture = {"checker"};
    AddPart(world, PrimitiveMesh::Sphere, {0.4f, 1.2f, 6}, Vec3(0.8f), {0, 0, 0},
            {0.3f, 0.6f, 1, 0.5f}, "Transparent");
    engine::MeshRenderer* burning = AddPart(world, PrimitiveMesh::Box, {2.5f, 1.6f, 7}, Vec3(0.7f),
                                            {0, 40, 0}, {0.8f, 0.3f, 0.2f, 1}, "Dissolve");
    burning->material.SetFloat("_DissolvePower", 0.35f);
    burning->material.SetFloat("_DissolveEmissionThickness", 0.05f);
    burning->material.SetColor("_DissolveEmissionColor", {1, 0.5f, 0, 1});

    // Flat colours in one batch at the top of the picture, the last one mirrored.
    const Color flat[] = {{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}, {1, 1, 0, 1}};
    for (int i = 0; i < 4; ++i)
        AddPart(world, PrimitiveMesh::Box, {-1.5f + i, 2.2f, 6},
                {i == 3 ? -0.4f : 0.4f, 0.4f, 0.4f}, {0, 0, 0}, flat[i], "Unlit");
}

TEST(WindowedRenderer, an_instanced_draw_gives_the_pixels_of_one_draw_per_renderer) {
    if (!HaveDisplay()) GTEST_SKIP() << "no display";
    auto window = engine::Window::Open({});
    ASSERT_TRUE(window);
    engine::World world;
    app::InstallServices(world, {true, window.get()});
    auto* renderer = dynamic_cast<engine::GLRenderer*>(world.GetService<engine::RenderService>());
    ASSERT_NE(renderer, nullptr);
    BuildYard(world);

    auto frame = [&] {
        window->PumpEvents(world);
        world.Frame(1 / 60.f);
        engine::Image img = window->ReadPixels();
        window->SwapBuffers();
        return img;
    };
    frame();  // uploads
    const engine::Image batched = frame();
    const int batchedDraws = renderer->stats().meshDrawCalls;
    renderer->SetMaxInstancesPerDraw(1);
    frame();
    const engine::Image plain = frame();
    const int plainDraws = renderer->stats().meshDrawCalls;

    EXPECT_LT(batchedDraws * 2, plainDraws) << "alike parts were not drawn together";
    ASSERT_EQ(batched.width, plain.width);
    ASSERT_EQ(batched.height, plain.height);
    int differing = 0;
    for (int y = 0; y < plain.height; ++y)
        for (int x = 0; x < plain.width; ++x)
            for (int c = 0; c < 3; ++c)
                differing += batched.At(x, y)[c] != plain.At(x, y)[c] ? 1 : 0;
    EXPECT_EQ(differing, 0);

    // Each instance of the flat batch in its own place and colour; the mirrored one is not
    // culled away (its winding is turned round).
    auto rgb = [&](int x, int y) {
        const std::uint8_t* p = batched.At(x, y);
        return std::array<int, 3>{p[0], p[1], p[2]};
    };
    const int y = 360 - static_cast<int>(1.2f / (6 * 0.364f) * 360);
    auto across = [](float x) { return 640 + static_cast<int>(x / (6 * 0.364f) * 360); };
    EXPECT_EQ(rgb(across(-1.5f), y), (std::array<int, 3>{255, 0, 0}));
    EXPECT_EQ(rgb(across(-0.5f), y), (std::array<int, 3>{0, 255, 0}));
    EXPECT_EQ(rgb(across(0.5f), y), (std::array<int, 3>{0, 0, 255}));
    EXPECT_EQ(rgb(across(1.5f), y), (std::array<int, 3>{255, 255, 0}));
}

TEST(WindowedRenderer, a_part_is_lit_by_the_lamps_in_reach_as_by_all_of_them) {
    if (!HaveDisplay()) GTEST_SKIP() << "no display";
    auto window = engine::Window::Open({});
    ASSERT_TRUE(window);
    engine::World world;
    app::InstallServices(world, {true, window.get()});
    engine::SceneObject* eye = world.CreateObject("Eye");
    eye->tag = "MainCamera";
    eye->AddComponent<engine::Camera>()->fieldOfView = 40;
    // A red lamp by the left box and a blue one by the right box, each out of the other's
    // reach; a dim white one that reaches both.
    auto lamp = [&](Vec3 at, Color colour, float range) {
        engine::SceneObject* o = world.CreateObject("Lamp");
        o->transform().SetPosition(at);
        auto* l = o->AddComponent<engine::Light>();
        l->color = colour;
        l->range = range;
        return l;
    };
    engine::Light* red = lamp({-2, 0.5f, 5}, {1, 0, 0, 1}, 2);
    engine::Light* blue = lamp({2, 0.5f, 5}, {0, 0, 1, 1}, 2);
    lamp({0, 0, 3}, {0.3f, 0.3f, 0.3f, 1}, 20);
    AddPart(world, PrimitiveMesh::Box, {-2, 0, 6}, Vec3(1), {0, 0, 0}, {0.8f, 0.8f, 0.8f, 1});
    AddPart(world, PrimitiveMesh::Box, {2, 0, 6}, Vec3(1), {0, 0, 0}, {0.8f, 0.8f, 0.8f, 1});

    auto frame = [&] {
        window->PumpEvents(world);
        world.Frame(1 / 60.f);
        engine::Image img = window->ReadPixels();
        window->SwapBuffers();
        return img;
    };
    // The middle of each box's front face.
    const int left = 640 - static_cast<int>(2 / (5.5f * 0.364f) * 360), right = 1280 - left;
    auto rgb = [](const engine::Image& img, int x) {
        const std::uint8_t* p = img.At(x, 360);
        return std::array<int, 3>{p[0], p[1], p[2]};
    };
    frame();
    const engine::Image both = frame();
    EXPECT_GT(rgb(both, left)[0], rgb(both, left)[2] + 40);    // red on the left
    EXPECT_GT(rgb(both, right)[2], rgb(both, right)[0] + 40);  // blue on the right
    blue->enabled = false;
    const engine::Image redOnly = frame();
    EXPECT_EQ(rgb(redOnly, left), rgb(both, left));
    EXPECT_NE(rgb(redOnly, right), rgb(both, right));
    blue->enabled = true;
    red->enabled = false;
    const engine::Image blueOnly = frame();
    EXPECT_NE(rgb(blueOnly, left), rgb(both, left));
    EXPECT_EQ(rgb(blueOnly, right), rgb(both, right));
}

}  // namespace
