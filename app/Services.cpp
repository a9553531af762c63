#include "app/Services.h"

#include "engine/audio/MixerAudio.h"
#include "engine/core/World.h"
#include "engine/nav/NavigationService.h"
#include "engine/physics/PhysicsService.h"
#include "engine/render/GLRenderer.h"
#include "engine/ui/UIService.h"

namespace app {

void InstallServices(engine::World& world, const ServiceOptions& options) {
    // Each engine service adds itself here, in frame order.
    world.AddService(engine::MakeAudioService(options.headless));
    // Touches and the UI first come in at the frame's start (PollInput), before any Update.
    world.AddService(std::make_unique<engine::UIService>(world));
    // Physics steps at each fixed step, after FixedUpdate, and then delivers its contacts.
    world.AddService(engine::MakeBulletPhysics());
    // Navigation builds each scene's mesh as it loads and moves the agents after LateUpdate.
    world.AddService(engine::MakeRecastNavigation());
    // The renderer comes last: it draws what the frame left.
    std::unique_ptr<engine::RenderService> renderer;
    if (options.window) renderer = engine::GLRenderer::Create(world, *options.window);
    if (!renderer) renderer = std::make_unique<engine::NullRenderer>(world);
    world.AddService(std::move(renderer));
}

}  // namespace app
