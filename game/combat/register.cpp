#include "game/combat/register.h"

#include "engine/core/Registry.h"
#include "game/combat/Game_Script.h"

void RegisterCombatComponents(engine::Registry& registry) {
    registry.Add<Game_Script>("Game_Script");
}
