#pragma once
// Colliders: the solid or trigger shapes of a scene object. A collider on an object with a
// Rigidbody (or below one) moves with that body; any other collider is scenery: it stays
// where its object is, and when its object is moved it follows at the next fixed step.
//
// Fields are read at every fixed step, so they may be changed at any time: `center`, the
// size fields, `isTrigger`, the object's layer, position, rotation and scale. Disabling or
// destroying a collider ends its contacts at once and silently: neither side receives an
// exit callback for it, and nothing is delivered for it afterwards.
//
// Triggers report OnTriggerEnter/OnTriggerExit(Collider& other) to the components of both
// objects (and to a body's object when the collider rides on a body of another object);
// solid pairs report OnCollisionEnter/OnCollisionExit(const Collision&). A pair is only
// considered when one side is a dynamic rigid body, or when one side is a trigger and one
// side moves (a kinematic body, a character controller, or a collider whose object has been
// moved). Scenery that has never moved never meets other such scenery, and kinematic things
// touch each other only through triggers.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Reflection.h"

namespace engine {

class Rigidbody;
class PhysicsService;
namespace detail {
struct ColliderSlot;
}

// A collider's geometry in its object's local space, before the object's scale.
struct ColliderShape {
    enum class Kind { Box, Sphere, Capsule, Mesh };
    Kind kind = Kind::Box;
    Vec3 center{0.0f};
    Vec3 size{1.0f};                              // box: full edge lengths
    float radius = 0;                             // sphere, capsule
    float height = 0;                             // capsule: end to end, caps included
    int direction = 1;                            // capsule axis: 0 = X, 1 = Y, 2 = Z
    const std::vector<Vec3>* vertices = nullptr;  // mesh
    const std::vector<int>* triangles = nullptr;  // mesh: three indices per triangle
    std::size_t meshVersion = 0;                  // mesh: changes when the arrays change

    bool operator==(const ColliderShape&) const = default;
};

class Collider : public Component {
public:
    bool isTrigger = false;  // reports overlaps, blocks nothing
    Vec3 center{0.0f};       // offset of the shape in the object's local space, units

    // The rigid body this collider moves with, or null for scenery.
    Rigidbody* attachedRigidbody() const;
    const std::string& tag() const;  // the object's tag

    virtual ColliderShape Shape() const = 0;
    // The shape's surface in world space, appended as triangles (three indices each) that
    // wind outwards: (v1 - v0) x (v2 - v0) points out of the solid. Spheres and capsules
    // are approximated. Navigation builds its mesh from these.
    void AppendTriangles(std::vector<Vec3>& vertices, std::vector<int>& triangles) const;

    void OnEnable() override;
    void OnDisable() override;

    static void Describe(TypeBuilder<Collider>& t);

protected:
    PhysicsService* service_ = nullptr;  // set while registered

private:
    friend class BulletPhysics;
    detail::ColliderSlot* slot_ = nullptr;
};

class BoxCollider : public Collider {
public:
    Vec3 size{1.0f};  // edge lengths in the object's local space, units

    ColliderShape Shape() const override;
    static void Describe(TypeBuilder<BoxCollider>& t);
};

class SphereCollider : public Collider {
public:
    float radius = 0.5f;  // units; scaled by the object's largest scale

    ColliderShape Shape() const override;
    static void Describe(TypeBuilder<SphereCollider>& t);
};

class CapsuleCollider : public Collider {
public:
    float radius = 0.5f;  // units
    float height = 2.0f;  // end to end, caps included, units
    int direction = 1;    // axis: 0 = X, 1 = Y, 2 = Z

    ColliderShape Shape() const override;
    static void Describe(TypeBuilder<CapsuleCollider>& t);
};

// Level geometry given as triangles (never moves with a rigid body; its object may still be
// moved). Triangles wind outwards as in AppendTriangles: for a floor, (v1 - v0) x (v2 - v0)
// points up. After changing the arrays in code, call MeshChanged().
class MeshCollider : public Collider {
public:
    std::vector<Vec3> vertices;  // in the object's local space
    std::vector<int> triangles;  // three vertex indices per triangle

    void MeshChanged() { ++meshVersion_; }
    ColliderShape Shape() const override;
    static void Describe(TypeBuilder<MeshCollider>& t);

private:
    std::size_t meshVersion_ = 0;
};

}  // namespace engine
