/*
 * Applies the first-run values in place.
 */
#include "game/data/GameData.h"

void SetUpNewRecord(GameData& record) {
    // A record read from text takes its array lengths from that text, so an inventory can be
    // empty.
    for (GameData::Slots* inven : {&record.WeaponInven_1, &record.WeaponInven_2,
                                   &record.WeaponInven_3, &record.WeaponInven_4})
        if (!inven->empty()) (*inven)[0].WeaponNum = 1;  // Lv and Grade keep their values
    // Replaces the whole array, which also restores its length.
    record.SelectedSkin = GameData::Ints(6);
    for (GameData::Flags* have : {&record.SkinHave_1, &record.SkinHave_2, &record.SkinHave_3,
                                  &record.SkinHave_4, &record.SkinHave_5})
        if (!have->empty()) (*have)[0] = true;
    record.PotionHave = 2;
    record.material = GameData::Ints(100);
}
