// The engine's own component types, by the names scene files use. Each engine folder that
// has components adds its registration call here.
#include "engine/core/Registry.h"
#include "engine/core/SceneHandOver.h"

namespace engine {

void RegisterAnimComponents(Registry& registry);
void RegisterAudioComponents(Registry& registry);
void RegisterInputComponents(Registry& registry);
void RegisterNavComponents(Registry& registry);
void RegisterPhysicsComponents(Registry& registry);
void RegisterRenderComponents(Registry& registry);
void RegisterUIComponents(Registry& registry);

void RegisterEngineComponents(Registry& registry) {
    registry.Add<SceneHandOver>("SceneHandOver");
    RegisterAudioComponents(registry);
    RegisterRenderComponents(registry);
    RegisterInputComponents(registry);
    RegisterUIComponents(registry);
    RegisterPhysicsComponents(registry);
    RegisterNavComponents(registry);
    RegisterAnimComponents(registry);
}

}  // namespace engine
