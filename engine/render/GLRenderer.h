#pragma once
// The OpenGL 3.3 renderer: draws every enabled camera's view (sky, lit meshes, dissolving
// ones, transparent ones, particles, trails, 3D text), then the screen layers: the GUI
// pictures, the UI's draw list and the debug overlay. Needs the window's GL context
// current on this thread.
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/GLShaders.h"
#include "engine/render/GLTextures.h"
#include "engine/render/RenderService.h"

namespace engine {

class Window;

class GLRenderer : public RenderService {
public:
    // Nullptr (and a debug-log line) if the programs do not build on this driver.
    static std::unique_ptr<GLRenderer> Create(World& world, Window& window);
    ~GLRenderer() override;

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

    void DrawCamera(const Camera& camera, const SceneView& view, bool first);
    void DrawSky(const Camera& camera, const Mat4& viewProjection, const FrameLights& lights);
    // Renders the sun's depth map around the camera; false when there is nothing to shadow.
    bool DrawShadowMap(const SceneView& view, const Camera& camera, const FrameLights& lights);
    // Opaque meshes, then the sky behind them (when `sky`), then transparent meshes.
    void DrawMeshes(const SceneView& view, const Camera& camera, const Mat4& viewProjection,
                    const FrameLights& lights, bool sky);
    void DrawParticles(const SceneView& view, const Camera& camera, const Mat4& viewProjection);
    void DrawTrails(const SceneView& view, const Camera& camera, const Mat4& viewProjection);
    void DrawTexts(const SceneView& view, const Camera& camera, const Mat4& viewProjection);
    void DrawGUIPictures();
    void DrawUI();
    // The sprite program with its matrix, for effects in the scene or the screen layers.
    void UseSprites(const Mat4& viewProjection, bool outlinedText);
    // Streams triangles (three vertices each) through the sprite program.
    void DrawSprites(const std::vector<SpriteVertex>& vertices, GLuint texture, bool additive);

    Window& window_;
    GLProgram meshProgram_;
    GLProgram spriteProgram_;
    GLProgram skyProgram_;
    GLProgram shadowProgram_;
    static constexpr int kShadowMapSize = 1024;  // texels each way; 5 cm at the default distance
    GLuint shadowFbo_ = 0;
    GLuint shadowMap_ = 0;
    bool shadowsOn_ = false;  // this camera's meshes look the shadow map up
    Mat4 shadowMatrix_{1.0f};
    std::unique_ptr<GLTextures> textures_;
    GLuint meshVao_[7] = {};
    GLuint meshVbo_[7] = {};
    GLuint spriteVao_ = 0;
    GLuint spriteVbo_ = 0;
    GLuint spriteEbo_ = 0;
    GLuint emptyVao_ = 0;
    std::vector<SpriteVertex> scratch_;
};

}  // namespace engine
