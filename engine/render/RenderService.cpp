/*
 * Runs one frame in a fixed order: Gather collects raw pointers to what can be drawn, DrawScene
 * gets that view, the OnGUI pass runs inside the overlay, and DrawScreen puts the screen layers on
 * top. A subclass fills in the two drawing hooks and adds to the protected counters as it goes;
 * Render then moves those counters into the stats and clears them. Settings arrive separately,
 * replaced as a whole when a scene loads.
 */
#include "engine/render/RenderService.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/GUI.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderInstances.h"
#include "engine/render/TextMesh.h"
#include "engine/render/TrailRenderer.h"

namespace engine {

// The strings are the keys SceneLoaded reads from the scene file, so renaming one breaks existing
// scenes, and a new setting needs a line here before a scene can set it.
void RenderSettings::Describe(TypeBuilder<RenderSettings>& t) {
    t.Field("skyTop", &RenderSettings::skyTop);
    t.Field("skyHorizon", &RenderSettings::skyHorizon);
    t.Field("skyGround", &RenderSettings::skyGround);
    t.Field("ambientSky", &RenderSettings::ambientSky);
    t.Field("ambientGround", &RenderSettings::ambientGround);
    t.Field("fog", &RenderSettings::fog);
    t.Field("fogColor", &RenderSettings::fogColor);
    t.Field("fogStart", &RenderSettings::fogStart);
    t.Field("fogEnd", &RenderSettings::fogEnd);
    t.Field("shadows", &RenderSettings::shadows);
    t.Field("shadowDistance", &RenderSettings::shadowDistance);
}

const char* RenderPassName(RenderPass pass) {
    switch (pass) {
        case RenderPass::Shadows:
            return "shadows";
        case RenderPass::Meshes:
            return "meshes";
        case RenderPass::Effects:
            return "effects";
        case RenderPass::Present:
            return "edges";
        case RenderPass::Screen:
            return "screen";
        case RenderPass::Overlay:
            return "overlay";
    }
    // Reached only by a value outside the enum. The switch has no default label, so a compiler can
    // warn when a new pass has no name; kRenderPasses must grow with it, as it sizes the timing
    // arrays.
    return "?";
}

RenderService::RenderService(World& world)
    : world_(world), overlay_(std::make_unique<DebugOverlay>()) {}

RenderService::~RenderService() = default;

void RenderService::SceneLoaded(const nlohmann::json& sceneSettings) {
    // Starts from the defaults, not the current settings, so a scene without "render" doesn't
    // inherit the look of the scene before it.
    RenderSettings fresh;
    if (sceneSettings.is_object() && sceneSettings.contains("render")) {
        FieldReader reader;
        reader.file = "scene settings";
        reader.path = "render";
        // A bad member is reported and the rest still apply.
        TypeOf<RenderSettings>().ReadObject(&fresh, sceneSettings["render"], reader);
    }
    settings = fresh;
}

// Unscaled time keeps the overlay moving while the game is paused or slowed.
float RenderService::FrameSeconds() const { return Time::unscaledDeltaTime; }

RenderService::SceneView RenderService::Gather() const {
    SceneView v;
    v.cameras = RenderInstances<Camera>::In(world_);
    std::erase_if(v.cameras, [](const Camera* c) { return !c->enabled; });
    // Stable, so cameras of equal depth keep the order they woke in: depths 1, 0, 1 for A, B, C
    // give B, A, C.
    std::stable_sort(v.cameras.begin(), v.cameras.end(),
                     [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
    auto enabledOnly = [](auto& list) {
        std::erase_if(list, [](const auto* c) { return !c->enabled; });
    };
    v.meshes = RenderInstances<MeshRenderer>::In(world_);
    enabledOnly(v.meshes);
    v.lights = RenderInstances<Light>::In(world_);
    enabledOnly(v.lights);
    v.particles = RenderInstances<ParticleSystem>::In(world_);
    // Goes by live particles alone; `enabled` isn't looked at here.
    std::erase_if(v.particles, [](const ParticleSystem* p) { return p->particleCount() == 0; });
    v.trails = RenderInstances<TrailRenderer>::In(world_);
    // A ribbon needs two points to have any length. Disabling a trail clears its points, so it
    // drops out here without a check of `enabled`.
    std::erase_if(v.trails, [](const TrailRenderer* t) { return t->points().size() < 2; });
    v.texts = RenderInstances<TextMesh>::In(world_);
    std::erase_if(v.texts, [](const TextMesh* t) { return !t->enabled || t->text.empty(); });
    return v;
}

void RenderService::Render() {
    const SceneView view = Gather();
    DrawScene(view);

    GUI::BeginFrame();
    // The read-out gets stats_ before it is replaced below, so it shows the previous frame's
    // numbers.
    overlay_->Run(world_, FrameSeconds(), Screen::width(), Screen::height(),
                  [this] { readout_.Draw(stats_); });
    DrawScreen();

    RenderStats s;
    s.frames = stats_.frames + 1;
    s.cameras = static_cast<int>(view.cameras.size());
    s.meshes = static_cast<int>(view.meshes.size());
    s.lights = static_cast<int>(view.lights.size());
    s.particleSystems = static_cast<int>(view.particles.size());
    for (const ParticleSystem* p : view.particles) s.particles += p->particleCount();
    s.trails = static_cast<int>(view.trails.size());
    s.texts = static_cast<int>(view.texts.size());
    s.guiPictures = static_cast<int>(GUI::Frame().size());
    s.meshDrawCalls = meshDrawCalls_;
    s.drawCalls = drawCalls_;
    s.litTriangles = litTriangles_;
    s.triangles = triangles_;
    s.cpuMs = cpuMs_;
    s.gpuMs = gpuMs_;
    // Cleared only after the copy, so the next frame counts from zero. gpuMs_ is left alone
    // because it holds the latest answered timings, which may be from an earlier frame.
    meshDrawCalls_ = drawCalls_ = litTriangles_ = triangles_ = 0;
    cpuMs_ = {};
    stats_ = s;
}

}  // namespace engine
