// The audio folder's component types, and the "#clip:name" asset kind.
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/SoundBank.h"
#include "engine/core/Registry.h"

namespace engine {

void RegisterAudioComponents(Registry& registry) {
    registry.Add<AudioSource>("AudioSource");
    registry.Add<AudioListener>("AudioListener");
    RegisterClipAssetKind();
}

}  // namespace engine
