/*
 * Looks up the transform, tag or rigid body behind a contact or ray hit at the moment of the call,
 * giving null or an empty tag when the object or collider is absent.
 */
#include "engine/physics/Collision.h"

#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"

namespace engine {

Transform* Collision::transform() const {
    return sceneObject ? &sceneObject->transform() : nullptr;
}

const std::string& Collision::tag() const {
    // Static because the function returns a reference, which must outlive the call.
    static const std::string kNone;
    return sceneObject ? sceneObject->tag : kNone;
}

Transform* RaycastHit::transform() const {
    SceneObject* o = sceneObject.Get();
    return o ? &o->transform() : nullptr;
}

Rigidbody* RaycastHit::rigidbody() const {
    Collider* c = collider.Get();
    return c ? c->attachedRigidbody() : nullptr;
}

}  // namespace engine
