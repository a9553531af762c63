/*
 * Connects a body component to the physics service: enabling hands it over, disabling takes it
 * back. Velocity reads and writes go to the service while service_ is set, and to the component's
 * own fields otherwise. Forces are not applied on the call but summed in two pending totals, one
 * for forces and one for impulses.
 */
#include "engine/physics/Rigidbody.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsService.h"

namespace engine {

void Rigidbody::Describe(TypeBuilder<Rigidbody>& t) {
    t.Field("mass", &Rigidbody::mass);
    t.Field("drag", &Rigidbody::drag);
    t.Field("angularDrag", &Rigidbody::angularDrag);
    t.Field("useGravity", &Rigidbody::useGravity);
    t.Field("isKinematic", &Rigidbody::isKinematic);
    t.Field("freezeRotation", &Rigidbody::freezeRotation);
}

void Rigidbody::OnEnable() {
    if (auto* service = world().GetService<PhysicsService>()) service->AddBody(*this);
}

void Rigidbody::OnDisable() {
    if (service_) service_->RemoveBody(*this);
    // Drops forces not yet used, so they cannot act when the body is enabled again.
    pendingForce_ = pendingImpulse_ = Vec3(0.0f);
}

Vec3 Rigidbody::velocity() const { return service_ ? service_->LinearVelocity(*this) : velocity_; }

void Rigidbody::SetVelocity(Vec3 v) {
    if (service_)
        service_->SetLinearVelocity(*this, v);
    else
        velocity_ = v;
}

Vec3 Rigidbody::angularVelocity() const {
    return service_ ? service_->AngularVelocity(*this) : angularVelocity_;
}

void Rigidbody::SetAngularVelocity(Vec3 w) {
    if (service_)
        service_->SetAngularVelocity(*this, w);
    else
        angularVelocity_ = w;
}

void Rigidbody::AddForce(Vec3 force, ForceMode mode) {
    // A mass of zero or less counts as 1 here, so the mass-independent modes still add something.
    const float m = mass > 0 ? mass : 1.0f;
    switch (mode) {
        case ForceMode::Force:
            pendingForce_ += force;
            break;
        case ForceMode::Acceleration:
            // Multiplying by the mass cancels the later division: acceleration 3 on mass 2 adds
            // force 6, and 6 / 2 gives 3 again.
            pendingForce_ += force * m;
            break;
        case ForceMode::Impulse:
            pendingImpulse_ += force;
            break;
        case ForceMode::VelocityChange:
            pendingImpulse_ += force * m;
            break;
    }
}

void Rigidbody::AddRelativeForce(Vec3 force, ForceMode mode) {
    // Rotates the force from the object's axes into world axes; scale plays no part.
    AddForce(transform().rotation() * force, mode);
}

void Rigidbody::MovePosition(Vec3 worldPosition) { transform().SetPosition(worldPosition); }
void Rigidbody::MoveRotation(Quat worldRotation) { transform().SetRotation(worldRotation); }

bool Rigidbody::IsSleeping() const { return service_ && service_->IsSleeping(*this); }

}  // namespace engine
