#pragma once
// The values physics hands to game code: contacts of a collision, ray-cast hits, and the
// small enums of the physics calls.
//
// A Collision is passed to OnCollisionEnter/OnCollisionExit; its pointers are valid for the
// duration of that call only. A RaycastHit holds handles, so it may be kept (a gun keeps its
// last hit); its collider and object read null once they are destroyed.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Math.h"

namespace engine {

class Collider;
class Rigidbody;
class SceneObject;
class Transform;

struct ContactPoint {
    Vec3 point{0.0f};      // world position of the contact
    Vec3 normal{0.0f};     // unit; points from the other collider towards this one
    float separation = 0;  // distance between the surfaces, negative when they overlap
    Collider* thisCollider = nullptr;
    Collider* otherCollider = nullptr;
};

// One side's view of a collision between two colliders.
struct Collision {
    Collider* collider = nullptr;        // the other collider
    SceneObject* sceneObject = nullptr;  // the other collider's object
    Rigidbody* rigidbody = nullptr;      // the other collider's body, if it has one
    std::vector<ContactPoint> contacts;  // empty on OnCollisionExit
    // The other's velocity minus this one's, units/s, as they were before the step that
    // brought them together.
    Vec3 relativeVelocity{0.0f};

    Transform* transform() const;
    const std::string& tag() const;  // the other object's tag
};

struct RaycastHit {
    Vec3 point{0.0f};
    Vec3 normal{0.0f};   // unit, the surface normal at the hit
    float distance = 0;  // from the ray's origin, units
    Ref<Collider> collider;
    Handle<SceneObject> sceneObject;
    std::string tag;  // the hit object's tag at the time of the hit

    Transform* transform() const;  // null once the object is gone
    Rigidbody* rigidbody() const;  // the hit collider's body, if any
};

// How AddForce changes a body's velocity (Δv per call, m = mass, dt = fixed step):
enum class ForceMode {
    Force,           // newtons, spread over the next step: Δv = F·dt/m
    Acceleration,    // units/s², over the next step, mass ignored: Δv = a·dt
    Impulse,         // newton-seconds, at once: Δv = J/m
    VelocityChange,  // units/s, at once, mass ignored: Δv = v
};

// Whether queries see trigger colliders.
enum class QueryTriggers { Ignore, Collide };

// Which sides of a character controller touched something during its last Move.
enum CollisionFlags : std::uint8_t {
    kCollidedNone = 0,
    kCollidedSides = 1,
    kCollidedAbove = 2,
    kCollidedBelow = 4,
};

}  // namespace engine
