/*
 * Forwards ray casts, overlap queries and transform syncs to the physics service of whichever
 * world is current at the call, and keeps the table of which layers collide. Without a world or
 * service, queries come back empty and syncing does nothing. The table is one static shared by all
 * worlds, so a change to it outlives a world switch. Both ways of changing it also raise a version
 * number, which lets a reader notice a change by comparing numbers.
 */
#include "engine/physics/Physics.h"

#include <array>
#include <cmath>

#include "engine/core/World.h"
#include "engine/physics/PhysicsService.h"

namespace engine {

namespace {

// The masks stay symmetric: bit j of masks[i] equals bit i of masks[j]. Code that writes one must
// write the other.
struct Matrix {
    std::array<unsigned, Layers::kCount> masks;  // bit j of masks[i]: layers i and j collide
    std::uint64_t version = 1;
    Matrix() { masks.fill(LayerMask::kEverything); }
};

Matrix& TheMatrix() {
    static Matrix m;
    return m;
}

// Guards the array index, so it has to run before any access to masks.
bool ValidLayer(int layer) { return layer >= 0 && layer < Layers::kCount; }

PhysicsService* Service() {
    World* w = World::Current();
    return w ? w->GetService<PhysicsService>() : nullptr;
}

}  // namespace

std::optional<RaycastHit> Physics::Raycast(Vec3 origin, Vec3 direction, float maxDistance,
                                           unsigned layerMask, QueryTriggers triggers) {
    return Raycast(Ray{origin, direction}, maxDistance, layerMask, triggers);
}

std::optional<RaycastHit> Physics::Raycast(const Ray& ray, float maxDistance, unsigned layerMask,
                                           QueryTriggers triggers) {
    PhysicsService* s = Service();
    if (!s) return std::nullopt;
    return s->Raycast(ray, maxDistance, layerMask, triggers);
}

std::vector<RaycastHit> Physics::RaycastAll(const Ray& ray, float maxDistance, unsigned layerMask,
                                            QueryTriggers triggers) {
    PhysicsService* s = Service();
    if (!s) return {};
    return s->RaycastAll(ray, maxDistance, layerMask, triggers);
}

std::vector<Collider*> Physics::OverlapSphere(Vec3 center, float radius, unsigned layerMask,
                                              QueryTriggers triggers) {
    PhysicsService* s = Service();
    if (!s) return {};
    return s->OverlapSphere(center, radius, layerMask, triggers);
}

void Physics::SyncTransforms() {
    if (PhysicsService* s = Service()) s->SyncTransforms();
}

void Physics::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
    if (!ValidLayer(layerA) || !ValidLayer(layerB)) return;
    Matrix& m = TheMatrix();
    auto& a = m.masks[static_cast<std::size_t>(layerA)];
    auto& b = m.masks[static_cast<std::size_t>(layerB)];
    // Ignoring layers 9 and 11 clears bit 11 in masks[9] and bit 9 in masks[11]. When both layers
    // are the same, a and b are one entry and the second write changes nothing.
    if (ignore) {
        a &= ~Layers::Mask(layerB);
        b &= ~Layers::Mask(layerA);
    } else {
        a |= Layers::Mask(layerB);
        b |= Layers::Mask(layerA);
    }
    ++m.version;
}

bool Physics::GetIgnoreLayerCollision(int layerA, int layerB) {
    // Needed although CollisionMask checks too: its 0 for a bad layer would read here as
    // "ignored".
    if (!ValidLayer(layerA) || !ValidLayer(layerB)) return false;
    return (CollisionMask(layerA) & Layers::Mask(layerB)) == 0;
}

unsigned Physics::CollisionMask(int layer) {
    return ValidLayer(layer) ? TheMatrix().masks[static_cast<std::size_t>(layer)] : 0u;
}

std::uint64_t Physics::MatrixVersion() { return TheMatrix().version; }

void Physics::ResetLayerCollisions() {
    TheMatrix().masks.fill(LayerMask::kEverything);
    ++TheMatrix().version;
}

}  // namespace engine
