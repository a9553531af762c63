#pragma once
// The one place where engine coordinates meet Recast/Detour's float triples.
//
// Both use metres with +Y up, so positions pass unchanged; the engine is left-handed, which
// matters only for triangle winding. Recast calls a triangle's top side the one that
// (v1 - v0) x (v2 - v0) points to, computed with the ordinary cross-product formula, and
// takes a triangle as floor only when that side faces up. The engine's colliders wind their
// surfaces outwards by the same formula (Collider::AppendTriangles), so a floor's top faces
// up and indices pass through unchanged. A floor wound the other way would silently vanish
// from the mesh.
#include "engine/core/Math.h"

namespace engine::nav {

inline void ToNav(Vec3 v, float out[3]) {
    out[0] = v.x;
    out[1] = v.y;
    out[2] = v.z;
}

inline Vec3 FromNav(const float* p) { return {p[0], p[1], p[2]}; }

// Does the triangle face up the way Recast reads it?
inline bool FacesUp(Vec3 v0, Vec3 v1, Vec3 v2) { return glm::cross(v1 - v0, v2 - v0).y > 0; }

}  // namespace engine::nav
