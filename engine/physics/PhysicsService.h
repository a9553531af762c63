#pragma once
// The physics service of a world: what colliders, bodies, controllers and the Physics
// queries talk to. BulletPhysics (MakeBulletPhysics) is the implementation; a world without
// a physics service has no collisions, and its queries find nothing.
//
// It steps at every fixed step, after FixedUpdate: colliders take their objects' poses,
// bodies move, dynamic bodies write their poses back, and then the contacts that began or
// ended in that step are delivered. Nothing is called back from inside the solver, so
// receivers may create, disable and destroy objects freely.
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/World.h"
#include "engine/physics/Collision.h"
#include "engine/core/Ray.h"

namespace engine {

class Collider;
class CharacterController;
class Rigidbody;

class PhysicsService : public WorldService {
public:
    virtual void AddCollider(Collider& c) = 0;
    virtual void RemoveCollider(Collider& c) = 0;
    virtual void AddBody(Rigidbody& b) = 0;
    virtual void RemoveBody(Rigidbody& b) = 0;

    virtual Vec3 LinearVelocity(const Rigidbody& b) const = 0;
    virtual void SetLinearVelocity(Rigidbody& b, Vec3 v) = 0;
    virtual Vec3 AngularVelocity(const Rigidbody& b) const = 0;
    virtual void SetAngularVelocity(Rigidbody& b, Vec3 w) = 0;
    virtual bool IsSleeping(const Rigidbody& b) const = 0;

    virtual CollisionFlags MoveController(CharacterController& c, Vec3 motion) = 0;

    // `direction` need not be unit length; a zero direction hits nothing.
    virtual std::optional<RaycastHit> Raycast(const Ray& ray, float maxDistance, unsigned layerMask,
                                              QueryTriggers triggers) = 0;
    // The nearest hit on each collider along the ray, nearest first.
    virtual std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance,
                                               unsigned layerMask, QueryTriggers triggers) = 0;
    // Colliders overlapping a sphere; valid until the next change of the world.
    virtual std::vector<Collider*> OverlapSphere(Vec3 center, float radius, unsigned layerMask,
                                                 QueryTriggers triggers) = 0;
    // Makes colliders take their objects' current poses now rather than at the next step.
    virtual void SyncTransforms() = 0;
};

std::unique_ptr<PhysicsService> MakeBulletPhysics();

}  // namespace engine
