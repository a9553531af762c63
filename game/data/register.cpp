#include "game/data/register.h"

#include "engine/core/Registry.h"
#include "game/data/DataTableManager.h"

void RegisterDataComponents(engine::Registry& registry) {
    registry.Add<DataTableManager>("DataTableManager");
}
