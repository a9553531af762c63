/*
 * Hands a controller's motion to the physics service, which resolves the collisions, or moves the
 * object straight through everything when it has no service. The colliding path shares the capsule
 * described by Shape.
 */
#include "engine/physics/CharacterController.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/physics/PhysicsService.h"

namespace engine {

// Lists `center` itself instead of inheriting Collider's fields, so isTrigger is not exposed.
void CharacterController::Describe(TypeBuilder<CharacterController>& t) {
    t.Field("center", &CharacterController::center);
    t.Field("radius", &CharacterController::radius);
    t.Field("height", &CharacterController::height);
    t.Field("slopeLimit", &CharacterController::slopeLimit);
    t.Field("stepOffset", &CharacterController::stepOffset);
    t.Field("skinWidth", &CharacterController::skinWidth);
    t.Field("minMoveDistance", &CharacterController::minMoveDistance);
}

ColliderShape CharacterController::Shape() const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Capsule;
    s.center = center;
    s.radius = radius;
    s.height = height;
    s.direction = 1;
    return s;
}

CollisionFlags CharacterController::Move(Vec3 motion) {
    if (service_) return service_->MoveController(*this, motion);
    const Vec3 start = transform().position();
    transform().SetPosition(start + motion);
    // With no time passed the velocity is zero, not a division by zero.
    velocity_ = Time::deltaTime > 0 ? motion / Time::deltaTime : Vec3(0.0f);
    flags_ = kCollidedNone;
    return flags_;
}

}  // namespace engine
