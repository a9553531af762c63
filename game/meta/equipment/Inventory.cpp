/*
 * Maps a category or armor part number to its array in the player's record and edits the weapon
 * slots within an array. The lookups return pointers into the record itself, so a write through
 * them changes the live data and the caller has to save it.
 */
#include "game/meta/equipment/Inventory.h"

#include <algorithm>

namespace inventory {

GameData::Slots* Of(GameData& record, int category) {
    switch (category) {
        case 0:
            return &record.WeaponInven_1;
        case 1:
            return &record.WeaponInven_2;
        case 2:
            return &record.WeaponInven_3;
        case 3:
            return &record.WeaponInven_4;
        default:
            return nullptr;
    }
}

GameData::Flags* SkinHaveOf(GameData& record, int part) {
    switch (part) {
        case 0:
            return &record.SkinHave_1;
        case 1:
            return &record.SkinHave_2;
        case 2:
            return &record.SkinHave_3;
        case 3:
            return &record.SkinHave_4;
        case 4:
            return &record.SkinHave_5;
        default:
            return nullptr;
    }
}

GameData::Ints* SkinLvOf(GameData& record, int part) {
    switch (part) {
        case 0:
            return &record.SkinLv_1;
        case 1:
            return &record.SkinLv_2;
        case 2:
            return &record.SkinLv_3;
        case 3:
            return &record.SkinLv_4;
        case 4:
            return &record.SkinLv_5;
        default:
            return nullptr;
    }
}

// Rotates just the first k + 1 slots, so the others keep their order: with k = 2, A B C D becomes
// C A B D.
void MoveToFront(GameData::Slots& slots, int k) {
    if (k <= 0 || k >= static_cast<int>(slots.size())) return;
    std::rotate(slots.begin(), slots.begin() + k, slots.begin() + k + 1);
}

// The blank slot added at the end keeps the array's size, which Weapon_Draw::CheckAllInven
// compares with kSlots.
void RemoveAt(GameData::Slots& slots, int k) {
    if (k < 0 || k >= static_cast<int>(slots.size())) return;
    slots.erase(slots.begin() + k);
    slots.push_back(WeaponInvenData_{});
}

// In a packed inventory the result is also the number of weapons held.
int FirstEmpty(const GameData::Slots& slots) {
    for (int i = 0; i < static_cast<int>(slots.size()); ++i)
        if (slots[i].WeaponNum == 0) return i;
    return -1;
}

}  // namespace inventory
