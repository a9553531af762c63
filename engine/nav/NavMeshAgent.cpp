/*
 * Forwards the agent's requests and queries to the world's navigation service, which does the
 * planning and moving. Enabling the agent offers it to the service and disabling withdraws it; the
 * calls in between go through the stored service pointer. Without that pointer requests do
 * nothing, yes-or-no calls return false, and the other queries give an invalid status, zero
 * distance or zero velocity.
 */
#include "engine/nav/NavMeshAgent.h"

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/nav/NavigationService.h"

namespace engine {

void NavMeshAgent::Describe(TypeBuilder<NavMeshAgent>& t) {
    t.Field("speed", &NavMeshAgent::speed);
    t.Field("acceleration", &NavMeshAgent::acceleration);
    t.Field("angularSpeed", &NavMeshAgent::angularSpeed);
    t.Field("stoppingDistance", &NavMeshAgent::stoppingDistance);
    t.Field("radius", &NavMeshAgent::radius);
    t.Field("height", &NavMeshAgent::height);
    t.Field("baseOffset", &NavMeshAgent::baseOffset);
    t.Field("updatePosition", &NavMeshAgent::updatePosition);
    t.Field("updateRotation", &NavMeshAgent::updateRotation);
    t.Field("isStopped", &NavMeshAgent::isStopped);
    t.Field("obstacleAvoidance", &NavMeshAgent::obstacleAvoidance,
            {{"None", Avoidance::None},
             {"Low", Avoidance::Low},
             {"Medium", Avoidance::Medium},
             {"High", Avoidance::High}});
}

void NavMeshAgent::OnEnable() {
    if (auto* service = world().GetService<NavigationService>()) service->AddAgent(*this);
}

void NavMeshAgent::OnDisable() {
    // Uses the stored pointer, not a fresh lookup: an agent enabled in a world without a service
    // was never added, so there is nothing to remove.
    if (service_) service_->RemoveAgent(*this);
}

bool NavMeshAgent::SetDestination(Vec3 target) {
    // Stored first, even when there is no service to take the request.
    destination_ = target;
    return service_ && service_->SetDestination(*this, target);
}

void NavMeshAgent::ResetPath() {
    if (service_) service_->ResetPath(*this);
}

bool NavMeshAgent::Warp(Vec3 position) { return service_ && service_->Warp(*this, position); }
bool NavMeshAgent::isOnNavMesh() const { return service_ && service_->IsOnMesh(*this); }
bool NavMeshAgent::hasPath() const { return service_ && service_->HasPath(*this); }
bool NavMeshAgent::pathPending() const { return service_ && service_->PathPending(*this); }

PathStatus NavMeshAgent::pathStatus() const {
    return service_ ? service_->Status(*this) : PathStatus::Invalid;
}

float NavMeshAgent::remainingDistance() const {
    return service_ ? service_->RemainingDistance(*this) : 0.0f;
}

Vec3 NavMeshAgent::velocity() const { return service_ ? service_->Velocity(*this) : Vec3(0.0f); }

}  // namespace engine
