#pragma once
// What the files of the GL renderer share (GLRenderer.cpp: the frame, the sky, the effects
// and the screen layers; GLMeshPasses.cpp: the shadow map and the meshes). Not for use
// outside the renderer.
#include <epoxy/gl.h>

#include "engine/core/Math.h"
#include "engine/render/GLRenderer.h"

namespace engine {

inline constexpr int kMaxPointLights = MeshShading::kMaxPointLights;  // the mesh programs' arrays
inline constexpr int kMeshKinds = 7;                                  // PrimitiveMesh values

inline Vec3 Rgb(const Color& c) { return {c.r, c.g, c.b}; }

inline void SetMat4(GLint location, const Mat4& m) {
    glUniformMatrix4fv(location, 1, GL_FALSE, &m[0][0]);
}

struct GLRenderer::FrameLights {
    Vec3 sunDirection{0.3f, -1.0f, 0.4f};
    Vec3 sunColor{0, 0, 0};
    int pointCount = 0;
    Vec4 pointPositionRange[kMaxPointLights];
    Vec3 pointColor[kMaxPointLights];
};

}  // namespace engine
