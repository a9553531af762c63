#include "game/data/register.h"

#include "engine/core/Registry.h"
#include "game/data/DataBaseScript.h"
#include "game/data/DataManager.h"
#include "game/data/DataTableManager.h"
#include "game/data/DebugManager.h"
#include "game/data/LV_Manager.h"

void RegisterDataComponents(engine::Registry& registry) {
    registry.Add<DataBaseScript>("DataBaseScript");
    registry.Add<DataManager>("DataManager");
    registry.Add<DataTableManager>("DataTableManager");
    registry.Add<DebugManager>("DebugManager");
    registry.Add<LV_Manager>("LV_Manager");
}
