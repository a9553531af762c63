#pragma once
// Every component type of the game's subsystems, each subsystem's list in its own folder.
namespace engine {
class Registry;
}

void RegisterGameComponents(engine::Registry& registry);
