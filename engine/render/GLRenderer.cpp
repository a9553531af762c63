/*
 * Draws a frame with OpenGL in two steps: DrawScene renders each camera's view of the world, then
 * DrawScreen lays GUI pictures, UI and the overlay on top and closes the frame's timing. DrawScene
 * may send the cameras to an off-screen target, which PresentScene then brings to the window.
 * Trails, particles, texts and GUI pictures share one path: UseSprites sets the program and state,
 * scratch_ gathers the corners, and DrawSprites uploads and draws them. EndPass, called after each
 * stretch of work, splits the time between passes, while MarkEdges gathers the screen area the
 * effects cover, for edge smoothing.
 */
#include "engine/render/GLRenderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/MemoryAccount.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/render/GLRendererParts.h"
#include "engine/render/GUI.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TextMesh.h"
#include "engine/render/TrailRenderer.h"
#include "engine/render/Window.h"
#include "engine/ui/UIService.h"

namespace engine {

// The constructor makes no GL calls, so everything that can fail sits in Init. When Init fails,
// the half-built renderer is destroyed here and the caller gets null.
std::unique_ptr<GLRenderer> GLRenderer::Create(World& world, Window& window) {
    std::unique_ptr<GLRenderer> r(new GLRenderer(world, window));
    if (!r->Init()) return nullptr;
    return r;
}

GLRenderer::GLRenderer(World& world, Window& window) : RenderService(world), window_(window) {}

GLRenderer::~GLRenderer() {
    // The filter set in Init captures this, so it must be replaced before the members it uses go
    // away.
    window_.SetEventFilter({});
    // This also runs after a failed Init, when most names were never generated; GL's delete calls
    // ignore a name of 0.
    glDeleteVertexArrays(kMeshKinds, meshVao_);
    glDeleteBuffers(kMeshKinds, meshVbo_);
    glDeleteBuffers(1, &instanceVbo_);
    glDeleteVertexArrays(1, &spriteVao_);
    glDeleteBuffers(1, &spriteVbo_);
    glDeleteBuffers(1, &spriteEbo_);
    glDeleteVertexArrays(1, &emptyVao_);
    glDeleteFramebuffers(1, &shadowFbo_);
    glDeleteTextures(1, &shadowMap_);
    glDeleteFramebuffers(1, &sceneFbo_);
    glDeleteTextures(1, &sceneColor_);
    glDeleteRenderbuffers(1, &sceneDepth_);
    MemoryAccount::Add(MemoryKind::Meshes, -meshBytes_);
    // Tests the texture and not the framebuffer, because MakeShadowMap counts these bytes even
    // when the framebuffer turns out unusable.
    if (shadowMap_) MemoryAccount::Add(MemoryKind::RenderTargets, -kShadowMapBytes);
    MemoryAccount::Add(MemoryKind::RenderTargets,
                       -static_cast<std::int64_t>(sceneWidth_) * sceneHeight_ * 8);
}

bool GLRenderer::Init() {
    // The mesh programs are built as batches need them; the plainest lit one shows now
    // whether this driver builds them at all.
    const MeshShading plain;
    auto& first = meshPrograms_[static_cast<std::size_t>(plain.Index())];
    first = std::make_unique<MeshProgram>();
    first->built = first->program.Build(plain.Name().c_str(), kMeshVertexShader,
                                        MeshFragmentSource(plain).c_str());
    // The chain stops at the first program that fails to build, and Init then returns before any
    // buffer or vertex array is made.
    if (!first->built ||
        !spriteProgram_.Build("sprite", kSpriteVertexShader, kSpriteFragmentShader) ||
        !textProgram_.Build("outlined text", kSpriteVertexShader, kOutlinedTextFragmentShader) ||
        !skyProgram_.Build("sky", kSkyVertexShader, kSkyFragmentShader) ||
        !shadowProgram_.Build("shadow", kShadowVertexShader, kShadowFragmentShader) ||
        !smoothProgram_.Build("edge smoothing", kFullScreenVertexShader,
                              kSmoothEdgesFragmentShader) ||
        !stretchProgram_.Build("stretch", kFullScreenVertexShader, kStretchFragmentShader))
        return false;
    textures_ = std::make_unique<GLTextures>();

    glGenVertexArrays(kMeshKinds, meshVao_);
    glGenBuffers(kMeshKinds, meshVbo_);
    glGenBuffers(1, &instanceVbo_);
    for (int i = 0; i < kMeshKinds; ++i) {
        const MeshData& mesh = PrimitiveMeshData(static_cast<PrimitiveMesh>(i));
        glBindVertexArray(meshVao_[i]);
        // Both binds must come before the attribute calls: glVertexAttribPointer stores the buffer
        // bound at that moment in the vertex array bound at that moment.
        glBindBuffer(GL_ARRAY_BUFFER, meshVbo_[i]);
        glBufferData(GL_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(mesh.vertices.size() * sizeof(MeshVertex)),
                     mesh.vertices.data(), GL_STATIC_DRAW);
        meshBytes_ += static_cast<std::int64_t>(mesh.vertices.size() * sizeof(MeshVertex));
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                              reinterpret_cast<void*>(offsetof(MeshVertex, position)));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                              reinterpret_cast<void*>(offsetof(MeshVertex, normal)));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                              reinterpret_cast<void*>(offsetof(MeshVertex, uv)));
        EnableInstanceAttributes(meshVao_[i]);
    }

    MemoryAccount::Add(MemoryKind::Meshes, meshBytes_);

    glGenVertexArrays(1, &spriteVao_);
    glGenBuffers(1, &spriteVbo_);
    glGenBuffers(1, &spriteEbo_);
    glBindVertexArray(spriteVao_);
    glBindBuffer(GL_ARRAY_BUFFER, spriteVbo_);
    // The element buffer binding is part of the vertex array's state. Binding it once here lets
    // DrawUI reach it by binding spriteVao_ alone.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, spriteEbo_);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(SpriteVertex),
                          reinterpret_cast<void*>(offsetof(SpriteVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(SpriteVertex),
                          reinterpret_cast<void*>(offsetof(SpriteVertex, uv)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(SpriteVertex),
                          reinterpret_cast<void*>(offsetof(SpriteVertex, color)));
    // Holds no attributes. DrawSky binds it because a core profile refuses to draw without a
    // vertex array, even when the shader reads no vertex data.
    glGenVertexArrays(1, &emptyVao_);
    glBindVertexArray(0);

    const bool overlayDraws = overlay().AttachWindow(window_.sdlWindow(), window_.glContext());
    // F3 toggles the read-out once per press, since key repeats are skipped, and works even if the
    // overlay could not attach. The result is true only while an attached overlay wants the
    // pointer.
    window_.SetEventFilter([this, overlayDraws](const SDL_Event& e) {
        if (e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_F3 && !e.key.repeat)
            readout().shown = !readout().shown;
        if (!overlayDraws) return false;
        overlay().ProcessEvent(e);
        return overlay().WantsPointer();
    });
    return true;
}

// Made when the sun first casts a shadow, so a level without shadows never holds it.
bool GLRenderer::MakeShadowMap() {
    // A texture that exists means the map was already tried. After a failure shadowFbo_ is 0, so
    // later calls return false at once, without another attempt or another log line.
    if (shadowMap_) return shadowFbo_ != 0;
    // The sun's depth map, compared in the sampler (filtered: four taps each give 2 x 2).
    // 16 bits are plenty: the sun's box is orthographic, so its depth steps are even, a few
    // millimetres over the whole box, far below the offset a surface looks it up at.
    glGenTextures(1, &shadowMap_);
    glBindTexture(GL_TEXTURE_2D, shadowMap_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT16, kShadowMapSize, kShadowMapSize, 0,
                 GL_DEPTH_COMPONENT, GL_FLOAT, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    MemoryAccount::Add(MemoryKind::RenderTargets, kShadowMapBytes);
    glGenFramebuffers(1, &shadowFbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowMap_, 0);
    // The framebuffer has depth only. Without these two calls it would still name a colour buffer
    // it lacks, which some drivers report as incomplete.
    glDrawBuffer(GL_NONE);
    glReadBuffer(GL_NONE);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        Log("render: no shadow map on this driver; drawing without shadows");
        glDeleteFramebuffers(1, &shadowFbo_);
        shadowFbo_ = 0;
    }
    // Goes back to the target of the picture being drawn, not simply to 0, or the rest of an
    // off-screen scene would land in the window.
    glBindFramebuffer(GL_FRAMEBUFFER, drawTarget_);
    return shadowFbo_ != 0;
}

// Charges everything since the previous EndPass to this pass, on the CPU clock and the GPU timer
// alike. There is no matching start call, so a call left out or moved shifts its time to whichever
// pass ends next.
void GLRenderer::EndPass(RenderPass pass) {
    const auto now = std::chrono::steady_clock::now();
    cpuMs_[static_cast<int>(pass)] +=
        std::chrono::duration<float, std::milli>(now - passStart_).count();
    passStart_ = now;
    passTimer_.Mark(pass);
}

void GLRenderer::DrawScene(const SceneView& view) {
    passStart_ = std::chrono::steady_clock::now();
    // The timed frame opened here is closed at the end of DrawScreen, so the two must run as a
    // pair, scene first.
    passTimer_.BeginFrame(readout().shown || timePasses);
    quality_ = RenderQuality::ForLevel(GraphicsLevel::level);
    const int w = Screen::width(), h = Screen::height();
    // A smaller picture, or one without multisampling, is drawn off screen first; so is
    // every picture where the window has no depth buffer. A view of nothing but the sky (a
    // menu's backdrop) has no edges to smooth and needs no depth: it goes straight in.
    const bool skyOnly =
        view.meshes.empty() && view.particles.empty() && view.trails.empty() && view.texts.empty();
    const bool smooth = window_.smoothsEdgesAfterDrawing() && quality_.smoothEdges && !skyOnly;
    const float scale = std::clamp(quality_.sceneScale, 0.25f, 1.0f);
    // The scale is held between a quarter and one, and each side is at least one pixel. A 1920 x
    // 1080 window at scale 0.5 gives 960 x 540.
    const int sw = std::max(1, static_cast<int>(std::lround(static_cast<float>(w) * scale)));
    const int sh = std::max(1, static_cast<int>(std::lround(static_cast<float>(h) * scale)));
    // UseSceneTarget comes last so that it runs only when an off-screen picture is wanted. If it
    // returns false, the scene is drawn straight into the window at full size.
    const bool offScreen = (smooth || scale < 1 || (!window_.hasDepthBuffer() && !skyOnly)) &&
                           !view.cameras.empty() && UseSceneTarget(sw, sh);
    // Must be set before the cameras are drawn, because MakeShadowMap binds this target again when
    // it is done.
    drawTarget_ = offScreen ? sceneFbo_ : 0;
    glBindFramebuffer(GL_FRAMEBUFFER, drawTarget_);
    glViewport(0, 0, offScreen ? sw : w, offScreen ? sh : h);
    // glClear obeys both the scissor and the depth mask, so either one left over from the previous
    // frame would keep part of the old picture or all of the old depth. DrawScreen does leave
    // depth writes off, through UseSprites.
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    edgeArea_ = {};
    bool first = true;
    for (const Camera* camera : view.cameras) {
        DrawCamera(*camera, view, first, offScreen ? scale : 1.0f);
        first = false;
    }
    if (offScreen) PresentScene(w, h, smooth);
    EndPass(RenderPass::Present);
    drawTarget_ = 0;
}

// Draws one camera into its own rectangle: lights are chosen first, then come the shadow map, the
// meshes and finally the effects. The scale shrinks the rectangle to match an off-screen target
// and is 1 when drawing to the window.
void GLRenderer::DrawCamera(const Camera& camera, const SceneView& view, bool first, float scale) {
    Rect r = camera.pixelRect();
    r = {r.x * scale, r.y * scale, r.width * scale, r.height * scale};
    const GLint x = static_cast<GLint>(std::lround(r.x)), y = static_cast<GLint>(std::lround(r.y));
    const GLsizei w = static_cast<GLsizei>(std::lround(r.width));
    const GLsizei h = static_cast<GLsizei>(std::lround(r.height));
    if (w <= 0 || h <= 0) return;
    // Kept in pixels of the current target, already scaled, for MarkEdges to turn clip positions
    // into pixels.
    cameraViewport_[0] = x;
    cameraViewport_[1] = y;
    cameraViewport_[2] = w;
    cameraViewport_[3] = h;
    glViewport(x, y, w, h);
    // A viewport does not limit glClear; only the scissor keeps the depth clear below inside this
    // camera's rectangle.
    glEnable(GL_SCISSOR_TEST);
    glScissor(x, y, w, h);
    // The first camera paints the sky; cameras drawn over it keep its picture and only
    // start a fresh depth (a weapon camera over the world).
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);

    FrameLights lights;
    bool haveSun = false;
    std::vector<std::pair<float, const Light*>> points;
    const Vec3 eye = camera.transform().position();
    for (const Light* l : view.lights) {
        if (l->type == LightType::Directional) {
            // The first directional light in the list is the sun; any further ones are ignored.
            if (haveSun) continue;
            haveSun = true;
            lights.sunDirection = glm::normalize(l->transform().forward());
            lights.sunColor = Rgb(l->color) * l->intensity;
        } else if (l->range > 0 && l->intensity > 0) {
            // Ranks a light by how far the eye is from the edge of its reach, not from its centre.
            // A light 12 away with range 10 scores 2 and goes ahead of one 5 away with range 1,
            // which scores 4. Inside the range the score is negative.
            points.emplace_back(glm::distance(l->transform().position(), eye) - l->range, l);
        }
    }
    std::sort(points.begin(), points.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [distance, l] : points) {
        // Sorted nearest reach first, so when the shader's limit or the quality level's smaller
        // one is hit, the lights dropped are those with the highest scores.
        if (lights.pointCount == std::min(kMaxPointLights, quality_.pointLights)) break;
        lights.pointPositionRange[lights.pointCount] = Vec4(l->transform().position(), l->range);
        lights.pointColor[lights.pointCount] = Rgb(l->color) * l->intensity;
        ++lights.pointCount;
    }

    // Books the clearing and the choice of lights under Meshes, so that the next interval holds
    // the shadow work alone.
    EndPass(RenderPass::Meshes);
    // DrawShadowMap is last in the chain and runs only if every other condition holds. Later
    // cameras fail on first, so they neither redraw the map nor use shadows.
    shadowsOn_ = first && haveSun && settings.shadows && quality_.shadows &&
                 DrawShadowMap(view, camera, lights);
    EndPass(RenderPass::Shadows);
    // The shadow map has its own size, so the camera's viewport and scissor are set again before
    // anything is drawn for the eye.
    glViewport(x, y, w, h);
    glEnable(GL_SCISSOR_TEST);
    const Mat4 viewProjection = camera.ProjectionMatrixGL() * camera.ViewMatrix();
    DrawMeshes(view, camera, viewProjection, lights, first);
    EndPass(RenderPass::Meshes);
    // Effects follow the meshes because they test against the depth the meshes wrote. They write
    // none themselves, so among effects the later one blends over the earlier, whichever is
    // nearer.
    DrawTrails(view, camera, viewProjection);
    DrawParticles(view, camera, viewProjection);
    DrawTexts(view, camera, viewProjection);
    EndPass(RenderPass::Effects);
    glDisable(GL_SCISSOR_TEST);
}

void GLRenderer::DrawSky(const Camera& camera, const Mat4& viewProjection,
                         const FrameLights& lights) {
    // Drawn behind what is already there, so only the sky's own pixels are shaded.
    glEnable(GL_DEPTH_TEST);
    // GL_LEQUAL also accepts a depth equal to the cleared value of 1, which GL_LESS would reject
    // at the far plane.
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    skyProgram_.Use();
    SetMat4(skyProgram_.Uniform("uInverseViewProjection"), glm::inverse(viewProjection));
    const Vec3 eye = camera.transform().position();
    glUniform3fv(skyProgram_.Uniform("uCameraPosition"), 1, &eye.x);
    const Vec3 top = Rgb(settings.skyTop), horizon = Rgb(settings.skyHorizon),
               ground = Rgb(settings.skyGround);
    glUniform3fv(skyProgram_.Uniform("uTop"), 1, &top.x);
    glUniform3fv(skyProgram_.Uniform("uHorizon"), 1, &horizon.x);
    glUniform3fv(skyProgram_.Uniform("uGround"), 1, &ground.x);
    glUniform3fv(skyProgram_.Uniform("uSunDirection"), 1, &lights.sunDirection.x);
    glUniform3fv(skyProgram_.Uniform("uSunColor"), 1, &lights.sunColor.x);
    glBindVertexArray(emptyVao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    ++drawCalls_;
    ++triangles_;
    // Depth writes go back on because a later camera's depth clear does nothing while they are
    // off.
    glDepthMask(GL_TRUE);
}

// Adds to edgeArea_ the pixel rectangle that covers a box on the screen. toClip takes the box's
// corners to clip space, so the box may be given in whatever space that matrix starts from.
void GLRenderer::MarkEdges(const Mat4& toClip, Vec3 boxMin, Vec3 boxMax) {
    // The box's corners on the screen, and where its edges cross from behind the eye to in
    // front of it (such a point lands far outside the screen, on the side the edge goes).
    constexpr float kNear = 1e-3f;  // clip w
    Vec4 corner[8];
    // The bits of i choose the corner: 1 for the far end in x, 2 in y, 4 in z. Corner 5 therefore
    // has the largest x and z and the smallest y.
    for (int i = 0; i < 8; ++i)
        corner[i] = toClip * Vec4(i & 1 ? boxMax.x : boxMin.x, i & 2 ? boxMax.y : boxMin.y,
                                  i & 4 ? boxMax.z : boxMin.z, 1);
    Vec2 lo(1e30f), hi(-1e30f);
    const auto see = [&](const Vec4& c) {
        // Clamping keeps a box that reaches past the screen, or a crossing point with a tiny w,
        // from growing the area beyond this camera's viewport.
        const Vec2 ndc = glm::clamp(Vec2(c) / c.w, Vec2(-1), Vec2(1));
        lo = glm::min(lo, ndc);
        hi = glm::max(hi, ndc);
    };
    for (int i = 0; i < 8; ++i) {
        if (corner[i].w >= kNear) see(corner[i]);
        for (int axis = 1; axis < 8; axis <<= 1) {
            const int j = i | axis;
            // An edge joins two corners that differ in one bit. Taking it only from the end where
            // that bit is clear visits each of the 12 edges once.
            if (j == i) continue;
            const Vec4 &a = corner[i], &b = corner[j];
            // Finds the point on the edge where w equals kNear. With a.w = -1 and b.w = 3 the
            // factor is 1.001 / 4, about a quarter of the way from a to b. The two signs differ,
            // so the divisor is never zero.
            if ((a.w >= kNear) != (b.w >= kNear)) see(glm::mix(a, b, (kNear - a.w) / (b.w - a.w)));
        }
    }
    // Nothing was seen, so lo and hi still hold their starting values, which are the wrong way
    // round.
    if (lo.x > hi.x) return;  // wholly behind the eye
    const GLint* v = cameraViewport_;
    const auto pixel = [&](float ndc, int axis) {
        // Maps -1..1 onto the viewport. With x = 0 and a width of 800, -0.5 lands on pixel 200 and
        // 0.25 on 500, so the area added runs from 198 to 502.
        return static_cast<float>(v[axis]) + (ndc * 0.5f + 0.5f) * static_cast<float>(v[axis + 2]);
    };
    // The smoothing reads a pixel's neighbours: two pixels more on every side.
    edgeArea_.Add({static_cast<int>(std::floor(pixel(lo.x, 0))) - 2,
                   static_cast<int>(std::floor(pixel(lo.y, 1))) - 2,
                   static_cast<int>(std::ceil(pixel(hi.x, 0))) + 2,
                   static_cast<int>(std::ceil(pixel(hi.y, 1))) + 2});
}

// Uses the cube around the sphere, which may mark a little too much but never too little. A radius
// of 0 marks a single point, as DrawTrails does for its corners.
void GLRenderer::MarkEdges(const Mat4& viewProjection, Vec3 centre, float radius) {
    MarkEdges(viewProjection, centre - Vec3(radius), centre + Vec3(radius));
}

// Sets the state that DrawSprites relies on but does not set itself. Depth writes stay off
// afterwards, so the world-space callers turn them on again when they finish.
void GLRenderer::UseSprites(const Mat4& viewProjection, bool outlinedText) {
    GLProgram& program = outlinedText ? textProgram_ : spriteProgram_;
    program.Use();
    SetMat4(program.Uniform("uViewProjection"), viewProjection);
    glUniform1i(program.Uniform("uTexture"), 0);
    // Effects test depth against the scene but leave it as it is; nothing culls them.
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
}

void GLRenderer::DrawSprites(const std::vector<SpriteVertex>& vertices, GLuint texture,
                             bool additive) {
    if (vertices.empty()) return;
    glEnable(GL_BLEND);
    // Additive sprites only add light, so their order makes no difference; the other kind covers
    // what lies behind it and needs the far ones drawn first.
    if (additive)
        glBlendFunc(GL_SRC_ALPHA, GL_ONE);
    else
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture);
    glBindVertexArray(spriteVao_);
    glBindBuffer(GL_ARRAY_BUFFER, spriteVbo_);
    // Replacing the whole store on every call lets the driver hand out new memory instead of
    // waiting for an earlier batch that still reads the old one.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(SpriteVertex)),
                 vertices.data(), GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices.size()));
    ++drawCalls_;
    triangles_ += static_cast<int>(vertices.size() / 3);
}

namespace {

// Appends a quad as two triangles; corners clockwise from the top-left, uvs likewise.
template <class V>
void PushQuad(std::vector<V>& out, const Vec3 (&corner)[4], const Vec2 (&uv)[4], Color c) {
    // The two triangles share the diagonal from corner 0 to corner 2.
    const int order[6] = {0, 1, 2, 0, 2, 3};
    for (int i : order) out.push_back({corner[i], uv[i], c});
}

constexpr Vec2 kQuadUv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};

}  // namespace

void GLRenderer::DrawParticles(const SceneView& view, const Camera& camera,
                               const Mat4& viewProjection) {
    if (view.particles.empty()) return;
    UseSprites(viewProjection, false);
    const Vec3 right = camera.transform().right(), up = camera.transform().up();
    const Vec3 eye = camera.transform().position();
    std::vector<std::pair<float, const Particle*>> order;
    for (const ParticleSystem* ps : view.particles) {
        if (!camera.Draws(ps->sceneObject())) continue;
        // World-space particles already hold world positions, so moving the emitter must not move
        // them again.
        const Mat4 toWorld = ps->worldSpace ? Mat4(1.0f) : ps->transform().localToWorldMatrix();
        order.clear();
        for (const Particle& p : ps->particles()) {
            const Vec3 at = Vec3(toWorld * Vec4(p.position, 1));
            order.emplace_back(glm::distance(at, eye), &p);
        }
        // Farthest first, so nearer particles blend over those behind. This orders one system
        // only; separate systems are drawn in list order.
        if (!ps->additive)
            std::sort(order.begin(), order.end(),
                      [](const auto& a, const auto& b) { return a.first > b.first; });
        scratch_.clear();
        for (const auto& [distance, p] : order) {
            const float t = std::clamp(p->age / p->lifetime, 0.0f, 1.0f);
            const Color c = glm::mix(ps->startColor, ps->endColor, t);
            // endSize is a factor on the particle's own size, not a size. With size 2, endSize 0
            // and a quarter of the life gone, half is 2 * 0.75 * 0.5 = 0.75.
            const float half = p->size * glm::mix(1.0f, ps->endSize, t) * 0.5f;
            const Vec3 at = Vec3(toWorld * Vec4(p->position, 1));
            const float cs = std::cos(p->spin) * half, sn = std::sin(p->spin) * half;
            // The camera's right and up axes turned by the spin, so the quad always faces the
            // camera. At spin 0, a points right and b up, which makes the first corner the
            // top-left one.
            const Vec3 a = right * cs + up * sn, b = -right * sn + up * cs;
            const Vec3 corner[4] = {at - a + b, at + a + b, at + a - b, at - a - b};
            PushQuad(scratch_, corner, kQuadUv, c);
            // A turned square's corners lie 1.414 times half from its centre, so 1.5 covers every
            // spin.
            MarkEdges(viewProjection, at, half * 1.5f);
        }
        DrawSprites(scratch_, textures_->Named(ps->texture.name, false), ps->additive);
    }
    glDepthMask(GL_TRUE);
}

void GLRenderer::DrawTrails(const SceneView& view, const Camera& camera,
                            const Mat4& viewProjection) {
    if (view.trails.empty()) return;
    UseSprites(viewProjection, false);
    const Vec3 eye = camera.transform().position();
    for (const TrailRenderer* trail : view.trails) {
        if (!camera.Draws(trail->sceneObject())) continue;
        const auto& pts = trail->points();
        const bool spans = static_cast<bool>(trail->tip);
        // Each point's two edge positions and colour.
        std::vector<std::pair<Vec3, Vec3>> edges(pts.size());
        std::vector<Color> colours(pts.size());
        for (std::size_t i = 0; i < pts.size(); ++i) {
            // The floor on time avoids dividing by zero for a trail that lasts no time.
            const float t = std::clamp(pts[i].age / std::max(trail->time, 1e-4f), 0.0f, 1.0f);
            colours[i] = glm::mix(trail->startColor, trail->endColor, t);
            // A trail with a tip is a ribbon between two recorded points, like a blade's sweep,
            // and its width comes from them; the facing and width steps below are skipped.
            if (spans) {
                edges[i] = {pts[i].base, pts[i].tip};
                continue;
            }
            // The direction runs from the previous point to the next, which smooths the bends. The
            // ends use themselves in place of the missing neighbour, so of three points the first
            // looks along 0 to 1 and the middle one along 0 to 2.
            const Vec3 along =
                pts[std::min(i + 1, pts.size() - 1)].base - pts[i > 0 ? i - 1 : 0].base;
            Vec3 side = glm::cross(along, eye - pts[i].base);
            const float len = glm::length(side);
            // The side is at right angles to both the trail and the line of sight, which turns the
            // ribbon's flat face to the eye. It has no length when the trail points straight at
            // the eye or has a single point, so world up stands in.
            side = len > 1e-6f ? side / len : Vec3(0, 1, 0);
            const float half = glm::mix(trail->startWidth, trail->endWidth, t) * 0.5f;
            edges[i] = {pts[i].base - side * half, pts[i].base + side * half};
        }
        scratch_.clear();
        for (std::size_t i = 0; i + 1 < pts.size(); ++i) {
            // Runs u from 0 to 1 along the whole trail: with five points the second segment covers
            // 0.25 to 0.5. The loop needs at least two points, so the divisor is not zero, and a
            // shorter trail leaves scratch_ empty for DrawSprites to skip.
            const float u0 = static_cast<float>(i) / (pts.size() - 1);
            const float u1 = static_cast<float>(i + 1) / (pts.size() - 1);
            const SpriteVertex a{edges[i].first, {u0, 0}, colours[i]};
            const SpriteVertex b{edges[i].second, {u0, 1}, colours[i]};
            const SpriteVertex c{edges[i + 1].first, {u1, 0}, colours[i + 1]};
            const SpriteVertex d{edges[i + 1].second, {u1, 1}, colours[i + 1]};
            scratch_.insert(scratch_.end(), {a, b, d, a, d, c});
            for (const SpriteVertex& corner : {a, b, c, d})
                MarkEdges(viewProjection, corner.position, 0);
        }
        DrawSprites(scratch_, textures_->white(), trail->additive);
    }
    glDepthMask(GL_TRUE);
}

void GLRenderer::DrawTexts(const SceneView& view, const Camera& camera,
                           const Mat4& viewProjection) {
    if (view.texts.empty()) return;
    UseSprites(viewProjection, true);
    for (const TextMesh* text : view.texts) {
        if (!camera.Draws(text->sceneObject())) continue;
        const auto picture = text->Picture();
        if (!picture) continue;
        const Transform& t = text->transform();
        const Vec3 scale = t.lossyScale();
        // A text that faces the camera borrows the camera's axes but keeps its own scale.
        const Vec3 right = (text->faceCamera ? camera.transform().right() : t.right()) * scale.x;
        const Vec3 up = (text->faceCamera ? camera.transform().up() : t.up()) * scale.y;
        const Vec2 size = text->WorldSize(), offset = text->AnchorOffset();
        const Vec3 centre = t.position() + right * offset.x + up * offset.y;
        const Vec3 hx = right * (size.x * 0.5f), hy = up * (size.y * 0.5f);
        const Vec3 corner[4] = {centre - hx + hy, centre + hx + hy, centre + hx - hy,
                                centre - hx - hy};
        // Set for each text, after UseSprites has made textProgram_ current, because glUniform
        // writes to the program in use.
        glUniform4fv(textProgram_.Uniform("uOutlineColor"), 1, &text->outlineColor.r);
        scratch_.clear();
        PushQuad(scratch_, corner, kQuadUv, text->color);
        // The sum of the half sides is never less than the distance to a corner: halves of 3 and 4
        // give 7, while the corner is 5 away.
        MarkEdges(viewProjection, centre, glm::length(hx) + glm::length(hy));
        DrawSprites(scratch_, textures_->OfImage(picture, false), false);
    }
    glDepthMask(GL_TRUE);
}

void GLRenderer::DrawScreen() {
    EndPass(RenderPass::Overlay);  // the OnGUI pass ran since the scene
    const int w = Screen::width(), h = Screen::height();
    glViewport(0, 0, w, h);
    glDisable(GL_SCISSOR_TEST);
    // Window pixels from the top-left corner, y down.
    UseSprites(
        glm::orthoLH_NO(0.0f, static_cast<float>(w), static_cast<float>(h), 0.0f, -1.0f, 1.0f),
        false);
    // Must follow UseSprites, which turns the depth test on. Without it, what is drawn later
    // simply covers what came before: GUI pictures, then UI, then the overlay.
    glDisable(GL_DEPTH_TEST);
    DrawGUIPictures();
    DrawUI();
    EndPass(RenderPass::Screen);
    overlay().Draw();
    EndPass(RenderPass::Overlay);
    // Comes after the last EndPass, so the frame is complete when it is marked as waiting for its
    // answers. The times copied next belong to an earlier frame.
    passTimer_.EndFrame();
    gpuMs_ = passTimer_.milliseconds();
    textures_->EndFrame();
}

void GLRenderer::DrawGUIPictures() {
    for (const GUIDraw& d : GUI::Frame()) {
        const Rect& s = d.screen;
        const Vec3 corner[4] = {{s.x, s.y, 0},
                                {s.x + s.width, s.y, 0},
                                {s.x + s.width, s.y + s.height, 0},
                                {s.x, s.y + s.height, 0}};
        // uv holds two opposite corners: x and y belong to the top-left, z and w to the
        // bottom-right. Each picture is its own draw, which keeps the order of the list.
        const Vec2 uv[4] = {{d.uv.x, d.uv.y}, {d.uv.z, d.uv.y}, {d.uv.z, d.uv.w}, {d.uv.x, d.uv.w}};
        scratch_.clear();
        PushQuad(scratch_, corner, uv, d.color);
        DrawSprites(scratch_, textures_->Named(d.texture.name, false), false);
    }
}

// Draws the UI's batches from one shared upload of vertices and indices. It does not choose a
// program itself but relies on the sprite program and pixel projection that DrawScreen has just
// set.
void GLRenderer::DrawUI() {
    UIService* ui = world_.GetService<UIService>();
    if (!ui) return;
    const UIDrawList& list = ui->BuildDrawList();
    if (!list.batches.empty() && !list.vertices.empty()) {
        scratch_.clear();
        scratch_.reserve(list.vertices.size());
        // Copied into the sprite layout with z = 0, so the UI can use spriteVao_ and its
        // attributes unchanged.
        for (const UIVertex& v : list.vertices)
            scratch_.push_back({Vec3(v.position, 0), v.uv, v.color});
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glBindVertexArray(spriteVao_);
        glBindBuffer(GL_ARRAY_BUFFER, spriteVbo_);
        glBufferData(GL_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(scratch_.size() * sizeof(SpriteVertex)),
                     scratch_.data(), GL_STREAM_DRAW);
        // Fills spriteEbo_, but only because spriteVao_ is bound above; with another vertex array
        // bound, the indices would go to that one's buffer.
        glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(list.indices.size() * sizeof(std::uint32_t)),
                     list.indices.data(), GL_STREAM_DRAW);
        const int h = Screen::height(), w = Screen::width();
        glEnable(GL_SCISSOR_TEST);
        glActiveTexture(GL_TEXTURE0);
        for (const UIDrawBatch& b : list.batches) {
            if (b.indexCount == 0 || !b.texture) continue;
            const float left = std::clamp(b.clip.x, 0.0f, static_cast<float>(w));
            const float top = std::clamp(b.clip.y, 0.0f, static_cast<float>(h));
            const float right = std::clamp(b.clip.right(), 0.0f, static_cast<float>(w));
            const float bottom = std::clamp(b.clip.bottom(), 0.0f, static_cast<float>(h));
            // A clip rectangle wholly outside the window collapses to nothing when clamped, and
            // skipping it also keeps negative sizes from glScissor, which rejects them.
            if (right <= left || bottom <= top) continue;
            // The clip counts y down from the top and GL counts up from the bottom. In a window
            // 600 high, a clip from 100 to 250 starts at 600 - 250 = 350 and is 150 high.
            glScissor(static_cast<GLint>(left), static_cast<GLint>(h - bottom),
                      static_cast<GLsizei>(std::ceil(right - left)),
                      static_cast<GLsizei>(std::ceil(bottom - top)));
            glBindTexture(GL_TEXTURE_2D, textures_->OfUIImage(*b.texture));
            // With an element buffer bound, the last argument is an offset in bytes: a first index
            // of 6 becomes 24.
            glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(b.indexCount), GL_UNSIGNED_INT,
                           reinterpret_cast<void*>(b.firstIndex * sizeof(std::uint32_t)));
            ++drawCalls_;
            triangles_ += static_cast<int>(b.indexCount / 3);
        }
        glDisable(GL_SCISSOR_TEST);
    }
    // Comes after the batches, so a released image is let go only once this frame's draws have
    // been issued.
    for (std::uint64_t id : UIImage::TakeReleased()) textures_->ReleaseUIImage(id);
}

}  // namespace engine
