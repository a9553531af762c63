#pragma once
// A character controller: an upright capsule moved only by Move(), with collide-and-slide.
// It slides along walls, climbs slopes up to `slopeLimit` and ledges up to `stepOffset`,
// never climbs anything steeper, and reports whether the last move ended on ground. It is a
// collider too (rays hit it, triggers see it, it blocks rigid bodies), always solid. It does
// not fall by itself: its owner adds gravity to the motion it passes to Move.
//
// Movement constants (skin, iteration cap) are in PhysicsConstants.h. Without a physics
// service Move only translates the object.
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/PhysicsConstants.h"

namespace engine {

class CharacterController : public Collider {
public:
    float radius = 0.5f;                                      // units
    float height = 2.0f;                                      // end to end, caps included, units
    float slopeLimit = PhysicsConstants::kDefaultSlopeLimit;  // degrees
    float stepOffset = PhysicsConstants::kDefaultStepOffset;  // units
    float skinWidth = PhysicsConstants::kSkinWidth;           // gap kept from surfaces, units
    float minMoveDistance = PhysicsConstants::kDefaultMinMoveDistance;  // units

    // Moves by `motion` (world units) with collision; returns the sides that touched.
    CollisionFlags Move(Vec3 motion);
    bool isGrounded() const { return (flags_ & kCollidedBelow) != 0; }
    CollisionFlags collisionFlags() const { return flags_; }
    Vec3 velocity() const { return velocity_; }  // of the last move, units/s

    ColliderShape Shape() const override;
    static void Describe(TypeBuilder<CharacterController>& t);

private:
    friend class BulletPhysics;
    CollisionFlags flags_ = kCollidedNone;
    Vec3 velocity_{0.0f};
};

}  // namespace engine
