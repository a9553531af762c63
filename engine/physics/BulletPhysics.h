#pragma once
// The Bullet implementation of PhysicsService. Private to engine/physics: nothing outside
// includes Bullet's headers.
//
// Each registered collider has a slot. Scenery colliders (no rigid body) own a plain Bullet
// collision object: static until their object first moves, kinematic after. Colliders that
// ride on a Rigidbody are children of that body's compound shape (a trigger on a body with
// solid colliders keeps an object of its own that follows the transform). Every Bullet
// object's user pointer leads back to our Collider (scenery) or Rigidbody (compound body);
// every shape's user pointer leads to its Collider.
//
// Slots are built lazily (fields are usually set after AddComponent): at the next fixed
// step or query. Removal is immediate, so Bullet never holds a pointer to a gone collider.
#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsService.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

namespace detail {

struct BodySlot;

// An object's world pose as physics last saw it.
struct Pose {
    Vec3 position{0.0f};
    Quat rotation = kIdentityQuat;
    Vec3 scale{1.0f};
    bool operator==(const Pose&) const = default;
};

struct ColliderSlot {
    Collider* collider = nullptr;
    CharacterController* controller = nullptr;  // set when the collider is one
    std::uint64_t id = 0;                       // never reused; orders contact events
    BodySlot* body = nullptr;                   // the body it rides on, if any
    bool built = false;                         // Bullet state matches the fields

    std::unique_ptr<btCollisionShape> shape;
    std::unique_ptr<btTriangleIndexVertexArray> meshArray;
    std::vector<btScalar> meshVertices;
    std::vector<int> meshIndices;
    ColliderShape shapeKey;  // what `shape` was built from
    Vec3 scaleKey{1.0f};
    bool trigger = false;
    int layer = 0;

    std::unique_ptr<btCollisionObject> object;  // scenery and controllers
    bool moving = false;                        // scenery that has moved since it was built
    Pose pose;                                  // the collider's object pose when last taken
    // A part of a compound body: its child index and place relative to the body.
    int childIndex = -1;
    Vec3 partPosition{0.0f};
    Quat partRotation = kIdentityQuat;
};

struct BodySlot {
    Rigidbody* rigidbody = nullptr;
    std::uint64_t id = 0;
    std::unique_ptr<btCompoundShape> compound;
    std::unique_ptr<btRigidBody> body;
    std::vector<ColliderSlot*> parts;
    bool partsDirty = true;
    bool inWorld = false;
    bool triggerOnly = false;  // every part is a trigger: the body passes through things
    bool direct = false;       // one part at the body's origin: its shape, no compound
    // The settings the Bullet body was last given.
    bool kinematic = false;
    float mass = 1;
    bool gravity = true;
    bool freezeRotation = false;
    float drag = 0, angularDrag = 0;
    Pose pose;                   // written after a step (dynamic) or read (kinematic)
    Vec3 preStepVelocity{0.0f};  // for the relative velocity of collisions
};

}  // namespace detail

class BulletPhysics final : public PhysicsService {
public:
    BulletPhysics();
    ~BulletPhysics() override;

    void FixedStep(float step) override;
    void SceneUnloading() override;

    void AddCollider(Collider& c) override;
    void RemoveCollider(Collider& c) override;
    void AddBody(Rigidbody& b) override;
    void RemoveBody(Rigidbody& b) override;

    Vec3 LinearVelocity(const Rigidbody& b) const override;
    void SetLinearVelocity(Rigidbody& b, Vec3 v) override;
    Vec3 AngularVelocity(const Rigidbody& b) const override;
    void SetAngularVelocity(Rigidbody& b, Vec3 w) override;
    bool IsSleeping(const Rigidbody& b) const override;

    CollisionFlags MoveController(CharacterController& c, Vec3 motion) override;

    std::optional<RaycastHit> Raycast(const Ray& ray, float maxDistance, unsigned layerMask,
                                      QueryTriggers triggers) override;
    std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance, unsigned layerMask,
                                       QueryTriggers triggers) override;
    std::vector<Collider*> OverlapSphere(Vec3 center, float radius, unsigned layerMask,
                                         QueryTriggers triggers) override;
    void SyncTransforms() override;

    // The collider a Bullet object (and, for a compound, its child) stands for.
    static Collider* ColliderOf(const btCollisionObject* object, int childIndex);
    static const detail::ColliderSlot* SlotOf(const Collider& c) { return c.slot_; }

    struct Touch;  // a touching pair of one step (BulletContacts.cpp)

private:
    using ColliderSlot = detail::ColliderSlot;
    using BodySlot = detail::BodySlot;

    // Building (BulletPhysics.cpp)
    void AdoptExisting();
    void EnsureReady();
    void Flush();
    void BuildCollider(ColliderSlot& s);
    void BuildShape(ColliderSlot& s, const ColliderShape& shape, Vec3 scale);
    void MakeSceneryObject(ColliderSlot& s);
    void DropSceneryObject(ColliderSlot& s);
    void AddToWorld(ColliderSlot& s);
    void Detach(ColliderSlot& s);
    void UnhookCompound(BodySlot& b);
    void PartPlacement(const ColliderSlot& s, Vec3& position, Quat& rotation) const;
    void EnsureBody(BodySlot& b);
    void RebuildBody(BodySlot& b);
    void ApplyBodySettings(BodySlot& b, bool force);
    void AddBodyToWorld(BodySlot& b);
    void SyncAll();
    void SyncCollider(ColliderSlot& s, bool matrixChanged);
    void SyncBody(BodySlot& b);
    void MarkDirty(ColliderSlot& s);
    void WriteBackBodies();
    detail::Pose ColliderPose(const ColliderSlot& s) const;
    btTransform ColliderWorldTransform(const ColliderSlot& s, const detail::Pose& pose) const;

    // Queries (BulletQueries.cpp): the ray walk of Raycast and RaycastAll.
    void CastRay(Vec3 from, Vec3 to, btCollisionWorld::RayResultCallback& cb) const;

    // Contacts (BulletContacts.cpp)
    void GatherAndDeliverContacts();
    // A collider leaving ends its contacts: the exits go out at once, while it still exists,
    // to both sides (those not being destroyed), unless the whole scene is going.
    struct EndedPair {
        Collider* other;
        bool trigger;
        enum class Heard { Both, Other, Gone } heard;  // whom the pair's enter has reached
    };
    std::vector<EndedPair> EndPairsOf(const ColliderSlot& s);
    void DeliverEndedPairs(Collider& gone, const std::vector<EndedPair>& ended);
    Vec3 SlotVelocity(const ColliderSlot& s) const;

    // Controller (BulletController.cpp)
    struct SweepHit;
    struct SlideResult;
    enum class SlidePhase { Up, Across, Down };
    SweepHit Sweep(const ColliderSlot& s, Vec3 from, Vec3 to) const;
    SlideResult Slide(const ColliderSlot& s, Vec3 pos, Vec3 motion, SlidePhase phase) const;
    Vec3 Depenetrate(ColliderSlot& s, Vec3 pos);
    void PlaceController(ColliderSlot& s, Vec3 capsuleCentre);

    std::unique_ptr<btDefaultCollisionConfiguration> config_;
    std::unique_ptr<btCollisionDispatcher> dispatcher_;
    std::unique_ptr<btDbvtBroadphase> broadphase_;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
    std::unique_ptr<btDiscreteDynamicsWorld> world_;
    std::unique_ptr<btOverlapFilterCallback> pairFilter_;
    std::unique_ptr<btCollisionShape> noShape_;  // for bodies without colliders

    std::vector<std::unique_ptr<ColliderSlot>> colliders_;
    std::vector<std::unique_ptr<BodySlot>> bodies_;
    std::unordered_map<std::uint64_t, ColliderSlot*> byId_;
    std::vector<ColliderSlot*> dirtyColliders_;
    std::vector<BodySlot*> dirtyBodies_;
    // Pairs touching after the last step, sorted (lower id first).
    std::vector<std::pair<std::uint64_t, std::uint64_t>> touching_;
    // While a step's events go out: the pairs whose enter or exit is still to come. A
    // collider removed meanwhile ends only the pairs its receivers have heard begin.
    std::unordered_set<std::uint64_t> undeliveredEnters_, undeliveredExits_;
    // The pair whose enter has gone to its first side (id `by`) and not yet to the second.
    struct HalfHeard {
        std::uint64_t key = 0, by = 0;
    } halfHeard_;
    std::uint64_t nextId_ = 1;
    std::uint64_t matrixVersion_ = 0;
    std::uint64_t syncedFrame_ = ~std::uint64_t{0};  // the frame poses were last taken in
    bool adopted_ = false;
};

// Conversions between glm and Bullet (same axes, same quaternion convention).
inline btVector3 ToBt(Vec3 v) { return {v.x, v.y, v.z}; }
inline btQuaternion ToBt(Quat q) { return {q.x, q.y, q.z, q.w}; }
inline Vec3 FromBt(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline Quat FromBt(const btQuaternion& q) { return Quat(q.w(), q.x(), q.y(), q.z()); }

}  // namespace engine
