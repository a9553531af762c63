#pragma once
// The component types of the combat subsystem (battle state, player, guns, projectiles,
// monsters, director, battle screen, pickups), registered by the names scene files use.
namespace engine {
class Registry;
}

void RegisterCombatComponents(engine::Registry& registry);
