// The null renderer, the OnGUI pass, GUI pictures, 3D text pictures and the mesh shapes.
#include <gtest/gtest.h>
#include <imgui.h>

#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/GUI.h"
#include "engine/render/Light.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderService.h"
#include "engine/render/TextMesh.h"

namespace {

using engine::Rect;
using engine::Vec3;
using engine::World;

// Draws an overlay window and the scope picture from OnGUI, as the player's camera does.
class ScopeProbe : public engine::Component {
public:
    int calls = 0;
    // Draws through both routes, an ImGui window and the engine's own picture list. ImGui accepts
    // Begin only inside an open frame, so the renderer has to start one before it calls this, even
    // when nothing reaches a screen.
    void OnGUI() override {
        ++calls;
        ImGui::Begin("Debug");
        ImGui::Text("frame %d", calls);
        ImGui::End();
        engine::GUI::DrawTexture(Rect{0, 0, 1280, 720}, {"scope"}, engine::ScaleMode::ScaleAndCrop);
    }
    static void Describe(engine::TypeBuilder<ScopeProbe>&) {}
};

TEST(NullRenderer, counts_what_it_would_draw_and_runs_the_overlay_pass) {
    World world;
    // The world takes ownership of the renderer; the pointer returned is for looking at its
    // counts.
    auto* renderer = world.AddService(std::make_unique<engine::NullRenderer>(world));
    engine::SceneObject* cam = world.CreateObject("Main Camera");
    cam->tag = "MainCamera";
    cam->AddComponent<engine::Camera>();
    engine::SceneObject* off = world.CreateObject("Spare");
    off->AddComponent<engine::Camera>()->enabled = false;
    for (int i = 0; i < 3; ++i) world.CreateObject("Box")->AddComponent<engine::MeshRenderer>();
    // This one, the one on the inactive object and the destroyed one must all be left out, so that
    // only the three boxes count.
    world.CreateObject("Hidden")->AddComponent<engine::MeshRenderer>()->enabled = false;
    engine::SceneObject* asleep = world.CreateObject("Asleep");
    asleep->SetActive(false);
    asleep->AddComponent<engine::MeshRenderer>();
    world.Destroy(world.CreateObject("Gone")->AddComponent<engine::MeshRenderer>());
    world.CreateObject("Sun")->AddComponent<engine::Light>()->type = engine::LightType::Directional;
    auto* sparks = world.CreateObject("Sparks")->AddComponent<engine::ParticleSystem>();
    // With play on awake off, the 7 particles emitted by hand are the only ones.
    sparks->playOnAwake = false;
    sparks->Emit(7);
    world.CreateObject("Number")->AddComponent<engine::TextMesh>()->text = "128";
    auto* probe = world.CreateObject("Player")->AddComponent<ScopeProbe>();

    world.Frame(1 / 60.f);
    // A second frame tells running totals from per-frame counts: `frames` and the probe's calls
    // reach 2, while the others describe the last frame alone.
    world.Frame(1 / 60.f);

    const engine::RenderStats& s = renderer->stats();
    EXPECT_EQ(s.frames, 2u);
    EXPECT_EQ(s.cameras, 1);
    EXPECT_EQ(s.meshes, 3);
    EXPECT_EQ(s.lights, 1);
    EXPECT_EQ(s.particleSystems, 1);
    EXPECT_EQ(s.particles, 7);
    EXPECT_EQ(s.texts, 1);
    EXPECT_EQ(s.guiPictures, 1);  // the list starts afresh each frame
    EXPECT_EQ(probe->calls, 2);
}

TEST(NullRenderer, takes_sky_fog_and_ambient_from_the_scene_settings) {
    World world;
    auto* renderer = world.AddService(std::make_unique<engine::NullRenderer>(world));
    // The unknown "nonsense" entry must not stop the known ones from being applied.
    renderer->SceneLoaded(nlohmann::json::parse(
        R"({ "render": { "fog": false, "fogEnd": 55, "skyTop": "#000080", "nonsense": 1 } })"));
    EXPECT_FALSE(renderer->settings.fog);
    EXPECT_FLOAT_EQ(renderer->settings.fogEnd, 55);
    // Hex 80 is 128, hence 128 / 255 for blue.
    EXPECT_EQ(renderer->settings.skyTop, engine::Color(0, 0, 128 / 255.f, 1));
    // Without a "render" section each setting returns to its default; fog left off by the previous
    // scene would otherwise carry over.
    renderer->SceneLoaded(nlohmann::json::object());  // the next scene starts from the defaults
    EXPECT_TRUE(renderer->settings.fog);
}

// The picture list is static, so it is emptied at the start to drop what earlier tests drew and
// again at the end to leave nothing behind.
TEST(GUI, scales_pictures_to_cover_or_fit_keeping_their_aspect) {
    // The scope picture is 2:1; a 16:9 screen cuts its sides when covered.
    engine::GUI::BeginFrame();
    engine::GUI::DrawTexture(Rect{0, 0, 1280, 720}, {"scope"}, engine::ScaleMode::ScaleAndCrop);
    engine::GUI::DrawTexture(Rect{0, 0, 1280, 720}, {"scope"}, engine::ScaleMode::ScaleToFit);
    engine::GUI::DrawTexture(Rect{0, 0, 100, 100}, {"scope"});
    engine::GUI::DrawTexture(Rect{0, 0, 100, 100}, {});  // no picture: nothing drawn
    const auto& frame = engine::GUI::Frame();
    // The call without a picture adds no entry, so four calls give three. Stops here if not, as
    // the entries are indexed below.
    ASSERT_EQ(frame.size(), 3u);
    // The share of the picture's width that stays visible: 1.778 / 2 = 0.889. Half of the
    // remaining 0.111 is cut from each side, so u runs from about 0.056 to 0.944.
    const float keep = (1280.f / 720.f) / 2.f;
    EXPECT_NEAR(frame[0].uv.x, (1 - keep) / 2, 1e-5f);
    EXPECT_NEAR(frame[0].uv.z, 1 - (1 - keep) / 2, 1e-5f);
    EXPECT_EQ(frame[0].screen, (Rect{0, 0, 1280, 720}));
    // At full width a 2:1 picture is 1280 / 2 = 640 high, and the 80 left over are split into 40
    // above and 40 below.
    EXPECT_NEAR(frame[1].screen.height, 640, 1e-3f);  // letterboxed
    EXPECT_NEAR(frame[1].screen.y, 40, 1e-3f);
    // Without a scale mode the picture is stretched: the square shows the whole of it.
    EXPECT_EQ(frame[2].uv, engine::Vec4(0, 0, 1, 1));
    engine::GUI::BeginFrame();
}

TEST(TextMesh, draws_an_outlined_picture_one_line_high_per_character_size) {
    World world;
    auto* text = world.CreateObject("Number")->AddComponent<engine::TextMesh>();
    // Empty text has no picture, so whoever draws it must be ready for null.
    EXPECT_EQ(text->Picture(), nullptr);
    text->text = "-45";
    text->characterSize = 0.5f;
    const auto picture = text->Picture();
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(text->Picture(), picture);  // unchanged text: the same picture
    EXPECT_NEAR(text->WorldSize().y, 0.5f, 1e-4f);
    // Three characters side by side are wider than one line is high.
    EXPECT_GT(text->WorldSize().x, text->WorldSize().y);
    // Letters show in R; the outline widens the alpha beyond them.
    int letters = 0, outline = 0;
    // Four bytes a pixel. A letter pixel is bright in red; an outline pixel is opaque but dark,
    // which a picture without an outline would not have.
    for (std::size_t i = 0; i < picture->rgba.size(); i += 4) {
        letters += picture->rgba[i] > 128;
        outline += picture->rgba[i + 3] > 128 && picture->rgba[i] < 32;
    }
    EXPECT_GT(letters, 0);
    EXPECT_GT(outline, 0);
    text->text = "12\n34";
    EXPECT_NE(text->Picture(), picture);
    // Two lines of 0.5 each.
    EXPECT_NEAR(text->WorldSize().y, 1.0f, 1e-4f);
    text->anchor = engine::TextAnchor::UpperLeft;
    // The offset leads from the object to the middle of the picture: half the width to the right
    // and half the height down puts the upper left corner on the object.
    EXPECT_NEAR(text->AnchorOffset().x, text->WorldSize().x / 2, 1e-5f);
    EXPECT_NEAR(text->AnchorOffset().y, -text->WorldSize().y / 2, 1e-5f);
}

TEST(Mesh, every_primitive_faces_outwards_and_has_its_documented_size) {
    struct Case {
        engine::PrimitiveMesh mesh;
        Vec3 size;
        // Whether the shape encloses a volume; only then does "outwards" have a meaning that can
        // be tested from its centre.
        bool closed;
    };
    const Case cases[] = {
        {engine::PrimitiveMesh::Box, {1, 1, 1}, true},
        {engine::PrimitiveMesh::Sphere, {1, 1, 1}, true},
        {engine::PrimitiveMesh::Capsule, {1, 2, 1}, true},
        {engine::PrimitiveMesh::Cylinder, {1, 2, 1}, true},
        {engine::PrimitiveMesh::Cone, {1, 1, 1}, true},
        {engine::PrimitiveMesh::Plane, {10, 0, 10}, false},
        {engine::PrimitiveMesh::Quad, {1, 1, 0}, false},
    };
    for (const Case& c : cases) {
        const engine::MeshData& m = engine::PrimitiveMeshData(c.mesh);
        const int id = static_cast<int>(c.mesh);
        ASSERT_FALSE(m.vertices.empty()) << id;
        // Vertices come as plain triples, one triangle after another without an index list, and
        // the loop below relies on it.
        EXPECT_EQ(m.vertices.size() % 3, 0u) << id;
        const Vec3 size = m.boundsMax - m.boundsMin;
        for (int k = 0; k < 3; ++k)
            EXPECT_NEAR(size[k], c.size[k], 0.03f) << id;  // round ones are polygons
        // In a flat shape the line from the centre to a triangle lies in the surface, at right
        // angles to the normal, so the dot product below would be 0 and not positive.
        if (!c.closed) continue;
        const Vec3 centre = (m.boundsMin + m.boundsMax) * 0.5f;
        // These solids are convex with their centre inside, so a normal faces outwards exactly
        // when it points the same way as the line from the centre to the middle of its triangle.
        for (std::size_t i = 0; i < m.vertices.size(); i += 3) {
            const Vec3 mid =
                (m.vertices[i].position + m.vertices[i + 1].position + m.vertices[i + 2].position) /
                3.0f;
            ASSERT_GT(glm::dot(m.vertices[i].normal, mid - centre), 0)
                << id << " triangle " << i / 3;
        }
    }
    // A raw number out of range in a scene file draws a box rather than reading past the end.
    EXPECT_EQ(&engine::PrimitiveMeshData(static_cast<engine::PrimitiveMesh>(200)),
              &engine::PrimitiveMeshData(engine::PrimitiveMesh::Box));
}

}  // namespace
