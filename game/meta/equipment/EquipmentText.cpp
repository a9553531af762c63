#include "game/meta/equipment/EquipmentText.h"

#include <cstdio>

#include "game/data/DataManager.h"
#include "game/data/localization/Texts.h"

namespace equipment {

void EnsureRecordLoaded() {
    // Once per owner: every change is saved at once, so reading the store again loses nothing
    // even when the owner came from the start-up scenes.
    static engine::Ref<DataManager> loadedFor;
    DataManager* owner = DataManager::Instance();
    if (!owner || loadedFor.Get() == owner) return;
    owner->LoadData();
    loadedFor = owner;
}

std::string UiText(int id) { return texts::Ui(id); }

std::string InforText(int id) { return texts::Infor(id); }

std::string Decimal(float v) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.7g", static_cast<double>(v));
    return buffer;
}

std::string WeaponFrame(int category, int weaponNum) {
    if (weaponNum == 0) return "G_0";
    return "G_" + std::to_string(category) + "_" + std::to_string(weaponNum);
}

}  // namespace equipment
