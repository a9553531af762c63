/*
 * Fills the process-wide component registry: the engine's types first, then the game's.
 */
#include "app/Registration.h"

#include "engine/core/Registry.h"
#include "game/register.h"

namespace app {

void RegisterAllComponents() {
    engine::Registry& registry = engine::Registry::Global();
    engine::RegisterEngineComponents(registry);
    RegisterGameComponents(registry);
}

}  // namespace app
