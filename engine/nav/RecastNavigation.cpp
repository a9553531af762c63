#include "engine/nav/RecastNavigation.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/nav/NavCoordinates.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

using detail::AgentSlot;
using nav::FromNav;
using nav::ToNav;

namespace {

constexpr int kQueryNodes = 2048;      // A* node pool of path queries
constexpr int kMaxPathPolygons = 256;  // longest corridor a query returns
// How far around a point queries look for the mesh: across, up and down, units.
constexpr float kSearchExtents[3] = {2.0f, 4.0f, 2.0f};
// A destination that moves less than this from where the current path ends slides the
// path's end along the mesh instead of planning anew (a chase), units.
constexpr float kSlideLimit = 1.0f;
// After the end has slid this far in all, the next move plans anew, so a path that has
// been stretched round corners straightens out again, units.
constexpr float kReplanAfterSliding = 4.0f;
// An object moved further than this by hand puts its agent down afresh (a warp) rather than
// walking it over, units.
constexpr float kWarpDistance = 2.0f;
// Slower than this an agent does not turn to face where it goes, units/s.
constexpr float kTurnMinSpeed = 0.1f;
// A dynamic rigid body on the agent's object sliding faster than this (units/s, across the
// ground) carries the agent: a knock-back's push moves it, and the agent follows on the mesh
// instead of walking against the push. Below it, the agent walks the body again.
constexpr float kCarrySpeed = 0.25f;

// A dynamic rigid body on the agent's object, or nullptr.
const Rigidbody* DynamicBody(const NavMeshAgent& a) {
    const Rigidbody* body = a.GetComponent<Rigidbody>();
    return body && !body->isKinematic && body->isActiveAndEnabled() ? body : nullptr;
}

bool CarriedByBody(const NavMeshAgent& a) {
    const Rigidbody* body = DynamicBody(a);
    if (!body) return false;
    const Vec3 v = body->velocity();
    return v.x * v.x + v.z * v.z > kCarrySpeed * kCarrySpeed;
}

const Vec3 kUp(0, 1, 0);

// Obstacle avoidance levels, as NavMeshAgent::Avoidance: None, Low, Medium, High.
void SetAvoidanceLevels(dtCrowd& crowd) {
    struct Level {
        unsigned char divs, rings, depth;
    };
    const Level levels[4] = {{5, 2, 1}, {5, 2, 1}, {5, 2, 2}, {7, 2, 3}};
    for (int i = 0; i < 4; ++i) {
        dtObstacleAvoidanceParams p = *crowd.getObstacleAvoidanceParams(i);
        p.velBias = 0.5f;
        p.adaptiveDivs = levels[i].divs;
        p.adaptiveRings = levels[i].rings;
        p.adaptiveDepth = levels[i].depth;
        crowd.setObstacleAvoidanceParams(i, &p);
    }
}

bool SameParams(const dtCrowdAgentParams& a, const dtCrowdAgentParams& b) {
    return a.radius == b.radius && a.height == b.height && a.maxAcceleration == b.maxAcceleration &&
           a.maxSpeed == b.maxSpeed && a.collisionQueryRange == b.collisionQueryRange &&
           a.pathOptimizationRange == b.pathOptimizationRange &&
           a.separationWeight == b.separationWeight && a.updateFlags == b.updateFlags &&
           a.obstacleAvoidanceType == b.obstacleAvoidanceType &&
           a.queryFilterType == b.queryFilterType;
}

bool Pending(const dtCrowdAgent& ag) {
    return ag.targetState == DT_CROWDAGENT_TARGET_REQUESTING ||
           ag.targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE ||
           ag.targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH;
}

}  // namespace

std::unique_ptr<NavigationService> MakeRecastNavigation() {
    return std::make_unique<RecastNavigation>();
}

RecastNavigation::RecastNavigation() {
    filter_.setIncludeFlags(detail::kWalkableFlag);
    filter_.setExcludeFlags(0);
}

RecastNavigation::~RecastNavigation() {
    for (auto& s : agents_) {
        s->agent->slot_ = nullptr;
        s->agent->service_ = nullptr;
    }
}

// ---- building ----

void RecastNavigation::SceneLoaded(const nlohmann::json& settings) {
    if (!settings.is_object() || !settings.contains("navigation")) {
        Clear();
        return;
    }
    NavSettings s;
    FieldReader reader;
    reader.file = "scene settings";
    reader.path = "navigation";
    std::vector<std::string> errors;
    reader.errors = &errors;
    if (!TypeOf<NavSettings>().ReadObject(&s, settings["navigation"], reader))
        for (const std::string& e : errors) Log("Navigation settings: " + e);
    const NavBuildReport r = BuildFromScene(s);
    if (r.ok)
        Log("Navigation: " + std::to_string(r.polygons) + " polygons from " +
            std::to_string(r.triangles) + " triangles in " + std::to_string(r.milliseconds) +
            " ms");
}

NavBuildReport RecastNavigation::BuildFromScene(const NavSettings& settings) {
    std::vector<Vec3> vertices;
    std::vector<int> triangles;
    const unsigned mask = settings.LayerMask();
    if (World* w = World::Current())
        for (Collider* c : w->FindAllOfType<Collider>()) {
            // The level: solid scenery on the level's layers. Bodies and characters move.
            if (!c->isActiveAndEnabled() || c->isTrigger || dynamic_cast<CharacterController*>(c) ||
                c->attachedRigidbody() || !(Layers::Mask(c->sceneObject().layer) & mask))
                continue;
            c->AppendTriangles(vertices, triangles);
        }
    return Build(vertices, triangles, settings);
}

NavBuildReport RecastNavigation::Build(const std::vector<Vec3>& vertices,
                                       const std::vector<int>& triangles,
                                       const NavSettings& settings) {
    const auto start = std::chrono::steady_clock::now();
    NavBuildReport report;
    report.triangles = static_cast<int>(triangles.size() / 3);
    Clear();
    settings_ = settings;
    std::string error;
    mesh_ = detail::BuildNavMesh(vertices, triangles, settings, report.polygons, error);
    if (!mesh_) {
        Log("Navigation: no mesh: " + error);
        return report;
    }
    query_.reset(dtAllocNavMeshQuery());
    crowd_.reset(dtAllocCrowd());
    const int maxAgents = std::max(1, settings.maxAgents);
    if (!query_ || dtStatusFailed(query_->init(mesh_.get(), kQueryNodes)) || !crowd_ ||
        // The crowd's neighbour grid has cells of three times this radius, and agents are
        // placed on the mesh within twice it across and 1.5 times it up or down.
        !crowd_->init(maxAgents, std::max(0.5f, settings.agentRadius * 2), mesh_.get())) {
        Log("Navigation: no mesh: could not set up queries");
        Clear();
        return report;
    }
    SetAvoidanceLevels(*crowd_);
    dtQueryFilter* crowdFilter = crowd_->getEditableFilter(0);
    crowdFilter->setIncludeFlags(detail::kWalkableFlag);
    crowdFilter->setExcludeFlags(0);
    for (auto& s : agents_)
        Place(*s, s->agent->transform().position() - kUp * s->agent->baseOffset);
    report.ok = true;
    report.milliseconds =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    return report;
}

void RecastNavigation::Clear() {
    nearest_.valid = false;
    for (auto& s : agents_) {
        s->index = -1;
        s->requested = false;
    }
    crowd_.reset();
    query_.reset();
    mesh_.reset();
}

// ---- queries ----

bool RecastNavigation::Nearest(Vec3 point, const float* extents, dtPolyRef& ref,
                               Vec3& onMesh) const {
    ref = 0;
    if (!query_) return false;
    const bool usual = extents == kSearchExtents;
    if (usual && nearest_.valid && nearest_.point == point) {
        ref = nearest_.ref;
        onMesh = nearest_.onMesh;
        return ref != 0;
    }
    float p[3], nearest[3];
    ToNav(point, p);
    if (dtStatusFailed(query_->findNearestPoly(p, extents, &filter_, &ref, nearest))) ref = 0;
    if (ref) onMesh = FromNav(nearest);
    if (usual) nearest_ = {true, point, ref, onMesh};
    return ref != 0;
}

std::optional<Vec3> RecastNavigation::SamplePosition(Vec3 point, float maxDistance) const {
    if (!(maxDistance >= 0)) return std::nullopt;
    const float extents[3] = {maxDistance, maxDistance, maxDistance};
    dtPolyRef ref;
    Vec3 onMesh;
    if (!Nearest(point, extents, ref, onMesh) || glm::distance(onMesh, point) > maxDistance)
        return std::nullopt;
    return onMesh;
}

NavPath RecastNavigation::FindPath(Vec3 from, Vec3 to) const {
    NavPath path;
    dtPolyRef startRef, endRef;
    Vec3 start, end;
    if (!Nearest(from, kSearchExtents, startRef, start) ||
        !Nearest(to, kSearchExtents, endRef, end))
        return path;
    float s[3], e[3];
    ToNav(start, s);
    ToNav(end, e);
    dtPolyRef polys[kMaxPathPolygons];
    int count = 0;
    const dtStatus status =
        query_->findPath(startRef, endRef, s, e, &filter_, polys, &count, kMaxPathPolygons);
    if (dtStatusFailed(status) || count == 0) return path;
    // A partial path ends at the polygon nearest the destination: aim at its closest point.
    if (polys[count - 1] != endRef) query_->closestPointOnPoly(polys[count - 1], e, e, nullptr);
    float corners[kMaxPathPolygons * 3];
    int cornerCount = 0;
    if (dtStatusFailed(query_->findStraightPath(s, e, polys, count, corners, nullptr, nullptr,
                                                &cornerCount, kMaxPathPolygons)))
        return path;
    for (int i = 0; i < cornerCount; ++i) path.corners.push_back(FromNav(&corners[i * 3]));
    path.status = polys[count - 1] == endRef && !dtStatusDetail(status, DT_PARTIAL_RESULT)
                      ? PathStatus::Complete
                      : PathStatus::Partial;
    return path;
}

// ---- agents ----

dtCrowdAgentParams RecastNavigation::ParamsFor(const NavMeshAgent& a, const AgentSlot& s) const {
    dtCrowdAgentParams p{};
    p.radius = std::max(0.05f, a.radius);
    p.height = std::max(0.1f, a.height);
    p.maxAcceleration = std::max(0.0f, a.acceleration);
    p.maxSpeed = std::max(0.0f, a.speed);
    if (a.isStopped || s.carried) p.maxSpeed = 0;
    if (s.index >= 0 && a.stoppingDistance > 0 && s.wants && HasPath(a) &&
        RemainingDistance(a) <= a.stoppingDistance)
        p.maxSpeed = 0;
    // Neighbours are looked for this far around (the crowd keeps the six nearest). Three
    // radii is a body's width of warning; Detour's sample uses twelve, which in a crowd
    // jammed round one point makes every neighbour query scan dozens of agents.
    p.collisionQueryRange = p.radius * 3;
    p.pathOptimizationRange = p.radius * 30;
    p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO |
                    DT_CROWD_SEPARATION;
    if (a.obstacleAvoidance != NavMeshAgent::Avoidance::None) {
        p.updateFlags |= DT_CROWD_OBSTACLE_AVOIDANCE;
        p.obstacleAvoidanceType = static_cast<unsigned char>(a.obstacleAvoidance);
    }
    p.separationWeight = 2.0f;
    p.queryFilterType = 0;
    return p;
}

const dtCrowdAgent* RecastNavigation::CrowdAgent(const NavMeshAgent& a) const {
    const AgentSlot* s = a.slot_;
    if (!s || s->index < 0 || !crowd_) return nullptr;
    const dtCrowdAgent* ag = crowd_->getAgent(s->index);
    return ag && ag->active ? ag : nullptr;
}

void RecastNavigation::AddAgent(NavMeshAgent& a) {
    if (a.slot_) return;
    auto slot = std::make_unique<AgentSlot>();
    slot->agent = &a;
    a.slot_ = slot.get();
    a.service_ = this;
    agents_.push_back(std::move(slot));
    if (crowd_) Place(*a.slot_, a.transform().position() - kUp * a.baseOffset);
}

void RecastNavigation::RemoveAgent(NavMeshAgent& a) {
    AgentSlot* s = a.slot_;
    if (!s) return;
    Unplace(*s);
    a.slot_ = nullptr;
    a.service_ = nullptr;
    std::erase_if(agents_, [s](const std::unique_ptr<AgentSlot>& p) { return p.get() == s; });
}

void RecastNavigation::Place(AgentSlot& s, Vec3 footPoint) {
    Unplace(s);
    if (!crowd_) return;
    float p[3];
    ToNav(footPoint, p);
    const dtCrowdAgentParams params = ParamsFor(*s.agent, s);
    s.index = crowd_->addAgent(p, &params);
    if (s.index < 0) {
        Log("NavMeshAgent on " + s.agent->sceneObject().name + ": the crowd is full (" +
            std::to_string(crowd_->getAgentCount()) + " agents)");
        return;
    }
    s.applied = params;
    s.written = s.agent->transform().position();
    s.requested = false;
    if (s.wants) Retarget(s);
}

void RecastNavigation::Unplace(AgentSlot& s) {
    if (s.index >= 0 && crowd_) crowd_->removeAgent(s.index);
    s.index = -1;
    s.requested = false;
}

bool RecastNavigation::SetDestination(NavMeshAgent& a, Vec3 target) {
    AgentSlot* s = a.slot_;
    if (!s || !IsOnMesh(a)) return false;
    dtPolyRef ref;
    Vec3 onMesh;
    if (!Nearest(target, kSearchExtents, ref, onMesh)) return false;
    s->wants = true;
    s->wanted = onMesh;
    s->wantedRef = ref;
    Retarget(*s);
    return true;
}

void RecastNavigation::Retarget(AgentSlot& s) {
    if (s.index < 0 || !s.wants) return;
    dtCrowdAgent* ag = crowd_->getEditableAgent(s.index);
    if (!ag || ag->state == DT_CROWDAGENT_STATE_INVALID) return;
    const float moved = glm::distance(s.wanted, s.requestedTarget);
    if (s.requested && moved == 0) return;
    if (s.requested && moved < kSlideLimit && Pending(*ag)) return;  // taken up once planned
    if (s.requested && moved < kSlideLimit && ag->targetState == DT_CROWDAGENT_TARGET_VALID) {
        // Slide the path's end along the mesh to the new point.
        float p[3];
        ToNav(s.wanted, p);
        if (ag->corridor.moveTargetPosition(p, query_.get(), &filter_) &&
            glm::distance(FromNav(ag->corridor.getTarget()), s.wanted) < 0.01f) {
            dtVcopy(ag->targetPos, ag->corridor.getTarget());
            ag->targetRef = ag->corridor.getLastPoly();
            s.slid += moved;
            s.requestedTarget = s.wanted;
            if (s.slid < kReplanAfterSliding) return;
        }
    }
    float p[3];
    ToNav(s.wanted, p);
    crowd_->requestMoveTarget(s.index, s.wantedRef, p);
    s.slid = 0;
    s.requested = true;
    s.requestedTarget = s.wanted;
}

void RecastNavigation::ResetPath(NavMeshAgent& a) {
    AgentSlot* s = a.slot_;
    if (!s) return;
    s->wants = false;
    s->requested = false;
    if (s->index >= 0) crowd_->resetMoveTarget(s->index);
}

bool RecastNavigation::Warp(NavMeshAgent& a, Vec3 position) {
    AgentSlot* s = a.slot_;
    dtPolyRef ref;
    Vec3 onMesh;
    if (!s || !crowd_ || !Nearest(position, kSearchExtents, ref, onMesh)) return false;
    a.transform().SetPosition(onMesh + kUp * a.baseOffset);
    Place(*s, onMesh);
    return IsOnMesh(a);
}

bool RecastNavigation::IsOnMesh(const NavMeshAgent& a) const {
    const dtCrowdAgent* ag = CrowdAgent(a);
    return ag && ag->state != DT_CROWDAGENT_STATE_INVALID;
}

bool RecastNavigation::HasPath(const NavMeshAgent& a) const {
    const dtCrowdAgent* ag = CrowdAgent(a);
    return ag && a.slot_->wants && ag->targetState == DT_CROWDAGENT_TARGET_VALID &&
           ag->corridor.getPathCount() > 0;
}

bool RecastNavigation::PathPending(const NavMeshAgent& a) const {
    const dtCrowdAgent* ag = CrowdAgent(a);
    return ag && a.slot_->wants && Pending(*ag);
}

PathStatus RecastNavigation::Status(const NavMeshAgent& a) const {
    const dtCrowdAgent* ag = CrowdAgent(a);
    if (!ag || !a.slot_->wants || ag->targetState == DT_CROWDAGENT_TARGET_FAILED ||
        ag->targetState == DT_CROWDAGENT_TARGET_NONE)
        return PathStatus::Invalid;
    return ag->partial ? PathStatus::Partial : PathStatus::Complete;
}

float RecastNavigation::RemainingDistance(const NavMeshAgent& a) const {
    const dtCrowdAgent* ag = CrowdAgent(a);
    if (!ag || !a.slot_->wants) return 0;
    Vec3 from = FromNav(ag->npos);
    float total = 0;
    for (int i = 0; i < ag->ncorners; ++i) {
        const Vec3 corner = FromNav(&ag->cornerVerts[i * 3]);
        total += glm::distance(from, corner);
        from = corner;
        if (ag->cornerFlags[i] & DT_STRAIGHTPATH_END) return total;
    }
    // The corners stop short of the end (or are not known yet): the rest in a straight line.
    return total + glm::distance(from, FromNav(ag->targetPos));
}

Vec3 RecastNavigation::Velocity(const NavMeshAgent& a) const {
    const dtCrowdAgent* ag = CrowdAgent(a);
    return ag ? FromNav(ag->vel) : Vec3(0.0f);
}

// ---- the frame ----

void RecastNavigation::LateStep() { UpdateAgents(Time::deltaTime); }

void RecastNavigation::FollowObject(AgentSlot& s) {
    NavMeshAgent& a = *s.agent;
    dtCrowdAgent* ag = crowd_->getEditableAgent(s.index);
    const Vec3 pos = a.transform().position();
    if (ag->state == DT_CROWDAGENT_STATE_INVALID) {
        // Placed off the mesh: try again where the object is now.
        dtPolyRef ref;
        Vec3 onMesh;
        const float near[3] = {a.radius * 2, a.height, a.radius * 2};
        if (Nearest(pos - kUp * a.baseOffset, near, ref, onMesh)) Place(s, onMesh);
        return;
    }
    if (s.carried) {
        // The body moves the object; the agent neither walks nor brakes meanwhile.
        dtVset(ag->vel, 0, 0, 0);
        dtVset(ag->dvel, 0, 0, 0);
        dtVset(ag->nvel, 0, 0, 0);
    }
    if (!a.updatePosition || pos == s.written) return;
    // Moved by hand: walk the agent over along the mesh, or put it down afresh if far.
    const Vec3 foot = pos - kUp * a.baseOffset;
    if (glm::distance(foot, FromNav(ag->npos)) > kWarpDistance) {
        Warp(a, pos);
        return;
    }
    ToNav(foot, ag->npos);
}

void RecastNavigation::MoveObject(AgentSlot& s, float dt) {
    NavMeshAgent& a = *s.agent;
    const dtCrowdAgent* ag = crowd_->getAgent(s.index);
    if (!ag || !ag->active || ag->state == DT_CROWDAGENT_STATE_INVALID) return;
    Transform& t = a.transform();
    if (a.updatePosition) {
        const Vec3 onMesh = FromNav(ag->npos) + kUp * a.baseOffset;
        // A dynamic body keeps its own height: it lies on the floor, not on the mesh's
        // approximation of it (held up there, it would fall and land at every release).
        // Across the ground it stays on the mesh.
        t.SetPosition(DynamicBody(a) ? Vec3(onMesh.x, t.position().y, onMesh.z) : onMesh);
        s.written = t.position();
    }
    const Vec3 v(ag->vel[0], 0, ag->vel[2]);
    if (!a.updateRotation || glm::length(v) < kTurnMinSpeed) return;
    const Quat current = t.rotation();
    const Quat wanted = LookRotation(glm::normalize(v));
    const float angle = glm::degrees(glm::angle(glm::normalize(glm::inverse(current) * wanted)));
    const float maxTurn = std::max(0.0f, a.angularSpeed) * dt;
    if (angle <= maxTurn || angle < 1e-3f)
        t.SetRotation(wanted);
    else
        t.SetRotation(glm::slerp(current, wanted, maxTurn / angle));
}

void RecastNavigation::UpdateAgents(float dt) {
    if (!crowd_ || !(dt > 0)) return;
    for (std::size_t i = 0; i < agents_.size(); ++i) {
        AgentSlot& s = *agents_[i];
        if (s.index < 0) continue;
        s.carried = CarriedByBody(*s.agent);
        FollowObject(s);
        if (s.index < 0) continue;
        const dtCrowdAgentParams params = ParamsFor(*s.agent, s);
        if (!SameParams(params, s.applied)) {
            crowd_->updateAgentParameters(s.index, &params);
            s.applied = params;
        }
        if (s.wants && s.wanted != s.requestedTarget) Retarget(s);
    }
    crowd_->update(dt, nullptr);
    for (auto& s : agents_)
        if (s->index >= 0) MoveObject(*s, dt);
}

// ---- class-wide queries ----

namespace {
NavigationService* Service() {
    World* w = World::Current();
    return w ? w->GetService<NavigationService>() : nullptr;
}
}  // namespace

NavPath NavMesh::CalculatePath(Vec3 from, Vec3 to) {
    NavigationService* s = Service();
    return s ? s->FindPath(from, to) : NavPath{};
}

std::optional<Vec3> NavMesh::SamplePosition(Vec3 point, float maxDistance) {
    NavigationService* s = Service();
    return s ? s->SamplePosition(point, maxDistance) : std::nullopt;
}

}  // namespace engine
