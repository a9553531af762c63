#pragma once
// A navigation agent: moves its object over the scene's navigation mesh towards a
// destination, at its speed and acceleration, turning at its angular speed, keeping to the
// mesh, sliding along walls and stepping around other agents. Agents move once per frame,
// after LateUpdate, by that frame's scaled time.
//
// Its object's position is the agent's foot point plus `baseOffset` upwards. Moving the
// object by hand moves the agent along the mesh to the new place; a long jump is a Warp. A
// dynamic Rigidbody on the object that slides across the ground (a knock-back's push)
// carries the agent: the push moves the object as far as it would without an agent, the
// agent follows it on the mesh (never off it) without walking meanwhile, and walks on once
// the body has come to rest. Setting the destination every frame to a moving point (a chase) is
// cheap: the agent keeps its path and slides its end along the mesh, and only plans anew when the
// point jumps away.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Reflection.h"
#include "engine/nav/NavTypes.h"

namespace engine {

class NavigationService;
namespace detail {
struct AgentSlot;
}

class NavMeshAgent : public Component {
public:
    enum class Avoidance { None, Low, Medium, High };

    float speed = 3.5f;             // top speed, units/s
    float acceleration = 8.0f;      // units/s²
    float angularSpeed = 120.0f;    // turning, degrees/s
    float stoppingDistance = 0.0f;  // stops this far short of the destination, units
    float radius = 0.5f;            // for keeping apart from other agents, units
    float height = 2.0f;            // units
    float baseOffset = 0.0f;        // the object's height above the agent's foot point
    bool updatePosition = true;     // the agent moves its object
    bool updateRotation = true;     // the agent turns its object to where it walks
    bool isStopped = false;         // brakes to a halt and holds; the path is kept
    Avoidance obstacleAvoidance = Avoidance::Low;  // how carefully it steers round agents

    // Starts walking to the point of the mesh nearest `target`; false if the agent is not
    // on the mesh or nothing of the mesh is near `target`.
    bool SetDestination(Vec3 target);
    Vec3 destination() const { return destination_; }
    void ResetPath();  // forgets the destination and brakes
    // Puts the agent (and its object) on the mesh at the point nearest `position`; false,
    // and nothing moves, if there is none near.
    bool Warp(Vec3 position);

    bool isOnNavMesh() const;
    bool hasPath() const;
    bool pathPending() const;  // a path is asked for but not yet planned
    PathStatus pathStatus() const;
    // Along the path to the destination, units; 0 without a path. Beyond the next few
    // corners the rest is measured straight.
    float remainingDistance() const;
    Vec3 velocity() const;  // units/s

    void OnEnable() override;
    void OnDisable() override;

    static void Describe(TypeBuilder<NavMeshAgent>& t);

private:
    friend class RecastNavigation;
    NavigationService* service_ = nullptr;  // set while registered
    detail::AgentSlot* slot_ = nullptr;
    Vec3 destination_{0.0f};
};

}  // namespace engine
