// The render folder's component types.
#include "engine/core/Registry.h"
#include "engine/render/Camera.h"

namespace engine {

void RegisterRenderComponents(Registry& registry) { registry.Add<Camera>("Camera"); }

}  // namespace engine
