#include "app/Services.h"

#include "engine/audio/MixerAudio.h"
#include "engine/core/World.h"

namespace app {

void InstallServices(engine::World& world, const ServiceOptions& options) {
    // Each engine service adds itself here, in frame order.
    world.AddService(engine::MakeAudioService(options.headless));
}

}  // namespace app
