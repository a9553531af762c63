// The GL renderer's mesh passes: the sun's shadow map and the camera's meshes, each drawn as
// instanced batches (MeshBatches.h).
#include <algorithm>
#include <array>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/render/GLRendererParts.h"
#include "engine/render/MeshRenderer.h"

namespace engine {

namespace {

// The six planes of a view-projection's frustum (GL clip depth -1..1), normals inward.
std::array<Vec4, 6> FrustumPlanes(const Mat4& m) {
    // glm indexes a matrix as [column][row], so these gather its rows. Clip x of a point is its
    // dot product with r0 and clip w that with r3; the point is inside while -w <= x <= w, which
    // gives the planes r3 + r0 and r3 - r0, and likewise for y and z.
    const Vec4 r0(m[0][0], m[1][0], m[2][0], m[3][0]);
    const Vec4 r1(m[0][1], m[1][1], m[2][1], m[3][1]);
    const Vec4 r2(m[0][2], m[1][2], m[2][2], m[3][2]);
    const Vec4 r3(m[0][3], m[1][3], m[2][3], m[3][3]);
    std::array<Vec4, 6> planes = {r3 + r0, r3 - r0, r3 + r1, r3 - r1, r3 + r2, r3 - r2};
    // Dividing by the normal's length, w included, turns the plane equation into a distance in
    // world units, which SphereVisible needs to compare it with a radius.
    for (Vec4& p : planes) p /= glm::length(Vec3(p));
    return planes;
}

// Rejects a sphere only when it lies wholly behind one plane: a centre 2 units outside is dropped
// with radius 1 and kept with radius 3. A sphere near a corner of the frustum may pass without
// being in view, which costs a draw but loses nothing.
bool SphereVisible(const std::array<Vec4, 6>& planes, Vec3 centre, float radius) {
    for (const Vec4& p : planes)
        if (glm::dot(Vec3(p), centre) + p.w < -radius) return false;
    return true;
}

// The shader's name alone sorts the materials. One with neither of these two names is drawn as an
// ordinary opaque surface and casts a shadow.
bool IsTransparent(const Material& m) { return m.shader.name == "Transparent"; }
bool Dissolves(const Material& m) { return m.shader.name == "Dissolve"; }

// A sphere around a mesh placed by `model`, for culling.
struct Bounds {
    Vec3 centre;
    float radius;
};
Bounds WorldBounds(const MeshData& mesh, const Mat4& model) {
    // The longest of the matrix's three axes scales the radius, so the sphere still covers an
    // unevenly stretched mesh. A cube of side 1 has half diagonal 0.87; stretched to twice its
    // height, it gets radius 1.73.
    const float scale = std::max(
        {glm::length(Vec3(model[0])), glm::length(Vec3(model[1])), glm::length(Vec3(model[2]))});
    return {Vec3(model * Vec4((mesh.boundsMin + mesh.boundsMax) * 0.5f, 1)),
            glm::length(mesh.boundsMax - mesh.boundsMin) * 0.5f * scale};
}

GLsizei VertexCount(PrimitiveMesh mesh) {
    return static_cast<GLsizei>(PrimitiveMeshData(mesh).vertices.size());
}

}  // namespace

void GLRenderer::EnableInstanceAttributes(GLuint vao) {
    glBindVertexArray(vao);
    // Locations 3 to 6 take the four columns of the model matrix, 7 to 9 the three of the normal
    // matrix, 10 the colour and 11 the emission, as DrawBatch points them. Divisor 1 moves them on
    // once per instance instead of once per vertex.
    for (GLuint location = 3; location <= 11; ++location) {
        glEnableVertexAttribArray(location);
        glVertexAttribDivisor(location, 1);
    }
}

void GLRenderer::UploadInstances(const std::vector<MeshInstance>& instances) {
    glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
    // Replaces the whole buffer, so a pass uploads its instances once and then draws all its
    // batches before the next upload. DrawShadowMap and DrawMeshes share this buffer.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instances.size() * sizeof(MeshInstance)),
                 instances.data(), GL_STREAM_DRAW);
}

void GLRenderer::DrawBatch(PrimitiveMesh mesh, int firstInstance, int count) {
    const int kind = static_cast<int>(mesh);
    if (kind < 0 || kind >= kMeshKinds || count <= 0) return;
    glBindVertexArray(meshVao_[kind]);
    // Point the instance attributes at this batch's instances (no base instance in GL 3.3).
    glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
    const auto at = [&](std::size_t offset) {
        // Byte offset of a field in the batch's first instance. With firstInstance 2, the second
        // model column starts at two whole instances plus the offset of `model` plus 16 bytes. The
        // pointers refer to the buffer bound when they are set, hence the bind just before.
        return reinterpret_cast<void*>(
            static_cast<std::size_t>(firstInstance) * sizeof(MeshInstance) + offset);
    };
    constexpr GLsizei stride = sizeof(MeshInstance);
    for (GLuint column = 0; column < 4; ++column)
        glVertexAttribPointer(3 + column, 4, GL_FLOAT, GL_FALSE, stride,
                              at(offsetof(MeshInstance, model) + column * sizeof(Vec4)));
    for (GLuint column = 0; column < 3; ++column)
        glVertexAttribPointer(7 + column, 3, GL_FLOAT, GL_FALSE, stride,
                              at(offsetof(MeshInstance, normalMatrix) + column * sizeof(Vec3)));
    glVertexAttribPointer(10, 4, GL_FLOAT, GL_FALSE, stride, at(offsetof(MeshInstance, color)));
    glVertexAttribPointer(11, 3, GL_FLOAT, GL_FALSE, stride, at(offsetof(MeshInstance, emission)));
    glDrawArraysInstanced(GL_TRIANGLES, 0, VertexCount(mesh), count);
    ++meshDrawCalls_;
    ++drawCalls_;
    // The meshes have no index buffer, so three vertices make a triangle: 36 vertices drawn 10
    // times count as 120. Shadow-map triangles go into the total but not into the lit count.
    const int drawn = VertexCount(mesh) / 3 * count;
    triangles_ += drawn;
    if (!drawingShadowMap_) litTriangles_ += drawn;
}

bool GLRenderer::DrawShadowMap(const SceneView& view, const Camera& camera,
                               const FrameLights& lights) {
    // With shadows turned off by distance, the map is not even made. False here, or below when
    // nothing casts, means that nothing was drawn and the map was not cleared, so its contents
    // must not be used.
    if (settings.shadowDistance <= 0 || !MakeShadowMap()) return false;
    // An orthographic box along the sun over the first `shadowDistance` units in front of
    // the camera, moved in whole texels so the shadows' edges do not crawl as it moves.
    const float radius = settings.shadowDistance * 0.6f;
    const Vec3 centre = camera.transform().position() +
                        camera.transform().forward() * (settings.shadowDistance * 0.45f);
    const Vec3 sun = lights.sunDirection;
    // The view's up vector must not be parallel to its direction, so a sun within about 8 degrees
    // of vertical takes Z as up instead of Y.
    const Vec3 up = std::fabs(sun.y) > 0.99f ? Vec3(0, 0, 1) : Vec3(0, 1, 0);
    Mat4 lightView = glm::lookAtLH(centre - sun * (radius * 3), centre, up);
    const float texel = 2 * radius / kShadowMapSize;
    const Vec4 origin = lightView * Vec4(centre, 1);
    lightView =
        glm::translate(Mat4(1.0f), Vec3(std::round(origin.x / texel) * texel - origin.x,
                                        std::round(origin.y / texel) * texel - origin.y, 0)) *
        lightView;
    // The light's eye stands 3 radii from the centre, towards the sun, and the far plane is at 6
    // radii, so the box reaches about 3 radii to either side of the centre. That takes in casters
    // well above the lit area.
    const Mat4 lightViewProjection =
        glm::orthoLH_NO(-radius, radius, -radius, radius, 0.1f, radius * 6) * lightView;
    // Clip depth -1..1 to texture space 0..1.
    shadowMatrix_ = glm::translate(Mat4(1.0f), Vec3(0.5f)) * glm::scale(Mat4(1.0f), Vec3(0.5f)) *
                    lightViewProjection;

    // Culls against the sun's box, not the camera's frustum: an object out of the camera's sight
    // can still throw a shadow into it.
    const auto planes = FrustumPlanes(lightViewProjection);
    draws_.clear();
    for (const MeshRenderer* r : view.meshes) {
        // Glass and burning-away surfaces cast no shadow, nor what this camera does not draw.
        if (IsTransparent(r->material) || Dissolves(r->material)) continue;
        if (!camera.Draws(r->sceneObject())) continue;
        const Mat4 model = r->transform().localToWorldMatrix();
        const Bounds b = WorldBounds(PrimitiveMeshData(r->mesh), model);
        if (!SphereVisible(planes, b.centre, b.radius)) continue;
        draws_.push_back({r, model, 0});
    }
    if (draws_.empty()) return false;
    batches_.clear();
    instances_.clear();
    BuildMeshBatches(MeshPass::ShadowCasters, draws_, batches_, instances_, maxInstancesPerDraw_);
    UploadInstances(instances_);

    // A clear obeys the scissor rectangle and the depth mask, so the test is turned off and the
    // mask turned on before it; otherwise old depths could survive in the map.
    glDisable(GL_SCISSOR_TEST);
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
    glViewport(0, 0, kShadowMapSize, kShadowMapSize);
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_BLEND);
    glCullFace(GL_BACK);
    // Pushes the stored depths away from the sun so that lit surfaces do not shadow themselves.
    // The first factor grows with a surface's tilt to the light, the second is constant.
    glEnable(GL_POLYGON_OFFSET_FILL);
    // The constant part counts steps of the map's depth: a 16-bit step is 256 of 24 bits, so
    // this is the offset three 24-bit steps gave.
    glPolygonOffset(1.5f, 3.0f / 256);
    shadowProgram_.Use();
    SetMat4(shadowProgram_.Uniform("uViewProjection"), lightViewProjection);
    drawingShadowMap_ = true;
    for (const MeshBatch& b : batches_) {
        // A closed shape's faces turned from the sun lie behind its lit ones and never reach
        // the map: leave them out. Open ones (planes, quads) cast from either side.
        if (b.mesh == PrimitiveMesh::Plane || b.mesh == PrimitiveMesh::Quad) {
            glDisable(GL_CULL_FACE);
        } else {
            glEnable(GL_CULL_FACE);
            glFrontFace(b.mirrored ? GL_CCW : GL_CW);
        }
        DrawBatch(b.mesh, b.firstInstance, b.instanceCount);
    }
    drawingShadowMap_ = false;
    // Clockwise front faces are the setting the passes here return to. The framebuffer is put back
    // too, but the viewport keeps the map's size and the scissor test stays off.
    glFrontFace(GL_CW);
    glDisable(GL_POLYGON_OFFSET_FILL);
    glBindFramebuffer(GL_FRAMEBUFFER, drawTarget_);
    return true;
}

void GLRenderer::SetMeshFrameUniforms(GLProgram& p, const MeshPassFrame& frame) {
    // glUniform calls write to the program in use, so `p` must be current. UseMeshProgram sees to
    // that and calls this once per program and pass.
    SetMat4(p.Uniform("uViewProjection"), *frame.viewProjection);
    const Vec3 eye = frame.camera->transform().position();
    glUniform3fv(p.Uniform("uCameraPosition"), 1, &eye.x);
    const Vec3 ambientSky = Rgb(settings.ambientSky), ambientGround = Rgb(settings.ambientGround);
    glUniform3fv(p.Uniform("uAmbientSky"), 1, &ambientSky.x);
    glUniform3fv(p.Uniform("uAmbientGround"), 1, &ambientGround.x);
    glUniform3fv(p.Uniform("uSunDirection"), 1, &frame.lights->sunDirection.x);
    glUniform3fv(p.Uniform("uSunColor"), 1, &frame.lights->sunColor.x);
    const Vec3 fogColor = Rgb(settings.fogColor);
    glUniform3fv(p.Uniform("uFogColor"), 1, &fogColor.x);
    glUniform2f(p.Uniform("uFogRange"), settings.fogStart, settings.fogEnd);
    // These units must match the binds: DrawMeshBatch puts the main texture on 0 and the dissolve
    // pattern on 1, and DrawMeshes puts the shadow map on 2.
    glUniform1i(p.Uniform("uTexture"), 0);
    glUniform1i(p.Uniform("uDissolveTexture"), 1);
    glUniform1i(p.Uniform("uShadowMap"), 2);
    SetMat4(p.Uniform("uShadowMatrix"), shadowMatrix_);
    glUniform1f(p.Uniform("uShadowTexel"), 1.0f / kShadowMapSize);
}

GLProgram* GLRenderer::UseMeshProgram(const MeshShading& shading, const MeshPassFrame& frame) {
    std::unique_ptr<MeshProgram>& slot = meshPrograms_[static_cast<std::size_t>(shading.Index())];
    // Each shading variant is compiled when a batch first needs it. A failed build keeps its slot
    // with `built` false, so it is not tried again for each batch.
    if (!slot) {
        slot = std::make_unique<MeshProgram>();
        slot->built = slot->program.Build(shading.Name().c_str(), kMeshVertexShader,
                                          MeshFragmentSource(shading).c_str());
    }
    if (!slot->built) return nullptr;
    if (usedProgram_ != slot->program.id()) {
        slot->program.Use();
        usedProgram_ = slot->program.id();
    }
    // A program keeps its uniforms while others are in use, so the values shared by a whole pass
    // are set only when the pass number has changed since its last use.
    if (slot->meshPass != frame.pass) {
        SetMeshFrameUniforms(slot->program, frame);
        slot->meshPass = frame.pass;
    }
    return &slot->program;
}

void GLRenderer::DrawMeshBatch(const MeshBatch& b, const MeshPassFrame& frame, bool transparent) {
    const Material& m = *b.material;
    const FrameLights& lights = *frame.lights;
    // Only the lamps within reach, in the frame's order.
    Vec4 positionRange[kMaxPointLights];
    Vec3 colour[kMaxPointLights];
    int count = 0;
    // Packs the lamps whose bits are set into the front of the arrays. With mask 5 (binary 101),
    // lamps 0 and 2 land in slots 0 and 1 and count is 2, which also picks the shader variant.
    for (int i = 0; i < lights.pointCount; ++i)
        if (b.lights & (1u << i)) {
            positionRange[count] = lights.pointPositionRange[i];
            colour[count] = lights.pointColor[i];
            ++count;
        }
    const GLuint texture = textures_->Named(m.mainTexture.name, true);
    MeshShading shading;
    shading.dissolve = !transparent && Dissolves(m);
    shading.textured = texture != textures_->white();
    shading.lit = m.shader.name != "Unlit";
    // Shadow taps come in three variants: 0 without shadows, 4 for any quality setting above 1,
    // and 1 otherwise, so a setting of 2 gives 4.
    shading.shadowTaps = !shadowsOn_ ? 0 : quality_.shadowTaps > 1 ? 4 : 1;
    shading.pointLights = count;
    shading.fog = settings.fog;
    GLProgram* program = UseMeshProgram(shading, frame);
    // A batch whose program did not build is left out; the others still draw.
    if (!program) return;
    GLProgram& p = *program;
    if (shading.lit && count > 0) {
        glUniform4fv(p.Uniform("uPointPositionRange"), count, &positionRange[0].x);
        glUniform3fv(p.Uniform("uPointColor"), count, &colour[0].x);
    }
    // A mirrored object (negative scale) turns its triangles' winding round.
    glFrontFace(b.mirrored ? GL_CCW : GL_CW);
    // One vector carries both: scale in x and y, offset in z and w.
    glUniform4f(p.Uniform("uUvTransform"), m.mainTextureScale.x, m.mainTextureScale.y,
                m.mainTextureOffset.x, m.mainTextureOffset.y);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture);
    if (shading.dissolve) {
        const Texture pattern = m.GetTexture("_DissolveTex");
        // The pattern goes on unit 1, and unit 0 is made active again afterwards. A material
        // without a pattern uses the texture named "noise".
        glActiveTexture(GL_TEXTURE1);
        glBindTexture(GL_TEXTURE_2D, textures_->Named(pattern ? pattern.name : "noise", true));
        glActiveTexture(GL_TEXTURE0);
        const Vec2 offset = m.GetTextureOffset("_DissolveTex");
        glUniform2f(p.Uniform("uDissolveOffset"), offset.x, offset.y);
        glUniform1f(p.Uniform("uDissolvePower"),
                    m.HasProperty("_DissolvePower") ? m.GetFloat("_DissolvePower") : 1.0f);
        // Only the size of the thickness counts: -0.1 acts as 0.1.
        glUniform1f(p.Uniform("uDissolveEdge"),
                    std::fabs(m.GetFloat("_DissolveEmissionThickness")));
        const Vec3 edge = Rgb(m.GetColor("_DissolveEmissionColor"));
        glUniform3fv(p.Uniform("uDissolveEdgeColor"), 1, &edge.x);
    }
    DrawBatch(b.mesh, b.firstInstance, b.instanceCount);
}

void GLRenderer::DrawMeshes(const SceneView& view, const Camera& camera, const Mat4& viewProjection,
                            const FrameLights& lights, bool sky) {
    const auto planes = FrustumPlanes(viewProjection);
    const Vec3 eye = camera.transform().position();
    // DrawShadowMap fills the same draw, batch and instance lists, so the two passes must run one
    // after the other, never interleaved.
    draws_.clear();
    transparentDraws_.clear();
    for (const MeshRenderer* r : view.meshes) {
        if (!camera.Draws(r->sceneObject())) continue;
        const Mat4 model = r->transform().localToWorldMatrix();
        const Bounds b = WorldBounds(PrimitiveMeshData(r->mesh), model);
        if (!SphereVisible(planes, b.centre, b.radius)) continue;
        MeshDraw draw{r, model, glm::distance(b.centre, eye)};
        const MeshData& data = PrimitiveMeshData(r->mesh);
        MarkEdges(viewProjection * model, data.boundsMin, data.boundsMax);
        for (int i = 0; i < lights.pointCount; ++i) {
            const Vec4& light = lights.pointPositionRange[i];
            // A lamp counts when its range, held in w, reaches the bounding sphere: range 10 and
            // radius 2 light a mesh 11 units away but not one 12 away. Lamp i sets bit i of an
            // 8-bit mask, so the frame's lamps must not exceed eight.
            if (glm::distance(Vec3(light), b.centre) < light.w + b.radius)
                draw.lights |= static_cast<std::uint8_t>(1u << i);
        }
        (IsTransparent(r->material) ? transparentDraws_ : draws_).push_back(draw);
    }
    batches_.clear();
    instances_.clear();
    BuildMeshBatches(MeshPass::Opaque, draws_, batches_, instances_, maxInstancesPerDraw_);
    // Both kinds go into the same lists, so one upload serves them all. This count marks where the
    // opaque batches end and the transparent ones begin.
    const std::size_t opaqueBatches = batches_.size();
    BuildMeshBatches(MeshPass::Transparent, transparentDraws_, batches_, instances_,
                     maxInstancesPerDraw_);
    if (!instances_.empty()) UploadInstances(instances_);

    // The fresh pass number makes each program used below take this camera's matrices and lights
    // again.
    const MeshPassFrame frame{&camera, &viewProjection, &lights, ++meshPasses_};
    glActiveTexture(GL_TEXTURE2);
    glBindTexture(GL_TEXTURE_2D, shadowMap_);
    glActiveTexture(GL_TEXTURE0);

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    // The shadow pass and other drawing bind programs without noting it here. Zero matches no real
    // program, so the first batch is sure to bind its own; the same holds after the sky.
    usedProgram_ = 0;
    for (std::size_t i = 0; i < opaqueBatches; ++i) DrawMeshBatch(batches_[i], frame, false);
    // The sky comes before the transparent batches so that they blend over it.
    if (sky) {
        DrawSky(camera, viewProjection, lights);
        usedProgram_ = 0;
        glEnable(GL_CULL_FACE);
    }
    if (opaqueBatches < batches_.size()) {
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        // Transparent surfaces are still tested against the opaque depth but write none, so they
        // do not hide one another. The mask goes back on afterwards because a later depth clear
        // would otherwise do nothing.
        glDepthMask(GL_FALSE);
        for (std::size_t i = opaqueBatches; i < batches_.size(); ++i)
            DrawMeshBatch(batches_[i], frame, true);
        glDepthMask(GL_TRUE);
    }
    // The last batch may have been a mirrored one, which leaves the winding reversed.
    glFrontFace(GL_CW);
}

}  // namespace engine
