#pragma once
// Every tuning constant of collision and character movement, in one place. Distances in
// units (metres), angles in degrees, times in seconds.
#include "engine/core/Math.h"

namespace engine::PhysicsConstants {

// World gravity, units/s². Rigid bodies with useGravity fall by it; a character controller
// does not (its owner moves it down itself).
inline constexpr Vec3 kGravity{0.0f, -9.81f, 0.0f};

// --- Character controller (collide-and-slide on swept capsules) ---
// The gap a controller keeps from every surface it touches. Sweeps stop this far short of a
// hit, so the next sweep never starts in contact (which would report a hit at fraction 0).
inline constexpr float kSkinWidth = 0.02f;
// Sweeps per movement phase; each blocked sweep slides the rest along the surface it hit.
// Four covers a corner between two walls and a floor.
inline constexpr int kMaxSlideIterations = 4;
// Default height of a ledge the controller climbs without a ramp, and steepest walkable slope.
inline constexpr float kDefaultStepOffset = 0.3f;
inline constexpr float kDefaultSlopeLimit = 45.0f;
// A move shorter than this is not performed at all.
inline constexpr float kDefaultMinMoveDistance = 0.001f;
// Push-out passes when a controller starts a move overlapping something solid (a body was
// pushed into it, it was placed inside a wall), and the overlap below which it is left alone.
inline constexpr int kMaxDepenetrationIterations = 4;
inline constexpr float kAllowedPenetration = 0.005f;
// A surface whose normal has at least this up component, hit while moving down, counts as
// ground for isGrounded even when it is steeper than the slope limit (the controller then
// slides down it).
inline constexpr float kGroundNormalMinY = 0.05f;

// --- Contacts ---
// Contact points of solid pairs at most this far apart count as touching (Bullet keeps
// resting bodies hovering within its collision margin).
inline constexpr float kCollisionContactDistance = 0.01f;
// Trigger pairs count only real overlap (distance ≤ 0).
inline constexpr float kTriggerContactDistance = 0.0f;
// Contact points kept per colliding pair for OnCollisionEnter.
inline constexpr int kMaxContactsPerCollision = 8;

// --- Queries ---
// An infinite ray is cast this far (Bullet needs an end point).
inline constexpr float kMaxRayDistance = 100000.0f;

// --- Solver ---
inline constexpr int kSolverIterations = 10;
// Rigid-body collision margin for boxes and meshes, units (spheres and capsules use their
// radius).
inline constexpr float kCollisionMargin = 0.01f;

}  // namespace engine::PhysicsConstants
