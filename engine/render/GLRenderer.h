#pragma once
// The OpenGL 3.3 renderer: draws every enabled camera's view (sky, lit meshes, dissolving
// ones, transparent ones, particles, trails, 3D text), then the screen layers: the GUI
// pictures, the UI's draw list and the debug overlay. Needs the window's GL context
// current on this thread.
//
// Meshes go in instanced batches of alike renderers (MeshBatches.h), opaque ones near to
// far, each lit by the lamps within its reach. What the graphics level costs comes from
// RenderQuality: where the window has no multisampling because a software rasteriser draws
// it (Window::smoothsEdgesAfterDrawing), or the level draws the 3D picture smaller than the
// window, the scene is drawn off screen and smoothed or stretched into the window before
// the screen layers, which are always drawn at the window's size. The smoothing runs only
// over the box of the picture where meshes and effects lie (a menu's sky around its soldier
// has no edges), and a view of nothing but the sky goes straight into the window.
#include <chrono>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/GLPassTimer.h"
#include "engine/render/GLShaders.h"
#include "engine/render/GLTextures.h"
#include "engine/render/MeshBatches.h"
#include "engine/render/PixelBox.h"
#include "engine/render/RenderQuality.h"
#include "engine/render/RenderService.h"

namespace engine {

class Window;

class GLRenderer : public RenderService {
public:
    // Nullptr (and a debug-log line) if the programs do not build on this driver.
    static std::unique_ptr<GLRenderer> Create(World& world, Window& window);
    ~GLRenderer() override;

    // The most renderers one instanced draw takes; 1 draws every renderer on its own, the
    // plain way the instanced picture is checked against.
    void SetMaxInstancesPerDraw(int count) { maxInstancesPerDraw_ = count; }

protected:
    void DrawScene(const SceneView& view) override;
    void DrawScreen() override;

private:
    GLRenderer(World& world, Window& window);
    bool Init();

    struct SpriteVertex {
        Vec3 position;
        Vec2 uv;
        Color color;
    };
    struct FrameLights;

    // `scale`: the scene picture's pixels per window pixel.
    void DrawCamera(const Camera& camera, const SceneView& view, bool first, float scale);
    void DrawSky(const Camera& camera, const Mat4& viewProjection, const FrameLights& lights);
    // The sun's depth map and its framebuffer, made on first use; false if the driver
    // cannot render one.
    bool MakeShadowMap();
    // Renders the sun's depth map around the camera; false when there is nothing to shadow.
    bool DrawShadowMap(const SceneView& view, const Camera& camera, const FrameLights& lights);
    // Opaque meshes, then the sky behind them (when `sky`), then transparent meshes.
    void DrawMeshes(const SceneView& view, const Camera& camera, const Mat4& viewProjection,
                    const FrameLights& lights, bool sky);
    // What every mesh program of one camera's mesh pass is given.
    struct MeshPassFrame {
        const Camera* camera;
        const Mat4* viewProjection;
        const FrameLights* lights;
        std::uint64_t pass;  // counts the mesh passes
    };
    void SetMeshFrameUniforms(GLProgram& program, const MeshPassFrame& frame);
    // The program of `shading` in use with this pass's uniforms, built the first time a batch
    // asks for it; nullptr if it does not build on this driver.
    GLProgram* UseMeshProgram(const MeshShading& shading, const MeshPassFrame& frame);
    void DrawMeshBatch(const MeshBatch& batch, const MeshPassFrame& frame, bool transparent);
    static void EnableInstanceAttributes(GLuint vao);
    void UploadInstances(const std::vector<MeshInstance>& instances);
    // One instanced draw of `count` uploaded instances from `firstInstance` on.
    void DrawBatch(PrimitiveMesh mesh, int firstInstance, int count);
    void DrawParticles(const SceneView& view, const Camera& camera, const Mat4& viewProjection);
    void DrawTrails(const SceneView& view, const Camera& camera, const Mat4& viewProjection);
    void DrawTexts(const SceneView& view, const Camera& camera, const Mat4& viewProjection);
    // Counts the pixels a box (placed by `toClip`, model to clip space) covers in this
    // camera's view as a place where the picture may have an edge (edgeArea_); the second
    // form a sphere's.
    void MarkEdges(const Mat4& toClip, Vec3 boxMin, Vec3 boxMax);
    void MarkEdges(const Mat4& viewProjection, Vec3 centre, float radius);
    // The off-screen picture of the scene at `width` x `height` (made or resized as needed);
    // false if the driver cannot render into one.
    bool UseSceneTarget(int width, int height);
    // Draws the off-screen picture into the window of `width` x `height`, its edges
    // smoothed or (`smooth` false) only stretched.
    void PresentScene(int width, int height, bool smooth);
    // One full-screen pass of `program` over the window's pixels in `box`.
    void DrawPictureIn(GLProgram& program, const PixelBox& box);
    void DrawGUIPictures();
    void DrawUI();
    // The work since the last pass ended belongs to `pass` (main-thread time, and drawing
    // time while the read-out is shown).
    void EndPass(RenderPass pass);
    // The sprite program (or the outlined text's) with its matrix, for effects in the scene or
    // the screen layers.
    void UseSprites(const Mat4& viewProjection, bool outlinedText);
    // Streams triangles (three vertices each) through the sprite program.
    void DrawSprites(const std::vector<SpriteVertex>& vertices, GLuint texture, bool additive);

    Window& window_;
    struct MeshProgram {
        GLProgram program;
        bool built = false;
        std::uint64_t meshPass = 0;  // the mesh pass whose uniforms it holds
    };
    std::vector<std::unique_ptr<MeshProgram>> meshPrograms_ =
        std::vector<std::unique_ptr<MeshProgram>>(MeshShading::kCount);  // by Index()
    std::uint64_t meshPasses_ = 0;
    GLuint usedProgram_ = 0;  // in the mesh pass being drawn
    GLProgram spriteProgram_;
    GLProgram textProgram_;  // 3D text with its outline
    GLProgram skyProgram_;
    GLProgram shadowProgram_;
    GLProgram smoothProgram_;
    GLProgram stretchProgram_;
    RenderQuality quality_;                      // this frame's
    static constexpr int kShadowMapSize = 1024;  // texels each way; 5 cm at the default distance
    static constexpr std::int64_t kShadowMapBytes =
        std::int64_t{kShadowMapSize} * kShadowMapSize * 2;
    std::int64_t meshBytes_ = 0;  // the primitive meshes' vertex buffers
    GLuint shadowFbo_ = 0;
    GLuint shadowMap_ = 0;
    bool shadowsOn_ = false;  // this camera's meshes look the shadow map up
    Mat4 shadowMatrix_{1.0f};
    std::unique_ptr<GLTextures> textures_;
    GLuint meshVao_[7] = {};
    GLuint meshVbo_[7] = {};
    GLuint instanceVbo_ = 0;  // MeshInstance records of the pass being drawn
    // The scene's off-screen picture (window without multisampling) and where the scene is
    // being drawn now (it or the window, 0).
    GLuint sceneFbo_ = 0;
    GLuint sceneColor_ = 0;
    GLuint sceneDepth_ = 0;
    int sceneWidth_ = 0, sceneHeight_ = 0;
    bool sceneTargetFailed_ = false;
    GLuint drawTarget_ = 0;
    GLint cameraViewport_[4] = {};  // the camera being drawn: x, y, width, height
    // Where this frame's meshes and effects lie in the scene picture: only there can it have
    // an edge to smooth (the rest is sky).
    PixelBox edgeArea_;
    int maxInstancesPerDraw_ = 1 << 20;
    std::vector<MeshDraw> draws_, transparentDraws_;  // scratch of the mesh passes
    std::vector<MeshBatch> batches_;
    std::vector<MeshInstance> instances_;
    GLuint spriteVao_ = 0;
    GLuint spriteVbo_ = 0;
    GLuint spriteEbo_ = 0;
    GLuint emptyVao_ = 0;
    std::vector<SpriteVertex> scratch_;
    GLPassTimer passTimer_;
    std::chrono::steady_clock::time_point passStart_;
    bool drawingShadowMap_ = false;  // its triangles are not lit ones
};

}  // namespace engine
