#pragma once
// The collision layers: each scene object's `layer` (0..31) is one bit of a 32-bit mask.
// Layer numbers and the named masks that queries and the collision matrix use live here and
// only here; RegisterPhysicsComponents gives the game's layers their names (engine::Layers),
// so scene files may write "layer": "Enemy".
#include "engine/core/Layers.h"

namespace engine {

namespace PhysicsLayer {
inline constexpr int kDefault = 0;
inline constexpr int kTransparentFX = 1;
inline constexpr int kIgnoreRaycast = 2;  // never hit by the default ray casts
inline constexpr int kWater = 4;
inline constexpr int kUI = 5;
// The game's own layers.
inline constexpr int kLevel = 8;        // static level geometry: floors, walls, ramps, props
inline constexpr int kPlayer = 9;       // the player's character controller and zones
inline constexpr int kEnemy = 10;       // monsters' bodies and hit zones
inline constexpr int kProjectile = 11;  // bullets, rockets, bombs, monster projectiles
inline constexpr int kPickup = 12;      // drops and their magnet zones
inline constexpr int kEffect = 13;      // explosion, kick and damage volumes
inline constexpr int kViewModel = 14;   // the first-person arms and weapon: no colliders,
                                        // drawn by a camera of their own over the world

// Gives the layers above their names (idempotent).
void DefineNames();
}  // namespace PhysicsLayer

namespace LayerMask {
inline constexpr unsigned kNothing = 0u;
inline constexpr unsigned kEverything = ~0u;
// What a ray cast tests when no mask is given: every layer but "Ignore Raycast".
inline constexpr unsigned kDefaultRaycastLayers = ~Layers::Mask(PhysicsLayer::kIgnoreRaycast);
// Solid scenery only: what navigation is built from and what blocks line of sight.
inline constexpr unsigned kLevel =
    Layers::Mask(PhysicsLayer::kDefault) | Layers::Mask(PhysicsLayer::kLevel);
// What a shot from the player can hit.
inline constexpr unsigned kShootable = kLevel | Layers::Mask(PhysicsLayer::kEnemy);
}  // namespace LayerMask

}  // namespace engine
