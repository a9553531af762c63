// The audio folder's component types.
#include "engine/audio/AudioSource.h"
#include "engine/core/Registry.h"

namespace engine {

void RegisterAudioComponents(Registry& registry) { registry.Add<AudioSource>("AudioSource"); }

}  // namespace engine
