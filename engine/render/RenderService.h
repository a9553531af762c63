#pragma once
// The renderer as the world sees it: a service that, at the end of every frame, gathers
// what is visible (enabled cameras by depth, mesh renderers, lights, particle systems,
// trails, 3D text), draws the scene, runs the OnGUI pass inside the debug overlay and draws
// the screen layers over it: the GUI pictures (the scope), the UI widgets, the overlay.
// GLRenderer draws with OpenGL; NullRenderer draws nothing but still runs the OnGUI pass
// and counts what it would have drawn, for tests and headless runs.
//
// The scene file's settings may hold "render": { "skyTop", "skyHorizon", "skyGround",
// "ambientSky", "ambientGround", "fog", "fogColor", "fogStart", "fogEnd", "shadows",
// "shadowDistance" } (colours as "#RRGGBB", distances in units).
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Reflection.h"
#include "engine/core/World.h"
#include "engine/render/DebugOverlay.h"
#include "engine/render/FrameReadout.h"

namespace engine {

class Camera;
class MeshRenderer;
class Light;
class ParticleSystem;
class TrailRenderer;
class TextMesh;

struct RenderSettings {
    Color skyTop{0.30f, 0.50f, 0.78f, 1};         // straight up
    Color skyHorizon{0.78f, 0.86f, 0.92f, 1};     // at the horizon
    Color skyGround{0.36f, 0.38f, 0.34f, 1};      // below the horizon
    Color ambientSky{0.55f, 0.60f, 0.70f, 1};     // light from above on upward faces
    Color ambientGround{0.28f, 0.25f, 0.22f, 1};  // light from below on downward faces
    bool fog = true;
    Color fogColor{0.78f, 0.86f, 0.92f, 1};
    float fogStart = 25;        // units from the camera where fog begins
    float fogEnd = 140;         // units where it hides everything
    bool shadows = true;        // the sun casts shadows
    float shadowDistance = 45;  // units in front of the camera that get shadows

    static void Describe(TypeBuilder<RenderSettings>& t);
};

// The renderer's passes, in drawing order, as the frame-rate read-out times them.
enum class RenderPass { Shadows, Meshes, Effects, Present, Screen, Overlay };
inline constexpr int kRenderPasses = 6;
const char* RenderPassName(RenderPass pass);

// What one frame drew (or, headless, would have drawn).
struct RenderStats {
    std::uint64_t frames = 0;  // frames rendered so far
    int cameras = 0;
    int meshes = 0;
    int lights = 0;
    int particleSystems = 0;
    int particles = 0;
    int trails = 0;
    int texts = 0;
    int guiPictures = 0;
    int meshDrawCalls = 0;  // GL renderer: draw calls of the mesh passes, shadow map included
    int drawCalls = 0;      // GL renderer: every draw call, the screen layers' too
    int litTriangles = 0;   // GL renderer: mesh triangles the cameras drew (lit or not)
    int triangles = 0;      // GL renderer: every triangle, shadow map and screen layers too
    std::array<float, kRenderPasses> cpuMs{};  // GL renderer: main-thread time of each pass
    std::array<float, kRenderPasses> gpuMs{};  // GL renderer, read-out shown: drawing time
};

class RenderService : public WorldService {
public:
    explicit RenderService(World& world);
    ~RenderService() override;

    RenderSettings settings;
    // Times the drawing of each pass (RenderStats::gpuMs) even while the read-out is hidden.
    bool timePasses = false;

    void SceneLoaded(const nlohmann::json& sceneSettings) override;
    void Render() final;

    const RenderStats& stats() const { return stats_; }
    DebugOverlay& overlay() { return *overlay_; }
    // The frame-rate read-out over the game (--show-fps; F3 in a window switches it).
    FrameReadout& readout() { return readout_; }

protected:
    struct SceneView {
        std::vector<Camera*> cameras;  // enabled, by depth
        std::vector<MeshRenderer*> meshes;
        std::vector<Light*> lights;
        std::vector<ParticleSystem*> particles;
        std::vector<TrailRenderer*> trails;
        std::vector<TextMesh*> texts;
    };
    virtual void DrawScene(const SceneView& /*view*/) {}
    // After the OnGUI pass: GUI pictures, UI and the overlay.
    virtual void DrawScreen() {}
    virtual float FrameSeconds() const;  // the frame time the overlay animates with

    World& world_;
    // Counted by a drawing renderer during the frame.
    int meshDrawCalls_ = 0;
    int drawCalls_ = 0;
    int litTriangles_ = 0;
    int triangles_ = 0;
    std::array<float, kRenderPasses> cpuMs_{};
    std::array<float, kRenderPasses> gpuMs_{};  // the latest answered timings

private:
    SceneView Gather() const;

    std::unique_ptr<DebugOverlay> overlay_;
    FrameReadout readout_;
    RenderStats stats_;
};

class NullRenderer : public RenderService {
public:
    using RenderService::RenderService;
};

}  // namespace engine
