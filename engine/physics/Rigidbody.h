#pragma once
// A rigid body: makes its object (and the colliders on it and below it) move under gravity,
// forces and contacts. A kinematic body is moved by its transform instead (a navigation
// agent walking a monster) and pushes dynamic bodies out of its way without being pushed.
//
// `isKinematic` and the other fields may be changed at any time; they take effect at the
// next fixed step. A body switched to dynamic starts at rest where its transform is; a body
// switched to kinematic stops at once and follows its transform from then on. A dynamic body
// writes its pose to its transform after every step; moving the transform by hand teleports
// it (its velocity is kept). The body turns about its object's origin.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Reflection.h"
#include "engine/physics/Collision.h"

namespace engine {

class PhysicsService;
namespace detail {
struct BodySlot;
}

class Rigidbody : public Component {
public:
    float mass = 1;             // kg, > 0
    float drag = 0;             // linear damping, fraction of velocity lost per second (0..1)
    float angularDrag = 0.05f;  // the same for spin
    bool useGravity = true;
    bool isKinematic = false;
    bool freezeRotation = false;  // contacts and forces never turn the body

    Vec3 velocity() const;  // units/s; a kinematic body's is the pace its transform moved at
    void SetVelocity(Vec3 v);
    Vec3 angularVelocity() const;  // radians/s about each world axis
    void SetAngularVelocity(Vec3 w);

    // Forces act at the next fixed step and only on a dynamic body; they are dropped if the
    // body is kinematic when that step comes. The relative form takes `force` in the body's
    // own axes (a push along (0, 0, -k) sends a body backwards, away from where it faces).
    void AddForce(Vec3 force, ForceMode mode = ForceMode::Force);
    void AddRelativeForce(Vec3 force, ForceMode mode = ForceMode::Force);

    // Moves the object (for kinematic bodies; a dynamic body is teleported).
    void MovePosition(Vec3 worldPosition);
    void MoveRotation(Quat worldRotation);
    bool IsSleeping() const;

    void OnEnable() override;
    void OnDisable() override;

    static void Describe(TypeBuilder<Rigidbody>& t);

private:
    friend class BulletPhysics;
    PhysicsService* service_ = nullptr;  // set while registered
    detail::BodySlot* slot_ = nullptr;
    Vec3 pendingForce_{0.0f};    // world newtons for the next step
    Vec3 pendingImpulse_{0.0f};  // world newton-seconds for the next step
    Vec3 velocity_{0.0f};        // kept while there is no physics service
    Vec3 angularVelocity_{0.0f};
};

}  // namespace engine
