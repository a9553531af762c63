/*
 * Converts between the stored local pose and the world pose, which is worked out by walking up the
 * parent chain at each call. Nothing is cached, so a change to a parent shows at once in its
 * descendants, and a read costs more the deeper the object sits. The world setters go the other
 * way, through the parent's inverse, and write the local fields. SetParent keeps both halves of a
 * link, parent_ and the parent's children_, in step, while DetachChild removes only the parent's
 * half.
 */
#include "engine/core/Transform.h"

#include <algorithm>

#include "engine/core/SceneObject.h"

namespace engine {

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return children_[static_cast<std::size_t>(index)];
}

Transform* Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return t;
}

Transform* Transform::Find(std::string_view path) const {
    const Transform* at = this;
    while (!path.empty()) {
        const std::size_t slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        // "Arm/Hand" gives "Arm" and leaves "Hand"; the last part leaves an empty path, which ends
        // the loop.
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        // Leading or doubled slashes yield empty parts, which are skipped, so an empty path
        // returns this transform itself.
        if (part.empty() || part == ".") continue;
        const Transform* next = nullptr;
        if (part == "..") {
            next = at->parent_;
        } else {
            for (Transform* c : at->children_)
                if (c->owner_.name == part && !c->owner_.IsDestroyed()) {
                    next = c;
                    break;
                }
        }
        if (!next) return nullptr;
        at = next;
    }
    return const_cast<Transform*>(at);
}

bool Transform::IsChildOf(const Transform& other) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == &other) return true;
    return false;
}

void Transform::DetachChild(Transform* child) {
    children_.erase(std::remove(children_.begin(), children_.end(), child), children_.end());
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == parent_) return;
    if (newParent && newParent->IsChildOf(*this)) return;  // would make a cycle
    // The world pose must be read before the links change, since it is composed through the old
    // parent.
    const Vec3 p = position();
    const Quat r = rotation();
    const Vec3 s = lossyScale();
    if (parent_) parent_->DetachChild(this);
    parent_ = newParent;
    if (parent_) parent_->children_.push_back(this);
    owner_.OnParentChanged();
    if (worldPositionStays) {
        SetPosition(p);
        SetRotation(r);
        const Vec3 ps = parent_ ? parent_->lossyScale() : Vec3(1.0f);
        // World scale 6 under a parent scale of 2 becomes local 3. An axis where the parent is 0
        // takes the world value undivided.
        localScale = Vec3(ps.x != 0 ? s.x / ps.x : s.x, ps.y != 0 ? s.y / ps.y : s.y,
                          ps.z != 0 ? s.z / ps.z : s.z);
    }
}

Mat4 Transform::localToWorldMatrix() const {
    // Read right to left: a point is scaled, then rotated, then moved.
    Mat4 local = glm::translate(Mat4(1.0f), localPosition) * glm::mat4_cast(localRotation) *
                 glm::scale(Mat4(1.0f), localScale);
    return parent_ ? parent_->localToWorldMatrix() * local : local;
}

Vec3 Transform::position() const {
    return parent_ ? parent_->TransformPoint(localPosition) : localPosition;
}

void Transform::SetPosition(Vec3 worldPosition) {
    localPosition = parent_ ? parent_->InverseTransformPoint(worldPosition) : worldPosition;
}

Quat Transform::rotation() const {
    return parent_ ? parent_->rotation() * localRotation : localRotation;
}

void Transform::SetRotation(Quat worldRotation) {
    localRotation = parent_ ? glm::inverse(parent_->rotation()) * worldRotation : worldRotation;
}

Vec3 Transform::lossyScale() const {
    // Multiplies axis by axis and ignores rotations between the levels, so it is only approximate
    // when a rotated child sits under an unevenly scaled parent.
    return parent_ ? parent_->lossyScale() * localScale : localScale;
}

Vec3 Transform::TransformPoint(Vec3 p) const {
    return Vec3(localToWorldMatrix() * Vec4(p, 1.0f));
}

Vec3 Transform::InverseTransformPoint(Vec3 p) const {
    return Vec3(worldToLocalMatrix() * Vec4(p, 1.0f));
}

void Transform::Translate(Vec3 delta, Space space) {
    // A Self delta is turned by the rotation but not scaled, so its length stays in world units.
    SetPosition(position() + (space == Space::Self ? rotation() * delta : delta));
}

void Transform::Rotate(Vec3 eulerDegrees, Space space) {
    const Quat q = EulerToQuat(eulerDegrees);
    // Multiplying on the right turns about the object's own axes, on the left about the world's.
    if (space == Space::Self) localRotation = localRotation * q;
    else SetRotation(q * rotation());
}

void Transform::LookAt(Vec3 worldTarget, Vec3 worldUp) {
    SetRotation(LookRotation(worldTarget - position(), worldUp));
}

}  // namespace engine
