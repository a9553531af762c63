// Ray casts and overlap tests.
#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "engine/core/Layers.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/BulletPhysics.h"
#include "engine/physics/PhysicsConstants.h"
#include "engine/physics/RayShapes.h"

namespace engine {

namespace {

namespace PC = PhysicsConstants;

// Tests each hit against the layer mask and trigger choice on the collider it stands for
// (a compound body's children may differ), and skips hits on colliders the ray starts in.
class RayCallback : public btCollisionWorld::RayResultCallback {
public:
    // Raycast passes `all` as false to keep one hit, RaycastAll passes true to collect them. The
    // closest fraction starts at 1, the end of the ray, as the base class sets it.
    RayCallback(unsigned mask, bool ignoreTriggers, bool all)
        : mask_(mask), ignoreTriggers_(ignoreTriggers), all_(all) {}

    // The fraction runs from 0 at the ray's start to 1 at its end, and the normal is already in
    // world space. MakeHit turns both into units and a unit normal.
    struct Hit {
        float fraction;
        btVector3 normal;
        Collider* collider;
    };
    std::vector<Hit> hits;  // the nearest only, unless collecting all

    // A cheap first filter on the whole object, before its shape is tested. Passing it is not
    // enough: addSingleResult asks both questions again of the one collider that was hit.
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        if (!(static_cast<unsigned>(proxy->m_collisionFilterGroup) & mask_)) return false;
        const auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        return !(ignoreTriggers_ && !o->hasContactResponse());
    }

    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r,
                             bool normalInWorldSpace) override {
        // This and the other rejections return the closest fraction unchanged, so a filtered hit
        // never hides a collider behind it.
        if (r.m_hitFraction <= 0) return m_closestHitFraction;  // starts inside it
        // For a compound, m_triangleIndex carries the child's index, put there by TestPrimitive. A
        // hit without shape info gets -1.
        const int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        Collider* c = BulletPhysics::ColliderOf(r.m_collisionObject, child);
        const detail::ColliderSlot* slot = c ? BulletPhysics::SlotOf(*c) : nullptr;
        if (!slot) return m_closestHitFraction;
        if (!(Layers::Mask(slot->layer) & mask_)) return m_closestHitFraction;
        if (ignoreTriggers_ && slot->trigger) return m_closestHitFraction;
        // A local normal only needs turning: the object's world transform is a rotation and a
        // translation, so no scale has to be undone.
        const btVector3 n =
            normalInWorldSpace
                ? r.m_hitNormalLocal
                : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        // With the closest fraction left at 1, a hit at 0.3 does not stop one at 0.8 from being
        // collected later.
        if (all_) {
            hits.push_back({r.m_hitFraction, n, c});
            return m_closestHitFraction;  // keep looking along the whole ray
        }
        // Lowering the closest fraction narrows the rest of the walk. After a hit at 0.6, one at
        // 0.8 is dropped by TestPrimitive, while one at 0.3 replaces the stored hit.
        m_closestHitFraction = r.m_hitFraction;
        m_collisionObject = r.m_collisionObject;
        hits.assign(1, {r.m_hitFraction, n, c});
        return r.m_hitFraction;
    }

private:
    unsigned mask_;
    bool ignoreTriggers_;
    bool all_;
};

// Walks the broadphase along the ray like btCollisionWorld::rayTest, but tests boxes,
// spheres and capsules (alone or as a compound's children) in closed form.
class RayTraversal : public btBroadphaseRayCallback {
public:
    // Fills the inherited fields that the broadphase reads for its ray-against-box tests. The two
    // points must differ, or there is no direction to normalize; PrepareRay sees to that by
    // refusing zero directions and distances.
    RayTraversal(const btVector3& from, const btVector3& to,
                 btCollisionWorld::RayResultCallback& cb)
        : from_(from), to_(to), cb_(cb) {
        const btVector3 dir = (to - from).normalized();
        for (int i = 0; i < 3; ++i) {
            // An axis the ray does not move along gets a huge finite value instead of a division
            // by zero.
            m_rayDirectionInverse[i] = dir[i] == 0 ? BT_LARGE_FLOAT : 1 / dir[i];
            m_signs[i] = m_rayDirectionInverse[i] < 0;
        }
        // As `dir` has unit length, this is the length of the ray in world units. From the origin
        // to (3, 4, 0), `dir` is (0.6, 0.8, 0) and the limit is 5.
        m_lambda_max = dir.dot(to - from);
    }

    bool process(const btBroadphaseProxy* proxy) override {
        if (cb_.m_closestHitFraction == 0) return false;
        auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (!cb_.needsCollision(const_cast<btBroadphaseProxy*>(proxy))) return true;
        const btCollisionShape& shape = *object->getCollisionShape();
        const btTransform& world = object->getWorldTransform();
        if (shape.isCompound()) {
            const auto& compound = static_cast<const btCompoundShape&>(shape);
            // Each child is placed by its own transform on top of the body's, and its index goes
            // along so the hit can be traced to the right collider.
            for (int i = 0; i < compound.getNumChildShapes(); ++i)
                if (!TestPrimitive(object, *compound.getChildShape(i),
                                   world * compound.getChildTransform(i), i)) {
                    // The fallback tests the whole object, so the loop must end here. Children
                    // already tested may be reported twice, which does no harm: RaycastAll keeps
                    // one hit per collider and Raycast one hit in all.
                    Fallback(object);
                    break;
                }
        } else if (!TestPrimitive(object, shape, world, -1)) {
            Fallback(object);
        }
        return true;
    }

private:
    // False if the shape is not one of ours.
    bool TestPrimitive(const btCollisionObject* object, const btCollisionShape& shape,
                       const btTransform& world, int child) {
        // The ray is brought into the shape's space instead of moving the shape. The start is a
        // point and takes the full transform, the delta is a direction and is only rotated.
        // Neither changes lengths, so the fraction found here also holds for the world ray.
        const btTransform inverse = world.inverse();
        const btVector3 from = inverse * from_;
        const btVector3 delta = inverse.getBasis() * (to_ - from_);
        bool handled = false;
        const auto hit = rayshapes::Test(shape, from, delta, handled);
        if (!handled) return false;
        // Hits beyond the nearest one accepted so far are dropped before the callback sees them.
        if (hit && hit->fraction <= cb_.m_closestHitFraction) {
            // The info lives on the stack, so the callback must read it during the call and not
            // keep the pointer.
            btCollisionWorld::LocalShapeInfo info{-1, child};
            btCollisionWorld::LocalRayResult r(object, child >= 0 ? &info : nullptr,
                                               world.getBasis() * hit->normal, hit->fraction);
            cb_.addSingleResult(r, true);
        }
        return true;
    }

    // Bullet's own ray test, for shapes that rayshapes::Test does not handle. Its hits reach the
    // same callback, so the layer and trigger rules apply to them as well.
    void Fallback(const btCollisionObject* object) {
        btCollisionWorld::rayTestSingle(
            btTransform(btQuaternion::getIdentity(), from_),
            btTransform(btQuaternion::getIdentity(), to_), const_cast<btCollisionObject*>(object),
            object->getCollisionShape(), object->getWorldTransform(), cb_);
    }

    btVector3 from_, to_;
    btCollisionWorld::RayResultCallback& cb_;
};

// `dir` and `length` must be the ones the ray was cast with, since the fraction is relative to
// them: 0.2 of a 50 unit ray is a distance of 10. The distance is in world units even if
// ray.direction was not of unit length.
RaycastHit MakeHit(const Ray& ray, Vec3 dir, float length, const RayCallback::Hit& h) {
    RaycastHit hit;
    hit.distance = h.fraction * length;
    hit.point = ray.origin + dir * hit.distance;
    const Vec3 n = FromBt(h.normal);
    const float len = glm::length(n);
    // A zero normal cannot be normalized; the hit then faces back along the ray.
    hit.normal = len > 0 ? n / len : -dir;
    hit.collider = h.collider;
    hit.sceneObject = &h.collider->sceneObject();
    hit.tag = h.collider->sceneObject().tag;
    return hit;
}

// The cast's unit direction and length, or false for a ray that cannot hit anything.
bool PrepareRay(const Ray& ray, float maxDistance, Vec3& dir, float& length) {
    const float dirLength = glm::length(ray.direction);
    // The comparisons are written negated so that NaN fails them too, along with zero and negative
    // values.
    if (!(dirLength > 0) || !std::isfinite(dirLength) || !(maxDistance > 0)) return false;
    dir = ray.direction / dirLength;
    // An infinite maxDistance is accepted and capped here, which keeps the ray's end point finite.
    length = std::min(maxDistance, PC::kMaxRayDistance);
    return true;
}

}  // namespace

// The broadphase finds the objects whose boxes the ray may cross and hands each to
// RayTraversal::process, which tests the shapes and reports to `cb`.
void BulletPhysics::CastRay(Vec3 from, Vec3 to, btCollisionWorld::RayResultCallback& cb) const {
    RayTraversal traversal(ToBt(from), ToBt(to), cb);
    broadphase_->rayTest(ToBt(from), ToBt(to), traversal);
}

std::optional<RaycastHit> BulletPhysics::Raycast(const Ray& ray, float maxDistance,
                                                 unsigned layerMask, QueryTriggers triggers) {
    Vec3 dir;
    float length;
    if (!PrepareRay(ray, maxDistance, dir, length)) return std::nullopt;
    // Builds what is still pending, so a collider added or changed since the last step can be hit.
    // It comes after the ray check, so an unusable ray costs nothing.
    EnsureReady();
    RayCallback cb(layerMask, triggers == QueryTriggers::Ignore, false);
    CastRay(ray.origin, ray.origin + dir * length, cb);
    if (cb.hits.empty()) return std::nullopt;
    return MakeHit(ray, dir, length, cb.hits.front());
}

std::vector<RaycastHit> BulletPhysics::RaycastAll(const Ray& ray, float maxDistance,
                                                  unsigned layerMask, QueryTriggers triggers) {
    Vec3 dir;
    float length;
    if (!PrepareRay(ray, maxDistance, dir, length)) return {};
    EnsureReady();
    RayCallback cb(layerMask, triggers == QueryTriggers::Ignore, true);
    CastRay(ray.origin, ray.origin + dir * length, cb);
    // The broadphase visits objects in no order of distance, so the hits are sorted before the
    // repeats are dropped.
    std::sort(cb.hits.begin(), cb.hits.end(),
              [](const RayCallback::Hit& x, const RayCallback::Hit& y) {
                  return x.fraction < y.fraction;
              });
    std::vector<RaycastHit> out;
    std::vector<const Collider*> seen;
    // Since the nearest comes first, each collider keeps its nearest hit. With A at 0.2, B at 0.3
    // and A again at 0.5, the result is A at 0.2 and B at 0.3.
    for (const auto& h : cb.hits) {
        if (std::find(seen.begin(), seen.end(), h.collider) != seen.end()) continue;
        seen.push_back(h.collider);
        out.push_back(MakeHit(ray, dir, length, h));
    }
    return out;
}

std::vector<Collider*> BulletPhysics::OverlapSphere(Vec3 center, float radius, unsigned layerMask,
                                                    QueryTriggers triggers) {
    // Also refuses a NaN radius.
    if (!(radius > 0)) return {};
    EnsureReady();
    struct Callback : btCollisionWorld::ContactResultCallback {
        const btCollisionObject* probe;
        unsigned mask;
        bool ignoreTriggers;
        std::vector<Collider*> found;
        bool needsCollision(btBroadphaseProxy* proxy) const override {
            if (!(static_cast<unsigned>(proxy->m_collisionFilterGroup) & mask)) return false;
            const auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
            return !(ignoreTriggers && !o->hasContactResponse());
        }
        btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int,
                                 int index0, const btCollisionObjectWrapper* w1, int,
                                 int index1) override {
            // Bullet can report points where the shapes are close but still apart, with a positive
            // distance. Exactly touching, at 0, counts as an overlap.
            if (cp.getDistance() > 0) return 0;
            // The probe may be either side of the pair, so the other side's object and child index
            // are picked to match.
            const bool probeIs0 = w0->getCollisionObject() == probe;
            const btCollisionObjectWrapper* w = probeIs0 ? w1 : w0;
            Collider* c =
                BulletPhysics::ColliderOf(w->getCollisionObject(), probeIs0 ? index1 : index0);
            const detail::ColliderSlot* slot = c ? BulletPhysics::SlotOf(*c) : nullptr;
            if (!slot) return 0;
            if (!(Layers::Mask(slot->layer) & mask)) return 0;
            if (ignoreTriggers && slot->trigger) return 0;
            // One collider can give several contact points, or several triangles of a mesh, but is
            // listed once.
            if (std::find(found.begin(), found.end(), c) == found.end()) found.push_back(c);
            return 0;
        }
    } cb;
    // The probe is never added to the world. It and its sphere live on the stack, just for the
    // contact test below.
    btCollisionObject probe;
    cb.probe = &probe;
    cb.mask = layerMask;
    cb.ignoreTriggers = triggers == QueryTriggers::Ignore;
    btSphereShape sphere(radius);
    probe.setCollisionShape(&sphere);
    probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(center)));
    world_->contactTest(&probe, cb);
    return cb.found;
}

}  // namespace engine
