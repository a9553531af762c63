// Registers every component type of the game's subsystems with the engine; each subsystem
// lists its own types in its register.cpp and is called here in order.
#include "game/register.h"

#include "engine/core/Registry.h"
#include "game/combat/register.h"
#include "game/data/register.h"
#include "game/meta/register.h"
#include "game/services/register.h"

void RegisterGameComponents(engine::Registry& registry) {
    RegisterDataComponents(registry);
    RegisterCombatComponents(registry);
    RegisterMetaComponents(registry);
    RegisterServicesComponents(registry);
}
