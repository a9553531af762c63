/*
 * Runs a purchase as one step: the price comes off and the caller's change is applied to the same
 * live record before a single save stores both.
 */
#include "game/meta/upgrade/UpgradeBuy.h"

#include "game/data/DataManager.h"
#include "game/data/TextIds.h"
#include "game/data/feedback/UiFeedback.h"
#include "game/meta/equipment/EquipmentText.h"

namespace upgrade {

bool PayGrayBlocks(int price, const std::function<void(GameData&)>& raise) {
    DataManager* dm = DataManager::Instance();
    if (!dm) return false;
    GameData& record = dm->gameData;
    // A balance equal to the price is enough: 30 blocks against a price of 30 pays and leaves 0.
    if (record.block_gray >= price) {
        record.block_gray -= price;
        raise(record);
        return dm->SaveData();  // false: not stored, and the DataManager told the player
    }
    ShowSystemMessage(equipment::InforText(infor_text::kNoGrayBlocks), 2);
    PlayUiSound(2);
    return false;
}

void ShowBought(int inforText) {
    ShowSystemMessage(equipment::InforText(inforText), 1);
    PlayUiSound(4);
}

}  // namespace upgrade
