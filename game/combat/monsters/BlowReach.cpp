#include "game/combat/monsters/BlowReach.h"

#include <algorithm>
#include <vector>

#include "engine/core/SceneFile.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/CharacterController.h"

namespace monster {
namespace {

// A blow that only grazes the player at the moment of release misses once either moves a
// hair during the wind-up; the overlap must be at least this deep, units.
constexpr float kLandDepth = 0.05f;
// An agent this near the end of its path has come as near as it can, units.
constexpr float kPathEnd = 0.3f;
// The agent's destination within this of the player counts as sent after the player (the
// destination is the player's place of the frame before), units.
constexpr float kSentAfter = 0.5f;

float Number(const nlohmann::json& fields, const char* name, float fallback) {
    auto it = fields.find(name);
    return it != fields.end() && it->is_number() ? it->get<float>() : fallback;
}

engine::Vec3 Vector(const nlohmann::json& fields, const char* name, engine::Vec3 fallback) {
    auto it = fields.find(name);
    if (it == fields.end() || !it->is_array() || it->size() != 3) return fallback;
    for (const auto& v : *it)
        if (!v.is_number()) return fallback;
    return {(*it)[0].get<float>(), (*it)[1].get<float>(), (*it)[2].get<float>()};
}

bool Flag(const nlohmann::json& fields, const char* name, bool fallback) {
    auto it = fields.find(name);
    return it != fields.end() && it->is_boolean() ? it->get<bool>() : fallback;
}

// The root's components, a template copy's base first, so the copy's own come last.
void RootComponents(const engine::ObjectDesc& root,
                    std::vector<const engine::ComponentDesc*>& out) {
    if (root.base) RootComponents(root.base->root, out);
    for (const engine::ComponentDesc& c : root.components) out.push_back(&c);
}

engine::Vec3 RootScale(const engine::ObjectDesc& root) {
    if (root.hasScale || !root.base) return root.scale;
    return RootScale(root.base->root);
}

// The point of the segment [a, b] nearest `p`.
engine::Vec3 NearestOnSegment(engine::Vec3 p, engine::Vec3 a, engine::Vec3 b) {
    const engine::Vec3 ab = b - a;
    const float length2 = glm::dot(ab, ab);
    if (length2 < 1e-12f) return a;
    return a + ab * std::clamp(glm::dot(p - a, ab) / length2, 0.0f, 1.0f);
}

}  // namespace

BlowVolume BlowVolumeOf(const engine::Template& bim) {
    BlowVolume v;
    if (!bim) return v;
    const engine::ObjectDesc& root = bim.desc()->root;
    std::vector<const engine::ComponentDesc*> components;
    RootComponents(root, components);
    const engine::Vec3 scale = glm::abs(RootScale(root));
    const float largest = std::max({scale.x, scale.y, scale.z});
    const float smallest = std::min({scale.x, scale.y, scale.z});
    bool body = false, kinematic = false, hasBlowScript = false;
    float launch = 0;
    for (const engine::ComponentDesc* c : components) {
        const nlohmann::json& f = c->fields;
        if (c->typeName == "Rigidbody") {
            body = true;
            kinematic = Flag(f, "isKinematic", false);
        } else if (c->typeName == "Bim_Script") {
            hasBlowScript = true;
            launch = Number(f, "speed", 500);
        }
        if (!Flag(f, "isTrigger", false)) continue;
        // The largest sphere each trigger shape surely covers.
        float radius = -1;
        if (c->typeName == "SphereCollider") {
            radius = Number(f, "radius", 0.5f) * largest;
        } else if (c->typeName == "BoxCollider") {
            const engine::Vec3 size = Vector(f, "size", engine::Vec3(1)) * scale;
            radius = 0.5f * std::min({size.x, size.y, size.z});
        } else if (c->typeName == "CapsuleCollider") {
            radius = Number(f, "radius", 0.5f) * smallest;
        }
        if (radius > v.radius) {
            v.radius = radius;
            v.center = Vector(f, "center", engine::Vec3(0)) * scale;
        }
    }
    // Without a launch the object stays where it is released: no body to push, no force.
    const bool flies = body && !kinematic && (!hasBlowScript || launch != 0);
    v.stays = !flies && v.radius > 0;
    return v;
}

bool BlowLands(const BlowVolume& blow, engine::Vec3 at, const engine::SceneObject& target) {
    const engine::Vec3 point = target.transform().position();
    const auto* body = target.GetComponentInParent<engine::CharacterController>();
    if (!body || !body->isActiveAndEnabled())
        return glm::distance(at, point) <= blow.radius - kLandDepth;
    // The controller's upright capsule: the segment between its caps' centres.
    const engine::Vec3 middle = body->transform().TransformPoint(body->center);
    const float half = std::max(0.0f, body->height * 0.5f - body->radius);
    const engine::Vec3 up(0, half, 0);
    const engine::Vec3 nearest = NearestOnSegment(at, middle - up, middle + up);
    return glm::distance(at, nearest) <= blow.radius + body->radius - kLandDepth;
}

bool AtPathEnd(const engine::NavMeshAgent* agent, engine::Vec3 target) {
    if (!agent || !agent->isActiveAndEnabled() || !agent->isOnNavMesh()) return true;
    // Not yet sent after the player (it stood still for its last attack): unknown as yet.
    if (glm::distance(agent->destination(), target) > kSentAfter) return false;
    if (agent->pathPending()) return false;
    // No path at all: nothing of the mesh near the player, so it gets no nearer either.
    return !agent->hasPath() || agent->remainingDistance() <= kPathEnd;
}

bool BlowReach::InReach(const Monster& m, const engine::SceneObject& target) {
    if (m.bim.desc() != measured_) {
        measured_ = m.bim.desc();
        volume_ = BlowVolumeOf(m.bim);
    }
    const bool inside = m.dist < m.attackdist;
    if (!volume_.stays) return inside;  // a projectile flies to the player
    const engine::Vec3 player = target.transform().position();
    // Beyond attackdist only from where it can get no nearer; the path test is the cheaper
    // one, and most of a crowd is still on its way.
    if (!inside) return AtPathEnd(m.agent, player) && Lands(m, player, target);
    return Lands(m, player, target) || AtPathEnd(m.agent, player);
}

bool BlowReach::Lands(const Monster& m, engine::Vec3 player, const engine::SceneObject& target) {
    // Where the blow would be released once the monster has turned to the player.
    const engine::Vec3 self = m.self.position();
    const engine::Vec3 released = m.bimPos ? m.bimPos->transform().position() : self;
    engine::Quat facing = m.self.rotation();
    engine::Vec3 at = released;
    const engine::Vec3 flat(player.x - self.x, 0, player.z - self.z);
    if (m.turns && glm::dot(flat, flat) > 1e-10f) {
        facing = engine::LookRotation(glm::normalize(flat));
        at = self + facing * (glm::inverse(m.self.rotation()) * (released - self));
    }
    return BlowLands(volume_, at + facing * volume_.center, target);
}

}  // namespace monster
