/*
 * Mirrors the scene's colliders and rigidbodies in a Bullet world, steps that world and writes the
 * results back to the transforms. Registration and changes only queue slots; Flush turns the
 * queues into shapes, scenery objects and compound bodies. SyncAll compares the scene with what
 * was last built or placed, queues what needs rebuilding and moves the rest. FixedStep runs both,
 * then applies pending forces, steps Bullet, writes the poses back and hands out the contacts.
 * Bullet holds raw pointers into the slots, so a shape or object has to be unhooked from the world
 * before it is replaced or freed.
 */
#include "engine/physics/BulletPhysics.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsConstants.h"

namespace engine {

using detail::BodySlot;
using detail::ColliderSlot;
using detail::Pose;

namespace {

namespace PC = PhysicsConstants;

// Tells scenery from compound bodies in a Bullet object's user index.
constexpr int kSceneryObject = 1;
constexpr int kBodyObject = 2;

int Group(int layer) { return static_cast<int>(Layers::Mask(layer)); }
int CollidesWith(int layer) { return static_cast<int>(Physics::CollisionMask(layer)); }

// Which pairs the broadphase hands to the narrowphase: layers must collide; static and
// kinematic solids never meet each other (they are moved by their transforms and need no
// contact response), but a trigger meets whatever overlaps it, whether either side has
// moved or not: a pickup dropped inside a standing player's magnet zone is inside it.
class PairFilter : public btOverlapFilterCallback {
public:
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        // Both directions have to agree: each side's group must appear in the other side's mask,
        // so one side refusing is enough to drop the pair.
        if (!(p0->m_collisionFilterGroup & p1->m_collisionFilterMask) ||
            !(p1->m_collisionFilterGroup & p0->m_collisionFilterMask))
            return false;
        const auto* o0 = static_cast<const btCollisionObject*>(p0->m_clientObject);
        const auto* o1 = static_cast<const btCollisionObject*>(p1->m_clientObject);
        // One dynamic body is enough to let the pair through; the contact-response test below
        // matters only when neither side is simulated.
        if (!o0->isStaticOrKinematicObject() || !o1->isStaticOrKinematicObject()) return true;
        return !o0->hasContactResponse() || !o1->hasContactResponse();
    }
};

Pose ObjectPose(const Transform& t) { return {t.position(), t.rotation(), t.lossyScale()}; }

// A btTransform carries no scale here, so scale has to be baked into the shape (BuildShape) and
// into the offsets (ColliderWorldTransform, PartPlacement).
btTransform MakeTransform(Vec3 position, Quat rotation) {
    return btTransform(ToBt(rotation), ToBt(position));
}

// The largest absolute scale of the two axes other than `axis`.
float CrossScale(Vec3 s, int axis) {
    // For axis 1 and a scale of (2, 1, 3) this compares components 2 and 0 and returns 3.
    return std::max(std::fabs(s[(axis + 1) % 3]), std::fabs(s[(axis + 2) % 3]));
}

bool IsFinite(Vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

}  // namespace

std::unique_ptr<PhysicsService> MakeBulletPhysics() { return std::make_unique<BulletPhysics>(); }

BulletPhysics::BulletPhysics()
    : config_(std::make_unique<btDefaultCollisionConfiguration>()),
      dispatcher_(std::make_unique<btCollisionDispatcher>(config_.get())),
      broadphase_(std::make_unique<btDbvtBroadphase>()),
      solver_(std::make_unique<btSequentialImpulseConstraintSolver>()),
      world_(std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(),
                                                       solver_.get(), config_.get())),
      pairFilter_(std::make_unique<PairFilter>()),
      noShape_(std::make_unique<btSphereShape>(0.1f)) {
    world_->setGravity(ToBt(PC::kGravity));
    world_->getSolverInfo().m_numIterations = PC::kSolverIterations;
    world_->getPairCache()->setOverlapFilterCallback(pairFilter_.get());
    // Scenery moved by hand updates its own bounds (MakeSceneryObject, SyncCollider).
    world_->setForceUpdateAllAabbs(false);
    // Taken now so that the first SyncAll does not mistake the present layer matrix for a changed
    // one.
    matrixVersion_ = Physics::MatrixVersion();
}

// Components can outlive the service, so their slot and service pointers are cleared here;
// otherwise they would point at freed memory.
BulletPhysics::~BulletPhysics() {
    for (auto& s : colliders_) {
        if (s->object) world_->removeCollisionObject(s->object.get());
        s->collider->slot_ = nullptr;
        s->collider->service_ = nullptr;
    }
    for (auto& b : bodies_) {
        if (b->inWorld) world_->removeRigidBody(b->body.get());
        b->rigidbody->slot_ = nullptr;
        b->rigidbody->service_ = nullptr;
    }
    // Bodies go first because their compounds refer to shapes that the collider slots own.
    bodies_.clear();
    colliders_.clear();
}

// ---- registration ----

void BulletPhysics::AdoptExisting() {
    // Colliders and bodies enabled before the service joined the world register now.
    if (adopted_) return;
    // Set before the world is looked at, so the scan is tried once, whatever comes of it.
    // EnsureReady and Flush can both call this freely.
    adopted_ = true;
    World* w = World::Current();
    if (!w || w->GetService<PhysicsService>() != this) return;
    for (Rigidbody* b : w->FindAllOfType<Rigidbody>())
        if (b->isActiveAndEnabled() && !b->slot_) AddBody(*b);
    for (Collider* c : w->FindAllOfType<Collider>())
        if (c->isActiveAndEnabled() && !c->slot_) AddCollider(*c);
}

// Only makes the slot and queues it; the shape and the Bullet object appear at the next Flush. Ids
// come from the counter that AddBody also uses, so a collider and a body never share one.
void BulletPhysics::AddCollider(Collider& c) {
    if (c.slot_) return;
    auto slot = std::make_unique<ColliderSlot>();
    slot->collider = &c;
    slot->controller = dynamic_cast<CharacterController*>(&c);
    slot->id = nextId_++;
    c.slot_ = slot.get();
    c.service_ = this;
    byId_[slot->id] = slot.get();
    dirtyColliders_.push_back(slot.get());
    colliders_.push_back(std::move(slot));
}

void BulletPhysics::RemoveCollider(Collider& c) {
    ColliderSlot* s = c.slot_;
    if (!s) return;
    // The pairs are gathered while the slot and its id still exist, but delivered last, when the
    // service holds nothing of this collider any more.
    const std::vector<EndedPair> ended = EndPairsOf(*s);
    Detach(*s);
    DropSceneryObject(*s);
    byId_.erase(s->id);
    // A slot left in the queue would be used by the next Flush after it had been freed.
    std::erase(dirtyColliders_, s);
    c.slot_ = nullptr;
    c.service_ = nullptr;
    std::erase_if(colliders_, [s](const std::unique_ptr<ColliderSlot>& p) { return p.get() == s; });
    DeliverEndedPairs(c, ended);
}

void BulletPhysics::AddBody(Rigidbody& b) {
    if (b.slot_) return;
    auto slot = std::make_unique<BodySlot>();
    slot->rigidbody = &b;
    slot->id = nextId_++;
    b.slot_ = slot.get();
    b.service_ = this;
    dirtyBodies_.push_back(slot.get());
    bodies_.push_back(std::move(slot));
    // Colliders at and below the body may now ride on it.
    for (Collider* c : b.sceneObject().GetComponentsInChildren<Collider>())
        if (c->slot_) MarkDirty(*c->slot_);
}

void BulletPhysics::RemoveBody(Rigidbody& b) {
    BodySlot* slot = b.slot_;
    if (!slot) return;
    // Kept in the component below, so LinearVelocity still reports the last speed once the slot is
    // gone.
    const Vec3 v = slot->body ? FromBt(slot->body->getLinearVelocity()) : Vec3(0.0f);
    UnhookCompound(*slot);
    // Its colliders become scenery or ride on a body further up.
    for (ColliderSlot* part : slot->parts) {
        part->body = nullptr;
        part->childIndex = -1;
        // Solid parts have no object of their own, but a trigger beside solid parts does, and it
        // must not stay in the world as a rider of this body.
        DropSceneryObject(*part);
        MarkDirty(*part);
    }
    slot->parts.clear();
    // Has to come after UnhookCompound, which may itself have queued this slot.
    std::erase(dirtyBodies_, slot);
    b.slot_ = nullptr;
    b.service_ = nullptr;
    b.velocity_ = v;
    std::erase_if(bodies_, [slot](const std::unique_ptr<BodySlot>& p) { return p.get() == slot; });
}

// A false `built` is read as "waiting in dirtyColliders_", which keeps a slot from being queued
// twice.
void BulletPhysics::MarkDirty(ColliderSlot& s) {
    if (!s.built) return;  // already queued
    s.built = false;
    dirtyColliders_.push_back(&s);
}

// ---- building ----

void BulletPhysics::EnsureReady() {
    AdoptExisting();
    Flush();
    // Transforms are read at most once a frame on this path. FixedStep and SyncTransforms stamp
    // the frame as well, so a call after them in the same frame only flushes.
    if (syncedFrame_ != Time::frameCount) {
        SyncAll();
        syncedFrame_ = Time::frameCount;
    }
}

void BulletPhysics::Flush() {
    AdoptExisting();
    // A new collider on a new body is done in one round: EnsureBody marks the parts dirty,
    // BuildCollider joins them, RebuildBody finishes. A collider joining a finished body takes
    // two, because BuildCollider queues that body and the next round rebuilds it.
    while (!dirtyColliders_.empty() || !dirtyBodies_.empty()) {
        // The queues are moved out first because BuildCollider can push to dirtyBodies_ while
        // these lists are being walked.
        auto bodies = std::move(dirtyBodies_);
        dirtyBodies_.clear();
        for (BodySlot* b : bodies) EnsureBody(*b);
        auto colliders = std::move(dirtyColliders_);
        dirtyColliders_.clear();
        for (ColliderSlot* s : colliders) BuildCollider(*s);  // may queue bodies again
        for (BodySlot* b : bodies)
            if (b->partsDirty) RebuildBody(*b);
    }
}

void BulletPhysics::BuildCollider(ColliderSlot& s) {
    Collider& c = *s.collider;
    Rigidbody* rb = c.attachedRigidbody();
    // A rigidbody that is not registered has no slot, and its collider is then built as scenery.
    // Registering it later marks the collider dirty again.
    BodySlot* target = rb ? rb->slot_ : nullptr;
    if (s.body != target) Detach(s);
    // Nothing of Bullet's may point at the shape about to be replaced: the body's compound
    // goes until RebuildBody, a scenery object until it is made again below.
    if (s.body) UnhookCompound(*s.body);
    DropSceneryObject(s);

    s.pose = ColliderPose(s);
    // A controller is built as a solid even when isTrigger is set; SyncCollider has to use the
    // same rule or it would see a change each time.
    s.trigger = c.isTrigger && !s.controller;
    s.layer = c.sceneObject().layer;
    BuildShape(s, c.Shape(), s.pose.scale);
    s.built = true;
    // A mesh without valid triangles has no shape. The slot still counts as built, so it stays out
    // of the world and is not tried again until its shape, scale, layer or trigger setting
    // changes.
    if (!s.shape) {
        Detach(s);
        return;
    }
    if (target) {
        s.body = target;
        if (std::find(target->parts.begin(), target->parts.end(), &s) == target->parts.end())
            target->parts.push_back(&s);
        UnhookCompound(*target);  // RebuildBody decides whether it is a child or an object
    } else {
        MakeSceneryObject(s);
    }
}

void BulletPhysics::BuildShape(ColliderSlot& s, const ColliderShape& shape, Vec3 scale) {
    // SyncCollider compares these two keys with the component to decide whether the shape must be
    // rebuilt.
    s.shapeKey = shape;
    s.scaleKey = scale;
    // The mesh shape refers to meshArray, so the shape goes first.
    s.shape.reset();
    s.meshArray.reset();
    const Vec3 absScale = glm::abs(scale);
    switch (shape.kind) {
        case ColliderShape::Kind::Box: {
            // A size of (1, 2, 1) at scale (2, 1, 1) gives half extents of (1, 1, 0.5). The floor
            // keeps a flat or zero-sized box from becoming degenerate.
            const Vec3 half = glm::max(glm::abs(shape.size) * absScale * 0.5f, Vec3(1e-4f));
            auto box = std::make_unique<btBoxShape>(ToBt(half));
            // Bullet keeps a box's margin inside its half extents, so the margin must stay below
            // the thinnest one. A half extent of 0.05 limits it to 0.01.
            box->setMargin(
                std::min(PC::kCollisionMargin, 0.2f * std::min({half.x, half.y, half.z})));
            s.shape = std::move(box);
            break;
        }
        case ColliderShape::Kind::Sphere: {
            // A Bullet sphere cannot be stretched, so the largest axis wins: radius 0.5 at scale
            // (1, 2, 1) becomes 1.
            const float r =
                std::fabs(shape.radius) * std::max({absScale.x, absScale.y, absScale.z});
            s.shape = std::make_unique<btSphereShape>(std::max(r, 1e-4f));
            break;
        }
        case ColliderShape::Kind::Capsule: {
            const int axis = shape.direction;
            const float r = std::max(std::fabs(shape.radius) * CrossScale(scale, axis), 1e-4f);
            const float h = std::fabs(shape.height) * absScale[axis];
            // Bullet's capsule height leaves out the two caps. Height 2 with radius 0.5 leaves a
            // straight part of 1; height 0.8 leaves 0, which is a plain sphere of the full radius.
            const float straight = std::max(0.0f, h - 2 * r);
            if (axis == 0)
                s.shape = std::make_unique<btCapsuleShapeX>(r, straight);
            else if (axis == 2)
                s.shape = std::make_unique<btCapsuleShapeZ>(r, straight);
            else
                s.shape = std::make_unique<btCapsuleShape>(r, straight);
            break;
        }
        case ColliderShape::Kind::Mesh: {
            const auto& verts = *shape.vertices;
            const auto& tris = *shape.triangles;
            s.meshVertices.clear();
            s.meshIndices.clear();
            for (const Vec3& v : verts)
                s.meshVertices.insert(s.meshVertices.end(),
                                      {v.x * scale.x, v.y * scale.y, v.z * scale.z});
            const int count = static_cast<int>(verts.size());
            // One or two indices left over at the end are ignored: with 7 indices the loop reads
            // two triangles and stops.
            for (std::size_t i = 0; i + 2 < tris.size(); i += 3) {
                const int a = tris[i], b = tris[i + 1], c = tris[i + 2];
                // Bullet does not check indices against the vertex count, so a triangle that
                // points outside the list is dropped here.
                if (a < 0 || b < 0 || c < 0 || a >= count || b >= count || c >= count) continue;
                s.meshIndices.insert(s.meshIndices.end(), {a, b, c});
            }
            if (s.meshIndices.empty()) {
                Log("MeshCollider on " + s.collider->sceneObject().name + ": no valid triangles");
                return;
            }
            // Bullet reads the slot's vectors in place through these pointers and strides. They
            // must not be resized or changed while the shape is in use.
            s.meshArray = std::make_unique<btTriangleIndexVertexArray>(
                static_cast<int>(s.meshIndices.size() / 3), s.meshIndices.data(),
                static_cast<int>(3 * sizeof(int)), count, s.meshVertices.data(),
                static_cast<int>(3 * sizeof(btScalar)));
            s.shape = std::make_unique<btBvhTriangleMeshShape>(s.meshArray.get(), true);
            s.shape->setMargin(PC::kCollisionMargin);
            break;
        }
    }
    // ColliderOf finds the component through this pointer when the shape is a compound child or a
    // body's only shape.
    s.shape->setUserPointer(s.collider);
}

Pose BulletPhysics::ColliderPose(const ColliderSlot& s) const {
    return ObjectPose(s.collider->transform());
}

btTransform BulletPhysics::ColliderWorldTransform(const ColliderSlot& s, const Pose& pose) const {
    // The centre is scaled, then rotated, then moved: centre (0, 1, 0) at scale 2 and position (5,
    // 0, 0), unrotated, lands at (5, 2, 0). MoveController works out its capsule offset the same
    // way, and the two have to agree or the capsule would jump between moves and syncs.
    const Vec3 centre = pose.position + pose.rotation * (s.collider->center * pose.scale);
    // A controller's capsule stays upright whichever way its object turns.
    return MakeTransform(centre, s.controller ? kIdentityQuat : pose.rotation);
}

void BulletPhysics::MakeSceneryObject(ColliderSlot& s) {
    if (!s.object) {
        s.object = std::make_unique<btCollisionObject>();
        s.object->setUserPointer(s.collider);
        s.object->setUserIndex(kSceneryObject);
        // Controllers and triggers riding on a body move from the start.
        s.moving = s.controller != nullptr || s.body != nullptr;
    } else {
        // Bullet takes the filter group and mask when an object is added, so an existing object
        // leaves the world and AddToWorld puts it back. Its `moving` state is kept.
        world_->removeCollisionObject(s.object.get());
    }
    s.object->setCollisionShape(s.shape.get());
    s.object->setWorldTransform(ColliderWorldTransform(s, s.pose));
    s.object->setFriction(0.6f);
    AddToWorld(s);
}

// The object must be out of the world when this is called. Being added anew is what makes the
// broadphase filter its pairs with the current flags and layer.
void BulletPhysics::AddToWorld(ColliderSlot& s) {
    int flags =
        s.moving ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
    if (s.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    s.object->setCollisionFlags(flags);
    // Static solids sleep, so they never meet each other; moving things and triggers stay
    // awake so they meet sleeping bodies.
    s.object->forceActivationState(s.moving || s.trigger ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
    world_->addCollisionObject(s.object.get(), Group(s.layer), CollidesWith(s.layer));
}

void BulletPhysics::DropSceneryObject(ColliderSlot& s) {
    if (!s.object) return;
    world_->removeCollisionObject(s.object.get());
    s.object.reset();
}

// Leaves the slot's own object alone, if it has one; dropping that is up to the caller.
void BulletPhysics::Detach(ColliderSlot& s) {
    BodySlot* b = s.body;
    if (!b) return;
    UnhookCompound(*b);
    s.body = nullptr;
    s.childIndex = -1;
    std::erase(b->parts, &s);
}

void BulletPhysics::UnhookCompound(BodySlot& b) {
    // Out of the world and without its compound until RebuildBody (at the next Flush), so
    // Bullet never sees a compound whose children are being replaced.
    if (b.inWorld) world_->removeRigidBody(b.body.get());
    b.inWorld = false;
    // The body has to let go of the compound, or of the single shape it uses directly, before
    // either is freed.
    if (b.body) b.body->setCollisionShape(noShape_.get());
    b.compound.reset();
    if (!b.partsDirty) {
        b.partsDirty = true;
        dirtyBodies_.push_back(&b);
    }
}

void BulletPhysics::PartPlacement(const ColliderSlot& s, Vec3& position, Quat& rotation) const {
    // Composed from the local poses between the collider and the body, so that it stays
    // bit-for-bit the same while nothing between them moves.
    const Transform& bodyT = s.body->rigidbody->transform();
    // With the collider on the body's own object the loop does not run: the rotation stays
    // identity and the position is just the scaled centre. This is the case RebuildBody can turn
    // into a direct shape.
    Vec3 p = s.collider->center;
    Quat r = kIdentityQuat;
    for (const Transform* t = &s.collider->transform(); t && t != &bodyT; t = t->parent()) {
        p = t->localPosition + t->localRotation * (t->localScale * p);
        r = t->localRotation * r;
    }
    // The loop stops below the body, so the body's own scale is still to be applied. A child at
    // local (1, 0, 0) under a body of scale 2 sits at (2, 0, 0).
    position = bodyT.lossyScale() * p;
    rotation = r;
}

void BulletPhysics::EnsureBody(BodySlot& b) {
    if (b.body) return;
    Rigidbody& rb = *b.rigidbody;
    btRigidBody::btRigidBodyConstructionInfo info(0, nullptr, noShape_.get());
    info.m_friction = 0.6f;
    b.body = std::make_unique<btRigidBody>(info);
    b.body->setUserPointer(&rb);
    b.body->setUserIndex(kBodyObject);
    b.pose = ObjectPose(rb.transform());
    b.body->setWorldTransform(MakeTransform(b.pose.position, b.pose.rotation));
    b.body->setInterpolationWorldTransform(b.body->getWorldTransform());
    // Velocities set on the component before the body existed take effect here.
    b.body->setLinearVelocity(ToBt(rb.velocity_));
    b.body->setAngularVelocity(ToBt(rb.angularVelocity_));
    b.partsDirty = true;
}

void BulletPhysics::RebuildBody(BodySlot& b) {
    EnsureBody(b);
    if (b.inWorld) world_->removeRigidBody(b.body.get());
    b.inWorld = false;
    auto compound = std::make_unique<btCompoundShape>(false);
    const bool anySolid = std::any_of(b.parts.begin(), b.parts.end(),
                                      [](const ColliderSlot* p) { return !p->trigger; });
    // When all parts are triggers, the body itself becomes the trigger and they go into its
    // compound. A body without parts does not count as one.
    b.triggerOnly = !b.parts.empty() && !anySolid;
    for (ColliderSlot* p : b.parts) {
        p->pose = ColliderPose(*p);
        if (p->trigger && anySolid) {
            // A trigger beside solid parts follows the transform as an object of its own.
            p->childIndex = -1;
            MakeSceneryObject(*p);
            continue;
        }
        // A part that used to be a separate trigger would otherwise be in the world twice.
        DropSceneryObject(*p);
        PartPlacement(*p, p->partPosition, p->partRotation);
        p->childIndex = compound->getNumChildShapes();
        compound->addChildShape(MakeTransform(p->partPosition, p->partRotation), p->shape.get());
    }
    // The usual body, one collider at its origin, uses that collider's shape itself.
    ColliderSlot* only = nullptr;
    if (compound->getNumChildShapes() == 1)
        for (ColliderSlot* p : b.parts)
            if (p->childIndex == 0) only = p;
    // The comparison is exact on purpose: even a slight offset needs the compound, since a shape
    // used directly has no placement of its own.
    b.direct = only && only->partPosition == Vec3(0.0f) && only->partRotation == kIdentityQuat;
    if (b.direct)
        b.body->setCollisionShape(only->shape.get());
    else
        b.body->setCollisionShape(compound->getNumChildShapes() > 0 ? compound.get()
                                                                    : noShape_.get());
    // Kept even when the shape is used directly, because SyncCollider takes a missing compound to
    // mean that the child indices are out of date.
    b.compound = std::move(compound);
    b.partsDirty = false;
    // Forced because the body is out of the world and its inertia depends on the new shape, even
    // if no setting changed.
    ApplyBodySettings(b, true);
}

void BulletPhysics::ApplyBodySettings(BodySlot& b, bool force) {
    Rigidbody& rb = *b.rigidbody;
    // Bullet treats a mass of 0 as immovable, so a mass of zero or less becomes 1.
    const float mass = rb.mass > 0 ? rb.mass : 1.0f;
    const bool changed = force || b.kinematic != rb.isKinematic || b.mass != mass ||
                         b.gravity != rb.useGravity || b.freezeRotation != rb.freezeRotation ||
                         b.drag != rb.drag || b.angularDrag != rb.angularDrag;
    if (!changed) return;
    const bool wasKinematic = b.kinematic;
    const bool switched = !force && wasKinematic != rb.isKinematic;
    // Taken out before its flags and mass change, because Bullet sorts bodies into static and
    // moving ones and filters their pairs as they are added.
    if (b.inWorld) world_->removeRigidBody(b.body.get());
    b.inWorld = false;
    b.kinematic = rb.isKinematic;
    b.mass = mass;
    b.gravity = rb.useGravity;
    b.freezeRotation = rb.freezeRotation;
    b.drag = rb.drag;
    b.angularDrag = rb.angularDrag;

    btRigidBody& body = *b.body;
    // All three flags are cleared first, so that nothing remains of the previous kinematic or
    // trigger state.
    int flags = body.getCollisionFlags() &
                ~(btCollisionObject::CF_KINEMATIC_OBJECT |
                  btCollisionObject::CF_NO_CONTACT_RESPONSE | btCollisionObject::CF_STATIC_OBJECT);
    if (b.triggerOnly) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    if (b.kinematic) {
        body.setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
        body.setMassProps(0, btVector3(0, 0, 0));
        body.setLinearVelocity(btVector3(0, 0, 0));
        body.setAngularVelocity(btVector3(0, 0, 0));
        body.forceActivationState(DISABLE_DEACTIVATION);
    } else {
        body.setCollisionFlags(flags);
        btVector3 inertia(0, 0, 0);
        body.getCollisionShape()->calculateLocalInertia(mass, inertia);
        body.setMassProps(mass, inertia);
        body.updateInertiaTensor();
        if (switched) {
            // A body let go by its transform starts at rest where the transform is.
            body.setLinearVelocity(btVector3(0, 0, 0));
            body.setAngularVelocity(btVector3(0, 0, 0));
        }
        body.forceActivationState(ACTIVE_TAG);
        body.setDeactivationTime(0);
    }
    body.setDamping(std::clamp(rb.drag, 0.0f, 1.0f), std::clamp(rb.angularDrag, 0.0f, 1.0f));
    body.setAngularFactor(b.freezeRotation ? 0.0f : 1.0f);
    if (b.freezeRotation) body.setAngularVelocity(btVector3(0, 0, 0));
    AddBodyToWorld(b);
    // Must follow AddBodyToWorld: adding a dynamic body can give it the world's gravity, which
    // would undo a zero set earlier. The flag below keeps the world from setting it again.
    body.setGravity(b.gravity ? world_->getGravity() : btVector3(0, 0, 0));
    body.setFlags(b.gravity ? 0 : BT_DISABLE_WORLD_GRAVITY);
}

void BulletPhysics::AddBodyToWorld(BodySlot& b) {
    int group = 0, mask = 0;
    if (b.body->getCollisionShape() != noShape_.get())
        for (const ColliderSlot* p : b.parts) {
            // This trigger has its own object, which carries its own layer.
            if (p->trigger && !b.triggerOnly) continue;
            group |= Group(p->layer);
            mask |= CollidesWith(p->layer);
        }
    world_->addRigidBody(b.body.get(), group, mask);
    b.inWorld = true;
}

// ---- the fixed step ----

void BulletPhysics::SyncAll() {
    const bool matrixChanged = matrixVersion_ != Physics::MatrixVersion();
    matrixVersion_ = Physics::MatrixVersion();
    for (auto& s : colliders_) SyncCollider(*s, matrixChanged);
    Flush();  // shapes that changed above
    for (auto& b : bodies_) {
        // Marks the parts dirty, so the SyncBody call below rebuilds the body and adds it with the
        // new mask.
        if (matrixChanged) UnhookCompound(*b);
        SyncBody(*b);
    }
}

void BulletPhysics::SyncCollider(ColliderSlot& s, bool matrixChanged) {
    if (!s.built) return;
    Collider& c = *s.collider;
    const Pose pose = ColliderPose(s);
    const bool trigger = c.isTrigger && !s.controller;
    // Scale is part of the shape and the layer part of the filtering, so neither can be changed by
    // just moving the object.
    if (!(c.Shape() == s.shapeKey) || pose.scale != s.scaleKey || trigger != s.trigger ||
        c.sceneObject().layer != s.layer) {
        MarkDirty(s);
        return;
    }
    if (s.body && !s.object) {
        // A compound child: follow its object relative to the body.
        if (s.childIndex < 0 || !s.body->compound) return;
        Vec3 position;
        Quat rotation;
        PartPlacement(s, position, rotation);
        // Exact equality works because PartPlacement repeats the same arithmetic on unchanged
        // local poses; a body moving as a whole does not touch its children.
        if (position == s.partPosition && rotation == s.partRotation) return;
        s.partPosition = position;
        s.partRotation = rotation;
        if (s.body->direct)
            UnhookCompound(*s.body);  // needs its compound now
        else
            s.body->compound->updateChildTransform(s.childIndex, MakeTransform(position, rotation));
        return;
    }
    if (!s.object) return;
    if (matrixChanged) {
        world_->removeCollisionObject(s.object.get());
        AddToWorld(s);
    }
    if (pose == s.pose) return;
    s.pose = pose;
    s.object->setWorldTransform(ColliderWorldTransform(s, pose));
    if (!s.moving) {
        // Scenery that moves becomes kinematic scenery (re-added so pairs are re-filtered).
        s.moving = true;
        world_->removeCollisionObject(s.object.get());
        AddToWorld(s);
    }
    world_->updateSingleAabb(s.object.get());
}

void BulletPhysics::SyncBody(BodySlot& b) {
    if (!b.body) return;
    if (b.partsDirty) RebuildBody(b);
    ApplyBodySettings(b, false);
    Rigidbody& rb = *b.rigidbody;
    const Pose pose = ObjectPose(rb.transform());
    if (b.kinematic) {
        b.pose = pose;
        // The interpolation transform is left at the old pose, so that Bullet can work out a
        // kinematic body's velocity from the difference. The teleport below sets both, so the jump
        // does not count as motion.
        b.body->setWorldTransform(MakeTransform(pose.position, pose.rotation));
    } else if (!(pose.position == b.pose.position && pose.rotation == b.pose.rotation)) {
        // Moved by hand: teleport, keeping the velocity.
        b.pose = pose;
        const btTransform t = MakeTransform(pose.position, pose.rotation);
        b.body->setWorldTransform(t);
        b.body->setInterpolationWorldTransform(t);
        b.body->activate(true);
    }
    if (b.inWorld) world_->updateSingleAabb(b.body.get());
}

void BulletPhysics::FixedStep(float step) {
    // Queued changes are built first; SyncAll then looks for what has changed since. After both,
    // the loop below can rely on each slot having a body.
    Flush();
    SyncAll();
    syncedFrame_ = Time::frameCount;
    for (auto& b : bodies_) {
        Rigidbody& rb = *b->rigidbody;
        btRigidBody& body = *b->body;
        if (!b->kinematic && (rb.pendingForce_ != Vec3(0.0f) || rb.pendingImpulse_ != Vec3(0.0f))) {
            body.activate(true);
            body.applyCentralForce(ToBt(rb.pendingForce_));
            body.applyCentralImpulse(ToBt(rb.pendingImpulse_));
        }
        // Cleared for kinematic bodies too, so forces do not pile up and burst out when such a
        // body is let go.
        rb.pendingForce_ = rb.pendingImpulse_ = Vec3(0.0f);
        // Read after the impulses but before the solver alters the velocity in the step.
        b->preStepVelocity = FromBt(body.getLinearVelocity());
    }
    // With 0 substeps Bullet advances by exactly `step` once, without saving up or interpolating
    // time.
    world_->stepSimulation(step, 0);
    WriteBackBodies();
    GatherAndDeliverContacts();
}

void BulletPhysics::WriteBackBodies() {
    for (auto& b : bodies_) {
        if (b->kinematic || !b->body) continue;
        const btTransform& t = b->body->getWorldTransform();
        const Vec3 position = FromBt(t.getOrigin());
        // A NaN or infinite position is not copied, so the object keeps its last finite one.
        if (!IsFinite(position)) {
            Log("Rigidbody on " + b->rigidbody->sceneObject().name + ": lost to a bad pose");
            continue;
        }
        Transform& tr = b->rigidbody->transform();
        tr.SetPosition(position);
        if (!b->freezeRotation) tr.SetRotation(glm::normalize(FromBt(t.getRotation())));
        // Read back from the transform instead of copied from Bullet, because setting a pose may
        // round it. SyncBody would take the slightest difference for a move by hand and teleport
        // the body.
        b->pose = ObjectPose(tr);
    }
}

// Syncs even if this frame has already been synced, unlike EnsureReady.
void BulletPhysics::SyncTransforms() {
    Flush();
    SyncAll();
    syncedFrame_ = Time::frameCount;
}

// ---- bodies ----

Vec3 BulletPhysics::LinearVelocity(const Rigidbody& b) const {
    const BodySlot* s = b.slot_;
    return s && s->body ? FromBt(s->body->getLinearVelocity()) : b.velocity_;
}

void BulletPhysics::SetLinearVelocity(Rigidbody& b, Vec3 v) {
    // Stored before Flush, so that a body first made by this Flush starts with it.
    b.velocity_ = v;
    Flush();
    if (BodySlot* s = b.slot_; s && s->body && !s->kinematic) {
        s->body->setLinearVelocity(ToBt(v));
        s->body->activate(true);
    }
}

Vec3 BulletPhysics::AngularVelocity(const Rigidbody& b) const {
    const BodySlot* s = b.slot_;
    return s && s->body ? FromBt(s->body->getAngularVelocity()) : b.angularVelocity_;
}

void BulletPhysics::SetAngularVelocity(Rigidbody& b, Vec3 w) {
    b.angularVelocity_ = w;
    Flush();
    if (BodySlot* s = b.slot_; s && s->body && !s->kinematic && !s->freezeRotation) {
        s->body->setAngularVelocity(ToBt(w));
        s->body->activate(true);
    }
}

bool BulletPhysics::IsSleeping(const Rigidbody& b) const {
    const BodySlot* s = b.slot_;
    // A body that is not built yet counts as awake.
    return s && s->body && s->body->getActivationState() == ISLAND_SLEEPING;
}

Collider* BulletPhysics::ColliderOf(const btCollisionObject* object, int childIndex) {
    if (!object) return nullptr;
    // The index has to be checked before the pointer is cast: a scenery object's user pointer is a
    // Collider, a body's is its Rigidbody.
    if (object->getUserIndex() == kSceneryObject)
        return static_cast<Collider*>(object->getUserPointer());
    if (object->getUserIndex() != kBodyObject) return nullptr;
    const btCollisionShape* shape = object->getCollisionShape();
    if (!shape->isCompound()) return static_cast<Collider*>(shape->getUserPointer());
    const auto* compound = static_cast<const btCompoundShape*>(shape);
    if (!compound || childIndex < 0 || childIndex >= compound->getNumChildShapes()) return nullptr;
    return static_cast<Collider*>(compound->getChildShape(childIndex)->getUserPointer());
}

}  // namespace engine
