// The engine's own component types, by the names scene files use. Each engine folder that
// has components adds its registration call here.
#include "engine/core/Registry.h"

namespace engine {

void RegisterEngineComponents(Registry& /*registry*/) {}

}  // namespace engine
