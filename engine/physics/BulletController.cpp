// The character controller's collide-and-slide: swept capsules (convexSweepTest), never
// Bullet's own character controller. One Move runs up to three phases, each a few sweeps:
// rise (a positive vertical motion), across (the horizontal motion, with a step-up retry
// when a steep surface blocks it) and fall (a negative vertical motion, which finds ground).
#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/physics/BulletPhysics.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsConstants.h"

namespace engine {

using detail::ColliderSlot;

namespace {

namespace PC = PhysicsConstants;

constexpr float kTinyMotion = 1e-5f;  // units; shorter motions are not swept
const Vec3 kUp(0, 1, 0);

// What blocks a controller: solid, layer-colliding, not itself.
bool Blocks(const btCollisionObject* self, unsigned mask, const btBroadphaseProxy* proxy) {
    const auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    return o != self && o->hasContactResponse() &&
           (static_cast<unsigned>(proxy->m_collisionFilterGroup) & mask) != 0;
}

class SweepCallback : public btCollisionWorld::ClosestConvexResultCallback {
public:
    SweepCallback(const btCollisionObject* self, unsigned mask, btVector3 from, btVector3 to)
        : ClosestConvexResultCallback(from, to),
          self_(self),
          mask_(mask),
          dir_((to - from).normalized()) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return Blocks(self_, mask_, proxy);
    }

    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r,
                             bool normalInWorldSpace) override {
        const btVector3 n =
            normalInWorldSpace
                ? r.m_hitNormalLocal
                : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        // Surfaces the motion leaves or grazes do not block it.
        if (n.dot(dir_) > -1e-4f) return m_closestHitFraction;
        return ClosestConvexResultCallback::addSingleResult(r, normalInWorldSpace);
    }

private:
    const btCollisionObject* self_;
    unsigned mask_;
    btVector3 dir_;
};

class PenetrationCallback : public btCollisionWorld::ContactResultCallback {
public:
    PenetrationCallback(const btCollisionObject* self, unsigned mask) : self_(self), mask_(mask) {}
    float deepest = 0;  // most negative distance
    Vec3 pushOut{0.0f};

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return Blocks(self_, mask_, proxy);
    }

    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int,
                             const btCollisionObjectWrapper*, int, int) override {
        const float d = cp.getDistance();
        if (d >= deepest) return 0;
        deepest = d;
        // Bullet's normal points from object 1 to object 0; we want it pointing at us.
        const Vec3 n = FromBt(cp.m_normalWorldOnB);
        pushOut = (w0->getCollisionObject() == self_ ? n : -n) * -d;
        return 0;
    }

private:
    const btCollisionObject* self_;
    unsigned mask_;
};

}  // namespace

struct BulletPhysics::SweepHit {
    bool hit = false;
    float fraction = 1;
    Vec3 normal{0.0f};
};

struct BulletPhysics::SlideResult {
    Vec3 pos{0.0f};
    bool hitAny = false;
    bool hitSteep = false;        // across: a surface steeper than the slope limit blocked it
    bool ceiling = false;         // rise: ended under something that faces down
    bool ground = false;          // fall: stopped on something below
    bool walkableGround = false;  // ... that is within the slope limit
};

BulletPhysics::SweepHit BulletPhysics::Sweep(const ColliderSlot& s, Vec3 from, Vec3 to) const {
    SweepHit out;
    const btTransform a(btQuaternion::getIdentity(), ToBt(from));
    const btTransform b(btQuaternion::getIdentity(), ToBt(to));
    SweepCallback cb(s.object.get(), Physics::CollisionMask(s.layer), a.getOrigin(), b.getOrigin());
    world_->convexSweepTest(static_cast<const btConvexShape*>(s.shape.get()), a, b, cb);
    if (!cb.hasHit()) return out;
    out.hit = true;
    out.fraction = cb.m_closestHitFraction;
    out.normal = glm::normalize(FromBt(cb.m_hitNormalWorld));
    return out;
}

BulletPhysics::SlideResult BulletPhysics::Slide(const ColliderSlot& s, Vec3 pos, Vec3 motion,
                                                SlidePhase phase) const {
    const CharacterController& cc = *s.controller;
    const float cosSlope = std::cos(glm::radians(std::clamp(cc.slopeLimit, 0.0f, 90.0f)));
    const float skin = std::max(cc.skinWidth, 0.0f);
    SlideResult r;
    for (int i = 0; i < PC::kMaxSlideIterations; ++i) {
        const float len = glm::length(motion);
        if (len < kTinyMotion) break;
        const Vec3 dir = motion / len;
        const SweepHit hit = Sweep(s, pos, pos + motion);
        if (!hit.hit) {
            pos += motion;
            break;
        }
        r.hitAny = true;
        Vec3 n = hit.normal;
        // Stop `skin` short of the surface, measured along its normal.
        const float approach = std::max(-glm::dot(dir, n), 0.05f);
        const float advance = std::max(0.0f, hit.fraction * len - skin / approach);
        pos += dir * advance;
        Vec3 rest = dir * (len - advance);
        const bool walkable = n.y >= cosSlope;
        if (phase == SlidePhase::Up) {
            // A ceiling (a surface that would be walkable upside down) ends the rise; a steeper
            // one, a wall or the flank of a monster pressed against the controller, lets it
            // slide up along it.
            if (-n.y >= cosSlope) {
                r.ceiling = true;
                break;
            }
        } else if (phase == SlidePhase::Down) {
            if (n.y > PC::kGroundNormalMinY) r.ground = true;
            if (walkable) {
                r.walkableGround = true;
                break;  // standing: walkable slopes hold the controller
            }
        } else if (!walkable) {
            // Across: a steep surface is a wall; slide along it horizontally, never up it.
            r.hitSteep = true;
            const Vec3 flat(n.x, 0, n.z);
            if (glm::length(flat) > 1e-4f) n = glm::normalize(flat);
        }
        motion = rest - n * glm::dot(rest, n);
    }
    r.pos = pos;
    return r;
}

Vec3 BulletPhysics::Depenetrate(ColliderSlot& s, Vec3 pos) {
    for (int i = 0; i < PC::kMaxDepenetrationIterations; ++i) {
        PlaceController(s, pos);
        PenetrationCallback cb(s.object.get(), Physics::CollisionMask(s.layer));
        world_->contactTest(s.object.get(), cb);
        if (cb.deepest >= -PC::kAllowedPenetration) break;
        pos += cb.pushOut;
    }
    return pos;
}

void BulletPhysics::PlaceController(ColliderSlot& s, Vec3 capsuleCentre) {
    s.object->setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(capsuleCentre)));
    world_->updateSingleAabb(s.object.get());
}

CollisionFlags BulletPhysics::MoveController(CharacterController& cc, Vec3 motion) {
    EnsureReady();
    ColliderSlot* s = cc.slot_;
    Transform& t = cc.transform();
    const Vec3 startFeet = t.position();
    const float dt = Time::deltaTime;
    if (!s || !s->object || !s->shape) {
        t.SetPosition(startFeet + motion);
        cc.velocity_ = dt > 0 ? motion / dt : Vec3(0.0f);
        cc.flags_ = kCollidedNone;
        return cc.flags_;
    }
    const detail::Pose pose = ColliderPose(*s);
    const Vec3 offset =
        pose.rotation * (cc.center * pose.scale);  // object origin -> capsule centre
    Vec3 pos = Depenetrate(*s, startFeet + offset);
    int flags = kCollidedNone;

    if (glm::length(motion) >= cc.minMoveDistance) {
        const float rise = glm::dot(motion, kUp);
        const Vec3 across = motion - kUp * rise;
        if (rise > 0) {
            const SlideResult up = Slide(*s, pos, kUp * rise, SlidePhase::Up);
            pos = up.pos;
            if (up.ceiling) flags |= kCollidedAbove;
            if (up.hitAny && !up.ceiling) flags |= kCollidedSides;
        }
        if (glm::length(across) > kTinyMotion) {
            SlideResult flat = Slide(*s, pos, across, SlidePhase::Across);
            if (flat.hitSteep && cc.stepOffset > 0 && (cc.isGrounded() || rise <= 0)) {
                // Blocked by something steep: try climbing it as a step. Keep the climb only if
                // it lands on walkable ground further on than the plain slide got.
                const SlideResult raised = Slide(*s, pos, kUp * cc.stepOffset, SlidePhase::Up);
                const float climbed = raised.pos.y - pos.y;
                if (climbed > cc.skinWidth) {
                    const SlideResult over = Slide(*s, raised.pos, across, SlidePhase::Across);
                    const SlideResult down = Slide(*s, over.pos, -kUp * climbed, SlidePhase::Down);
                    const Vec3 way = glm::normalize(across);
                    if (down.walkableGround && glm::dot(down.pos - pos, way) >
                                                   glm::dot(flat.pos - pos, way) + kTinyMotion) {
                        flat = over;
                        flat.pos = down.pos;
                    }
                }
            }
            pos = flat.pos;
            if (flat.hitAny) flags |= kCollidedSides;
        }
        if (rise < 0) {
            const SlideResult fall = Slide(*s, pos, kUp * rise, SlidePhase::Down);
            pos = fall.pos;
            if (fall.ground) flags |= kCollidedBelow;
        }
    } else {
        flags = cc.flags_;  // too short to move: the contacts of the last move still hold
    }

    PlaceController(*s, pos);
    t.SetPosition(pos - offset);
    s->pose = ColliderPose(*s);
    cc.velocity_ = dt > 0 ? (t.position() - startFeet) / dt : Vec3(0.0f);
    cc.flags_ = static_cast<CollisionFlags>(flags);
    return cc.flags_;
}

}  // namespace engine
