#include "game/services/register.h"

#include "engine/core/Registry.h"

// The ad bridge is a plain object, not a component; the services' components join here.
void RegisterServicesComponents(engine::Registry& /*registry*/) {}
