// The physics folder's component types and the names of the game's physics layers.
#include "engine/core/Registry.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsLayers.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

// Names only layers 8 to 14; the lower constants, such as kWater, get no name here.
void PhysicsLayer::DefineNames() {
    Layers::Define("Level", kLevel);
    Layers::Define("Player", kPlayer);
    Layers::Define("Enemy", kEnemy);
    Layers::Define("Projectile", kProjectile);
    Layers::Define("Pickup", kPickup);
    Layers::Define("Effect", kEffect);
    Layers::Define("ViewModel", kViewModel);
}

// Each component type needs its own line here, with the name it is registered under. Collider
// itself is left out because its Shape() is pure virtual, so no object of it can be created.
void RegisterPhysicsComponents(Registry& registry) {
    PhysicsLayer::DefineNames();
    registry.Add<BoxCollider>("BoxCollider");
    registry.Add<SphereCollider>("SphereCollider");
    registry.Add<CapsuleCollider>("CapsuleCollider");
    registry.Add<MeshCollider>("MeshCollider");
    registry.Add<CharacterController>("CharacterController");
    registry.Add<Rigidbody>("Rigidbody");
}

}  // namespace engine
