// The navigation folder's component types.
#include "engine/core/Registry.h"
#include "engine/nav/NavMeshAgent.h"

namespace engine {

void RegisterNavComponents(Registry& registry) { registry.Add<NavMeshAgent>("NavMeshAgent"); }

}  // namespace engine
