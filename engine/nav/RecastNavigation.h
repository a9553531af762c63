#pragma once
// The Recast/Detour implementation of NavigationService. Private to engine/nav: nothing
// outside includes Recast's headers.
#include <recastnavigation/DetourCommon.h>
#include <recastnavigation/DetourCrowd.h>
#include <recastnavigation/DetourNavMesh.h>
#include <recastnavigation/DetourNavMeshQuery.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavigationService.h"

namespace engine {

namespace detail {

struct AgentSlot {
    NavMeshAgent* agent = nullptr;
    int index = -1;      // in the crowd; -1 while off the mesh (or without a mesh)
    Vec3 written{0.0f};  // the object position the agent last gave its object
    bool wants = false;  // has a destination
    Vec3 wanted{0.0f};   // the destination, on the mesh
    dtPolyRef wantedRef = 0;
    bool requested = false;  // the crowd was given `requestedTarget`
    Vec3 requestedTarget{0.0f};
    float slid = 0;                // how far the path's end has slid since it was planned
    dtCrowdAgentParams applied{};  // the parameters the crowd has
    bool carried = false;          // a moving rigid body carries the agent this frame
};

struct DtDeleter {
    void operator()(dtNavMesh* p) const { dtFreeNavMesh(p); }
    void operator()(dtNavMeshQuery* p) const { dtFreeNavMeshQuery(p); }
    void operator()(dtCrowd* p) const { dtFreeCrowd(p); }
};

// Runs Recast on world-space triangles and makes a Detour mesh (NavMeshBuild.cpp); null and
// a reason in `error` if nothing walkable came out. `polygons` counts the mesh's polygons.
std::unique_ptr<dtNavMesh, DtDeleter> BuildNavMesh(const std::vector<Vec3>& vertices,
                                                   const std::vector<int>& triangles,
                                                   const NavSettings& settings, int& polygons,
                                                   std::string& error);

// The polygon flag of walkable ground. Detour's default filter includes a polygon only if
// it has a flag it asks for, and new polygons have none: every walkable polygon gets this.
inline constexpr unsigned short kWalkableFlag = 1;

}  // namespace detail

class RecastNavigation final : public NavigationService {
public:
    RecastNavigation();
    ~RecastNavigation() override;

    void SceneLoaded(const nlohmann::json& settings) override;
    void LateStep() override;

    NavBuildReport BuildFromScene(const NavSettings& settings) override;
    NavBuildReport Build(const std::vector<Vec3>& vertices, const std::vector<int>& triangles,
                         const NavSettings& settings) override;
    void Clear() override;
    bool HasMesh() const override { return mesh_ != nullptr; }

    NavPath FindPath(Vec3 from, Vec3 to) const override;
    std::optional<Vec3> SamplePosition(Vec3 point, float maxDistance) const override;

    void AddAgent(NavMeshAgent& a) override;
    void RemoveAgent(NavMeshAgent& a) override;
    bool SetDestination(NavMeshAgent& a, Vec3 target) override;
    void ResetPath(NavMeshAgent& a) override;
    bool Warp(NavMeshAgent& a, Vec3 position) override;
    bool IsOnMesh(const NavMeshAgent& a) const override;
    bool HasPath(const NavMeshAgent& a) const override;
    bool PathPending(const NavMeshAgent& a) const override;
    PathStatus Status(const NavMeshAgent& a) const override;
    float RemainingDistance(const NavMeshAgent& a) const override;
    Vec3 Velocity(const NavMeshAgent& a) const override;
    void UpdateAgents(float dt) override;

private:
    using AgentSlot = detail::AgentSlot;
    const dtCrowdAgent* CrowdAgent(const NavMeshAgent& a) const;
    dtCrowdAgentParams ParamsFor(const NavMeshAgent& a, const AgentSlot& s) const;
    void Place(AgentSlot& s, Vec3 footPoint);
    void Unplace(AgentSlot& s);
    void Retarget(AgentSlot& s);
    void FollowObject(AgentSlot& s);
    void MoveObject(AgentSlot& s, float dt);
    bool Nearest(Vec3 point, const float* extents, dtPolyRef& ref, Vec3& onMesh) const;

    std::unique_ptr<dtNavMesh, detail::DtDeleter> mesh_;
    std::unique_ptr<dtNavMeshQuery, detail::DtDeleter> query_;
    std::unique_ptr<dtCrowd, detail::DtDeleter> crowd_;
    dtQueryFilter filter_;
    NavSettings settings_;
    std::vector<std::unique_ptr<AgentSlot>> agents_;
    // The last point looked up with the default extents: a crowd chasing one point asks
    // for the same point once per agent each frame.
    struct NearestCache {
        bool valid = false;
        Vec3 point{0.0f};
        dtPolyRef ref = 0;
        Vec3 onMesh{0.0f};
    };
    mutable NearestCache nearest_;
};

}  // namespace engine
