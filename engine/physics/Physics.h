#pragma once
// The class-wide physics calls game code uses, acting on the current world's physics
// service, and the layer collision matrix.
//
//   if (auto hit = Physics::Raycast(ray.origin, ray.direction, range)) hit->tag ...
//
// Ray casts test the default layers (all but "Ignore Raycast") and pass through triggers
// unless told otherwise; a ray that starts inside a collider does not hit that collider.
#include <cstdint>
#include <limits>
#include <optional>
#include <vector>

#include "engine/physics/Collision.h"
#include "engine/physics/PhysicsLayers.h"
#include "engine/core/Ray.h"

namespace engine {

class Collider;

class Physics {
public:
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();

    static std::optional<RaycastHit> Raycast(Vec3 origin, Vec3 direction,
                                             float maxDistance = kInfinity,
                                             unsigned layerMask = LayerMask::kDefaultRaycastLayers,
                                             QueryTriggers triggers = QueryTriggers::Ignore);
    static std::optional<RaycastHit> Raycast(const Ray& ray, float maxDistance = kInfinity,
                                             unsigned layerMask = LayerMask::kDefaultRaycastLayers,
                                             QueryTriggers triggers = QueryTriggers::Ignore);
    static std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance = kInfinity,
                                              unsigned layerMask = LayerMask::kDefaultRaycastLayers,
                                              QueryTriggers triggers = QueryTriggers::Ignore);
    static std::vector<Collider*> OverlapSphere(Vec3 center, float radius,
                                                unsigned layerMask = LayerMask::kEverything,
                                                QueryTriggers triggers = QueryTriggers::Ignore);
    static void SyncTransforms();

    // The layer collision matrix: by default every layer collides with every layer.
    static void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layerA, int layerB);
    static unsigned CollisionMask(int layer);  // the layers `layer` collides with
    static std::uint64_t MatrixVersion();      // changes whenever the matrix does
    static void ResetLayerCollisions();        // every layer collides again
};

}  // namespace engine
