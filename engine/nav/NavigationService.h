#pragma once
// The navigation service of a world: builds the scene's navigation mesh when a scene loads
// (from its static level colliders, with the scene file's "settings": {"navigation": {...}};
// a scene without that key gets no mesh), answers path queries, and moves the agents once
// per frame after LateUpdate. RecastNavigation (MakeRecastNavigation) is the implementation;
// without a service agents stand still and every query fails.
#include <chrono>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/World.h"
#include "engine/nav/NavSettings.h"
#include "engine/nav/NavTypes.h"

namespace engine {

class NavMeshAgent;

struct NavBuildReport {
    bool ok = false;
    int triangles = 0;  // level triangles fed in
    int polygons = 0;   // polygons of the mesh built
    double milliseconds = 0;
};

class NavigationService : public WorldService {
public:
    // Builds from the current world's static level colliders, replacing any mesh.
    virtual NavBuildReport BuildFromScene(const NavSettings& settings) = 0;
    // Builds from world-space triangles (three indices each, wound as NavCoordinates.h says).
    virtual NavBuildReport Build(const std::vector<Vec3>& vertices,
                                 const std::vector<int>& triangles,
                                 const NavSettings& settings) = 0;
    virtual void Clear() = 0;
    virtual bool HasMesh() const = 0;

    virtual NavPath FindPath(Vec3 from, Vec3 to) const = 0;
    // The nearest point of the mesh within `maxDistance` of `point`.
    virtual std::optional<Vec3> SamplePosition(Vec3 point, float maxDistance) const = 0;

    virtual void AddAgent(NavMeshAgent& a) = 0;
    virtual void RemoveAgent(NavMeshAgent& a) = 0;
    virtual bool SetDestination(NavMeshAgent& a, Vec3 target) = 0;
    virtual void ResetPath(NavMeshAgent& a) = 0;
    virtual bool Warp(NavMeshAgent& a, Vec3 position) = 0;
    virtual bool IsOnMesh(const NavMeshAgent& a) const = 0;
    virtual bool HasPath(const NavMeshAgent& a) const = 0;
    virtual bool PathPending(const NavMeshAgent& a) const = 0;
    virtual PathStatus Status(const NavMeshAgent& a) const = 0;
    virtual float RemainingDistance(const NavMeshAgent& a) const = 0;
    virtual Vec3 Velocity(const NavMeshAgent& a) const = 0;
    // Moves every agent by `dt` seconds (LateStep calls it with the frame's scaled time).
    virtual void UpdateAgents(float dt) = 0;
};

std::unique_ptr<NavigationService> MakeRecastNavigation();

// The class-wide queries on the current world's mesh.
class NavMesh {
public:
    static NavPath CalculatePath(Vec3 from, Vec3 to);
    static std::optional<Vec3> SamplePosition(Vec3 point, float maxDistance);
};

}  // namespace engine
