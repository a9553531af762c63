#pragma once
// The engine services a world of the program runs with (physics, navigation, renderer,
// audio, ...), installed in one place so the program and the integration tests agree.
namespace engine {
class World;
class Window;
}

namespace app {

struct ServiceOptions {
    bool headless = true;  // null renderer and null audio
    engine::Window* window = nullptr;  // the GL renderer draws here; null: the null renderer
};

void InstallServices(engine::World& world, const ServiceOptions& options);

}  // namespace app
